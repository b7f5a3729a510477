#pragma once

#include "game/rivals/base/player_boss.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

class HXCameraHotspot;
class HXCheckpoint;
class HXHudMaster;
class HXResultsMenu;
class SpriteTrail;

/// Dizuz, the palace's swordswoman, a rival of the heroes' own build. She runs at the hero and slashes, leaps
/// away and cuts down at it, curls into a blazing dragon boost that rebounds from walls and may clash with
/// the hero's own, and roars into an aura that sharpens every move. In her bigger rage she calls down
/// daggers. At the end of a stage her knock-out brings the results.
class PlayerBossDizuz final : public Rival<PlayerBossDizuz> {
public:
    static constexpr RivalOptions kRival{
        .flinchStep = 0, .flinches = false, .energyRate = 0, .opening = nullptr, .tintsInMirrorMatch = false};
    static constexpr FoeTraits kRageFoe{.leavesStarCard = false, .endsInAStoryScene = true};
    static constexpr float kOutOfThePicture =
        -9999;  ///< Her height once a story scene or the results take over.
    static constexpr float runAttackTriggerRange = 600;  ///< Farther than this, her chase runs at the hero.

    // Authored.
    bool biggerRage = false;
    float auraRoarHealth = 0;  ///< At or below this she flinches once and roars.
    bool persistentChase = false;
    float auraModeDuration = 600;  ///< Ticks.
    float auraRoarCooldown = 600;  ///< Ticks.
    float auraModeChipDamageMultiplier = 0.5f;
    float leftClamp = 0;  ///< Her arena's edges from `start`; 0 leaves a side open.
    float rightClamp = 0;
    Asset<AnimatorController> slashProjectileAnimator;
    Ref<Object> auraGlow;
    Ref<Object> glow;  ///< Lit while a blow would hurt her.
    Ref<SpriteRenderer> auraMask;
    Ref<SpriteRenderer> auraSprite, auraSprite2;
    Array<Ref<Object>> lightRaysDeath;
    Ref<SpriteRenderer> whiteFlash;
    bool setCheckpoint = false;
    Ref<HXCheckpoint> checkpoint;
    Ref<HXHudMaster> stageHud;
    Ref<HXResultsMenu> resultsMenu;  ///< A template; with `stageHud`, her knock-out ends the stage.
    bool gameOverStageClear = true;
    /// Two story scenes, switched on after her bigger rage: for fewer than every time capsule, and for all.
    Array<Ref<Object>> cutsceneOnVictory;
    Array<HXResultsMenuSceneChange> adventureCutscene;
    Ref<HXCameraHotspot> hotspot;
    float playerBias = 3;
    Asset<AudioClip> sfxSword, sfxSwordProjectile, sfxBoostStart, sfxBoostLaunch, sfxBoostExplosion,
        sfxBoostRebound, sfxLightRay;

    // What her states share.
    HXObjectState returnState;
    int phase = 4;  ///< Of the attack cycle; past its end, the first tick starts it over.
    int subPhase = 0;
    bool setupFlag = false, genericFlag = false, genericFlag2 = false;
    float genericTimer2 = 0;
    float genericData = 0, genericData2 = 0;
    int genericCounter = 0;
    bool animationFlag = false;   ///< Raised by her clips at the moment a move waits for.
    bool animationFlag2 = false;  ///< Raised at the end of "BattleSignal".
    bool slashProjectileFlag = false;
    bool auraMode = false, auraMode2 = false;
    bool blocking = false;
    float auraModeTimer = 0, auraRoarTimer = 0;
    float auraGlowAmount = 0, auraGlowTimer = 0;
    bool auraGlowBackward = false;
    bool didSlashProjectile = false;
    float targetAngle = 0;
    bool doDragonBoostFlurry = false;
    float dragonBoostWindup = 30;
    bool dragonBoostCrash = false;
    bool boostBreakerProjectile = false;
    bool forceRoar = false;
    bool didClearVA = false;
    float clearVaTimer = 0;
    Ref<SpriteTrail> trailEffect;
    bool playerDefeated = false, resultsMenuDisplayed = false, cutsceneActivated = false;
    float panUpDist = 0;  ///< The view looks this much higher.
    float ghostTimer = 0;
    bool multiHit = false;  ///< Her blows strike a reeling hero again.
    Ref<HXPlayer> boostClasher;
    bool cancelClash = false;

    static void Describe(Description<PlayerBossDizuz>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    /// From her knock-out, plain or in light.
    bool IsBeaten() const override;
    /// Her knock-outs are states of her own, which say that she is beaten.
    bool IsDown() const override { return IsBeaten(); }
    /// Her bigger rage hands the stage to its story scenes rather than leave a card.
    const FoeTraits& Traits() const override { return biggerRage ? kRageFoe : kFoe; }

    /// Her damage step; whether a blow took her out of the state that runs it.
    bool TakeHits();
    /// While she casts: facing the hero, settling to the ground, taking her blows.
    void HoldWhileCasting();
    void ResetAllVars();
    void Action_FacePlayer() override;

    // The fight.
    void State_Waiting();
    void State_Intro();
    void State_AttackPattern();
    void State_AfterFight();
    void State_StageComplete() {}
    // Sword moves.
    void State_RunAttack();
    void State_GroundSlashCombo();
    void State_AirSlashCombo();
    void State_SuperAirSlashCombo();
    // Dragon boosts.
    void State_DragonBoostFlurry();
    void State_DragonBoostPt1();
    void State_DragonBoostPt2();
    void State_DragonBoostPt3();
    // The roar, and the daggers of the bigger rage.
    void State_AuraRoar();
    void State_BiggerRagePt1();
    void State_BiggerRagePt2();
    void State_BiggerRagePt3();
    void State_BiggerRagePt4();
    void State_AimingDaggers();
    void State_SpiralDaggers();
    void State_DaggerRain();
    // The bigger rage's knock-out.
    void State_KO2();

    void AttackStats_RunAttack();
    void AttackStats_Slash();
    void AttackStats_Dragonboost();

    void Action_SlashProjectile(float xOffset, float yOffset, float projectileAngle);
    void Action_BoostBreakerBlast(float xOffset, float yOffset);
    void Action_DestroyBoostBreakerBlast();
    void Action_Warning(Object& marked, float ticks);
    void Action_DaggerProjectile(float xPosition, float yPosition, bool spawnCinematic,
                                 float projectileAngleDegrees, float attackWait, bool doSFX, bool aimed);

    // For her clips.
    void Action_AnimationFlag() { animationFlag = true; }
    void Action_AnimationFlagDown() { animationFlag = false; }
    void Action_AnimationFlag2() { animationFlag2 = true; }
    void Action_SlashProjectileFlag() { slashProjectileFlag = true; }
    void Action_SlashProjectileFlagDown() { slashProjectileFlag = false; }
    void Action_PlaySwordSfx();
    void Action_PlaySwordProjectileSfx();
    void Action_Roar();

protected:
    HXObjectState NextMove() override { return returnState; }
    /// Her own wait replaces the base's, which would start a fight of its own.
    HXObjectState Waiting() override { return &PlayerBossDizuz::State_Waiting; }
    /// Her roar, her aura, her blows and the end of her stage.
    void FinishFrame() override;
    /// She keeps to her arena and her floor, and shows or shuts her weak point.
    void FinishLateStep() override;
    void OnKnockOut() override;
    /// Her flame burns while she boosts, and while she curls up for a boost with a full meter.
    bool KeepsBoostFlame() const override;

private:
    void WorkingReset();
    void KnockOutStart();
    /// A clip of hers; a new one lowers the flags that the last one raised.
    void ShowClip(std::string_view name, const AnimationOptions& options = {});
    void PlaySwing(const Asset<AudioClip>& clip);
    void FallStep(bool forces);
    void StrikePlayers();
    void AuraStep();
    void EndOfStageStep();
    void ShowResults();
    void LeaveThePicture();
    void GhostSlashes();
    void RunAttackEnds();
    void StartRunAttack();
    void LaunchBoost();
    void BreakBoost();
    void SearchForClash();
    void HoldClash();
    void ClashExplosion();
    void ClashHold();
    void ClampToArena();
    void KeepUnderTheGauges();
    void ShowWhereToStrike();
    /// In a state that takes no blows at all.
    bool ShutToBlows() const;
    void DaggerVolley();
    void FollowWithTheView(bool follows);
    void ChooseVictoryCutscene();
    int CompletedTimeCapsules() const;
    bool BeyondReach(float tx, float px, float reach) const;
    float ArenaLeft() const { return start.x + leftClamp; }
    float ArenaRight() const { return start.x + rightClamp; }
    Vec2 Offset(float xOffset, float yOffset) const;
};

}  // namespace headlong
