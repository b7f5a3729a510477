#include "engine/math/scalar.hpp"
#include "game/bosses/wolf_armor/wolf_armor.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kPaceTicks = 30;     ///< Ticks of each way that it paces under a boss that guns from the air,
constexpr float kPaceStep = 160;   ///< and pixels.
constexpr float kClearOfBody = 4;  ///< Pixels between the hero and a body that hurts, as it strikes.
// The motorbike in the wolf's pit.
constexpr float kSaddleClear = 28;    ///< Pixels between the rider and the armour, as it strikes.
constexpr float kWolfGunTicks = 110;  ///< That the wolf's gun along the floor lasts,
constexpr float kGunEndWarning = 30;  ///< and before its end, that a rider stops striking.
constexpr float kUnderTheGuns = 120;  ///< Ahead of the hovering wolf, its guns fire over a rider.
// On foot.
constexpr float kStandingReach = 52;  ///< Over the hero's middle, a hatch below this is struck standing,
constexpr int kHatchHopTicks = 10;    ///< else from a hop, the jump key held so long.

}  // namespace

template <>
class StageBot::Tactic<WolfArmor> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 aim) override {
        FightTheWolf(static_cast<const WolfArmor&>(foe), aim);
        return true;
    }

private:
    void FightTheWolf(const WolfArmor& wolf, Vec2 hatch);
    /// On the motorbike: boosts through the wolf when `threat` comes at the rider, and keeps where its guns
    /// and charges are met best. True when it has taken the keys.
    bool RideAtTheWolf(const WolfArmor& wolf, bool threat);
    bool MeetTheCharge(const WolfArmor& wolf);
    bool AwaitTheGunsEnd(const WolfArmor& wolf);
    bool WaitUnderTheGuns(const WolfArmor& wolf);
    bool LungeSpent(const WolfArmor& wolf) const;
    /// Whips the wolf's hatch from a hop while it hangs open above a standing blow. True when it has taken
    /// the keys.
    bool HopAtTheHatch(const WolfArmor& wolf, Vec2 hatch);
    /// Where a hero on the wolf's side of `left` stands to strike it, just clear of its armour.
    float BesideTheWolf(const WolfArmor& wolf, bool left) const;
    void SteerToAStopAt(float x);
    void PullUpAt(float x);

    StageBot& bot;
};

// The wolf of armour hurts at a touch, of its armour or its punch, and fires along the floor and from the
// air: it is guarded as any of them is about to reach the hero, kept away from while it leaps or lunges,
// waited for while its hatch is shut, and its hatch struck from just outside the armour while it is open.
void StageBot::Tactic<WolfArmor>::FightTheWolf(const WolfArmor& wolf, Vec2 hatch) {
    const bool threat = bot.ShotAboutToStrike() || bot.AboutToTouch(wolf, wolf.hbBlock) ||
                        bot.AboutToTouch(wolf, wolf.hbAttack);
    if (bot.player->IsOnBike() ? RideAtTheWolf(wolf, threat)
                               : (bot.Guard(threat) || HopAtTheHatch(wolf, hatch)))
        return;
    const float speed = wolf.onGround ? Abs(wolf.groundVel) : Length(wolf.velocity);
    const bool open = bot.AnyWeakpointOpen(wolf);
    const bool within = wolf.onGround || (bot.player->IsOnBike() && LungeSpent(wolf));
    if (!within || speed > kBossRush || !open || !bot.player->onGround) {
        // Off its side: on the floor near enough to step in as soon as its hatch opens, yet clear of a leap
        // over it; in the air out of reach of a lunge and well away from under it, pacing to and fro while
        // it guns, so that its aim is always behind.
        const float side = bot.player->position.x < wolf.position.x ? -1.0f : 1.0f;
        const bool pace = !wolf.onGround && bot.attackTick / kPaceTicks % 2 == 1;
        const float keep = wolf.onGround ? kStandOff : pace ? kLeapClear + kPaceStep : kLeapClear;
        float dx = wolf.position.x + side * keep - bot.player->position.x;
        if (bot.CorneredToward(dx > 0 ? 1.0f : -1.0f) &&
            Abs(wolf.position.x - bot.player->position.x) > keep / 2)
            dx = 0;
        bot.Set(dx > 0 ? kLeft : kRight, false);
        bot.Set(dx > 0 ? kRight : kLeft, Abs(dx) > kStandOffSlack);
        bot.Set(kJump, false);
        bot.Set(kAttack, false);
        return;
    }
    const bool left = bot.player->position.x < wolf.position.x;
    const float edge = BesideTheWolf(wolf, left);
    // It skids to a stop there: run on, and it would slide into the armour.
    const float dx = edge - bot.player->position.x;
    // There it only turns to face the hatch, since a step either way between two blows can turn its next
    // blow away from the hatch; a little short of it, it creeps on, where braking would rock it to and fro,
    // and strikes only once there, since a blow on the move carries the hero on into the armour. The bike
    // strikes as it drifts.
    const bool still = Abs(dx) <= kStandOffSlack / 2;
    const bool strikes = bot.player->IsOnBike() ? Abs(dx) < kStandOffSlack : still;
    const bool creeps = !still && Abs(dx) < kStandOffSlack && Abs(bot.player->groundVel) < 1;
    if (still) {
        bot.Set(left ? kLeft : kRight, false);
        bot.Set(left ? kRight : kLeft, (bot.player->Facing() > 0) != left);
    } else if (creeps) {
        bot.Set(dx > 0 ? kLeft : kRight, false);
        bot.Set(dx > 0 ? kRight : kLeft, true);
    } else {
        SteerToAStopAt(edge);
    }
    bot.Set(kJump, false);
    bot.Set(kAttack, strikes && Abs(hatch.x - bot.player->position.x) < kStandOff && bot.attackTick % 8 < 4);
}

// On the motorbike the guard key is a burst of speed that guards only for a moment, and the bike is slow to
// turn: the rider meets what comes at it head on and shoots through, under the wolf and out behind it, and
// while the wolf hovers it waits close in front, under the slant of its guns.
bool StageBot::Tactic<WolfArmor>::RideAtTheWolf(const WolfArmor& wolf, bool threat) {
    const bool facesIt = (wolf.position.x > bot.player->position.x) == (bot.player->Facing() > 0);
    if (bot.Guard(threat && facesIt)) return true;
    return MeetTheCharge(wolf) || AwaitTheGunsEnd(wolf) || WaitUnderTheGuns(wolf);
}

// A charge along the floor is faster than the bike: it turns to meet it rather than flee.
bool StageBot::Tactic<WolfArmor>::MeetTheCharge(const WolfArmor& wolf) {
    const float toWolf = wolf.position.x > bot.player->position.x ? 1.0f : -1.0f;
    const bool charges = wolf.state == &WolfArmor::State_Dash || wolf.state == &WolfArmor::State_Dashing;
    const bool atTheRider = (wolf.direction == FACING_RIGHT) == (toWolf < 0);
    if (!charges || !atTheRider) return false;
    const bool facesIt = (bot.player->Facing() > 0) == (toWolf > 0);
    bot.LetGoOfAll();
    bot.Set(toWolf > 0 ? kRight : kLeft, !facesIt);
    return true;
}

// Its gun along the floor stops with a leap or a charge at whoever stands before it: the rider stops striking
// in time to boost through.
bool StageBot::Tactic<WolfArmor>::AwaitTheGunsEnd(const WolfArmor& wolf) {
    if (wolf.state != &WolfArmor::State_Gun || wolf.genericTimer < kWolfGunTicks - kGunEndWarning)
        return false;
    bot.LetGoOfAll();
    return true;
}

bool StageBot::Tactic<WolfArmor>::WaitUnderTheGuns(const WolfArmor& wolf) {
    if (wolf.state != &WolfArmor::State_Hover) return false;
    const float ahead = wolf.direction == FACING_RIGHT ? 1.0f : -1.0f;
    PullUpAt(wolf.position.x + ahead * kUnderTheGuns);
    return true;
}

// Its punch spent, the wolf hangs low where its lunge stopped, with its hatch open, until it drops.
bool StageBot::Tactic<WolfArmor>::LungeSpent(const WolfArmor& wolf) const {
    return wolf.state == &WolfArmor::State_Punch && !wolf.hbAttack.enabled &&
           wolf.position.y - wolf.halfHeight < bot.player->position.y;
}

float StageBot::Tactic<WolfArmor>::BesideTheWolf(const WolfArmor& wolf, bool left) const {
    const HXHitBox body = wolf.hbBlock.MirroredIf(wolf.object->Scale().x < 0);
    // The bike drifts on as it strikes, and its jabs reach further; on foot the hero pulls up within half a
    // slack of its mark, which must still leave it clear.
    const float clear = bot.player->IsOnBike() ? kSaddleClear : kClearOfBody + kStandOffSlack / 2;
    return wolf.position.x + (left ? body.left - bot.player->hbTouch.right - clear
                                   : body.right - bot.player->hbTouch.left + clear);
}

// Its punch spent, or dropping from it, the wolf hangs low with its hatch open at a height that a standing
// blow misses: the hero pulls up beside its armour, hops straight up and whips the hatch on the way.
bool StageBot::Tactic<WolfArmor>::HopAtTheHatch(const WolfArmor& wolf, Vec2 hatch) {
    const bool hangs =
        LungeSpent(wolf) || (wolf.state == &WolfArmor::State_Landing && Abs(wolf.velocity.y) < kBossRush &&
                             wolf.position.y - wolf.halfHeight < bot.player->position.y);
    if (!hangs || !bot.AnyWeakpointOpen(wolf)) return false;
    if (bot.player->onGround && hatch.y - bot.player->position.y < kStandingReach) return false;
    const bool left = bot.player->position.x < wolf.position.x;
    const float dx = BesideTheWolf(wolf, left) - bot.player->position.x;
    if (bot.player->onGround) {
        // Braking turns the hero away: it turns back to the hatch before it hops, so that it strikes the
        // hatch and does not lunge off.
        const bool there = Abs(dx) < kStandOffSlack && Abs(bot.player->groundVel) < 1;
        const bool facesIt = (bot.player->Facing() > 0) == left;
        if (!there) {
            SteerToAStopAt(bot.player->position.x + dx);
        } else {
            bot.Set(left ? kLeft : kRight, false);
            bot.Set(left ? kRight : kLeft, !facesIt);
        }
        if (there && facesIt && bot.jumpTicks == 0) bot.jumpTicks = kHatchHopTicks;
    } else {
        bot.LetGoOfAll();
    }
    bot.Set(kJump, bot.jumpTicks > 0);
    bot.Set(kAttack, !bot.player->onGround && bot.attackTick % 8 < 4);
    return true;
}

// Runs toward `x` and turns back in time to skid to a stop there.
void StageBot::Tactic<WolfArmor>::SteerToAStopAt(float x) {
    const float dx = x - bot.player->position.x;
    const float run = bot.player->groundVel;
    const bool brake = dx * run > 0 && Abs(dx) < run * run / (2 * kSkidRate) + kStandOffSlack;
    const bool toward = dx > 0 ? !brake : brake;
    bot.Set(toward ? kLeft : kRight, false);
    bot.Set(toward ? kRight : kLeft, brake || Abs(dx) > kStandOffSlack / 2);
}

// It skids to a stop at `x`, and does nothing else.
void StageBot::Tactic<WolfArmor>::PullUpAt(float x) {
    SteerToAStopAt(x);
    bot.Set(kJump, false);
    bot.Set(kAttack, false);
}

namespace {

const bool kLearnt = StageBot::Learn<WolfArmor>();

}  // namespace
}  // namespace headlong
