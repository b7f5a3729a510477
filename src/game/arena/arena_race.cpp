/*
 * Runs a race over laps between two wrappers. `Begin` builds the bar, its markers and the header;
 * each unpaused tick steps the lights, moves the markers, writes the lap, opens or closes the goal
 * and slides the header. `currentLap` and `rivalLap` drive much of it: they place the markers,
 * choose the header's words, open the goal on the last lap and tell when a rival has won. While
 * the goal is active, the race's own displays stay switched off.
 */
#include "game/arena/arena_race.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/character_marker.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/items/endings/item_goal_line.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/base/player_boss.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr Vec3 kShadowOffset{4, -4, 1};

void Write(const Ref<MenuText>& text, const std::string& shown) {
    if (text && text->GetTextMesh()) text->GetTextMesh()->SetText(shown);
}

std::string Paragraph(const Ref<MenuText>& text, int index) {
    return text && index < text->paragraph.Count() ? text->paragraph[index] : std::string();
}

}  // namespace

DESCRIBE_CLASS(ArenaRace, LapRace) {
    FIELDS(goal, rivalIcons, numberOfLaps, lapLength, distanceMeterSprite, wrapperStart, wrapperFinish,
           lightDuration, trafficLights, lightSprites, pfHudDistance, pfHudDistanceMarker, pfHudRivalMarker,
           pfHudLap, pfHudHeader, pfHudHeaderShadow, sfxCountdown, bgmRace);
}

void ArenaRace::CheckContent(const Node& where) const {
    // `Progress` divides by the number of laps and by the distance between the wrappers, so
    // neither may be 0.
    if (numberOfLaps < 1) where.ReportAt("numberOfLaps", "a race needs at least one lap");
    if (!wrapperStart || !wrapperFinish) {
        where.ReportAt("wrapperStart", "a race needs the two wrappers that bound a lap");
    } else if (wrapperStart->object->Position().x == wrapperFinish->object->Position().x) {
        where.ReportAt("wrapperFinish", "the two wrappers of a race must stand at different x");
    }
    if (rivalIcons.Count() < rivals.Count()) where.ReportAt("rivalIcons", "each rival needs an icon");
    if (!lightSprites.empty() && sfxCountdown.Count() < lightSprites.Count() - 1)
        where.ReportAt("sfxCountdown", "each change of the lights needs a sound");
    if (!goal) {
        where.ReportAt("goal", "a race needs its `goal`");
    } else if (goal->activationMode != NEVER_ACTIVE) {
        where.ReportAt("goal", "a race's goal must start NEVER_ACTIVE: the last lap opens it");
    }
    if (!pfHudLap || !pfHudLap->GetInChildren<MenuText>(Inactive::Include) ||
        pfHudLap->GetInChildren<MenuText>(Inactive::Include)->paragraph.empty())
        where.ReportAt("pfHudLap", "a race needs a lap counter with its paragraph");
    if (!pfHudHeader || !pfHudHeader->GetInChildren<MenuText>(Inactive::Include) ||
        pfHudHeader->GetInChildren<MenuText>(Inactive::Include)->paragraph.Count() < 2)
        where.ReportAt("pfHudHeader", "a race needs a lap header with its two paragraphs");
    if (!pfHudDistance || !pfHudDistanceMarker || !pfHudRivalMarker || !pfHudHeaderShadow)
        where.ReportAt("pfHudDistance", "a race needs its bar, markers and header shadow");
}

void ArenaRace::Begin() {
    hudDistance = Instantiate(pfHudDistance);
    if (const Ref<SpriteRenderer> bar = hudDistance->Get<SpriteRenderer>()) bar->sprite = distanceMeterSprite;
    // A child of the bar, like the rivals' markers, so hiding the bar hides them all.
    hudDistanceMarker = Instantiate(pfHudDistanceMarker, {.parent = hudDistance});
    hudDistanceMarker->object->SetLocalPosition(0, 0, CharacterMarker::kPlayerDepth);
    hudLap = Instantiate(pfHudLap);
    hudLapText = hudLap->GetInChildren<MenuText>(Inactive::Include);
    const Ref<Object> header = headerObject = Instantiate(pfHudHeader);
    hudHeader = header->GetInChildren<MenuText>(Inactive::Include);
    const Ref<Object> shadow = Instantiate(pfHudHeaderShadow, {.parent = header});
    shadow->SetLocalPosition(kShadowOffset);
    hudHeaderShadow = shadow->GetInChildren<MenuText>(Inactive::Include);
    rivalLap.assign(rivals.size(), kFirstLap);
    for (int i = 0; i < rivals.Count(); ++i) {
        // A missing rival still gets an entry here and a marker below, so that one index means the
        // same rival in each list.
        bossRef.push_back(rivals[i] ? rivals[i]->object->Get<PlayerBoss>() : nullptr);
        const Ref<Object> marker = Instantiate(pfHudRivalMarker, {.parent = hudDistance});
        marker->SetLocalPosition(0, 0, CharacterMarker::kRivalDepth);
        if (const Ref<SpriteRenderer> icon = marker->Get<SpriteRenderer>(); icon && i < rivalIcons.Count())
            icon->sprite = rivalIcons[i];
        hudRivalMarker.push_back(marker);
    }
    // Parked off the right edge: in a view 400 wide its x is 600.
    header->SetLocalPosition(1.5f * HXCamera::stageCamera->xSize, header->LocalPosition().y,
                             header->LocalPosition().z);
}

void ArenaRace::NextLap() {
    ++currentLap;
    // Going back over the line and gaining the lap again shows no header: with `biggestLap` at 2,
    // a second arrival at 2 ends here.
    if (currentLap <= biggestLap) return;
    biggestLap = currentLap;
    headerState = HEADER_SHOWING;
}

void ArenaRace::Tick() {
    if (HXStage::IsPaused()) return ShowHud(false);
    ShowHud(true);
    CountDown();
    PlaceMarkers();
    ShowLap();
    OpenTheGoal();
    SlideHeader();
    // `ShowHud` does nothing while the goal is active, so what is switched off here is not
    // switched on again next tick.
    if (goal && goal->active) {
        if (hudDistance) hudDistance->SetActive(false);
        if (headerObject) headerObject->SetActive(false);
        if (hudLap) hudLap->SetActive(false);
        HXSaveManager::BadgeCheck(kGoodSportBadge, goodSportBadge);
    }
    JudgeSportsmanship();
}

void ArenaRace::ShowHud(bool shown) const {
    if (goal && goal->active) return;
    if (hudLap) hudLap->SetActive(shown);
    if (hudDistance) hudDistance->SetActive(shown);
}

int ArenaRace::LightPhase() const {
    if (lightSprites.empty()) return 0;
    const int count = lightSprites.Count();
    // With four sprites over a duration of 120, the first shows until 60, the second from 60, the
    // third from 90 and the last at 120, as the music starts. The clamp turns the -1 of the first
    // quarter into 0.
    const int phase = static_cast<int>(std::floor(lightTimer / lightDuration * count)) - 1;
    return Clamp(phase, 0, count - 1);
}

void ArenaRace::CountDown() {
    if (lightTimer < lightDuration) {
        // Capped at the end, which closes this block from then on, so the music starts once.
        lightTimer = Min(lightTimer + HXStage::frame, lightDuration);
        if (lightTimer >= lightDuration) HXAudio::PlayMusic(bgmRace);
    }
    if (trafficLights.empty() || lightSprites.empty()) return;
    const int phase = LightPhase();
    for (const Ref<SpriteRenderer>& light : trafficLights) light->sprite = lightSprites[phase];
    if (phase <= lastLight) return;
    // The sound belongs to the light being left: the change from 0 to 1 plays sound 0.
    if (lastLight < sfxCountdown.Count()) HXAudio::PlaySfx(sfxCountdown[lastLight]);
    lastLight = phase;
}

// Lap 0, behind the start, counts as the start of the bar.
float ArenaRace::Progress(int lap, float x) const {
    if (lap < kFirstLap) return 0;
    const float laps = static_cast<float>(numberOfLaps);
    const float from = wrapperStart->object->Position().x;
    const float to = wrapperFinish->object->Position().x;
    // Halfway round lap 2 of 3 is 1/3 + 0.5/3 = 0.5. Behind the start on lap 1 the result is
    // negative, so `PlaceMarkers` raises it to 0.
    return static_cast<float>(lap - 1) / laps + (x - from) / (to - from) / laps;
}

void ArenaRace::PlaceMarkers() {
    const Ref<HXPlayer> player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    if (player && hudDistanceMarker) {
        hudDistanceMarker->SetDigitValue(CharacterMarker::DigitFor(player->characterID));
        CharacterMarker::PlaceOnBar(*hudDistanceMarker->object,
                                    Max(Progress(currentLap, player->position.x), 0.0f),
                                    CharacterMarker::kPlayerDepth);
    }
    for (int j = 0; j < rivals.Count() && j < hudRivalMarker.Count(); ++j) {
        if (!rivals[j]) continue;
        CharacterMarker::PlaceOnBar(*hudRivalMarker[j],
                                    Max(Progress(rivalLap[j], rivals[j]->position.x), 0.0f),
                                    CharacterMarker::kRivalDepth);
        // A rival has won once his lap passes the last one, as on lap 4 of 3. He is then held in
        // his victory state tick after tick, and the goal is set to defeat on touch. A rival
        // without a `PlayerBoss` does not get this far.
        if (rivalLap[j] <= numberOfLaps || j >= bossRef.Count() || !bossRef[j]) continue;
        if (bossRef[j]->state != &PlayerBoss::State_Victory) bossRef[j]->state = &PlayerBoss::State_Victory;
        if (goal) goal->defeatOnTouch = true;
    }
}

void ArenaRace::ShowLap() const {
    // The cap shows 3/3, not 4/3, for a lap counted past the end.
    Write(hudLapText,
          fmt::format("{}{}/{}", Paragraph(hudLapText, 0), Min(currentLap, numberOfLaps), numberOfLaps));
}

void ArenaRace::OpenTheGoal() const {
    if (!goal) return;
    if (currentLap >= numberOfLaps) {
        goal->activationMode = X_RANGE;
    } else if (!goal->active) {
        // Back over the start line, the goal closes again: it is not to be reached from behind a lap early.
        goal->activationMode = NEVER_ACTIVE;
    }
}

// The header eases to the middle of the screen, holds, and eases off to the left.
void ArenaRace::SlideHeader() {
    if (!headerObject) return;
    Object& header = *headerObject;
    const float c = kHeaderEase * HXStage::frameScale;
    const float width = HXCamera::stageCamera->xSize;
    float x = header.LocalPosition().x;
    switch (headerState) {
        case HEADER_SHOWING:
            ShowHeaderText();
            // Moves x by 1/c of the way to the middle: with c at 8 and a view 400 wide, 600
            // becomes 550. A larger c is slower.
            x = ((c - 1) * x + 0.5f * width) / c;
            headerTimer += HXStage::deltaTime;
            if (headerTimer > kHeaderTicks) {
                headerState = HEADER_LEAVING;
                headerTimer = 0;
            }
            break;
        case HEADER_LEAVING:
            x = ((c - 1) * x - 0.5f * width) / c;
            headerTimer += HXStage::deltaTime;
            if (headerTimer > kHeaderTicks) {
                headerState = HEADER_PARKED;
                headerTimer = 0;
            }
            break;
        // Jumps from the left side to the right, so that the next lap's header eases in from there
        // again.
        case HEADER_PARKED: x = 1.5f * width; break;
    }
    header.SetLocalPosition(x, header.LocalPosition().y, header.LocalPosition().z);
}

void ArenaRace::ShowHeaderText() const {
    // Of three laps, 1 and 2 show the first paragraph and the number; the last, or a lap beyond
    // it, shows the second paragraph alone.
    const std::string text = currentLap < numberOfLaps
                                 ? fmt::format("{}{}", Paragraph(hudHeader, 0), currentLap)
                                 : Paragraph(hudHeader, 1);
    Write(hudHeader, text);
    Write(hudHeaderShadow, text);
}

void ArenaRace::JudgeSportsmanship() {
    const Ref<HXPlayer> player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    // The flag is only cleared here, not set again, so a single press of attack, special or guard
    // costs it, as does a rival's win or a tick without a hero.
    if (!player || player->input.attackPress || player->input.specialPress || player->input.guardPress ||
        (goal && goal->defeatOnTouch))
        goodSportBadge = false;
}

}  // namespace headlong
