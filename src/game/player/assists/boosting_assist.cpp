/*
 * Shares the pieces of a boost between assists: the charge, the launch, the lean into flight and
 * the closing explosion. The subclass calls them from its states in that order, and has to advance
 * `genericTimer` itself.
 */
#include "game/player/assists/boosting_assist.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/moves/zeriv/boost_attacks.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/runtime/camera/hx_camera.hpp"

namespace headlong {
namespace {

constexpr float kShakeTicks = 10;

}  // namespace

DESCRIBE_CLASS(BoostingAssist, HXAssist) {
    FIELDS(sfxBoostLaunch, sfxBoostExplosion);
}

void BoostingAssist::ShowCharge() {
    SetPlayerAnimation("Rolling");
    // One sparkle in four ticks: at 0, 4, 8 and so on.
    if (Remainder(genericTimer, 4) < 1) Sparkle::Spawn(position + Scatter(24));
}

Ref<BoostFlame> BoostingAssist::Ignite() {
    genericTimer = 0;
    Action_PlaySoundUninterruptable(sfxBoostLaunch);
    HXCamera::Shake(kShakeTicks);
    return BoostFlame::SpawnOn(*this);
}

void BoostingAssist::LeanIntoFlight() {
    // Facing left mirrors the sprite, so half a turn is added: (-12, 12) lies at 135 degrees and
    // becomes 315, the same as -45.
    if (velocity.x != 0) angle = WrapAngle(AngleOf(velocity) + (direction == FACING_LEFT ? 180 : 0));
}

void BoostingAssist::Burst(std::optional<int> sparkSortingOrder) {
    genericTimer = angle = 0;
    onGround = false;
    energy /= 2;
    velocity.x /= 2;
    HXCamera::Shake(kShakeTicks);
    Spark::Burst(position, sparkSortingOrder);
    Action_PlaySoundUninterruptable(sfxBoostExplosion);

    const Ref<BoostExplosion> explosion = BoostExplosion::Spawn(position);
    // Tick() runs the state before `attackStats`, so a burst from a state uses the knockback of
    // the tick before: (18, 6) gives (9, 3).
    explosion->attackKnockback = attackKnockback / 2.0f;
    explosion->attackEnemyInvTime = attackEnemyInvTime;
    explosion->parentObject = this;
    explosion->faction = faction;
}

}  // namespace headlong
