/*
 * Runs a boss as a state machine: each tick the current `state` method picks a clip, sets a speed,
 * steps the physics and meets other objects, while events of the clips make the jump, fetch the
 * ball and throw it. It lands, then runs to and fro within its walk range as separate timers
 * charge a jump, a slide and the aimed ball. `genericTimer` is shared by the states, so a new use
 * of it must clear it first. Beaten with `splitCount` set, it bursts into smaller copies, and the
 * music, the clock and the reward then depend on which Heralds remain.
 */
#include "game/bosses/herald/herald.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// Health lost between flinches; it also decides how many petals a copy's bar gets.
constexpr float kFlinchStep = 50;
constexpr float kWeakpointSurplus = 150;  ///< Of its weak point's health over its own.
constexpr float kNearby = 400;            ///< The hero wakes it within this, to either side,
constexpr float kViewMargin = 200;        ///< or it wakes as it comes this near the view.

constexpr float kFallWarningTicks = 80;
constexpr Vec2 kFallWarningSize{64, 64};
constexpr Vec2 kDashWarningSize{64, 200};
constexpr float kDashWarningTicks = 120;
constexpr float kGravity = 0.5f;
constexpr Vec2 kWakeFall{0, 3};

constexpr float kIntroSlowdown = 0.5f;
constexpr float kIntroSlowdownTicks = 20;
constexpr float kLandShake = 20;  ///< Times its scale.
constexpr float kLandingEnds = 0.95f;
constexpr float kLandingTicks = 20;
constexpr float kShockwaveSpacing = 32;     ///< Pixels of its half width per shockwave.
constexpr float kNoShockwavesBelow = 0.6f;  ///< Of scale: its copies land softly.

constexpr float kFirstRunSpeed = 2;
constexpr float kRunAcceleration = 0.2f;
constexpr float kStrideAnimation = 0.15f;  ///< Animation speed per pixel per tick.
constexpr Vec2 kWallProbe{128, 144};
constexpr float kWallProbeRadius = 4;
constexpr float kAttackReady = 100;    ///< Ticks of either attack timer.
constexpr float kJumpRoom = 192;       ///< Of its walking range ahead, for a jump attack.
constexpr float kSlideRoom = 160;      ///< And for a slide, also past the hero.
constexpr float kHeldBallPace = 0.5f;  ///< Of the jump timer while it holds the ball.
constexpr float kOffScreenJumpPace = 0.25f;
constexpr float kOffScreenSlidePace = 0.5f;

constexpr float kSlideSpeed = 24;
constexpr float kSlideBraking = 0.5f;
constexpr float kSlideWaveAhead = 64;
constexpr float kSlideWaveSpacing = 2;  ///< Ticks between its waves, less one.
constexpr float kSlideShake = 3;

constexpr float kJumpSpeedX = 12;  ///< Given by its clip and cleared on the next tick.
constexpr float kDashFrom = 3;     ///< Vertical speed at the top of its jump, where it dashes.
constexpr float kDashHang = 15;    ///< Ticks that it hangs still before it dashes.
constexpr float kDashTicks = 40;
constexpr float kDashSpeed = 15;

constexpr float kBallDue = 120;   ///< Ticks of `crosshairTimer`, to fetch or to throw.
constexpr float kBallRest = -60;  ///< After a throw, so that the next ball comes later.
constexpr float kBallStandStill = 5;
constexpr float kBraking = 0.2f;
constexpr float kLockedFrom = 0.1f;  ///< Of the throw's clip.
constexpr float kOffScreenThrowSpeed = 0.7f;

constexpr float kSplitSpeed = 8;
constexpr float kSplitFanStart = 45;  ///< Degrees, to the right; the fan spreads 90 to the left.
constexpr float kSplitFanSpread = 90;
constexpr float kSplitScale = 0.5f;
constexpr float kSplitBarSpread = 200;
constexpr float kSplitBarWidth = 64;
constexpr float kStaggeredBalls = 100;  ///< Ticks, across the fan.
constexpr float kFacingDeadZone = 0.001f;

}  // namespace

DESCRIBE_CLASS(Herald, BossBase) {
    FIELDS(walkRange, runSpeed, jumpPower, projectileAnimator, baseballThrowSpeed, splitCount, splitHealth,
           splitBarSprite, skipIntro, childTorso, childBaseball, crosshair, directionArrow,
           directionArrowCenterOffset, directionArrowHalfLength);
    FIELDS(sfxStep, sfxJump, sfxLand, sfxSlide, sfxAirDash, sfxCreateBaseball, sfxThrowBaseball, sfxSplit,
           sfxBaseballExplode);
    // No state calls `Action_Jump`, `Action_GetBall` or `Action_ThrowBall`: they are events, and
    // the states only play the clips and wait for what the events change.
    EVENTS(PlayStepSound, PlaySoundForward, Action_Jump, CreateWarning, Action_GetBall, Action_ThrowBall);
}

void Herald::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (crosshair.Count() < 3)
        where.ReportAt("crosshair", "`crosshair` needs the crosshair and its two turning rings");
    if (splitCount > kPoolSize)
        where.ReportAt("splitCount", "`splitCount` cannot be above the 8 Heralds that its pool holds");
    if (!childWeakpoint) where.ReportAt("childWeakpoint", "it needs a `childWeakpoint` to be hurt through");
    if (!childTorso) where.ReportAt("childTorso", "it needs a `childTorso` to flash");
}

// `startScale` keeps the size without its sign, since `Tick` mirrors the scale by facing. One that
// skips its intro counts as activated at once and begins by fetching a ball.
void Herald::SetUp() {
    startScale = object->LocalScale().x;
    if (skipIntro) {
        bossActivated = true;
        state = &Herald::State_GetBall;
        slowdownOnLanding = false;
    }
    // The weak point and the torso may lead up to the same renderer, so each renderer found is
    // listed once.
    parts.clear();
    const Object* weakpointPart = childWeakpoint ? childWeakpoint->object : nullptr;
    for (const Object* part : {weakpointPart, static_cast<const Object*>(childTorso.Get())}) {
        const Ref<Renderer> found = part ? part->GetInParents<Renderer>() : nullptr;
        if (found && !parts.Contains(found)) parts.push_back(found);
    }
}

// The crosshair leaves it only now, after its pool was copied, so that each copy has a crosshair of its own.
void Herald::Begin() {
    Boss::Begin();
    lockOn.Bind(crosshair, directionArrow, directionArrowCenterOffset, directionArrowHalfLength);
    if (crosshair.empty() || !crosshair[0]) return;
    Object& mark = *crosshair[0];
    // Without a parent the mark no longer moves or mirrors with the boss, and it takes the boss's
    // name so that it can still be told whose it is.
    if (mark.Parent()) {
        mark.SetParent(nullptr);
        mark.name = object->name + " - " + mark.name;
    }
    mark.SetActive(false);
}

// Puts a reused instance back to a fresh, airborne one that is already activated and so does not
// wait for the hero. `SetUpCopy` replaces several of these values, such as health and scale, for a
// copy.
void Herald::ObjectCreated() {
    BossBase::ObjectCreated();
    state = &Herald::State_Falling;
    health = startHealth;
    // The first flinch is due one step below full health: with a `startHealth` of 400, at 350.
    healthToFlinch = startHealth - kFlinchStep;
    genericFlag = hasBaseball = chargeAttack = slowdownOnLanding = false;
    bossActivated = jumpFlag = true;
    slideAttackTimer = jumpAttackTimer = genericTimer = crosshairTimer = flashTime = 0;
    activationMode = ALWAYS_ACTIVE;
    startScale = scale.x;
    // No slide for the first 150 ticks; `Tick` counts this down and `StartAnAttack` tests it.
    slideRestrictionTimer = 150;
    // The last fall took it apart.
    object->VisitInChildren<SpriteRenderer>([](SpriteRenderer& renderer) { renderer.SetEnabled(true); },
                                            Inactive::Include);
    if (animator) {
        animator->SetEnabled(true);
        animator->Play("Jump_Loop");
    }
    if (childWeakpoint) {
        childWeakpoint->initialHealth = childWeakpoint->health = health + kWeakpointSurplus;
        childWeakpoint->KO = false;
        childWeakpoint->invincibility = childWeakpoint->flashTime = 0;
        childWeakpoint->SetEnabled(true);
    }
}

// The crosshair has no parent once `Begin` has run, so it would stay in view if it were not hidden
// here.
void Herald::OnDeactivation() {
    if (lockOn.Crosshair()) lockOn.Crosshair()->SetActive(false);
}

void Herald::Tick() {
    if (!HXStage::objectsRegistered) return;
    BossBase::Tick();
    const float facing = direction == FACING_RIGHT ? startScale : -startScale;  // Drawn facing right.
    // Rebuilt on each tick, so a scale written elsewhere does not last unless `startScale` changes
    // with it.
    scale = {facing, startScale, 1};
    if (bossActivated && slideRestrictionTimer > 0) slideRestrictionTimer -= HXStage::deltaTime;
    FollowWithTheCrosshair();
    if (bossActivated) StopTheClockOnlyAtTheEnd();
}

// Only the sideways distance counts for the first test, at whatever height the hero is; the second
// takes the view widened by 200 on each side.
bool Herald::ReadyToFight() const {
    const float x = targetPlayer->position.x;
    return (x > position.x - kNearby && x < position.x + kNearby) ||
           OnScreen(kViewMargin, -kViewMargin, kViewMargin, -kViewMargin);
}

// `jumpFlag` has to be set, since `State_Falling` takes the ground as a landing only with it, and
// `slowdownOnLanding` makes this first landing the slowed one.
void Herald::EnterFight() {
    slowdownOnLanding = true;
    jumpFlag = true;
    state = &Herald::State_Falling;
    velocity = kWakeFall;
}

// The shared tail of the states, called after the physics step so that it meets objects from where
// it now stands.
void Herald::Fight() {
    InteractWithObjects();
    ShaderUpdate();
}

// Without an animator a clip counts as finished, so the states that wait for its end move on
// instead of hanging.
float Herald::AnimationTime() const {
    return animator ? animator->NormalizedTime() : 1;
}

void Herald::SetAnimationSpeed(float speed) {
    if (animator) animator->SetFloat("AnimationSpeed", speed);
}

void Herald::State_Falling() {
    // The flag keeps the warning to one, as this state runs on every tick of the fall.
    if (!warningTrigger) {
        fallWarning =
            AttackWarning{.parent = object, .size = kFallWarningSize, .ticks = kFallWarningTicks, .top = true}
                .Show();
        warningTrigger = true;
    }
    if (animator) animator->Play("Jump_Loop");
    SetAnimationSpeed(1);
    if (onGround && jumpFlag) {
        state = &Herald::State_Landing;
        Land(false);
        // The slowed game and the silence last through the landing: `State_Landing` gives back the
        // speed and starts the boss music, so the request is kept in `gscrSlowdownOnLanding`.
        if (slowdownOnLanding) {
            if (bgmBoss) HXAudio::StopMusic();
            gscrSlowdownOnLanding =
                HXStage::SetRequestGameSpeedChange(this, kIntroSlowdown, kIntroSlowdownTicks,
                                                   GameSpeedChangeRequest::GameSpeedChangePriority_Medium);
        }
        // `Land` was told to be silent, so the sound is heard once, and it starts after the music
        // has stopped.
        HXAudio::PlaySfx(sfxLand);
    }
    UpdatePhysics(kGravity);
    Fight();
}

// Shared by a fall and a jump that end on the ground; the jump's sound comes with it.
void Herald::Land(bool withSound) {
    if (animator) animator->Play("Land");
    LandingShockwaves();
    // The shake follows the size: 20 at full scale, 10 for a copy at half scale.
    ScreenShake(startScale * kLandShake);
    if (withSound) HXAudio::PlaySfx(sfxLand);
}

// Pairs of waves start from the centre outwards, one to each side. A half width of 96 gives 96 /
// 32 + 1 = 4 pairs, at 0, 24, 48 and 72 pixels from the middle; the least is two pairs, however
// narrow it is.
void Herald::LandingShockwaves() {
    if (startScale <= kNoShockwavesBelow) return;
    const int waves = Max(static_cast<int>(std::nearbyint(halfWidth / kShockwaveSpacing)), 1) + 1;
    const float feet = position.y - halfHeight;
    for (int i = 0; i < waves; ++i) {
        const float out = halfWidth * static_cast<float>(i) / static_cast<float>(waves);
        for (const float side : {1.0f, -1.0f}) {
            const Ref<SmallShockwave> wave = SmallShockwave::Spawn(position.x + side * out, feet);
            if (!wave) continue;
            wave->SetScale({side, 1, 1});
            wave->angle = angle;
            wave->faction = faction;
        }
    }
}

void Herald::State_Landing() {
    groundVel = 0;
    genericTimer += HXStage::deltaTime;
    // Whichever comes first ends the landing, so a long clip cannot hold it past 20 ticks.
    if (AnimationTime() >= kLandingEnds || genericTimer >= kLandingTicks) {
        // Cleared so that the next jump can wind up on the ground without being taken for a
        // landing.
        jumpFlag = false;
        state = &Herald::State_Running;
        if (slowdownOnLanding) {
            if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
            // Clearing the pointer and the flag together keeps the request from being given back
            // twice and leaves later landings at full speed.
            if (gscrSlowdownOnLanding) HXStage::ResetRequestGameSpeedChange(gscrSlowdownOnLanding);
            gscrSlowdownOnLanding = nullptr;
            slowdownOnLanding = false;
        }
        genericTimer = 0;
    }
    UpdatePhysics(kGravity);
    Fight();
}

// Runs the falling state within the same tick, because its callers return at once and would
// otherwise skip their movement and contacts for that tick.
void Herald::LeaveTheGround() {
    state = &Herald::State_Falling;
    jumpFlag = true;
    chargeAttack = false;
    if (animator) animator->Play("Jump_Loop");
    SetAnimationSpeed(1);
    State_Falling();
}

void Herald::State_Running() {
    if (!onGround) return LeaveTheGround();
    if (animator) animator->Play("Run");
    // One timer serves both halves of the ball. Without a ball it counts only while running, and
    // at 120 it fetches one; with the ball in hand it counts in each state, and the first running
    // tick at 120 or more throws it. A throw leaves it at -60, so the next fetch comes after 180
    // ticks of running.
    if (crosshairTimer >= kBallDue) {
        genericTimer = crosshairTimer = 0;
        if (hasBaseball) {
            state = &Herald::State_ThrowBall;
            if (animator) animator->Play("Throw", 0);
            HXAudio::PlaySfx(sfxThrowBaseball);
            FacePlayer();
        } else {
            state = &Herald::State_GetBall;
            HXAudio::PlaySfx(sfxCreateBaseball);
        }
        return;
    }
    // A blow stops its stride and its movement, but the attack timers further down still run.
    if (HeldByAHit()) {
        SetAnimationSpeed(0);
    } else {
        Run();
    }
    // Tested again because the physics step in `Run` may have carried it off the ground.
    if (onGround) {
        if (position.x < start.x + walkRange.left) {
            direction = FACING_RIGHT;
        } else if (position.x > start.x + walkRange.right) {
            direction = FACING_LEFT;
        }
        StartAnAttack();
    }
    Fight();
}

// Speeds up by 0.2 a tick and skips the slowest speeds by starting at 2. After a turn the old
// speed is worked off first: from -6 it takes about 30 ticks to reach zero and only then jumps to
// 2. The limit is tested before the step, so the speed can end up to one step above `runSpeed`.
void Herald::Run() {
    SetAnimationSpeed(Abs(groundVel) * kStrideAnimation);
    if (direction == FACING_RIGHT && groundVel < runSpeed) {
        if (groundVel >= 0 && groundVel < kFirstRunSpeed) groundVel = kFirstRunSpeed;
        groundVel += kRunAcceleration * HXStage::deltaTime;
    } else if (direction == FACING_LEFT && groundVel > -runSpeed) {
        if (groundVel <= 0 && groundVel > -kFirstRunSpeed) groundVel = -kFirstRunSpeed;
        groundVel -= kRunAcceleration * HXStage::deltaTime;
    }
    // Comes before the physics step, so that a vault's cleared speed or a turn already holds for
    // this tick.
    ProbeTheWall();
    UpdatePhysics(kGravity);
}

// Against a wall it looks above it: terrain there turns it round, open air it vaults into.
void Herald::ProbeTheWall() {
    // The product is positive only if it was moving the way it faces, so standing at a wall or
    // sliding back from it does not count.
    if (!colliderWall || prevGroundVel * Facing() <= 0) return;
    const Vec2 probe{Facing() * kWallProbe.x, kWallProbe.y};
    // The circle is tested around `position` itself, so the boss is moved to the probe point and
    // must be put back before anything else reads it.
    position += probe;
    const bool walled = HXCollision::CheckTerrainCircle(*this, kWallProbeRadius);
    position -= probe;
    if (walled) {
        direction = Opposite(direction);
        return;
    }
    state = &Herald::State_Jumping;
    groundVel = 0;
    // It still stands on the ground here, and with the flag set `State_Jumping` would land it at
    // once; `Action_Jump` sets it at take-off.
    jumpFlag = false;
    chargeAttack = true;
}

bool Herald::StartAnAttack() {
    const bool seen = OnScreen(0, 0, 0, 0);
    const float ballPace = hasBaseball ? kHeldBallPace : 1;
    const float dt = HXStage::deltaTime;
    jumpAttackTimer += dt * ballPace * (seen ? 1 : kOffScreenJumpPace);
    slideAttackTimer += dt * (seen ? 1 : kOffScreenSlidePace);
    const float right = start.x + walkRange.right;
    const float left = start.x + walkRange.left;
    const bool facingRight = direction == FACING_RIGHT;
    // With the right edge at 500, a jump to the right needs a position of 308 or less. A timer
    // that is full without room stays full, so the jump starts as soon as it has turned or moved
    // away.
    const bool roomToJump = facingRight ? position.x <= right - kJumpRoom : position.x >= left + kJumpRoom;
    if (jumpAttackTimer >= kAttackReady && roomToJump) {
        genericTimer = jumpAttackTimer = 0;
        state = &Herald::State_Jumping;
        groundVel = 0;
        jumpFlag = false;
        chargeAttack = true;
        return true;
    }
    if (!seen || slideAttackTimer < kAttackReady || hasBaseball || slideRestrictionTimer > 0) return false;
    // It may start a slide a little past the hero: facing right with the hero at 300, up to but
    // not at 460, provided that the edge of its range is also 160 away.
    const bool roomToSlide = facingRight
                                 ? position.x <= right - kSlideRoom &&
                                       (!targetPlayer || position.x < targetPlayer->position.x + kSlideRoom)
                                 : position.x >= left + kSlideRoom &&
                                       (!targetPlayer || position.x > targetPlayer->position.x - kSlideRoom);
    if (!roomToSlide) return false;
    if (animator) animator->Play("Slide", 0);
    state = &Herald::State_SlideStart;
    SetAnimationSpeed(1);
    genericTimer = slideAttackTimer = 0;
    return true;
}

// It stands still until the clip has played through, which gives the hero time to see the slide
// coming.
void Herald::State_SlideStart() {
    groundVel = 0;
    if (AnimationTime() >= 1) {
        groundVel = Facing() * kSlideSpeed;
        if (animator) animator->Play("Slide_Loop");
        state = &Herald::State_Slide;
        HXAudio::PlaySfx(sfxSlide);
    }
    UpdatePhysics(kGravity);
    Fight();
}

void Herald::State_Slide() {
    if (!onGround) return LeaveTheGround();
    // A blow holds it so fast that not even its fall is tested until it lets go.
    if (HeldByAHit()) return;
    SetAnimationSpeed(1);
    // Zero is the slide's end, whether braking or a stop by something else brought it there.
    if (groundVel == 0) {
        genericTimer = 0;
        state = &Herald::State_Running;
        if (animator) animator->Play("Run");
    } else {
        // Stops exactly at zero, which the test above needs; a plain subtraction could step past
        // it. From 24 at 0.5 a tick the slide lasts about 48 ticks.
        groundVel = MoveTowards(groundVel, 0, kSlideBraking * HXStage::deltaTime);
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer > 0 && groundVel != 0) {
        // The timer has to climb from -2 to above zero, so at one tick per frame the waves come
        // every third tick: -1, 0, then 1 and a wave.
        genericTimer = -kSlideWaveSpacing;
        SlideShockwave();
    }
    UpdatePhysics(kGravity);
    Fight();
}

void Herald::SlideShockwave() {
    const Ref<SmallShockwave> wave =
        SmallShockwave::Spawn(position.x + Facing() * kSlideWaveAhead, position.y - halfHeight);
    if (wave) {
        wave->angle = angle;
        wave->faction = faction;
        wave->SetScale({Facing(), 1, 1});
    }
    ScreenShake(kSlideShake);
}

// Covers the wind-up on the ground, the leap and the choice to dash. Until `Action_Jump` sets
// `jumpFlag`, touching the ground means that it has not left yet; afterwards it means a landing.
void Herald::State_Jumping() {
    if (animator) animator->Play("Jump");
    SetAnimationSpeed(HeldByAHit() ? 0 : 1);
    if (onGround && jumpFlag) {
        state = &Herald::State_Landing;
        genericTimer = 0;
        Land(true);
    }
    // Drops the sideways speed that `Action_Jump` gave, so that it rises straight up.
    if (!onGround) velocity.x = 0;
    // Dashes near the top, once its climb has slowed to 3; with the ball in hand it just comes
    // down again.
    if (chargeAttack && !onGround && !hasBaseball && velocity.y <= kDashFrom) {
        state = &Herald::State_Charge;
        genericTimer = 0;
        if (animator) animator->Play("Charge", 0);
        SetAnimationSpeed(1);
        HXAudio::PlaySfx(sfxAirDash);
    }
    UpdatePhysics(kGravity);
    Fight();
}

void Herald::Action_Jump() {
    onGround = false;
    jumpFlag = true;
    velocity = {Facing() * kJumpSpeedX, jumpPower};
    HXAudio::PlaySfx(sfxJump);
}

// Hangs in the air, then dashes level with its facing. No gravity is applied, since
// `UpdatePhysics` is not called here. Undisturbed, it moves from tick 15 to tick 40, about 25 * 15
// = 375 pixels; the timer also runs while a blow holds it, so a hold shortens the dash.
void Herald::State_Charge() {
    chargeAttack = false;
    genericTimer += HXStage::deltaTime;
    if (genericTimer >= kDashTicks) {
        genericTimer = 0;
        state = &Herald::State_Falling;
        velocity.x = 0;
    } else if ((genericTimer >= kDashHang && childWeakpoint && childWeakpoint->invincibility <= kHitStop) ||
               (childWeakpoint && childWeakpoint->flashTime > kHitStop)) {
        velocity.x = Facing() * kDashSpeed;
        Process360Movement();
    }
    Fight();
}

void Herald::EaseToAStop() {
    if (groundVel < 0) {
        groundVel += kBraking * HXStage::deltaTime;
    } else if (groundVel > 0) {
        groundVel -= kBraking * HXStage::deltaTime;
    }
}

void Herald::State_GetBall() {
    if (animator) animator->Play("Baseball");
    SetAnimationSpeed(1);
    genericTimer += HXStage::deltaTime;
    EaseToAStop();
    // The least time matters without an animator, where the clip counts as finished from the first
    // tick.
    if (genericTimer > kBallStandStill && AnimationTime() >= 1) state = &Herald::State_Running;
    UpdatePhysics(kGravity);
    Fight();
}

void Herald::Action_GetBall() {
    hasBaseball = true;
    // The mark sets out from the boss and then follows the hero.
    lockOn.PlaceAt(position);
    // Keeps it active wherever it goes while it has the ball; `State_ThrowBall` puts the old mode
    // back when its clip ends.
    activationModePrev = activationMode;
    activationMode = ALWAYS_ACTIVE;
    if (childBaseball) childBaseball->SetActive(true);
}

void Herald::State_ThrowBall() {
    SetAnimationSpeed(OnScreen(kViewMargin, -kViewMargin, kViewMargin, -kViewMargin) ? 1
                                                                                     : kOffScreenThrowSpeed);
    EaseToAStop();
    if (AnimationTime() >= 1) {
        crosshairTimer = kBallRest;
        SetAnimationSpeed(1);
        activationMode = activationModePrev;
        state = &Herald::State_Running;
        FacePlayer();
    }
    UpdatePhysics(kGravity);
    Fight();
}

void Herald::Action_ThrowBall() {
    // The lock-on stays in view after this, because `FollowWithTheCrosshair` also shows it for the
    // whole throwing state.
    hasBaseball = false;
    const Vec2 from = childBaseball ? Vec2(childBaseball->Position()) : position;
    const Vec2 toMark = lockOn.Position() - from;
    // The ball's angle stays in radians: its picture is round, and only its flight is aimed.
    const float aim = std::atan2(toMark.y, toMark.x);
    // The floor keeps the division for the fuse below from dividing by zero.
    const float speed = Max(baseballThrowSpeed, 0.001f);
    const Ref<ProjectileBasic> ball = SpawnShot({.at = from,
                                                 .velocity = Vec2(std::cos(aim), std::sin(aim)) * speed,
                                                 .direction = direction,
                                                 .angle = aim,
                                                 .look = projectileAnimator,
                                                 .ending = HXExplodeType::BIGEXPLOSION,
                                                 .sfxExplode = sfxBaseballExplode,
                                                 .owner = this,
                                                 .faction = faction,
                                                 .attackPower = Projectile::kDefaultPower,
                                                 .destroyOnHit = true,
                                                 .ignoreTerrain = true});
    if (!ball) return;
    // The fuse is the flight time to the mark, so the ball bursts there even if the hero has moved
    // on: 600 pixels at speed 10 give 60 ticks.
    ball->explodeTimer = Length(toMark) / speed;
    ball->onExplodeAction = {};
}

void Herald::FacePlayer() {
    if (!targetPlayer) return;
    direction = targetPlayer->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
}

// Called after the state has run, so it sees the state this tick ended in. It also advances
// `crosshairTimer`, on which the fetch and the throw depend, so skipping it would stop the ball
// attack.
void Herald::FollowWithTheCrosshair() {
    const bool throwing = state == &Herald::State_ThrowBall;
    if ((!hasBaseball && !throwing) || state == &BossBase::State_Death) {
        lockOn.Hide();
        if (childBaseball) childBaseball->SetActive(false);
        if (state == &Herald::State_Running) crosshairTimer += HXStage::deltaTime;
        return;
    }
    if (childBaseball) childBaseball->SetActive(true);
    crosshairTimer += HXStage::deltaTime;
    // Past a tenth of the throw's clip the mark stops following, which leaves the hero the rest of
    // the wind-up to get out from under it.
    if (throwing && AnimationTime() > kLockedFrom) {
        lockOn.Show(LockOnCrosshair::kLockedTurn);
        lockOn.Pulse();
    } else {
        if (targetPlayer) lockOn.Follow(targetPlayer->position);
        lockOn.Show(LockOnCrosshair::kFollowTurn);
    }
    if (directionArrow) lockOn.PointArrowAt(position);
    if (!skipIntro && targetPlayer) {
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
    }
}

void Herald::PlayStepSound() {
    HXAudio::PlaySfx(sfxStep);
}

void Herald::PlaySoundForward(Asset<AudioClip> clip) {
    // A clip held at speed 0, as during a blow, makes no sound.
    if (animator && animator->GetFloat("AnimationSpeed") > 0) HXAudio::PlaySfx(clip);
}

void Herald::CreateWarning() {
    AttackWarning{.parent = object,
                  .size = kDashWarningSize,
                  .ticks = kDashWarningTicks,
                  .left = direction == FACING_RIGHT,
                  .right = direction == FACING_LEFT}
        .Show();
}

// Leaves out itself, those resting in the pool and those with no health left.
int Herald::OthersStanding() const {
    int standing = 0;
    for (const Herald& other : Active()) {
        if (&other != this && other.object->IsActiveInScene() && other.health > 0) ++standing;
    }
    return standing;
}

// The loop returns on the first Herald it meets, so a registered one counts as beaten only when no
// Herald is active, copies included.
bool Herald::IsBeaten() const {
    if (!IsRegistered()) return health <= 0;
    for ([[maybe_unused]] const Herald& herald : Active()) return false;
    return true;
}

// Its fall slows the game and ends the music only when no other Herald stands to fight on.
void Herald::AfterFlinch() {
    if (health <= 0) keepsMusicPlaying = skipIntro || OthersStanding() > 0;
}

// Relies on `AfterFlinch` having stored the answer at the blow that took its last health.
bool Herald::SlowsOnKnockOut() const {
    return !keepsMusicPlaying;
}

// Its bar stops the clock only when its fall ends the fight: not when it bursts into copies, nor while a copy
// still stands.
void Herald::StopTheClockOnlyAtTheEnd() {
    // Set anew on each tick, since the number of others standing changes during the fight.
    if (const Ref<HXBossHud> hud = object->Get<HXBossHud>())
        hud->stopTimerOnDeath = splitCount < 1 && OthersStanding() == 0;
}

void Herald::OnKnockOut() {
    // It hands the fight on to its copies instead of bursting.
    if (splitCount >= 1) deathExplosion = nullptr;
}

void Herald::WhileDying() {
    if (animator) animator->Play("Defeated");
    SetAnimationSpeed(1);
}

void Herald::OnClimax() {
    if (splitCount >= 1) Split();
}

void Herald::Split() {
    for (int i = 0; i < splitCount; ++i) {
        // A lone copy goes straight up.
        const float fan = splitCount > 1 ? static_cast<float>(i) / static_cast<float>(splitCount - 1) : 0.5f;
        const Ref<Herald> copy = Spawn(position);
        // A spawn that yields nothing is skipped, and the fight goes on with fewer copies.
        if (copy) SetUpCopy(*copy, fan);
    }
    HXAudio::PlaySfx(sfxSplit);
}

void Herald::SetUpCopy(Herald& copy, float fan) const {
    copy.onGround = false;
    // For three copies `fan` is 0, 0.5 and 1, which gives 45, 90 and 135 degrees: up to the right,
    // straight up and up to the left.
    copy.velocity = Direction(fan * kSplitFanSpread + kSplitFanStart) * kSplitSpeed;
    // The cosine of 90 degrees is seldom exactly zero in floats, so without the dead zone a
    // rounding error would choose the facing of a copy that goes straight up.
    if (copy.velocity.x > kFacingDeadZone) {
        copy.direction = FACING_RIGHT;
    } else if (copy.velocity.x < -kFacingDeadZone) {
        copy.direction = FACING_LEFT;
    } else {
        copy.direction = direction;
    }
    copy.scale.x = copy.scale.y = kSplitScale;
    // `Tick` rebuilds the scale from this, so setting `scale` alone would last one tick. It also
    // softens the copy's landings.
    copy.startScale = kSplitScale;
    // Halved to match `kSplitScale`; the two have to change together.
    copy.halfWidth = halfWidth / 2;
    copy.halfHeight = halfHeight / 2;
    // Copies patrol the same stretch as the one that burst, not one centred on where it fell.
    copy.start = start;
    copy.walkRange = walkRange;
    // Ends the chain: a copy does not burst into further copies.
    copy.splitCount = 0;
    // Spreads their balls out: three copies start at 0, 50 and 100, so they fetch the first one
    // after 120, 70 and 20 ticks of running.
    copy.crosshairTimer = fan * kStaggeredBalls;
    if (copy.lockOn.Crosshair()) {
        copy.lockOn.PlaceAt(copy.position);
        copy.lockOn.Crosshair()->SetLocalScale(1, 1, 1);
    }
    copy.health = splitHealth;
    copy.healthToFlinch = splitHealth - kFlinchStep;
    if (copy.childWeakpoint)
        copy.childWeakpoint->initialHealth = copy.childWeakpoint->health = splitHealth + kWeakpointSurplus;
    if (const Ref<HXBossHud> hud = copy.object->Get<HXBossHud>()) {
        // Sets the bars side by side: three copies get offsets of -100, 0 and 100.
        hud->healthBarOffset.x = fan * kSplitBarSpread - kSplitBarSpread / 2;
        hud->maxHealth = splitHealth;
        // One petal for each flinch step, with a started step counted whole: 120 health gives 3.
        hud->maxPetals = static_cast<int>(std::ceil(splitHealth / kFlinchStep));
        hud->barWidth = kSplitBarWidth;
        hud->SetBarSprite(splitBarSprite);
        hud->MoveIn();
    }
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
}

void Herald::LeaveReward() {
    int standing = 0;
    // It is still active and counts itself, so one or none means that it is the last. Health is
    // not tested, unlike in `OthersStanding`: of two that are falling, the first to get here
    // leaves no card and the second does.
    for (const Herald& herald : Active()) {
        if (herald.object->IsActiveInScene()) ++standing;
    }
    if (standing <= 1 && bgmBoss &&
        HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        // With no place to fly to, it stays where the last of them fell.
        ItemStarCard::Spawn(position);
    }
    Shade::Spawn(position);
    // Comes last, because the count above includes it and both spawns use its position.
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
