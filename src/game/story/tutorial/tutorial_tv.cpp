/*
 * Sets up a tutorial television and gives its lesson scripts their shared tools. Begin arranges
 * the button prompt, caches the child renderers and looks the lesson up in a table to choose the
 * script that Tick runs. The prompt is built from placeholders, which are moved into place and
 * then replaced by button graphics or hidden. Scripts change clips through SetTutorialAnimation
 * and its twin for the second figure, both of which go through PlayOn so that a child animator
 * follows its main one.
 */
#include "game/story/tutorial/tutorial_tv.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr std::string_view kHold = "Hold";

void Shift(Object& moved, float dx) {
    // The move is relative to where the object stands now, so several shifts of one part add up.
    moved.SetPosition(moved.Position() + Vec3(dx, 0, 0));
}
template <class T>
void Shift(const Ref<T>& moved, float dx) {
    Shift(*moved->object, dx);
}
template <class T>
void Hide(const Ref<T>& hidden) {
    hidden->object->SetActive(false);
}

/// The lessons whose television runs a script, and what `SelectAnimation` prepares for it.
struct Lesson {
    WhichAnimation lesson;
    HXObjectState script;
};

// Both boost lessons share one script, which altAnim tells apart.
const Lesson kLessons[] = {
    {WhichAnimation::ANY_RUN, &TutorialTV::State_Run},
    {WhichAnimation::ANY_JUMP, &TutorialTV::State_Jump},
    {WhichAnimation::ANY_ATTACK, &TutorialTV::State_Attack},
    {WhichAnimation::ANY_GUARD, &TutorialTV::State_Guard},
    {WhichAnimation::ANY_PAUSE, &TutorialTV::State_Pause},
    {WhichAnimation::ANY_GUARDMOVING, &TutorialTV::State_GuardMoving},
    {WhichAnimation::ZERIV_CYCLONE, &TutorialTV::State_Zeriv_Cyclone},
    {WhichAnimation::ZERIV_BOOST, &TutorialTV::State_Zeriv_Boost},
    {WhichAnimation::ZERIV_BOOSTUP, &TutorialTV::State_Zeriv_Boost},
    {WhichAnimation::ZERIV_UPPERCUT, &TutorialTV::State_Zeriv_Uppercut},
    {WhichAnimation::VADOD_ROLL, &TutorialTV::State_Vadod_Roll},
    {WhichAnimation::VADOD_POUNCE, &TutorialTV::State_Vadod_Pounce},
    {WhichAnimation::VADOD_WALLJUMP, &TutorialTV::State_Vadod_Walljump},
    {WhichAnimation::VADOD_JUMPDISC, &TutorialTV::State_Vadod_Jumpdisc},
    {WhichAnimation::VADOD_JUMPDISCWARP, &TutorialTV::State_Vadod_JumpdiscWarp},
    {WhichAnimation::VADOD_BIKESUMMON, &TutorialTV::State_Vadod_Bikesummon},
    {WhichAnimation::DADAZ_FLOAT, &TutorialTV::State_Dadaz_Float},
    {WhichAnimation::DADAZ_SHIELD, &TutorialTV::State_Dadaz_Shield},
    {WhichAnimation::DADAZ_BURST, &TutorialTV::State_Dadaz_Burst},
    {WhichAnimation::DADAZ_BLASTER, &TutorialTV::State_Dadaz_Blaster},
    {WhichAnimation::RERIR_DOUBLEJUMP, &TutorialTV::State_Rerir_Doublejump},
    {WhichAnimation::RERIR_SNIPER, &TutorialTV::State_Rerir_Sniper},
    {WhichAnimation::RERIR_BATON, &TutorialTV::State_Rerir_Baton},
    {WhichAnimation::RERIR_LASSO, &TutorialTV::State_Rerir_Lasso},
    {WhichAnimation::RERIR_RAY, &TutorialTV::State_Rerir_Ray},
    {WhichAnimation::RERIR_FOCUS, &TutorialTV::State_Rerir_Focus},
    {WhichAnimation::ANY_GUARDAIR, &TutorialTV::State_GuardAir},
};

void PlayOn(Animator& animator, Animator* child, std::string_view name, const float* normalizedTime) {
    // A null time means playing without naming a start, which is a different call from starting at
    // 0.
    normalizedTime ? animator.Play(name, *normalizedTime) : animator.Play(name);
    if (!child) return;
    // A child hidden by an earlier clip comes back here. If it lacks the new clip it is hidden
    // again, so that no old pose stays beside the main figure.
    child->object->SetActive(true);
    if (!child->HasState(name)) {
        child->object->SetActive(false);
        return;
    }
    normalizedTime ? child->Play(name, *normalizedTime) : child->Play(name);
}

}  // namespace

DESCRIBE_CLASS(TutorialTV, HXBaseObject) {
    FIELDS(tutorialAnimation, tutorialButton, comboType, tutorialComboButton, holdInput, holdInput2,
           tutorialAnimator, secondAnimator, tutorialChildAnimator, secondChildAnimator,
           tutorialObjectAnimator, rune, buttonIcon, comboButtonIcon, comboButtonIcon2, comboText,
           comboTextHold, comboTextHold2, pfButton, selectedInput, altAnim);
}

void TutorialTV::Begin() {
    LayOutPrompt();
    if (tutorialChildAnimator) tutorialChildRenderer = tutorialChildAnimator->object->Get<SpriteRenderer>();
    if (secondChildAnimator) secondChildRenderer = secondChildAnimator->object->Get<SpriteRenderer>();
    SelectAnimation(tutorialAnimation);
    StageObject::Begin();
}

void TutorialTV::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void TutorialTV::ResetStaticVars() {
    StageObject::ResetStaticVars();
    classID = -1;
}

void TutorialTV::LayOutPrompt() {
    // The second command alone decides the layout; NONE means a prompt of one button.
    if (tutorialComboButton != WhichInput::NONE) {
        LayOutPair();
    } else {
        LayOutSingle();
    }
}

void TutorialTV::LayOutPair() {
    if (holdInput) {
        comboTextHold->SetText(kHold);
        Shift(comboTextHold, -kHoldShift);
    } else {
        Hide(comboTextHold);
    }
    if (holdInput2) {
        comboTextHold2->SetText(kHold);
        // The second command's word and icon both move right, the icon further, so that the word
        // fits in front of it.
        Shift(comboTextHold2, kHoldBeforeSecond);
        Shift(comboButtonIcon2, kSecondAfterHold);
    } else {
        Hide(comboTextHold2);
    }
    // A single held command of the two widens its side, so the pair is moved back to the middle.
    if (holdInput != holdInput2) {
        // With only the second command held, its icon has gone 64 right and now comes 32 back,
        // while the first goes 32 left. The two icons then stand 32 to either side of where each
        // began.
        const float dx = holdInput ? kPairShift : -kPairShift;
        Shift(comboButtonIcon, dx);
        Shift(comboButtonIcon2, dx);
        Shift(comboText, dx);
        Shift(comboTextHold, dx);
        Shift(comboTextHold2, dx);
    }
    // The buttons come after all the shifts, because SpawnButtons copies the placeholder's
    // position as it is at that moment. A later shift would not reach the button.
    SpawnButtons(*comboButtonIcon, tutorialButton);
    SpawnButtons(*comboButtonIcon2, tutorialComboButton);
    // AND has no branch, so the text between the buttons stays as the scene set it.
    if (comboType == AndOr::THEN) {
        comboText->SetText(">");
        Shift(comboText, kThenShift);
    } else if (comboType == AndOr::OR) {
        comboText->SetText("/");
    }
    Hide(buttonIcon);
}

void TutorialTV::LayOutSingle() {
    if (holdInput) {
        // A single held command borrows the pair's parts: the joining text becomes the word, and
        // the button takes the second icon's place.
        comboText->SetText(kHold);
        Shift(comboText, -kHoldBeforeSecond);
        SpawnButtons(*comboButtonIcon2, tutorialButton);
        Hide(comboButtonIcon);
        Hide(buttonIcon);
    } else {
        SpawnButtons(*buttonIcon, tutorialButton);
        Hide(comboButtonIcon);
        Hide(comboButtonIcon2);
        Hide(comboText);
    }
    Hide(comboTextHold);
    Hide(comboTextHold2);
}

void TutorialTV::SpawnButtons(HXHudDigit& placeholder, WhichInput command) {
    Object& spot = *placeholder.object;
    const Color tint = placeholder.GetRenderer()->color;
    const Ref<MenuButtonGraphic> button = Instantiate(pfButton);
    // The parent is set first, since the position copied next is local to it.
    button->object->SetParent(spot.Parent(), Keep::LocalPose);
    button->object->SetLocalPosition(spot.LocalPosition());
    button->object->SetLayer(spot.Layer());
    button->sortingOrder = 0;
    button->color = tint;
    button->input = command;
    // The tint, parent, position and layer have all been read by now, so the placeholder can go.
    Destroy(spot);
}

void TutorialTV::SelectAnimation(WhichAnimation lesson) {
    // A move without a row in the table leaves the state null.
    state = nullptr;
    for (const Lesson& row : kLessons) {
        if (row.lesson == lesson) state = row.script;
    }
    switch (lesson) {
        case WhichAnimation::ANY_GUARD:
        case WhichAnimation::ANY_GUARDMOVING:
        case WhichAnimation::ANY_GUARDAIR:
            // A head start: the guard scripts act once the timer passes 120, so the first guard
            // comes after about ten ticks instead of a whole round.
            genericTimer = 110;
            // The resting place round which GuardScript moves the prop.
            if (tutorialObjectAnimator) tutChildStart = tutorialObjectAnimator->object->Position();
            break;
        case WhichAnimation::ZERIV_CYCLONE:
            SetTutorialAnimation("Jumping");
            // State_Zeriv_Cyclone moves the child away from this spot and later puts it back.
            tutChildStart = tutorialChildAnimator->object->Position();
            break;
        case WhichAnimation::ZERIV_BOOSTUP: altAnim = true; break;
        case WhichAnimation::ZERIV_UPPERCUT: SetTutorialAnimation("Jumping_Loop"); break;
        case WhichAnimation::VADOD_JUMPDISCWARP:
            // The roll in this lesson carries the figure off sideways, and each round starts again
            // from here.
            tutAnimStart = tutorialAnimator->object->Position();
            Hide(buttonIcon);
            break;
        default: break;
    }
}

void TutorialTV::SetTutorialAnimation(std::string_view name) {
    PlayOn(*tutorialAnimator, tutorialChildAnimator.Get(), name, nullptr);
}
void TutorialTV::SetTutorialAnimation(std::string_view name, float normalizedTime) {
    PlayOn(*tutorialAnimator, tutorialChildAnimator.Get(), name, &normalizedTime);
}
void TutorialTV::SetSecondTutorialAnimation(std::string_view name) {
    PlayOn(*secondAnimator, secondChildAnimator.Get(), name, nullptr);
}
void TutorialTV::SetSecondTutorialAnimation(std::string_view name, float normalizedTime) {
    PlayOn(*secondAnimator, secondChildAnimator.Get(), name, &normalizedTime);
}

std::string_view TutorialTV::Current() const {
    return tutorialAnimator->StateName();
}

bool TutorialTV::Done(float normalizedTime) const {
    // A clip's time can step over the exact value between two ticks, so reaching or passing it
    // counts.
    return tutorialAnimator->NormalizedTime() >= normalizedTime;
}

Ref<HXPlayer> TutorialTV::Player() const {
    // Empty when no stage is current, so callers have to test the result.
    return HXStage::currentStage ? HXStage::currentStage->GetPlayerInstance_HXPlayer() : nullptr;
}

bool TutorialTV::PlayerIs(HXCharacterID character) const {
    const Ref<HXPlayer> player = Player();
    return player && player->characterID == character;
}

void TutorialTV::Grow() {
    genericTimer += HXStage::deltaTime;
}

void TutorialTV::ReturnToStance() {
    // The name is tested as well, or a finished stance would be started afresh on each tick.
    if (Current() != "FightStance" && Done(1)) SetTutorialAnimation("FightStance");
}

}  // namespace headlong
