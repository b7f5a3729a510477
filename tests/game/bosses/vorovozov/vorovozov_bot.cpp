#include "engine/math/scalar.hpp"
#include "game/bosses/vorovozov/vorovozov.hpp"
#include "game/player/hx_player.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kStrugglePress = 6;     ///< Ticks between the jump presses that hop a pie along.
constexpr float kSpinClear = 260;     ///< Pixels kept from her tornado spin.
constexpr float kSpinHop = 120;       ///< Pixels within which a spin coming at the hero is jumped.
constexpr float kUnderTheSwing = 12;  ///< Pixels from the lowest point of her swing, where the hero waits.

}  // namespace

template <>
class StageBot::Tactic<Vorovozov> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 /*aim*/) override {
        const Vorovozov& her = static_cast<const Vorovozov&>(foe);
        return Struggle() || KeepClearOfTheSpin(her) || WaitUnderTheSwing(her);
    }

private:
    /// Caught in a pie: jump presses until it bursts.
    bool Struggle() {
        if (bot.player->state != &HXPlayer::State_Ball_Vulnerable) return false;
        bot.LetGoOfAll();
        bot.Set(kJump, bot.attackTick % kStrugglePress == 0);
        return true;
    }

    /// Her spin bounces along the floor: kept away from, and jumped as it comes near.
    bool KeepClearOfTheSpin(const Vorovozov& her) {
        const bool spinning = her.state == &Vorovozov::State_TornadoSpin;
        if (!spinning && her.state != &Vorovozov::State_Charge) return false;
        const float apart = bot.player->position.x - her.position.x;
        const bool comes = spinning && apart * her.velocity.x > 0 && Abs(apart) < kSpinHop;
        bot.Set(kAttack, false);
        bot.Set(kGuard, false);
        bot.Set(kJump, comes && bot.player->onGround);
        if (!comes)
            bot.GoTo(her.position.x + (apart < 0 ? -kSpinClear : kSpinClear) - bot.player->position.x);
        return true;
    }

    /// On her rope she passes low over the middle of her swing: the hero stands there and strikes as she
    /// comes.
    bool WaitUnderTheSwing(const Vorovozov& her) {
        const bool swinging =
            her.state == &Vorovozov::State_Swinging || her.state == &Vorovozov::State_Hanging;
        if (!swinging) return false;
        const float dx = her.swingTarget.x - bot.player->position.x;
        if (her.state == &Vorovozov::State_Hanging || Abs(dx) > kUnderTheSwing) {
            bot.GoTo(dx);
        } else {
            bot.Set(kLeft, false);
            bot.Set(kRight, false);
        }
        bot.Set(kJump, false);
        bot.Set(kGuard, false);
        const bool near = Abs(her.position.x - bot.player->position.x) < 80;
        bot.Set(kAttack, near && bot.attackTick % 8 < 4);
        return true;
    }

    StageBot& bot;
};

namespace {
const bool kLearnt = StageBot::Learn<Vorovozov>();
}  // namespace

}  // namespace headlong
