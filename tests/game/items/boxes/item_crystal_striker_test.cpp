/*
 * Tests a strength meter that is flung upwards when its gong loses health and that opens its cases
 * on reaching the top. Most tests take health off the gong directly and read the meter from the
 * striker's timer, which makes the force of a blow exact. The last one lets the hero strike it, to
 * show that real attacks arrive the same way.
 */
#include <fmt/format.h>

#include "game/items/boxes/item_crystal_striker.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

class CrystalStrikerTest : public PlayerTest {
protected:
    static constexpr float kFloor = -800;

    /// A striker whose meter tops out at `height` units of the gong's health.
    void PlayAtStriker(float height, float offset = 300) {
        Play(ZERIV,
             fmt::format("- {{template: ItemCrystalStriker, at: [{}, {}], edit: {{Gong: {{BossWeakpoint: "
                         "{{health: {}}}}}}}}}",
                         kStart.x + offset, kFloor, height));
        striker = FindObject<ItemCrystalStriker>("ItemCrystalStriker");
        ASSERT_TRUE(striker->object->IsActive());
    }

    /// The highest that the meter goes after the gong loses that much, one blow a tick.
    float PeakAfter(std::initializer_list<float> blows) {
        for (const float blow : blows) {
            // A step after each blow lets the striker notice every loss by itself instead of their
            // sum.
            striker->gong->health -= blow;
            Step();
        }
        float peak = striker->timer;
        StepUntil([&] {
            peak = Max(peak, striker->timer);
            // The meter has either fallen back to 0 or reached the top, which takes the striker
            // out of idle.
            return striker->timer == 0 || striker->state != &ItemCrystalStriker::State_Idle;
        });
        return peak;
    }

    Ref<ItemCrystalStriker> striker;
};

TEST_F(CrystalStrikerTest, AHarderBlowFlingsTheMeterHigherAndAWeakerOneDoesNotSlowIt) {
    PlayAtStriker(200);
    EXPECT_NEAR(PeakAfter({15}), 114, 2);
    EXPECT_TRUE(striker->state == &ItemCrystalStriker::State_Idle);
    // The gong is back at 300 once the meter has dropped, so blows don't wear it out.
    EXPECT_EQ(striker->gong->health, 300);
    // A 5 after a 15 leaves the peak at about 114, as if the 15 had come alone.
    EXPECT_NEAR(PeakAfter({15, 5}), 114, 3);
    EXPECT_NEAR(PeakAfter({5, 15}), 112, 2);
    EXPECT_FALSE(striker->gong->KO);

    // Height grows faster than force: 15 reaches 114, while 20, a third more, reaches the top at
    // 200.
    PeakAfter({20});
    EXPECT_TRUE(striker->state == &ItemCrystalStriker::State_Open);
}

TEST_F(CrystalStrikerTest, TheTopOpensTheCasesForFiveBurstsOfFiveCrystals) {
    PlayAtStriker(40);
    PeakAfter({20});
    ASSERT_TRUE(striker->state == &ItemCrystalStriker::State_Open);
    int crystals = 0;
    std::vector<int> burstTicks;
    for (int tick = 1; tick <= 90; ++tick) {
        Step();
        const int now = CountActive<ItemCrystal>();
        if (now > crystals) burstTicks.push_back(tick);
        // Keeping the highest count means that crystals which vanish between bursts can't make a
        // later count look like a new burst.
        crystals = Max(crystals, now);
    }
    ASSERT_EQ(burstTicks.size(), 5u);
    // A burst comes once the pace has passed 10, 16 ticks after the last.
    for (size_t i = 1; i < burstTicks.size(); ++i) EXPECT_EQ(burstTicks[i] - burstTicks[i - 1], 16);
    // Counts bursts rather than single crystals.
    EXPECT_EQ(striker->crystalsReleased, 5);
    EXPECT_EQ(striker->leftCase->LocalPosition(), Vec3(-24 * SinDeg(120), 248, -1));
    EXPECT_EQ(striker->meter->LocalScale(), Vec3(1));
}

TEST_F(CrystalStrikerTest, TheHeroesBlowsRaiseTheMeterAndTheCameraLooksUpAtItsFoot) {
    PlayAtStriker(200, 40);
    player->position.x = striker->position.x - 30;
    Step(30);
    EXPECT_GT(HXCamera::stageCamera->lookY, HXCamera::stageCamera->lookUpSize / 2);
    Tap(kAttack);
    Step(10);
    EXPECT_GT(striker->timer, 0);
    EXPECT_FALSE(striker->gong->KO);
    EXPECT_EQ(player->health, player->healthMax);
}

}  // namespace
}  // namespace headlong
