/*
 * Plays an exit in steps that the owner calls in order: `Charge` and `Roll` once each, then `Hang`
 * every tick until it returns true, then `Dive` likewise. The clocks and the flame live here,
 * while the owner moves the body.
 */
#include "game/boss_forms/base/boost_dive.hpp"

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_trail.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

void BoostDive::Charge(const Look& look) {
    if (look.animator) look.animator->Play("Charge");
    HXAudio::PlaySfx(look.sfxCharge);
    auraMode = true;
    if (look.trail) {
        look.trail->SetEnabled(true);
        look.trail->isEmitting = true;
    }
    if (look.auraGlow) look.auraGlow->SetActive(true);
}

void BoostDive::Roll(const Look& look) {
    if (look.animator) look.animator->Play("Rolling");
    HXAudio::PlaySfx(look.sfxBoostStart);
    // `Hang` adds to both clocks, and an owner may have timed its charge with `wait`, so they
    // start again from zero.
    wait = 0;
    sparkle = 0;
}

bool BoostDive::Hang(HXBaseObject& body, const Look& look) {
    sparkle += HXStage::deltaTime;
    wait += HXStage::deltaTime / HXStage::kTicksPerSecond;
    // At one tick a step, a sparkle appears as the count reaches 4, 8, 12 and so on.
    if (Remainder(sparkle, kSparkleEvery) < 1) Sparkle::Spawn(body.position + Scatter(kSparkleReach));
    if (wait <= kHang) return false;
    HXAudio::PlaySfx(look.sfxBoostLaunch);
    body.velocity = {0, -kSpeed};
    body.direction = FACING_RIGHT;
    body.angle = 270;
    if (look.animator) look.animator->Play("DragonBoost");
    if (look.auraGlow) look.auraGlow->SetActive(false);
    flame = DragonBoost::Light(body);
    auraMode = true;
    return true;
}

bool BoostDive::Dive(HXBaseObject& body, float bottom) {
    // Set anew each tick, so that gravity added by the owner's movement does not build up.
    body.velocity = {0, -kSpeed};
    if (body.position.y > bottom) return false;
    if (flame) HXStage::DestroyStageObject(flame);
    flame = nullptr;
    return true;
}

}  // namespace headlong
