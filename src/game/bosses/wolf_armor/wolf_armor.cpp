/*
 * Runs a boss fight as a state machine: `state` names the method for the current phase and
 * `genericTimer` counts ticks within it, so a phase has to leave the timer at the value its
 * successor expects. It rises from hiding, roars, then loops through charges, leaps, gunfire and a
 * charged ball, with `nextAttack` modulo 4 choosing the branch in three places that each advance
 * it. Animation clips call the laser, rocket and punch actions as events, so the states set up aim
 * and timing while the clips time the shots. Signs over dangerous floor are refreshed by the
 * states and dropped when an attack ends or the boss is beaten.
 */
#include "game/bosses/wolf_armor/wolf_armor.hpp"

#include <cstdlib>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/items/projectiles/warhead_explosion.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kGravity = 0.375f;
constexpr float kWakesBelow = 300;  ///< A hero this far under it, or nearer, wakes it; any deeper does not.
constexpr float kRiseShake = 3;
constexpr float kIntroTicks = 80;
constexpr float kRoarTicks = 100;
constexpr float kRoarShake = 5;
constexpr float kChooseAfter = 60;
// Backwards and up. The backward part is applied against its facing, the upward part only when it
// starts from the ground.
constexpr Vec2 kHop{10, 4};
constexpr Vec2 kLeap{12, 9};
constexpr float kHopDrag = 0.3f;
constexpr float kDashSpeed = 15;
// The charge runs longer than this before a wall or the end of its range may stop it, about 315
// pixels at 15 a tick.
constexpr float kDashLeast = 20;
constexpr float kPunchFrom = 27;
constexpr float kPunchTicks = 150;
constexpr float kPunchSlowing = 0.75f;
constexpr float kDyingPunchSlowing = 1.5f;
constexpr float kLandedTimer = 20;  ///< So that it chooses again 40 ticks after landing.
constexpr float kGunAimTicks = 40;
constexpr float kGunTicks = 110;
constexpr Vec2 kJumpGunSpeed{10, 10};
constexpr float kJumpGunTicks = 20;
// The hover's timeline on one timer: it drifts until 75, aims until 115, fires until 225, then
// picks what follows.
constexpr float kHoverAim = 75;
constexpr float kHoverFire = 115;
constexpr float kHoverEnd = 225;
constexpr float kHoverSpeed = 5;
constexpr float kHoverReach = 400;  ///< From the hero, before it turns back.
// The ball's timeline: it is held until 150 and thrown at once after that, the throw's clip runs
// until 200, and it hangs until 220 before it drops.
constexpr float kChargeTicks = 150;
constexpr float kChargeFull = 120;
constexpr float kThrowEnd = 200;
constexpr float kChargeEnd = 220;
constexpr float kRetreatSpeed = 6;
constexpr float kRetreatSink = -2;
// Half the side of the ball's striking box at full size; it is scaled down with the ball while
// that grows.
constexpr float kBallHalf = 64;
constexpr float kChargeShake = 5;
// The last lunge's marks are read on the timer of its dying, not on that of an attack.
constexpr float kLastLungeFrom = 150;
constexpr float kLastLungeWindUp = 200;
constexpr float kLastLungeEnd = 300;
constexpr float kPunchStun = 4;
constexpr Vec2 kPunchKnockback{8, 2};
constexpr float kPunchDamage = 0.5f;
constexpr float kTracerAhead = 64;
constexpr float kTracerSpread = 15;
constexpr float kTracerStep = 30;
constexpr float kHoverTilt = 45;
constexpr float kTracerSpeed = 8;
constexpr float kTracerLength = 640;
constexpr float kTracerTicks = 40;
constexpr float kLaserSpeed = 16;
constexpr float kRocketLift = 20;
constexpr float kRocketReach = 200;
constexpr float kBallSpeed = 15;
constexpr float kBallAimWithoutHero = -30;
constexpr float kFarLunge = 18;
constexpr float kNearLunge = 12;
constexpr float kFarFrom = 300;
constexpr float kHeroHeight = 64;      ///< Over the floor, up to which a shot strikes a hero standing there.
constexpr float kLastShotsTicks = 48;  ///< That its last shots take from its gun to rise clear of a hero.
constexpr float kBurnsFrom = 6;        ///< Pixels a tick, of its speed when its armour hurts.
constexpr float kLungeStop = 10;       ///< Ticks, about, that a punch takes to stop it.
// Its fist's box, as "Punch1" keys it, from its middle.
constexpr float kChestAhead = 24;
// These repeat the clip's own box for the sign over the punch, so a change to the box in the clip
// needs the same change here, or the sign no longer matches the blow.
constexpr float kFistReach = 112;
constexpr float kFistAbove = 8;
constexpr float kFistBelow = 44;

}  // namespace

// `nextAttack` is among the fields, so content can start the cycle at another attack. The events
// are the methods that clips call by name: renaming one here breaks the clips that name it.
DESCRIBE_CLASS(WolfArmor, BossBase) {
    FIELDS(walkRange, hbAttack, chargeBall, projectileSpawnPoints, projectileAnimator, rocketAnimator,
           chargeBallAnimator);
    FIELDS(sfxRise, sfxDash, sfxGunCharge, sfxGunFire, sfxBulletHit, sfxWarheadCharge, sfxWarheadThrow,
           sfxWarhead, sfxPunch, vaChargeYell, vaKO, nextAttack);
    EVENTS(Action_FireLaser, Action_FireRocket, Action_Punch);
}

// What is reported here is used later without a check: `OpenHatch` goes through `childWeakpoint`,
// `State_ChargeBall` and `OnKnockOut` through `chargeBall`, and `SignTheGun` reads spawn point 0.
void WolfArmor::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (!childWeakpoint) where.Report("it is hurt only through `childWeakpoint`");
    if (!chargeBall) where.Report("it needs its `chargeBall`");
    if (projectileSpawnPoints.empty())
        where.Report("its guns fire from `projectileSpawnPoints`: at least one");
    if (sfxPunch.empty()) where.Report("`sfxPunch` needs a sound: its punches play them in turn");
    CheckClipIndices();
}

// Its clips fire from a spawn point by index (the base checks their debris): an index past the list is
// reported where the clip's event is written.
void WolfArmor::CheckClipIndices() const {
    const Ref<Animator> clips = object->Get<Animator>();
    // Without an animator or a controller there are no clip events whose index could be wrong.
    if (!clips || !clips->Controller()) return;
    const std::pair<std::string_view, int> lists[] = {{"Action_FireLaser", projectileSpawnPoints.Count()},
                                                      {"Action_FireRocket", projectileSpawnPoints.Count()}};
    for (const AnimatorState& clip : clips->Controller()->states) {
        for (const ClipEvent& event : clip.events) {
            for (const auto& [method, count] : lists) {
                // The index is the third item of the event as written, so an event with fewer
                // items has none to check.
                if (event.method != method || !event.source || event.source->Items().size() < 3) continue;
                const Node& argument = event.source->Items()[2];
                const int index = ToInt(std::strtof(std::string(argument.AsText()).c_str(), nullptr));
                // With two spawn points, 0 and 1 pass while 2 and -1 are reported. The firing
                // methods index the list without a test of their own, so this is where a bad index
                // is caught.
                if (index < 0 || index >= count)
                    argument.Report(
                        fmt::format("`{}` in \"{}\" names {} of {}", method, clip.name, index, count));
            }
        }
    }
}

// Until it is woken it keeps out of sight below its place, however often the gunner hides and shows it.
void WolfArmor::OnActivation() {
    BossBase::OnActivation();
    if (!bossActivated) position.y = start.y - kHiddenBelow;
}

void WolfArmor::WhileWaiting() {
    position.y = start.y - kHiddenBelow;
}

// Height is measured from where it hides, not from its post. Hiding at height 0, it wakes for a
// hero at 299 but not at 300, and for one below it at any depth, as long as she is near enough
// sideways.
bool WolfArmor::ReadyToFight() const {
    return Abs(targetPlayer->position.x - position.x) < Options().activationRange &&
           targetPlayer->position.y < position.y + kWakesBelow;
}

void WolfArmor::EnterFight() {
    HXStage::timeEnabled = true;
    state = &WolfArmor::State_Rise;
    HXAudio::PlaySfx(sfxRise);
}

// Standing, aiming or hanging where its lunge stopped, its armour is cold: it burns only while the wolf is
// thrown along, in its charge, its leaps, its lunge and its drop, each of which a player sees coming.
bool WolfArmor::TouchHurts() const {
    // On the ground its speed is in `groundVel`, in the air in `velocity`. The bound is inclusive:
    // drifting in its hover at 5 it is cold, while the charge at 15 burns, and so does the ball's
    // retreat at exactly 6.
    return (onGround ? Abs(groundVel) : Length(velocity)) >= kBurnsFrom;
}

// Just one of the two boxes is on at a time, so a hit meets either the weak point or the armour.
// The states call this every tick, which keeps the pair right whichever state came before.
void WolfArmor::OpenHatch(bool open) {
    childWeakpoint->hbWeakpoint.enabled = open;
    childWeakpoint->hbBlock.enabled = !open;
}

// Its speed moves it once a tick in the air, not again as in the kit's fall step: its leap tops out about 100
// px up and its jump gun about 200, where the hatch under its belly is within a hero's jump.
void WolfArmor::Move() {
    Process360Movement();
    if (onGround) {
        velocity.y = 0;
        angle = groundAngle;
    } else {
        // Gravity is taken off after the move, so it counts from the next tick. A leap starting at
        // 9 loses 0.375 a tick and has no rise left after 24 ticks, some 112 pixels up.
        velocity.y -= kGravity * HXStage::deltaTime;
        angle = 0;
    }
}

void WolfArmor::FacePlayer() {
    if (targetPlayer) direction = targetPlayer->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
}

bool WolfArmor::Hovering() const {
    return state == &WolfArmor::State_Hover;
}

// Tests both ends whichever way it faces, so it is also true behind it after a hop backwards.
bool WolfArmor::PastItsRange() const {
    return position.x < start.x + walkRange.left || position.x > start.x + walkRange.right;
}

// Waking.

void WolfArmor::State_Rise() {
    // The intro clip is held still by a speed of 0 while it climbs one pixel a tick, trembling up
    // to 3 pixels to each side of its post. The speed goes back to 1 only on arrival, so the clip
    // plays from there.
    animator->Play("Intro");
    animator->speed = 0;
    position.x = start.x + Random::Float(-kRiseShake, kRiseShake);
    position.y = Min(position.y + HXStage::deltaTime, start.y);
    if (position.y < start.y) return;
    // Takes out the last tremble, so that it stands exactly on its post.
    position.x = start.x;
    animator->speed = 1;
    state = &WolfArmor::State_Intro;
}

void WolfArmor::State_Intro() {
    groundVel = 0;
    Process360Movement();
    animator->Play("Intro");
    OpenHatch(false);
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kIntroTicks) return;
    genericTimer = 0;
    // It cannot be hurt for the first 80 of the roar's 100 ticks, and the guard flash shows as
    // much. With no boss music set, whatever plays goes on.
    invincibility = kIntroTicks;
    if (const Ref<GuardFlash> flash = GuardFlash::SpawnOn(*this)) flash->parentObject = this;
    state = &WolfArmor::State_Roar;
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
}

void WolfArmor::State_Roar() {
    groundVel = 0;
    Move();
    animator->Play("Roar");
    genericTimer += HXStage::deltaTime;
    HXCamera::Shake(kRoarShake);
    // Flashes about every fourth tick; the margin of 0.25 lets it match when the timer runs in
    // fractions and never lands exactly on a multiple of 4.
    if (Remainder(genericTimer, 4) < 0.25f) flash.time = 3;
    ShaderUpdate();
    if (genericTimer <= kRoarTicks) return;
    genericTimer = 0;
    blocking = false;
    state = &WolfArmor::State_SelectAttack;
}

// The cycle.

void WolfArmor::State_SelectAttack() {
    groundVel = 0;
    Move();
    animator->Play(blocking ? "Block" : "Default");
    OpenHatch(false);
    // A weak point still in its grace after a hit makes it take up its guard, which lasts until it
    // chooses its next attack.
    if (childWeakpoint->invincibility > 0) blocking = true;
    // It waits for a fallen hero to get up.
    if (targetPlayer && targetPlayer->koStatus == HXPlayerKOStatus::ALIVE) genericTimer += HXStage::deltaTime;
    if (genericTimer > kChooseAfter) {
        FacePlayer();
        genericTimer = 0;
        blocking = false;
        // Started at 0, the whole cycle takes eight steps: charge; leap, hover and ball; gun, jump
        // gun, hover and charge; gun and charge. The counter goes 0, 1, 2 in the hover, 3, 4 after
        // the gun, 5 in the hover, 6, 7 after the gun, then 8, which is 0 again. Leaving out one
        // of the three increments changes every later choice.
        switch (nextAttack % 4) {
            case 0: Action_Dash(); break;
            case 1: Action_Jump(); break;
            default: state = &WolfArmor::State_Gun; break;
        }
        ++nextAttack;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Also entered from the hover, where it gets no lift and slides back level. The caller has set
// `genericTimer` to 0, and the wind-up leaves it there for the charge to count from.
void WolfArmor::Action_Dash() {
    if (onGround) {
        onGround = false;
        velocity.y = kHop.y;
    }
    velocity.x = -Facing() * kHop.x;
    animator->Play("Dash");
    state = &WolfArmor::State_Dash;
}

void WolfArmor::Action_Jump() {
    onGround = false;
    velocity = {Facing() * kLeap.x, kLeap.y};
    animator->Play("Jump");
    state = &WolfArmor::State_Jump;
}

void WolfArmor::State_Dash() {
    OpenHatch(true);
    SignTheCharge(true);
    if (!HeldByAHit()) {
        Process360Movement();
        angle = 0;
        onGround = false;
        // The lift is braked to 0 and never below, so it does not fall: from 4 at 0.3 a tick it
        // rises for 14 ticks, about 29 pixels, and the charge then leaves from that height.
        if (velocity.y > 0) velocity.y = Max(velocity.y - kHopDrag * HXStage::deltaTime, 0.0f);
        velocity.x = MoveTowards(velocity.x, 0, kHopDrag * HXStage::deltaTime);
        // The clip's length, not the timer, decides when the hop becomes a charge. Both speeds are
        // set because the movement may take it as grounded or airborne.
        if (animator->IsPlaying("Dash") && animator->NormalizedTime() >= 1) {
            velocity.x = groundVel = Facing() * kDashSpeed;
            state = &WolfArmor::State_Dashing;
            HXAudio::PlaySfx(sfxDash);
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

void WolfArmor::State_Dashing() {
    OpenHatch(true);
    if (!HeldByAHit()) {
        // The speeds are kept from before the move, so that at a wall it turns with the speed it
        // came with, whatever the move made of them.
        const float was = groundVel;
        const float wasX = velocity.x;
        Process360Movement();
        animator->Play("Dash_Loop");
        if (onGround) angle = groundAngle;
        velocity.x = groundVel = Facing() * kDashSpeed;
        velocity.y = 0;
        accel = {0.9375f, 0};
        const bool walled = static_cast<bool>(colliderWall);
        if (walled) {
            // The next tick moves before it sets the speed again, so both speeds are turned here
            // together with its facing; otherwise it would push into the wall for one more tick.
            groundVel = -was;
            velocity.x = -wasX;
            direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
        }
        genericTimer += HXStage::deltaTime;
        // The hop back may have carried it past the end of its range behind it, which
        // `PastItsRange` reports too. Without the least time such a charge would end as soon as it
        // began. A wall met earlier only turns it round.
        if (genericTimer > kDashLeast && (walled || PastItsRange())) {
            genericTimer = 0;
            angle = 0;
            animator->Play("PunchIntro");
            FacePlayer();
            velocity.x = 0;
            state = &WolfArmor::State_Punch;
        }
    }
    // Asked after the change of state, so the sign goes on the same tick that the charge becomes a
    // punch.
    SignTheCharge(state == &WolfArmor::State_Dashing);
    InteractWithObjects();
    ShaderUpdate();
}

// Its armour is at its back, which sweeps the floor as it charges: the way ahead is signed from the hop on,
// so that a hero in it knows to jump it.
void WolfArmor::SignTheCharge(bool charging) {
    const float end = start.x + (direction == FACING_RIGHT ? walkRange.right : walkRange.left);
    const float back = position.x - Facing() * hbBlock.right;
    if (!charging || (end - back) * Facing() <= 0) return DropSign(chargeSign, *object);
    HoldSign(chargeSign, {.parent = object,
                          .size = {Abs(end - back), hbBlock.Height()},
                          .snap = false,
                          .at = Vec2((back + end) / 2, position.y + (hbBlock.top + hbBlock.bottom) / 2)});
}

// Its shots fly down to the floor ahead of it and, rebounding once, up again: the stretch where either is low
// enough to strike a standing hero is signed while it fires, from its aim on. Under its guns and beyond the
// rebound a hero is safe.
void WolfArmor::SignTheGun(bool firing) {
    const Vec2 muzzle(projectileSpawnPoints[0]->Position());
    const float floor = start.y - halfHeight;
    float nearest = 0;
    float farthest = 0;
    bool low = false;
    for (int i = 0; i < 2; ++i) {
        const Vec2 shot = ShotVelocity(i);
        // A shot that flies level or upwards does not come down to the hero. On flat ground just
        // one of the two descends; in the hover the tilt sends both down.
        if (shot.y >= 0) continue;
        const float fall = -shot.y;
        // Times in ticks: falling to a hero's head, and falling to the floor then rising to her
        // height again. With the muzzle 100 above the floor and a shot 15 degrees down, these are
        // about 9 and 40, so the sign runs from about 134 to 612 pixels ahead. The clamp starts it
        // at the muzzle when that is already lower than her head.
        const float reachesHero = Max(muzzle.y - (floor + kHeroHeight), 0.0f) / fall;
        const float risesClear = (muzzle.y - floor + kHeroHeight) / fall;
        const float from = Abs(shot.x) * reachesHero;
        const float to = Abs(shot.x) * risesClear;
        nearest = low ? Min(nearest, from) : from;
        farthest = low ? Max(farthest, to) : to;
        low = true;
    }
    if (!firing || !low) {
        // Its last shots are still on their way down and back up.
        if (gunSign) gunSign->duration = Max(gunSign->duration, kLastShotsTicks);
        gunSign = nullptr;
        return;
    }
    HoldSign(gunSign, {.parent = object,
                       .size = {farthest - nearest, kHeroHeight},
                       .snap = false,
                       .at = Vec2(muzzle.x + Facing() * (nearest + farthest) / 2, floor + kHeroHeight / 2)});
}

// From its wind-up on, the stretch that its fist sweeps as it lunges at the hero: from its chest to as far as
// its lunge carries it, and its fist's reach beyond.
void WolfArmor::SignThePunch(bool punching) {
    if (!punching || !targetPlayer) return DropSign(punchSign, *object);
    const Vec2 apart = targetPlayer->position - position;
    const float speed = Length(apart) > kFarFrom ? kFarLunge : kNearLunge;
    const Vec2 end = position + Normalized(apart) * (speed * kLungeStop / (2 * kPunchSlowing));
    const float nearX = position.x + Facing() * kChestAhead;
    const float farX = end.x + Facing() * kFistReach;
    // Takes in the fist's box at both ends of the lunge, since the hero may be above or below.
    const float bottom = Min(position.y, end.y) - kFistBelow;
    const float top = Max(position.y, end.y) + kFistAbove;
    HoldSign(punchSign, {.parent = object,
                         .size = {Abs(farX - nearX), top - bottom},
                         .snap = false,
                         .at = Vec2((nearX + farX) / 2, (bottom + top) / 2)});
}

// `accel` holds magnitudes without a sign; moving towards 0 works for either direction and cannot
// overshoot into a drift backwards.
void WolfArmor::SlowLunge(float by) {
    const float dt = HXStage::deltaTime;
    velocity.x = MoveTowards(velocity.x, 0, by * accel.x * dt);
    velocity.y = MoveTowards(velocity.y, 0, by * accel.y * dt);
}

// Nothing here pulls it down: it hangs where the lunge stopped until tick 150 and leaves the fall
// to `State_Landing`. The sign stands through the wind-up and then for as long as the striking box
// is on.
void WolfArmor::State_Punch() {
    OpenHatch(true);
    SignThePunch(genericTimer < kPunchFrom || hbAttack.enabled);
    if (genericTimer >= kPunchFrom) animator->Play("Punch1");
    SlowLunge(kPunchSlowing);
    onGround = false;
    Process360Movement();
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kPunchTicks) {
        genericTimer = 0;
        state = &WolfArmor::State_Landing;
    }
    Strike();
    InteractWithObjects();
    ShaderUpdate();
}

// Shared by the punch and the growing ball, which both put their box in `hbAttack`. A hero still
// invincible is passed over, so running this every tick does not land a blow on her each time.
void WolfArmor::Strike() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch))
            continue;
        player.hitStun = kPunchStun;
        player.hurtKnockbackX = Facing() * kPunchKnockback.x;
        player.hurtKnockbackY = kPunchKnockback.y;
        PendingHurt{.damage = kPunchDamage, .rule = PendingHurt::ADD}.On(player,
                                                                         HurtSource::Box(*this, hbAttack));
        player.Action_HitSpark(*this);
    }
}

// The one state that brings it down under gravity; punch and ball both end here, so that choosing
// an attack starts from the ground.
void WolfArmor::State_Landing() {
    OpenHatch(true);
    animator->Play("Jump_Loop");
    Move();
    if (onGround) {
        genericTimer = kLandedTimer;
        state = &WolfArmor::State_SelectAttack;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void WolfArmor::State_Gun() {
    groundVel = 0;
    Move();
    genericTimer += HXStage::deltaTime;
    OpenHatch(true);
    SignTheGun(genericTimer <= kGunTicks);
    if (genericTimer < kGunAimTicks) {
        animator->Play("Gun");
        // The exchange draws the lines once per aim, though this branch runs every tick; the
        // firing branch clears the flag for the next aim.
        if (!std::exchange(tracersDrawn, true)) DrawTracers();
    } else {
        animator->Play("Gun_Loop");
        tracersDrawn = false;
    }
    if (genericTimer > kGunTicks) {
        genericTimer = 0;
        blocking = false;
        // Read before the increment: a gun chosen at 2 arrives here as 3 and charges, one chosen
        // at 3 arrives as 4 and goes up into the jump gun.
        if (nextAttack % 4 >= 2) {
            Action_Dash();
        } else {
            tracersDrawn = false;
            state = &WolfArmor::State_GunHover;
        }
        ++nextAttack;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void WolfArmor::State_Jump() {
    OpenHatch(true);
    if (!HeldByAHit()) {
        animator->Play("Jump");
        const float wasX = velocity.x;
        Move();
        if (colliderWall) velocity.x = -wasX;
        // At the top of the leap, or if it has landed, since `Move` then clears the fall speed. It
        // drifts on the way it was flying, a wall's rebound included.
        if (velocity.y <= 0) {
            velocity.y = 0;
            state = &WolfArmor::State_Hover;
            genericFlag = false;
            hoverDirection = velocity.x < 0 ? -1 : 1;
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

void WolfArmor::State_GunHover() {
    animator->Play("Jump");
    onGround = false;
    if (!HeldByAHit()) {
        Move();
        genericTimer += HXStage::deltaTime;
        // Set again after the move each tick, which overrides gravity and makes the climb a
        // straight slant.
        velocity = {Facing() * kJumpGunSpeed.x, kJumpGunSpeed.y};
        if (genericTimer > kJumpGunTicks) {
            velocity = {0, 0};
            // Enters the hover at 60 of its timeline, leaving 15 ticks of drift before it aims
            // instead of 75.
            genericTimer = kHoverAim - 15;
            state = &WolfArmor::State_Hover;
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

void WolfArmor::State_Hover() {
    onGround = false;
    OpenHatch(true);
    if (!HeldByAHit()) {
        const float wasX = velocity.x;
        if (colliderWall) {
            hoverDirection = -hoverDirection;
            velocity.x = -wasX;
        }
        if (targetPlayer) {
            // Turns back only when it is over 400 pixels past the hero and still going away from
            // her, so it does not flip every tick at the limit.
            if (hoverDirection == 1 && position.x > targetPlayer->position.x + kHoverReach)
                hoverDirection = -1;
            if (hoverDirection == -1 && position.x < targetPlayer->position.x - kHoverReach)
                hoverDirection = 1;
        }
        velocity.y = 0;
        Process360Movement();
    }
    // Outside the test for a hit, so hits stop its movement but do not lengthen the hover.
    genericTimer += HXStage::deltaTime;
    SignTheGun(genericTimer >= kHoverAim && genericTimer < kHoverEnd);
    if (genericTimer < kHoverAim) {
        animator->Play("Jump_Loop");
        velocity.x = kHoverSpeed * static_cast<float>(hoverDirection);
        FacePlayer();
    } else if (genericTimer < kHoverFire) {
        animator->Play("GunAir");
        velocity.x = 0;
        if (!std::exchange(tracersDrawn, true)) {
            // Faces her once, as the lines are drawn, and then keeps that side until the firing
            // ends, so the shots leave on the side that was shown.
            FacePlayer();
            DrawTracers();
        }
    } else if (genericTimer < kHoverEnd) {
        animator->Play("GunAir_Loop");
        tracersDrawn = false;
    } else {
        genericTimer = 0;
        switch (nextAttack % 4) {
            case 0: state = &WolfArmor::State_Landing; break;
            case 2:
                if (!vaChargeYell.empty())
                    Action_PlayVoice(vaChargeYell[Random::Int(0, vaChargeYell.size())]);
                state = &WolfArmor::State_ChargeBall;
                HXAudio::PlaySfx(sfxWarheadCharge);
                break;
            default: Action_Dash(); break;
        }
        ++nextAttack;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void WolfArmor::State_ChargeBall() {
    Process360Movement();
    OpenHatch(true);
    HXCamera::Shake(kChargeShake);
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kChargeTicks) {
        animator->Play("CannonAir");
        FacePlayer();
        // Room to back away from the hero within its range. With none left it stops going back and
        // sinks 2 pixels a tick.
        const bool room = direction == FACING_RIGHT ? position.x > start.x + walkRange.left
                                                    : position.x < start.x + walkRange.right;
        if (room) {
            velocity.x = -Facing() * kRetreatSpeed;
        } else {
            velocity = {0, kRetreatSink};
        }
        chargeBall->SetActive(true);
        // Full size is reached at tick 120 and held for the last 30. At tick 60 the ball is at
        // half size and its box reaches 32 pixels each way.
        const float size = Min(genericTimer / kChargeFull, 1.0f);
        chargeBall->SetLocalScale(Vec3(size, size, 1));
        const Vec3 at = chargeBall->LocalPosition();
        hbAttack = {.left = at.x - kBallHalf * size,
                    .top = at.y + kBallHalf * size,
                    .right = at.x + kBallHalf * size,
                    .bottom = at.y - kBallHalf * size,
                    .enabled = true};
        Strike();
    } else if (genericTimer < kThrowEnd) {
        animator->Play("CannonAir_End");
        // Throwing switches the ball off, so this branch throws only once although it runs for 50
        // ticks.
        if (chargeBall->IsActive()) Action_ChargeBall();
    } else if (genericTimer < kChargeEnd) {
        animator->Play("Jump_Loop");
    } else {
        genericTimer = 0;
        state = &WolfArmor::State_Landing;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Its attacks.

void WolfArmor::DrawTracers() {
    const float tilt = Hovering() ? -Facing() * kHoverTilt : 0;
    for (int i = 0; i < 2; ++i) {
        // Facing right in the hover the lines head 60 and 30 degrees down; facing left, 210 and
        // 240 degrees, the same fan mirrored. On the ground it is 15 degrees up and 15 down.
        const float heading = angle - kTracerSpread + kTracerStep * static_cast<float>(i) + tilt +
                              (direction == FACING_RIGHT ? 0 : 180);
        if (const Ref<LineTracer> line = LineTracer::Spawn(position + Vec2(Facing() * kTracerAhead, 0))) {
            line->velocity = Direction(heading) * kTracerSpeed;
            line->length = kTracerLength;
            line->duration = kTracerTicks;
            line->reboundOffWalls = true;
        }
        angle = 0;
    }
    HXAudio::PlaySfx(sfxGunCharge);
}

// Facing left, the negative speed turns the heading by half a circle, as the added 180 does for
// the tracers. `SignTheGun` works from this too, so a changed spread has to reach the tracers as
// well to keep warning and shot together.
Vec2 WolfArmor::ShotVelocity(int i) const {
    const float tilt = Hovering() ? -Facing() * kHoverTilt : 0;
    return Direction(angle - kTracerSpread + kTracerStep * static_cast<float>(i) + tilt) *
           (Facing() * kLaserSpeed);
}

void WolfArmor::Action_FireLaser(int source) {
    const Vec2 from(projectileSpawnPoints[source]->Position());
    const float tilt = Hovering() ? -Facing() * kHoverTilt : 0;
    for (int i = 0; i < 2; ++i) {
        const float heading = angle - kTracerSpread + kTracerStep * static_cast<float>(i) + tilt;
        const Ref<ProjectileBasic> shot = SpawnShot({.at = from,
                                                     .velocity = ShotVelocity(i),
                                                     .direction = direction,
                                                     .angle = heading,
                                                     .look = projectileAnimator,
                                                     .ending = HXExplodeType::EXPLOSION,
                                                     .sfxExplode = sfxBulletHit,
                                                     .owner = this,
                                                     .faction = faction});
        // One rebound is what the sign's far end is reckoned from.
        if (shot) shot->numberOfRebounds = 1;
    }
    HXAudio::PlaySfx(sfxGunFire);
}

// Its rockets fan out by the clock, so that two fired a tick apart part ways.
void WolfArmor::Action_FireRocket(int source) {
    const Vec2 from(projectileSpawnPoints[source]->Position());
    // Between 0 and 40 degrees, with the sine taking the timer as radians: 20 at tick 0, about 37
    // at tick 1.
    const float lift = kRocketLift * std::sin(genericTimer) + kRocketLift;
    const Ref<ProjectileRocket> rocket = ProjectileRocket::Spawn(from);
    if (!rocket) return;
    rocket->SetLook(rocketAnimator);
    // A point in the stage rather than a distance, 200 pixels from the muzzle on the side it
    // faces.
    rocket->startOffset = from + Vec2(Facing() * kRocketReach * CosDeg(lift), kRocketReach * SinDeg(lift));
    rocket->rocketType = HXRocketType::SMOOTH;
    rocket->angle = 0;
    rocket->sfxLaunch = {};
    rocket->explodeType = HXExplodeType::EXPLOSION;
    rocket->addSmokeTrail = true;
    rocket->dropGravity = -kGravity;
    rocket->direction = direction;
    rocket->parentObject = this;
    rocket->sfxExplode = sfxBulletHit;
    rocket->faction = faction;
    rocket->launchAnimationName.clear();
    HXAudio::PlaySfx(sfxGunFire);
}

void WolfArmor::Action_ChargeBall() {
    chargeBall->SetActive(false);
    chargeBall->SetLocalScale(Vec3(0, 0, 1));
    // The ball hides before it is thrown, and the shot starts where the ball was held.
    const Vec2 from(chargeBall->Position());
    const Vec2 aim =
        targetPlayer ? Normalized(targetPlayer->position - position) : Direction(kBallAimWithoutHero);
    SpawnShot({.at = from,
               .velocity = aim * kBallSpeed,
               .direction = direction,
               .look = chargeBallAnimator,
               .ending = HXExplodeType::WARHEADEXPLOSION,
               .sfxExplode = sfxWarhead,
               .owner = this,
               .faction = faction});
    HXAudio::PlaySfx(sfxWarheadThrow);
}

void WolfArmor::Action_Punch() {
    onGround = false;
    if (targetPlayer) {
        const Vec2 apart = targetPlayer->position - position;
        // While it dies it gets the near speed however far off the hero is.
        const float speed = Length(apart) > kFarFrom && health > 0 ? kFarLunge : kNearLunge;
        velocity = Normalized(apart) * speed;
        // Each axis brakes in proportion to its own speed, so both reach 0 together and the lunge
        // keeps a straight line.
        accel = {Abs(velocity.x) / kLungeStop, Abs(velocity.y) / kLungeStop};
    }
    // Also keeps the remainder below from dividing by 0.
    if (sfxPunch.empty()) return;
    HXAudio::PlaySfx(sfxPunch[currentPunchSfx]);
    currentPunchSfx = (currentPunchSfx + 1) % static_cast<int>(sfxPunch.size());
}

// Its fall.

void WolfArmor::OnKnockOut() {
    saidItsLastLine = false;
    // `WhileDying` does not refresh the signs, so they are dropped here, before the early return
    // for a ball that is not being held.
    SignTheCharge(false);
    DropSign(gunSign, *object);
    DropSign(punchSign, *object);
    if (!chargeBall->IsActive()) return;
    chargeBall->SetActive(false);
    // A ball still held bursts where it is instead of vanishing; its sound does not depend on the
    // blast having been spawned.
    if (const Ref<WarheadExplosion> blast = WarheadExplosion::Spawn(Vec2(chargeBall->Position())))
        blast->faction = faction;
    HXAudio::PlaySfx(sfxWarhead);
}

// Even as it breaks up it lunges once more at the hero, who it no longer harms.
void WolfArmor::WhileDying() {
    // The timer is only read here, not advanced. `Strike` is not called, which is why this lunge
    // does no harm.
    const float t = genericTimer;
    if (t >= Options().marks.bigBlasts && !std::exchange(saidItsLastLine, true)) Action_PlayVoice(vaKO);
    if (t < kLastLungeFrom || t >= kLastLungeEnd) {
        if (t >= kLastLungeEnd) {
            animator->Play("KO");
            animator->speed = 1;
        }
        if (onGround) velocity.y = groundVel = 0;
        return;
    }
    if (t < kLastLungeWindUp) {
        animator->Play("PunchIntro");
        animator->speed = 0.65f;
    } else {
        animator->Play("Punch1");
        animator->speed = 1.5f;
    }
    onGround = false;
    // Twice the braking of a living punch: from 12 a tick it stops after about 40 pixels instead
    // of 80.
    SlowLunge(kDyingPunchSlowing);
    Process360Movement();
}

// It rose from below its place and fell to the pit's floor to fight, so its place is out of reach: the card
// stays where it broke apart.
void WolfArmor::LeaveReward() {
    if (HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID))
        ItemStarCard::Spawn(position);
    // Last, and whether or not a card could be spawned, since the card needs its position.
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
