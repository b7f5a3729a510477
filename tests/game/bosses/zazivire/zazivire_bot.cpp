#include "game/bosses/zazivire/zazivire.hpp"
#include "game/player/hx_player.hpp"
#include "support/stage_bot.hpp"

namespace headlong {

template <>
class StageBot::Tactic<Zazivire> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 /*aim*/) override {
        return DodgeTheKillLine(static_cast<const Zazivire&>(foe));
    }

private:
    /// While the screen reddens and the line narrows, it runs off the line, towards the arena's middle.
    bool DodgeTheKillLine(const Zazivire& boss);

    StageBot& bot;
};

// Its charge takes whoever stays where the line was drawn: the hero runs while it builds and narrows.
bool StageBot::Tactic<Zazivire>::DodgeTheKillLine(const Zazivire& boss) {
    const bool charging =
        boss.state == &Zazivire::State_ChargeDash || boss.state == &Zazivire::State_ChargeDash2;
    if (!charging) return false;
    const bool toTheRight = bot.player->position.x < (boss.minX + boss.maxX) / 2;
    bot.Set(kGuard, false);
    bot.Set(kAttack, false);
    bot.Set(toTheRight ? kLeft : kRight, false);
    bot.Set(toTheRight ? kRight : kLeft, true);
    return true;
}

namespace {

const bool kLearnt = StageBot::Learn<Zazivire>();

}  // namespace
}  // namespace headlong
