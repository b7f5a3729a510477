#pragma once

#include <array>
#include <optional>

#include "game/boss_forms/base/dizuz_form.hpp"
#include "game/runtime/stage/game_speed.hpp"

namespace headlong {

class DizuzLighting;
class DizuzShadowClone;
class HXCheckpoint;
class ProjectileBasic;
class Sprite;
class Warning;
struct AnimatorController;

/// The dark form of Dizuz, half seen. She cloaks and strikes from close by, leaping over the hero or hopping
/// to him in five short teleports that leave shadows behind; she slashes with flying blades on the ground and
/// from the air; she splits into four shadows that change places before all strike at once; and once worn to
/// half she dives on the hero from high above while the screen goes black and time nearly stops.
class DizuzEclipse final : public Boss<DizuzEclipse, DizuzForm> {
public:
    /// Her body hurts no one: what hurts is her blades and her dive, each signed under the hero before it
    /// comes, so that a hero who walks up to her glow between them can strike it.
    static constexpr BossOptions kBoss = [] {
        BossOptions options = FormOptions("DizuzEclipse");
        options.hurtsByTouch = false;
        return options;
    }();

    static constexpr float kBladeSpeed = 15;      ///< Pixels a tick.
    static constexpr float kSpreadSpeed = 300;    ///< Of the shadows spreading out, pixels a second.
    static constexpr float kSwapSpeed = 800;      ///< Of the shadows changing places.
    static constexpr float kWornReaction = 0.8f;  ///< Below half health, pauses and shadows quicken by this.
    static constexpr float kStrikeSlowdown = 0.0625f;
    static constexpr float kStrikeHeldTicks = 7;  ///< Of the slowed strike, on a caught hero.
    static constexpr float kStrikeMissedTicks = 6;
    static constexpr float kStrikeReach = 16;  ///< Pixels either side of her.
    static constexpr float kStrikeDamage = 2;
    static constexpr float kCloakTicks = 20;            ///< Each half of a cloak's fade.
    static constexpr float kCloakFadeSeconds = 0.5f;    ///< Of the scene's light, as a cloak fades.
    static constexpr float kInstantFadeSeconds = 0.1f;  ///< Of the scene's light, as the look snaps.
    static constexpr float kApproachUnderlay = 0.2f;    ///< Her silhouette's alpha as she closes in again.
    static constexpr int kHops = 5;
    static constexpr float kHopEvery = 0.1f;  ///< Seconds.
    static constexpr int kMaxLeafBursts = 17;
    /// Seconds after the first slash of a cloaked strike, before she closes in again or slashes from the
    /// floor. Her slash's clip must hand back within it: its end, landing in what follows, would cut that
    /// short.
    static constexpr float kSlashPause = 0.4f;
    /// Ticks of a leap followed, at most, to find where it tops out.
    static constexpr int kLongestLeapTicks = 600;

    enum CloakPhase { Cloak_Idle, Cloak_On_1, Cloak_On_2, Cloak_Off_1, Cloak_Off_2 };

    Asset<AudioClip> vaBoostCharge;
    bool cutsceneMode = false;
    bool setCheckpoint = false;
    Ref<HXCheckpoint> checkpoint;
    Ref<SpriteRenderer> dbWarn;   ///< Narrows below her as she winds up her dive,
    Ref<SpriteRenderer> dbWarn2;  ///< and this marks the strike.
    Asset<Sprite> leafSprite;
    Asset<AnimatorController> slashProjectileAnimator;
    Color underlayColour{0.1f, 0, 0.15f, 1};  ///< Of her silhouette, and of the hero's through her dive.
    Asset<AudioClip> sfxSwordProjectile, sfxCloak, sfxDecloak, sfxBoostHit, sfxBoostHit2, sfxBoostMiss,
        sfxBoostMiss2;
    float jumpSpeed = 5;

    /// Her routines, in the order of her cycle; the dive comes only once she is worn to half.
    enum class Attack { CloakedStrike, MidAirSlash, SecondStrike, Shadows, Dive };
    /// The steps of her routines. A cloaked strike closes in, slashes, may close in again, and ends in a
    /// slash from the floor; the mid-air slash is one slash jump, and the shadows follow one with a leap, a
    /// pause and a last slash jump; the dive climbs, leaps and rises out of it in a slash.
    enum class SubAttack {
        Approach,
        Slash,
        ApproachAgain,
        SlashFromTheFloor,
        SlashJump,
        ShadowLeap,
        ShadowPause,
        ClosingSlash,
        Climb,
        DiveLeap,
        RiseOut
    };

    Attack attackId = Attack::CloakedStrike;
    SubAttack subAttackId = SubAttack::Approach;
    HXObjectState queuedAction;
    float reactionTimeMultiplier = 1;
    Array<Ref<DizuzShadowClone>> clones;
    Ref<DizuzShadowClone> dbClone;
    float cloneMoveTime = 100;  ///< Of the shadows, pixels a second.
    Vec2 fromPos, toPos;
    float cloneSwapCount = 0;
    int clonePosId = 0;
    std::array<Vec2, 4> cloneOffsets{};
    int tpCount = 0;
    bool cloaked = false;
    bool cloaking = false;
    CloakPhase cloakState = Cloak_Idle;
    bool sheScream = false;
    bool didHitPlayer = false;
    SpeedRequest gscrSlowdownOnBoostAttack;
    float ghostTimer = 0;
    float cloakAmount = 0;  ///< Progress of the cloak's current phase, 0 to 1.
    bool slashDue = false;  ///< A slash clip has begun and its blades are still to fly.
    Vec2 leapVelocity;      ///< Her leap's, kept while she hangs at its top to slash.
    /// Held over each way her next blades will fly, hers and those of the shadows that slash with her, until
    /// they leave; then a sign lies along each blade's flight until it has passed.
    std::array<Ref<Warning>, 4> slashSigns;
    Ref<Warning> diveSign;  ///< The column she will strike down through.
    static constexpr int kLaneGrounds = 6;
    /// Each sign of a blade, held or along its flight, a lane along the floor or the strip where a blade from
    /// the air comes down, is laid on a still ground of its own: the scenery that slides behind a sign as the
    /// view follows the hero would break its red into pieces, or dull a strip to the brown of a shadow.
    std::array<Ref<SpriteRenderer>, kLaneGrounds> laneGrounds;
    /// A sign along a blade's flight draws in behind it as it goes, so that a hero it has passed stands
    /// clear.
    struct FlyingLane {
        SpawnRef<Warning> sign;
        Ref<ProjectileBasic> blade;  ///< The lane goes with it, once it has struck or flown out of play.
    };
    std::array<FlyingLane, kLaneGrounds> flyingLanes;
    int nextFlyingLane = 0;

    static void Describe(Description<DizuzEclipse>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
    /// Her hit flash is off while she is cloaked: blows show only through the blink of invincibility.
    void ShaderUpdate();

    void State_EclipseJump();
    /// At the top of a slash jump she hangs, her sword raised, until her blade flies, then falls on as she
    /// would have.
    void State_SlashFromTheTop();
    void State_EclipseWaitTimed();
    void State_EclipseChooseAttack();
    void State_EclipseWait();
    void State_GroundAttack1();
    void State_TP();
    void State_TPFinal();
    void State_ShadowClone1();
    void State_ShadowClone2();
    void State_ShadowClone3();
    void State_ShadowClones4();
    void State_Boost1();
    void State_Boost1_2();
    void State_Boost1_3();

    /// The routine's first step comes next.
    void BeginRoutine(Attack routine);
    void ActivateCloak();
    void DeactivateCloak();
    void SetCloakInstant(bool on);
    void TPToPlayer();
    void KillClones();
    void Action_StartShadowClones();
    void Action_SwapClones();
    void Action_DBGhost();
    /// Where shadow slot `i` stands.
    Vec2 CloneSlot(int i) const;

    // For its clips.
    void Action_Wait();
    void Action_FinishAttack();
    void Action_FinishAttackAir2();
    void Action_SpawnBeam1();
    void Action_SpawnBeamAir2();
    void ExecuteQueuedAction();
    void Action_GroundAttack1() {}
    void Action_ShuffleCloneOffsets();
    void GhostSlashes();

protected:
    void SetUpForm() override;
    void OnEntrance() override;
    void CleanUpAtKnockOut() override;

private:
    static void CheckSlashHandsBack(const AnimatorController& controller, const Node& where);
    bool Healthy() const { return health >= startHealth * 0.5f; }
    float Middle() const { return (minX + maxX) / 2; }
    void Jump(float x, float speed);
    void MidAirSlashJump();
    void Approach();
    void Volley(float rightAngle, float leftAngle, bool fromAbove);
    void SlashProjectile(Vec2 basePos, float xOffset, float yOffset, float projectileAngle);
    /// Ticks of grace for a blade slashed from `from` that leaves at `spawn`, so that it touches no one
    /// before it is past where its sign begins.
    static float TicksToClear(Vec2 from, Vec2 spawn, Vec2 velocity);
    void StartDive();
    void Strike();
    void EndStrike();
    void LeafBurst();
    void BlackOut();
    void LiftTheBlackOut();
    void StepCloak();
    void RunAttackStep();
    static SubAttack FirstStep(Attack routine);
    /// `step` of `routine` comes next, after `wait` seconds where one is given, in `pause` where one is
    /// given.
    void EnterStep(Attack routine, SubAttack step, std::optional<float> wait = {}, HXObjectState pause = {});
    void CloakedStrike();
    void CloneRoutine();
    void BoostRoutine();
    void StartCloakUnlessFading();
    /// Where the blades of her next slash leave from, and whether they fly from the air, while one is coming.
    struct DueSlash {
        Vec2 from;
        bool right;
        bool air;
    };
    int DueSlashes(std::array<DueSlash, 4>& due) const;
    struct Box {
        Vec2 centre;
        Vec2 size;
    };
    Box BladeWay(Vec2 spawn, bool right, bool air) const;
    void SignDueBlows();
    void SignBladeFlight(Vec2 from, float projectileAngle, const Ref<ProjectileBasic>& blade);
    void DrawLanesInBehindTheirBlades();
    /// A sign on the floor is drawn under the heroes.
    void HoldSign(Ref<Warning>& sign, Vec2 at, Vec2 size, bool onTheFloor);
    void LayLaneGrounds();
    void DropSign(Ref<Warning>& sign);
};

/// A shadow of the Eclipse: a copy that slides from point to point, stands facing the hero and fades. Once
/// the shadows stop, a blow breaks one.
class DizuzShadowClone final : public StageObject<DizuzShadowClone, HXBaseEnemy> {
public:
    static constexpr int kPoolSize = 24;

    static void Describe(Description<DizuzShadowClone>& type);

    Ref<DizuzEclipse> dizuz;
    Vec2 startPos, endPos;
    float progress = 0;
    float timer = 0;
    bool trackPlayer = false;
    bool killThis = false;
    int clonePosId = 0;
    Ref<SpriteRenderer> sprite;
    Asset<AudioClip> sfxBreak;

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void Activate(Vec2 from, Vec2 to);
    void Die();
    void SetTransparency(float a);
    /// Open to blows, or not.
    void SetWeakpointEnabled(bool open) { hbWeakpoint.enabled = open; }
    void Play(const char* clip);

    void State_Moving();
    void State_Idle();
    void State_Death();

private:
    void Leave();
};

}  // namespace headlong
