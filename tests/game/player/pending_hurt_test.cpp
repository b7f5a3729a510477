/*
 * Checks how a PendingHurt is merged into the hurt already waiting on the player, when she pays
 * for it, and what is reported if its source does not reach her. On only writes the player's
 * pending fields; her own step later turns them into lost health. Fields left unset in a
 * PendingHurt leave the player's values as they are.
 */
#include "game/player/pending_hurt.hpp"

#include <fmt/format.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

class PendingHurtTest : public PlayerTest {};

TEST_F(PendingHurtTest, HurtsInOneFrameMeetByTheirRules) {
    Play(HXCharacterID::DADAZ);
    struct Case {
        float already;
        PendingHurt hurt;
        float pending;
    };
    // Without a rule the larger damage wins: 1 replaces 0.5 but not 2. ADD sums, and a cap limits
    // the sum, so 0.75 + 0.5 gives 1. A cap does not lower what was already pending, so 1.5 stays
    // 1.5.
    const Case cases[] = {
        {0.5f, {.damage = 1}, 1},
        {2, {.damage = 1}, 2},
        {0.5f, {.damage = 1, .rule = PendingHurt::ADD}, 1.5f},
        {0.75f, {.damage = 0.5f, .rule = PendingHurt::ADD, .cap = 1}, 1},
        {1.5f, {.damage = 0.5f, .rule = PendingHurt::ADD, .cap = 1}, 1.5f},
    };
    for (const Case& c : cases) {
        player->healthDamage = c.already;
        c.hurt.On(*player, Reaching());
        EXPECT_FLOAT_EQ(player->healthDamage, c.pending) << c.already << " " << c.hurt.damage;
    }

    player->damageType = 2;
    player->hurtKnockbackY = 3;
    PendingHurt{.knockbackX = -5}.On(*player, Reaching());
    EXPECT_EQ(player->damageType, 2);
    EXPECT_EQ(player->hurtKnockbackX, -5);
    EXPECT_EQ(player->hurtKnockbackY, 3);
    PendingHurt{.element = 4}.On(*player, Reaching());
    EXPECT_EQ(player->damageType, 4);
}

TEST_F(PendingHurtTest, ThePlayerTakesItInItsOwnHurtStep) {
    Play(HXCharacterID::DADAZ);
    const float health = player->health;
    PendingHurt{.damage = 1, .knockbackX = -4}.On(*player, Reaching());
    EXPECT_EQ(player->health, health);
    // The damage is taken, and her invincibility started, by stepping and not by the call above.
    Step(2);
    EXPECT_EQ(player->health, health - 1);
    EXPECT_GT(player->invincibilityTime, 0);
}

// A blow from something that does not reach her is a fault that names what dealt it; one from a box or a
// circle that does, or on a hero that its source holds, is not.
TEST_F(PendingHurtTest, AHurtFromWhatDoesNotReachTheHeroIsReportedByItsClassAndTemplate) {
    Play(HXCharacterID::DADAZ);
    const Ref<TestEnemy> bramble = Place<TestEnemy>(fmt::format(
        "{{name: Bramble, at: [{}, {}], TestEnemy: {{}}}}", player->position.x + 100, player->position.y));
    // The source stands 100 away, so 90 falls just short of her centre and touches her by her own
    // width, while 40 stops well clear.
    const HXHitBox near = HXHitBox::Around(90, 10);
    const HXHitBox far = HXHitBox::Around(40, 10);
    struct Case {
        HurtSource source;
        bool reaches;
    };
    // The beam uses the same short box as the second case but reaches, because its pose puts it on
    // the hero instead of on the bramble. Holding needs no distance at all.
    const Case cases[] = {
        {HurtSource::Box(*bramble, near), true},
        {HurtSource::Box(*bramble, far), false},
        {HurtSource::Box(*bramble, HXHitBox{.left = -90, .top = 10, .right = 90, .bottom = -10}),
         false},  // Off.
        {HurtSource::Beam(*bramble, BoxPose{.position = player->position}, far), true},
        {HurtSource::Circle(*bramble, 95), true},
        {HurtSource::Circle(*bramble, 40), false},
        {HurtSource::Holding(*bramble), true},
    };
    for (const Case& c : cases) {
        // Reach is checked even for a blow of 0 damage, which keeps her unhurt from case to case.
        PendingHurt{.damage = 0}.On(*player, c.source);
        const std::vector<std::string> faults = TakeFaults();
        if (c.reaches) {
            EXPECT_THAT(faults, testing::IsEmpty());
        } else {
            // ElementsAre with one matcher demands exactly one fault, naming both the class and
            // the object.
            EXPECT_THAT(faults, testing::ElementsAre(testing::AllOf(testing::HasSubstr("TestEnemy"),
                                                                    testing::HasSubstr("'Bramble'"))));
        }
    }
}

}  // namespace
}  // namespace headlong
