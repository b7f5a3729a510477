#include "engine/animation/animator.hpp"
#include "engine/math/scalar.hpp"
#include "game/bosses/kakugan/kakugan.hpp"
#include "game/player/hx_player.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kBeamClear = 120;    ///< Pixels across from its eye, outside which its beams fall.
constexpr float kBeamsLinger = 40;   ///< Ticks after the beam phase in which the last beam still falls.
constexpr float kClawClear = 180;    ///< Pixels across from it, outside its slash.
constexpr float kClawWarning = 8;    ///< Ticks of its rest between slashes, from which its next is feared.
constexpr float kClawHeight = 160;   ///< Pixels above the hero, below which its slash reaches her.
constexpr float kSneakClaws = 0.3f;  ///< Of its sneaking reappearance, from which its claws reach out,
constexpr float kSneakOver = 0.9f;   ///< and after which they are back.

}  // namespace

template <>
class StageBot::Tactic<Kakugan> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 /*aim*/) override {
        return KeepClear(static_cast<const Kakugan&>(foe));
    }

private:
    bool KeepClear(const Kakugan& machine);
    void StandOff(const Kakugan& machine, float clear);

    StageBot& bot;
};

// It is struck as the general way strikes, at its core, but never from under its eye while it fires down, nor
// beside it as its rest between slashes runs out, as it slashes or as it reappears claws first.
bool StageBot::Tactic<Kakugan>::KeepClear(const Kakugan& machine) {
    const HXPlayer& hero = *bot.player;
    const float dx = machine.position.x - hero.position.x;
    const bool climbing = machine.state == &Kakugan::State_Climb;
    const bool beams =
        climbing && machine.nextAction == 1 && machine.genericTimer < Kakugan::kBeamsUntil + kBeamsLinger;
    if (beams && Abs(dx) < kBeamClear) {
        StandOff(machine, kBeamClear + 24);
        return true;
    }
    const bool low = machine.position.y - hero.position.y < kClawHeight;
    const bool slashDue = climbing && !beams && machine.slashTimer <= kClawWarning;
    if ((slashDue || machine.state == &Kakugan::State_Slash) && low && Abs(dx) < kClawClear) {
        StandOff(machine, kClawClear + 24);
        return true;
    }
    // Late in the fight it reappears claws first, over the hero: she waits on the floor below them.
    const float sneak = machine.animator && machine.animator->IsPlaying("SneakAttack")
                            ? machine.animator->NormalizedTime()
                            : 0;
    if (machine.state == &Kakugan::State_Appear && sneak > kSneakClaws - 0.2f && sneak < kSneakOver &&
        Abs(dx) < kClawClear && hero.onGround) {
        bot.LetGoOfAll();
        return true;
    }
    return false;
}

// To its side where the hero is, or past it if a wall is in the way.
void StageBot::Tactic<Kakugan>::StandOff(const Kakugan& machine, float clear) {
    const HXPlayer& hero = *bot.player;
    float side = hero.position.x < machine.position.x ? -1.0f : 1.0f;
    if (bot.CorneredToward(side)) side = -side;
    bot.GoTo(machine.position.x + side * clear - hero.position.x);
    bot.Set(kAttack, false);
}

namespace {
[[maybe_unused]] const bool kLearnt = StageBot::Learn<Kakugan>();
}  // namespace

}  // namespace headlong
