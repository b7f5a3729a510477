// Zuvuv's dash, tornado and horn cannon, which both parts of his fight use.

#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/zuvuv/player_boss_zuvuv.hpp"
#include "game/rivals/zuvuv/zuvuv_air_step.hpp"
#include "game/rivals/zuvuv/zuvuv_wind.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kDashSpeed = 21;
constexpr float kFlyingWindUp = 0.4f;  ///< Of his clips' pace, as a flying move winds up.
constexpr float kDashEase = 20;        ///< Ticks per share of the way left, on foot;
constexpr float kFlyingDashEase = 25;  ///< and flying.
constexpr float kDashTicks = 40;
constexpr float kGustEvery = 48;  ///< Pixels of dash between two gusts;
constexpr float kGustAfter = 40;  ///< the first once this far.
constexpr float kGustShortOfTheEnd = 50;
constexpr float kGustAbove = 12;
constexpr float kDashShake = 2;

constexpr float kSteer = 0.4f;  ///< Of a tornado's sideways speed, a tick.
constexpr float kTornadoTicks = 400;
constexpr float kDiveReach = 400;  ///< A flying tornado ends this far above or below his start.
constexpr float kClimbSpeed = 1;
constexpr float kClimbSlowing = 0.01f;
constexpr float kClimbBeside = 64;  ///< Outside his arena's end, where he rises after a fall.
constexpr float kClimbInside = 20;
constexpr float kFlyingSpinCap = 5;
constexpr float kSpinCap = 4;

constexpr float kCannonWindUp = 20;     ///< Ticks after the clip, standing;
constexpr float kAirCannonWindUp = 10;  ///< and in the air.
constexpr float kShotEvery = 5;
constexpr float kBarrageTicks = 80;
constexpr float kShotSpread = 9;  ///< Degrees either way.
constexpr Vec2 kMuzzle{25, 25};
constexpr float kCannonShake = 3;
constexpr Vec2 kHopHome{7, 6};              ///< After an air barrage, towards his start.
constexpr float kStandingCannonPause = 50;  ///< Left on the pattern's timer: no wait after it.

}  // namespace

void PlayerBossZuvuv::Action_DashWind(float xOffset, float yOffset, float projectileAngle) {
    ZuvuvWind{.offset = {xOffset, yOffset},
              .angle = projectileAngle,
              .look = dashProjectileAnimator,
              .destroyOnHit = false,
              .shake = kDashShake}
        .Blow(*this, faction);
}

// Unlike the dash's gust, this shot sets its own speed and leaves `destroyOnHit` at the default of
// `ZuvuvWind`.
void PlayerBossZuvuv::Action_HornbillCannonWind(float xOffset, float yOffset, float projectileAngle) {
    ZuvuvWind{.offset = {xOffset, yOffset},
              .angle = projectileAngle,
              .speed = ZuvuvWind::kCannonSpeed,
              .look = projectileAnimator,
              .shake = kCannonShake}
        .Blow(*this, faction);
}

void PlayerBossZuvuv::EaseTo(Vec2 target, float steps) {
    position = EaseToward(position, target, steps * HXStage::frameScale);
}

// Sideways speed towards `x`, twice as hard while moving away from it.
void PlayerBossZuvuv::SteerTowards(float x, float strength) {
    // With a strength of 0.4 and the target to his left, moving right at 2 he is pushed by -0.8 a
    // tick until he stops, then by -0.4. A target at his own x counts as right.
    const bool targetLeft = x < position.x;
    float push = targetLeft ? -strength : strength;
    const bool away = targetLeft ? velocity.x > 0 : velocity.x <= 0;
    if (away) push *= 2;
    velocity.x += push * HXStage::deltaTime;
}

// Winds up, eases to `dashTarget`, then recovers. The target must be set and `statePhase` be 0 on
// entry; the clips' `animationFlag` ends the wind-up and opens the way out of the recovery.
void PlayerBossZuvuv::State_Dash() {
    attackStats = &PlayerBossZuvuv::AttackStats_Dash;
    const float dt = HXStage::deltaTime;
    if (statePhase == 0) {
        // Repeated on every tick of the wind-up, so the air step at the end adds nothing and he
        // hangs in place.
        velocity = {};
        onGround = false;
        genericTimer2 = 0;
        SetPlayerAnimation("Dash");
        if (position.x < dashTarget.x) direction = FACING_RIGHT;
        if (position.x > dashTarget.x) direction = FACING_LEFT;
        if (flying) animator->speed = kFlyingWindUp;
        if (animationFlag) {
            animationFlag = false;
            velocity = {kDashSpeed * Facing(), 0};
            animator->speed = 1;
            statePhase = 1;
        }
    } else if (statePhase == 1) {
        const float wasX = position.x;
        EaseTo(dashTarget, flying ? kFlyingDashEase : kDashEase);
        dashOffset += Abs(position.x - wasX);
        // Subtracting more than the threshold spaces the gusts: one left at 41 pixels puts the
        // offset at -7, so the next comes about 48 pixels after the first. Within 50 pixels of the
        // target he leaves none.
        if (dashOffset > kGustAfter && Abs(dashTarget.x - position.x) > kGustShortOfTheEnd) {
            dashOffset -= kGustEvery;
            Action_DashWind(0, kGustAbove, angle);
        }
        genericTimer2 += dt;
        if (genericTimer2 > kDashTicks) {
            // Lowered before the new clip starts, or a flag still raised from "Dash" would end the
            // recovery at once.
            animationFlag = false;
            SetPlayerAnimation("Dash_End");
            statePhase = 2;
        }
    } else if (animationFlag) {
        // In the air on foot the flag stays raised, so this branch runs on each tick and lets him
        // fall until he lands or leaves the arena.
        velocity.x = 0;
        genericTimer2 = 0;
        Process360Movement();
        angle = groundAngle;
        if (flying) {
            animationFlag = false;
            SetPlayerAnimation("Tornado");
            statePhase = 0;
            state = &PlayerBossZuvuv::State_SelectPart2Attack;
        } else if (!InArena()) {
            // Tested before the landing, so that ground outside the arena also leads to the
            // recovery and not to the next attack.
            StartFallRecovery();
        } else if (onGround) {
            animationFlag = false;
            SetPlayerAnimation("Guard");
            statePhase = 0;
            state = &PlayerBossZuvuv::State_SelectPart1Attack;
        } else {
            ApplyGravityForce();
        }
    }
    StepInTheAir(*this);
    // Reached on every path, so he still takes hits on the tick that hands over to another state,
    // at the position where that tick leaves him.
    TakeHits();
}

// Phase 0 chooses between two uses of the spin: phase 1 chases the hero, while phases 2 and 3
// carry him back into his arena after a fall and drop him onto its floor.
void PlayerBossZuvuv::State_Tornado() {
    attackStats = &PlayerBossZuvuv::AttackStats_Tornado;
    const float dt = HXStage::deltaTime;
    const HXObjectState selector =
        flying ? &PlayerBossZuvuv::State_SelectPart2Attack : &PlayerBossZuvuv::State_SelectPart1Attack;
    if (statePhase == 0) {
        SetPlayerAnimation("Tornado");
        Action_PlaySound(sfxTornado);
        // Lifted off first, because the chase ends as soon as `onGround` is set.
        onGround = false;
        velocity.y = tornadoStartSpeed;
        // With a start at y 0, he attacks from -100 but climbs from -130. While flying he attacks
        // from any height.
        statePhase = flying || position.y > start.y + fallHeight ? 1 : 2;
    } else if (statePhase == 1) {
        genericTimer += dt;
        if (targetPlayer) SteerTowards(targetPlayer->position.x, kSteer);
        // With the default fields, 0.8 at the start and -0.01 a tick, he rises for about 80 ticks
        // and then sinks ever faster, at about -3.2 by tick 400.
        velocity.y += tornadoAccel * dt;
        // The sign of `tornadoAccel` tells which way he is heading, so only the limit on that side
        // counts.
        const bool divedFar = flying && ((tornadoAccel < 0 && position.y < start.y - kDiveReach) ||
                                         (tornadoAccel > 0 && position.y > start.y + kDiveReach));
        if (onGround || genericTimer > kTornadoTicks || divedFar) {
            statePhase = 0;
            velocity = {};
            groundVel = 0;
            genericTimer = 0;
            state = selector;
        }
    } else if (statePhase == 2) {
        velocity.y = kClimbSpeed - kClimbSlowing * dt;
        const float middle = (ArenaLeft() + ArenaRight()) / 2;
        // Below his start's height he steers to a point outside the nearer end, so that he rises
        // beside the floor and not under it; from that height on he turns to the middle.
        const float goal = position.y >= start.y ? middle
                           : position.x < middle ? ArenaLeft() - kClimbBeside
                                                 : ArenaRight() + kClimbBeside;
        SteerTowards(goal, kSteer);
        const bool over = position.y > start.y && position.x > ArenaLeft() + kClimbInside &&
                          position.x < ArenaRight() - kClimbInside;
        if (over) {
            SetPlayerAnimation(onGround ? "Guard" : "Jumping");
            velocity.x = 0;
            statePhase = 3;
        }
    } else if (onGround) {
        // Only this landing clears `gettingOnPlatform`, so the climb counts as unfinished until he
        // stands again.
        statePhase = 0;
        velocity = {};
        groundVel = 0;
        genericTimer = 0;
        gettingOnPlatform = false;
        SetPlayerAnimation("Guard");
        state = &PlayerBossZuvuv::State_SelectPart1Attack;
    } else {
        ApplyGravityForce();
        ApplyAirForces(Steering::Obeyed);
    }

    // The drop of phase 3 is left to gravity without a cap, and a state just handed over keeps the
    // speed it was given. The cap limits speed only in the direction of `tornadoAccel`.
    if (statePhase != 3 && state == &PlayerBossZuvuv::State_Tornado) {
        const float cap = flying ? kFlyingSpinCap : kSpinCap;
        if (tornadoAccel < 0) velocity.y = Max(velocity.y, -cap);
        if (tornadoAccel > 0) velocity.y = Min(velocity.y, cap);
    }
    if (flying) {
        // Flying, he moves by his velocity alone, without the terrain step, so the arena's pieces
        // do not stop him here.
        position += velocity * dt;
    } else {
        Process360Movement();
        angle = groundAngle;
        StepInTheAir(*this);
    }
    TakeHits();
}

// Plays three ways: standing, flying, or in the air on foot, which shares the air clips with
// flying but the terrain step with standing. In the air, `dashTarget` must be set beforehand as
// the spot he eases to while winding up.
void PlayerBossZuvuv::State_HornbillCannon() {
    attackStats = &PlayerBossZuvuv::AttackStats_Slam;
    const float dt = HXStage::deltaTime;
    const bool standing = onGround && !flying;
    if (statePhase == 0) {
        velocity = {};
        groundVel = 0;
        if (standing) {
            SetPlayerAnimation("Cannon");
        } else {
            SetPlayerAnimation("CannonAir");
            EaseTo(dashTarget, kDashEase);
            direction = position.x <= start.x ? FACING_RIGHT : FACING_LEFT;
        }
        if (animationFlag) {
            // The flag stays raised through this pause, and is lowered only as the firing starts,
            // so that the closing clip can raise it anew.
            genericTimer += dt;
            if (genericTimer >= (standing ? kCannonWindUp : kAirCannonWindUp)) {
                genericTimer = genericTimer2 = 0;
                animationFlag = false;
                SetPlayerAnimation(standing ? "Cannon_Loop" : "CannonAir_Loop");
                HXAudio::PlaySfx(sfxCannon);
                statePhase = 1;
            }
        }
    } else {
        velocity.x = groundVel = 0;
        velocity.y = standing ? 0 : hornbillMoveSpeed;
        genericTimer2 += dt;
        if (genericTimer2 < kBarrageTicks) {
            genericTimer += dt;
            // A loop, so that a long tick loses no shots: 12 ticks at once give two and carry 2
            // over. At one tick a step, the barrage fires 15, on ticks 5 to 75.
            while (genericTimer >= kShotEvery) {
                genericTimer -= kShotEvery;
                // Facing left, the shots spread between 171 and 189 degrees.
                const float aim =
                    (direction == FACING_RIGHT ? 0.0f : 180.0f) + Random::Float(-kShotSpread, kShotSpread);
                Action_HornbillCannonWind(kMuzzle.x * scale.x, kMuzzle.y, aim);
            }
        } else {
            genericTimer = 0;
            SetPlayerAnimation(standing ? "Cannon_End" : "CannonAir_End");
            if (animationFlag) {
                genericTimer2 = 0;
                animationFlag = false;
                genericTimer = flying ? 0 : kStandingCannonPause;
                statePhase = 0;
                if (flying) {
                    velocity = {};
                    state = &PlayerBossZuvuv::State_SelectPart2Attack;
                } else {
                    if (standing) {
                        SetPlayerAnimation("Guard");
                    } else {
                        SetPlayerAnimation("Jumping");
                        // Left of his start he hops right at 7, otherwise left at 7, and up at 6
                        // in both cases; the first part's selector takes over while he is still in
                        // the air.
                        velocity = {position.x < start.x ? kHopHome.x : -kHopHome.x, kHopHome.y};
                    }
                    state = &PlayerBossZuvuv::State_SelectPart1Attack;
                }
            }
        }
    }
    if (flying) {
        position += velocity * dt;
    } else {
        Process360Movement();
        angle = groundAngle;
        StepInTheAir(*this);
    }
    TakeHits();
}

}  // namespace headlong
