#include "engine/scene/scenes.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class LeavingTest : public PlayerTest {};

TEST_F(LeavingTest, AStageThatIsLeftStopsItsObjectsUntilItGoes) {
    Play(HXCharacterID::VADOD);
    // The throw's clip lets go of the disc a little later, when the disc's class has gone with the registry.
    Tap(kSpecial);
    ASSERT_EQ(player->currentAnimation, "Throw");
    HXStage::LoadScene("PhysicsCourse");
    EXPECT_TRUE(player->IsPaused());
    StepUntil([] { return Scenes::CurrentName() == "PhysicsCourse"; });
}

}  // namespace
}  // namespace headlong
