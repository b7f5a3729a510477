/*
 * Drives an assist that jumps in, then repeats a windup and a flight until the fifth launch, which
 * bursts and carries her out of the arena. State_DragonBoostPt1 charges and aims, Launch sets the
 * speed, and State_DragonBoostPt2 either returns to the windup or begins the exit in
 * State_DragonBoostPt3. `boostCount` and `genericTimer` steer this loop.
 */
#include "game/player/assists/assist_dizuz.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/player/assists/assist_caller.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kLaunches = 5;
constexpr float kFirstWindupHeadStart = 10;
constexpr Vec2 kAimPoint{0, 64};      ///< From the boss.
constexpr float kLevelBand = 11.25f;  ///< Degrees either side of straight ahead.
constexpr float kLevelSpeed = 18;
constexpr float kAimedSpeed = 30;
constexpr float kBurstLift = 7;
constexpr float kExitGravity = 0.375f;

const FillsDamageSlot<AssistDizuz> check(DamageSlot::Assist, HXAssist::DamageCheck_Assist,
                                         RankOf(BossCharacterID::DIZUZ));

}  // namespace

DESCRIBE_CLASS(AssistDizuz, BoostingAssist) {
    FIELDS(jumpUpSpeed, dragonBoostWindup, boostInterval, dragonBoostCrash, targetAngle, sfxBoostStart);
    EVENTS(Action_FaceBoss);
}

void AssistDizuz::Activate(AssistCaller& boss) {
    Join(boss, &AssistDizuz::State_Idle);
    JumpIn({0, jumpUpSpeed});
    // Objects of this class are pooled, so a reused one could still hold the count of its last
    // visit and burst too early.
    boostCount = 0;
}

void AssistDizuz::Action_FaceBoss() {
    if (targetBoss) Action_FaceX(targetBoss->position.x);
}

void AssistDizuz::State_Idle() {
    state = &AssistDizuz::State_Jumpup;
}

void AssistDizuz::State_Jumpup() {
    const bool hasLanded = FallOntoFloor();
    Action_FaceBoss();
    if (!hasLanded) return;
    attackStats = &AssistDizuz::AttackStats_Dragonboost;
    SetPlayerAnimation("Idle", kFromStart);
    terrainCollision = false;
    state = &AssistDizuz::State_DragonBoostPt1;
    // The first windup starts at 10, so with the default of 30 it has 20 ticks left to run.
    genericTimer = kFirstWindupHeadStart;
    energy = 0;
}

void AssistDizuz::State_DragonBoostPt1() {
    if (onGround) {
        ApplyGroundForces();
        angle = 0;
    } else {
        Action_FaceBoss();
    }
    // Tested before aiming, so Launch uses the aim of the previous tick.
    if (genericTimer >= dragonBoostWindup) return Launch();
    if (genericTimer == 0) HXAudio::PlaySfx(sfxBoostStart);
    genericTimer += HXStage::deltaTime;
    Aim();
    ShowCharge();
    Process360Movement();
}

void AssistDizuz::Aim() {
    boostsLevel = !dragonBoostCrash;
    // A crash boost keeps the given `targetAngle`, and the first launch stays level.
    if (dragonBoostCrash || boostCount == 0) return;
    Action_FaceBoss();
    const float ahead = direction == FACING_RIGHT ? 0 : 180;
    targetAngle = targetBoss ? WrapAngle(AngleOf(targetBoss->position + kAimPoint - position)) : ahead;
    // Facing right, a boss at 10 degrees gets a level flight, and one at 20 an aimed flight at the
    // higher speed.
    boostsLevel = Abs(DeltaAngle(ahead, targetAngle)) <= kLevelBand;
}

void AssistDizuz::Launch() {
    if (!boostsLevel) {
        velocity = Direction(targetAngle) * kAimedSpeed;
        onGround = false;
    } else if (onGround) {
        // Multiplying by the facing on both sides lets one Max serve both directions: facing left,
        // a speed of -25 is kept, while 5 becomes -18.
        groundVel = Facing() * Max(kLevelSpeed, groundVel * Facing());
    } else {
        velocity = {Facing() * kLevelSpeed, 0};
    }
    Ignite();
    ++boostCount;
    SetPlayerAnimation("Dragonboost");
    state = &AssistDizuz::State_DragonBoostPt2;
}

void AssistDizuz::State_DragonBoostPt2() {
    genericTimer += HXStage::deltaTime;
    // Launch has already counted this flight, so the fifth one bursts on its first tick and the
    // four before it run their interval.
    if (boostCount >= kLaunches) {
        Burst();
        velocity.y = kBurstLift;
        state = &AssistDizuz::State_DragonBoostPt3;
    } else {
        LeanIntoFlight();
        if (genericTimer > boostInterval) {
            // Stops her completely, so the next windup does not begin with the speed of the last
            // flight.
            velocity = {};
            groundVel = genericTimer = 0;
            state = &AssistDizuz::State_DragonBoostPt1;
        }
    }
    Process360Movement();
}

/// She covers twice the height that her speed would give, which makes her exit a tall, quick arc.
void AssistDizuz::State_DragonBoostPt3() {
    SetPlayerAnimation("Jumping", kAfterBurst);
    Process360Movement();
    angle = groundAngle;
    position.y += velocity.y * HXStage::deltaTime;
    velocity.y -= kExitGravity * HXStage::deltaTime;
    RotatePlayerUpright();
    ApplyGroundForces();
    ApplyAirForces(Steering::Ignored);
    LeaveIfBelowArena();
}

void AssistDizuz::AttackStats_Dragonboost() {
    SetAttackValues(
        {.hitstun = 5, .power = 5, .enemyInvTime = 6, .leastKnockback = 4.5f, .sfx = HXAudio::SFX_HIT_HEAVY});
}

}  // namespace headlong
