/*
 * Runs a carousel of mission cards as a chain of states: choosing, confirming, a wait with a
 * flashing highlight, then the change of scene. Tick refreshes the input, runs the current state
 * and then calls TurnCards, so the states set mission and cardStart and TurnCards turns these into
 * positions. genericTimer is shared by the states, and the value it holds on entering one decides
 * how soon a press counts there. Begin fills the arrays of angles and origins that the states
 * index, so it has to run first.
 */
#include "game/hub/missions/menu_mission.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

void EaseX(Object& object, float target, float k) {
    const Vec3 at = object.LocalPosition();
    object.SetLocalPosition(EaseToward(at.x, target, k), at.y, at.z);
}

bool PlaysVadod() {
    return Save::character == HXCharacterID::VADOD || Save::character == HXCharacterID::DIZIRADAV;
}

}  // namespace

DESCRIBE_CLASS(MenuMission, Component) {
    FIELDS(mission, missionSprites, clearStamps, missionStoryFlag, missionEndingFlag, missionScene,
           vadodLock);
    FIELDS(firstAppearance, ring, cardStartPosition, cardDepth, rightArrow, leftArrow, infoPanel, lockSprite);
    FIELDS(showIfLocked, hideIfLocked, cursor, highlight, confirmationLabels);
}

bool MenuMission::Cleared(int i) const {
    return Save::storyFlag[missionEndingFlag[i]] != 0;
}

// Degrees between neighbouring cards: 120 when there are three.
float MenuMission::Step() const {
    return 360.0f / static_cast<float>(CardCount());
}

void MenuMission::Begin() {
    cardStart.assign(CardCount(), cardStartPosition);
    cardRotation.clear();
    // These are starting angles, not resting ones: TurnCards eases card i towards Step() *
    // (mission - i), so the cards swing into place as the menu appears.
    for (int i = 0; i < CardCount(); ++i) cardRotation.push_back(Step() * static_cast<float>(i));

    for (int i = 0; i < clearStamps.Count(); ++i) clearStamps[i]->SetActive(Cleared(i));
    // The lock goes once mission 0 is cleared, and it is worked out only here, so it holds for the
    // life of the menu.
    vadodLockActive = vadodLock && PlaysVadod() && !Cleared(0);
    if (lockSprite) lockSprite->SetActive(vadodLockActive);

    bool allCleared = true;
    for (int i = 0; i < CardCount(); ++i) allCleared = allCleared && Cleared(i);
    // With nothing left to play the menu removes itself, and it returns before a state is set. An
    // empty list of cards ends here too.
    if (allCleared) {
        Destroy(object);
        return;
    }

    rightArrowOrigin = rightArrow->LocalPosition();
    leftArrowOrigin = leftArrow->LocalPosition();
    ringOrigin.clear();
    ringRenderer.clear();
    for (const Ref<Object>& decoration : ring) {
        ringOrigin.push_back(decoration->LocalPosition());
        // The resting place is noted before the decoration is lowered; State_SelectMission eases
        // it back up to that height.
        decoration->SetLocalPosition(ringOrigin.back() - Vec3(0, kRingDrop, 0));
        // An entry may be empty, and is kept so, to stay in step with ring; SetRingMaterial tests
        // each one.
        ringRenderer.push_back(decoration->GetInParents<Renderer>());
    }
    state = &MenuMission::State_SelectMission;
}

bool MenuMission::Busy() const {
    return state == &MenuMission::State_Transition || state == &MenuMission::State_Go ||
           state == &MenuMission::State_Move;
}

void MenuMission::Tick() {
    // Once the scene is being left the input is no longer refreshed, while State_Go still
    // refreshes it.
    const bool leaving = state == &MenuMission::State_Transition || state == &MenuMission::State_Move;
    if (!leaving && !HXStage::IsPaused()) HXStage::UpdateMenuInput(false);
    if (HXStage::objectsRegistered && state) state.Run(*this);
    TurnCards();
}

// The card at angle 0 stands in front, lowest in z; the veil on a card darkens it as it turns away.
void MenuMission::TurnCards() {
    const float k = Easing::PerFrameRate();
    for (int i = 0; i < CardCount(); ++i) {
        float& a = cardRotation[i];
        // Depth runs from -5 in front to 15 at the back, and the alpha below from -0.25 to 0.75. A
        // card 120 degrees round gets depth 10 and alpha 0.5.
        const float z = -kCardDepthScale * CosDeg(a) + kCardDepthBase;
        missionSprites[i]->object->SetLocalPosition(cardStart[i].x - SinDeg(a) * cardDepth.x,
                                                    cardStart[i].y + CosDeg(a) * cardDepth.y, z);
        SpriteRenderer& card = *missionSprites[i];
        card.color = card.color.WithAlpha(kCardAlphaPerDepth * z);
        // Closes 1/k of the gap to the target each tick. With three cards and mission 1 the
        // targets are 120, 0 and -120, so the chosen card ends in front.
        a = ((k - 1) * a + Step() * static_cast<float>(mission) - Step() * static_cast<float>(i)) / k;
    }
}

void MenuMission::SpringArrows() {
    const float t = HXStage::deltaTime;
    const Vec3 right = rightArrow->LocalPosition();
    // The limit stops the arrow at its resting place: a kick of 32 is undone in 16 ticks at 2 a
    // tick.
    rightArrow->SetLocalPosition(std::max(right.x - kArrowReturn * t, rightArrowOrigin.x), rightArrowOrigin.y,
                                 rightArrowOrigin.z);
    const Vec3 left = leftArrow->LocalPosition();
    leftArrow->SetLocalPosition(std::min(left.x + kArrowReturn * t, leftArrowOrigin.x), leftArrowOrigin.y,
                                leftArrowOrigin.z);
}

// Past either end the angles jump a whole turn, so that the cards go on turning the way they went.
void MenuMission::Turn(int by) {
    Object& arrow = by > 0 ? *rightArrow : *leftArrow;
    const Vec3 origin = by > 0 ? rightArrowOrigin : leftArrowOrigin;
    arrow.SetLocalPosition(origin.x + kArrowKick * static_cast<float>(by), origin.y, origin.z);
    mission += by;
    if (mission >= kMissions || mission < 0) {
        mission = mission < 0 ? kMissions - 1 : 0;
        // Going on from mission 2 to 0 with three cards, card 0 stands at 240 and its target
        // becomes 0. Moved to -120 it looks the same, but now climbs 120 degrees as in any other
        // step forward, instead of turning back by 240.
        for (float& a : cardRotation) a += by > 0 ? -360.0f : 360.0f;
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
}

void MenuMission::State_SelectMission() {
    genericTimer += HXStage::deltaTime;
    if (firstAppearance) {
        // Until the delay is over nothing moves in, as the easing below is not reached. The timer
        // is not reset, so kInputDelay has already passed by then.
        if (genericTimer < kFirstDelay) return;
        firstAppearance = false;
    }
    const float k = Easing::PerFrameRate();
    for (Vec2& centre : cardStart) centre = EaseToward(centre, kCardsAt, k);
    for (int i = 0; i < ring.Count(); ++i) EaseLocalY(*ring[i], ringOrigin[i].y, k);
    EaseX(*infoPanel, kPanelAwayX, k);
    SpringArrows();

    const HXMenuInput& input = HXStage::menuInput;
    if (input.right) {
        Turn(1);
    } else if (input.left) {
        Turn(-1);
    }
    // The delay holds back confirm but not turning, and a cleared mission can be looked at but not
    // chosen.
    if (genericTimer > kInputDelay && input.confirm && !Cleared(mission)) ChooseMission();
}

void MenuMission::ChooseMission() {
    if (vadodLockActive) {
        const bool locked = mission == kLockedMission;
        for (const Ref<Object>& shown : showIfLocked) shown->SetActive(locked);
        for (const Ref<Object>& hidden : hideIfLocked) hidden->SetActive(!locked);
    }
    genericTimer = 0;
    // SpringArrows runs only while selecting, so an arrow still kicked out would stay there; both
    // are put back by hand.
    rightArrow->SetLocalPosition(rightArrowOrigin);
    leftArrow->SetLocalPosition(leftArrowOrigin);
    selectedOption = OPTION_START;
    state = &MenuMission::State_MissionConfirm;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void MenuMission::Action_ShowInfoPanel() {
    const float k = Easing::PerFrameRate();
    const float slow = Easing::SlowPerFrameRate();
    // The chosen card moves on both axes, the others only in y and at the slower rate. State_Go
    // calls this as well, so the slide goes on after the start is confirmed.
    for (int i = 0; i < cardStart.Count(); ++i) {
        if (i == mission) {
            cardStart[i] = EaseToward(cardStart[i], kChosenAt, k);
        } else {
            cardStart[i].y = EaseToward(cardStart[i].y, kCardsAwayY, slow);
        }
    }
    for (int i = 0; i < ring.Count(); ++i) EaseLocalY(*ring[i], ringOrigin[i].y - kRingDrop, k);
    EaseX(*infoPanel, kPanelOpenX, k);
}

void MenuMission::ShowArrows(bool shown) {
    for (const Ref<Object>& arrow : {rightArrow, leftArrow})
        for (const Ref<SpriteRenderer>& sprite : arrow->GetAllInChildren<SpriteRenderer>(Inactive::Include))
            sprite->SetEnabled(shown);
}

void MenuMission::PointAt(int option) {
    const float y = confirmationLabels[option]->Position().y;
    for (Object* marker : {cursor->object, highlight.Get()}) {
        const Vec3 at = marker->Position();
        marker->SetPosition(Vec3(at.x, y, at.z));
    }
}

void MenuMission::State_MissionConfirm() {
    genericTimer += HXStage::deltaTime;
    ShowArrows(false);
    Action_ShowInfoPanel();

    const HXMenuInput& input = HXStage::menuInput;
    if (vadodLockActive && mission == kLockedMission) {
        // Set on every tick, so the locked mission offers nothing but going back.
        selectedOption = OPTION_BACK;
    } else if (input.up || input.down) {
        selectedOption = selectedOption == OPTION_START ? OPTION_BACK : OPTION_START;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    PointAt(selectedOption);

    // The cursor may move at once, but answers wait, so the press that chose the card does not
    // also start the mission.
    if (genericTimer <= kInputDelay) return;
    if (input.confirm) {
        if (selectedOption == OPTION_BACK) {
            // Starting above kInputDelay lets confirm work straight away in the selection; after
            // cancel the timer starts at 0 and confirm waits again.
            ReturnToSelection(kFirstDelay);
        } else {
            StartMission();
        }
    } else if (input.cancel) {
        ReturnToSelection(0);
    }
}

void MenuMission::ReturnToSelection(float timer) {
    genericTimer = timer;
    ShowArrows(true);
    state = &MenuMission::State_SelectMission;
}

void MenuMission::StartMission() {
    genericTimer = 0;
    cursor->optionSelected = true;
    std::uint8_t& flag = Save::storyFlag[missionStoryFlag[mission]];
    // Only ever raises the flag: 0 becomes 1, and a flag at 3 stays at 3.
    flag = std::max<std::uint8_t>(flag, 1);
    state = &MenuMission::State_Go;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    HXAudio::FadeMusic();
}

void MenuMission::State_Go() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kGoTicks) {
        state = &MenuMission::State_Transition;
        return;
    }
    Action_ShowInfoPanel();
    // Blue stays full while red and green follow the shade: timer values 0, 1 and 2 give about
    // 0.5, 0.93 and 0.07.
    const float shade = 0.5f + 0.5f * SinDeg(kHighlightCycle * genericTimer);
    if (const Ref<Renderer> bar = highlight->Get<Renderer>()) bar->color = Color{shade, shade, 1, 1};
}

void MenuMission::State_Transition() {
    if (genericTimer < kTransitionTicks) {
        genericTimer += HXStage::deltaTime;
        return;
    }
    LeaveScene({.type = HXTransitionTypes::WIPE, .speed = kWipeSpeed, .scene = missionScene[mission]});
    state = &MenuMission::State_Move;
}

// An empty state to rest in: LeaveScene is asked for only once, and Busy stays true meanwhile.
void MenuMission::State_Move() {}

void MenuMission::SetRingMaterial(int material) {
    for (const Ref<Renderer>& renderer : ringRenderer)
        if (renderer) renderer->material = HXResources::material[material];
}

void MenuMission::State_Flash() {
    genericTimer += HXStage::deltaTime;
    // Works in rounds of four ticks: the flash material goes on while phase is below 1, stays
    // through 1 to 2, and the default returns from 2. After kFlashTicks only the default is set.
    const float phase = std::fmod(genericTimer, 4.0f);
    if (genericTimer < kFlashTicks && phase < 1) {
        SetRingMaterial(HXResources::MATERIAL_FLASH);
        return;
    }
    if (phase >= 2) SetRingMaterial(HXResources::MATERIAL_DEFAULT);
}

}  // namespace headlong
