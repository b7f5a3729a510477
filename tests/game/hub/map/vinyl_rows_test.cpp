#include <fmt/format.h>

#include <map>

#include "engine/input/key_code.hpp"
#include "game/hub/map/menu_classic.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hub/pause/menu_global_pause.hpp"
#include "game/items/boxes/item_chest.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_list.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class VinylRowsTest : public StageTest {
protected:
    /// The track that each stage's vinyl chest holds, by stage id; 0 for a stage without one.
    std::map<int, int> ChestTracks() {
        std::map<int, int> tracks;
        for (const std::string_view scene : StageScenes()) {
            Enter(scene);
            const int stage = HXStage::currentStage ? HXStage::currentStage->stageID : 0;
            int& track = tracks[stage];
            for (const Ref<ItemChest>& chest : FindAll<ItemChest>(Inactive::Include)) {
                if (chest->contents == HXItemChestContent::MUSIC) track = chest->musicID;
            }
        }
        return tracks;
    }
};

// The maps show beside a stage whether its vinyl has been found: each must read the record that the stage's
// own chest fills, or none where the stage has no vinyl, else a found vinyl shows as missing and another
// stage's shows in its place.
TEST_F(VinylRowsTest, EveryMapReadsTheVinylThatTheStagesChestHolds) {
    const std::map<int, int> tracks = ChestTracks();
    const auto expect = [&](std::string_view where, int stage, int vinylID) {
        const auto found = tracks.find(stage);
        if (found == tracks.end()) return;
        EXPECT_EQ(vinylID, found->second - 1) << fmt::format(
            "{}: stage {} shows vinyl {}, its chest holds track {}", where, stage, vinylID, found->second);
    };

    Save::guardTutorialSeen = true;
    Enter("ClassicMenu");
    const Ref<MenuClassic> classic = FindFirst<MenuClassic>();
    ASSERT_TRUE(classic);
    for (const MenuClassicTile& tile : classic->stages) {
        if (!tile.hub) expect("the classic board", tile.stageID, tile.hudVinylID);
    }

    Enter("AdventureMenu");
    const Ref<MenuWorldMap> world = FindFirst<MenuWorldMap>();
    ASSERT_TRUE(world);
    for (const HXMap& map : world->maps) {
        for (const HXMapLocation& place : map.locations) {
            if (place.type == HXMapLocationType::STAGE) {
                expect("the world map", place.pointers.stageID, place.pointers.hudVinylID);
            }
        }
    }

    // The map's pause menu keeps its records by stage: entry s - 1 for stage s.
    StepUntil([&] { return world->state == &MenuWorldMap::State_Default; });
    Press(KeyCode::Escape);
    Step();
    const Ref<MenuGlobalPause> pause = FindFirst<MenuGlobalPause>();
    ASSERT_TRUE(pause);
    for (const auto& [stage, track] : tracks) {
        if (stage < 1) continue;
        const int shown = stage <= static_cast<int>(pause->hudVinylID.size())
                              ? static_cast<int>(pause->hudVinylID[stage - 1])
                              : 0;
        EXPECT_EQ(shown, track) << fmt::format("the pause menu's records: stage {}", stage);
    }
}

}  // namespace
}  // namespace headlong
