// Dizuz's bigger rage: the great roar that fills the sky with hovering daggers, the volleys, the spiral and
// the rain of daggers, and the knock-out in a blaze of light that hands the stage to a cutscene.

#include <cmath>

#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/dizuz/dizuz_dagger.hpp"
#include "game/rivals/dizuz/player_boss_dizuz.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/badges.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// Taken from velocity.y while she is airborne, scaled by deltaTime. Here y grows upward, so a
// positive velocity.y rises and this pulls it back down.
constexpr float kFallGravity = 0.375f;
// Both are read off the same timer, so the closing half of the crouch lasts 40 - 20 = 20 ticks.
constexpr float kCrouchEnd = 20, kCrouchTicks = 40;
constexpr float kPanUpStep = 7, kMostPanUp = 100;  ///< Pixels a tick, not scaled, as the view looks up.
constexpr float kRainOfDaggersEvery = 4, kFirstDaggerAfter = 3;
constexpr float kGreatRoarTicks = 250;
constexpr float kSignalAfter = 50;
constexpr float kRainAfterSpiral = 20;
constexpr Color kRageAura{1, 1, 0, 0.5f}, kRageAura2{1, 1, 0.5f, 1};
constexpr Color kCalmAura{1, 1, 1, 96 / 255.0f}, kCalmAura2{1, 1, 1, 192 / 255.0f};

// All three are compared with one timer that restarts at each volley. kLastVolleyPause has to stay
// below kVolleyEvery, or the shorter wait after the last volley would never be reached first.
constexpr float kVolleyAimFrom = 20, kVolleyEvery = 35, kLastVolleyPause = 25;
constexpr int kVolleys = 7;
constexpr float kVolleyBack = 250;
constexpr int kMostVolleyDraws = 30;
constexpr float kVolleyAboveView = 45;

constexpr float kSpiralStart = 100, kSpiralGrowth = 5, kSpiralTurn = 12, kSpiralEvery = 5;
constexpr float kSpiralInside = 200, kSpiralAbove = 60;

constexpr float kRainEvery = 7, kRainAbove = 200, kRainStep = 30, kRainNarrowest = 60;
constexpr int kPairsBeforeTheWalk = 7;
constexpr float kRainJump = 9.1f, kRainCrashWindup = 60;

// Marks on the knock-out's timer, which counts up from a negative value through zero. State_KO2
// walks this table with a fixed bound of four, so the two must change together.
constexpr float kLightRaysFrom[] = {-24, -21, -19, -17};
constexpr float kFlashFrom = -10;
constexpr float kKO2Ends = 120;
constexpr int kEveryCapsule = 13;

}  // namespace

// Spawns one dagger that carries her faction and names her as its parent. When daggers are not
// registered or the spawn yields nothing, it returns quietly and the caller's timers and counters
// run on as if the dagger had been thrown. The great roar passes cinematic as true, and those
// daggers are the ones State_BiggerRagePt3 later releases; volleys, spiral and rain pass false and
// a wait in its place.
void PlayerBossDizuz::Action_DaggerProjectile(float xPosition, float yPosition, bool cinematic, float degrees,
                                              float wait, bool sound, bool aimsAtHero) {
    if (!DizuzDagger::IsRegistered()) return;
    const Ref<DizuzDagger> dagger = DizuzDagger::Spawn(xPosition, yPosition);
    if (!dagger) return;
    dagger->parentObject = this;
    dagger->faction = faction;
    dagger->targetAngle = degrees;
    dagger->spawnCinematic = cinematic;
    dagger->attackWait = wait;
    dagger->doSFX = sound;
    dagger->aimed = aimsAtHero;
}

// Turns the hotspot's tracking on or off on both axes at once, and does nothing without a hotspot.
// In the bigger rage the view is let go at the end of State_BiggerRagePt3 and taken up again only
// when she leaps in State_DaggerRain.
void PlayerBossDizuz::FollowWithTheView(bool follows) {
    if (!hotspot) return;
    hotspot->followTargetX = hotspot->followTargetY = follows;
}

// The great roar's crouch, as the blasts on the field fade.
void PlayerBossDizuz::State_BiggerRagePt1() {
    Process360Movement();
    groundVel = 0;
    velocity.x = 0;
    FallStep(true);
    if (!onGround) return ShowClip("Jumping_Loop");
    if (setupFlag) {
        // The timer stands at exactly zero only on the first grounded tick, which makes this a
        // one-time step. The state must therefore be entered with genericTimer at 0, or the blast
        // stays and the crouch clip is skipped.
        if (genericTimer == 0) {
            ShowClip("Crouching_Loop");
            Action_DestroyBoostBreakerBlast();
        }
        genericTimer += HXStage::deltaTime;
        if (genericTimer < kCrouchEnd) return;
        ShowClip("Crouching_End");
        if (genericTimer < kCrouchTicks) return;
        genericTimer = 0;
        setupFlag = false;
    }
    state = &PlayerBossDizuz::State_BiggerRagePt2;
}

// The great roar: her aura turns gold, her body blocks, and daggers appear all over the arena's sky.
void PlayerBossDizuz::State_BiggerRagePt2() {
    Process360Movement();
    FallStep(true);
    const float dt = HXStage::deltaTime;
    if (onGround) {
        if (!genericFlag) {
            // Cleared before the roar starts, so that a flag left by an earlier clip cannot skip
            // straight to the loop below.
            animationFlag = false;
            genericFlag = true;
            ShowClip("Roar");
        }
        if (animationFlag) {
            if (!genericFlag2 && trailEffect) {
                trailEffect->SetEnabled(true);
                trailEffect->isEmitting = true;
                if (auraGlow) auraGlow->SetActive(true);
                if (auraSprite) auraSprite->color = kRageAura;
                if (auraSprite2) auraSprite2->color = kRageAura2;
            }
            animationFlag = false;
            genericFlag2 = true;
            ShowClip("Roar_Loop");
            if (vaExtra.size() > 2) Action_PlaySound(vaExtra[2]);
            // auraMode2 stays on through the whole dagger sequence and is cleared in the last step
            // of State_BiggerRagePt4. Until then State_AimingDaggers reads it and leaves the view
            // alone. blocking ends sooner, with the roar itself.
            auraMode2 = blocking = true;
        }
        if (genericFlag2) {
            auraMode = true;
            // Refilled on each tick of the roar, so the aura's time cannot run down before the
            // roar is over.
            auraModeTimer = auraModeDuration;
            panUpDist = Min(panUpDist + kPanUpStep, kMostPanUp);
            genericTimer2 += dt;
            // The first dagger comes after 3 ticks and the later ones 4 apart: at 3 the timer
            // drops to -1 and needs 4 more ticks to reach 3 again, which gives ticks 3, 7, 11 and
            // so on at a deltaTime of 1. A loop rather than a test lets one long tick spawn all
            // the daggers it owes.
            while (genericTimer2 >= kFirstDaggerAfter) {
                genericTimer2 -= kRainOfDaggersEvery;
                const float x = Random::Float(ArenaLeft() + 20, ArenaRight() - 21);
                const float y = position.y + 170 + Random::Float(-60, 100);
                Action_DaggerProjectile(x, y, true, -90, 0, true, false);
            }
            genericTimer += dt;
            if (genericTimer > kGreatRoarTicks) {
                // The next states reuse these timers and flags and expect them at rest. A
                // genericFlag left set would skip the turn and the signal clip in
                // State_BiggerRagePt3.
                genericTimer = genericTimer2 = 0;
                flash.time = 0;
                genericFlag = genericFlag2 = blocking = false;
                state = &PlayerBossDizuz::State_BiggerRagePt3;
                ShowClip("Idle");
            }
        }
    } else {
        ShowClip("Jumping_Loop");
        animationFlag = false;
    }
    TakeHits();
}

// The signal: her back to the hero, she waves the hovering daggers away.
void PlayerBossDizuz::State_BiggerRagePt3() {
    // A hit that TakeHits reports ends the tick here, before the state can go on with its timer or
    // change to another state.
    if (TakeHits()) return;
    panUpDist = Max(panUpDist - kPanUpStep, 0);
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kSignalAfter) return;
    if (!genericFlag) {
        if (targetPlayer) direction = targetPlayer->position.x < position.x ? FACING_RIGHT : FACING_LEFT;
        ShowClip("BattleSignal");
        genericFlag = true;
    }
    if (animationFlag && !genericFlag2) {
        bool any = false;
        Asset<AudioClip> sound;
        if (DizuzDagger::IsRegistered()) {
            for (DizuzDagger& dagger : DizuzDagger::Active()) {
                any = true;
                // Each dagger overwrites the last one's sound, so that the whole flock leaves with
                // a single sound instead of one per dagger.
                sound = dagger.sfxTeleport;
                // Only daggers already hovering in State_SpawnCinematic2 are sent on. One in
                // another state keeps its own course.
                if (dagger.spawnCinematic && dagger.state == &DizuzDagger::State_SpawnCinematic2)
                    dagger.state = &DizuzDagger::State_SpawnCinematic3;
            }
        }
        if (any) HXAudio::PlaySfx(sound);
        genericFlag2 = true;
    }
    if (animationFlag2) {
        ShowClip("Idle");
        genericTimer = 0;
        genericFlag = genericFlag2 = animationFlag = animationFlag2 = false;
        state = &PlayerBossDizuz::State_BiggerRagePt4;
        FollowWithTheView(false);
    }
}

// The dagger sequence: volleys, a spiral, and a rain that ends in a crash dive.
void PlayerBossDizuz::State_BiggerRagePt4() {
    // Each attack sets returnState to this state and moves subPhase on before it leaves, so coming
    // back resumes at the next step rather than repeating the last. The order is 0 volleys, 1 turn
    // to the hero, 2 spiral, 3 a tick's pause, 4 a wait of 20 ticks and then the rain. The rain
    // hands over to the crash dive without touching returnState, which still names this state, and
    // subPhase 5 then falls to the default and returns her to the attack pattern.
    switch (subPhase) {
        case 0:
            returnState = &PlayerBossDizuz::State_BiggerRagePt4;
            state = &PlayerBossDizuz::State_AimingDaggers;
            subPhase = 1;
            break;
        case 1:
            subPhase = 2;
            Action_FacePlayer();
            break;
        case 2:
            genericTimer = 0;
            returnState = &PlayerBossDizuz::State_BiggerRagePt4;
            state = &PlayerBossDizuz::State_SpiralDaggers;
            subPhase = 3;
            break;
        case 3: subPhase = 4; break;
        case 4:
            genericTimer += HXStage::deltaTime;
            if (genericTimer >= kRainAfterSpiral) {
                genericTimer = 0;
                returnState = &PlayerBossDizuz::State_BiggerRagePt4;
                state = &PlayerBossDizuz::State_DaggerRain;
                subPhase = 5;
            }
            break;
        default:
            auraMode2 = false;
            if (auraSprite) auraSprite->color = kCalmAura;
            if (auraSprite2) auraSprite2->color = kCalmAura2;
            auraRoarTimer = auraRoarCooldown;
            returnState = state = &PlayerBossDizuz::State_AttackPattern;
            phase = 2;
            subPhase = 1;
    }
    Process360Movement();
    angle = groundAngle;
    if (onGround) {
        groundVel = 0;
        velocity = {};
        ShowClip("Idle");
    } else {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kFallGravity * HXStage::deltaTime;
        ShowClip("Jumping", {0.25f, 0.25f});
    }
    RotatePlayerUpright();
    ApplyAirForces(Steering::Obeyed);
    TakeHits();
}

// Three daggers from one side of the hero, never from straight above and never twice from the same side.
void PlayerBossDizuz::DaggerVolley() {
    const Vec2 aim = targetPlayer ? targetPlayer->position : position;
    float a = 0;
    Vec2 from;
    // genericTimer2 holds the angle of the previous volley, and a draw that matches it is thrown
    // again. The exact comparison works because multiples of 90 have no rounding error in a float.
    // The cap keeps the loop finite; should all 30 draws match, the last one stands.
    for (int draw = 0; draw < kMostVolleyDraws; ++draw) {
        a = 90.0f * static_cast<float>(Random::Int(0, 3));
        from = aim - Direction(a) * kVolleyBack;
        // A volley that would start beyond the arena's side is mirrored to the other side of the
        // hero. With the left edge at 1000 and the hero at 1200, angle 0 starts at 950, so it
        // becomes 180 and starts at 1450. Angle 90 has no sideways offset and needs no such test.
        if (a != 90 && (from.x < ArenaLeft() || from.x > ArenaRight())) {
            a = std::fmod(a + 180, 360.0f);
            from = aim - Direction(a) * kVolleyBack;
        }
        if (a != genericTimer2) break;
    }
    genericTimer2 = a;
    if (hotspot) {
        const float viewTop = hotspot->object->Position().y - hotspot->range.y;
        // Lifts a volley that would start too low, since y grows upward. With the hotspot at y 500
        // and range.y 120 the bound is 380; a start at 400 is less than 45 above it and becomes
        // 425.
        if (from.y - kVolleyAboveView < viewTop) from.y = viewTop + kVolleyAboveView;
    }
    const float rad = a * kDegToRad;
    // The outer daggers sit at right angles to the flight line. At angle 0 they are 50 below and
    // 50 above the middle one; at 90 they are 30 to its right and left. Only the first of the
    // three plays the sound.
    const Vec2 side(30 * std::cos(rad - kPi / 2), 50 * std::sin(rad - kPi / 2));
    const Vec2 other(30 * std::cos(rad + kPi / 2), 50 * std::sin(rad + kPi / 2));
    Action_DaggerProjectile(from.x + side.x, from.y + side.y, false, a, 30, true, true);
    Action_DaggerProjectile(from.x, from.y, false, a, 30, false, true);
    Action_DaggerProjectile(from.x + other.x, from.y + other.y, false, a, 30, false, true);
}

void PlayerBossDizuz::State_AimingDaggers() {
    if (!setupFlag && !auraMode2) {
        FollowWithTheView(false);
        setupFlag = true;
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kVolleyAimFrom) ShowClip("AimStraight");
    bool ends = false;
    // At a deltaTime of 1 and from a timer at rest, the seven volleys fall on ticks 35 to 245.
    // Tick 280 brings the count to 8 and shows the idle clip, and the shorter pause of 25 ends the
    // state at tick 305. Should one long tick leap over that pause, the last branch here ends the
    // state instead.
    if (genericTimer >= kVolleyEvery) {
        genericTimer = 0;
        genericCounter += 1;
        if (genericCounter <= kVolleys) {
            DaggerVolley();
        } else if (genericCounter == kVolleys + 1) {
            ShowClip("Idle");
        } else {
            ends = true;
        }
    } else if (genericTimer >= kLastVolleyPause && genericCounter == kVolleys + 1) {
        genericTimer = 0;
        genericCounter = kVolleys + 2;
        ends = true;
    }
    if (ends) {
        setupFlag = false;
        genericTimer2 = 0;
        genericCounter = 0;
        if (!auraMode2) FollowWithTheView(true);
        state = returnState;
    }
    HoldWhileCasting();
}

// A spiral of 31 daggers round the hero, each pointing at its middle.
void PlayerBossDizuz::State_SpiralDaggers() {
    const float middle = (ArenaLeft() + ArenaRight()) / 2;
    if (!setupFlag) {
        genericTimer2 = kSpiralStart;
        if (targetPlayer) {
            // The spiral's middle is fixed once, at the hero's place at this moment, and kept at
            // least 200 inside the arena's sides. Its height comes from start.y, so a jumping hero
            // does not raise it.
            genericData =
                Min(Max(targetPlayer->position.x, ArenaLeft() + kSpiralInside), ArenaRight() - kSpiralInside);
            // In the right half the spiral starts at 180 degrees and counts down to -180; in the
            // left it counts up from the 0 that State_AimingDaggers left in genericCounter. Either
            // way it opens on the side nearer the arena's edge.
            genericFlag = genericData >= middle;
            if (genericFlag) genericCounter = 180;
        }
        ShowClip("AimUp");
        setupFlag = true;
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kSpiralEvery) {
        genericTimer = 0;
        const bool over = genericFlag ? genericCounter < -180 : genericCounter >= 361;
        if (over) {
            setupFlag = genericFlag = false;
            genericTimer2 = genericData = genericData2 = 0;
            genericCounter = 0;
            state = returnState;
        } else {
            const float c = static_cast<float>(genericCounter);
            const float r = genericTimer2;
            // Subtracting the cosine and sine puts the dagger opposite to its own heading: at 0
            // degrees it starts to the left and points right. The radius grows by 5 a dagger, from
            // 100 for the first to 250 for the thirty-first.
            Action_DaggerProjectile(genericData - r * std::cos(c * kDegToRad),
                                    start.y + kSpiralAbove - r * std::sin(c * kDegToRad), false, c, 20, true,
                                    false);
            genericTimer2 += kSpiralGrowth;
            genericCounter += genericFlag ? -static_cast<int>(kSpiralTurn) : static_cast<int>(kSpiralTurn);
            if (genericCounter >= 264) ShowClip("Idle");
        }
    }
    HoldWhileCasting();
}

// The rain: pairs of daggers fall from the arena's edges inward while she walks to its middle, where she
// leaps into a crash dive.
void PlayerBossDizuz::State_DaggerRain() {
    const float dt = HXStage::deltaTime;
    if (!setupFlag) {
        direction = position.x < start.x ? FACING_RIGHT : FACING_LEFT;
        // genericData is the distance of the next pair from the middle and shrinks by 30 a pair
        // until it is 60 or less. From 400, pairs fall at 400, 370 and so on to 70, twelve in all,
        // so the last still lands clear of the middle.
        genericData = (Abs(leftClamp) + Abs(rightClamp)) / 2;
        genericData2 = (ArenaLeft() + ArenaRight()) / 2;
        ShowClip("AimUp");
        setupFlag = true;
    }
    const float middle = genericData2;
    // She walks to the middle once the pairs are many or spent, so that a narrow arena does not hold her.
    const bool walks = genericCounter > kPairsBeforeTheWalk || genericData <= kRainNarrowest;
    if (walks && position.x != middle) {
        direction = position.x < middle ? FACING_RIGHT : FACING_LEFT;
        ShowClip(onGround ? "Running" : "Jumping",
                 onGround ? AnimationOptions{} : AnimationOptions{0.25f, 0.25f});
        const float facing = Facing();
        const float pace = topSpeed / 2;
        // Multiplying by facing gives her speed toward the middle whichever way she looks. Below
        // half her top speed she gains acceleration; at or above it she is held to that pace.
        groundVel = groundVel * facing < pace ? groundVel + facing * acceleration * dt : facing * pace;
    } else if (walks && onGround) {
        Action_FacePlayer();
        ShowClip("Idle");
    }
    genericTimer += dt;
    if (genericTimer >= kRainEvery && genericData > kRainNarrowest) {
        genericTimer = 0;
        Action_DaggerProjectile(middle - genericData, start.y + kRainAbove, false, 270, 50, true, false);
        Action_DaggerProjectile(middle + genericData, start.y + kRainAbove, false, 270, 50, false, false);
        genericData -= kRainStep;
        genericCounter += 1;
    }
    // The exact comparison can succeed because the step after Process360Movement sets her on the
    // middle. She leaps from the ground first, and once her rise is spent, about 25 ticks under
    // kFallGravity alone, the second branch starts the dive.
    if (genericData <= kRainNarrowest && position.x == middle) {
        if (onGround) {
            groundVel = 0;
            velocity = {0, kRainJump};
            onGround = false;
            ShowClip("Jumping");
            FollowWithTheView(true);
        } else if (velocity.y <= 0) {
            setupFlag = false;
            genericTimer = genericData = 0;
            genericCounter = 0;
            dragonBoostWindup = kRainCrashWindup;
            dragonBoostCrash = true;
            state = &PlayerBossDizuz::State_DragonBoostPt1;
            if (const Ref<Warning> sign =
                    AttackWarning{
                        .parent = object, .size = {64, 64}, .ticks = 70, .snap = false, .bottom = true}
                        .Show()) {
                sign->position = Vec2(position.x, start.y - halfHeight + 32);
                sign->SetupLayer();
            }
        }
    }
    // Taken before she moves, for the test below. With the middle at 1000, a step from 998 to 1001
    // gives 1 * -2, which is not positive, so she has crossed and is set on 1000. A side of 0 is
    // left out, as its product would count as a crossing each tick.
    const float side = position.x - middle;
    Process360Movement();
    // Once she passes the middle she stops on it.
    if (walks && side != 0 && (position.x - middle) * side <= 0) {
        position.x = middle;
        groundVel = 0;
    }
    angle = groundAngle;
    if (onGround) {
        velocity.y = 0;
    } else {
        position.y += velocity.y * dt;
        velocity.y -= kFallGravity * dt;
    }
    RotatePlayerUpright();
    ApplyAirForces(Steering::Obeyed);
    TakeHits();
}

// The bigger rage's knock-out: a slow fall under four light rays and a white flash, after which a cutscene
// takes the stage.
void PlayerBossDizuz::State_KO2() {
    input.left = input.right = false;
    if (!onGround) {
        MoveInAir(Steering::Ignored);
        // Bleeds off her sideways speed, so that the fall steepens as it goes on.
        velocity.x *= 1 - HXStage::frameTime;
    } else if (genericTimer < 0) {
        // If she lands while the timer is still negative, she is bounced up again, so that she
        // stays in the air until the light sequence has run.
        onGround = false;
        velocity.y = 3;
    } else {
        ShowClip("KO_Ground", kFromEnd);
        groundVel = 0;
    }
    Process360Movement();
    if (genericTimer > kKO2Ends) return;
    genericTimer += HXStage::deltaTime;
    const auto flashAlpha = [&](float alpha) {
        if (!whiteFlash) return;
        whiteFlash->object->SetActive(true);
        Color color = whiteFlash->color;
        color.a = Clamp(alpha, 0.0f, 1.0f);
        whiteFlash->color = color;
    };
    if (genericTimer < -1) {
        for (int i = 0; i < 4 && i < static_cast<int>(lightRaysDeath.size()); ++i) {
            const Ref<Object>& ray = lightRaysDeath[i];
            // The IsActive test makes each ray light up, and sound, just once, although its mark
            // stays passed on later ticks.
            if (ray && genericTimer > kLightRaysFrom[i] && !ray->IsActive()) {
                ray->SetActive(true);
                HXAudio::PlaySfx(sfxLightRay);
            }
        }
        // The flash fades in from nothing at -10 to full white at -6, and the clamp holds it
        // there.
        if (genericTimer > kFlashFrom) flashAlpha(genericTimer * 0.25f + 2.5f);
        ShowClip("KO_Fall", kFromEnd);
        return;
    }
    slowMotion.End();
    for (const Ref<Object>& ray : lightRaysDeath) {
        if (ray) ray->SetActive(false);
    }
    flash.time = 0;
    invincibility = 0;
    // The clamp keeps full white until the timer reaches 50, then the flash fades to nothing at
    // 100. The cutscene is chosen on the first tick of this stage, and so starts behind the white.
    flashAlpha(genericTimer * -0.02f + 2);
    // She leaves the picture a tick after a cutscene was chosen. If there was none to choose, the
    // flag stays false, she stays in view, and the choice is tried again each tick until the timer
    // passes 120.
    if (cutsceneActivated) {
        position.y = kOutOfThePicture;
    } else {
        ChooseVictoryCutscene();
    }
}

// Classic mode counts a capsule with any value but zero. Other modes ask for at least 4, or 2 once
// badge 60 is held, so a capsule at 3 counts only with that badge. A badge list too short to hold
// entry 60 reads as not having it.
int PlayerBossDizuz::CompletedTimeCapsules() const {
    const bool classic = HXSaveManager::gameMode == HXGameMode::CLASSIC;
    const bool shortcut = HXSaveManager::badges.size() > 60 && HXSaveManager::badges[60] != 0;
    int completed = 0;
    for (const std::uint8_t capsule : HXSaveManager::timeCapsules) {
        if (classic ? capsule != 0 : capsule >= (shortcut ? 2 : 4)) ++completed;
    }
    return completed;
}

// Picks the first cutscene while capsules are lacking and the second once all 13 are complete.
// Without a first entry it returns at once and leaves cutsceneActivated unset, even if a second
// exists.
void PlayerBossDizuz::ChooseVictoryCutscene() {
    if (cutsceneOnVictory.empty() || !cutsceneOnVictory[0]) return;
    if (CompletedTimeCapsules() < kEveryCapsule) {
        cutsceneOnVictory[0]->SetActive(true);
        HXStage::currentStage->adventureCutscene = adventureCutscene;
    } else if (cutsceneOnVictory.size() > 1 && cutsceneOnVictory[1]) {
        cutsceneOnVictory[1]->SetActive(true);
        if (HXSaveManager::gameMode == HXGameMode::CLASSIC)
            HXStage::currentStage->alwaysForceCutscene = false;
        // Raised only from 0, so a story flag that has already moved on keeps its value.
        if (HXSaveManager::storyFlag.size() > 47 && HXSaveManager::storyFlag[47] == 0)
            HXSaveManager::storyFlag[47] = 1;
    }
    cutsceneActivated = true;
}

// While she casts, she faces the hero where she stands, or settles to the ground, and takes her blows.
void PlayerBossDizuz::HoldWhileCasting() {
    // Shared by the volleys and the spiral, which call it last. It still runs on the tick in which
    // they hand over to returnState, so her movement and hits miss no tick.
    Action_FacePlayer();
    Process360Movement();
    FallStep(false);
    RotatePlayerUpright();
    ApplyAirForces(Steering::Obeyed);
    TakeHits();
}

}  // namespace headlong
