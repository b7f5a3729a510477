#include "engine/math/scalar.hpp"
#include "game/bosses/dezur_oriru/dezur_oriru.hpp"
#include "game/player/hx_player.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

/// Pixels from the armour's middle within which the hero keeps under its belly: its fist lands farther out
/// in front and its sparks leave its hand farther still, so that only there is the hero out of both.
constexpr float kUnderTheBelly = 20;
constexpr int kHopTicks = 12;  ///< That the jump key is held to reach the pilot in the open cockpit.
constexpr int kHopEvery = 28;  ///< Ticks between those hops.

}  // namespace

/// The Titan Armor on foot is fought from under its belly, where the core is about level with the hero and
/// neither its fist nor its sparks reach; once the pilot is in the open it is hopped at from below.
template <>
class StageBot::Tactic<DezurOriru> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 aim) override {
        const DezurOriru& titan = static_cast<const DezurOriru&>(foe);
        if (!titan.playerIsSmall) return false;
        bot.Set(kGuard, false);
        bot.GoTo(aim.x - bot.player->position.x);
        const bool under = Abs(aim.x - bot.player->position.x) < kUnderTheBelly;
        const bool open = bot.AnyWeakpointOpen(titan);
        const bool level = aim.y - bot.player->position.y <= kLevelReach;
        if (level || !open) {
            bot.Set(kJump, false);
            bot.Set(kAttack, open && under && bot.attackTick % 8 < 4);
            return true;
        }
        if (under && bot.player->onGround && bot.attackTick % kHopEvery == 0) bot.jumpTicks = kHopTicks;
        bot.Set(kJump, bot.jumpTicks > 0);
        bot.Set(kAttack, !bot.player->onGround && bot.attackTick % 6 < 3);
        return true;
    }

private:
    StageBot& bot;
};

namespace {
const bool kLearnt = StageBot::Learn<DezurOriru>();
}  // namespace

}  // namespace headlong
