/*
 * Carries the dragon boost from its charge through launch and flight to the breaker that ends it.
 * StartCharge enters the first state, Charge runs the clock and picks the aim, and Launch sets the
 * speed and enters the second state, which burns energy until time runs out or the breaker is
 * called. `genericTimer` is the clock of both states, `recoveryTimer` keeps the speed from before
 * the charge, and `useSpecialItem` marks the winged form. Flames, trails, fireballs and the blast
 * are spawned along the way with the player as their parent.
 */
#include "engine/animation/animator.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/zeriv/boost_attacks.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {
namespace {

// Values of `specialAttackDirection`.
constexpr int kAimUp = 0;
constexpr int kAimDown = 1;
constexpr int kAimForward = 2;

constexpr float kChargeTicks = 30;
constexpr float kFlightTicks = 34;
constexpr float kBoostSpeed = 15;
constexpr float kWingedFactor = 1.2f;
constexpr float kInvincibleTicks = 15;
constexpr float kShake = 10;

}  // namespace

bool HXPlayer::WantsBoost() const {
    // Energy has to be exactly full, and flight burns it, so a boost cannot follow another until
    // it has refilled. The state test keeps a held button from starting a charge in mid-flight.
    return input.specialHold && energy == kFullEnergy && state != &HXPlayer::State_Zeriv_DragonBoostPt2;
}

void HXPlayer::StartCharge(float speed) {
    genericTimer = damageToBadgeUnlock = 0;
    specialAttackDirection = kAimForward;
    // Charging brakes the player, so the entry speed is kept here for Launch to use in a diagonal
    // boost.
    recoveryTimer = speed;
    state = &HXPlayer::State_Zeriv_DragonBoostPt1;
    Action_PlaySoundUninterruptable(sfxBoostCharge);
}

void HXPlayer::State_Zeriv_DragonBoostPt1() {
    invincibilityTime = Max(invincibilityTime, kInvincibleTicks);
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
        angle = 0;
    } else {
        // Each axis loses 0.125 a tick, so a full charge of 30 ticks takes off at most 3.75.
        const float braking = 0.125f * HXStage::deltaTime;
        velocity = {MoveTowards(velocity.x, 0, braking), MoveTowards(velocity.y, 0, braking)};
        FaceHeldDirection();
    }
    genericTimer < kChargeTicks ? Charge() : Launch();
}

void HXPlayer::Charge() {
    genericTimer += HXStage::deltaTime;
    // The aim stays at the last direction held, even after it is let go. Up wins over down, and
    // down over sideways.
    if (input.up || input.down || input.Sideways())
        specialAttackDirection = input.up ? kAimUp : input.down ? kAimDown : kAimForward;

    if (currentAnimation != "Wings") {
        SetPlayerAnimation("Rolling");
        useSpecialItem = false;
        // Calling the wings sets the clock back to 0, which gives their clip another 30 ticks. It
        // has to finish within them: only then is `useSpecialItem` set, and otherwise the clock
        // launches a plain boost.
        if (hasSpecialItem && input.specialPress) {
            SetPlayerAnimation("Wings");
            genericTimer = 0;
            Action_PlaySound(sfxPounce);
            if (!vaExtra.empty()) Action_PlayVoice(vaExtra.front());
        }
    } else if (animator->Finished()) {
        // Three times the charge time is well past the limit, so the next tick launches.
        genericTimer = 3 * kChargeTicks;
        useSpecialItem = true;
    }
    if (Wrap(genericTimer, 4) < 1) Sparkle::Spawn(position + Scatter(24));
    attackStats = &HXPlayer::AttackStats_Idle;
}

void HXPlayer::Launch() {
    constexpr float kDiagonalSpeed = 12;
    // Adds speed in the facing direction but never slows the player. With a share of 0.5 and 15
    // added, a forward speed of 10 becomes 20, while 40 stays 40 because 35 would be less.
    // Backward speed counts as 0, so -6 becomes 15.
    const auto boosted = [&](float speed, float keptShare, float added) {
        const float forward = speed * Facing();
        return Facing() * Max(Max(forward, 0) * keptShare + added, forward);
    };
    if (specialAttackDirection != kAimForward) {
        // An entry speed of 10 gives 0.3 * 10 + 12, so 15 forward and 12 up or down.
        velocity = {boosted(recoveryTimer, 0.3f, kDiagonalSpeed),
                    specialAttackDirection == kAimUp ? kDiagonalSpeed : -kDiagonalSpeed};
        onGround = false;
    } else if (onGround) {
        groundVel = boosted(groundVel, 0.5f, kBoostSpeed);
    } else {
        velocity = {boosted(velocity.x, 0.5f, kBoostSpeed), 0};
    }
    BoostFlame::SpawnOn(*this);
    genericTimer = 0;
    if (useSpecialItem) {
        // This turns a level 15 into 18 in the air. A boost along the ground gets the same 18 from
        // the floor in KeepBoostSpeed.
        velocity *= kWingedFactor;
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue());
    }
    Action_PlaySoundUninterruptable(useSpecialItem ? sfxBigBoostLaunch : sfxBoostLaunch);
    SetPlayerAnimation(useSpecialItem ? "Wings_Loop" : "Dragonboost");
    state = &HXPlayer::State_Zeriv_DragonBoostPt2;
    attackStats = &HXPlayer::AttackStats_Dragonboost;
    HXCamera::Shake(kShake);
}

void HXPlayer::State_Zeriv_DragonBoostPt2() {
    invincibilityTime = Max(invincibilityTime, kInvincibleTicks);
    if (useSpecialItem) HXCamera::Shake(kShake);
    if (genericTimer >= kFlightTicks) {
        if (useSpecialItem) Action_BoostBreakerShockwave();
        genericTimer = angle = 0;
        if (hasSpecialItem) {
            state = &HXPlayer::State_Zeriv_Glide;
        } else {
            // Without the special item there is no glide to pass into, so the flight ends in a
            // fall.
            StartFalling({0.25f, 0.25f});
        }
    } else if (hitStun <= 0) {
        // Hit stun skips all of this, so neither the clock nor the energy runs down while it
        // lasts.
        BurnBoost();
        KeepBoostSpeed();
        if (Wrap(genericTimer, 2) < 1)
            BoostFlameTrail::SpawnBehind(*this, position + Scatter(24))->parentObject = this;
    }
    // This is read last because Rebound may have set `specialPress` earlier in the same tick, and
    // the breaker then follows at once.
    if (input.specialPress) Action_BoostBreaker(false);
}

void HXPlayer::BurnBoost() {
    SetPlayerAnimation(useSpecialItem ? "Wings_Loop" : "Dragonboost");
    // The winged clock runs at half speed, so its flight lasts 68 ticks instead of 34. It spends
    // about 102 energy in all, against about 116 for the plain boost.
    energy -= (useSpecialItem ? 1.5f : 3.4f) * HXStage::deltaTime;
    genericTimer += (useSpecialItem ? 0.5f : 1) * HXStage::deltaTime;
    // At one tick per frame the winged clock passes 0.5, 1, 1.5 and 2, so four pairs are spawned.
    // The two of a pair are 180 degrees apart and weave against each other, and later pairs start
    // further back: the first leads by 1 and -5, the last by -44 and -50.
    if (!useSpecialItem || genericTimer >= 2.5f) return;
    for (const auto& [phase, lead] : {std::pair(0, 16), std::pair(180, 10)}) {
        const Ref<BoostFireball> fireball = BoostFireball::Spawn(position);
        fireball->parentObject = this;
        fireball->faction = faction;
        fireball->direction = direction;
        fireball->waveOffset = 40 * genericTimer + phase;
        fireball->xOffset = Facing() * (lead - 30 * genericTimer);
    }
}

void HXPlayer::KeepBoostSpeed() {
    if (onGround) {
        groundVel = Facing() * Max(groundVel * Facing(), useSpecialItem ? 18 : kBoostSpeed);
        velocity.y = 0;
        if (colliderWall && onGroundLastFrame) {
            onGround = false;
            // The speed from before the collision is used, as the wall may already have changed
            // the current one. `velocity.y` was just set to 0, so Rebound takes this as a level
            // flight and asks for the breaker.
            Rebound(prevGroundVel);
        }
        angle = groundAngle;
        return;
    }
    if (colliderWall) {
        Rebound(prevVelocity.x);
    } else if (colliderRoof) {
        velocity = {prevVelocity.x, -prevVelocity.y};
        Action_PlaySoundUninterruptable(sfxBoostRebound);
    }
    // The sprite is mirrored when facing left, so half a turn is added: a velocity of (-15, 0)
    // points to 180 degrees and ends up as angle 0. With no sideways speed the old angle is kept.
    if (velocity.x != 0) angle = WrapAngle(AngleOf(velocity) + (direction == FACING_LEFT ? 180 : 0));
}

/// A level flight breaks on the wall.
void HXPlayer::Rebound(float speed) {
    velocity.x = -speed;
    direction = Opposite(direction);
    if (velocity.y == 0) input.specialPress = true;
    Action_PlaySoundUninterruptable(sfxBoostRebound);
}

void HXPlayer::Action_BoostBreaker(bool remainOnGroundIfPossible) {
    if (!Is(HXCharacterID::ZERIV)) return;
    energy /= 2;
    if (remainOnGroundIfPossible && onGround) {
        SetPlayerAnimation("GuardRun");
        BurstOutOfBoost();
    } else {
        onGround = false;
        angle = 0;
        SetPlayerAnimation("GuardAir");
        const float hop = useSpecialItem ? 12 : 8;
        // A fall is mostly cancelled before the hop, and a rise is trimmed instead of raised. In
        // the plain form, -8 becomes -2 + 8 = 6, and 12 becomes 12 - 4 = 8.
        velocity.y = velocity.y <= 0 ? velocity.y / 4 + hop : velocity.y - hop / 2;
        if (!useSpecialItem) velocity.x /= 2;
        useSpecialItem ? Action_BoostBreakerShockwave() : BurstOutOfBoost();
    }
    Action_Guard();

    const Ref<BoostExplosion> blast = BoostExplosion::Spawn(position);
    blast->attackKnockback = attackKnockback / 2.0f;
    blast->attackEnemyInvTime = attackEnemyInvTime;
    // BoostExplosion clears its parent when it is created, so the parent has to be set after
    // Spawn.
    blast->parentObject = this;
    blast->faction = faction;
    if (IsPowerupActive(HXPowerup::LONG_SPECIALS)) blast->Restart("BoostExplosion_Long");
    Action_StopVoice();
}

void HXPlayer::BurstOutOfBoost() {
    HXCamera::Shake(kShake);
    Spark::Burst(position);
    Action_PlaySoundUninterruptable(sfxBoostExplosion);
}

void HXPlayer::Action_BoostBreakerShockwave() {
    HXCamera::Shake(3 * kShake);
    Action_PlaySoundUninterruptable(sfxBigBoostLaunch);
    // One wave goes up at 15 and is turned by 90 degrees, the other goes down at 15 and is turned
    // by -90.
    for (const float way : {1, -1}) {
        SpawnShot({.at = position,
                   .velocity = {0, 15 * way},
                   .direction = direction,
                   .angle = 90 * way,
                   .look = HXResources::animator[HXResources::ANIMATOR_BIGWAVE],
                   .owner = this,
                   .faction = faction});
    }
}

// BoostFlame asks this each tick. As the test goes by the clip shown, a change to another clip,
// such as the breaker's guard, is enough to put the flame out.
bool HXPlayer::KeepsBoostFlame() const {
    const bool isAblaze = Shows({"Dragonboost", "Wings_Loop"}) || (IsCurledUp() && energy >= kFullEnergy);
    return isAblaze && activationMode != NEVER_ACTIVE &&
           !IsIn(&HXPlayer::State_Ball, &HXPlayer::State_CrushKO);
}

}  // namespace headlong
