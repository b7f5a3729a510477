#include "game/player/pending_hurt.hpp"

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
    const Case cases[] = {
        {0.5f, {.damage = 1}, 1},
        {2, {.damage = 1}, 2},
        {0.5f, {.damage = 1, .rule = PendingHurt::ADD}, 1.5f},
        {0.75f, {.damage = 0.5f, .rule = PendingHurt::ADD, .cap = 1}, 1},
        {1.5f, {.damage = 0.5f, .rule = PendingHurt::ADD, .cap = 1}, 1.5f},
    };
    for (const Case& c : cases) {
        player->healthDamage = c.already;
        c.hurt.On(*player);
        EXPECT_FLOAT_EQ(player->healthDamage, c.pending) << c.already << " " << c.hurt.damage;
    }

    player->damageType = 2;
    player->hurtKnockbackY = 3;
    PendingHurt{.knockbackX = -5}.On(*player);
    EXPECT_EQ(player->damageType, 2);
    EXPECT_EQ(player->hurtKnockbackX, -5);
    EXPECT_EQ(player->hurtKnockbackY, 3);
    PendingHurt{.element = 4}.On(*player);
    EXPECT_EQ(player->damageType, 4);
}

TEST_F(PendingHurtTest, ThePlayerTakesItInItsOwnHurtStep) {
    Play(HXCharacterID::DADAZ);
    const float health = player->health;
    PendingHurt{.damage = 1, .knockbackX = -4}.On(*player);
    EXPECT_EQ(player->health, health);
    Step(2);
    EXPECT_EQ(player->health, health - 1);
    EXPECT_GT(player->invincibilityTime, 0);
}

}  // namespace
}  // namespace headlong
