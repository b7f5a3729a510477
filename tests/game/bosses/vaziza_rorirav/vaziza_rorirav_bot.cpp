#include "engine/math/scalar.hpp"
#include "game/bosses/vaziza_rorirav/vaziza_rorirav.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kBesideTheFists = 200;  ///< Pixels from the room's middle, on the side the fists are not.
constexpr float kTurnedAside = 0.3f;    ///< Of the fists' direction across, beyond which they strike a wall.
constexpr float kStopWithin = 16;       ///< Pixels.
constexpr float kBesidePilot = 64;      ///< Pixels to the side of a pilot, clear of the band between them.
constexpr int kHopEvery = 30;           ///< Ticks between hops at a pilot,
constexpr int kHopTicks = 12;           ///< and ticks that the jump key is held.
constexpr float kStandingBlow = 56;     ///< Pixels, across and up, that a standing blow reaches,
constexpr float kHopReach = 150;        ///< and up, one from a hop.

}  // namespace

// The golmech hammers a wall of its room with both fists, and the floor below the fists throws up icicles:
// while it turns and punches the hero keeps to the side the fists are turned from, jumping the waves along
// the floor. While it floats the hero strikes the lower pilot from beside it, clear of the armoured band
// between the two, and Vezar as he lands on his spot. Boulders about to strike are guarded. The second phase
// is fought the general way.
template <>
class StageBot::Tactic<VazizaRorirav> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 aim) override {
        const auto& golmech = static_cast<const VazizaRorirav&>(foe);
        if (bot.Guard(bot.ShotAboutToStrike())) return true;
        const bool floating = golmech.state == &VazizaRorirav::State_Rotate ||
                              golmech.state == &VazizaRorirav::State_WaitForVezar;
        if (floating) return StrikeFromBeside(golmech, aim);
        if (golmech.state == &VazizaRorirav::State_Hopping && golmech.Bottom().health <= 0)
            return MeetTheBounce(golmech);
        if (golmech.state != &VazizaRorirav::State_Punch) return false;
        const float across = SinDeg(golmech.angle);
        const float side = across > kTurnedAside                      ? -1.0f
                           : across < -kTurnedAside                   ? 1.0f
                           : bot.player->position.x < golmech.start.x ? -1.0f
                                                                      : 1.0f;
        const float dx = golmech.start.x + side * kBesideTheFists - bot.player->position.x;
        bot.Set(dx > 0 ? kLeft : kRight, false);
        bot.Set(dx > 0 ? kRight : kLeft, Abs(dx) > kStopWithin);
        if (bot.player->onGround && bot.jumpTicks == 0 && bot.WaveNear()) bot.jumpTicks = kFullJump;
        bot.Set(kJump, bot.jumpTicks > 0);
        bot.Set(kAttack, false);
        return true;
    }

private:
    // The pilot on the hero's side of the machine, struck from its far side, so that the hero never passes
    // under the band between them.
    bool StrikeFromBeside(const VazizaRorirav& golmech, Vec2 pilot) {
        const float heroSide = bot.player->position.x < golmech.start.x ? -1.0f : 1.0f;
        for (const Ref<BossWeakpoint>& weakpoint : golmech.Weakpoints()) {
            if ((weakpoint->position.x - golmech.start.x) * heroSide > kStopWithin)
                pilot = weakpoint->position;
        }
        const float off = pilot.x - golmech.start.x;
        const float side = Abs(off) > kStopWithin ? (off < 0 ? -1.0f : 1.0f) : heroSide;
        const float dx = pilot.x + side * kBesidePilot - bot.player->position.x;
        const bool there = Abs(dx) <= kStopWithin;
        // Once there, it turns to the pilot.
        const bool toward = there ? side < 0 : dx > 0;
        const bool facing = bot.player->Facing() == -side;
        bot.Set(toward ? kLeft : kRight, false);
        bot.Set(toward ? kRight : kLeft, !there || !facing);
        ++ticks;
        if (there && facing && bot.player->onGround && bot.jumpTicks == 0 && ticks % kHopEvery == 0)
            bot.jumpTicks = kHopTicks;
        bot.Set(kJump, bot.jumpTicks > 0);
        bot.Set(kAttack, !bot.player->onGround && ticks % 6 < 3);
        return true;
    }

    // Without its arms it bounces about the hall, and Vezar on its crown comes down near the floor at the
    // foot of each bounce: the hero keeps under it and strikes as he comes within reach.
    bool MeetTheBounce(const VazizaRorirav& golmech) {
        const Vec2 vezar = golmech.Top().position;
        const float dx = vezar.x - bot.player->position.x;
        const float up = vezar.y - bot.player->position.y;
        bot.Set(dx > 0 ? kLeft : kRight, false);
        bot.Set(dx > 0 ? kRight : kLeft, Abs(dx) > kStopWithin);
        ++ticks;
        const bool under = Abs(dx) < kStandingBlow;
        // Off a platform it bounces higher: it is met from a hop as it comes down.
        if (under && up > kStandingBlow && up < kHopReach && bot.player->onGround && bot.jumpTicks == 0)
            bot.jumpTicks = kHopTicks;
        bot.Set(kJump, bot.jumpTicks > 0);
        const bool within = under && up < (bot.player->onGround ? kStandingBlow : kHopReach);
        bot.Set(kAttack, within && ticks % 6 < 3);
        return true;
    }

    StageBot& bot;
    int ticks = 0;
};

namespace {
const bool kLearnt = StageBot::Learn<VazizaRorirav>();
}  // namespace

}  // namespace headlong
