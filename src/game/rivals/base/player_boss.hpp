#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/moves/attack_rows.hpp"
#include "game/player/moves/move_owner.hpp"
#include "game/runtime/boss_character_id.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/damage/flinch_steps.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage/knock_out_slow_motion.hpp"

namespace headlong {

class AudioClip;
class HXChildSprite;
class HXPlayer;
class Renderer;
class Sprite;
class SpriteRenderer;
struct AnimatorController;

/// What sets one rival apart in the steps that every rival shares. A class declares its own:
///     static constexpr RivalOptions kRival{.energyRate = 0.4f};
/// Its pool is its `kPoolSize`, as for every stage object: none for a rival that is placed.
struct RivalOptions {
    float flinchStep = 25;  ///< Of health between flinches.
    bool flinches = true;   ///< Without, a flinch is only counted, and the rival fights on through it.
    float flinchInvincibility = 60;
    bool freezes = true;  ///< Without, a freezing blow neither freezes nor hurts it.

    float knockOutTimer = -20;    ///< Ticks from the throw until it may land and earn the hero's badge.
    float knockOutSpeed = 0.25f;  ///< Of the game, for `knockOutSlowTicks` or until it lands.
    float knockOutSlowTicks = 20;

    float energyRate = 0.6f;         ///< Per tick, up to 100.
    bool fillsWhileWaiting = false;  ///< Also before its fight.

    /// Played from its middle whenever a move has ended and the next is being chosen; none plays nothing.
    const char* opening = "Jumping";
    /// While it waits for the hero.
    const char* stance = "FightStance";
    /// Against its own hero it is tinted and outlined, so that the two are told apart;
    bool tintsInMirrorMatch = true;
    /// and its tail with it.
    bool tintsTail = true;
    /// It says a `vaClear` line when the hero it fights is knocked out.
    bool tauntsFallenHero = false;
    /// Its fight opens with any `vaStart` line but the last, which is kept for its other fights.
    bool sparesLastStartLine = false;
    /// On the base's run (`RunStep`), the clock stopped starts the run over each tick, so that it stands as
    /// soon as it is on the ground.
    bool standsWhileClockStopped = false;
    /// The hero in its box starts its fight even while the stage's clock is stopped.
    bool wakesWhileClockStopped = false;
    /// Its frame waits until the stage has taken stock of its objects. An ally that a scene wakes at once
    /// acts from the first frame.
    bool waitsForTheStage = true;
    /// Without, none of the base's late step runs for it: its timers stand still, so that the invincibility
    /// of its first blow lasts for good, and it never flashes.
    bool lateStep = true;
};

/// Whose side a rival is on, by its `faction`.
enum class RivalRole {
    Rival,  ///< It waits for the hero, then fights and chases it.
    Ally,   ///< Faction "Player": it follows `targetToPursue` and attacks only with an enemy near.
};

/// A fighter built like a hero, who fights the hero (or, now and then, beside it): the hero's forces,
/// clips, guard, hurt and knock-out, with health and hit boxes like any enemy. Its clips switch its
/// `hbAttack` on and call its actions; a move's attack row (`attackStats`) says how hard that box strikes.
///
/// A class derives from `Rival<Self>`, says in `NextMove` where it goes each time a move has ended, and has
/// each of its states run `InteractWithObjects()` and `Process360Movement()`; a double that runs and jumps
/// into its moves builds its states on the cycle's steps (`RunStep`, `Jump`, `JumpStep`, `IdleStep`). The
/// base runs the frame around them: it waits for the hero in `State_Default`, chooses again in `State_Init`
/// after every move, touches players with `hbAttack`, holds it while frozen and fills its energy; a class
/// adds to the frame in `FinishFrame` and `FinishLateStep`. What is a hero's own (a double's attack rows,
/// Rerir's casts and ice, how a guard ends) lives with that hero's double. See docs/rivals.md.
class PlayerBoss : public HXBaseEnemy, public CharacterBody, public MoveOwner, public Foe {
public:
    static constexpr int SHIELD_WOOD = 0;
    static constexpr int SHIELD_EARTH = 1;
    static constexpr int SHIELD_WATER = 2;
    static constexpr int SHIELD_FIRE = 3;
    static constexpr int SHIELD_METAL = 4;

    static constexpr float kFullEnergy = 100;
    static constexpr float kFrozenTicks = 60;
    static constexpr float kHurtStun = 20;  ///< Ticks that a flinch holds it still.
    static constexpr float kGuardTime = 30;
    static constexpr float kTalkTicks = 240;   ///< A line that opens a fight, or taunts, holds the next.
    static constexpr float kAllyDrain = 0.4f;  ///< Of energy a tick, while an ally has no enemy near.

    // Who it is, and how it fights. Authored.
    BossCharacterID characterID = BossCharacterID::ZERIV;
    Ref<HXChildSprite> childSprite;  ///< The template of its tail, if it has one.
    Vec2 bossActivation;             ///< Half the box around it that the hero must enter to start the fight.
    HXHitBox walkRange;              ///< Its arena, relative to `start`; only while enabled.
    float pursuitRange = 0;  ///< Farther from its target than this, it turns to it; an ally's enemy search.
    Ref<HXBaseObject> targetToPursue;  ///< Whom an ally follows.
    float fightStanceTime = 0;
    bool hasStarCard = false;
    bool recoverAfterKO = false;
    bool superArmor = false;  ///< Blows hurt it but do not stagger it.
    bool silent = false;      ///< No sound, no voice and no shots: a double whose hero already makes them.

    Asset<AudioClip> sfxJump;
    Asset<AudioClip> sfxKO;
    Asset<AudioClip> sfxShieldBlock;
    Asset<AudioClip> sfxShieldHit;
    Asset<AudioClip> bgmBoss;  ///< From its activation to its knock-out.
    Array<Asset<AudioClip>> vaAttack, vaHardAttack, vaSpecialA, vaSpecialB, vaHit, vaStart, vaClear, vaExtra;
    Asset<AudioClip> vaKO;
    Array<Asset<Sprite>> debrisSprites{4};

    // What its states and clips share.
    HXObjectState attackStats;  ///< The row of the move under way; it runs after the state, every tick.
    float attackHitstun = 0;    ///< Its own hit stop when a blow lands.
    float attackPower = 0;
    float attackEnemyInvTime = 0;
    Vec2 attackKnockback;
    int attackSfx = 5;  ///< An `HXAudio` hit sound.

    float genericTimer = 0;  ///< Ticks, reused by each state.
    float idleTimer = 0;     ///< Counts up to 0.
    float voiceTimer = 0;    ///< While above 0, it is talking.
    bool isTalking = false;  ///< A new line waits until it is done.
    float guardTime = 0;
    float energy = 0;  ///< Up to `kFullEnergy`, which its special move spends.
    int nextAttack = 0;
    int specialAttackDirection = 0;
    bool combo = false;
    bool useSpecialItem = false;
    bool jumpAbilityFlag = false;
    bool inWater = false;
    FlinchSteps flinch;  ///< From its options; a rival with marks of its own moves `flinch.next`.
    float defrostTimer = 0;
    float hurtKnockbackX = 0;  ///< Of the last blow it took; its knock-out throws it that way.
    float hurtKnockbackY = 0;
    HitFlash flash;

    Vec2 start;  ///< Where it was placed. Its card flies above it.
    bool bossActivated = false;
    Ref<HXPlayer> targetPlayer;
    Ref<HXChildSprite> tail;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Renderer> render;
    KnockOutSlowMotion slowMotion;  ///< From the knock-out until it lands or earns the badge.

    PlayerBoss();

    static void Describe(Description<PlayerBoss>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    /// The frame of every rival: its state, its move's attack row, the choice after a move, the body's move
    /// while it guards, and `FinishFrame`.
    void Tick() override;
    /// Its flash, its timers, its energy and its taunt, then `FinishLateStep`.
    void LateTick() override;

    void ShaderUpdate();

    RivalRole Role() const;

    // The shared states.
    void State_Init();
    void State_Default();
    void State_Idle();
    void State_Guard();
    void State_Hurt();
    void State_KO();
    void State_Victory();
    void State_Frozen();

    /// The damage check, the flinch and the knock-out, which each of its own states runs. Returns whether a
    /// blow has taken it out of that state, which then ends there.
    bool InteractWithObjects();
    /// Turns towards its target, keeps within `walkRange`, turns at walls, and holds that way.
    void CheckBoundaries();

    // The cycle of a double, which runs, jumps into its moves and stands while the clock is stopped. Each
    // step runs the damage step first, and says whether the caller's state goes on.

    /// A step of the run between moves: it moves along the ground, showing its stride, or through the air,
    /// showing a jump; the clock stopped empties its meter. Returns true on the ground, where the caller
    /// chooses what comes next and then ends the step with `EndRunningStep`; in the air the step is done.
    bool RunStep();
    /// The end of a running step: an ally with no enemy near spends what it gains and waits, while a rival's
    /// time to its next move runs on; then it steers.
    void EndRunningStep();
    /// It leaps into `jumping`, with its sound, and the jump's time starts.
    void Jump(HXObjectState jumping);
    /// A step of a jump: it moves, turns upright and counts its time; in the air it shows its jump and is
    /// steered. Returns true while it is in the air, where the caller chooses its move; once it has landed it
    /// has taken up the ground's forces and runs in `landed`.
    bool JumpStep(HXObjectState landed);
    /// With the clock stopped, it stands in `idle` for 70 to 100 ticks before it runs about again.
    void StandAWhile(HXObjectState idle);
    /// A step of standing, or of falling with its hands down. Returns true once it has stood 40 ticks on the
    /// ground, for the caller to send it running.
    bool IdleStep();
    /// The forces of whichever it is on, the ground or the air.
    void MoveAlong();
    /// Its guard goes up, in `guarding`, and holds off blows for a moment.
    void RaiseGuard(HXObjectState guarding);
    /// Stands, walks, runs or sprints, by its ground speed.
    void ApplyGroundAnimation();
    /// Leaving the ground mid-stride, it shows a jump instead.
    void AirFixUp();
    /// Whether the clip that it asked for last is showing, and has played this far of itself.
    bool ClipAt(float normalizedTime) const;
    void Action_Guard();
    void Action_Hurt();
    virtual void Action_ShieldHurt() {}

    /// The row of a rival at rest. A move sets its own row as `attackStats`, which describes the move each
    /// tick: a double's rows are its hero's (`SetAttack`).
    void AttackStats_Idle() { SetAttack(AttackMove::Idle); }

    /// As an enemy takes the blow of a rival of another faction.
    static DamageResult DamageCheck_PlayerBosses(HXBaseEnemy& enemy, PlayerBoss& rival);

    // For its clips. A `silent` rival plays and makes nothing.
    void Action_PlaySound(Asset<AudioClip> sfxClip);
    void Action_PlaySoundUninterruptable(Asset<AudioClip> sfxClip) override;
    void Action_PlaySoundVadodAttack();
    void Action_PlayVoice(Asset<AudioClip> voiceClip);
    /// "Attack", "HardAttack", "SpecialA" or "SpecialB"; another name only stops the last line.
    void Action_PlayVoiceArray(std::string voiceArray);
    virtual void Action_FacePlayer();
    /// 0 halves its speed; otherwise it lunges forward by that much.
    void Action_ForwardDash(float dashSpeed);
    void Action_ScreenShake(float s);

    Kind OwnerKind() const override { return Kind::Rival; }
    bool IsInHitStun() const override { return hitStun > 0; }
    bool IsStaggered() const override;

    // As a foe: one of the hero's unless on the heroes' side, activated by the hero, down while thrown on its
    // back, and beaten at 0 health; a rival that declares no traits of its own has these.
    static constexpr FoeTraits kFoe{};
    bool IsFoeOfTheHero() const override { return OwnerKind() == Kind::Rival && Role() != RivalRole::Ally; }
    bool IsBuiltLikeAHero() const override { return true; }
    bool IsActivated() const override { return bossActivated; }
    bool IsDown() const override { return state == &PlayerBoss::State_KO; }
    bool IsBeaten() const override { return HXBaseEnemy::IsBeaten(); }
    /// As an arena sets the doubles against each other as well as the hero.
    virtual void JoinAFreeForAll() {}

protected:
    virtual const RivalOptions& Options() const = 0;
    /// Where it goes once its fight is on: as the fight begins, and each time a move has ended
    /// (`State_Init`). It is called once for each choice, so a class may count its moves here.
    virtual HXObjectState NextMove() = 0;
    /// Where it goes each time it chooses before its fight: by default `State_Default`, which starts the
    /// fight once the hero comes near.
    virtual HXObjectState Waiting() { return &PlayerBoss::State_Default; }
    /// What it shows while it chooses: by default `RivalOptions::opening`, from its middle.
    virtual void ShowOpening();
    /// The rest of its frame, after its state and its choice: by default `TouchPlayers`. A class that does
    /// more each frame (rocks to carry, a view to lead) calls the touch it strikes with where it strikes.
    virtual void FinishFrame() { TouchPlayers(); }
    /// The rest of its late step.
    virtual void FinishLateStep() {}
    /// As its fight begins; `byTheHero` is false in a stage without one.
    virtual void OnActivation(bool /*byTheHero*/) {}
    /// Whether a flinch due now is only counted, with its invincibility, while it goes on with its move: a
    /// move it never breaks off, as Zizadir's warps. Without `RivalOptions::flinches` no flinch is ever
    /// taken.
    virtual bool FightsOnThroughFlinch() const { return false; }
    /// Whether, far from its target, it turns to pursue it now; by default never, only when hurt.
    virtual bool Pursues() const { return false; }
    /// Each tick of the base's guard, before the body moves.
    virtual void WhileGuarding() {}
    /// As the base's guard has played out: in the air it shows its jump again, from the middle.
    virtual void ShowGuardEnd();
    /// A blow turned away by its block box.
    virtual void OnBlocked() {}
    /// As it is thrown up: what it leaves on the field goes, say.
    virtual void OnKnockOut() {}
    /// Where it goes as the ice breaks: by default `State_Init`, which chooses afresh; a move it was frozen
    /// in the middle of may take up again.
    virtual HXObjectState AfterThaw() { return &PlayerBoss::State_Init; }

    /// Reports each of these states that its animator lacks, and with `unlooped` each that loops: a move
    /// that waits for the end of a looping clip never ends.
    void CheckClips(const Node& where, std::initializer_list<std::string_view> names, bool unlooped) const;
    /// In water a move sinks slowly, whatever it does in the air.
    void SinkInWater();

    void SetAttack(AttackMove move);
    /// A row of its own, for a rival whose blows are not the hero's.
    void SetAttack(const AttackValues& values);
    /// The hero's position in a mirror match: the body turns the hero's opposite colour, outlined.
    void TintForMirrorMatch();
    void Thaw();
    /// Unless it is frozen or knocked out, strikes each player of another faction that touches `hbAttack`:
    /// half a petal, pushed by half its own speed.
    void TouchPlayers();
    /// The touch of a fighter's body or fists: `hurt` on a player who is not invincible, with a spark, and
    /// `hitStun` ticks held still unless the player has just raised a guard.
    HazardHit Touch(const PendingHurt& hurt, float hitStun) const;
    /// Strikes by `hit` each player of another faction whom it touches. Whether it struck any.
    bool StrikeFoes(const HazardHit& hit) const;
    bool IsOutOfTheFight() const;

private:
    void PlayerBossUpdate();
    void PlayerBossLateUpdate();
    bool StageIsReady() const;
    void Activate(bool byTheHero);
    void Flinch();
    void KnockOut();
    void Freeze();
    void LandKnockedOut();
    void BounceKnockedOut();
    void CheckBadge() const;
    void FillEnergy();
    void TauntFallenHero();
    void MakeTail();
    void UpdateFlashMaterial();
    void WearFlash(HitFlash::Wear wear, int flashMaterial);
    void SetMaterial(int material);
    Asset<AudioClip> PickVoice(const Array<Asset<AudioClip>>& lines) const;
    Asset<AudioClip> PickStartLine() const;
};

/// The base of each rival class:
///     class PlayerBossRerir final : public Rival<PlayerBossRerir> {
template <class Self>
class Rival : public StageObject<Self, PlayerBoss> {
public:
    const FoeTraits& Traits() const override { return Self::kFoe; }

protected:
    const RivalOptions& Options() const final { return Self::kRival; }
};

}  // namespace headlong
