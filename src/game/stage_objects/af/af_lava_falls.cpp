/*
 * Turns lava into mud and back on one timer, `waterTimer`, which Tick moves up while
 * `waterAbsorbed` is set and down while it is not. Terrain, burn and lights are switched only at
 * the two ends of the timer; in between only the textures scroll. If the flag flips midway, the
 * timer turns round where it stands, without a sound, and nothing is switched until it reaches an
 * end.
 */
#include "game/stage_objects/af/af_lava_falls.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/gimmicks/surfaces/particle_terrain.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// A terrain that is a stage object is woken and put to sleep through its activation by range; a plain one
// is switched on and off.
void Wake(Object& terrain, bool awake) {
    // Waking a stage object only lets its range bring it back, so it may stay off for now; putting
    // it to sleep also switches it off at once.
    if (const Ref<HXBaseObject> body = terrain.Get<HXBaseObject>()) {
        body->activationMode = awake ? XY_RANGE : NEVER_ACTIVE;
        if (!awake) terrain.SetActive(false);
    } else {
        terrain.SetActive(awake);
    }
}

}  // namespace

DESCRIBE_CLASS(AFLavaFalls, Component) {
    FIELDS(lavaTerrain, lightSources, mudTerrain, sfxAbsorb, sfxEvaporate);
}

void AFLavaFalls::CheckContent(const Node& where) const {
    if (!lavaTerrain || !lavaTerrain->Get<SpikeTerrain>())
        where.ReportAt("lavaTerrain", "a lava fall needs lava that burns: terrain with a `SpikeTerrain`");
    if (!mudTerrain) where.ReportAt("mudTerrain", "a lava fall needs the mud it turns to");
}

void AFLavaFalls::Begin() {
    if (mudTerrain) Wake(*mudTerrain, false);
}

void AFLavaFalls::Tick() {
    if (waterAbsorbed)
        Absorb();
    else
        Evaporate();
}

// False from the first tick of cooling until the timer is back at 0, even while the lava still
// shows.
bool AFLavaFalls::Harmful() const {
    const Ref<SpikeTerrain> burn = lavaTerrain ? lavaTerrain->Get<SpikeTerrain>() : nullptr;
    return burn && burn->IsEnabled() && lavaTerrain->IsActiveInScene();
}

void AFLavaFalls::Absorb() {
    if (waterTimer == kTurnTicks) return;
    const Ref<SpikeTerrain> burn = lavaTerrain ? lavaTerrain->Get<SpikeTerrain>() : nullptr;
    if (waterTimer == 0) {
        if (mudTerrain) Wake(*mudTerrain, true);
        HXAudio::PlaySfx(sfxAbsorb);
        if (burn) burn->SetEnabled(false);
    }
    // The clamp lands on exactly `kTurnTicks`, which the equality tests here and in Evaporate rely
    // on: 59.5 plus 1 gives 60, not 60.5.
    waterTimer = std::min(waterTimer + HXStage::deltaTime, kTurnTicks);
    if (waterTimer == kTurnTicks) {
        if (lavaTerrain) Wake(*lavaTerrain, false);
        SetLights(false);
    }
    MudScroll();
}

void AFLavaFalls::Evaporate() {
    if (waterTimer == 0) return;
    const Ref<SpikeTerrain> burn = lavaTerrain ? lavaTerrain->Get<SpikeTerrain>() : nullptr;
    // Only a finished cooling puts the lava and lights out, so a turn reversed at tick 30 finds
    // both still on and skips this.
    if (waterTimer == kTurnTicks) {
        if (lavaTerrain) Wake(*lavaTerrain, true);
        SetLights(true);
        HXAudio::PlaySfx(sfxEvaporate);
    }
    waterTimer = std::max(waterTimer - HXStage::deltaTime, 0.0f);
    if (waterTimer == 0) {
        if (mudTerrain) Wake(*mudTerrain, false);
        if (burn) burn->SetEnabled(true);
    }
    MudScroll();
}

// The mud runs at the lava's pace, and the glow scrolls off as the lava cools.
void AFLavaFalls::MudScroll() {
    if (!mudTerrain || !lavaTerrain) return;
    const Ref<MeshRenderer> lava = lavaTerrain->Get<MeshRenderer>();
    const Ref<MeshRenderer> mud = mudTerrain->Get<MeshRenderer>();
    if (!mudTerrain->Get<ParticleTerrain>() || !lavaTerrain->Get<SpikeTerrain>() || !lava) return;
    if (mud) mud->OwnMaterial().textureOffset = lava->OwnMaterial().textureOffset;
    // The offset runs from 0 to 1 with the timer: 0.25 at tick 15.
    for (const Ref<MeshRenderer>& light : lightSources) {
        if (light) light->OwnMaterial().textureOffset = {0, waterTimer / kTurnTicks};
    }
}

void AFLavaFalls::SetLights(bool on) {
    for (const Ref<MeshRenderer>& light : lightSources) {
        if (light) light->object->SetActive(on);
    }
}

}  // namespace headlong
