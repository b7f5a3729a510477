#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/math/scalar.hpp"
#include "game/boss_forms/eclipse_armour/eclipse_armour.hpp"
#include "game/player/hx_player.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kRound = 150;     ///< Ticks of its round: it faces the hero, rears, lunges, slams and stands.
constexpr float kRearsFrom = 26;  ///< Ticks into its round, a little before its sign goes up,
constexpr float kStandsFrom = 96;     ///< and a little after it stands again.
constexpr float kBeforeTheCore = 44;  ///< Pixels from its middle, where a standing blow meets its core.
constexpr float kBeyondTheSlam = 60;  ///< Beyond the end of its slam.
constexpr float kStopWithin = 10;
constexpr int kBlowEvery = 8;  ///< Ticks, and the attack key is held for three of them.

}  // namespace

// The armour turns on the hero, rears, lunges and slams, and then stands: the hero keeps beyond the reach of
// its slam while it rears and strikes, and walks up to strike its core from the ground while it stands.
template <>
class StageBot::Tactic<EclipseArmour> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 /*core*/) override {
        const auto& armour = static_cast<const EclipseArmour&>(foe);
        if (!armour.animator || armour.state != &EclipseArmour::State_Fight) return false;
        const float round =
            kRound * (armour.animator->NormalizedTime() - std::floor(armour.animator->NormalizedTime()));
        const bool striking = round >= kRearsFrom && round < kStandsFrom;
        const float front = armour.Facing();
        const float reach = EclipseArmour::kLungeLength + EclipseArmour::kGauntletReach + kBeyondTheSlam;
        const float want = armour.position.x + front * (striking ? reach : kBeforeTheCore);
        const float dx = want - bot.player->position.x;
        const bool there = Abs(dx) <= kStopWithin;
        // There, it turns to the armour.
        const bool right = there ? front < 0 : dx > 0;
        const bool facing = bot.player->Facing() == -front;
        bot.Set(right ? kLeft : kRight, false);
        bot.Set(right ? kRight : kLeft, !there || !facing);
        bot.Set(kJump, false);
        ++ticks;
        bot.Set(kAttack, there && facing && !striking && ticks % kBlowEvery < 3);
        return true;
    }

private:
    StageBot& bot;
    int ticks = 0;
};

namespace {

const bool kLearnt = StageBot::Learn<EclipseArmour>();

}  // namespace
}  // namespace headlong
