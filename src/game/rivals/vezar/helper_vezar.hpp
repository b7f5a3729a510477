#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

class SASwitch;

/// Vezar on the heroes' side. Woken by a hero in his trigger box, he works beside them: in the targets mode
/// he pounds and punches the blocks of his list until they break and shoves its switches to their end; in the
/// runner mode he runs to his exit; as a sentry he stands and fights what comes near. His work done, or left
/// behind, he smashes down through the floor and is gone. He cannot be beaten.
class HelperVezar final : public Rival<HelperVezar> {
public:
    static constexpr RivalOptions kRival{.waitsForTheStage = false, .lateStep = false};
    static constexpr int MODE_TARGETS = 0;
    static constexpr int MODE_RUNNER = 1;
    static constexpr int MODE_SENTRY = 2;
    static constexpr float switchAccel = 0.11f;  ///< Of a switch's push speed, per tick of punching.
    static constexpr float switchDecel = 0.1f;   ///< Per tick.

    int mode = MODE_TARGETS;
    HXHitBox hbTrigger;  ///< Around where he stands: a hero inside wakes him.
    HXHitBox hbTouch;    ///< What he reaches with his fists.
    bool useIntro = false;
    float introYOffset = 500;
    bool cutscene = false;  ///< He wakes at once.
    Array<Ref<Object>> targets;
    float exitX = 0;
    float sentryEndRange = 0;
    Asset<AudioClip> sfxPush;
    Asset<AudioClip> sfxSuperJump;

    // His work.
    Ref<HXBaseEnemy> targetEnemy;
    int statePhase = 0;
    int currentTarget = 0;
    bool targetIsSwitch = false;
    bool targetIsEnemy = false;
    float targetFlashTime = 0;
    int targetGPCounter = 0;
    float switchSpd = 0;  ///< Of the switch being pushed, in pixels of its object per tick.
    float switchSFXTimer = 0;

    static void Describe(Description<HelperVezar>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_ChaseTarget();
    void State_HookPunch();
    void State_GroundPound();
    void State_MyPlanetNeedsMe();

    void AttackStats_GroundPound();
    void AttackStats_HookPunch();

    void Action_Jump();
    void Action_Shake(float amount);
    // His clips are the rival's; he throws no rocks and raises no spikes.
    void Action_ThrowRocks(int /*amount*/) {}
    void Action_Spikes() {}
    void Action_WarnSparkle() {}

    bool TargetEnemyInAttackRange() const;
    static bool withinDegreeRange(float rangeStart, bool rangeStartInclusive, float rangeEnd,
                                  bool rangeEndInclusive, float checkAngle);
    void DestroyTarget(Ref<Object> target);
    bool TargetsRemain() const { return currentTarget < static_cast<int>(targets.size()); }

protected:
    HXObjectState NextMove() override { return &HelperVezar::State_ChaseTarget; }
    void FinishFrame() override;

private:
    Ref<SASwitch> TargetSwitch() const;
    bool InHierarchy(const Ref<Collider>& collider, const Object& root) const;
    bool TouchesSwitchObject(const SASwitch& lever) const;
    void React();
    void Move();
    void FlashTarget();
    void PushSwitch();
    float GoalX();
    void Steer(float goal);
    void ChooseOnGround();
    void EndOfStep(HXObjectState was, float goal);
};

}  // namespace headlong
