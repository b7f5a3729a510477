#include "engine/animation/animator.hpp"
#include "engine/math/scalar.hpp"
#include "game/bosses/beast_three/beast_three.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kFireboxReach = 40;    ///< In front of the firebox, where it is struck from.
constexpr float kRingClear = 150;      ///< From the middle of the hall, clear of its ring of fireballs.
constexpr float kWaveGuardRange = 56;  ///< A shockwave this near the hero's side is guarded,
constexpr float kWavesOut = 150;       ///< and none is walked toward while one is this near.

}  // namespace

template <>
class StageBot::Tactic<BeastThree> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& foe, Vec2 aim) override {
        FightBeastThree(static_cast<const BeastThree&>(foe), aim);
        return true;
    }

private:
    /// Strikes the fire machine's firebox from in front while it stands, and waits for it in the middle of
    /// its hall while it leaps and climbs.
    void FightBeastThree(const BeastThree& beast, Vec2 firebox);

    StageBot& bot;
    float waitSide = 1;      ///< Of the middle of its hall, where the hero waits.
    bool leapsNext = false;  ///< It has done its roar or its volley, and leaps next.
};

// The fire machine fights on its hall's floor and climbs the walls. A fireball, a flame, its armour or a
// shockwave about to reach the hero is guarded; while it stands, its firebox is struck from in front, inside
// the muzzle of its ground volley; while it leaps or climbs, the hero waits in the middle of the hall, under
// the top of its leaps and away from where it lands.
void StageBot::Tactic<BeastThree>::FightBeastThree(const BeastThree& beast, Vec2 firebox) {
    // On the bike, which cannot guard, the hero leaps only what rolls along the floor at it; a leap into the
    // machine's leap or its volley from the wall would meet them.
    const std::optional<int> fireball = bot.FireballAboutToStrike(beast.fireballs);
    const bool rolls =
        bot.WaveWithin(kWaveGuardRange).has_value() ||
        (fireball && beast.fireballs.At(*fireball).y < bot.player->position.y + kFireballMiss &&
         beast.fireballs.fireballState[*fireball] == BeastThree::FLYING);
    const bool threat =
        bot.ShotAboutToStrike() || fireball || bot.AboutToTouch(beast, beast.hbBlock) || rolls;
    if (bot.Ward(bot.player->IsOnBike() ? rolls : threat)) return;
    const bool stands = beast.state == &BeastThree::State_Intro || beast.state == &BeastThree::State_Roar ||
                        beast.state == &BeastThree::State_GroundShoot;
    // It turns to the middle before each move, and its firebox with it.
    const float front = beast.position.x < beast.centerX ? 1.0f : -1.0f;
    const bool inFront = (bot.player->position.x - beast.position.x) * front > 0;
    const bool facing = (firebox.x - beast.position.x) * front > 0;
    // Off the middle, under the ring of fireballs: on the far side from where it stood while it leaps across,
    // and on the near side while it climbs, since the climb comes down on the far side.
    if (stands) waitSide = front;
    const bool climbs = beast.state == &BeastThree::State_JumpToWall ||
                        beast.state == &BeastThree::State_Wall || beast.state == &BeastThree::State_WallShoot;
    // Its roar and its volleys end in a leap, which a player learns: once they are over, and while it
    // crouches for the leap, the hero keeps clear of its armour, which sweeps low over whoever is close in
    // front.
    const Ref<Animator> look = beast.object->Get<Animator>();
    if (look && look->IsPlaying("Land")) leapsNext = false;
    if (look && (look->IsPlaying("Roar_End") || look->IsPlaying("Ground_Shoot_End"))) leapsNext = true;
    const bool crouches =
        (beast.state == &BeastThree::State_Jump && beast.position.y <= beast.jumpGroundLevelY) ||
        (beast.state == &BeastThree::State_Intro && leapsNext);
    float spot = beast.centerX + (climbs ? -waitSide : waitSide) * kRingClear;
    if (crouches && inFront) {
        spot = beast.position.x + front * kLeapClear;
    } else if (stands && inFront) {
        spot = beast.position.x + front * (Abs(firebox.x - beast.position.x) + kFireboxReach);
    }
    // While its landing's shockwaves stand, the hero keeps back from them, and leaps one that it meets.
    const std::optional<Vec2> wave = bot.WaveWithin(kWavesOut);
    const float dx = wave ? (wave->x > bot.player->position.x ? -kStandOffSlack : kStandOffSlack)
                          : spot - bot.player->position.x;
    bot.GoTo(dx);
    if (bot.player->onGround && bot.jumpTicks == 0 && bot.WaveNear()) bot.jumpTicks = kFullJump;
    bot.Set(kJump, bot.jumpTicks > 0);
    if (!stands || !inFront || crouches) {
        bot.Set(kAttack, false);
        return;
    }
    // Facing the firebox, it strikes, a blow at a time, and none while the machine rears for a roar, so that
    // the hero is free to guard its flames.
    if (Abs(dx) <= kStandOffSlack / 2 && (bot.player->Facing() > 0) != (front < 0))
        bot.Set(front < 0 ? kRight : kLeft, true);
    const bool windsUp = look && look->IsPlaying("Roar");
    bot.Set(kAttack,
            facing && !windsUp && Abs(dx) < kStandOffSlack && bot.attackTick % kBlowEvery < kBlowTap);
}

namespace {

const bool kLearnt = StageBot::Learn<BeastThree>();

}  // namespace
}  // namespace headlong
