#include "engine/math/scalar.hpp"
#include "engine/physics/casts.hpp"
#include "game/bosses/zidar_ava/zidar_ava.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "support/stage_bot.hpp"

namespace headlong {

template <>
class StageBot::Tactic<ZidarAva> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 /*aim*/) override {
        FightTheWaterMachine(static_cast<const ZidarAva&>(foe));
        return true;
    }

private:
    void FightTheWaterMachine(const ZidarAva& beast);
    /// Where it waits for the machine by the pier over the pivot `home`, and whether up on the pier.
    std::pair<float, bool> WaterMachineStand(const ZidarAva& beast, int home) const;
    /// `spot`, or short of it while one of the machine's bubbles falls between.
    float ClearOfFallingBubbles(const ZidarAva& beast, float spot) const;
    static float PivotX(const ZidarAva& beast, int i);
    /// The top of the ground at `x` round the machine's water.
    float GroundUnder(const ZidarAva& beast, float x) const;

    StageBot& bot;
};

namespace {

constexpr float kPierHalf = 88;     ///< Of a cistern pier's width.
constexpr float kOffThePier = 130;  ///< From a pier's middle, down in the pool beside it.

}  // namespace

// The water machine climbs and dives with its beam burning straight up and down beside its pivots, and tops
// each leap out over one, where the cistern's piers stand. A player waits on the pier nearest, out of the
// beams' way; lets a leap pass over, and jumps after it to whip its tail as it goes, so that its harmful core
// draws away.
void StageBot::Tactic<ZidarAva>::FightTheWaterMachine(const ZidarAva& beast) {
    constexpr float kPierReach = 180;   ///< From this near beside a pier, it jumps up onto it.
    constexpr float kPassedLeast = 12;  ///< Across, how far a leap has passed over the hero as it jumps,
    constexpr float kPassedMost = 48;
    constexpr float kOverLeast = 60;  ///< and how far above the hero it is.
    constexpr float kOverMost = 220;
    if (beast.pivotPoints.Count() == 0) return bot.WaitBeside(beast);
    int home = 0;
    for (int i = 1; i < beast.pivotPoints.Count(); ++i) {
        if (Abs(PivotX(beast, i) - bot.player->position.x) <
            Abs(PivotX(beast, home) - bot.player->position.x))
            home = i;
    }
    const float pier = PivotX(beast, home);
    const float pierTop = GroundUnder(beast, pier);
    const auto [stand, upOnIt] = WaterMachineStand(beast, home);
    float spot = ClearOfFallingBubbles(beast, stand);
    // Onto the pier from beside it: under it, a jump would meet its underside.
    const float feet = bot.player->position.y - bot.player->halfHeight;
    const bool belowPier = feet < pierTop - 16;
    const float fromPier = Abs(pier - bot.player->position.x);
    if (upOnIt && belowPier && fromPier < kPierHalf + bot.player->halfWidth + 8)
        spot = pier + (bot.player->position.x < pier ? -kOffThePier : kOffThePier);
    if (bot.jumpTicks > 0) --bot.jumpTicks;
    if (upOnIt && belowPier && bot.player->onGround && bot.jumpTicks == 0 && fromPier < kPierReach &&
        fromPier > kPierHalf)
        bot.jumpTicks = kFullJump;
    const bool leaping = beast.state == &ZidarAva::State_WaterJump;
    const Vec2 rel = beast.position - bot.player->position;
    const float passed = rel.x * static_cast<float>(beast.waterJumpDirection);
    if (leaping && beast.startPivot == home && bot.player->onGround && !belowPier && bot.jumpTicks == 0 &&
        rel.y > kOverLeast && rel.y < kOverMost && passed > kPassedLeast && passed < kPassedMost)
        bot.jumpTicks = kFullJump;
    const bool striking = leaping && !bot.player->onGround && !belowPier && rel.y < kOverMost;
    if (striking) {
        // Turned toward it, and still.
        const bool facing = (bot.player->Facing() > 0) == (rel.x > 0);
        bot.Set(rel.x > 0 ? kLeft : kRight, false);
        bot.Set(rel.x > 0 ? kRight : kLeft, !facing);
    } else {
        const float dx = spot - bot.player->position.x;
        bot.Set(dx > 0 ? kLeft : kRight, false);
        bot.Set(dx > 0 ? kRight : kLeft, Abs(dx) > 6);
    }
    bot.Set(kJump, bot.jumpTicks > 0);
    bot.Set(kAttack, striking && bot.attackTick % 6 < 3);
    bot.Set(kGuard, false);
}

// On the pier, off its middle, where a leap's big bubble falls: on the side that the leap over it comes from,
// and on an end pier between leaps a little toward the cistern's middle, so that the machine dives beside it
// on the inner side and leaps over it twice. A level dash is waited out on whichever of pier and floor its
// beam passes clear of.
std::pair<float, bool> StageBot::Tactic<ZidarAva>::WaterMachineStand(const ZidarAva& beast, int home) const {
    constexpr float kAside = 40;     ///< From a pier's middle, toward where a leap comes from.
    constexpr float kInward = 20;    ///< From an end pier's middle, toward the cistern's, between leaps.
    constexpr float kBeamBand = 56;  ///< A dash this near the hero's height would burn it.
    const float pier = PivotX(beast, home);
    const bool dashing = beast.state == &ZidarAva::State_Dash || beast.state == &ZidarAva::State_DashStart;
    const auto burns = [&](float ground) {
        return Abs(beast.position.y - ground - bot.player->halfHeight) < kBeamBand;
    };
    if (dashing && burns(GroundUnder(beast, pier)))
        return {pier + (bot.player->position.x < pier ? -kOffThePier : kOffThePier), false};
    if (dashing && !burns(GroundUnder(beast, pier + kOffThePier))) {
        const bool onIt = bot.player->onGround && Abs(bot.player->position.x - pier) < kPierHalf &&
                          bot.player->position.y - bot.player->halfHeight > GroundUnder(beast, pier) - 8;
        return {bot.player->position.x, onIt};  // it passes over, or under
    }
    if (beast.state == &ZidarAva::State_WaterJump && beast.startPivot == home)
        return {pier - kAside * static_cast<float>(beast.waterJumpDirection), true};
    const int last = beast.pivotPoints.Count() - 1;
    return {pier + (home == 0 ? kInward : home == last ? -kInward : 0), true};
}

// Short of the pier's middle while the bubble that falls there is on its way down.
float StageBot::Tactic<ZidarAva>::ClearOfFallingBubbles(const ZidarAva& beast, float spot) const {
    constexpr float kBubbleClear = 40;  ///< Across, from a bubble on its way down.
    if (!ProjectileRocket::IsRegistered()) return spot;
    for (const ProjectileRocket& bubble : ProjectileRocket::Active()) {
        const float from = bubble.position.x - bot.player->position.x;
        const bool between = from * (spot - bubble.position.x) > 0 &&
                             Abs(from) < Abs(spot - bot.player->position.x) + kBubbleClear;
        if (bubble.parentObject == &beast && bubble.position.y > bot.player->position.y && between)
            spot = bubble.position.x - (from > 0 ? kBubbleClear : -kBubbleClear);
    }
    return spot;
}

float StageBot::Tactic<ZidarAva>::PivotX(const ZidarAva& beast, int i) {
    return beast.pivotPoints[i]->Position().x;
}

float StageBot::Tactic<ZidarAva>::GroundUnder(const ZidarAva& beast, float x) const {
    constexpr float kSearchAbove = 400;  ///< Over the water line.
    const CastHit hit = Physics::RayCast({x, beast.WaterLine() + kSearchAbove}, {0, -1}, 2 * kSearchAbove,
                                         bot.player->collisionLayer);
    return hit ? hit.point.y : beast.WaterLine();
}

namespace {

const bool kLearnt = StageBot::Learn<ZidarAva>();

}  // namespace
}  // namespace headlong
