#include "engine/math/scalar.hpp"
#include "game/bosses/redadi_lock/redadi_lock.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/player/hx_player.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kBehindTheBolt = 120;  ///< Pixels kept behind the lightning as it sweeps the level.
constexpr float kPassReach = 80;       ///< Pixels from the low pass within which the hero strikes.
constexpr float kGapInside = 50;       ///< Pixels inside the east end of a level's draught, over its gap.
constexpr int kPassBlowEvery = 8;      ///< Ticks between blows at the low pass, which chain into a combo.

}  // namespace

/// In the shaft: the lightning sweeps the level from west to east under the metal form, so the hero follows
/// behind it; its pass back comes low and waits at the west end of the sweep before it climbs, where the hero
/// strikes it; once the level is done, the hero goes to the level's vent,
/// whose draught no longer holds it up over the gap at its east end, and drops through to the next level,
/// where the imp follows.
template <>
class StageBot::Tactic<RedadiLock> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 aim) override {
        const RedadiLock& imp = static_cast<const RedadiLock&>(foe);
        if (!imp.freefallArena) return StayUnderTheHops(imp, aim);
        return DropToTheNextLevel(imp) || FollowBehindTheBolt(imp) || StrikeTheLowPass(imp);
    }

private:
    /// Its hops never stop for long: the hero keeps under its eye and strikes whenever it comes down within a
    /// blow, rather than waiting for it to settle.
    bool StayUnderTheHops(const RedadiLock& imp, Vec2 aim) {
        const bool hopping = imp.state == &RedadiLock::State_InAir || imp.state == &RedadiLock::State_Intro2;
        if (!hopping) return false;
        bot.Set(kGuard, false);
        bot.Set(kJump, false);
        bot.GoTo(aim.x - bot.player->position.x);
        const bool near = Abs(aim.x - bot.player->position.x) < kPassReach &&
                          aim.y - bot.player->position.y < kPassReach * 2;
        bot.Set(kAttack, near && bot.attackTick % kPassBlowEvery < kBlowTap);
        return true;
    }

    bool DropToTheNextLevel(const RedadiLock& imp) {
        if (imp.state != &RedadiLock::State_EndFreefall) return false;
        bot.LetGoOfAll();
        const int level = imp.currentTerrain;
        if (imp.pushers.HasIndex(level) && imp.pushers[level]) {
            const HXPusher& draught = *imp.pushers[level];
            bot.GoTo(draught.position.x + draught.hbTouch.right - kGapInside - bot.player->position.x);
        }
        return true;
    }

    bool FollowBehindTheBolt(const RedadiLock& imp) {
        if (imp.state != &RedadiLock::State_Lightning) return false;
        bot.Set(kAttack, false);
        bot.Set(kGuard, false);
        bot.Set(kJump, false);
        // Its count waits for the hero to have stood in the level's draught.
        const int level = imp.currentTerrain;
        if (imp.pushers.HasIndex(level) && imp.pushers[level] && !imp.pushers[level]->pusherActivated) {
            bot.GoTo(imp.pushers[level]->position.x - bot.player->position.x);
            return true;
        }
        const float west = imp.start.x - imp.freefallWidth / 2;
        bot.GoTo(Min(imp.position.x, west) - kBehindTheBolt - bot.player->position.x);
        return true;
    }

    bool StrikeTheLowPass(const RedadiLock& imp) {
        if (imp.state != &RedadiLock::State_Lightning2) return false;
        const float west = imp.start.x - imp.freefallWidth / 2;
        bot.Set(kGuard, false);
        bot.GoTo(west - bot.player->position.x);
        const bool near = Abs(imp.position.x - bot.player->position.x) < kPassReach;
        // As it climbs away, a jumping blow follows it up.
        const bool above = imp.position.y > bot.player->position.y + kPassReach;
        bot.Set(kJump, near && above && bot.player->onGround);
        bot.Set(kAttack, near && bot.attackTick % kPassBlowEvery < kBlowTap);
        return true;
    }

    StageBot& bot;
};

namespace {
const bool kLearnt = StageBot::Learn<RedadiLock>();
}  // namespace

}  // namespace headlong
