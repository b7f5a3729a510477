#include <optional>

#include "engine/math/scalar.hpp"
#include "game/bosses/hundred_drillion/hundred_drillion.hpp"
#include "game/player/hx_player.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kUnder = 40;        ///< Pixels across within which the core is jumped at.
constexpr float kJumpReach = 170;   ///< Pixels above the hero's middle that a jumping blow meets.
constexpr float kSideSpot = 430;    ///< From the middle, beyond where its first swarm dives into the floor.
constexpr float kWallSpot = 430;    ///< From the middle, under where the worm bores out of a wall.
constexpr float kFaceWithin = 120;  ///< Pixels across within which it turns to the core to strike.
constexpr float kJumpRise = 12;     ///< Ticks of a jump before its blow meets the core overhead.
constexpr int kRainPace = 50;       ///< Ticks of each way that it runs while the drills rain,
constexpr float kRainRun = 300;     ///< between two spots so far either side of the middle.
constexpr float kLoopsSpot = 180;   ///< From the middle, clear of the loops round the side circles,
constexpr float kArchesSpot = 140;  ///< of the arches of the first flight's wave,
constexpr float kLanesSpot = 320;   ///< and of the lanes of the others'.

}  // namespace

template <>
class StageBot::Tactic<HundredDrillion> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 aim) override {
        FightTheWorm(static_cast<const HundredDrillion&>(foe), aim);
        return true;
    }

private:
    void FightTheWorm(const HundredDrillion& worm, Vec2 core);

    StageBot& bot;
    std::optional<Vec2> lastCore;
};

// The worm is struck at its core as it flies over or bores out of a wall, within a jump of the floor: the
// hero follows it along the floor and jumps when the core is overhead. While it rises out of the hollow the
// hero keeps to one side, clear of the lava it sprays; while its drills rain he keeps running to and fro, so
// that each column falls behind him; and while they loop round the side circles he waits near the middle.
void StageBot::Tactic<HundredDrillion>::FightTheWorm(const HundredDrillion& worm, Vec2 core) {
    const HXPlayer& hero = *bot.player;
    const Vec2 offset = core - hero.position;
    const Vec2 moved = lastCore ? core - *lastCore : Vec2(0, 0);
    lastCore = core;
    // Where the core will be once a jump has risen to it.
    const float ahead = offset.x + moved.x * kJumpRise;
    const bool inReach = Abs(ahead) < kUnder && offset.y > 0 && offset.y < kJumpReach;
    const bool strikable = bot.AnyWeakpointOpen(worm) && (worm.state == &HundredDrillion::State_Fly ||
                                                          worm.state == &HundredDrillion::State_SelectAttack);
    float spot = worm.start.x;
    if (worm.state == &HundredDrillion::State_DrillRain) {
        spot += (bot.attackTick / kRainPace % 2 == 0 ? -1.0f : 1.0f) * kRainRun;
    } else if (worm.state == &HundredDrillion::State_DrillSwarmOnly) {
        spot -= kLoopsSpot;
    } else if (worm.state == &HundredDrillion::State_Fly && worm.genericFlag) {
        // Its wave: the arches rise from beside the hollow toward the walls, and the lanes of the later
        // flights run through the hollow, low over it.
        spot += worm.attackPhase == 0 ? -kArchesSpot : -kLanesSpot;
    } else if (worm.state == &HundredDrillion::State_SelectAttack) {
        // It bores back out of the wall that it went into, slowly: the hero waits under where it comes out.
        spot += worm.position.x < worm.start.x ? -kWallSpot : kWallSpot;
    } else if (worm.state == &HundredDrillion::State_Fly) {
        // In flight it makes for the wall ahead of it, to bore into it and out again there.
        spot += worm.targetAngle > 180 ? kWallSpot : -kWallSpot;
    } else {
        spot += hero.position.x < worm.start.x ? -kSideSpot : kSideSpot;
    }
    bot.GoTo(spot - hero.position.x);
    // A blow goes the way the hero faces: about to strike, it turns to the core.
    if (strikable && Abs(offset.x) < kFaceWithin && (inReach || !hero.onGround)) {
        bot.Set(offset.x > 0 ? kLeft : kRight, false);
        bot.Set(offset.x > 0 ? kRight : kLeft, true);
    }
    if (strikable && inReach && hero.onGround && bot.jumpTicks == 0) bot.StartJump(kFullJump);
    bot.Set(kJump, bot.jumpTicks > 0);
    bot.Set(kAttack, strikable && !hero.onGround && bot.attackTick % kBlowEvery < kBlowTap);
    bot.Set(kGuard, false);
}

const bool kLearnt = StageBot::Learn<HundredDrillion>();

}  // namespace headlong
