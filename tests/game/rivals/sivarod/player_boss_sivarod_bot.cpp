#include <string_view>

#include "engine/animation/animator.hpp"
#include "engine/math/scalar.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/rivals/sivarod/player_boss_sivarod.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr float kFallingShot = 4;  ///< A shot falling faster than this is stepped out from under,
constexpr float kUnderShot = 56;   ///< while it is this near the hero's side,
constexpr float kShotAbove = 480;  ///< and no higher above it than this.
constexpr float kShotLevel = 40;   ///< A shot this near the hero's height, on its way,
constexpr float kShotLead = 16;    ///< and this many ticks off, is jumped.
constexpr float kAimedAt = 480;    ///< A rival this near that winds up a shot at the hero is jumped.
/// The poses of a rival about to fire along the floor: a player sees the gun come up before the shot.
constexpr std::string_view kWindUps[] = {"Shooting"};
/// The poses of a rival that stops to attack: a player waits on the ground, out of reach, to see which.
constexpr std::string_view kBraces[] = {"Skidding"};
constexpr float kBraceGap = 200;
constexpr float kCloseIn = 48;  ///< From a rival's middle, nearer than its muzzle.
/// The poses of a rival that dashes along the floor at the hero.
constexpr std::string_view kDashes[] = {"TopSpeed"};
constexpr float kLeapDash = 200;   ///< A dash this near, and coming, is leapt,
constexpr float kStrikeDash = 72;  ///< and struck down at once it is this near.

}  // namespace

// The gunner fires along the floor and rains his volleys down from the sky: a shot about to strike is
// guarded, one falling on the hero stepped out from under, one on its way or a gun coming up leapt, and his
// dash leapt and struck down as it passes under; his volley's box reaches all round him.
template <>
class StageBot::Tactic<PlayerBossSivarod> final : public StageBot::AnyTactic {
public:
    explicit Tactic(StageBot& bot) : bot(bot) {}

    bool Fight(const HXBaseEnemy& /*foe*/, Vec2 /*aim*/) override {
        return bot.Guard(bot.ShotAboutToStrike());
    }
    bool AfterTheSwing(const HXBaseEnemy& foe) override { return DodgeShots(foe) || MeetDash(foe); }
    bool StrikesAllRound() const override { return true; }

private:
    /// Steps out from under what falls on the hero, and starts a jump over a shot on its way or about to
    /// be fired. True when it has taken the keys.
    bool DodgeShots(const HXBaseEnemy& rival);
    /// Leaps a rival's dash along the floor and strikes down as it passes under. True when it has taken the
    /// keys.
    bool MeetDash(const HXBaseEnemy& rival);

    StageBot& bot;
};

bool StageBot::Tactic<PlayerBossSivarod>::DodgeShots(const HXBaseEnemy& rival) {
    if (!ProjectileBasic::IsRegistered()) return false;
    bool jump = false;
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.faction == bot.player->faction) continue;
        const Vec2 offset = shot.position - bot.player->position;
        if (shot.velocity.y < -kFallingShot && offset.y > 0 && offset.y < kShotAbove &&
            Abs(offset.x) < kUnderShot) {
            float away = offset.x > 0 ? -1.0f : 1.0f;
            if (bot.CorneredToward(away)) away = -away;
            bot.Set(away > 0 ? kLeft : kRight, false);
            bot.Set(away > 0 ? kRight : kLeft, true);
            bot.Set(kJump, false);
            bot.Set(kAttack, false);
            return true;
        }
        const bool coming = shot.velocity.x * offset.x < 0;
        jump = jump ||
               (coming && Abs(offset.y) < kShotLevel && Abs(offset.x) < Abs(shot.velocity.x) * kShotLead);
    }
    bot.Set(kGuard, false);
    const Ref<Animator> look = rival.object->Get<Animator>();
    const float gap = rival.position.x - bot.player->position.x;
    const bool facesTheHero = (gap > 0) == (rival.direction == FACING_LEFT);
    for (const std::string_view windUp : kWindUps) {
        jump = jump || (look && look->IsPlaying(windUp) && facesTheHero && Abs(gap) < kAimedAt &&
                        Abs(gap) > kCloseIn);
    }
    bool braces = false;
    for (const std::string_view brace : kBraces) braces = braces || (look && look->IsPlaying(brace));
    // Close beside it the hero is inside the reach of its guns, and strikes on.
    if (!jump && braces && bot.player->onGround && Abs(gap) > kCloseIn) {
        const float side = gap > 0 ? -1.0f : 1.0f;
        const float dx = rival.position.x + side * kBraceGap - bot.player->position.x;
        bot.Set(dx > 0 ? kLeft : kRight, false);
        bot.Set(dx > 0 ? kRight : kLeft,
                Abs(dx) > kStandOffSlack && !bot.CorneredToward(dx > 0 ? 1.0f : -1.0f));
        bot.Set(kJump, false);
        bot.Set(kAttack, false);
        bot.jumpTicks = 0;
        return true;
    }
    if (!jump) return false;
    // Up and over it, towards the rival beyond, without an attack that would cut the jump short until it
    // comes down on him.
    if (bot.player->onGround && bot.jumpTicks == 0) bot.jumpTicks = kFullJump;
    if (bot.jumpTicks > 0) --bot.jumpTicks;
    bot.Set(gap > 0 ? kLeft : kRight, false);
    bot.Set(gap > 0 ? kRight : kLeft, true);
    bot.Set(kJump, bot.jumpTicks > 0);
    bot.Set(kAttack,
            !bot.player->onGround && bot.player->velocity.y < 0 && Abs(gap) < kCloseIn && bot.frame % 6 < 3);
    return true;
}

bool StageBot::Tactic<PlayerBossSivarod>::MeetDash(const HXBaseEnemy& rival) {
    const Ref<Animator> look = rival.object->Get<Animator>();
    bool dashes = false;
    for (const std::string_view dash : kDashes) dashes = dashes || (look && look->IsPlaying(dash));
    const float gap = rival.position.x - bot.player->position.x;
    const float speed = rival.onGround ? rival.groundVel : rival.velocity.x;
    const bool coming = speed * gap < 0;
    if (!dashes || (bot.player->onGround && (!coming || Abs(gap) > kLeapDash))) return false;
    if (bot.player->onGround && bot.jumpTicks == 0) bot.jumpTicks = kFullJump;
    if (bot.jumpTicks > 0) --bot.jumpTicks;
    bot.Set(kLeft, false);
    bot.Set(kRight, false);
    bot.Set(kJump, bot.jumpTicks > 0);
    bot.Set(kAttack, Abs(gap) < kStrikeDash && bot.frame % 6 < 3);
    return true;
}

namespace {

const bool kLearnt = StageBot::Learn<PlayerBossSivarod>();

}  // namespace
}  // namespace headlong
