#include <gmock/gmock.h>

#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/save/settings.hpp"
#include "game/stage_objects/pc/pc_duality_mischief.hpp"
#include "game/stage_objects/pc/pc_subway_tunnel.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class CourtyardObjectsTest : public PlayerTest {
protected:
    void StandAt(Vec2 at) {
        player->position = at;
        player->velocity = {};
        player->health = player->healthMax;
        player->invincibilityTime = 2;
    }
};

// The two lower fountains share a group: a hero between them wakes one, and the other waits until it has
// sunk back. Up, a head fires first 14 ticks after it stops, then every 4 ticks, for its 120.
TEST_F(CourtyardObjectsTest, LinkedFountainHeadsTakeTurnsAndEachSpitsInItsRhythm) {
    PlayIn("PalaceCourtyard", HXCharacterID::ZERIV);
    // Near them first, since out of view they are switched off.
    StandAt({3900, -600});
    Step(2);
    const Ref<PCDualityMischief> water = FindObject<PCDualityMischief>("Lower Water Head");
    const Ref<PCDualityMischief> fire = FindObject<PCDualityMischief>("Lower Fire Head");
    ASSERT_TRUE(water && fire);
    int bothOut = 0;
    int visits = 0;
    bool wasOut = false;
    std::vector<int> shotTicks;
    int shootingFor = -1;
    float lastTimer = 0;
    Ref<PCDualityMischief> first;
    bool firstVisitOver = false;
    for (int tick = 0; tick < 1200; ++tick) {
        StandAt({3900, -768});
        Step();
        if (water->IsOut() && fire->IsOut()) ++bothOut;
        const bool out = water->IsOut() || fire->IsOut();
        if (out && !wasOut) ++visits;
        wasOut = out;
        if (!first && out) first = water->IsOut() ? water : fire;
        const bool shooting = first && first->state == &PCDualityMischief::State_Shoot;
        if (shooting && !firstVisitOver) {
            const Ref<PCDualityMischief>& up = first;
            ++shootingFor;
            if (up->shootTimer < lastTimer) shotTicks.push_back(shootingFor);
            lastTimer = up->shootTimer;
        } else if (shootingFor >= 0) {
            firstVisitOver = true;
        }
    }
    EXPECT_EQ(bothOut, 0);
    EXPECT_GE(visits, 3);
    ASSERT_FALSE(shotTicks.empty());
    EXPECT_EQ(shotTicks.front(), 14);
    EXPECT_EQ(shotTicks[1] - shotTicks[0], 4);
    EXPECT_EQ(static_cast<int>(shotTicks.size()), 27);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The tunnel stands still until the battle starts, runs up to full speed (a fifth with reduced background
// effects) while the shutters hold the platform, and once the battle has gone slows to a stop and lets the
// platform and the view go.
TEST_F(CourtyardObjectsTest, TheTunnelStreamsPastOnlyWhileItsBattleIsOn) {
    for (const std::uint8_t effects : {std::uint8_t{2}, std::uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(effects));
        PlayIn("PalaceCourtyard", HXCharacterID::ZERIV);
        Settings::bgEffects = effects;
        const Ref<PCSubwayTunnel> tunnel = FindFirst<PCSubwayTunnel>();
        ASSERT_TRUE(tunnel);
        const Ref<SpriteScroller> pillars = tunnel->spriteScrollers[1];
        const Ref<Object> shutters = tunnel->activateOnArenaStart[0];
        StepSeconds(1);
        EXPECT_EQ(pillars->speed.x, 0);
        EXPECT_FALSE(shutters->IsActive());
        StepUntil(
            [&] {
                StandAt({8800, -1268});
                return tunnel->arenaActivated;
            },
            600);
        ASSERT_TRUE(tunnel->arenaActivated);
        EXPECT_TRUE(shutters->IsActive());
        for (int tick = 0; tick < 120; ++tick) {
            StandAt({8800, -1268});
            Step();
        }
        const float full = tunnel->spriteScrollSpeed[1];
        EXPECT_FLOAT_EQ(pillars->speed.x, effects == 2 ? full : full / 5);
        Destroy(tunnel->arenaSpawner->object);
        StepUntil([&] { return !tunnel->IsEnabled(); }, 200);
        EXPECT_FALSE(tunnel->IsEnabled());
        EXPECT_EQ(pillars->speed.x, 0);
        EXPECT_FALSE(shutters->IsActive());
        EXPECT_FALSE(tunnel->cameraHotspot->object->IsActive());
    }
    Settings::bgEffects = 2;
}

}  // namespace
}  // namespace headlong
