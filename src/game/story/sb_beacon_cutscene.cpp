/*
 * Counts the beacons on every unpaused tick, writes the count to the HUD, and when all are cleared
 * waits out a delay before starting the scene that belongs to the current hero. Cinematic mode
 * skips both the count and the delay. The object destroys itself at the end, which keeps the scene
 * from being started again.
 */
#include "game/story/sb_beacon_cutscene.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"

namespace headlong {
namespace {

constexpr std::size_t kHeroes = 4;

// Climbs from the parent upwards, so an object does not lie under itself.
bool LiesUnder(const Object& child, const Object& parent) {
    for (Ref<Object> at = child.Parent(); at; at = at->Parent()) {
        if (at.Get() == &parent) return true;
    }
    return false;
}

// Vadod on her bike is still Vadod.
std::size_t SceneOf(HXCharacterID hero) {
    switch (hero) {
        case HXCharacterID::ZERIV: return 0;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return 1;
        case HXCharacterID::DADAZ: return 2;
        case HXCharacterID::RERIR: return 3;
    }
    // Any other value gets the first scene.
    return 0;
}

}  // namespace

DESCRIBE_CLASS(SBBeaconCutscene, Component) {
    FIELDS(beacons, beaconHud, beaconHudText, cutsceneToStart, cutsceneStartDelay);
}

void SBBeaconCutscene::CheckContent(const Node& where) const {
    if (cutsceneToStart.size() != kHeroes)
        where.ReportAt("cutsceneToStart", fmt::format("one scene for each of the {} heroes, not {}", kHeroes,
                                                      cutsceneToStart.size()));
    if (!beaconHud) {
        where.ReportAt("beaconHud", "the count needs its place on the HUD");
    } else if (!LiesUnder(*beaconHud, *object)) {
        where.ReportAt("beaconHud", "the count must lie under this object, which the HUD carries");
    }
    if (!beaconHudText) where.ReportAt("beaconHudText", "the count needs its text");
}

int SBBeaconCutscene::CountCleared() const {
    int cleared = 0;
    for (const Ref<HXBaseObject>& beacon : beacons) {
        // Each test adds 0 or 1. The missing reference is checked first, so a destroyed beacon is
        // never read.
        cleared += !beacon || beacon->activationMode == NEVER_ACTIVE;
    }
    return cleared;
}

void SBBeaconCutscene::Tick() {
    const bool paused = HXStage::IsPaused();
    // Set before the early return, or the count would stay on view during a pause.
    if (beaconHud) beaconHud->SetActive(!paused);
    if (paused) return;
    beaconsCleared = CountCleared();
    if (beaconHudText) beaconHudText->SetText(fmt::format("{}/{}", beaconsCleared, beacons.size()));
    const bool cinematic = HXSaveManager::gameMode == HXGameMode::CINEMATIC;
    if (beaconsCleared < static_cast<int>(beacons.size()) && !cinematic) return;
    // At one unit of `deltaTime` a tick, a delay of 30 fills in 30 ticks and the scene starts on
    // the one after.
    if (delayTimer < cutsceneStartDelay && !cinematic) {
        delayTimer += HXStage::deltaTime;
        return;
    }
    StartTheScene();
}

void SBBeaconCutscene::StartTheScene() {
    const std::size_t scene = SceneOf(HXSaveManager::character);
    // A hero without a scene starts none, and the object goes all the same.
    if (scene < cutsceneToStart.size() && cutsceneToStart[scene]) cutsceneToStart[scene]->Activate(false);
    Destroy(object);
}

}  // namespace headlong
