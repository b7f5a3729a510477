#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "support/player_test.hpp"

namespace headlong {

class BeastThree;
class FireballPool;
class ZEV2000;
class HXBaseEnemy;
class ItemStarCard;
class WolfArmor;
class ZidarAva;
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
class StageBot : public PlayerTest {
protected:
    /// Plays `scene` as `hero` until the results come up, or `limit` frames have passed.
    StageRun PlayStage(std::string_view scene, HXCharacterID hero, int limit = 60 * 60 * 8);
    /// Plays the stage that has just been loaded, as whichever hero the game chose.
    StageRun PlayLoadedStage(int limit = 60 * 60 * 8);

    /// The keys pressed in the last run, in the program's `--input` format.
    std::string Keys() const { return keys; }

private:
    void Steer();
    void Run();
    /// Rides whatever holds the hero, and leaps off where the ride is best left, as its class's hints say.
    /// False when nothing does.
    bool Ride();
    /// Keeps still for what a stage object's hints say comes for the hero, such as a missile that a boss's
    /// bar calls in. False when nothing does.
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
    void FightTheWolf(const WolfArmor& wolf, Vec2 hatch);
    /// On the motorbike: boosts through the wolf when `threat` comes at the rider, and keeps where its guns
    /// and charges are met best. True when it has taken the keys.
    bool RideAtTheWolf(const WolfArmor& wolf, bool threat);
    bool MeetTheCharge(const WolfArmor& wolf);
    bool AwaitTheGunsEnd(const WolfArmor& wolf);
    bool WaitUnderTheGuns(const WolfArmor& wolf);
    bool LungeSpent(const WolfArmor& wolf) const;
    /// Whips the wolf's hatch from a hop while it hangs open above a standing blow. True when it has taken
    /// the keys.
    bool HopAtTheHatch(const WolfArmor& wolf, Vec2 hatch);
    /// Where a hero on the wolf's side of `left` stands to strike it, just clear of its armour.
    float BesideTheWolf(const WolfArmor& wolf, bool left) const;
    void SteerToAStopAt(float x);
    void PullUpAt(float x);
    void FightTheWaterMachine(const ZidarAva& beast);
    /// Where it waits for the machine by the pier over the pivot `home`, and whether up on the pier.
    std::pair<float, bool> WaterMachineStand(const ZidarAva& beast, int home) const;
    /// `spot`, or short of it while one of the machine's bubbles falls between.
    float ClearOfFallingBubbles(const ZidarAva& beast, float spot) const;
    static float PivotX(const ZidarAva& beast, int i);
    /// The top of the ground at `x` round the machine's water.
    float GroundUnder(const ZidarAva& beast, float x) const;
    bool AboutToTouch(const HXBaseEnemy& boss, const HXHitBox& box) const;
    /// Strikes the fire machine's firebox from in front while it stands, and waits for it in the middle of
    /// its hall while it leaps and climbs.
    void FightBeastThree(const BeastThree& beast, Vec2 firebox);
    /// Guards the war machine's beam, dashes, sparks and barrage as they come, keeps behind it while it
    /// sparks along the floor and aims its beam, and strikes its eye whenever it is open and in reach.
    void FightZEV2000(const ZEV2000& machine, Vec2 eye);
    bool ZEV2000AboutToStrike(const ZEV2000& machine) const;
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
    /// Steps out from under what falls on the hero, and starts a jump over a shot on its way or about to
    /// be fired. True when it has taken the keys.
    bool DodgeShots(const HXBaseEnemy& rival);
    /// Leaps a rival's dash along the floor and strikes down as it passes under. True when it has taken the
    /// keys.
    bool MeetDash(const HXBaseEnemy& rival);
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
    int rideTicks = 0;  ///< That a ride has held the hero.
    std::array<std::optional<Vec2>, 64> lastFireballAt;
    float waitSide = 1;      ///< Of the middle of a Beast machine's hall, where the hero waits.
    bool leapsNext = false;  ///< The fire machine has done its roar or its volley, and leaps next.  ///< Of
                             ///< each slot of a Beast machine's pool.
    StageRun run;
};

}  // namespace headlong
