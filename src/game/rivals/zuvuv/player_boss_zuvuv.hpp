#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

class HXBossHud;
class HXCameraHotspot;
class HXMovingPlatform;
class PlayerDialogZone;
class WindCollider;

/// Captain Zuvuv, the arena's champion, a hornbill sky captain. On the floor of his arena he runs at the hero
/// swinging, leaps into a guard and dashes off leaving standing gusts, spins up a tornado that chases the
/// hero and, worn down, fires his horn cannon instead. Knocked down once, he drops out of sight, bursts up
/// through the arena's floor, which then drifts apart as two platforms over three geysers, and fights on in
/// the air; his second knock-out fades the view to white and ends the fight at its end place.
class PlayerBossZuvuv final : public Rival<PlayerBossZuvuv> {
public:
    static constexpr RivalOptions kRival{.flinchStep = 0,
                                         .flinches = false,
                                         .freezes = false,
                                         .knockOutTimer = -40,
                                         .knockOutSlowTicks = 30,
                                         .tintsInMirrorMatch = false};
    static constexpr float fallHeight = -128;    ///< Below his start, a fall.
    static constexpr float attackDelay = 50;     ///< Ticks of pause after each move of a pattern.
    static constexpr float kFlinchStep = 12.5f;  ///< Of health, per blow while he flies.

    // The first part.
    Asset<AnimatorController> projectileAnimator;      ///< The cannon's shot.
    Asset<AnimatorController> dashProjectileAnimator;  ///< The gust a dash leaves.
    float desperationAttackHealth = 0;  ///< At or below this, the cannon takes the tornado's turn.
    float hornbillMoveSpeed = -1.25f;   ///< Pixels a tick, up or down, while he fires in the air.
    float tornadoAccel = -0.01f;
    float tornadoStartSpeed = 0.8f;
    Asset<AudioClip> sfxCannon, sfxTornado, sfxGuard, sfxBreakPlatform, sfxExplosion, sfxHit;
    Ref<Object> follower;  ///< A companion that trails him, bobbing.

    // The second part and the end.
    bool doSecondPhase = false;
    Ref<PlayerDialogZone> secondPhaseDialogZone;
    Asset<AudioClip> bgmSecondPhase;
    Array<Ref<HXMovingPlatform>> secondPhasePlatform;  ///< Two; the first is also what the view watches.
    Array<Ref<WindCollider>> arenaGeysers;             ///< Three, reshaped as the floor breaks.
    float platformSpeed = 1;                           ///< Of the platforms, once they drift.
    Ref<HXCameraHotspot> cameraHotspot;
    Ref<HXCameraHotspot> endCameraHotspot;
    Asset<Sprite> destroyedPlatformSprite;
    Ref<Object> endDestination;
    bool noEndLocation = false;  ///< No fade, no end place, and so no card.
    bool isRematch = false;      ///< Pausing stays allowed through the ending.

    // What his states share.
    float startHealth = 0;
    int phase = 0;
    int subPhase = 0;
    int phaseCounter = 0;
    int statePhase = 0;
    int currentRunAttack = 0;
    bool cannonAlt = false;
    bool gettingOnPlatform = false;  ///< He climbs back into his arena after a fall.
    float genericTimer2 = 0;
    Vec2 dashTarget;
    float dashOffset = 0;  ///< Pixels dashed since the last gust.
    bool flying = false;
    bool animationFlag = false;   ///< Raised by his clips as a move's part ends.
    bool animationFlag2 = false;  ///< Raised by the slam of "AttackGround".
    Vec2 followerPos;
    float followerOffset = 0;  ///< Degrees of its bob.
    int deathState = 0;
    SpeedRequest gscrSlowdownOnPlatformBreak;
    int reversePlatformsCounter = 0;
    int platformToSlam = 0;
    float repositionAccel = 0;
    float repositionAngle = 0;
    float distMoved = 0;
    float distToMove = 0;
    Vec2 platformOffset;

    static void Describe(Description<PlayerBossZuvuv>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    /// Only from his final knock-out: the first one brings him back.
    bool IsBeaten() const override;

    // The first part.
    void State_SelectPart1Attack();
    void State_RunAttack();
    void State_Guard();
    // The moves of both parts.
    void State_Dash();
    void State_Tornado();
    void State_HornbillCannon();
    // The knock-outs and the second part.
    void State_FirstKO();
    void State_PhaseTransition();
    void State_SelectPart2Attack();
    void State_HoverIdle();
    void State_ReversePlatforms();
    void State_SecondKO();

    void AttackStats_Slam();
    void AttackStats_Dash();
    void AttackStats_Tornado();

    // For his clips.
    void Action_AnimationFlag() { animationFlag = true; }
    void Action_AnimationFlag2() { animationFlag2 = true; }
    void Action_Slam();
    void Action_FaceCenter();
    void AddVelocityToKnockback();
    void Action_Guard();
    void Action_DashWind(float xOffset, float yOffset, float projectileAngle);
    void Action_HornbillCannonWind(float xOffset, float yOffset, float projectileAngle);

protected:
    /// His first part's pattern, or back up into his arena after a fall.
    HXObjectState NextMove() override;
    void FinishFrame() override;
    void OnActivation(bool byTheHero) override;
    void OnKnockOut() override;

private:
    /// His damage step, last in every fighting state.
    void TakeHits();
    void FlyingFlinch();
    void TouchWithTheMove();
    void KeepInTheArena();
    void StartFallRecovery();
    void FollowWithCompanion();
    void FlyingCamera();
    void Walk();
    void ShowStance();
    /// The third step of the first part's pattern, and its wait.
    bool WaitOut();
    void StartCannon();
    void Warn(Vec2 size, float ticks, bool top, bool left, bool right, bool bottom);
    void EaseTo(Vec2 target, float steps);
    void SteerTowards(float x, float strength);
    void BurstThroughTheFloor();
    void EndAtTheEndPlace();
    Ref<HXBossHud> BossHud() const;
    bool InArena() const;
    float ArenaLeft() const;
    float ArenaRight() const;
};

}  // namespace headlong
