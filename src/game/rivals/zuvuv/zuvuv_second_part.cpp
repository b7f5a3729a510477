// Zuvuv's two knock-outs, his rise through the arena's floor, and his fight in the air over its pieces.

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/gimmicks/launchers/geysers.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/zuvuv/player_boss_zuvuv.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

// The first knock-out.
constexpr float kKnockOutDrag = 30;
constexpr float kSlowUntil = -11;  ///< Of the knock-out's timer, which waits there.
constexpr float kSettled = 1;      ///< Of his speeds together, when he turns into his dash.
constexpr float kRecoveryFlash = 60;

// Out of sight and back up through the floor.
constexpr float kDropTicks = 40;
// Over the 40 ticks of the drop this takes him about 800 pixels down.
constexpr float kDropSpeed = 20;
constexpr float kTalkFrom = 40;
constexpr float kTalkUntil = 200;
// Just short of kTurnsAt, so without a dialog zone the wait is cut and the next tick turns him
// upright.
constexpr float kNoTalkSkipsTo = 290;
constexpr float kTurnsAt = 300;
constexpr float kCentresUntil = 340;
constexpr float kBurstAt = 1200;
constexpr float kCentreEase = 20;
constexpr float kRiseSpeed = 20;
constexpr float kBurstSpeed = 16;
constexpr float kBurstSlowing = 0.5f;
// As many ticks as 16 pixels per tick need to fall to zero at 0.5 a tick.
constexpr float kBurstSlowTicks = 32;
constexpr float kSpread = 0.25f;  ///< Of the platforms' swing, per pixel of his rise.
constexpr float kBlastEvery = 3;
constexpr float kBlastSpread = 60;
constexpr float kGeyserDrop = 160;
constexpr float kGeyserLift = 36;
constexpr float kGeyserWiden = 96;
constexpr float kSlowSpeed = 0.25f;

// The second part's moves.
constexpr float kTornadoGoal = 350;
constexpr float kTornadoDrift = 0.15f;
constexpr float kTornadoClimb = 0.22f;
constexpr float kTornadoDriftMost = 8;
constexpr float kDiveAccel = 0.2f;
constexpr float kDiveStart = 7;
constexpr float kDiveWhenApart = 150;
constexpr float kPassReach = 600;
constexpr float kLastPassReach = 200;
constexpr float kPassHeight = 180;
constexpr float kPassLift = 0.6f;
constexpr float kPassLiftMost = 12;
constexpr float kPassSettled = 0.5f;
constexpr float kPassPause = 10;
// A shorter fifth pass follows these.
constexpr int kLongPasses = 4;
constexpr float kPassDrop = 1.3f;
constexpr float kPassDropMost = 15;
constexpr float kPassFloor = 600;
constexpr float kPassStep = 85;
constexpr float kGuardAfterPasses = 20;
constexpr float kSweepSpeed = 9;
constexpr float kSweepGoal = 400;
constexpr float kSweepLift = 0.3f;
constexpr float kSweepLiftMost = 12;
constexpr float kSweepOutside = 300;

// Hovering near the hero.
constexpr float kHoverReachY = 80;
constexpr float kHoverReachX = 100;
constexpr float kHoverPull = 0.3f;
constexpr float kHoverMost = 9;
constexpr float kHoverSwingAt = 40;
constexpr float kHoverTicks = 150;
constexpr float kHoverSwingPace = 0.4f;

// Turning the platforms round.
constexpr float kAbovePlatform = 100;
constexpr float kMoveTicks = 40;
constexpr float kSlamAfter = 30;
constexpr float kRestAfter = 30;
constexpr float kSlamShake = 16;

// The final knock-out.
constexpr float kFallsThroughFor = 30;
constexpr float kFadeAt = 90;
constexpr float kMoveAt = 130;
constexpr float kFadeSpeed = 0.025f;
constexpr float kHeroBeside = 100;
constexpr float kAboveTheEnd = 100;

}  // namespace

// He is flung and slowed while the timer climbs to kSlowUntil, then turns into a dash with his
// health refilled, and that clip's flag hands over to State_PhaseTransition. The timer has to
// enter below kSlowUntil, or the slow motion ends on the first tick.
void PlayerBossZuvuv::State_FirstKO() {
    const float dt = HXStage::deltaTime;
    input.left = input.right = false;
    onGround = false;
    position += velocity * dt;
    const float drag = HXStage::frameScale * kKnockOutDrag;
    // Takes a thirtieth off the speed at a frameScale of 1: 30 becomes 29, then about 28. A larger
    // frameScale takes a smaller share each time.
    velocity *= (drag - 1) / drag;
    if (genericTimer < kSlowUntil) {
        SetPlayerAnimation("KO_Fall");
        // Min stops the timer at exactly -11, so the next tick takes the other branch and ends the
        // slow motion. It then stays put while he settles.
        genericTimer = Min(genericTimer + dt, kSlowUntil);
    } else {
        slowMotion.End();
    }
    if (velocity.x + velocity.y >= kSettled || genericTimer < kSlowUntil) return;
    // The clip set here also marks that this block has run. Without the test, health and flash
    // would be renewed on each tick of the wait below.
    if (currentAnimation != "Dash") {
        velocity = {};
        animationFlag = false;
        SetPlayerAnimation("Dash");
        direction = FACING_LEFT;
        angle = 90;
        health = flinch.next = startHealth;
        GuardFlash::SpawnOn(*this);
        flash.time = kRecoveryFlash;
        if (cameraHotspot && !secondPhasePlatform.empty() && secondPhasePlatform[0])
            cameraHotspot->cameraTarget = secondPhasePlatform[0]->object;
    }
    // Cleared at the turn above, so this waits for a flag raised during the dash and not for one
    // left by an earlier clip.
    if (!animationFlag) return;
    animationFlag = false;
    // State_PhaseTransition reads its place in the sequence straight from genericTimer and paces
    // its blasts with genericTimer2, so both have to start at zero.
    genericTimer = genericTimer2 = 0;
    phase = subPhase = phaseCounter = statePhase = 0;
    state = &PlayerBossZuvuv::State_PhaseTransition;
}

// The timer alone decides the step: down for 40 ticks, talk until 200, turn, centring until 340,
// rise, and the burst from 1200 on. Steps that end early write a later time into it, so the limits
// must stay in ascending order.
void PlayerBossZuvuv::State_PhaseTransition() {
    const float dt = HXStage::deltaTime;
    genericTimer += dt;
    if (genericTimer < kDropTicks) {
        position.y -= kDropSpeed * dt;
    } else if (genericTimer < kTalkUntil) {
        if (secondPhaseDialogZone) {
            secondPhaseDialogZone->SetRange(Vec2(99999, 99999));
        } else {
            genericTimer = kNoTalkSkipsTo;
        }
    } else if (genericTimer < kTurnsAt) {
        angle = 0;
        SetPlayerAnimation("Tornado");
        // Skips the rest of this window, so the turn takes a single tick, whether he comes from
        // the talk at 200 or from just above 290.
        genericTimer = kTurnsAt;
    } else if (genericTimer < kCentresUntil) {
        position.x = EaseToward(position.x, start.x, HXStage::frameScale * kCentreEase);
    } else if (genericTimer < kBurstAt) {
        position.y += kRiseSpeed * dt;
        // Height ends the rise here: BurstThroughTheFloor writes kBurstAt into the timer, and the
        // next tick takes the last branch.
        if (position.y > start.y + fallHeight) BurstThroughTheFloor();
    } else {
        // From 16 the speed reaches zero in 32 ticks and lifts him about 250 pixels, while the
        // platforms' swing grows by about 62. Max keeps the rise from turning into a fall.
        velocity.y = Max(velocity.y - kBurstSlowing * dt, 0);
        position.y += velocity.y * dt;
        for (const Ref<HXMovingPlatform>& platform : secondPhasePlatform) {
            if (!platform) continue;
            platform->amplitudeX += kSpread * velocity.y * dt;
            platform->amplitudeY += kSpread * velocity.y * dt;
        }
        genericTimer2 += dt;
        if (!secondPhasePlatform.empty() && secondPhasePlatform[0] && genericTimer2 >= kBlastEvery) {
            // Subtracting instead of zeroing carries the remainder over, so the blasts keep their
            // average pace when ticks don't add up to exactly 3.
            genericTimer2 -= kBlastEvery;
            Explosion::Spawn({position.x, secondPhasePlatform[0]->position.y +
                                              Random::Float(-kBlastSpread, kBlastSpread)});
            HXAudio::PlaySfx(sfxExplosion);
        }
        // What follows runs once, on the tick that brings the rise to a stop.
        if (velocity.y > 0) return;
        for (const Ref<HXMovingPlatform>& platform : secondPhasePlatform) {
            if (platform) platform->platformSpeed = platformSpeed;
        }
        if (bgmSecondPhase) HXAudio::PlayMusic(bgmSecondPhase, 0);
        if (const Ref<HXBossHud> hud = BossHud()) {
            hud->MoveIn();
            hud->bossDeathActionsExecuted = false;
            // The clock that his first knock-out stopped runs on through the fight's second part.
            if (hud->stopTimerOnDeath) HXStage::timeEnabled = true;
        }
        // Gives back the request made in BurstThroughTheFloor and forgets the handle, so it isn't
        // given back a second time.
        if (gscrSlowdownOnPlatformBreak) HXStage::ResetRequestGameSpeedChange(gscrSlowdownOnPlatformBreak);
        gscrSlowdownOnPlatformBreak = nullptr;
        genericTimer = genericTimer2 = 0;
        // The second part opens with the dashes of phase 1, not with the tornado of phase 0.
        phase = 1;
        subPhase = 0;
        cannonAlt = true;
        SetPlayerAnimation("Hover");
        state = &PlayerBossZuvuv::State_SelectPart2Attack;
    }
}

// The floor he stood on breaks into the two platforms of the second part, and the geysers below blow hard.
void PlayerBossZuvuv::BurstThroughTheFloor() {
    // The last branch of State_PhaseTransition brakes this speed; starting from zero, that branch
    // would end on its first tick.
    velocity.y = kBurstSpeed;
    genericTimer = kBurstAt;
    gscrSlowdownOnPlatformBreak = HXStage::SetRequestGameSpeedChange(
        this, kSlowSpeed, kBurstSlowTicks, GameSpeedChangeRequest::GameSpeedChangePriority_Medium);
    if (cameraHotspot) cameraHotspot->cameraTarget = object;
    HXAudio::PlaySfx(sfxExplosion);
    HXAudio::PlaySfx(sfxBreakPlatform);
    for (const Ref<HXMovingPlatform>& platform : secondPhasePlatform) {
        // Without a broken sprite the platforms keep their look, and the rest of the burst goes
        // on.
        if (!platform || !destroyedPlatformSprite) continue;
        if (const Ref<SpriteRenderer> look = platform->object->Get<SpriteRenderer>())
            look->sprite = destroyedPlatformSprite;
    }
    if (!secondPhasePlatform.empty() && secondPhasePlatform[0])
        Explosion::Spawn({position.x, secondPhasePlatform[0]->position.y});
    for (const Ref<WindCollider>& geyser : arenaGeysers) {
        if (!geyser) continue;
        geyser->position.y -= kGeyserDrop;
        geyser->object->SetPosition(geyser->position);
        geyser->pushSpeed.y = kGeyserLift;
    }
    // With three geysers the first grows 96 pixels on both sides, while the second gives up 96 on
    // its right and the third 96 on its left. The widths still add up to the same, and the order
    // in arenaGeysers decides which one grows.
    if (arenaGeysers.size() < 3) return;
    if (arenaGeysers[0]) {
        arenaGeysers[0]->hbTouch.left -= kGeyserWiden;
        arenaGeysers[0]->hbTouch.right += kGeyserWiden;
    }
    if (arenaGeysers[1]) arenaGeysers[1]->hbTouch.right -= kGeyserWiden;
    if (arenaGeysers[2]) arenaGeysers[2]->hbTouch.left += kGeyserWiden;
}

// The attacks form a ring: tornado in phase 0, dashes in 1, cannon sweeps in 2, then 0 again, with
// State_HoverIdle after each. subPhase is the step to resume at when a state such as State_Dash
// hands control back, so it moves on in the tick that leaves. statePhase is zeroed for the state
// being entered.
void PlayerBossZuvuv::State_SelectPart2Attack() {
    const float dt = HXStage::deltaTime;
    const auto heroApart = [&] { return targetPlayer ? Length(targetPlayer->position - position) : 0.0f; };
    // While a guard lasts no step is taken, but he still drifts with his velocity and takes hits
    // below.
    if (guardTime <= 0) {
        switch (phase) {
            case 0:
                if (subPhase == 0) {
                    const bool high = position.y >= start.y;
                    // He heads for the goal on his own side: from 50 above start to 350 above it,
                    // from 50 below to 350 below.
                    const float goal = high ? start.y + kTornadoGoal : start.y - kTornadoGoal;
                    if (position.y < goal) {
                        // Start speed and acceleration get opposite signs: -7 and 0.2 below the
                        // goal, 7 and -0.2 above it. At that rate 35 ticks cancel the start speed.
                        tornadoAccel = kDiveAccel;
                        tornadoStartSpeed = -kDiveStart;
                        velocity.y = Min(velocity.y + kTornadoDrift * dt, kTornadoDriftMost);
                    } else {
                        tornadoAccel = -kDiveAccel;
                        tornadoStartSpeed = kDiveStart;
                        velocity.y = Max(velocity.y - kTornadoClimb * dt, -kTornadoDriftMost);
                    }
                    const bool reached = (position.y < start.y && position.y <= goal) ||
                                         (goal > start.y && position.y >= goal);
                    // He holds back while the hero is within 150 pixels. The pull above changes
                    // sign at the goal, so he bobs about it until the hero has moved off.
                    if (reached && (!targetPlayer || heroApart() > kDiveWhenApart)) {
                        velocity.y = 0;
                        statePhase = 0;
                        state = &PlayerBossZuvuv::State_Tornado;
                        subPhase = 1;
                        Warn({64, 64}, 140, true, false, false, true);
                    }
                } else {
                    // Runs when control comes back from State_Tornado; phase 1 is set up before
                    // the hover, which leads back here.
                    velocity.y = 0;
                    SetPlayerAnimation("Hover");
                    subPhase = 0;
                    phase = 1;
                    statePhase = 0;
                    state = &PlayerBossZuvuv::State_HoverIdle;
                }
                break;
            case 1:
                if (subPhase == 0) {
                    Action_Guard();
                    subPhase = 1;
                } else if (subPhase == 1) {
                    // He backs away first: a hero on his right sends him to 600 pixels left of
                    // start, and with no hero he goes left too.
                    const bool heroRight = !targetPlayer || position.x < targetPlayer->position.x;
                    direction = heroRight ? FACING_LEFT : FACING_RIGHT;
                    dashTarget = {heroRight ? start.x - kPassReach : start.x + kPassReach, position.y};
                    velocity = {};
                    statePhase = 0;
                    state = &PlayerBossZuvuv::State_Dash;
                    subPhase = 2;
                } else if (subPhase == 2) {
                    SetPlayerAnimation("Hover");
                    const float height = start.y + kPassHeight;
                    if (position.y < height) {
                        velocity.y = Min(velocity.y + kPassLift * dt, kPassLiftMost);
                    } else {
                        velocity.y = Max(velocity.y - kPassLift * dt, -kPassLiftMost);
                    }
                    // He is there once he has crossed the height and still moves the way he came,
                    // faster than 0.5. Coming up at 6, he passes with 5.4 left after this tick's
                    // pull. If the pull has eaten the speed, he swings back and crosses again.
                    const bool there = (position.y >= height && velocity.y > kPassSettled) ||
                                       (position.y <= height && velocity.y < -kPassSettled);
                    if (there) {
                        Warn({64, 64}, 380, false, true, true, false);
                        velocity.y = 0;
                        subPhase = 3;
                    }
                } else if (subPhase == 3) {
                    genericTimer += dt;
                    if (genericTimer >= kPassPause) {
                        genericTimer = 0;
                        subPhase = 4;
                    }
                } else if (subPhase == 4) {
                    ++phaseCounter;
                    direction = position.x <= start.x ? FACING_RIGHT : FACING_LEFT;
                    const bool rightSide = position.x > start.x;
                    // The counter reads 1 to 4 for the long passes, which end 600 pixels beyond
                    // start on the other side. The fifth ends 200 beyond it, clears the counter
                    // for the next round and leads to the guard.
                    if (phaseCounter <= kLongPasses) {
                        dashTarget = {rightSide ? start.x - kPassReach : start.x + kPassReach, position.y};
                        subPhase = 5;
                    } else {
                        dashTarget = {rightSide ? start.x - kLastPassReach : start.x + kLastPassReach,
                                      position.y};
                        phaseCounter = 0;
                        subPhase = 6;
                    }
                    velocity.y = 0;
                    statePhase = 0;
                    state = &PlayerBossZuvuv::State_Dash;
                } else if (subPhase == 5) {
                    SetPlayerAnimation("Hover");
                    // Between passes he sinks more than 85 pixels below the last one's height,
                    // kept in dashTarget.y. From about 180 above start, four such steps end some
                    // 160 or more below it, well clear of the stop at 600.
                    velocity.y = position.y > start.y - kPassFloor
                                     ? Max(velocity.y - kPassDrop * dt, -kPassDropMost)
                                     : 0;
                    if (position.y < dashTarget.y - kPassStep) {
                        velocity.y = 0;
                        subPhase = 4;
                    }
                } else {
                    SetPlayerAnimation("GuardAir");
                    // The 20 ticks count only once the guard clip has raised its flag.
                    if (animationFlag) {
                        genericTimer += dt;
                        if (genericTimer >= kGuardAfterPasses) {
                            genericTimer = 0;
                            animationFlag = false;
                            SetPlayerAnimation("Hover");
                            subPhase = 0;
                            phase = 2;
                            statePhase = 0;
                            state = &PlayerBossZuvuv::State_HoverIdle;
                        }
                    }
                }
                break;
            case 2:
                if (subPhase == 0) {
                    // The side he is on picks the end to start from: above start he goes to 400
                    // over it and gets a sweep speed of -9, which points back down. Below start
                    // both are reversed.
                    const bool above = position.y > start.y;
                    hornbillMoveSpeed = above ? -kSweepSpeed : kSweepSpeed;
                    const float goal = above ? start.y + kSweepGoal : start.y - kSweepGoal;
                    if (position.y < goal) {
                        velocity.y = Min(velocity.y + kSweepLift * dt, kSweepLiftMost);
                    } else {
                        velocity.y = Max(velocity.y - kSweepLift * dt, -kSweepLiftMost);
                    }
                    // The window grows with his speed, so that a fast tick can't jump over it: at
                    // 12 per tick and a goal of 400 it runs from 387 to 417. He is then put on the
                    // goal exactly, so the sweep starts from a fixed height.
                    const float slack = Abs(velocity.y);
                    if (position.y > goal - slack - 1 && position.y < goal + slack + 5) {
                        velocity = {};
                        position.y = goal;
                        const float side =
                            position.x > start.x ? ArenaRight() + kSweepOutside : ArenaLeft() - kSweepOutside;
                        dashTarget = {side, goal};
                        Warn({64, 64}, 200, true, true, true, true);
                        genericTimer = 0;
                        statePhase = 0;
                        state = &PlayerBossZuvuv::State_HornbillCannon;
                        subPhase = 1;
                    }
                } else if (subPhase == 1) {
                    Action_Guard();
                    subPhase = 2;
                } else if (subPhase == 2) {
                    const float side =
                        direction == FACING_LEFT ? ArenaLeft() - kSweepOutside : ArenaRight() + kSweepOutside;
                    dashTarget = {side, position.y};
                    statePhase = 0;
                    state = &PlayerBossZuvuv::State_Dash;
                    subPhase = 3;
                } else if (subPhase == 3) {
                    // The second sweep runs opposite to the first, from where the dash left him:
                    // dashTarget is his own position, so no travel is asked for.
                    hornbillMoveSpeed = -hornbillMoveSpeed;
                    direction = position.x <= start.x ? FACING_RIGHT : FACING_LEFT;
                    Warn({64, 64}, 160, true, true, true, true);
                    dashTarget = position;
                    genericTimer = 0;
                    statePhase = 0;
                    state = &PlayerBossZuvuv::State_HornbillCannon;
                    subPhase = 4;
                } else {
                    SetPlayerAnimation("Hover");
                    // Closes the ring, so the tornado comes after this hover.
                    phase = 0;
                    subPhase = 0;
                    statePhase = 0;
                    state = &PlayerBossZuvuv::State_HoverIdle;
                }
                break;
            default: phase = 0; break;
        }
    }
    // Comes after the switch, so a velocity zeroed above on a change of state already holds him
    // still in this tick.
    position += velocity * dt;
    TakeHits();
}

// The breather between attacks: he trails the hero, swings once and returns to
// State_SelectPart2Attack after 150 ticks or more. The first tick, told by a statePhase of 0, may
// send him to State_ReversePlatforms instead.
void PlayerBossZuvuv::State_HoverIdle() {
    const float dt = HXStage::deltaTime;
    if (statePhase == 0) {
        statePhase = 1;
        animationFlag = false;
        // Counts entries into the hover. A trip to the platforms leaves -1, and the hover straight
        // after it makes that 0. The next two attacks bring it to 1 and 2, so the platforms' turn
        // comes after every second attack.
        if (++reversePlatformsCounter >= 2) {
            statePhase = 0;
            reversePlatformsCounter = -1;
            state = &PlayerBossZuvuv::State_ReversePlatforms;
            TakeHits();
            return;
        }
    }
    attackStats = &PlayerBossZuvuv::AttackStats_Slam;
    Action_FacePlayer();
    if (targetPlayer) {
        // Acceleration along one axis: none within reach, 0.3 toward the hero beyond it, and 0.9
        // while he still moves away. With the hero 150 pixels to the right and his own speed at
        // -3, a tick of length 1 brings it to -2.1.
        const auto pull = [&](float apart, float reach, float speed) {
            if (apart > reach) return speed < 0 ? kHoverPull * 3 : kHoverPull;
            if (apart < -reach) return speed > 0 ? -kHoverPull * 3 : -kHoverPull;
            return 0.0f;
        };
        const Vec2 apart = targetPlayer->position - position;
        velocity.y =
            Clamp(velocity.y + pull(apart.y, kHoverReachY, velocity.y) * dt, -kHoverMost, kHoverMost);
        velocity.x =
            Clamp(velocity.x + pull(apart.x, kHoverReachX, velocity.x) * dt, -kHoverMost, kHoverMost);
    } else {
        for (float* speed : {&velocity.x, &velocity.y}) {
            if (*speed > 0) *speed -= kHoverPull;
            if (*speed < 0) *speed += kHoverPull;
        }
    }
    genericTimer += dt;
    // genericTimer2 is a marker here, not a clock: below 2 the swing is still to come, 3 means it
    // is under way and 6 that it is over. Without it the swing would start anew on each tick past
    // 40.
    if (genericTimer >= kHoverSwingAt && genericTimer2 < 2) {
        animationFlag = false;
        animator->speed = kHoverSwingPace;
        SetPlayerAnimation("AttackRun");
        genericTimer2 = 3;
    }
    if (animationFlag) {
        animationFlag = false;
        // Back to full pace, or the clips after this one would play at 0.4 too.
        animator->speed = 1;
        SetPlayerAnimation("Hover");
        genericTimer2 = 6;
    }
    // Both must hold, so a swing still under way at 150 ticks is allowed to finish.
    if (genericTimer >= kHoverTicks && genericTimer2 >= 5) {
        // The attacks' pauses and the next hover count up from zero, so neither timer may keep its
        // value.
        genericTimer = genericTimer2 = 0;
        statePhase = 0;
        state = &PlayerBossZuvuv::State_SelectPart2Attack;
    }
    position += velocity * dt;
    TakeHits();
}

// He flies to the nearer platform, slams it, rests and goes back to the hover. During the flight
// his place is kept as an offset from that platform, which may itself be moving, so he arrives
// above it wherever it has gone.
void PlayerBossZuvuv::State_ReversePlatforms() {
    attackStats = &PlayerBossZuvuv::AttackStats_Slam;
    const float dt = HXStage::deltaTime;
    // Lacking either platform, he returns to the hover, where the counter of -1 lets an ordinary
    // one begin.
    if (secondPhasePlatform.size() < 2 || !secondPhasePlatform[0] || !secondPhasePlatform[1]) {
        statePhase = 0;
        state = &PlayerBossZuvuv::State_HoverIdle;
        return TakeHits();
    }
    const auto abovePlatform = [&](int i) {
        return secondPhasePlatform[i]->position + Vec2(0, kAbovePlatform);
    };
    if (statePhase == 0) {
        platformToSlam = Length(abovePlatform(0) - position) < Length(abovePlatform(1) - position) ? 0 : 1;
        const Vec2 platformAt = secondPhasePlatform[platformToSlam]->position;
        direction = platformAt.x >= position.x ? FACING_RIGHT : FACING_LEFT;
        platformOffset = position - platformAt;
        // The direction from his offset to the point 100 pixels above the platform. An offset of
        // (100, 100) gives atan2(0, -100), or 180 degrees: straight left.
        repositionAngle = std::atan2(kAbovePlatform - platformOffset.y, -platformOffset.x) / kDegToRad;
        distToMove = Length(Vec2(0, kAbovePlatform) - platformOffset);
        // Speeding up for 40 ticks at this rate covers half the way, and slowing down at the same
        // rate covers the rest. For 320 pixels it is 0.2 a tick, with a top speed of 8 and 160
        // pixels in each half.
        repositionAccel = distToMove / kMoveTicks / kMoveTicks;
        distMoved = 0;
        genericTimer = 0;
        velocity = {};
        statePhase = 1;
    }
    if (statePhase == 1 || statePhase == 2) {
        genericTimer += dt;
        velocity += repositionAccel * Vec2(CosDeg(repositionAngle), SinDeg(repositionAngle)) * dt;
        distMoved += Length(velocity) * dt;
        // Whichever comes first, time or distance, starts the braking, so uneven ticks can't carry
        // him far past the middle.
        if (statePhase == 1 && (genericTimer >= kMoveTicks || distMoved >= distToMove / 2)) {
            statePhase = 2;
            repositionAccel = -repositionAccel;
        }
        if (statePhase == 2 && (genericTimer >= 2 * kMoveTicks || distMoved >= distToMove)) {
            velocity = {};
            genericTimer = 0;
            distMoved = distToMove = 0;
            SetPlayerAnimation("Guard");
            statePhase = 3;
        }
    } else if (statePhase == 3) {
        genericTimer += dt;
        if (genericTimer >= kSlamAfter) {
            // Step 4 waits for animationFlag2 as the moment of the blow, and step 5 for
            // animationFlag as the end of the swing. One left over from before would skip its
            // step.
            animationFlag = animationFlag2 = false;
            SetPlayerAnimation("AttackGround");
            statePhase = 4;
        }
    } else if (statePhase == 4) {
        if (animationFlag2) {
            animationFlag2 = false;
            for (const Ref<HXMovingPlatform>& platform : secondPhasePlatform) {
                // Flipping the sign keeps the pace, and a second slam brings back the earlier
                // direction.
                if (platform) platform->platformSpeed = -platform->platformSpeed;
            }
            HXCamera::Shake(kSlamShake);
            statePhase = 5;
        }
    } else if (statePhase == 5) {
        if (animationFlag) {
            animationFlag = false;
            genericTimer = 0;
            SetPlayerAnimation("Guard");
            statePhase = 6;
        }
    } else if (statePhase == 6) {
        genericTimer += dt;
        if (genericTimer >= kRestAfter) {
            genericTimer = 0;
            animationFlag = false;
            SetPlayerAnimation("Hover");
            statePhase = 0;
            state = &PlayerBossZuvuv::State_HoverIdle;
        }
    }
    platformOffset += velocity * dt;
    const Vec2 platformAt = secondPhasePlatform[platformToSlam]->position;
    // Up to step 3 he follows the offset he has flown; in steps 4 to 6 he is set exactly 100 above
    // the platform, which leaves out any small error from the flight.
    if (statePhase <= 3) {
        position = platformAt + platformOffset;
    } else if (state == &PlayerBossZuvuv::State_ReversePlatforms) {
        position = platformAt + Vec2(0, kAbovePlatform);
    }
    TakeHits();
}

// deathState leads through it: 0 falls through the ground, 1 waits for the fade, 2 for the move,
// and 3 hands over to PlayerBoss::State_KO. genericTimer runs on across the first three, so 30, 90
// and 130 count from the same start.
void PlayerBossZuvuv::State_SecondKO() {
    const float dt = HXStage::deltaTime;
    input.left = input.right = false;
    MoveInAir(Steering::Ignored);
    ApplyGravityForce();
    Process360Movement();
    SetPlayerAnimation("KO_Fall", kFromEnd);
    genericTimer += dt;
    switch (deathState) {
        case 0:
            // Stays off until EndAtTheEndPlace turns it on again, so the ground doesn't stop his
            // fall before the move.
            terrainCollision = false;
            if (genericTimer > kFallsThroughFor) {
                slowMotion.End();
                deathState = 1;
            }
            break;
        case 1:
            // With noEndLocation he remains in this step, without fade, move or hand-over.
            if (genericTimer < kFadeAt || noEndLocation) break;
            if (const Ref<HXScreenTransition> fade = HXScreenTransition::OfScene()) {
                fade->transitionType = HXTransitionTypes::LOCAL_FADE;
                fade->SetTransitionColor(1, 1, 1);
                fade->transitionSpeed = kFadeSpeed;
                fade->BeginTransition();
            }
            // Moves on even in a scene without a transition, so the ending doesn't depend on the
            // fade.
            deathState = 2;
            if (!isRematch && HXStage::currentStage) HXStage::currentStage->SetRequestDisablePausing(this);
            break;
        case 2:
            if (genericTimer >= kMoveAt && !noEndLocation) EndAtTheEndPlace();
            break;
        default:
            // Reached through the 3 that EndAtTheEndPlace leaves. The pausing request is given
            // back under the same test it was made with, so a rematch, which makes none, returns
            // none.
            genericTimer = 0;
            state = &PlayerBoss::State_KO;
            if (!isRematch && HXStage::currentStage) HXStage::currentStage->ResetRequestDisablePausing(this);
            break;
    }
}

// Behind the white, the deck's halves come to rest together again, and he and the hero are put where the
// fight's end plays out, on firm footing.
void PlayerBossZuvuv::EndAtTheEndPlace() {
    for (const Ref<HXMovingPlatform>& platform : secondPhasePlatform) {
        if (!platform) continue;
        platform->platformSpeed = 0;
        platform->amplitudeX = platform->amplitudeY = 0;
    }
    // Without a destination the end plays out where he started.
    const Vec2 end = endDestination ? Vec2(endDestination->Position()) : start;
    position = end + Vec2(0, kAboveTheEnd);
    object->SetPosition(position);
    if (const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, 100000)) {
        // The hero stands 100 pixels to the left, facing him, and loses all his speeds, the
        // platform's included, so that none carries him away from the new place.
        hero->position = end - Vec2(kHeroBeside, 0);
        hero->object->SetPosition(hero->position);
        hero->ReturnToGeneralState(true);
        hero->groundVel = 0;
        hero->velocity = {};
        hero->platformVelocity = {};
        hero->direction = FACING_RIGHT;
    }
    if (HXCamera::stageCamera) {
        // The arena's hotspot is withdrawn before the one for the end is requested.
        if (cameraHotspot) HXCamera::stageCamera->ResetRequestCameraHotspot(cameraHotspot);
        if (endCameraHotspot) HXCamera::stageCamera->SetRequestCameraHotspot(endCameraHotspot);
        HXCamera::stageCamera->RequestZoom(1, HXCamera::ZoomPriority_High);
    }
    genericTimer = 0;
    // He drops the last 100 pixels from rest instead of with the speed of his long fall, and with
    // collision on again he can land.
    velocity = {};
    deathState = 3;
    terrainCollision = true;
}

}  // namespace headlong
