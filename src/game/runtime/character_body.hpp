#pragma once

#include <optional>
#include <string>
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_player_input.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;
class HXBaseObject;

/// How a character moves. Speeds are pixels per tick.
struct MoveStats {
    float topSpeed = 0;
    float acceleration = 0;
    float deceleration = 0;
    float airAceleration = 0;
    float skidDeceleration = 0;
    float skidThreshold = 0;    ///< Braking from above this speed shows a skid.
    float gravityStrength = 0;  ///< Negative.
    float jumpStrength = 0;
    float jumpRelease = 0;  ///< What is left of a jump's rise when the button is let go.
    float climbingSpeed = 0;

    static void Describe(Description<MoveStats>& type);
};

struct AnimationOptions {
    std::optional<float> aniPos;  ///< Normalised times to start at.
    std::optional<float> aniChildPos;
    bool skipNameCheck = false;  ///< Also when it is the current animation.
    bool resetAnimationControlledVariables = true;
};

/// How water holds a swimmer back. Without an ease a limit is a hard one; with one, a swimmer past it comes
/// back by that much a tick.
struct WaterForces {
    float deepest = 5;  ///< Sinking speed with down held, times `effort`.
    float swimSpeed = 4;
    float driftDeepest = 4;  ///< Sinking speed with nothing held.
    float effort = 1;        ///< Of the push down.
    std::optional<float> sinkEase = 0.75f;
    std::optional<float> ease = 0.25f;
    bool swims = true;  ///< Up or jump held swims up.
};

/// Whether a force listens to the held directions.
enum class Steering { Obeyed, Ignored };

/// Where one kind of fighter's body keeps rules of its own. A hero's are the defaults; a rival's body
/// differs from a hero's in each of these.
struct BodyRules {
    /// The ground forces run the slide's lock down; without, its owner counts it down in its own frame.
    bool groundForcesCountLock = false;
    /// A locked slide is pulled down the slope also within 5 degrees of level.
    bool slidesOnNearLevelGround = false;
    /// `speedMultiplier` quickens the start as well as raising the top speed.
    bool multiplierQuickensStart = true;
    /// A new clip lets go of what clips key: `directionLock` and `hideChildObject`.
    bool clipChangeReleasesKeyedFields = true;
    /// Too slow for a steep face, it slips down it even while steering up it.
    bool slipsOffSteepFaces = true;
};

/// What every running, jumping fighter has, be it a player, an assist or a rival: the forces on it, its
/// animation and its sounds. It is a second base of a stage object, whose body it moves.
class CharacterBody : public MoveStats {
public:
    static constexpr int CHANNEL_VOICE = 0;
    static constexpr int CHANNEL_ATTACKSFX = 1;  ///< A new move cuts it off.
    static constexpr int CHANNEL_SFX = 2;
    static constexpr float kSpeedLimit = 24;
    static constexpr float kFullSlopePull = 0.234375f;

    static constexpr AnimationOptions kFromStart{0, 0};
    static constexpr AnimationOptions kFromMiddle{0.5f, 0.5f};
    static constexpr AnimationOptions kFromEnd{1, 0.5f};
    static constexpr AnimationOptions kRestarted{0, 0, true};

    HXPlayerInput input;
    BodyRules rules;
    float inputLock = 0;  ///< Ticks without steering on the ground.
    float hitStun = 0;    ///< Ticks of standing frozen after a hit.

    float speedMultiplier = 1;
    float slopePull = 0.055722f;  ///< Below top speed.
    bool airDrag = true;
    bool chaseMode = false;  ///< Something is pushing it along, so it never skids.
    float skidTimer = 0;
    float runThreshold = 0;  ///< Walking turns into running here; it drops a little while running.
    float forcefulAccelerationTimer = 0;
    HXDirection forcefulAccelerationDirection = FACING_LEFT;
    bool jumpReleaseFlag = false;  ///< A jump is rising, and will be cut short when it is let go.
    bool directionLock = false;    ///< Keyed by clips.
    bool directionLockScriptside = false;

    HXHitBox hbAttack;  ///< Keyed by clips.
    std::string currentAnimation;
    bool hideChildObject = false;  ///< Keyed by clips, or authored: its tail stays hidden.
    Ref<Animator> animator;
    Ref<Animator> childAnimator;  ///< It shows only in the states that it has.

    Array<Ref<AudioSource>> audioChannel;
    Asset<AudioClip> sfxSkid;

    // Forces. They change the speeds; `Process360Movement` then moves the body.
    void ApplyGroundForces(Steering steering);
    void ApplyAirForces(Steering steering);
    void ApplyGravityForce();
    void RotatePlayerUpright();
    /// Ground forces, leaning with the ground.
    void MoveOnGround(Steering steering);
    /// Air forces and gravity.
    void MoveInAir(Steering steering);
    void CutJumpOnRelease();
    void ApplyWaterForces(const WaterForces& water);

    bool GetDirectionLockFlags() const { return directionLock || directionLockScriptside; }
    bool HoldsForward() const { return self.direction == FACING_RIGHT ? input.right : input.left; }
    void FaceHeldDirection();

    /// Does nothing when it is the current animation. The attack box goes off until the clip keys it.
    void SetPlayerAnimation(std::string_view aniName, const AnimationOptions& options = {});
    /// Whether the current animation is one of these.
    bool Shows(std::initializer_list<std::string_view> aniNames) const;
    void ResetAnimationControlledVariables() { directionLock = hideChildObject = false; }
    void SetChildAnimatorSpeed(float newSpeed);
    void SetAnimatorSpeeds(float newSpeed);
    /// A guard's clips never play slower than their own pace.
    void KeepGuardClipsGoing();
    /// Dadaz ends a guard in her run, or in her stance when she has been idle.
    void ShowGuardEndStride(float idleTimer);
    /// Walks, runs or sprints, by the ground speed.
    void ShowStride(bool keepsPace = true);

    void Action_PlaySound(Asset<AudioClip> sfxClip);
    virtual void Action_PlaySoundUninterruptable(Asset<AudioClip> sfxClip);
    void Action_StopSound();
    void Action_StopVoice();

protected:
    explicit CharacterBody(HXBaseObject& owner) : self(owner) {
        self.seatsOnSheerFaces = rules.slipsOffSteepFaces;
    }
    ~CharacterBody() = default;

    void CreateAudioChannels(int count, std::string_view name);
    void ApplyVolumes();
    /// Starts the current animation again if the animator has not taken it up. The first is for `LateTick`,
    /// the second for the next `Tick`.
    void CheckAnimation();
    void RepairAnimation();

    /// It keeps its speed on the ground with no direction held.
    virtual bool IsCoasting() const { return false; }
    /// It stays on a sheer wall even at a standstill.
    virtual bool GripsWalls() const { return false; }

private:
    void SteerOnGround(HXDirection towards);
    void Skid(float towards);
    void SteerInAir(HXDirection towards);
    void ApplySlope();
    void ApplyFriction();
    bool IsTooSlowForTheSlope() const;
    void FallOffIfSlow();
    bool IsAnimatorInStep() const;

    HXBaseObject& self;
    bool checkCurrentAnimation = false;
    bool currentAnimationIgnored = false;
};

}  // namespace headlong
