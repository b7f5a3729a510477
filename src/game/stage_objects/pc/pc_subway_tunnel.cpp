/*
 * Scrolls the tunnel in three phases, told apart by the `arenaSpawner` reference and the
 * `arenaActivated` latch: waiting, speeding up and, once the reference is empty, slowing down.
 * Tick eases `speedScale` and SetSpeeds hands it to the scrollers; when the first of them stands
 * still, CleanUp ends the component's work.
 */
#include "game/stage_objects/pc/pc_subway_tunnel.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr std::uint8_t kFullBackgroundEffects = 2;

}  // namespace

DESCRIBE_CLASS(PCSubwayTunnel, Component) {
    FIELDS(cameraHotspot, spriteScrollers, spriteScrollSpeed, arenaSpawner, activateOnArenaStart,
           disableOnArenaEnd, speedScale);
}

void PCSubwayTunnel::CheckContent(const Node& where) const {
    if (spriteScrollers.empty()) where.Report("`spriteScrollers` needs the tunnel's layers");
    if (spriteScrollSpeed.Count() != spriteScrollers.Count())
        where.Report("`spriteScrollSpeed` needs a speed for each of `spriteScrollers`");
    if (!arenaSpawner) where.Report("it needs the battle's `arenaSpawner`");
}

void PCSubwayTunnel::Tick() {
    if (StageTime::IsPaused()) return;
    if (!arenaSpawner) {
        // Slowing from full speed takes about 100 frames. The clamp ends on exactly 0, which the
        // comparison below relies on.
        speedScale = std::max(speedScale - kEasePerFrame, 0.0f);
        SetSpeeds(kReducedWhileStopping);
        if (spriteScrollers.empty() || !spriteScrollers[0] || spriteScrollers[0]->speed.x == 0) CleanUp();
    } else if (arenaActivated) {
        speedScale = std::min(speedScale + kEasePerFrame, 1.0f);
        SetSpeeds(kReducedWhileRunning);
    } else if (arenaSpawner->state == ArenaSpawner::STATE_SPAWN) {
        // A latch: the tunnel keeps running when the spawner moves on to another state.
        arenaActivated = true;
        for (const Ref<Object>& thing : activateOnArenaStart) {
            if (thing) thing->SetActive(true);
        }
    }
}

void PCSubwayTunnel::SetSpeeds(float reduced) const {
    const bool full = Settings::bgEffects == kFullBackgroundEffects;
    for (int i = 0; i < spriteScrollers.Count() && i < spriteScrollSpeed.Count(); ++i) {
        if (!spriteScrollers[i]) continue;
        const float speed = speedScale * spriteScrollSpeed[i];
        // A layer of speed 30 runs at 30 with full effects, and at 30 / 5 = 6 with any other
        // setting.
        spriteScrollers[i]->speed.x = full ? speed : speed / reduced;
    }
}

void PCSubwayTunnel::CleanUp() {
    for (const Ref<Object>& thing : disableOnArenaEnd) {
        if (!thing) continue;
        // The activation mode is separate from the object's active flag, so a stage object has
        // both changed.
        if (const Ref<HXBaseObject> stageObject = thing->Get<HXBaseObject>())
            stageObject->activationMode = NEVER_ACTIVE;
        thing->SetActive(false);
    }
    if (cameraHotspot) {
        if (HXCamera::stageCamera) HXCamera::stageCamera->ResetRequestCameraHotspot(cameraHotspot);
        cameraHotspot->object->SetActive(false);
    }
    // Without this, Tick would find the reference empty and clean up again every frame.
    SetEnabled(false);
}

}  // namespace headlong
