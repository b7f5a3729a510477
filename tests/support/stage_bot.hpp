#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "support/player_test.hpp"

namespace headlong {

class FireballPool;
class HXBaseEnemy;
class ItemStarCard;
struct HXHitBox;

/// How a run through a stage went.
struct StageRun {
    bool bossBeaten = false;
    bool results = false;       ///< The results screen came up.
    bool leftTheScene = false;  ///< Another scene came without results, as a hub's end brings the map.
    int frames = 0;             ///< From loading the scene to the results, or to giving up.
    int bossFrames = 0;         ///< From the boss waking to its fall.
    float furthestX = 0;        ///< Where the hero got to, for a run that stuck.
    int knockOuts = 0;          ///< Lives lost on the way.
    int loops = 0;              ///< Times it ran upside down round a loop.
};

/// A first-time player who knows no stage: it holds right, jumps what it sees ahead in the terrain (walls,
/// steps, gaps and enemies), keeps its speed into loops, backs off for a run-up where it sticks, fights a
/// boss by jumping at its lowest weak point with the attack key, and takes the star card. It presses real
/// keys only, and keeps them as the program's `--input` lines, frames counted from the scene's loading.
///
/// A foe that the general way does not beat is fought by a tactic of its own: a file beside the foe's tests
/// specialises `StageBot::Tactic<T>` for its class and teaches it to the bot, so that a new foe edits no
/// shared file:
///     template <>
///     class StageBot::Tactic<WolfArmor> final : public StageBot::AnyTactic { ... };
///     const bool kLearnt = StageBot::Learn<WolfArmor>();
class StageBot : public PlayerTest {
public:
    /// Teaches every bot `Tactic<T>` for foes of class `T`. True, for the constant that calls it.
    template <class T>
    static bool Learn() {
        Tactics()[typeid(T)] = [](StageBot& bot) -> std::unique_ptr<AnyTactic> {
            return std::make_unique<Tactic<T>>(bot);
        };
        return true;
    }

protected:
    /// Plays `scene` as `hero` until the results come up, or `limit` frames have passed.
    StageRun PlayStage(std::string_view scene, HXCharacterID hero, int limit = 60 * 60 * 8);
    /// Plays the stage that has just been loaded, as whichever hero the game chose.
    StageRun PlayLoadedStage(int limit = 60 * 60 * 8);

    /// The keys pressed in the last run, in the program's `--input` format.
    std::string Keys() const { return keys; }

private:
    /// Its own way of fighting one class of foe. It lives as long as the bot, so that what it has seen of
    /// the foe carries on from fight to fight.
    class AnyTactic {
    public:
        virtual ~AnyTactic() = default;
        /// Before the general way: takes the keys for this tick and returns true, or leaves them to it.
        /// `aim` is the foe's lowest open weak point, or where it glows as its own.
        virtual bool Fight(const HXBaseEnemy& foe, Vec2 aim) = 0;
        /// After the general way has kept clear of a rival's swing, before it closes in.
        virtual bool AfterTheSwing(const HXBaseEnemy& /*foe*/) { return false; }
        /// Its blow reaches all round it, as a volley into the sky, so that it threatens a hero behind it.
        virtual bool StrikesAllRound() const { return false; }
    };
    template <class T>
    class Tactic;
    using MakeTactic = std::unique_ptr<AnyTactic> (*)(StageBot& bot);
    static std::map<std::type_index, MakeTactic>& Tactics();
    /// The tactic for the class of `foe`, made the first time that it is wanted; none for the general way.
    AnyTactic* TacticFor(const HXBaseEnemy& foe);

    // What the tactics share with the general way.
    static constexpr int kFullJump = 24;     ///< Ticks that a jump over something holds the key.
    static constexpr int kHopJump = 10;      ///< Ticks of a jump when it is stuck.
    static constexpr float kBossRush = 4;    ///< A boss faster than this is kept away from.
    static constexpr float kStandOff = 160;  ///< From a boss whose weak points are shut.
    static constexpr float kStandOffSlack = 24;
    static constexpr float kLeapClear = 240;  ///< From a boss that leaps or lunges, or is about to.
    /// An open weak point this near level is struck from the ground.
    static constexpr float kLevelReach = 56;
    /// Pixels a tick, each tick, that a hero skids to a stop by at least.
    static constexpr float kSkidRate = 0.5f;
    /// A fireball that will pass this near the hero's middle is guarded.
    static constexpr float kFireballMiss = 48;
    static constexpr int kBlowEvery = 24;  ///< Ticks between single blows, which chain into no combo,
    static constexpr int kBlowTap = 3;     ///< and ticks that each holds the key.

    void Steer();
    void Run();
    /// Rides whatever holds the hero, and leaps off where the ride is best left, as its class's hints say.
    /// False when nothing does.
    bool Ride();
    /// Flies the ship of a flying segment: fires all the way, keeps clear of hulls, beams, shots and mines,
    /// and lines up with what is ahead. Before the ship has come for the hero, it waits. True while a
    /// segment runs.
    bool Fly();
    /// Keeps still for what a stage object's hints say comes for the hero, such as a missile that a boss's
    /// bar calls in. False when nothing does.
    bool GoUpToTheNextFoe();
    bool AwaitWhatComes();
    bool KeepClearOfTheFallen(const HXBaseEnemy& boss);
    /// In an arena's round, goes for its nearest foe still standing; on the training ground, for its nearest
    /// target. False elsewhere.
    bool Brawl();
    void Fight(const HXBaseEnemy& boss);
    void Fetch(const ItemStarCard& card);
    void StartJump(int ticks);
    bool WallAhead() const;
    bool GapAhead() const;
    bool SwitchToShove() const;
    bool EnemyAhead() const;
    bool UnderAJet() const;
    bool WaveNear() const;
    bool AnyWeakpointOpen(const HXBaseEnemy& boss) const;
    bool AvoidSwing(const HXBaseEnemy& rival);
    bool ShotAboutToStrike() const;
    bool AboutToTouch(const HXBaseEnemy& boss, const HXHitBox& box) const;
    /// A Beast machine's fireball that, on its way as it moved last tick, is about to meet the hero: its
    /// slot.
    std::optional<int> FireballAboutToStrike(const FireballPool& pool);
    /// The nearest shockwave within `range` to the hero's side.
    std::optional<Vec2> WaveWithin(float range) const;
    /// Guards `threat`, or on the bike leaps it. True while it holds the keys.
    bool Ward(bool threat);
    void GoTo(float dx);
    /// Holds the guard key for a guard begun when `now`, as soon as the last one is over. True while it holds
    /// it.
    bool Guard(bool now);
    void WaitBeside(const HXBaseEnemy& boss);
    bool StrikeLevel(Vec2 aim);
    bool CorneredToward(float side) const;
    bool ResultsShown() const;

    /// Keys go through here, so that each change is kept.
    void Set(KeyCode key, bool down);
    void LetGoOfAll();
    void Advance();

    std::string keys;
    std::map<KeyCode, bool> held;
    int frame = 0;
    int jumpTicks = 0;     ///< Left to hold the jump key.
    int jumpCooldown = 0;  ///< Before it jumps again.
    int stuckTicks = 0;
    int backOffTicks = 0;   ///< Left to run back for a run-up.
    int progressTicks = 0;  ///< Since it last got somewhere.
    int attackTick = 0;
    float stuckX = 0;
    bool upsideDown = false;
    float tallestBoss = 0;  ///< The boss's greatest half height so far.
    std::optional<Vec2> lastBossAt;
    Ref<HXBaseEnemy> foughtBoss;
    bool bossWalks = false;  ///< The boss has been seen on the ground.
    float lastBossGap = 0;
    int guardRest = 0;      ///< Left before the next guard.
    int shotGuardRest = 0;  ///< Left before the next guard against a shot.
    int curledTicks = 0;    ///< That the boss has been curled up and still.
    bool tookControl = false;
    int rideTicks = 0;                                   ///< That a ride has held the hero.
    Vec2 lastViewAt;                                     ///< Of a flying segment, a frame ago.
    std::array<std::optional<Vec2>, 64> lastFireballAt;  ///< Of each slot of a Beast machine's pool.
    std::map<std::type_index, std::unique_ptr<AnyTactic>> tactics;
    StageRun run;
};

}  // namespace headlong
