#include <filesystem>

#include "engine/render/line_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/journey_test.hpp"

namespace headlong {
namespace {

constexpr int kRodovaZeruri = 1;
constexpr int kSezirParkNode = 1;
constexpr int kAerieNode = 2;
constexpr int kMeetingSpotNode = 3;
constexpr int kTempleNode = 4;

/// The game as a new player meets it, from an empty data folder, by keys alone.
using FirstJourney = JourneyTest;

TEST_F(FirstJourney, ANewGameRunsThroughTheFirstStageToTheMapAndItsSlotKeepsTheRecord) {
    ASSERT_TRUE(std::filesystem::is_empty(dataFolder.Path()));
    Load("MainMenu");
    // The splash, the title, the file select, a new game of the first hero, the tutorial declined.
    ConfirmOnTo("Cutscene_NewGame");
    // The opening scene plays itself out and hands over to the first stage.
    StepUntil([] { return Scenes::CurrentName() == "RodovaZeruri"; }, 3600);
    const StageRun run = PlayLoadedStage();
    EXPECT_TRUE(run.bossBeaten);
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX;
    ConfirmOnTo("AdventureMenu");
    const int record = HXSaveManager::timeRecord[kRodovaZeruri];
    EXPECT_GT(record, 0);
    Ref<MenuWorldMap> map = FindFirst<MenuWorldMap>();
    ASSERT_TRUE(map);
    const std::string shown = HXStage::TimeToString(record);
    StepUntil([&] { return Shown(map->textRecord) == shown; }, 600);
    EXPECT_EQ(Shown(map->textLocation), "Rodova Zeruri");
    // The results raised the stage's story flag, which opens the roads on to the temple and the Meeting Spot;
    // the park waits for the temple.
    EXPECT_EQ(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kRodovaZeruri)], 2);
    const auto open = [&](int place) { return map->maps[1].locations[place].icon->object->IsActive(); };
    EXPECT_TRUE(open(kTempleNode));
    EXPECT_TRUE(open(kMeetingSpotNode));
    EXPECT_FALSE(open(kSezirParkNode));
    EXPECT_FALSE(open(kAerieNode));
    int roads = 0;
    for (const Object* piece : map->roadMap[1]->Children())
        roads += static_cast<bool>(piece->Get<LineRenderer>());
    EXPECT_EQ(roads, 4);  // both, each drawn from either end

    // Started again, it loads the slot and shows the record at the same place, and on the stage's panel.
    Restart();
    ConfirmOnTo("AdventureMenu");
    map = FindFirst<MenuWorldMap>();
    ASSERT_TRUE(map);
    StepUntil([&] { return Shown(map->textRecord) == shown; }, 600);
    // Return would pause the map; the jump key picks the stage.
    Press(KeyCode::Z);
    const Ref<MenuWorldMapConfirm> panel = Await<MenuWorldMapConfirm>();
    StepUntil([&] { return panel->stageRecord->GetTextMesh()->Text() == shown; }, 120);
}

}  // namespace
}  // namespace headlong
