/*
 * Stands a hero on two kinds of screw platform and measures how the surface moves. One sinks at a
 * fixed rate and springs back after each thread, the other gains turning speed while ridden and
 * loses it when left. The sinking is an offset of the collider, so the tests read that offset or
 * the height of the hero on it.
 */
#include "game/stage_objects/as/as_screw_platform.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using ScrewPlatformTest = PlayerTest;

// Their surfaces stand 72 pixels over the floor.
constexpr std::string_view kScrews = R"(
- {template: ASScrewPlatform, name: Turning, at: [1200, -760]}
- {template: ASScrewPlatform Driven, name: Driven, at: [1400, -760]}
)";

TEST_F(ScrewPlatformTest, AStanderSinksWithTheThreadWhichSpringsBackUpEvery56Pixels) {
    Play(HXCharacterID::ZERIV, kScrews);
    ASScrewPlatform& screw = *FindObject<ASScrewPlatform>("Turning", Inactive::Include);
    const Ref<Collider> surface = screw.object->Get<Collider>();
    player->position = {1200, -680};
    StepUntil([&] { return player->colliderGround == surface; }, 60);
    const float standsAt = player->position.y;
    Step(10);
    EXPECT_NEAR(player->position.y, standsAt - 20, 1) << "2 pixels a tick";
    // A thread of 56 pixels lasts 28 ticks at 2 a tick, so about 18 are left here.
    EXPECT_LT(StepUntil([&] { return surface->Offset().y == ASScrewPlatform::kRestOffset; }, 40), 40)
        << "the thread springs back";
}

TEST_F(ScrewPlatformTest, TheDrivenOneTurnsFasterTheLongerItIsRiddenAndRunsDownWhenLeft) {
    Play(HXCharacterID::RERIR, kScrews);
    ASScrewPlatform& screw = *FindObject<ASScrewPlatform>("Driven", Inactive::Include);
    player->position = {1400, -680};
    StepUntil([&] { return player->colliderGround == screw.object->Get<Collider>(); }, 60);
    Step(10);
    // Eleven ticks of 0.2 make 2.2; the margin allows for one tick more or less around the
    // landing.
    EXPECT_NEAR(screw.turnSpeed, 2.2f, 0.3f) << "0.2 a tick";
    player->position = {1000, -760};
    Step(2);
    // The surface is back at rest at once, while the turning takes longer to die away.
    EXPECT_EQ(screw.object->Get<Collider>()->Offset().y, ASScrewPlatform::kRestOffset);
    const float left = screw.turnSpeed;
    // Rounded up because the last step may be a part of 0.05: a speed of 0.12 needs 3 ticks.
    EXPECT_EQ(StepUntil([&] { return screw.turnSpeed == 0; }), std::ceil(left / 0.05f)) << "0.05 a tick";
}

}  // namespace
}  // namespace headlong
