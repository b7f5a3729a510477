/*
 * Turns held directions, slopes, gravity and water into speeds on the stage object, and keeps its
 * clips and sounds in step with what it does. On the ground the forces work on the single speed
 * `groundVel` along the surface; in the air they work on `velocity`, and FallOffIfSlow converts
 * the one into the other. `inputLock` and `skidTimer` carry a slide or a skid from tick to tick.
 * SetPlayerAnimation records the wanted clip, CheckAnimation later notes whether the animator took
 * it up, and RepairAnimation starts it again if not.
 */
#include "game/runtime/character_body.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/runtime/terrain/sheer_face.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kSprintSpeed = 14;
constexpr float kCreepSpeed = 3;  ///< Below it, starting and stopping are quicker.
constexpr float kSkidTicks = 16;
constexpr float kSlideTicks = 30;  ///< Of a locked slide down a slope too steep to stand on.

// In ticks, so the per-tick amounts below are multiplied by it and the tick timers run down by it.
float Dt() {
    return StageTime::deltaTime;
}

}  // namespace

DESCRIBE_RECORD(MoveStats) {
    FIELDS(topSpeed, acceleration, deceleration, airAceleration, skidDeceleration, skidThreshold);
    FIELDS(gravityStrength, jumpStrength, jumpRelease, climbingSpeed);
}

void CharacterBody::ApplyGroundForces(Steering steering) {
    constexpr float kSlidePull = 0.1875f;
    // A locked slide has only the slope's pull: no steering, no friction and no falling off. At 30
    // degrees the speed changes by -0.09375 a tick.
    if (inputLock > 0) {
        if (rules.groundForcesCountLock) inputLock -= Dt();
        const bool isNearLevel = self.groundAngle < 5 || self.groundAngle > 355;
        if (rules.slidesOnNearLevelGround || !isNearLevel)
            self.groundVel -= SinDeg(self.groundAngle) * kSlidePull * Dt();
        return;
    }
    const bool steers = steering == Steering::Obeyed;
    // Pressing on at a crawl up a sheer face, as in a loop that has taken a runner's speed, would rock her
    // there for good: she slips down it, whatever she holds, and comes at it again with a run.
    const bool pressesOn = steers && input.Sideways() && forcefulAccelerationTimer <= 0 && !GripsWalls();
    if (rules.slipsOffSteepFaces && pressesOn && IsSheer(self.groundAngle) && IsTooSlowForTheSlope()) {
        // Angles below 180 pull towards negative speeds, as in ApplySlope. At 60 degrees a
        // `groundVel` of 1 becomes -3, and the lock then keeps steering from stopping the slide.
        const float downhill = self.groundAngle < 180 ? -1.0f : 1.0f;
        if (self.groundVel * downhill < kCreepSpeed) self.groundVel = downhill * kCreepSpeed;
        inputLock = kSlideTicks;
        return;
    }
    if (steers && input.left) SteerOnGround(FACING_LEFT);
    if (steers && input.right) SteerOnGround(FACING_RIGHT);
    ApplySlope();
    if (!steers || !input.Sideways()) {
        forcefulAccelerationTimer = 0;
        // Coasting spares the body friction only while steering is obeyed; with steering ignored
        // it brakes in any case.
        if (!steers || !IsCoasting()) ApplyFriction();
    }
    FallOffIfSlow();
}

void CharacterBody::SteerOnGround(HXDirection towards) {
    const float sign = SignOf(towards);
    float& speed = self.groundVel;
    // This comes before `isForced` is read, so steering the other way ends the forced run in the
    // same tick.
    if (forcefulAccelerationDirection != towards) forcefulAccelerationTimer = 0;
    const bool isForced = forcefulAccelerationTimer > 0;

    // Times `sign`, the speed is positive when it goes the held way, so one test serves both
    // directions. It is a gate and not a clamp: a body already faster keeps its speed.
    if (speed * sign < topSpeed * speedMultiplier) {
        if (!isForced && speed * sign < 0) {
            Skid(sign);
        } else {
            skidTimer = 0;
            const float quickening = rules.multiplierQuickensStart ? speedMultiplier : 1;
            speed += sign * quickening * acceleration * Dt();
            // The extra push makes 5.5 times the acceleration in a forced run below 6, and 9 times
            // in an ordinary start on the floor below 3, when the multiplier is 1.
            if (isForced) {
                if (speed * sign < 6) speed += sign * 4.5f * acceleration * Dt();
            } else if (self.quadrant == HXBaseObject::QUADRANT_FLOOR && speed * sign < kCreepSpeed) {
                speed += sign * 8 * acceleration * Dt();
            }
        }
    }
    // While a skid lasts, the body goes on facing the way it slides.
    if (!isForced && skidTimer <= 0 && !GetDirectionLockFlags()) self.direction = towards;
}

void CharacterBody::Skid(float towards) {
    const float speed = Abs(self.groundVel);
    if (self.quadrant == HXBaseObject::QUADRANT_FLOOR && !chaseMode && speed > skidThreshold) {
        // The timer is refilled on each braking tick, so the sound starts only if no skid was
        // already under way.
        if (skidTimer < 1) Action_PlaySoundUninterruptable(sfxSkid);
        skidTimer = kSkidTicks;
    }
    // Too slow to brake for another full step, the body turns round at once: with a deceleration
    // of 0.5, a speed of 0.3 to the right becomes 0.5 to the left. Clearing the timer lets
    // SteerOnGround turn it in the same tick.
    if (speed < skidDeceleration) {
        self.groundVel = towards * skidDeceleration;
        skidTimer = 0;
    } else {
        self.groundVel += towards * skidDeceleration * Dt();
    }
}

void CharacterBody::ApplySlope() {
    // From top speed on, the stronger pull applies, uphill as well as down.
    const float pull = Abs(self.groundVel) >= topSpeed * speedMultiplier ? kFullSlopePull : slopePull;
    self.groundVel =
        Clamp(self.groundVel - SinDeg(self.groundAngle) * pull * Dt(), -kSpeedLimit, kSpeedLimit);
}

bool CharacterBody::IsTooSlowForTheSlope() const {
    const float slope = self.groundAngle;
    // The bounds are exclusive: a wall at exactly 90 or 270 degrees does not count, nor does a
    // slope of exactly 45 or 315.
    const bool isSteep = (slope > 270 && slope < 315) || (slope > 45 && slope < 90);
    return isSteep && Abs(self.groundVel) < kCreepSpeed;
}

void CharacterBody::ApplyFriction() {
    float& speed = self.groundVel;
    // Friction still acts in this tick; from the next one the lock takes over in
    // ApplyGroundForces.
    if (IsTooSlowForTheSlope()) inputLock = kSlideTicks;

    if (self.quadrant != HXBaseObject::QUADRANT_FLOOR) {
        speed = MoveTowards(speed, 0, deceleration * Dt());
        return;
    }
    // On the floor braking is four times as strong, and six times near a stop: with a deceleration
    // of 0.1, a speed of 3.2 drops to 2.8 and then to 2.6.
    speed = MoveTowards(speed, 0, 4 * deceleration * Dt());
    if (Abs(speed) <= kCreepSpeed) speed = MoveTowards(speed, 0, 2 * deceleration * Dt());
}

void CharacterBody::FallOffIfSlow() {
    constexpr float kGripSpeed = 0.75f;
    // An ordinary body can drop off from 90 to 270 degrees, one that grips walls only from 120 to
    // 240.
    const float steepest = GripsWalls() ? 120 : 90;
    if (self.groundAngle < steepest || self.groundAngle > 360 - steepest) return;
    if (Abs(self.groundVel) >= kGripSpeed || (forcefulAccelerationTimer > 0 && !GripsWalls())) return;
    // The velocity needs the old angle, so it is taken before `groundAngle` is cleared.
    self.velocity = Direction(self.groundAngle) * self.groundVel;
    self.groundAngle = 0;
    self.onGround = false;
}

void CharacterBody::ApplyAirForces(Steering steering) {
    constexpr float kDrag = 0.03125f;
    Vec2& velocity = self.velocity;
    const bool isNearTopOfJump = velocity.y > 0 && velocity.y < 6;
    // Drag takes 1/32 of the sideways speed a tick, so 8 becomes 7.75. It comes before the
    // steering test and so also slows a body that ignores its input.
    if (airDrag && isNearTopOfJump && Abs(velocity.x) > kCreepSpeed) velocity.x -= velocity.x * kDrag * Dt();
    if (steering == Steering::Ignored) return;
    if (input.left) SteerInAir(FACING_LEFT);
    if (input.right) SteerInAir(FACING_RIGHT);
}

void CharacterBody::SteerInAir(HXDirection towards) {
    const float sign = SignOf(towards);
    float& speed = self.velocity.x;
    if (speed * sign < topSpeed * speedMultiplier) {
        speed += sign * airAceleration * Dt();
        // Below creep speed, which includes moving the other way, the push is tripled: with 0.1 a
        // tick, -2 becomes -1.7 when steering right.
        if (speed * sign < kCreepSpeed) speed += sign * 2 * airAceleration * Dt();
    }
    if (!GetDirectionLockFlags()) self.direction = towards;
}

void CharacterBody::ApplyGravityForce() {
    // Hit stun suspends gravity alone; the fall limit and the turn upright still apply.
    if (hitStun <= 0) self.velocity.y += gravityStrength * Dt();
    self.velocity.y = Max(self.velocity.y, -kSpeedLimit);
    self.quadrant = HXBaseObject::QUADRANT_FLOOR;
    RotatePlayerUpright();
}

void CharacterBody::RotatePlayerUpright() {
    constexpr float kTurnSpeed = 6;
    if (self.angle <= 0 || self.angle >= 360) return;
    // Turns the shorter way round, so 90 degrees goes down to 0 and 270 goes up to 360, each in 15
    // ticks.
    self.angle = MoveTowards(self.angle, self.angle < 180 ? 0 : 360, kTurnSpeed * Dt());
}

void CharacterBody::MoveOnGround(Steering steering) {
    ApplyGroundForces(steering);
    // Copied after the forces, because FallOffIfSlow may just have set `groundAngle` to 0.
    self.angle = self.groundAngle;
}

void CharacterBody::MoveInAir(Steering steering) {
    ApplyAirForces(steering);
    ApplyGravityForce();
}

void CharacterBody::CutJumpOnRelease() {
    if (input.jumpHold || !jumpReleaseFlag) return;
    // Clearing the flag limits the cut to once a jump. Min leaves a slower rise, or a fall, as it
    // is.
    jumpReleaseFlag = false;
    self.velocity.y = Min(self.velocity.y, jumpRelease);
}

void CharacterBody::ApplyWaterForces(const WaterForces& water) {
    const float dt = Dt();
    float& vy = self.velocity.y;
    // The ease works against the push made just before it. With down held and the default values,
    // -6 goes to -6.5 and back to -5.75; an ease no greater than the push would never bring the
    // swimmer back to the limit.
    const auto keepAbove = [&](float limit, std::optional<float> ease) {
        if (!ease) {
            vy = Max(vy, limit);
        } else if (vy < limit) {
            vy = Min(vy + *ease * dt, limit);
        }
    };
    // Down is tested first, so it wins over up and jump held with it.
    if (input.down) {
        vy -= 0.5f * water.effort * dt;
        keepAbove(-water.deepest * water.effort, water.sinkEase);
    } else if (!water.swims || (!input.up && !input.jumpHold)) {
        vy -= (vy > 0 ? 0.3f : 0.05f) * dt;
        keepAbove(-water.driftDeepest, water.ease);
    } else if (vy <= water.swimSpeed) {
        vy += 0.5f * dt;
        // Overshooting is eased back rather than cut off: with the defaults, 3.8 rises to 4.3 and
        // ends the tick at 4.05.
        if (vy > water.swimSpeed)
            vy = water.ease ? Max(vy - *water.ease * dt, water.swimSpeed) : water.swimSpeed;
    } else {
        vy -= 0.3f * dt;
        keepAbove(water.swimSpeed, water.ease);
    }
}

void CharacterBody::FaceHeldDirection() {
    // Left wins when both are held. The direction locks are not consulted here.
    if (input.Sideways()) self.direction = input.left ? FACING_LEFT : FACING_RIGHT;
}

void CharacterBody::SetPlayerAnimation(std::string_view aniName, const AnimationOptions& options) {
    if (!options.skipNameCheck && currentAnimation == aniName) return;
    const auto start = [&](Animator& player, std::optional<float> time) {
        // Each start resets the pace, so a caller that wants another sets it after
        // SetPlayerAnimation, as ShowStride does.
        player.speed = 1;
        // The body keeps its own record of the clip it asked for, which its moves read: a move that takes
        // over from another in the same tick enters its own clip on purpose.
        time ? player.PlayInstead(aniName, *time) : player.PlayInstead(aniName);
    };
    currentAnimation = aniName;
    hbAttack.enabled = false;
    start(*animator, options.aniPos);
    if (childAnimator) {
        const bool hasState = childAnimator->HasState(aniName);
        childAnimator->object->SetActive(hasState);
        if (hasState) start(*childAnimator, options.aniChildPos);
    }
    if (options.resetAnimationControlledVariables && rules.clipChangeReleasesKeyedFields)
        ResetAnimationControlledVariables();
    checkCurrentAnimation = true;
}

void CharacterBody::KeepGuardClipsGoing() {
    animator->speed = Max(animator->speed, 1);
    if (childAnimator) childAnimator->speed = Max(childAnimator->speed, 1);
}

void CharacterBody::ShowGuardEndStride(float idleTimer) {
    if (self.groundVel >= runThreshold) {
        SetPlayerAnimation("Running");
        // Playing the loop directly leaves `currentAnimation` at "Running", which IsAnimatorInStep
        // still accepts because of the underscore.
        animator->Play("Running_Loop");
    } else if (idleTimer < 0) {
        SetPlayerAnimation("FightStance");
    }
}

bool CharacterBody::Shows(std::initializer_list<std::string_view> aniNames) const {
    return std::ranges::find(aniNames, currentAnimation) != aniNames.end();
}

void CharacterBody::SetChildAnimatorSpeed(float newSpeed) {
    if (childAnimator) childAnimator->speed = newSpeed;
}

void CharacterBody::SetAnimatorSpeeds(float newSpeed) {
    animator->speed = newSpeed;
    SetChildAnimatorSpeed(newSpeed);
}

void CharacterBody::ShowStride(bool keepsPace) {
    const float speed = Abs(self.groundVel);
    if (speed > kSprintSpeed) return SetPlayerAnimation("TopSpeed");
    const bool walks = speed < runThreshold;
    SetPlayerAnimation(walks ? "Walking" : "Running");
    // Walking at 4 plays at double pace; running at 2 above top speed plays at 1.25.
    if (keepsPace) animator->speed = 1 + (walks ? speed * 0.25f : (speed - topSpeed) * 0.125f);
    // The gap of 1 stops the clips from flickering: with a top speed of 8, running starts at 8 and
    // lasts until the speed is below 7.
    runThreshold = walks ? topSpeed : topSpeed - 1;
}

/// A clip that starts at its end has already gone on to its sequel, such as "Crouching_Loop".
bool CharacterBody::IsAnimatorInStep() const {
    const std::string_view shown = animator->StateName();
    const size_t length = currentAnimation.size();
    // Requiring the underscore keeps "Running" from matching a longer name that merely begins with
    // it. Equal lengths are tested first, so `shown` is not read past its end.
    return shown.starts_with(currentAnimation) && (shown.size() == length || shown[length] == '_');
}

void CharacterBody::CheckAnimation() {
    if (checkCurrentAnimation && !IsAnimatorInStep()) currentAnimationIgnored = true;
    checkCurrentAnimation = false;
}

void CharacterBody::RepairAnimation() {
    if (!currentAnimationIgnored || IsAnimatorInStep()) return;
    // The name is copied because SetPlayerAnimation takes a view and assigns to
    // `currentAnimation`, the very string it would point into. The restart also arms the check
    // again.
    SetPlayerAnimation(std::string(currentAnimation), {.skipNameCheck = true});
    currentAnimationIgnored = false;
}

void CharacterBody::CreateAudioChannels(int count, std::string_view name) {
    // `count` must be at least 3, since ApplyVolumes indexes the voice, attack and effects
    // channels. Further channels keep the effects volume set here.
    for (int i = 0; i < count; ++i) {
        audioChannel.push_back(CreateObject(name, self.object)->Add<AudioSource>());
        audioChannel.back()->volume = Settings::volumeSfx;
    }
    ApplyVolumes();
}

void CharacterBody::ApplyVolumes() {
    audioChannel[CHANNEL_VOICE]->volume = Settings::volumeVoices;
    audioChannel[CHANNEL_ATTACKSFX]->volume = audioChannel[CHANNEL_SFX]->volume = Settings::volumeSfx;
}

void CharacterBody::Action_PlaySound(Asset<AudioClip> sfxClip) {
    if (sfxClip) audioChannel[CHANNEL_ATTACKSFX]->PlayOneShot(sfxClip);
}

void CharacterBody::Action_PlaySoundUninterruptable(Asset<AudioClip> sfxClip) {
    // Neither Action_StopSound nor Action_StopVoice touches this channel, so the clip outlasts
    // both.
    if (sfxClip) audioChannel[CHANNEL_SFX]->PlayOneShot(sfxClip);
}

void CharacterBody::Action_StopSound() {
    audioChannel[CHANNEL_ATTACKSFX]->Stop();
}

void CharacterBody::Action_StopVoice() {
    audioChannel[CHANNEL_VOICE]->Stop();
}

}  // namespace headlong
