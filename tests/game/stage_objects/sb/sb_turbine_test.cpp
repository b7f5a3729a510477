#include <fmt/format.h>

#include "game/player/hx_player.hpp"
#include "game/stage_objects/sb/sb_turbine.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class TurbineTest : public PlayerTest {
protected:
    /// A fan at `offset` from the hero, turned `angle`, blowing 2 at most over 320 pixels.
    SBTurbine& Fan(Vec2 offset, float angle, std::string_view fields = "") {
        Play(HXCharacterID::ZERIV);
        return *Place<SBTurbine>(
            fmt::format("{{template: SB Turbine, at: [{}, {}], angle: {}, SBTurbine: "
                        "{{maxSpeed: 2, windRange: 320{}}}}}",
                        kStart.x + offset.x, kStart.y + offset.y, angle, fields));
    }
};

// The wind is 0.8 of its strength at the fan, since nearer than a fifth out it grows no stronger, and nothing
// at the end of its column.
TEST_F(TurbineTest, TheWindDiesAwayAlongTheColumn) {
    SBTurbine& fan = Fan({0, -200}, 0);
    const Vec2 at = fan.position;
    EXPECT_NEAR(fan.WindAt(at).y, 1.6f, 1e-5f);
    EXPECT_NEAR(fan.WindAt(at + Vec2(0, 32)).y, 1.6f, 1e-5f);
    EXPECT_NEAR(fan.WindAt(at + Vec2(0, 160)).y, 1.0f, 1e-5f);
    EXPECT_EQ(fan.WindAt(at + Vec2(0, 320)), Vec2(0, 0));
    EXPECT_EQ(fan.WindAt(at + Vec2(0, 400)), Vec2(0, 0));
}

// An upright fan lifts the hero standing over it but never shoves him along; one on its side shoves him along
// but never lifts him; one turned up and across does both; one too far below lifts nobody.
TEST_F(TurbineTest, ItLiftsWhenItBlowsUpAndShovesWhenItBlowsAcross) {
    struct Case {
        float angle;
        Vec2 offset;  ///< Of the fan from the hero.
        bool lifts;
        float shove;  ///< The sign of the hero's speed along, or 0.
    };
    const Case cases[] = {
        {0, {0, -60}, true, 0},     {90, {60, 0}, false, -1}, {270, {-60, 0}, false, 1},
        {315, {-40, -40}, true, 1}, {0, {0, -300}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("turned {} at ({}, {})", c.angle, c.offset.x, c.offset.y));
        Fan(c.offset, c.angle);
        Step(10);
        EXPECT_EQ(!player->onGround && player->velocity.y > 0, c.lifts);
        const float along = player->onGround ? player->groundVel : player->velocity.x;
        EXPECT_EQ(along > 0.01f ? 1.0f : along < -0.01f ? -1.0f : 0.0f, c.shove);
    }
}

// Pressed against a wall, the hero is lifted but not shoved into it.
TEST_F(TurbineTest, AHeroAgainstAWallIsLiftedButNotShoved) {
    Play(HXCharacterID::ZERIV,
         fmt::format("- {{template: Earth Terrain, at: [{}, -800], PathTerrain: {{path: "
                     "'by 0 300, by 100 0, by 0 -300, close'}}}}",
                     kStart.x + 20));
    Place<SBTurbine>(
        fmt::format("{{template: SB Turbine, at: [{}, {}], angle: 330}}", kStart.x - 30, kStart.y - 40));
    Hold(kRight);
    Step(4);
    ASSERT_TRUE(player->colliderWall || player->velocity.x <= 0);
    Release(kRight);
    const float x = player->position.x;
    Step(8);
    EXPECT_GT(player->velocity.y, 0) << "the wind did not lift him";
    EXPECT_LE(player->position.x, x + 0.5f) << "the wind shoved him into the wall";
}

}  // namespace
}  // namespace headlong
