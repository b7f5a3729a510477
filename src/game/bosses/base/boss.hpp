#pragma once

#include <optional>
#include <string_view>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/damage/flinch_steps.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/stage/knock_out_slow_motion.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;
class BossWeakpoint;
class HXPlayer;
class Renderer;
class Sprite;

/// How `direction` turns a boss's art.
enum class BossFacing { DrawnLeft, DrawnRight, None };

/// When a boss looks again for the player it fights.
enum class BossTarget { WhenEmpty, EveryTick };

/// Ticks of the death timeline, which begins at `start`: small blasts, then big ones from `bigBlasts`, the
/// boss breaks apart at `climax`, and its card comes `reward`. A boss whose knock-out sets its clock below
/// `start` (to let a last line be heard) holds its blasts until the clock gets there.
struct DeathMarks {
    float start = 35;
    float bigBlasts = 70;
    float climax = 220;
    float reward = 270;
    float smallScatter = 24;  ///< Pixels to either side, about it, of its first blasts,
    float bigScatter = 80;    ///< and of its big ones.
};

/// What sets one boss apart from the rest in the steps that they share. A class declares its own:
///     static constexpr BossOptions kBoss{.name = "BeastTwo", .weakpointTakesFlinch = true};
struct BossOptions {
    const char* name = "";  ///< Its class, which the continue screen is told when it hurts a player.

    float activationRange = 200;  ///< The player must come nearer than this, to either side.
    bool musicAtActivation = true;
    bool barAtActivation = true;  ///< Its bar slides in as it wakes; else a show of its own brings it in.
    BossTarget target = BossTarget::WhenEmpty;
    BossFacing facing = BossFacing::DrawnLeft;

    float flinchStep = 50;  ///< Of health between flinches.
    /// Into how many equal parts of its start health its flinches fall, in place of `flinchStep`, so that the
    /// placed health sets the step: 8 flinches eight times a fight.
    std::optional<int> flinchParts;
    float flinchInvincibility = 60;
    /// Ticks, of its flash, or of its weak point's when that takes the flinch; longer than `kHitStop`, it
    /// tells `HeldByAHit` that the boss fights on. None leaves the flash to the blinking.
    std::optional<float> flinchFlash = 60;
    bool weakpointTakesFlinch = false;  ///< `childWeakpoint` flinches and blinks, not the boss.
    int flashMaterial = HXResources::MATERIAL_LOWFLASH;

    float touchDamage = 1;        ///< Of its block box.
    float touchKnockback = 0.6f;  ///< Times its velocity.
    /// How its touch meets the other hurts of the frame: on top, or only raising them to `touchDamage`.
    PendingHurt::Rule touchRule = PendingHurt::ADD;
    /// A knock-back off its armour, away from its middle, at least this strong whatever its own speed or the
    /// hero's run into it: a big foe that stands still would otherwise let the hero stagger back into it.
    std::optional<Vec2> touchThrowsOff;

    float knockOutSpeed = 0.25f;  ///< Of the game, while its first blasts go off.
    DeathMarks marks;
    bool fallsWhileDying = false;  ///< It drops, under gravity 0.5, as it blows up.
    Vec2 starCardOffset;           ///< From where it stood, for where its card flies.
    bool leavesShade = true;

    bool hurtsByTouch = true;         ///< Its block box hurts whoever touches it.
    bool slowsOnKnockOut = true;      ///< The game slows to `knockOutSpeed` for the first blasts,
    bool slowsOnlyWithMusic = false;  ///< but only with `bgmBoss`.
    bool knockOutForgetsIt = true;    ///< Its knock-out clears the continue screen's `previousBoss`.
    /// While a blow holds it (`HeldByAHit`) its state does not run, attacks and movement included, unless it
    /// is dying.
    bool freezesWhileHeld = false;
    /// It blinks while invincible. Off for a boss whose long flinch flash says that it fights on.
    bool blinks = true;
    /// Its own step flinches it and knocks it out, as a boss whose health its parts decide does; then
    /// `InteractWithObjects` only takes the damage and blinks.
    bool flinchesItself = false;
    bool levelsAtKnockOut = true;  ///< Its knock-out turns it upright.
    /// Its death is its own: from the knock-out `State_Death` runs only `WhileDying`, which ends in
    /// `LeaveReward`, for a machine that does not break apart.
    bool ownDeath = false;
    /// At the climax its parts break off, its death explosion goes off and its clips stop. Off for one that
    /// only shakes there and comes apart later, in a death of its own.
    bool breaksAtClimax = true;
};

/// What every boss fight shares: waiting for the player, the health bar and music, flinching every so much
/// health, blinking while invincible, hurting whoever touches its armour, the knock-out and a death timeline
/// that ends in its star card. A class derives from `Boss<Self>`, names its first fight state in
/// `EnterFight`, and ends each fight state with `InteractWithObjects()` and `ShaderUpdate()`. State names
/// mean whatever each boss makes of them. See docs/bosses.md.
///
/// The flash, the flinch marks and the knock-out's slow motion are the records that every fighter holds
/// (`HitFlash`, `FlinchSteps`, `KnockOutSlowMotion`), filled from its options as it begins: a class lights
/// `flash`, moves `flinch.next` for marks of its own and ends `slowMotion` early through them.
///
/// A fight that another follows wakes it through `HandOver::Wake` (runtime/damage/hand_over.hpp) once it is
/// beaten: the one next fight that it names, or a list of fights that follow it together. One whose music
/// should run on into the next keeps it with `keepsMusicPlaying`, which the scene or a family base sets. A
/// chain of forms hands over one link at a time, each form naming the next.
class BossBase : public HXBaseEnemy, public Foe {
public:
    static constexpr BossOptions kBoss{};
    static constexpr FoeTraits kFoe{};
    static constexpr float kDeathGravity = 0.5f;
    /// Ticks of invincibility above which a blow holds a boss still, and of flash above which it does not:
    /// a flinch flashes what it struck for longer, and so lets the boss fight on.
    static constexpr float kHitStop = 4;
    static constexpr float kVoiceDucking = 5;  ///< Ticks of quieter music, renewed while it speaks.
    static constexpr float kShutAbove = 30;    ///< Ticks of invincibility, as a weak point's.

    Array<Ref<Renderer>> parts;  ///< What flashes.
    Ref<BossWeakpoint> childWeakpoint;
    /// For a boss that is its own weak point: its glow, shown while a blow there would hurt.
    Ref<Object> glow;
    Ref<Object> deathExplosion;  ///< A template, copied once as it breaks apart; then the copy.
    Asset<AudioClip> bgmBoss;
    Asset<AudioClip> sfxKO;
    Asset<AudioClip> sfxBigExplode;
    Asset<AudioClip> sfxBossExplode;
    Array<Asset<Sprite>> debrisSprites{4};
    float desperationAttackHealth = 0;  ///< Below this, a boss may try its last attack.
    /// Its knock-out leaves the music playing, for a fight that another follows.
    bool keepsMusicPlaying = false;
    /// Its death leaves its star card. A stage whose fight goes on past it, or that holds its own card, turns
    /// it off where it places the boss.
    bool leavesStarCard = true;

    bool bossActivated = false;
    float startHealth = 0;
    FlinchSteps flinch;      ///< From its options; a fight with marks of its own moves `flinch.next`.
    float genericTimer = 0;  ///< Ticks, reused by each state; the death timeline counts on it.
    float explodeTimer = 0;
    HitFlash flash;  ///< On `parts`.
    /// Reused by each state; in the death timeline, that the big blasts have begun.
    bool genericFlag = false;
    Vec2 start;  ///< Where it stood; its card flies there.
    Ref<HXPlayer> targetPlayer;
    Ref<Animator> animator;
    KnockOutSlowMotion slowMotion;  ///< From the knock-out until the big blasts.
    Ref<AudioSource> voiceChannel;  ///< Made when it first speaks.

    static void Describe(Description<BossBase>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    /// Waits for the player.
    void State_Default();
    void State_Death();

    /// The damage check, the flinch, the blink, the knock-out and the touch of its armour.
    void InteractWithObjects();
    void ShaderUpdate();
    /// Along the terrain on the ground, and falling in the air.
    void UpdatePhysics(float gravity = kDeathGravity);

    /// Whether a blow holds the boss still now: its weak point, or the boss itself without one, is still
    /// invincible from it, for more than `kHitStop` ticks, and flashes no longer than that.
    bool HeldByAHit() const;
    /// The same for a part with that much invincibility and flash left.
    static bool HeldByAHit(float invincibility, float flashTime);
    /// Held while any of them is.
    static bool HeldByAHit(const Array<Ref<BossWeakpoint>>& weakpoints);

    /// In its death, the base's or one of its own that its knock-out entered.
    virtual bool IsKnockedOut() const { return state == &BossBase::State_Death; }
    /// The height of the top of what a hero must see of it, which a view that frames the fight keeps under
    /// the gauges: by default its box's.
    virtual float TopInSight() const { return position.y + halfHeight; }
    bool IsSpeaking() const;

    // As a foe: activated by the player, down in its death, beaten at 0 health, with the weak points that
    // pass their damage on to it and then any others that its bar lists, as the cells of a boss that reads
    // their health itself.
    bool IsActivated() const override { return bossActivated; }
    bool IsDown() const override { return IsKnockedOut(); }
    bool IsBeaten() const override { return HXBaseEnemy::IsBeaten(); }
    std::vector<Ref<BossWeakpoint>> Weakpoints() const override;
    /// Its `glow`, for a boss that is its own weak point.
    std::optional<WeakSpot> OwnWeakSpot() const override;
    /// A boss that is its own weak point can be hurt there now: it fights, its box is on, and no flinch
    /// holds it shut.
    bool IsOpen() const;

    // For its clips.
    void ScreenShake(float ticks);
    void PlaySound(Asset<AudioClip> clip);
    void Action_Debris(int sprite);
    /// Says `clip` on its own voice channel, at the voice volume, cutting off only its last line; the music
    /// ducks while it speaks, and the voice holds with the stage's pause.
    void Action_PlayVoice(Asset<AudioClip> clip);
    void Action_StopVoice();

protected:
    virtual const BossOptions& Options() const = 0;
    /// Its own set-up in `Begin`, after the shared fields and before it registers.
    virtual void SetUp() {}
    /// What it does while it waits.
    virtual void WhileWaiting() {}
    /// By default, that the player is near enough to either side.
    virtual bool ReadyToFight() const;
    /// Its first fight state, with that state's timers. It may choose an activation mode other than
    /// `ALWAYS_ACTIVE`.
    virtual void EnterFight() = 0;
    /// By default, a hit that it survives flashes it.
    virtual void ReactToDamage(DamageResult result);
    virtual void OnFlinch() {}
    /// Each fight tick, after the flinch and the blink, before the knock-out: a face to show, say.
    virtual void AfterFlinch() {}
    /// Whether its knock-out slows the game: by its options, unless a fight that goes on without it says not.
    virtual bool SlowsOnKnockOut() const;
    /// Whether its touch hurts now, with `hurtsByTouch`: not while a boss that wakes on the hero stirs.
    virtual bool TouchHurts() const { return true; }
    virtual void OnKnockOut() {}
    virtual void OnClimax() {}
    /// Each tick of the death timeline, before the flash.
    virtual void WhileDying() {}
    /// The star card and the shade.
    virtual void LeaveReward();
    /// What falls apart at the climax.
    virtual Object& DismantledPart() { return *object; }
    /// Where its last blast goes off at the climax.
    virtual Vec2 ClimaxAt() const { return Vec2(object->Position()); }

    void BeginBoss();
    /// A warning of `size` for `ticks`, snapped to it on the edge behind it, as the serpents' clips show.
    void WarnBehind(Vec2 size, float ticks);
    /// On the ground it stops falling; in the air it drops by its velocity, which `gravity` pulls down a
    /// tick, through whatever lies below: for a clip that lets it sink.
    void SinkUnlessGrounded(float gravity);
    /// The first blasts of a death, in slow motion, at `t` ticks into the timeline.
    void SmallBlasts(float t);
    /// What flinches and blinks: the boss or its weak point.
    HXBaseEnemy& Flincher();
    /// Once it is fighting, at 0 health, and not yet dying: the knock-out, which starts the death timeline.
    void KnockOut();

private:
    void CheckDebrisEvents() const;
    void FaceTheArt();
    void FollowVoice();
    void Activate();
    void Flinch();
    void HurtWhoeverTouches();
    Vec2 ThrowOff(const HXPlayer& player, Vec2 knockback, Vec2 least) const;
    void ClinkOffTheArmour();
    void BigBlasts();
    void BreakApart();
};

/// The base of each boss class:
///     class BeastTwo final : public Boss<BeastTwo> {
/// A family of bosses that share more puts its own class, derived from `BossBase`, in `Base`.
template <class Self, class Base = BossBase>
class Boss : public StageObject<Self, Base> {
public:
    void Begin() override {
        this->BeginBoss();
        this->SetUp();
        StageObject<Self, Base>::Begin();
    }

    const FoeTraits& Traits() const override { return Self::kFoe; }

protected:
    const BossOptions& Options() const final { return Self::kBoss; }
};

}  // namespace headlong
