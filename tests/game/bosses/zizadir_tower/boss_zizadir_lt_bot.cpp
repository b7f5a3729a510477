#include "game/bosses/zizadir_tower/boss_zizadir_lt.hpp"
#include "support/stage_bot.hpp"

namespace headlong {

// On the lift's floor Zizadir's pad hovers far out of reach, so his body is struck there, from the floor,
// while his volleys and dashes are guarded; in the shaft the pad's lowest loop is fought the general way.
template <>
class StageBot::Tactic<BossZizadirLT> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 /*aim*/) override {
        const auto& zizadir = static_cast<const BossZizadirLT&>(foe);
        if (bot.Guard(bot.ShotAboutToStrike() || bot.AboutToTouch(zizadir, zizadir.hbAttack))) return true;
        if (zizadir.phaseB) return false;
        return bot.StrikeLevel(zizadir.position);
    }

private:
    StageBot& bot;
};

namespace {

[[maybe_unused]] const bool kLearnt = StageBot::Learn<BossZizadirLT>();

}  // namespace
}  // namespace headlong
