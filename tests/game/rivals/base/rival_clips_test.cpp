#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/animation/animator_controller.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/rivals/base/player_boss.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class RivalClips : public StageTest {
protected:
    /// The events of `clips` that no component of the rival takes.
    std::vector<std::string> Unheard(std::string_view rival, std::string_view clips) {
        LoadStage(fmt::format("- {{template: {}, name: Rival, at: [200, -200]}}", rival));
        const Ref<PlayerBoss> found = FindObject<PlayerBoss>("Rival", Inactive::Include);
        const Object& body = *found->object;
        std::vector<std::string> unheard;
        for (const AnimatorState& state : FindAsset<AnimatorController>(clips)->states) {
            for (const ClipEvent& event : state.events) {
                bool heard = false;
                for (int i = 0; i < body.ComponentCount(); ++i)
                    heard |= body.ComponentAt(i).Class().FindMethod(event.method) != nullptr;
                if (!heard) unheard.push_back(fmt::format("{}: {}", state.name, event.method));
            }
        }
        return unheard;
    }
};

// A double on its hero's controller is not checked against its clips when content loads, since the controller
// is the hero's: every event of those clips must still find a method on the double, or the move it starts,
// ends or strikes with never comes. (The silent shadow double leaves out what it would not do anyway.)
TEST_F(RivalClips, EveryEventOfItsHerosClipsFindsTheDouble) {
    const std::pair<std::string_view, std::string_view> rivals[] = {{"PlayerBossZeriv", "Zeriv Animator"},
                                                                    {"PlayerBossVadod", "Vadod Animator"},
                                                                    {"PlayerBossDadaz", "Dadaz Animator"},
                                                                    {"PlayerBossRerir", "Rerir Animator"}};
    for (const auto& [rival, clips] : rivals) {
        SCOPED_TRACE(fmt::format("{} on {}", rival, clips));
        EXPECT_THAT(Unheard(rival, clips), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
