#pragma once

#include <optional>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class Debris;
class Renderer;
class Sprite;

/// When an enemy's state runs.
enum class TickGate {
    Always,
    AfterRegistration,  ///< Its state waits for the stage's objects; invincibility counts down before.
    WholeTick,          ///< Nothing at all happens before the stage's objects are registered.
    NotWhilePaused,
};

/// How `direction` turns the art: most enemies are drawn facing right.
enum class Facing { Normal, Reversed, None };

enum class DeathForm {
    Fall,          ///< Spinning until it meets the terrain, where it bursts.
    BlastOut,      ///< A string of blasts where it is.
    InstantBurst,  ///< It bursts where it is, at once.
    Tumble,  ///< Spinning as it moves on, through the terrain, until it is on the ground, where it bursts.
    Own,     ///< The class's `DeathStep`, every tick until it ends itself.
};

/// What a defeated enemy leaves.
enum class Reward { Core, Shade, Eyeball, None };

/// The string of blasts of a blast-out.
struct BlastLook {
    float spacing = 6;   ///< Ticks between blasts.
    float scatter = 24;  ///< Pixels to either side, and up and down.
    float lift = 0;      ///< Pixels above its position.
    float length = 10;   ///< Ticks.
    bool ownSound =
        false;  ///< Each blast sounds its `sfxExplode`, rather than one of the stage's small ones.
    bool stopsAnimator = false;
    bool dismantles = false;  ///< At the end it falls apart like a boss, its animator stopped.
    bool smoke = false;       ///< Each blast but the last is a puff of black smoke rather than an explosion.
};

/// What sets one enemy class apart from the rest in the steps that they share. A class declares its own:
///     static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration, .reward = Reward::Shade};
struct EnemyOptions {
    TickGate gate = TickGate::Always;
    Facing facing = Facing::Normal;
    bool startsSwitchedOff = false;  ///< Until the view's range switches it on.

    int flashMaterial = HXResources::MATERIAL_FLASH;
    bool flashesParts = false;  ///< The renderers of `parts` flash, rather than the nearest one.

    bool resetsSensors = false;  ///< A freeze or a kill clears the terrain sensors' marks.
    bool stopsAnimatorWhenFrozen = true;
    std::optional<float> killInvincibility = 20;  ///< Ticks.
    const char* killAnimation = nullptr;          ///< Played as it is killed.
    bool killKeepsTimer =
        false;                ///< Its death counts on from `genericTimer` as the kill found it, not from 0.
    bool blockSound = false;  ///< `sfxBlock` on a blocked hit.
    IceLook ice;

    DeathForm death = DeathForm::Fall;
    bool deathMeetsEveryCollider = false;  ///< One-way platforms stop the fall from any side.
    bool deathLandsOnlyFalling = false;    ///< The terrain stops the fall only once it is on the way down.
    float deathProbeRadius = 24;           ///< Of the circle that meets the terrain as it falls dead.
    Reward reward = Reward::Core;
    bool debrisShakes = false;  ///< Each piece of debris shakes the view.
    BlastLook blast;
    bool ignoresFreeze = false;  ///< A freeze that lands leaves it as it was.
    bool burstBlasts = true;     ///< A blast where it bursts.
};

class EnemyBase;

/// What the sweep that tries every enemy template must know of a class, beyond what it sees: placed before a
/// hero who stands still, an enemy must hurt the hero, then be beaten and leave something. A class that
/// differs says so beside its options:
///     static constexpr EnemyTraits kTraits{.harmless = true, .traceless = true};
struct EnemyTraits {
    bool harmless = false;    ///< It never goes for a player by itself.
    bool unbeatable = false;  ///< A killing blow leaves it as it was, at health 1, to be struck again.
    bool outlasting = false;  ///< Beaten, it throws its pieces and stays, a wreck standing for good.
    bool vanishing = false;   ///< Beaten under an open sky, it may leave the stage without a trace.
    bool traceless = false;   ///< Beaten, it goes and leaves nothing at all.
    bool part = false;        ///< A part that another enemy makes, and is tried with.
    /// What its owner does to send out one that does nothing by itself.
    void (*sendOut)(EnemyBase& enemy) = nullptr;
    float above = 0;       ///< Pixels above the hero at which it is met: as high as it flies in a stage.
    float ahead = 160;     ///< Pixels in front of the hero at which it is met: less for a shorter reach.
    int timeToHurt = 900;  ///< Ticks in which it must have hurt a hero who stands before it.
};

/// What regular enemies share: the damage reaction, the hit flash, the ice, the three kinds of death and the
/// debris. A class derives from `RegularEnemy<Self>`, whose file holds only what makes it that enemy. Its
/// states end by calling `InteractWithObjects`, after which the flash runs by itself. See docs/enemies.md.
class EnemyBase : public HXBaseEnemy {
public:
    static constexpr EnemyOptions kEnemy{};
    static constexpr EnemyTraits kTraits{};
    static constexpr float kDeathGravity = 0.3f;  ///< Pixels per tick per tick.
    static constexpr float kDeathProbe = 24;      ///< The radius of the circle that meets the terrain.
    static constexpr float kFlashTicks = 2;

    Asset<AudioClip> sfxKO;          ///< As it is killed, or struck again as it falls.
    Asset<AudioClip> sfxExplode;     ///< As it bursts.
    Asset<AudioClip> sfxBigExplode;  ///< The last blast of a blast-out.
    Asset<AudioClip> sfxBlock;
    Array<Asset<Sprite>> debrisSprites{4};
    Array<Ref<Renderer>> parts;  ///< What flashes, for the classes that flash parts.

    float flashTime = 0;  ///< Ticks.
    bool flashing = false;
    float genericTimer = 0;  ///< Ticks, reused by each state; a blast-out counts on it.
    Ref<Animator> animator;
    Ref<Renderer> render;  ///< The nearest renderer on or above its object.

    static void Describe(Description<EnemyBase>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    /// Stands and takes hits.
    void State_Default() { InteractWithObjects(); }
    /// Builds the ice once, and stays until a hit kills it: it never thaws.
    void State_Frozen();
    void State_Death();

    /// The damage check and the reaction to it. True when the hit has frozen or killed it, after which
    /// the state that called it does nothing more this tick:
    ///     if (InteractWithObjects()) return;
    bool InteractWithObjects();
    virtual void ShaderUpdate();

    /// Throws piece `sprite` of `debrisSprites`.
    void Action_Debris(int sprite);

    /// Breaks the ice and forgets the freeze, for an enemy that comes back.
    void Thaw();

    /// Its class's `kTraits`.
    virtual const EnemyTraits& Traits() const = 0;

protected:
    /// Runs after the shared reaction to every hit that lands. A freeze or a kill goes to the state that it
    /// leaves, which may be another than the base chose.
    virtual void OnHit(DamageResult /*result*/) {}
    /// What it leaves; by default what its options say.
    virtual void DropReward();
    /// After the burst; by default back to the pool.
    virtual void EndDeath();
    /// Its pieces fly; by default the debris, in a shuffled order.
    virtual void BreakApart();
    /// Each tick of a death of its own (`DeathForm::Own`).
    virtual void DeathStep() {}
    /// The sound of its last burst.
    virtual const Asset<AudioClip>& BurstSound() const { return sfxExplode; }
    /// The sound of each blast of a blast-out without `BlastLook::ownSound`, over the rest; by default one of
    /// the stage's small ones.
    virtual Asset<AudioClip> BlastSound();

    /// From `OnHit`: the hit sends it to `next` rather than where the shared reaction sent it, such as a
    /// shell that breaks where another enemy would die. The rest of the tick's state is skipped as for a
    /// kill.
    void EndTickIn(HXObjectState next) { state = endedTo = next; }
    /// Changes a piece of debris just thrown, for a class whose pieces fly otherwise.
    virtual void ShapeDebris(Debris& /*piece*/, int /*sprite*/) {}

    virtual const EnemyOptions& Options() const = 0;
    virtual void EnterDefaultState() = 0;
    void BeginEnemy();

private:
    bool GateOpen() const;
    void FaceTheArt();
    void BuildIce();
    void FallDead();
    void Tumble();
    void BlastOut();
    void Burst();
    bool HasMetTheGround() const;

    HXObjectState endedTo;  ///< The state that this tick's hit has sent it to.
};

/// The base of each regular enemy class:
///     class Beartle final : public RegularEnemy<Beartle> {
/// A class with its own `Begin` calls `RegularEnemy::Begin()` last, which starts it in `State_Default`. A
/// family of enemies that share more has a base of its own between, derived from `EnemyBase`:
///     class SwordTrooper final : public RegularEnemy<SwordTrooper, TrooperBase> {
template <class Self, class Base = EnemyBase>
class RegularEnemy : public StageObject<Self, Base> {
public:
    void Begin() override {
        this->BeginEnemy();
        StageObject<Self, Base>::Begin();
        if (Self::kEnemy.startsSwitchedOff) this->object->SetActive(false);
    }

    const EnemyTraits& Traits() const final { return Self::kTraits; }

protected:
    const EnemyOptions& Options() const final { return Self::kEnemy; }
    void EnterDefaultState() final { this->state = &Self::State_Default; }
};

}  // namespace headlong
