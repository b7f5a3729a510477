#pragma once

#include "engine/math/color.hpp"
#include "game/boss_forms/base/boost_dive.hpp"
#include "game/boss_forms/base/dizuz_animation_params.hpp"
#include "game/bosses/base/boss.hpp"

namespace headlong {

class DizuzLighting;
class HXCameraHotspot;
class SpriteRenderer;
class SpriteTrail;

/// What every form of Dizuz shares. She leaps into the arena from far below its floor, darkens the night,
/// fights in her own way, and flinches every 40 of her health. Beaten, her armour blows off, she rises,
/// charges and dives out of the arena in a blaze, and as she goes she wakes the next fight: the form that the
/// scene names as `activateOnKO`, which waits parked until then. The music runs on through a form that
/// another follows.
///
/// A form derives from `Boss<Self, DizuzForm>`, declares its options with `FormOptions`, and names its first
/// attack in `AtTopOfJump`. Its hooks: `GuardsLanding` (when the floor catches it), `AfterMotion` (what moves
/// with it every tick, such as waterfalls), `CleanUpAtKnockOut`, and `BeginExit` for a form whose end is not
/// the dive.
class DizuzForm : public BossBase {
public:
    static constexpr float kFlinchStep = 40;
    static constexpr DeathMarks kMarks{.start = 35, .bigBlasts = 70, .climax = 140, .reward = 270};
    /// The clock jumps to here as the armour blows off, so that she rises 50 ticks later.
    static constexpr float kArmourGone = 220;
    static constexpr float kEntranceSpeed = 25;  ///< Pixels a tick, up from below the floor.
    static constexpr float kKilledRise = 4.5f;
    static constexpr float kLandingSlack = 12;  ///< Pixels under the floor before it catches her.
    static constexpr float kPetalSpeed = 4;
    static constexpr Vec2 kPetalMagnet{2000, 2000};
    static constexpr float kBlastPower = 4;
    static constexpr float kTargetRange = 100000;
    /// Pixels from `minX` to `maxX` at the least: the forms' clones stand 500 in, their waves run 640 each
    /// way.
    static constexpr float kArenaWidth = 1500;

    /// What every form takes; each names itself.
    static constexpr BossOptions FormOptions(const char* name) {
        return {.name = name,
                .musicAtActivation = false,
                .facing = BossFacing::DrawnRight,
                .flinchStep = kFlinchStep,
                .flinchInvincibility = 60,
                .flinchFlash = 60,
                .flashMaterial = HXResources::MATERIAL_FLASH,
                .marks = kMarks,
                .knockOutForgetsIt = false,
                .blinks = false};
    }
    static constexpr FoeTraits kFoe{.leavesStarCard = false};

    Array<Asset<AudioClip>> vaIntro;  ///< Entry 0 as the fight starts.
    Ref<SpriteRenderer> moon;         ///< Tinted as the night darkens.
    /// Her looks in the dark and the sheet that covers the view, on the forms that carry one.
    Ref<DizuzLighting> lighting;
    Ref<SpriteRenderer> space;
    Color moonColour{1, 0, 132.0f / 255, 1};
    Color spaceColour{58.0f / 255, 0, 52.0f / 255, 1};
    float startYOffset = 800;        ///< The floor lies this far above where it is placed.
    float activationYOffset = -472;  ///< From the floor, where it leaps in and dives out.
    float minX = 0;                  ///< The arena's bounds.
    float maxX = 0;
    float gravity = 0.375f;  ///< Pixels a tick, a tick.
    bool releasePetalsOnDestroy = false;
    Ref<HXBaseObject> activateOnKO;  ///< The next fight, woken as it dives out.
    Ref<Object> armourContainer;     ///< Blown off as it is beaten.
    Asset<AudioClip> sfxJump;
    Asset<AudioClip> sfxCharge;
    Asset<AudioClip> sfxBoostStart;
    Asset<AudioClip> sfxBoostLaunch;
    bool silent = false;
    Ref<Object> auraGlow;          ///< Shown as it charges its dive.
    Ref<SpriteRenderer> auraMask;  ///< Copies its sprite, at `auraGlowAmount`.
    float auraGlowAmount = 0;      ///< Keyed by its clips.
    Ref<HXCameraHotspot> hotspot;  ///< The arena's view, which follows it while it fights.
    float playerBias = 2;          ///< Halfway: the view keeps both her and the hero in sight.

    /// Its clocks. Seconds unless said otherwise; each form uses those of its fight.
    struct Timers {
        float bg = 0;  ///< The darkness over the arena, 0 to 1.
        float wait = 0;
        float move = 0;     ///< The clock of the step under way.
        float sparkle = 0;  ///< The motes' spacing as the Supermoon's cannon forms.
        /// The countdown to the next volley or throw; ticks of the waterfalls' and bubbles' spacing for Blue
        /// Moon.
        float shoot = 0;
        float boost = 0;    ///< Lilith's dives.
        float flowers = 0;  ///< Lilith's rings' common angle, degrees.
        float flowersSpawned = 0;
        float tp = 0;      ///< The Eclipse's hop.
        float scream = 0;  ///< Ticks of the shake under the Eclipse's cry.
        float fwoosh = 0;
        float fwooshPetals = 0;  ///< Leaf bursts of the Eclipse's held strike.
    };
    /// What its steps left for the next: each set by one step (or a clip) and read by another.
    using Flags = DizuzFormFlags;
    Flags flags;
    Timers timers;
    Ref<DizuzAnimationParams> animParams;
    bool darken = false;
    BoostDive dive;
    Ref<SpriteTrail> trailEffect;
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<DizuzForm>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    bool IsKnockedOut() const override;

    void State_Intro();
    void State_Wait();
    void State_WaitTimed();
    void State_ChooseAttack();
    void State_Jumping();
    void State_Death2();
    void State_Death3();
    void State_Death4();

    /// Along the terrain, then falling by `gravity`.
    void FormPhysics();
    void Deactivate();
    void PlayVoice(const Asset<AudioClip>& clip);
    /// Leaps so as to come down at `targetX` at the height it left.
    void JumpToX(float targetX, float jumpSpeed);
    void FaceX(float x);
    static Color SetColorA(Color col, float a) { return {col.r, col.g, col.b, a}; }
    /// The floor's height.
    float FloorY() const { return start.y; }
    /// How dark the night has grown, 0 to 1.
    float Darkness() const { return timers.bg; }

    // For its clips.
    /// Leaps to land 50 to 150 pixels beyond the player.
    void JumpToPlayer(float jumpSpeed = 15);
    void Action_ReleasePetals(int amount, float speed);
    void Action_BoostBreakerBlast(float xOffset, float yOffset);
    void Action_Warning(Ref<HXBaseObject> p, float d);

protected:
    void SetUp() override;
    bool ReadyToFight() const override { return true; }
    void EnterFight() override;
    void ReactToDamage(DamageResult result) override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;
    Object& DismantledPart() override;

    /// Its own set-up, after the frame's.
    virtual void SetUpForm() {}
    /// At the top of a leap, and each tick it falls after it: its first attack.
    virtual void AtTopOfJump() {}
    /// As it leaps in, after the frame's launch: another speed or clip.
    virtual void OnEntrance() {}
    /// Whether the floor catches it now, once it is below.
    virtual bool GuardsLanding() const { return false; }
    /// What moves with it each tick, before the floor catches it.
    virtual void AfterMotion() {}
    /// Its own clean-up at the knock-out, before the frame's.
    virtual void CleanUpAtKnockOut() {}
    /// Fifty ticks after its armour blew off: by default, the dive out of the arena.
    virtual void BeginExit();
    /// Whether a state that ran the damage step should stop there: it has been knocked out.
    bool Stopped() const { return IsKnockedOut(); }

private:
    void Darken();
    void FollowAura();
    void CatchOnTheFloor();
};

}  // namespace headlong
