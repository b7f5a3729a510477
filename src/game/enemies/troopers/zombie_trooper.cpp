/*
 * Drives the buried trooper through its states: it waits, emerges, walks, leaps, lands and walks
 * again. The states share genericTimer, which in turn measures the rise, the wait for the next
 * leap and the crouch, so where it is reset matters. Steps come from the Action_Step event, while
 * leaps are started by State_Walk. Acid from steps, trails and landings all passes through
 * ThrowAcid.
 */
#include "game/enemies/troopers/zombie_trooper.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/enemies/troopers/acid_ball.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRiseRate = 3;    ///< Of the emerging timer, per tick.
constexpr float kRiseTicks = 32;  ///< Of that timer.
constexpr float kRiseCap = 64;
constexpr float kStepFriction = 0.25f;
constexpr float kAirCooling = 0.2f;  ///< Of the leap timer, each tick off the ground.
constexpr float kGravity = 0.5f;
constexpr float kWaterGravity = 0.25f;
constexpr float kLeapGravity = 0.375f;
constexpr float kLeapWaterGravity = 0.1875f;
constexpr float kAirPull = 0.35f;
constexpr float kCrouchTicks = 3;      ///< It leaves the ground no sooner, and ...
constexpr float kTakeOffPoint = 0.7f;  ///< ... once this much of its crouch has played.
constexpr float kStepDropShare = 0.5f;
constexpr float kBurnDamage = 0.5f;
constexpr Vec2 kLandingThrow{2, 4};  ///< Of each ball thrown on landing, mirrored for the left one.
constexpr float kSoundMargin = 150;  ///< Pixels beyond the view in which its leap is heard.
constexpr Vec2 kWarningBox{64, 64};

}  // namespace

DESCRIBE_CLASS(ZombieTrooper, TrooperBase) {
    FIELDS(underground, jumpDelay, jumpHeightVariation, checkLayersForAttacks, sfxBurrow, sfxJump);
    EVENTS(Action_Step);
}

void ZombieTrooper::CheckContent(const Node& where) const {
    TrooperBase::CheckContent(where);
    if (sfxBurrow.Count() == 0 || sfxJump.Count() == 0)
        where.Report("it needs at least one burrowing sound and one leaping sound");
}

void ZombieTrooper::Begin() {
    RegularEnemy::Begin();
    if (!underground) {
        // EnterRespawnState always returns to the buried state, so one placed walking needs a
        // start below its standing place. This has to follow the base Begin, which records start.
        start.y -= kBuriedDepth;
        state = &ZombieTrooper::State_Walk;
    }
}

bool ZombieTrooper::CanBeTargeted() const {
    return state != &ZombieTrooper::State_Default && TrooperBase::CanBeTargeted();
}

// It shambles on through blows, in the air too.
bool ZombieTrooper::RunsWhileReeling() const {
    // These states go on through blows, so they handle a hit themselves: each takes the result of
    // InteractWithObjects and holds back its next move on a struck tick. Waiting and emerging are
    // not listed and do pause.
    return state == &ZombieTrooper::State_Walk || state == &ZombieTrooper::State_Jump ||
           state == &ZombieTrooper::State_Land || TrooperBase::RunsWhileReeling();
}

void ZombieTrooper::State_Default() {
    animator->Play("Hide");
    hbWeakpoint.enabled = false;
    if (CheckForTargetInRange(detectRange.x, detectRange.y)) {
        WhiteBurst::Spawn(position);
        hbWeakpoint.enabled = true;
        // State_Appear reads this timer as the distance risen, so a leftover value would make it
        // jump up or skip the rise.
        genericTimer = 0;
        HXAudio::PlayOneOf(sfxBurrow);
        state = &ZombieTrooper::State_Appear;
    }
    animator->speed = 1;
}

// It rises along its own up, a little under 32 pixels.
void ZombieTrooper::State_Appear() {
    if (genericTimer < kRiseTicks) {
        animator->Play("Emerge");
        animator->speed = 1;
        const float rise = Min(genericTimer, kRiseCap);
        // The rise is taken before the timer advances. At one tick per step the timer reads 0, 3,
        // up to 30, so it stops 30 pixels up with the timer at 33. State_Walk does not clear that,
        // so the first leap comes sooner than jumpDelay alone suggests.
        genericTimer += kRiseRate * HXStage::deltaTime;
        position = start + rise * Vec2(CosDeg(angle + 90), SinDeg(angle + 90));
    } else if (animator->Finished()) {
        state = &ZombieTrooper::State_Walk;
    }
}

void ZombieTrooper::State_Walk() {
    const float t = HXStage::deltaTime;
    animator->Play("Walking");
    hbWeakpoint.enabled = true;
    const bool struck = InteractWithObjects();
    // Terrain movement waits until invincibility has run down to 1, while the timer, pursuit and
    // friction go on.
    if (invincibility <= 1) Process360Movement();
    angle = groundAngle;
    Pursue();
    // Friction eats the speed of the last step and stops at zero: 2 becomes 1.75 after one tick.
    // If Pursue has just turned it round, the old speed has the wrong sign and is clamped to 0 at
    // once.
    groundVel = direction == FACING_RIGHT ? Max(groundVel - kStepFriction * t, 0.0f)
                                          : Min(groundVel + kStepFriction * t, 0.0f);
    // Time off the ground drains the wait instead of filling it: five ticks in the air undo one on
    // the ground.
    genericTimer = onGround ? genericTimer + t : Max(genericTimer - kAirCooling * t, 0.0f);
    if (!struck && genericTimer >= jumpDelay) {
        StartLeap(false);
    } else if (!struck && colliderWall) {
        groundVel = 0;
        StartLeap(true);
    } else {
        UpdateGravity(kGravity, kWaterGravity);
        animator->speed = 1;
    }
}

void ZombieTrooper::StartLeap(bool offWall) {
    jumpPerformed = false;
    jumpOnWallCollision = offWall;
    acidTimer = 0;
    acidLimitTimer = 0;
    state = &ZombieTrooper::State_Jump;
    animator->Play("Jumping");
    // A wall leap keeps the elapsed timer and gives neither sound nor warning. If that timer
    // already exceeds kCrouchTicks, the clip's progress alone holds back the take-off.
    if (offWall) return;
    genericTimer = 0;
    if (NearSound::Heard(position, kSoundMargin)) HXAudio::PlayOneOf(sfxJump);
    AttackWarning{.parent = object, .size = kWarningBox, .ticks = kWarningTicks, .left = true, .right = true}
        .Show();
}

void ZombieTrooper::State_Jump() {
    hbWeakpoint.enabled = true;
    const bool struck = InteractWithObjects();
    genericTimer += HXStage::deltaTime;
    // Before this point it crouches. After it, the first pass takes off and can fly in the same
    // tick, since Action_Jump clears onGround. Ground contact on a later tick means landing, put
    // off while it is being struck.
    if (genericTimer >= kCrouchTicks && animator->NormalizedTime() >= kTakeOffPoint) {
        if (!jumpPerformed) TakeOff();
        if (onGround) {
            if (!struck) Land();
        } else {
            FlyStep();
        }
    }
    Process360Movement();
    animator->speed = 1;
}

// Off a wall it always leaps alike; a leap of its own goes a little higher or lower each time.
void ZombieTrooper::TakeOff() {
    // Marked before the ground test so that one already in the air gets no second push; it flies
    // on with the velocity it has.
    jumpPerformed = true;
    groundVel = 0;
    if (!onGround) return;
    const float height =
        jumpOnWallCollision ? kWallLeap : jumpVelocity.y + Random::Float(0, jumpHeightVariation);
    Action_Jump(jumpVelocity.x, height);
}

void ZombieTrooper::Land() {
    genericTimer = 0;
    velocity = {0, 0};
    groundVel = 0;
    DropGroundFallbackTimer();
    animator->Play("Landing", 0);
    state = &ZombieTrooper::State_Land;
    angle = groundAngle;
    // Mirrored throws of (-2, 4) and (2, 4), both large and both naming this trooper as parent.
    for (const float side : {-1.0f, 1.0f}) ThrowAcid({kLandingThrow.x * side, kLandingThrow.y}, true, true);
}

void ZombieTrooper::FlyStep() {
    const float t = HXStage::deltaTime;
    position.y += velocity.y * t;
    // A wall leap of 9 in dry air loses 0.375 a tick, so it climbs for 24 ticks to about 112
    // pixels; in water it climbs for 48.
    velocity.y -= (inWater ? kLeapWaterGravity : kLeapGravity) * t;
    // The pull only adds speed up to walkSpeed, never past it, and a leap already faster than that
    // is not slowed.
    if (direction == FACING_RIGHT && velocity.x < walkSpeed) {
        velocity.x = Min(velocity.x + kAirPull * t, walkSpeed);
    } else if (direction == FACING_LEFT && velocity.x > -walkSpeed) {
        velocity.x = Max(velocity.x - kAirPull * t, -walkSpeed);
    }
    TrailAcid();
    BurnPlayers();
}

void ZombieTrooper::TrailAcid() {
    if (acidLimitTimer > kTrailLength) return;
    acidTimer += HXStage::deltaTime;
    if (acidTimer >= kTrailEvery) {
        // Resetting to zero drops any excess over kTrailEvery. At one tick per step the first ball
        // falls on the fourth tick of flight, and the trail ends after thirty.
        acidTimer = 0;
        ThrowAcid({velocity.x * kStepDropShare, 0}, true, false);
    }
    acidLimitTimer += HXStage::deltaTime;
}

// Its body burns whoever it touches in a leap, never more than one burn at a time.
void ZombieTrooper::BurnPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        // A player still invincible is passed over, so staying in contact does not queue a burn on
        // every tick of the leap.
        if (player.invincibilityTime > 0) continue;
        if (!HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch,
                                    {.checkLayers = checkLayersForAttacks}))
            continue;
        PendingHurt{.damage = kBurnDamage}.On(
            player, HurtSource::Box(*this, hbAttack, {.checkLayers = checkLayersForAttacks}));
    }
}

void ZombieTrooper::State_Land() {
    hbWeakpoint.enabled = true;
    const bool struck = InteractWithObjects();
    if (!struck && animator->Finished()) state = &ZombieTrooper::State_Walk;
    Process360Movement();
    animator->speed = 1;
}

void ZombieTrooper::Action_Step() {
    // One step sets the speed afresh and State_Walk's friction wears it away, which makes the gait
    // jerky. With walkSpeed 4 the push lasts 16 ticks, and the drop flies off at 2.
    groundVel = walkSpeed * Facing();
    ThrowAcid({groundVel * kStepDropShare, 0}, false, true);
}

void ZombieTrooper::ThrowAcid(Vec2 flight, bool large, bool asThrower) {
    const Ref<AcidBall> ball = AcidBall::Spawn(position);
    if (!ball) return;
    ball->velocity = flight;
    ball->splitOnImpact = large;
    ball->faction = faction;
    ball->checkLayersForAttacks = checkLayersForAttacks;
    // Trail balls pass false here and so are given no parent, though they still carry the
    // trooper's faction.
    if (asThrower) ball->parentObject = this;
}

}  // namespace headlong
