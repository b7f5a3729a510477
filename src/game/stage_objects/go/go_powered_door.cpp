/*
 * Turns powered plugs into finished side doors, finished doors into lamps on the main door, and a
 * full set of lamps into an open main door. `State_Default` polls the plugs and picks a lamp that
 * is due; `State_LightActivate` then shows the main door, lights that lamp and gives the view
 * back. The two states share `currentLight` and `doorTimer`. Finished doors are recorded in
 * `HXSaveManager::stageDoorFlags`, from which `Begin` restores them.
 */
#include "game/stage_objects/go/go_powered_door.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/badges.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/go/go_power_plug.hpp"

namespace headlong {
namespace {

constexpr float kLampLightsAfter = 40;  ///< Ticks of the view on the main door before its lamp lights.
constexpr float kLampLit = 200;         ///< Where the sequence's clock jumps once the lamp is lit.
constexpr float kSequenceEnds = 240;
constexpr float kOpeningHold = 60;  ///< Further ticks on the door, when it has just opened.
constexpr float kBackToHero = 300;
constexpr Color kDoneScreen = kWhite;

void SetShown(const Ref<Object>& shown, bool on) {
    if (shown) shown->SetActive(on);
}

}  // namespace

DESCRIBE_CLASS(GOPoweredDoor, Component) {
    FIELDS(doorsToOpen, plugs, mainDoor, mainDoorLights, mainDoorSubLights, subDoors, TVScreens, wireGroups,
           sfxLightOn, badgePlugs);
}

void GOPoweredDoor::CheckContent(const Node& where) const {
    if (subDoors.Count() > kMostSubDoors)
        where.ReportAt("subDoors",
                       "a powered door has at most ten side doors, one for each door flag of a run");
    // Plug, screen and wires of a side door are found by that door's index, so the lists have to
    // match.
    const auto sameLength = [&](std::string_view key, int count) {
        if (count != subDoors.Count())
            where.ReportAt(key, fmt::format("`{}` needs one entry for each of the {} side doors", key,
                                            subDoors.Count()));
    };
    sameLength("plugs", plugs.Count());
    sameLength("TVScreens", TVScreens.Count());
    sameLength("wireGroups", wireGroups.Count());
    if (!where.Find("badgePlugs"))
        where.Report(
            "list the plugs that award the backstage badge in `badgePlugs`; an empty list awards it at once");
    if (!mainDoor) where.ReportAt("mainDoor", "a powered door needs its main door");
}

void GOPoweredDoor::Begin() {
    doorFlag.assign(subDoors.size(), false);
    lightFlag.assign(mainDoorSubLights.size(), false);
    // The disabled box also tells `LightCheck` that the door has not been opened yet.
    if (mainDoor) mainDoor->hbTouch.enabled = false;
    for (const Ref<Object>& light : mainDoorLights) SetShown(light, false);
    for (const Ref<Object>& light : mainDoorSubLights) SetShown(light, false);
    // The second bound limits the index into the saved flags. Lamps are not restored here:
    // `State_Default` works out from the finished doors which are due.
    for (int i = 0; i < subDoors.Count() && i < kMostSubDoors; ++i) {
        if (HXSaveManager::stageDoorFlags[i]) MarkDone(i);
    }
    state = &GOPoweredDoor::State_Default;
}

void GOPoweredDoor::Tick() {
    state.Run(*this);
}

// Used both for a plug powered now and for a door restored from the save, so it neither plays a
// sound nor looks at the plug. `i` must be a valid side door.
void GOPoweredDoor::MarkDone(int i) {
    if (i < TVScreens.Count() && TVScreens[i]) TVScreens[i]->color = kDoneScreen;
    if (subDoors[i]) subDoors[i]->hbTouch.enabled = false;
    if (i < wireGroups.Count()) SetShown(wireGroups[i], true);
    doorFlag[i] = true;
}

int GOPoweredDoor::LightCheck() {
    int lit = 0;
    for (const bool on : lightFlag) lit += on ? 1 : 0;
    // Opens the door once, however often it is called. With no side lamps at all, 0 equals 0 and
    // the door opens on the first check.
    if (lit == lightFlag.Count() && mainDoor && !mainDoor->hbTouch.enabled) {
        mainDoor->hbTouch.enabled = true;
        mainDoor->alwaysOpen = true;
        for (const Ref<Object>& light : mainDoorLights) SetShown(light, true);
    }
    return lit;
}

void GOPoweredDoor::State_Default() {
    int remaining = doorsToOpen;
    for (int i = 0; i < subDoors.Count() && i < kMostSubDoors; ++i) {
        if (!doorFlag[i] && i < plugs.Count() && i < TVScreens.Count() && plugs[i] && subDoors[i] &&
            TVScreens[i] && plugs[i]->powerOn) {
            MarkDone(i);
            HXSaveManager::stageDoorFlags[i] = true;
        }
        // Doors restored by `Begin` count here as well. More finished doors than `doorsToOpen`
        // make the number negative, which only makes more lamps due.
        if (doorFlag[i]) --remaining;
    }
    // Runs on every tick because `ShowDueLamps` can light lamps without a sequence, and nothing
    // else would then open the door.
    LightCheck();
    if (mainDoor && mainDoor->object->IsActive()) ShowDueLamps(remaining);
    CheckBadge();
}

// Several lamps due at once each lower the checkpoint and start the sequence; the view shows the highest,
// and the others follow in later sequences.
void GOPoweredDoor::ShowDueLamps(int remaining) {
    // With 4 lamps and 4 doors to open, one finished door leaves 3, so 1 lamp is due. With 5 lamps
    // and 3 doors, 2 are due from the start.
    const int due = lightFlag.Count() - remaining;
    for (int i = 0; i < lightFlag.Count() && i < due; ++i) {
        if (lightFlag[i]) continue;
        if (HXStage::timeEnabled) {
            currentLight = i;
            HXCamera::SetCameraTarget(mainDoor->object);
            HXStage::checkpointPos.x -= 1;
            state = &GOPoweredDoor::State_LightActivate;
        } else {
            // While stage time is not running, lamps light at once, with no camera move, sound or
            // change to the checkpoint.
            SetShown(mainDoorSubLights[i], true);
            lightFlag[i] = true;
        }
    }
}

void GOPoweredDoor::CheckBadge() {
    if (allBadgePlugs) return;
    int powered = 0;
    for (const Ref<GOPowerPlug>& plug : badgePlugs) powered += plug && plug->powerOn ? 1 : 0;
    // An entry that is not set never counts as powered, so it holds the badge back.
    if (powered < badgePlugs.Count()) return;
    Badges::BadgeCheck(Badges::BADGE_DUZOROVUDI, 0);
    allBadgePlugs = true;
}

void GOPoweredDoor::State_LightActivate() {
    doorTimer += HXStage::deltaTime;
    // The jump to `kLampLit` leaves this range, so the lamp and its sound come once per sequence.
    if (doorTimer > kLampLightsAfter && doorTimer < kLampLit) {
        SetShown(mainDoorSubLights[currentLight], true);
        lightFlag[currentLight] = true;
        doorTimer = kLampLit;
        HXAudio::PlaySfx(sfxLightOn);
    }
    if (doorTimer <= kSequenceEnds) return;
    // At one tick per step the clock gets here at 241. With lamps still missing it skips to 301
    // and the view returns at once; with all lit, `LightCheck` opens the door and the clock runs
    // on to 300.
    if (LightCheck() < lightFlag.Count()) doorTimer += kOpeningHold;
    if (doorTimer < kBackToHero) return;
    // Back to 0 so that the next lamp gets its full sequence.
    doorTimer = 0;
    HXCamera::SetCameraTarget("Player 1");
    HXCamera& camera = *HXCamera::stageCamera;
    if (camera.target) {
        const Vec2 door = mainDoor->object->Position();
        // The slack is the door's position less the target's: a door at (900, 300) and a hero at
        // (400, 200) give (500, 100).
        camera.SetSlack(door.x - camera.target->position.x, door.y - camera.target->position.y);
    }
    state = &GOPoweredDoor::State_Default;
}

}  // namespace headlong
