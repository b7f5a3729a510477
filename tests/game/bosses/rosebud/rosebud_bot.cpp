#include "engine/math/scalar.hpp"
#include "game/bosses/rosebud/rosebud.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

/// Pixels from the hero at which a spinning blade is guarded: its reach and a few ticks of its chase.
constexpr float kBladeGuardRange = 96;
/// Pixels to either side of the bud that its cannon's fan covers at the hero's height, and a margin.
constexpr float kFanClear = 150;
constexpr float kFanTicks = 45;  ///< Into the cannon state, until its fan has passed the hero's height.
/// Pixels kept between the hero and the bud while its blades chase: it swims slower than a hero runs.
constexpr float kChaseClear = 280;

}  // namespace

/// The flower serpent is fought as the bot fights any boss with weak points: at its lowest open pod, and at
/// its bud once the pods are broken. A player learns to step out from under the bud when its cannon slides
/// out, and to guard what comes at the hero: the seeds, and the spinning blades that chase the hero.
template <>
class StageBot::Tactic<Rosebud> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 /*aim*/) override {
        const Rosebud& rosebud = static_cast<const Rosebud&>(foe);
        if (bot.Ward(bot.ShotAboutToStrike() || BladeNear(rosebud))) return true;
        return StepOutFromUnder(rosebud) || Outrun(rosebud);
    }

private:
    bool BladeNear(const Rosebud& rosebud) const {
        if (rosebud.state != &Rosebud::State_BladeChase && rosebud.state != &Rosebud::State_BladeOpen)
            return false;
        for (const Ref<BossWeakpoint>& pod : rosebud.w) {
            if (pod && Length(Vec2(pod->object->Position()) - bot.player->position) < kBladeGuardRange)
                return true;
        }
        return false;
    }

    // While its blades chase, the hero runs from the bud to the far side of the bed; cornered there, it runs
    // back under the chain as the bud comes down at it.
    bool Outrun(const Rosebud& rosebud) {
        const bool chasing =
            rosebud.state == &Rosebud::State_BladeChase || rosebud.state == &Rosebud::State_BladeOpen;
        if (!chasing) {
            fleeSide = 0;
            return false;
        }
        const float dx = bot.player->position.x - rosebud.position.x;
        if (fleeSide == 0 || (bot.CorneredToward(fleeSide) && Abs(dx) > kChaseClear / 2))
            fleeSide = dx >= 0 ? 1.0f : -1.0f;
        if (bot.CorneredToward(fleeSide) && Abs(dx) < kChaseClear / 2) fleeSide = -fleeSide;
        bot.GoTo(fleeSide * kChaseClear);
        bot.Set(kJump, false);
        bot.Set(kAttack, false);
        return true;
    }

    // Out from under the cannon, towards the side with more room.
    bool StepOutFromUnder(const Rosebud& rosebud) const {
        if (rosebud.state != &Rosebud::State_Cannon || rosebud.genericTimer > kFanTicks) return false;
        const float dx = bot.player->position.x - rosebud.position.x;
        if (Abs(dx) > kFanClear) return false;
        float side = dx >= 0 ? 1.0f : -1.0f;
        if (bot.CorneredToward(side)) side = -side;
        bot.GoTo(rosebud.position.x + side * (kFanClear + kStandOffSlack) - bot.player->position.x);
        bot.Set(kJump, false);
        bot.Set(kAttack, false);
        return true;
    }

    StageBot& bot;
    float fleeSide = 0;  ///< Which way the hero runs from the chase.
};

namespace {
const bool kLearnt = StageBot::Learn<Rosebud>();
}  // namespace

}  // namespace headlong
