/*
 * Drives the map's stage panel from opening to the end of its screen wipe, then checks which scene
 * it chose and what it left in the save data and stage state. Start builds a menu scene, fills in
 * the panel's selection, confirms it and waits until the panel has disabled itself; Target then
 * reads the scene name held by the screen transition. The save and checkpoint fields are static,
 * so the tests set the ones they depend on before calling Start.
 */
#include <functional>

#include "engine/render/sprite_renderer.hpp"
#include "game/hub/map/map_records.hpp"
#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kTutorialHub = 11;  ///< Its scene is "Tutorial1".

class StagePanelTest : public StageTest {
protected:
    /// Opens the panel on a place in a menu scene of its own, starts it, and waits for the wipe.
    Ref<MenuWorldMapConfirm> Start(HXMapLocationType type, int id,
                                   const std::function<void()>& prepare = {}) {
        // The panel is placed only after the menu scene's objects are registered, and prepare runs
        // in between, so whatever it sets survives the load and is in place when the panel starts.
        LoadObjects("- {template: Menu Kit}\n- {name: Menu Controller, HXMenu: }");
        StepUntil([] { return HXStage::objectsRegistered; });
        if (prepare) prepare();
        const Ref<MenuWorldMapConfirm> panel = Place<MenuWorldMapConfirm>("{template: Stage Panel}");
        // The selection is written before the first Step, so the panel already has its place on
        // its first frame.
        panel->selectedStageType = type;
        panel->selectedStageID = id;
        Step();
        Press(KeyCode::Z);
        EXPECT_EQ(panel->state, &MenuWorldMapConfirm::State_Transition);
        // The panel disabling itself marks the end of the wipe; callers check the target scene
        // after this point.
        StepUntil([&] { return !panel->IsEnabled(); });
        return panel;
    }
    static std::string Target() { return HXScreenTransition::OfScene()->sceneToLoad; }
};

// The Opera's rows: each place starts its own scene, whose stage id is the place's.
TEST_F(StagePanelTest, TheOperasStagesAndCityHallStartTheirScenes) {
    // The type matters as much as the id, because hubs and stages are numbered separately: City
    // Hall is hub 5, not stage 5.
    const struct {
        HXMapLocationType type;
        int id;
        const char* scene;
    } rows[] = {{HXMapLocationType::STAGE, 11, "DuzorOvudi1"},
                {HXMapLocationType::STAGE, 12, "DuzorOvudi2"},
                {HXMapLocationType::STAGE, 13, "Auditorium"},
                {HXMapLocationType::STAGE, 14, "PalaceCourtyard"},
                {HXMapLocationType::HUB, 5, "CityHall"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scene);
        Save::gameMode = HXGameMode::ADVENTURE;
        const Ref<MenuWorldMapConfirm> panel = Start(row.type, row.id);
        EXPECT_EQ(Target(), row.scene);
        EXPECT_TRUE(panel->stageSprite->sprite) << "a picture for the panel";
    }
}

TEST_F(StagePanelTest, TheTutorialHubLeadsEachHeroToTheirOwnTutorialAndBackToTheMap) {
    struct Case {
        HXCharacterID hero;
        HXGameMode mode;
        const char* scene;
        int target;
    };
    // The scene follows the hero, with two heroes sharing "Tutorial1Vadod", while the target
    // follows the mode: 1 for the adventure rows and 3 for the classic ones.
    const Case cases[] = {
        {HXCharacterID::ZERIV, HXGameMode::ADVENTURE, "Tutorial1", 1},
        {HXCharacterID::VADOD, HXGameMode::ADVENTURE, "Tutorial1Vadod", 1},
        {HXCharacterID::DIZIRADAV, HXGameMode::ADVENTURE, "Tutorial1Vadod", 1},
        {HXCharacterID::DADAZ, HXGameMode::CLASSIC, "Tutorial1Dadaz", 3},
        {HXCharacterID::RERIR, HXGameMode::CLASSIC, "Tutorial1Rerir", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Save::character = c.hero;
        Save::gameMode = c.mode;
        // Zero matches no row's target, so a value left by the previous row cannot satisfy the
        // check.
        Save::tutorialTarget = 0;
        // Raised beforehand so that the check on zone 0 below proves that the panel cleared it.
        Save::activatedDialogZones.Fill(true);
        Start(HXMapLocationType::HUB, kTutorialHub);
        EXPECT_EQ(Target(), c.scene);
        EXPECT_EQ(Save::tutorialTarget, c.target);
        // The record of the choice swaps in a hero's tutorial only for a hub named "Tutorail1".
        EXPECT_EQ(Save::debugStageName, "Tutorial1");
        EXPECT_EQ(Save::debugStageID, kTutorialHub);
        EXPECT_FALSE(Save::activatedDialogZones[0]);
        EXPECT_EQ(Save::menuToLoad, Save::MENU_BOOTUP);
    }
}

TEST_F(StagePanelTest, AnUnclearedStageWithAnOpeningSceneStartsWithItOnlyInAnAdventure) {
    struct Case {
        const char* what;
        HXGameMode mode;
        int record;
        const char* scene;
    };
    // A record of 0 counts as not cleared. Only the first row meets both conditions, so the other
    // two go straight to the stage.
    const Case cases[] = {
        {"adventure, not cleared", HXGameMode::ADVENTURE, 0, "Cutscene_NewGame"},
        {"adventure, cleared", HXGameMode::ADVENTURE, 6000, "RodovaZeruri"},
        {"classic, not cleared", HXGameMode::CLASSIC, 0, "RodovaZeruri"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save::gameMode = c.mode;
        Save::timeRecord[1] = c.record;
        // A leftover checkpoint is planted here to show that starting a stage from the map drops
        // both its flag and its position.
        Start(HXMapLocationType::STAGE, 1, [] {
            HXStage::checkpointEnabled = true;
            HXStage::checkpointPos = {300, -200};
        });
        EXPECT_EQ(Target(), c.scene);
        // The stage's own name is recorded even in the row whose target is the opening cutscene.
        EXPECT_EQ(Save::debugStageName, "RodovaZeruri");
        EXPECT_FALSE(HXStage::checkpointEnabled);
        EXPECT_EQ(HXStage::checkpointPos, Vec2(0, 0));
    }
}

}  // namespace
}  // namespace headlong
