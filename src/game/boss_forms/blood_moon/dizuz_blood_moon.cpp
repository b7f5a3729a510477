/*
 * Runs a boss form that fights in bouts: it assembles a gun from its wing plates, fires, folds the
 * gun away, flies to a new place and begins again. State_Aim covers assembly and firing, EndBout
 * picks the next gun and angle, and State_Fly leads back to State_Aim or, when lava is due,
 * through State_Lava first. `gunAssembly` runs from 0 to 1 and decides what is drawn and whether
 * she may fire or travel. The states share `timers.move`, so it has to be zero whenever one hands
 * over to the next.
 */
#include "game/boss_forms/blood_moon/dizuz_blood_moon.hpp"

#include <string_view>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/ms/ms_rising_lava.hpp"

namespace headlong {
namespace {

constexpr float kAssembleRate = 0.01f;  ///< Of the gun, a tick, and again twice this once under way.
constexpr float kFoldRate = 0.03f;
constexpr float kFastTurn = 360;   ///< Degrees a tick, as the gun comes together.
constexpr float kWingSwing = 150;  ///< Degrees that a wing piece stands off the gun, less 20 for each gun.
constexpr float kCrossSpeed = 6;   ///< Pixels a tick, of the flamethrower aimed straight up or down.
constexpr float kRecoil = 3;
constexpr float kFlameSweep = 27;  ///< Degrees either way.
constexpr float kWheelWobble = 10;
constexpr float kSweepRate = 5;  ///< Radians a second.
constexpr float kFlameOut = 48;  ///< Pixels from the muzzle.
constexpr float kFlameSpeed = 3;
constexpr float kFlameGain = 7;           ///< Pixels a tick, for each second of the bout.
constexpr float kFlameEvery = 1.0f / 30;  ///< Seconds.
constexpr float kSpreadOut = 32;
constexpr float kSpreadSpeed = 12;
constexpr float kSpreadStep = 5;  ///< Degrees between the shots of a spread.
constexpr int kSpreadShots = 5;
constexpr float kSpreadEvery = 0.1f;
constexpr float kSpreadFor = 1;  ///< Seconds of the bout in which it fires.
constexpr int kFireElement = 3;
constexpr float kMiddleHeight = 180;  ///< Over the floor, of the wheel and the lava.
constexpr float kSpreadReach = 400;
constexpr float kSpreadHeight = 300;
constexpr float kFlameReach = 200;
constexpr float kFlameHeight = 150;
constexpr float kOverTheFloor = 60;
constexpr float kLowBeforeLava = 100;
constexpr float kFlightEase = 15;
constexpr float kLavaRiseSpeed = 2;  ///< Pixels a tick, slowing by this much each second.
constexpr float kLavaSlowing = 0.6f;
constexpr float kLavaLoopUntil = 0.35f;  ///< Seconds in which its clip starts over from the middle.

struct AimClip {
    std::string_view start;
    std::string_view end;
    std::optional<HXDirection> facing;
};

/// The clips of each of the eight aims; any other angle plays nothing and keeps its facing.
std::optional<AimClip> AimClipFor(float angle) {
    // The cast drops fractions, and 360 matches no case, so NextGunAndAngle wraps its angle before
    // it is used here. Left aims reuse the right-hand clips with the facing turned; straight up
    // and down carry no facing, so she keeps the one she had.
    switch (static_cast<int>(angle)) {
        case 0: return AimClip{"AimStraight", "AimStraight_End", FACING_RIGHT};
        case 45: return AimClip{"AimUp45", "AimUp45_End", FACING_RIGHT};
        case 90: return AimClip{"AimUp90", "AimUp90_End", std::nullopt};
        case 135: return AimClip{"AimUp45", "AimUp45_End", FACING_LEFT};
        case 180: return AimClip{"AimStraight", "AimStraight_End", FACING_LEFT};
        case 225: return AimClip{"AimDown45", "AimDown45_End", FACING_LEFT};
        case 270: return AimClip{"AimDown90", "AimDown90_End", std::nullopt};
        case 315: return AimClip{"AimDown45", "AimDown45_End", FACING_RIGHT};
        default: return std::nullopt;
    }
}

}  // namespace

DESCRIBE_CLASS(DizuzBloodMoon, DizuzForm) {
    FIELDS(vaAttack, projectileAnimator, fireAnimator, lavaGeysers, weaponContainer, weaponL, weaponR,
           attackRadius, attackRadiusBig, weaponSprites, spriteGun, spriteWing, spritePlume, sfxFlamethrower,
           sfxShoot, animOffset);
}

void DizuzBloodMoon::CheckContent(const Node& where) const {
    DizuzForm::CheckContent(where);
    if (parts.Count() < kPlates) where.Report("`parts` must begin with its six wing plates");
    if (weaponSprites.Count() != kWeaponSprites)
        where.Report("`weaponSprites` holds the gun, both wings and both plumes: five");
    // Three are enough because StartLava puts the flamethrower back before she aims again. The
    // wings and plumes need a fourth because FoldBack also draws them in the lava mode.
    if (spriteGun.Count() < 3) where.Report("`spriteGun` needs a sprite for each of its three guns");
    if (spriteWing.Count() < 4 || spritePlume.Count() < 4)
        where.Report("`spriteWing` and `spritePlume` need four each: the three guns and the lava mode");
    for (const Ref<MSRisingLava>& geyser : lavaGeysers) {
        if (geyser && !geyser->lavaColumn) where.Report("each of its `lavaGeysers` needs its `lavaColumn`");
    }
}

void DizuzBloodMoon::SetUpForm() {
    // The geysers' lava burns for her.
    for (const Ref<MSRisingLava>& geyser : lavaGeysers) {
        if (geyser && geyser->lavaColumn) geyser->lavaColumn->faction = faction;
    }
    // NextGunAndAngle counts bouts with this, so zero gives the first gun its full three.
    gunType = 0;
}

// True only on the way down of a jump.
bool DizuzBloodMoon::GuardsLanding() const {
    return state == &DizuzForm::State_Jumping && velocity.y < 0;
}

void DizuzBloodMoon::AtTopOfJump() {
    targetPosition = position;
    // The first bout after a jump is aimed straight down.
    targetAngle = 270;
    EnterAim();
}

void DizuzBloodMoon::EnterAim() {
    PlayAim(false);
    state = &DizuzBloodMoon::State_Aim;
}

// A knock-out can come in the middle of a bout, with plates hidden, gun pieces drawn and a radius
// active, so each of these is put back whatever the state was.
void DizuzBloodMoon::CleanUpAtKnockOut() {
    ClearWeaponSprites();
    ShowPlates(-1);
    if (attackRadius) attackRadius->SetActive(false);
    if (attackRadiusBig) attackRadiusBig->SetActive(false);
}

// Freezes or resumes the animator in the same call that reports the hold. State_Aim and State_Fly
// return at once while it is true, so their timers and movement stand still too.
bool DizuzBloodMoon::HitStop() {
    const bool held = HeldByAHit();
    if (animator) animator->speed = held ? 0 : 1;
    return held;
}

void DizuzBloodMoon::State_Aim() {
    if (HitStop()) return;
    // Read before Assemble, so the first shot comes in the step after the gun is complete.
    const bool firing = gunAssembly >= 1;
    if (!firing) Assemble();
    if (firing) Fire();
    float& move = timers.move;
    move += HXStage::deltaTime / HXStage::kTicksPerSecond;
    // `move` has counted since the aim began, so the length of a bout includes the time of
    // assembly.
    if (move > kBout) EndBout();
    InteractWithObjects();
    ShaderUpdate();
}

void DizuzBloodMoon::Assemble() {
    RotateTowards(targetAngle, kFastTurn);
    gunAssembly = Min(gunAssembly + kAssembleRate * HXStage::deltaTime, 1.0f);
    // With a `deltaTime` of 1 the first two steps add 0.01 each and show nothing. From the third
    // on the gain is 0.03 a step, the pieces appear, and the gun is complete after about 35 steps.
    if (gunAssembly > 2 * kAssembleRate * HXStage::deltaTime) {
        gunAssembly = Min(gunAssembly + 2 * kAssembleRate * HXStage::deltaTime, 1.0f);
        ShowPlates(currentGun);
        PoseWings();
        if (weaponSprites.HasIndex(WSPRITE_GUN)) weaponSprites[WSPRITE_GUN]->sprite = nullptr;
        for (const int wing : {WSPRITE_WINGL, WSPRITE_WINGR})
            weaponSprites[wing]->sprite = spriteWing[currentGun];
        for (const int plume : {WSPRITE_PLUMEL, WSPRITE_PLUMER})
            weaponSprites[plume]->sprite = spritePlume[currentGun];
        // The wheel fires in four directions and has the larger radius. It stays active until
        // EndBout or a knock-out.
        const Ref<Object>& radius = currentGun == GUN_WHEEL ? attackRadiusBig : attackRadius;
        if (radius) radius->SetActive(true);
    }
    if (gunAssembly < 1) return;
    ShowGun();
    SetFiringMotion();
}

// Swings the two wing pieces in from opposite sides as `gunAssembly` grows. For gun 0 the left one
// goes from -150 through -75 at one half to 0; gun 2 starts at -110. While folding, the same
// formula runs backwards.
void DizuzBloodMoon::PoseWings() {
    const float g = static_cast<float>(currentGun);
    if (weaponL) weaponL->SetLocalAngle(Lerp(20 * g - kWingSwing, 0.0f, gunAssembly));
    if (weaponR) weaponR->SetLocalAngle(Lerp(kWingSwing - 20 * g, 0.0f, gunAssembly));
}

// Clearing first makes the loose wings and plumes vanish in the same step in which the finished
// gun appears.
void DizuzBloodMoon::ShowGun() {
    ClearWeaponSprites();
    weaponSprites[WSPRITE_GUN]->sprite = spriteGun[currentGun];
}

// Called once, when the gun is complete; Fire then applies this velocity for the rest of the bout.
// A vertical flamethrower crosses towards `start.x` and keeps going past it. Other aims drift
// backwards: aimed at 0 degrees, she moves 3 pixels a tick to the left. Comparing floats exactly
// works here because the angles are whole multiples of 45.
void DizuzBloodMoon::SetFiringMotion() {
    if (currentGun == GUN_FLAMETHROWER || currentGun == GUN_WHEEL) PlaySound(sfxFlamethrower);
    if (currentGun == GUN_WHEEL) {
        velocity = {};
    } else if (currentGun == GUN_FLAMETHROWER && (targetAngle == 90 || targetAngle == 270)) {
        velocity = {position.x < start.x ? kCrossSpeed : -kCrossSpeed, 0};
    } else {
        velocity = Direction(targetAngle) * -kRecoil;
    }
}

void DizuzBloodMoon::Fire() {
    position += velocity * HXStage::deltaTime;
    // The spread's recoil, aimed up, would drive her down through the floor, out of reach under the gauges.
    position.y = Max(position.y, FloorY());
    float& shoot = timers.shoot;
    const float move = timers.move;
    // The timer counts up from a negative wait, and a shot goes off once it is above zero. It
    // starts a bout at 0, so the first call fires at once.
    shoot += HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (shoot <= 0) return;
    const float flameSpeed = kFlameSpeed + kFlameGain * move;
    if (currentGun == GUN_FLAMETHROWER) {
        // Two jets swing as mirror images and cross on the aim line. At 5 radians a second they
        // first stand 27 degrees apart from it after about 0.31 seconds of the bout's time.
        const float sweep = kFlameSweep * std::sin(kSweepRate * move);
        ShootAt(targetAngle + sweep, kFlameOut, flameSpeed, true);
        ShootAt(targetAngle - sweep, kFlameOut, flameSpeed, true);
        shoot = -kFlameEvery;
    } else if (currentGun == GUN_SPREAD) {
        if (move >= kSpreadFor) return;
        for (int k = 0; k < kSpreadShots; ++k) {
            // The side flips with each shot while the angle grows, giving 0, -5, 10, -15, 20
            // degrees when it starts positive. Five flips are an odd number, so the next burst is
            // the mirror image: 0, 5, -10, 15, -20.
            const float side = currentSpread ? 1.0f : -1.0f;
            ShootAt(targetAngle + side * kSpreadStep * static_cast<float>(k), kSpreadOut, kSpreadSpeed,
                    false);
            currentSpread = !currentSpread;
        }
        shoot = -kSpreadEvery;
        PlaySound(sfxShoot);
    } else if (currentGun == GUN_WHEEL) {
        const float wobble = kWheelWobble * std::sin(kSweepRate * move);
        for (int i = 0; i < 4; ++i)
            ShootAt(targetAngle + 90 * static_cast<float>(i) + wobble, kFlameOut, flameSpeed, true);
        shoot = -kFlameEvery;
    }
}

// Shots leave from the gun sprite's place in the world, or from her own position if that slot is
// absent, and start `outward` pixels along their path.
void DizuzBloodMoon::ShootAt(float degrees, float outward, float speed, bool flame) {
    const Vec2 muzzle =
        weaponSprites.HasIndex(WSPRITE_GUN) ? Vec2(weaponSprites[WSPRITE_GUN]->object->Position()) : position;
    const Vec2 way = Direction(degrees);
    SpawnShot({.at = muzzle + way * outward,
               .velocity = way * speed,
               .angle = degrees,
               .look = flame ? fireAnimator : projectileAnimator,
               .ending = HXExplodeType::FIREBURST,
               .owner = this,
               .faction = faction,
               .element = kFireElement,
               .ignoreTerrain = true});
}

void DizuzBloodMoon::EndBout() {
    if (attackRadius) attackRadius->SetActive(false);
    if (attackRadiusBig) attackRadiusBig->SetActive(false);
    timers.move = 0;
    timers.shoot = 0;
    // The closing clip belongs to the aim just finished, so this has to run before NextGunAndAngle
    // changes `targetAngle`.
    PlayAim(true);
    state = &DizuzBloodMoon::State_Fly;
    NextGunAndAngle();
}

// Three bouts of the flamethrower, two of the spread, one of the wheel; the spread never aims down.
void DizuzBloodMoon::NextGunAndAngle() {
    gunType += 1;
    // On moving to another gun the count starts at the gun's own index, so gun 0 runs through 0,
    // 1, 2, gun 1 through 1, 2, and gun 2 has only 2.
    if (gunType > 2) {
        currentGun = (currentGun + 1) % 3;
        gunType = currentGun;
    }
    targetAngle += 45.0f * static_cast<float>(Random::Int(1, 3));
    // Half a turn back keeps the new angle off some directions: a flamethrower going from 315 to
    // 405 gets 225, and a spread going from 135 to 225 gets 45.
    if (currentGun == GUN_FLAMETHROWER && targetAngle > 360) targetAngle -= 180;
    if (currentGun == GUN_SPREAD && targetAngle > 180) targetAngle -= 180;
    targetAngle = WrapAngle(targetAngle);
    // `stepsToLava` falls by one for each bout ended. Once it is zero and her health is low, the
    // aim is forced straight up, which also spares her the extra height in FlightTarget.
    if (LowOnHealth() && stepsToLava == 0) {
        targetAngle = 90;
    } else if (stepsToLava > 0) {
        --stepsToLava;
    }
}

void DizuzBloodMoon::State_Fly() {
    // Set before the target is worked out, so that FlightTarget sends her to the middle.
    if (LavaDue()) currentGun = GUN_LAVA;
    if (HitStop()) return;
    const Vec2 target = FlightTarget();
    PoseWings();
    if (gunAssembly > 0) FoldBack();
    // She stays where she is until the gun is folded. This is a second test and not an else, so
    // she sets off in the very step in which folding ends.
    if (gunAssembly <= 0) {
        const float k = kFlightEase * HXStage::frameScale;
        // At a `frameScale` of 1 she covers a fifteenth of the remaining way: 150 pixels off, she
        // moves 10. She only draws nearer and never quite arrives, so the timer below ends the
        // flight, not the distance.
        position = (target + position * (k - 1)) / k;
        float& move = timers.move;
        const bool heroDown =
            targetPlayer && (targetPlayer->IsKOd() || targetPlayer->IsKOdRecoverablyOrRecovering());
        // While the hero is down the clock waits, and she hovers without starting the next bout.
        if (!heroDown) move += HXStage::deltaTime / HXStage::kTicksPerSecond;
        if (move > kFlight) {
            move = 0;
            if (LavaDue()) {
                StartLava();
            } else {
                EnterAim();
            }
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Places her opposite to her aim, so that she fires back towards the centre she is measured from.
// A flamethrower at 0 degrees puts her 200 pixels left of the hero, raised to `start.y` and then
// by 60; at 270 she is right above him, about 141 up. The spread is measured from `start.x` and
// not from the hero, and the wheel and lava use the middle.
Vec2 DizuzBloodMoon::FlightTarget() const {
    Vec2 target;
    if (currentGun == GUN_WHEEL || currentGun == GUN_LAVA) {
        target = {Clamp(start.x, minX, maxX), start.y + kMiddleHeight};
    } else {
        const bool spread = currentGun == GUN_SPREAD;
        const float aroundX = spread ? start.x : (targetPlayer ? targetPlayer->position.x : start.x);
        target.x = aroundX + (spread ? kSpreadReach : kFlameReach) * CosDeg(targetAngle - 180);
        target.y =
            Max(start.y + (spread ? kSpreadHeight : kFlameHeight) * SinDeg(targetAngle - 160), start.y);
        target.x = Clamp(target.x, minX, maxX);
    }
    // Aiming straight up, she stays down at the floor instead.
    if (target.y <= start.y && targetAngle != 90) target.y += kOverTheFloor;
    if (stepsToLava == 0) target.y -= kLowBeforeLava;
    // She hovers low, but never sinks into the floor.
    target.y = Max(target.y, FloorY());
    return target;
}

// Takes about 34 steps from a complete gun at a `deltaTime` of 1. `currentGun` has already moved
// on to the next bout's gun or to GUN_LAVA, so the pieces shown are that one's. The plates return
// only when nothing is left of the gun.
void DizuzBloodMoon::FoldBack() {
    gunAssembly = Max(gunAssembly - kFoldRate * HXStage::deltaTime, 0.0f);
    weaponSprites[WSPRITE_GUN]->sprite = nullptr;
    for (const int wing : {WSPRITE_WINGL, WSPRITE_WINGR})
        weaponSprites[wing]->sprite = spriteWing[currentGun];
    for (const int plume : {WSPRITE_PLUMEL, WSPRITE_PLUMER})
        weaponSprites[plume]->sprite = spritePlume[currentGun];
    if (gunAssembly > 0) return;
    ClearWeaponSprites();
    ShowPlates(-1);
}

void DizuzBloodMoon::StartLava() {
    for (const Ref<MSRisingLava>& geyser : lavaGeysers) {
        if (geyser) geyser->activationMode = ALWAYS_ACTIVE;
    }
    // GUN_LAVA served only the flight; State_Aim needs a gun that has its own entry in
    // `spriteGun`.
    currentGun = GUN_FLAMETHROWER;
    stepsToLava = kBoutsBetweenLava;
    state = &DizuzBloodMoon::State_Lava;
    if (vaAttack.Count() > 0) PlayVoice(vaAttack[Random::Int(0, vaAttack.Count())]);
}

void DizuzBloodMoon::State_Lava() {
    float& move = timers.move;
    // During the first 0.35 seconds a finished clip is followed by the upward aim from its middle;
    // after that the clip is left to run out.
    if (move < kLavaLoopUntil && animator && animator->Finished()) animator->Play("AimUp90", 0.5f);
    // The climb slows from 2 pixels a tick to 1.4 after one second and stops at about 3.3 seconds;
    // the lower limit keeps her from sinking again.
    position.y += Max(kLavaRiseSpeed - kLavaSlowing * move, 0.0f) * HXStage::deltaTime;
    move += HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (move > kLavaRise) {
        move = 0;
        timers.shoot = 0;
        // The flight that follows heads for the spot above the hero, to fire straight down.
        targetAngle = 270;
        if (animator) animator->Play("AimUp90_End");
        state = &DizuzBloodMoon::State_Fly;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Turns by at most `s` degrees a tick. Facing left, the container takes the mirrored angle, so an
// aim of 180 gives the same local 0 as an aim of 0 facing right. PlayAim has to set `direction`
// first.
void DizuzBloodMoon::RotateTowards(float target, float s) {
    const float turn = Clamp(DeltaAngle(angle, target), -s * HXStage::deltaTime, s * HXStage::deltaTime);
    angle = WrapAngle(angle + turn);
    if (weaponContainer) weaponContainer->SetLocalAngle(direction == FACING_RIGHT ? angle : 180 - angle);
}

void DizuzBloodMoon::PlayAim(bool ending) {
    const std::optional<AimClip> clip = AimClipFor(targetAngle);
    if (!clip) return;
    // The facing is set even without an animator, because RotateTowards depends on it.
    if (clip->facing) direction = *clip->facing;
    if (!animator) return;
    if (ending) {
        animator->Play(clip->end);
    } else {
        animator->Play(clip->start, animOffset);
    }
}

// Each gun uses up one pair of plates: gun 1 hides plates 2 and 3. A negative number hides none
// and so brings them all back. The loop also stops where `parts` ends.
void DizuzBloodMoon::ShowPlates(int hiddenGun) {
    for (int plate = PART_WINGL0; plate < kPlates && parts.HasIndex(plate); ++plate) {
        const bool hidden = hiddenGun >= 0 && (plate == 2 * hiddenGun || plate == 2 * hiddenGun + 1);
        parts[plate]->SetEnabled(!hidden);
    }
}

void DizuzBloodMoon::ClearWeaponSprites() {
    for (const Ref<SpriteRenderer>& sprite : weaponSprites) {
        if (sprite) sprite->sprite = nullptr;
    }
}

}  // namespace headlong
