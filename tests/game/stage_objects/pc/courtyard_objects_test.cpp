#include <gmock/gmock.h>

#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/save/settings.hpp"
#include "game/stage_objects/pc/pc_background_attack.hpp"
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
        // The battle's platform, 128 px under the spawner's middle.
        const Vec3 middle = tunnel->arenaSpawner->object->Position();
        const Vec2 platform{middle.x, middle.y - 128};
        StepSeconds(1);
        EXPECT_EQ(pillars->speed.x, 0);
        EXPECT_FALSE(shutters->IsActive());
        StepUntil(
            [&] {
                StandAt(platform);
                return tunnel->arenaActivated;
            },
            600);
        ASSERT_TRUE(tunnel->arenaActivated);
        EXPECT_TRUE(shutters->IsActive());
        for (int tick = 0; tick < 120; ++tick) {
            StandAt(platform);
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

// The raid draws fire only while its row is in the view or just past its right edge; a hit bomber falls
// burning out of the sky; well past the view the row comes round from the left, every bomber whole again.
TEST_F(CourtyardObjectsTest, TheAirRaidDrawsFireOnlyInViewAndComesRoundWhole) {
    PlayIn("PalaceCourtyard", HXCharacterID::ZERIV);
    const Ref<PCBackgroundAttack> raid = FindFirst<PCBackgroundAttack>();
    ASSERT_TRUE(raid);
    const HXCamera& camera = *HXCamera::stageCamera;
    const auto edge = [&](float side) {
        const float middle =
            camera.parallaxLayers[PCBackgroundAttack::kParallaxLayer].cam->object->LocalPosition().x;
        return middle + side * PCBackgroundAttack::kHalfView / camera.GetZoom();
    };
    const auto placeAt = [&](float x) {
        const Vec3 at = raid->object->Position();
        raid->object->SetPosition(Vec3(x, at.y, at.z));
    };
    const auto shot = [&] {
        return std::ranges::count(raid->shipState, int{PCBackgroundAttack::WAITING}) < raid->ships.Count();
    };

    placeAt(edge(1) + raid->scrollSize * raid->scrollFactor + 10);
    Step();
    EXPECT_NEAR(raid->object->Position().x, edge(-1) - PCBackgroundAttack::kComeBackBefore, 1);
    for (int s = 0; s < raid->ships.Count(); ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(raid->shipState[s], PCBackgroundAttack::WAITING);
        EXPECT_EQ(raid->ships[s]->LocalPosition(), raid->shipStart[s]);
    }

    // Round on the left of the view, then just beyond where it still draws fire.
    for (const float x : {raid->object->Position().x, edge(1) + raid->horizontalSize + 10}) {
        placeAt(x);
        raid->shootTimer = 0;
        Step(120);
        EXPECT_FALSE(shot()) << "fired on at " << x;
    }

    placeAt((edge(-1) + edge(1)) / 2);
    StepUntil([&] { return std::ranges::count(raid->shipState, int{PCBackgroundAttack::FALLING}) > 0; }, 300);
    const auto falling = std::ranges::find(raid->shipState, int{PCBackgroundAttack::FALLING});
    ASSERT_NE(falling, raid->shipState.end());
    const int hit = static_cast<int>(falling - raid->shipState.begin());
    const float hitAt = raid->ships[hit]->LocalPosition().y;
    Step(30);
    EXPECT_LT(raid->ships[hit]->LocalPosition().y, hitAt - 30) << "the hit bomber falls";
    EXPECT_GT(std::ranges::count_if(raid->explosions, [](const Ref<Object>& burst) { return bool(burst); }),
              1);
}

}  // namespace
}  // namespace headlong
