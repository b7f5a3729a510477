#pragma once

#include <array>
#include <optional>

#include "game/bosses/base/boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class SpriteTrail;
class StingerBomb;
class Warning;

/// A walking crab of a machine that waits curled up as a ball. Roused, it springs up and ricochets round
/// its arena, then walks to and fro between its bounds snapping its claws, slamming shockwaves along the
/// floor and kicking. Only its two eyes can be hurt; every fifty health that they lose while it walks or
/// attacks, it curls up again and bounces about faster, raising a shockwave at each bounce off the floor.
class ProtoPincer final : public Boss<ProtoPincer> {
public:
    static constexpr BossOptions kBoss{
        .name = "ProtoPincer",
        .musicAtActivation = false,
        .facing = BossFacing::None,
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        .marks = {.climax = 280, .reward = 330},
        .hurtsByTouch = false,
        .slowsOnlyWithMusic = true,
        .knockOutForgetsIt = false,
    };
    static constexpr float kWalkHalfHeight = 88;
    static constexpr float kBallHalfHeight = 64;

    HXHitBox engageRange;  ///< Where the player rouses it, from where it was placed.
    HXActivationMode engageType = ALWAYS_ACTIVE;
    float startYOffset = 0;  ///< Of the waiting ball, from where it was placed.
    HXHitBox hbAttack;       ///< Of its claws, its kick and the ball; its clips key it.
    float leftBoundary = 0;  ///< Of its walk, from where it was placed.
    float rightBoundary = 0;
    float walkSpeed = 1;         ///< Of its walk clip, and so of its steps.
    float bounceDuration = 150;  ///< Ticks in the ball before it uncurls at a bounce off the floor.
    bool slowBounces = false;    ///< Its first ball flies at a gentle 12.
    Ref<Object> body;            ///< What falls apart at the end.
    Ref<BossWeakpoint> childLeftEye;
    Ref<BossWeakpoint> childRightEye;
    /// Terrain authored switched off across the way into its hall, which it shuts as it wakes: the hero
    /// fights it in the hall, and a bike that speeds off backs into the shutter rather than out of the view.
    Ref<Object> shutter;
    Asset<AudioClip> sfxStep;
    Asset<AudioClip> sfxBallFormEnter;
    Asset<AudioClip> sfxBallFormExit;
    Asset<AudioClip> sfxRebound;
    Asset<AudioClip> sfxSlamAttack;
    // Carried by its authored record, though the fight reads none of them.
    Asset<AnimatorController> bulletAnimator;
    Asset<AudioClip> sfxHitGround;
    Ref<Object> wallCollision;
    float targetX = 0;

    bool startPositionReceived = false;
    float walkDirection = 1;
    bool clawDirection = false;  ///< The target stands level with it or to its right.
    int nextAction = 0;          ///< Counts its attacks: claw, claw, slam, claw, kick, then from the top.
    float hitStun = 0;           ///< Ticks after a rebound in which it neither rebounds nor falls.
    float wallTimer = 0;         ///< Ticks that its walk has pressed against a wall.
    float launchGrace = 0;       ///< Ticks before a ball just sprung from a curl hurts.
    bool blowStruck = false;     ///< The claw's or the kick's box has opened in this attack.
    Ref<Warning> blowSign;       ///< Where the claw or the kick will strike, from its wind-up.
    Ref<Warning> bounceSign;     ///< Where the ball will next come down, and its waves run.
    /// Where the waves of its last two bounces run, while they do.
    std::array<Ref<Warning>, 2> wavesSigns;
    std::array<Vec2, 2> lastBounces;
    std::array<float, 2> wavesPassing{};  ///< Ticks left of each bounce's waves.
    Ref<SpriteTrail> trailEffect;

    static void Describe(Description<ProtoPincer>& type);

    void Tick() override;
    /// Where the ball will next bounce off the floor, by its own flight round the walls and the roof about
    /// it; as it rises or curls up, where the ball that springs from it will.
    std::optional<Vec2> NextBounce() const;

    void State_Initialize();
    void State_Walking();
    void State_Claw();
    void State_Slam();
    void State_Kick();
    void State_BallModeEnter();
    void State_BallMode();
    void State_BallModeExit();

    /// How fast the ball flies: faster by a fifth for every health it has lost since the fight began.
    float BallSpeed(bool firstLaunch = false) const;

    // For its clips.
    void Movement(float distance);
    void Action_StepSound();
    void Action_ClawSnap(float yOffset);
    void Action_Shockwave();
    void CreateWarning();

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void ReactToDamage(DamageResult result) override;
    void OnFlinch() override;
    void AfterFlinch() override;
    void WhileDying() override;
    void LeaveReward() override;
    Object& DismantledPart() override { return body ? *body : *object; }

private:
    /// Frozen for a moment after a hit on either eye. The left one's flash tells a flinch, which hurries it
    /// on.
    bool EyesHeldByAHit() const;
    void ChooseAttack();
    void EndAttack();
    /// Its attack moves stand it still while their clip plays out.
    void StandForAttack(const char* clip);
    /// From the first tick of the claw or the kick until its box has opened and shut again, a sign stands
    /// over the box, which its clip keys, shut, from that first tick.
    void SignTheBlow();
    /// A sign on the floor over all that the ball and the waves of its next bounce sweep, from when it
    /// springs or bounces until the waves have run.
    void SignTheBounces();
    void SignTheFloor(Ref<Warning>& sign, Vec2 bounce);
    /// While the ball hurts to the touch, its eyes glow faintly.
    void DimTheEyesWhileTheBallHurts() const;
    /// In the air it falls under its own light gravity; the terrain movement has already moved it.
    void FloorCheck();
    void ZoomIn() const;
    void LeaveBall();
    void StartTrail(bool emitting) const;
    Ref<StingerBomb> ShockwaveAt(Vec2 at) const;
    void Ricochet(float t);
    /// Drops through the air, but not through the floor.
    void Drop(float distance);

    void ClawHits();
    void KickHits();
    void BallHits();
};

}  // namespace headlong
