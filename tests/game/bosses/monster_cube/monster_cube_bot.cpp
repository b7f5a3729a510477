#include "engine/math/scalar.hpp"
#include "game/bosses/monster_cube/monster_cube.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

/// Pixels kept between the mech and the cube: nearer, its jumps come down on the mech before it can turn.
constexpr float kKeepClear = 420;
constexpr float kClearSlack = 60;
constexpr int kLeapEvery =
    40;  ///< Ticks between the mech's leaps, whose landings send shockwaves at the cube,
constexpr int kLeapTicks = 8;  ///< and ticks that each holds the jump key.

}  // namespace

/// From the mech the cube is fought at a distance: the mech backs off when the cube comes near, and from
/// beyond its jumps faces it, fires and leaps, its landings' shockwaves running along the floor at it.
template <>
class StageBot::Tactic<MonsterCube> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 /*aim*/) override {
        const Ref<PlayerZEV2000> mech = PlayerZEV2000::currentBFF;
        if (!mech || mech->targetPlayer != bot.player) return false;
        const float dx = foe.position.x - mech->position.x;
        const float side = dx > 0 ? 1.0f : -1.0f;
        bot.Set(kGuard, false);
        if (Abs(dx) < kKeepClear - kClearSlack && !bot.CorneredToward(-side)) {
            bot.GoTo(-side * kKeepClear);
            bot.Set(kJump, false);
            bot.Set(kAttack, false);
            return true;
        }
        // Turned to face it, it stands and strikes.
        const bool facing = (mech->direction == FACING_RIGHT) == (side > 0);
        bot.Set(side > 0 ? kLeft : kRight, false);
        bot.Set(side > 0 ? kRight : kLeft, !facing);
        bot.Set(kJump, bot.attackTick % kLeapEvery < kLeapTicks);
        bot.Set(kAttack, bot.attackTick % 12 < 3);
        return true;
    }

private:
    StageBot& bot;
};

namespace {
const bool kLearnt = StageBot::Learn<MonsterCube>();
}  // namespace

}  // namespace headlong
