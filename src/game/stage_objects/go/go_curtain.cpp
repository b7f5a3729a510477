/*
 * Raises the curtain pieces once an opening condition is met and fades a light out as they go.
 * Unpaused ticks test the condition until it first holds; openCurtain then stays set, so a hero
 * who walks back cannot close it. The rise starts in that same tick, and offset alone tells how
 * far it and the fade have come.
 */
#include "game/stage_objects/go/go_curtain.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/go/go_power_plug.hpp"

namespace headlong {
namespace {

constexpr float kFadePerPixel = 0.005f;  ///< The glow is gone once the curtain has risen 200 pixels.

}  // namespace

DESCRIBE_CLASS(GOCurtain, Component) {
    FIELDS(curtain, lighting, targetPlug, targetX, bgmMusicChange, stageLighting);
}

void GOCurtain::Begin() {
    if (lighting) startColor = lighting->color;
}

void GOCurtain::Tick() {
    if (HXStage::IsPaused()) return;
    if (!openCurtain) CheckOpening();
    if (openCurtain && offset < kRise) Rise();
}

void GOCurtain::CheckOpening() {
    const Ref<HXBaseObject> hero =
        HXStage::currentStage ? HXStage::currentStage->GetPlayerInstance() : nullptr;
    const bool heroPast = hero && hero->position.x > targetX;
    // Without plugs the hero's position decides; all_of below is true for an empty list and would
    // open the curtain at once.
    if (targetPlug.empty()) {
        openCurtain = heroPast;
        return;
    }
    openCurtain =
        std::ranges::all_of(targetPlug, [](const Ref<GOPowerPlug>& plug) { return plug && plug->powerOn; });
    // A restart from a checkpoint beyond the curtain finds it open and its plugs in their sockets.
    if (!openCurtain && HXStage::checkpointPos.x > 0 && !HXStage::timeEnabled && heroPast) {
        openCurtain = true;
        for (const Ref<GOPowerPlug>& plug : targetPlug)
            if (plug) plug->ForceOn();
    }
}

void GOCurtain::Rise() {
    if (!musicChanged) {
        if (bgmMusicChange) HXAudio::PlayMusic(bgmMusicChange, 0);
        if (stageLighting) stageLighting->SwitchLightingOff();
        musicChanged = true;
    }
    const float step = kRiseSpeed * HXStage::deltaTime;
    offset += step;
    for (const Ref<Object>& piece : curtain) {
        if (piece) piece->Translate({0, step});
    }
    // Blended from the stored start colour, not the current one, so the fade stays linear: half
    // gone at 100 pixels, and held at clear from 200.
    if (lighting) lighting->color = Lerp(startColor, kClear, std::min(offset * kFadePerPixel, 1.0f));
}

}  // namespace headlong
