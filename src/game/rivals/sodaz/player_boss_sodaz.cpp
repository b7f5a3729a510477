/*
 * Runs Sodaz's fight as a state machine steered by two shared values: `genericTimer`, which paces
 * the states, and `nextAttack`, which picks the move. At 0 a falling jump becomes an air fan and
 * leaves 1; an odd value brings a ground fan from the run and moves on by one; above 1, a full
 * meter turns a falling jump into the crossing, which draws a new value. The states only start the
 * clips: the cards leave when events in those clips call the `Action_` methods, so `CheckContent`
 * insists on these events. After a fan she runs on or pauses, and after the crossing she drops
 * back into her jump.
 */
#include "game/rivals/sodaz/player_boss_sodaz.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "game/items/projectiles/projectile.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRunBeforeJump = 50;
constexpr float kPauseTicks = 40;
// Her timer as she leaves a pause with a fan due or the clock stopped. A ground fan waits for
// zero, so being negative it gives her a stretch of running first.
constexpr float kPauseAfterGroundFan = -30;
constexpr float kFanTicks = 50;                      ///< At least, of a fan,
constexpr float kFanClipEnd = 0.8f;                  ///< and this much of its clip.
constexpr float kRunOnLeast = -20, kRunOnMost = 40;  ///< Of her timer, running on after a fan.
constexpr float kCrossingRest = -60;                 ///< Of her timer, as she falls from the crossing.
constexpr Vec2 kHand{32, 10};                        ///< From her middle, turned with her.
constexpr float kDualCardDrop = 45;                  ///< Degrees below her heading.
constexpr int kFollowUps = 3;                        ///< Two in three run on after a fan.

}  // namespace

DESCRIBE_CLASS(PlayerBossSodaz, PlayerBoss) {
    FIELDS(cardAnimator, dualCardAnimator, sfxThrowCard, sfxThrowDualCard);
    // `CheckContent` looks for the two throwing methods by these same names in the clips' events,
    // so a renamed method must be changed in both places and in the clips.
    EVENTS(Action_ThrowCard, Action_ThrowDualCard, Action_ResetCardAngle);
}

// Reports content that would leave her attacks without effect: a fan whose clip lacks its event
// would play to its end and throw nothing. One matching event anywhere in a state of the right
// name is enough.
void PlayerBossSodaz::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    CheckClips(where, {"Throw", "AirThrow", "AirSpecial"}, true);
    if (!cardAnimator) where.Report("her cards need their `cardAnimator`");
    if (!dualCardAnimator) where.Report("her special's cards need their `dualCardAnimator`");
    // Her crossing turns at its ends, enabled or not.
    if (walkRange.left >= 0 || walkRange.right <= 0)
        where.Report(
            "her `walkRange` must reach to either side of where she stands: her crossing turns at its ends");
    const Ref<Animator> clips = object->Get<Animator>();
    // Without a controller there are no events to look through.
    if (!clips || !clips->Controller()) return;
    const std::pair<std::string_view, std::string_view> calls[] = {{"Throw", "Action_ThrowCard"},
                                                                   {"AirThrow", "Action_ThrowCard"},
                                                                   {"AirSpecial", "Action_ThrowDualCard"}};
    for (const auto& [clip, method] : calls) {
        bool found = false;
        for (const AnimatorState& state : clips->Controller()->states) {
            if (state.name != clip) continue;
            for (const ClipEvent& event : state.events) found = found || event.method == method;
        }
        if (!found) where.Report(fmt::format("\"{}\" must call `{}`: it is how the cards fly", clip, method));
    }
}

// A pause; with the clock stopped, for longer.
void PlayerBossSodaz::State_Idle() {
    if (InteractWithObjects()) return;
    Process360Movement();
    // Both directions are released so that the steering below brings her to rest instead of
    // running her on.
    input.left = input.right = false;
    if (onGround) {
        MoveOnGround(Steering::Obeyed);
        angle = groundAngle;
        ApplyGroundAnimation();
        if (genericTimer > kPauseTicks) {
            state = &PlayerBossSodaz::State_Running;
            // Otherwise the timer keeps its value of just over 40, and she needs only about 10
            // more to pass `kRunBeforeJump`. From -30 it has 80 to go before a jump, or 30 before
            // a fan.
            if (nextAttack == 1 || !HXStage::timeEnabled) genericTimer = kPauseAfterGroundFan;
        }
    } else {
        MoveInAir(Steering::Obeyed);
        AirFixUp();
    }
    genericTimer += HXStage::deltaTime;
}

// The fan is tested before the jump, so an odd `nextAttack` wins even when the timer is already
// past 50. With the clock stopped she never jumps from here but stands for a while instead.
// `EndRunningStep` closes the step even when a new state has just been chosen.
void PlayerBossSodaz::State_Running() {
    if (!RunStep()) return;
    angle = groundAngle;
    if (nextAttack % 2 == 1 && genericTimer >= 0) {
        ++nextAttack;
        StartThrow("Throw");
    } else if (genericTimer > kRunBeforeJump && !HXStage::timeEnabled) {
        StandAWhile(&PlayerBossSodaz::State_Idle);
    } else if (genericTimer > kRunBeforeJump) {
        Jump(&PlayerBossSodaz::State_Jumping);
    }
    EndRunningStep();
}

// Shared by both fans. The timer restarts because `State_ThrowCards` measures the fan with it, and
// `cardAngle` because it sets how low each card flies.
void PlayerBossSodaz::StartThrow(const char* clip) {
    cardAngle = 0;
    SetPlayerAnimation(clip);
    genericTimer = 0;
    state = &PlayerBossSodaz::State_ThrowCards;
    combo = false;
    Action_StopSound();
}

void PlayerBossSodaz::State_Jumping() {
    if (!JumpStep(&PlayerBossSodaz::State_Running)) return;
    // Attacks wait for the fall. A timer at or below zero also holds them back, which is how the
    // rest after a crossing works.
    if (genericTimer <= 0 || velocity.y >= 0) return;
    if (nextAttack == 0) {
        nextAttack = 1;
        StartThrow("AirThrow");
    } else if (nextAttack > 1 && energy >= kFullEnergy) {
        specialAttackDirection = 0;
        nextAttack = Random::Int(0, 3);
        combo = false;
        genericTimer = 0;
        SetPlayerAnimation("AirSpecial");
        // She turns her back on the way she is moving, while `targetDir` keeps that way. The first
        // cards therefore fly out behind her.
        direction = Opposite(direction);
        targetDir = velocity.x > 0 ? 1 : -1;
        state = &PlayerBossSodaz::State_DualCrash;
        energy = 0;
    }
}

// Applies no forces and no movement step of its own, so the speed of the run or jump is kept for
// the state that follows. A fan must outlast both limits: more than 50 ticks and 0.8 of its clip,
// so a slow clip is not cut off before its later cards.
void PlayerBossSodaz::State_ThrowCards() {
    SetPlayerAnimation(onGround ? "Throw" : "AirThrow");
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kFanTicks && animator && animator->NormalizedTime() >= kFanClipEnd &&
        ChooseAfterTheFan())
        return;
    CheckBoundaries();
    InteractWithObjects();
}

// Returns true only when it has already done the boundary and object checks, so that the caller
// does not do them twice in one tick.
bool PlayerBossSodaz::ChooseAfterTheFan() {
    const bool runsOn = Random::Int(0, kFollowUps) != 0;
    if (!onGround) SetPlayerAnimation("Jumping", kFromMiddle);
    if (runsOn) {
        state = &PlayerBossSodaz::State_Running;
        // On the ground the spread varies the next jump: from -20 the timer has 70 to go, from 40
        // only 10.
        genericTimer = onGround ? Random::Float(kRunOnLeast, kRunOnMost) : 0;
        if (!onGround) return false;
        CheckBoundaries();
        InteractWithObjects();
        return true;
    }
    state = &PlayerBossSodaz::State_Idle;
    genericTimer = 0;
    return false;
}

// Across the yard in the air, turning at the ends of her walk range.
void PlayerBossSodaz::State_DualCrash() {
    // Cleared on every tick, so she holds her height throughout the crossing.
    velocity.y = 0;
    angle = 0;
    genericTimer += HXStage::deltaTime;
    velocity.x = Clamp(velocity.x + acceleration * HXStage::deltaTime * static_cast<float>(targetDir),
                       -kCrossingSpeed, kCrossingSpeed);
    // Only the pull changes here, not the speed: she overshoots the end a little while
    // `acceleration` brings her round.
    if (position.x < start.x + walkRange.left) targetDir = 1;
    if (position.x > start.x + walkRange.right) targetDir = -1;
    if (genericTimer > kCrossingTicks) {
        // `State_Jumping` starts no attack until the timer is above zero, so she cannot go
        // straight from the crossing into another one or a fan.
        genericTimer = kCrossingRest;
        state = &PlayerBossSodaz::State_Jumping;
    }
    if (InteractWithObjects()) return;
    CheckBoundaries();
    Process360Movement();
}

// Facing right and level, the hand is 32 to the right of her middle and 10 above it; facing left,
// 32 to the left at the same height.
Vec2 PlayerBossSodaz::HandPoint() const {
    const float c = CosDeg(angle), s = SinDeg(angle);
    if (direction == FACING_RIGHT)
        return position + Vec2(kHand.x * c + kHand.y * s, kHand.y * c + kHand.x * s);
    return position + Vec2(-kHand.x * c + kHand.y * s, kHand.y * c - kHand.x * s);
}

// Each card from her hand: it does a shot's usual damage and is spent on what it hits, whatever its pooled
// copy last did.
void PlayerBossSodaz::ThrowCard(const Asset<AnimatorController>& look, Vec2 velocity, HXDirection facing,
                                float heading) {
    SpawnShot({.at = HandPoint(),
               .velocity = velocity,
               .direction = facing,
               .angle = heading,
               .look = look,
               .ending = HXExplodeType::WHITEBURST,
               .owner = this,
               .faction = faction,
               .attackPower = Projectile::kDefaultPower,
               .destroyOnHit = true,
               .ignoreTerrain = false});
}

// A standing fan starts 20 degrees up and each card flies 10 lower; an air fan starts level.
void PlayerBossSodaz::Action_ThrowCard() {
    const bool fromTheAir = animator && animator->IsPlaying("AirThrow");
    // Standing level, the cards leave at 20, 10, 0 and -10 degrees and so on; in the air at 0,
    // -10, -20. At 20 degrees the speed of 16 splits into about 15 across and 5.5 up.
    const float c = (fromTheAir ? angle : angle + kStandingFanTop) - kFanStep * static_cast<float>(cardAngle);
    const float across = direction == FACING_RIGHT ? kCardSpeed : -kCardSpeed;
    ThrowCard(cardAnimator, {across * CosDeg(c), kCardSpeed * SinDeg(c)}, direction, c);
    ++cardAngle;
    Action_PlaySound(sfxThrowCard);
}

void PlayerBossSodaz::Action_ThrowDualCard() {
    const float b = angle - kDualCardDrop;
    const bool right = direction == FACING_RIGHT;
    // The facing is fixed to the right because the angle alone carries the heading. Level and
    // facing left, `b` is -45 and the card is turned to 225 degrees, down and to the left, as its
    // velocity is.
    ThrowCard(dualCardAnimator,
              {(right ? kDualCardSpeed : -kDualCardSpeed) * CosDeg(b), kDualCardSpeed * SinDeg(b)},
              FACING_RIGHT, right ? b : 180 - b);
    Action_PlaySound(sfxThrowDualCard);
}

}  // namespace headlong
