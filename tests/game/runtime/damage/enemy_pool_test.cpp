#include <vector>

#include "game/enemies/pests/stinger_bee.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using EnemyPoolTest = PlayerTest;

// A copy that a fight spent and left invincible comes back from the pool as its template made it.
TEST_F(EnemyPoolTest, AReusedCopyTakesItsTemplatesHealthAndInvincibilityBack) {
    Play(HXCharacterID::ZERIV, "- {template: StingerBee, name: Bee, at: [900, -600]}");
    const float authored = FindObject<StingerBee>("Bee", Inactive::Include)->health;
    std::vector<Ref<StingerBee>> spent;
    for (int i = 0; i < StingerBee::kPoolSize; ++i) {
        const Ref<StingerBee> bee = StingerBee::Spawn(900, -500);
        ASSERT_TRUE(bee);
        bee->health = 0.25f;
        bee->invincibility = 20000;
        spent.push_back(bee);
    }
    for (const Ref<StingerBee>& bee : spent) HXStage::DestroyStageObject(bee);
    Step();
    for (int i = 0; i < StingerBee::kPoolSize; ++i) {
        const Ref<StingerBee> bee = StingerBee::Spawn(900, -500);
        ASSERT_TRUE(bee);
        EXPECT_FLOAT_EQ(bee->health, authored);
        EXPECT_FLOAT_EQ(bee->invincibility, 0);
    }
}

}  // namespace
}  // namespace headlong
