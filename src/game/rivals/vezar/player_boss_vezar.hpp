#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

class DescendingPlatform;

/// Vezar's rival: a brawler of fists and stone. He leaps into ground pounds, dashes into a jab that throws
/// the rocks he holds, a dash punch and a hook punch that holds the hero; weakened, he raises a cloud of
/// rocks, then spires to leap from, and last a storm of rocks over the yard.
class PlayerBossVezar final : public Rival<PlayerBossVezar> {
public:
    static constexpr RivalOptions kRival{
        .flinches = false, .flinchInvincibility = 30, .freezes = false, .energyRate = 0};
    static constexpr int JUMP_THRESHOLD = 2;  ///< Jumps before each dash.
    static constexpr int kRocks = 40;

    bool useIntro = false;  ///< He drops in between descending pillars.
    bool waitUntilTimeEnables = false;
    Array<Ref<DescendingPlatform>> pillars;
    Ref<Object> arenaCenter;  ///< Its x is the goal of his dashes to the middle.
    float pillarTime = 0;     ///< Ticks of the entrance before he drops in.
    Array<Ref<HXBaseObject>> rockSpires;
    Ref<Object> rockStorm;  ///< The dark sky of the last phase; the rocks fall from it.
    Ref<Object> pfRock;
    Asset<AnimatorController> projectileAnimator;  ///< Of a thrown rock.
    Asset<AnimatorController> spikesAnimator;
    float healthToSpawnRocks = 0;
    float phaseBHealth = 0;    ///< At or below, the spires rise (once).
    float phaseCHealth = 0;    ///< At or below, the storm begins (once).
    float stormInterval = 14;  ///< Ticks between the storm's falling rocks.
    Asset<AudioClip> sfxWarp;
    Asset<AudioClip> sfxProjectileHit;
    Asset<AudioClip> sfxRockStorm;

    // The move set's place in its cycle.
    int jumps = 0;
    int dashes = 0;
    bool rockSpiresSummoned = false;
    bool rockStormSummoned = false;
    bool hookPunchAir = false;
    int currentSpire = 0;
    Vec2 savedPos;
    int rockPattern = 0;   ///< Of the held rocks: 0 a row above the head, 1 a column in front.
    int grabbedRocks = 0;  ///< Held in the pattern; the rest circle him.

    static void Describe(Description<PlayerBossVezar>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_Intro();
    void State_Transition();
    void State_BeginFight();
    void State_Jumping();
    void State_GroundPoundA();
    void State_GroundPoundB();
    void State_Dash();
    void State_Backdash();
    void State_DashPunch();
    void State_HookPunch();
    void State_SpawnRocks();
    void State_RockSpireSummon();
    void State_RockSpire();
    void State_HookPunchAir();
    void State_RockStorm();

    void AttackStats_GroundPound();
    void AttackStats_Jab();
    void AttackStats_DashPunch();
    void AttackStats_HookPunch();

    void Action_Jump(float height);
    void Action_Dash(bool dashToCenter);
    void Action_ThrowRocks(int amount);
    void Action_Spikes();
    void Action_WarnSparkle();
    void Action_Shake(float amount);
    void Action_SummonAllRocks();
    /// Away from its facing, long and low.
    void Action_Backdash();
    /// To a side (-1 left, 1 right), long and low.
    void Action_BackdashTo(int backdashDirection);
    /// Away from its facing, at these speeds.
    void Action_BackdashAt(float xVel, float yVel);

    bool RockInPlay(int slot) const;
    Vec2 RockAt(int slot) const { return Vec2(childRocks[slot]->Position()); }
    bool IsStormFalling() const { return rockStormSummoned && state != &PlayerBoss::State_KO; }

protected:
    HXObjectState NextMove() override { return &PlayerBossVezar::State_Transition; }
    /// He waits in his own `State_Default`, for the pillars and the clock.
    HXObjectState Waiting() override { return &PlayerBossVezar::State_Default; }
    void ShowOpening() override;
    void FinishFrame() override;
    void FinishLateStep() override;
    void OnKnockOut() override;

private:
    void Backdash(int side, float xVel, float yVel);
    void ChooseBackdash();
    void CreateWarning();
    void SelectSpire();
    void FaceX(float x);
    void MoveAndFall();
    void HoldCaughtPlayers();
    void MoveRocks();
    void RaiseSpires();
    void DropStormRock();
    void FlashSpires();
    void RequestCloseView();
    bool AtArenaCenter() const;
    float ArenaCenterX() const;

    Array<Ref<Object>> childRocks;
    Array<Vec2> childRockOffset;
    Array<float> rockSpireOffset;
    Array<float> rockSpireFlashTimer;
    float stormTimer = 0;
    bool fightOpened = false;  ///< His first pass through the hub opens the fight with an uppercut.
};

}  // namespace headlong
