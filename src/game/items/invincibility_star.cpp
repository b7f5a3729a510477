/*
 * Turns a star 10 degrees per tick round its player, either circling until invincibilityTime runs
 * out or, with descend set, closing in and flying off. The caller sets descend after SpawnOn,
 * since ObjectCreated clears it.
 */
#include "game/items/invincibility_star.hpp"

#include "engine/content/description.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Vec2 kOrbitCentre{0, -4};

}  // namespace

REGISTER_CLASS(InvincibilityStar, HXBaseObject);

Ref<InvincibilityStar> InvincibilityStar::SpawnOn(HXPlayer& player, float degrees) {
    const Ref<InvincibilityStar> star = Spawn(-100, -100);
    if (!star) return nullptr;
    star->parentObject = &player;
    star->rotation = degrees;
    return star;
}

void InvincibilityStar::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    distance = 40;
    rotation = 0;
    descend = false;
}

void InvincibilityStar::Tick() {
    if (!parentObject) return Despawn();
    rotation = WrapAngle(rotation + 10 * HXStage::deltaTime);
    position = parentObject->position + kOrbitCentre + Direction(180 - rotation) * distance;
    descend ? Descend() : Orbit();
}

void InvincibilityStar::Descend() {
    distance -= 5 * HXStage::deltaTime;
    // The distance falls from 40 to zero in 8 ticks and goes on below it, where it drives the
    // flight: at -100 the star is 150 pixels above the player, swinging up to 24 to either side.
    if (distance <= 0)
        position = parentObject->position + Vec2(-24 * CosDeg(rotation), 0.015f * distance * distance);
    if (distance < -200) return Despawn();
    if (IsDueToSparkle()) Sparkle::Spawn(position + Scatter(5));
}

void InvincibilityStar::Orbit() {
    if (IsDueToSparkle()) Sparkle::Spawn(parentObject->position + kOrbitCentre + Scatter(30));
    if (parentObject->invincibilityTime > 0) return;
    // Another jingle may have replaced the star's own by now, and that one plays on.
    if (HXAudio::currentJingle == HXAudio::JINGLE_INVINCIBILITY) HXAudio::StopJingle();
    Despawn();
}

}  // namespace headlong
