#include "engine/math/scalar.hpp"
#include "game/bosses/zev2000/zev2000.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/items/projectiles/projectile_homing.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/player/mech/zev2000_dash.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kBeamFires = 80;        ///< Ticks into its aim that the war machine's beam comes on,
constexpr float kBeamTurns = 150;       ///< and that it turns back,
constexpr float kBeamLeadTicks = 1.5f;  ///< and ticks before those that it is guarded.
constexpr float kOffTheWall = 80;       ///< From a wall, clear of the sparks that hang on it,
constexpr float kByTheWall = 70;        ///< and just clear of them.
constexpr float kBehindTheMuzzle = 40;  ///< Behind its middle while it sparks, where its eye is struck from.
constexpr float kEyeReach = 72;         ///< An eye this near across, and in height, is struck.
constexpr float kBeamLead = 48;         ///< Behind the beam's root, that still counts as in it,
constexpr float kBeamBand = 60;         ///< and above or below the beam's line.
constexpr float kDashDue = 46;          ///< Ticks of its afterimage's flight after which the dash comes.
constexpr float kDashBody = 130;        ///< Of the dash's width, to either side of its path,
constexpr float kDashBand = 140;        ///< and of its height.
constexpr float kBlastReach = 80;       ///< A bomb, a hologram or a bolt of light this near is guarded.

}  // namespace

template <>
class StageBot::Tactic<ZEV2000> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 aim) override {
        FightZEV2000(static_cast<const ZEV2000&>(foe), aim);
        return true;
    }

private:
    /// Guards the war machine's beam, dashes, sparks and barrage as they come, keeps behind it while it
    /// sparks along the floor and aims its beam, and strikes its eye whenever it is open and in reach.
    void FightZEV2000(const ZEV2000& machine, Vec2 eye);
    bool ZEV2000AboutToStrike(const ZEV2000& machine) const;

    StageBot& bot;
};

// The war machine touches nobody but hurts with all it sends: its beam, swept across at the hero's height
// and back, its dashes, low after it has sparked along the floor, its sparks, the flames they burst into, its
// barrage and its holograms. Each is guarded as it comes, a spark rolling at the hero's feet leapt. Its beam
// and its sparks go only ahead of it, so the hero keeps behind it while it aims and sparks; otherwise it goes
// for the eye, by a leap when it is high, and waits in the middle while the floor is lifted.
void StageBot::Tactic<ZEV2000>::FightZEV2000(const ZEV2000& machine, Vec2 eye) {
    const float left = machine.start.x + machine.leftBoundary;
    const float right = machine.start.x + machine.rightBoundary;
    // A spark that rolls at the hero's feet is leapt, the rest guarded.
    const std::optional<int> spark = bot.FireballAboutToStrike(machine.fireballs);
    const bool rolls = spark && machine.fireballs.fireballState[*spark] == ZEV2000::ROLLING;
    if (rolls && bot.player->onGround && bot.jumpTicks == 0) bot.jumpTicks = kHopJump;
    const bool threat = bot.ShotAboutToStrike() || ZEV2000AboutToStrike(machine) || (spark && !rolls);
    if (bot.Guard(threat)) return;
    bot.Set(kGuard, false);

    const bool aims = machine.state == &ZEV2000::State_BeastLaserPt1 && machine.genericTimer < kBeamFires;
    const bool landsLow = machine.state == &ZEV2000::State_Fall && machine.attackPhase % 2 == 0;
    const bool sparksLeft = machine.state == &ZEV2000::State_LancePt1;
    const bool sparksRight = machine.state == &ZEV2000::State_LancePt2;
    const bool lifts = machine.state == &ZEV2000::State_LiftPlatformPt1 ||
                       machine.state == &ZEV2000::State_LiftPlatformPt2 || !machine.childWeakpoint ||
                       !machine.childWeakpoint->hbWeakpoint.enabled;
    // Its beam sweeps right from the left wall and back from beyond the right one: near the right wall each
    // sweep passes within one guard.
    float spot = eye.x;
    if (machine.state == &ZEV2000::State_BeastLaserPt1 || machine.state == &ZEV2000::State_BeastLaserPt2) {
        spot = right - kByTheWall;
    } else if (landsLow || sparksLeft) {
        // It comes down by the right wall and sparks from there, first to the left.
        spot = Min(machine.position.x + kBehindTheMuzzle, right - kOffTheWall);
    } else if (sparksRight) {
        spot = Max(machine.position.x - kBehindTheMuzzle, left + kOffTheWall);
    } else if (lifts) {
        spot = machine.centerX;
    }
    spot = Clamp(spot, left + kByTheWall, right - kByTheWall);
    const float dx = spot - bot.player->position.x;
    bot.GoTo(dx);
    // The eye is struck from the ground when it is low, by a leap when it is high, and not while a dash is
    // due.
    const bool dashDue = machine.state == &ZEV2000::State_DashPt2;
    const float rise = eye.y - bot.player->position.y;
    const bool atSpot = Abs(dx) <= kStandOffSlack;
    const bool inReach = atSpot && !lifts && !aims && Abs(eye.x - bot.player->position.x) < kEyeReach;
    if (inReach && !dashDue && rise > kLevelReach && bot.player->onGround && bot.jumpTicks == 0)
        bot.jumpTicks = kFullJump;
    bot.Set(kJump, bot.jumpTicks > 0);
    const bool facing = (bot.player->Facing() > 0) == (eye.x > bot.player->position.x);
    if (inReach && !facing && Abs(dx) <= kStandOffSlack / 2)
        bot.Set(eye.x > bot.player->position.x ? kRight : kLeft, true);
    const bool strike = Abs(eye.y - bot.player->position.y) < kEyeReach;
    bot.Set(kAttack, inReach && strike && bot.attackTick % kBlowEvery < kBlowTap);
}

// Its beam sweeps at 40 pixels a tick and its dash at 120, so each is read from its state and its path rather
// than from a box carried on a few ticks: a player sees the beam's warning and the afterimage that the dash
// follows.
bool StageBot::Tactic<ZEV2000>::ZEV2000AboutToStrike(const ZEV2000& machine) const {
    // The beam comes on at once, at the end of its aim and of its first sweep.
    const float t = machine.genericTimer;
    const bool aimed =
        machine.state == &ZEV2000::State_BeastLaserPt1 &&
        ((t > kBeamFires - kBeamLeadTicks && t < kBeamFires) || t > kBeamTurns - kBeamLeadTicks);
    if (machine.hbLaser.enabled || aimed) {
        const float ahead = machine.direction == FACING_RIGHT ? 1.0f : -1.0f;
        const float along = (bot.player->position.x - machine.position.x) * ahead;
        const bool turning = aimed && t > kBeamTurns - kBeamLeadTicks;
        if ((turning || along > -kBeamLead) && Abs(bot.player->position.y - machine.position.y) < kBeamBand)
            return true;
    }
    if (machine.state == &ZEV2000::State_DashPt2 && machine.genericTimer > kDashDue) {
        const float from = Min(machine.position.x, machine.targetX) - kDashBody;
        const float to = Max(machine.position.x, machine.targetX) + kDashBody;
        const bool onItsPath = bot.player->position.x > from && bot.player->position.x < to;
        if (onItsPath && Abs(bot.player->position.y - machine.position.y) < kDashBand) return true;
    }
    const auto near = [&](Vec2 at, float reach) { return Distance(at, bot.player->position) < reach; };
    for (const Ref<ZEV2000Dash>& hologram : machine.rivalShadow) {
        if (hologram && hologram->activationMode != NEVER_ACTIVE && near(hologram->position, kBlastReach))
            return true;
    }
    if (ProjectileHoming::IsRegistered()) {
        for (const ProjectileHoming& bomb : ProjectileHoming::Active()) {
            if (bomb.state == &ProjectileHoming::State_Fall && near(bomb.position, kBlastReach)) return true;
        }
    }
    if (ChargeBeam::IsRegistered()) {
        for (const ChargeBeam& beam : ChargeBeam::Active()) {
            if (near(beam.position, kBlastReach)) return true;
        }
    }
    // The flames that its sparks burst into stand tall.
    if (ProjectileRocket::IsRegistered()) {
        for (const ProjectileRocket& flame : ProjectileRocket::Active()) {
            if (flame.faction != bot.player->faction && near(flame.position, kBlastReach)) return true;
        }
    }
    return false;
}

namespace {

const bool kLearnt = StageBot::Learn<ZEV2000>();

}  // namespace
}  // namespace headlong
