#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "game/hub/exits/hx_exit_zone.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hub/missions/menu_mission.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hud/menus/hx_pause_menu.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/dialog_records.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kTemple = 4;  ///< On the world map.
constexpr int kPalace = 5;

class HubStoryTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Save::guardTutorialSeen = true;
        Save::lastMap = 1;
    }
    /// Walks right until the scene has changed to `scene`, pressing up at every door on the way.
    void WalkOutTo(std::string_view scene) {
        Hold(kRight);
        StepUntil(
            [&] {
                if (player && player->buttonPromptAction == "Enter") Tap(kUp);
                return Scenes::CurrentName() == scene;
            },
            3000);
        Release(kRight);
        ASSERT_EQ(Scenes::CurrentName(), scene);
    }
};

TEST_F(HubStoryTest, AvuBringsThePalacesSummonsAtTheTempleWhichOpensTheRoadToThePark) {
    Save::storyFlag[1] = 2;
    Save::lastMapLocation = kTemple;
    PlayIn("StillWaterTemple", HXCharacterID::RERIR);
    Hold(kRight);
    StepUntil([] { return HXStage::eventIsActive; }, 600);
    ASSERT_TRUE(HXStage::eventIsActive);
    StepUntil([] { return !HXStage::eventIsActive; }, 1200);
    EXPECT_EQ(Save::storyFlag[2], 1);
    EXPECT_FALSE(FindObject<HXEventSequence>("The Summons")->active);  // once

    WalkOutTo("AdventureMenu");
    const Ref<MenuWorldMap> map = FindFirst<MenuWorldMap>();
    StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
    EXPECT_EQ(map->currentLocation, kTemple);
    StepSeconds(1);  // past the fade
    Press(kRight);
    StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
    EXPECT_EQ(map->currentLocation, 1);  // Sezir Park
}

TEST_F(HubStoryTest, ThePalacesStoryBeginsAtTheDoorAndTheKingsBriefingHandsOverToTheMissions) {
    for (const int flag : {1, 2, 3}) Save::storyFlag[flag] = 2;
    Save::lastMapLocation = kPalace;
    PlayIn("RoyalPalace", HXCharacterID::ZERIV);
    Hold(kRight);
    StepUntil([] { return Save::storyFlag[4] == 1; }, 600);
    ASSERT_EQ(Save::storyFlag[4], 1);
    // Left now, the visit would be undone: this scene is the one the palace's story is tied to.
    const Ref<HXPauseMenu> pause = FindObject<HXPauseMenu>("Hud Pause Menu", Inactive::Include);
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->CheckStoryFlagResetConditions(false));
    StepUntil([] { return Save::storyFlag[4] == 2; }, 3000);
    EXPECT_FALSE(pause->CheckStoryFlagResetConditions(false));
    ASSERT_EQ(Save::storyFlag[4], 2);
    Release(kRight);
    StepUntil([] { return Scenes::CurrentName() == "AdventureMenu"; }, 600);
    ASSERT_EQ(Scenes::CurrentName(), "AdventureMenu");
    StepUntil([] { return static_cast<bool>(FindFirst<MenuMission>()); }, 60);
    const Ref<MenuMission> missions = FindFirst<MenuMission>();
    ASSERT_TRUE(missions);
    EXPECT_EQ(missions->missionScene[0], "AerieMuseum");
    EXPECT_EQ(FindFirst<MenuWorldMap>()->currentLocation, kPalace);
}

// The lowland palace and the mountain one have kings of their own: each his own name in the save's table, his
// own figure and his own name over his lines.
TEST_F(HubStoryTest, EachPalaceHasAKingOfHisOwn) {
    struct King {
        std::string_view scene, object, name;
        DialogCharacter voice;
    };
    const King kings[] = {{"RoyalPalace", "King Udazor", "King Udazor", DialogCharacter::UDAZOR},
                          {"ZediduriPalace", "King Vezu", "King Vezu", DialogCharacter::VEZU}};
    std::vector<std::string> looks;
    for (const King& king : kings) {
        SCOPED_TRACE(king.scene);
        PlayIn(king.scene, HXCharacterID::ZERIV);
        const Ref<HXHubNPC> npc = FindObject<HXHubNPC>(king.object, Inactive::Include);
        ASSERT_TRUE(npc);
        EXPECT_EQ(npc->NPCName, king.name);
        EXPECT_GT(Save::GetNPCNumber(npc->NPCName), 0) << "he keeps a read history";
        looks.push_back(npc->object->Get<SpriteRenderer>()->sprite->name);
        const Ref<HXDialog> lines = FindObject<HXDialog>("Dialogue");
        ASSERT_TRUE(lines);
        int spoken = 0;
        for (const Cutscene& cutscene : lines->cutscenes) {
            for (const DialogLine& line : cutscene.dialogLines) {
                EXPECT_NE(line.character, king.voice == DialogCharacter::VEZU ? DialogCharacter::UDAZOR
                                                                              : DialogCharacter::VEZU);
                spoken += line.character == king.voice;
            }
        }
        EXPECT_GT(spoken, 0);
    }
    EXPECT_NE(looks[0].substr(0, 6), looks[1].substr(0, 6));
}

// The mayor's welcome at the arch begins the dinner and her toast at the table sees it through; in between,
// the visit is one the pause menu would undo. Afterwards the hero is free in the hall, and the door leads
// out.
TEST_F(HubStoryTest, TheMayorsDinnerBeginsAtTheArchAndEndsWithHerToastAtTheTable) {
    for (int flag = 1; flag <= 22; ++flag) Save::storyFlag[flag] = 2;
    PlayIn("CityHall", HXCharacterID::DADAZ);
    EXPECT_EQ(HXStage::stageNameString, "City Hall");
    Hold(kRight);
    StepUntil([] { return Save::storyFlag[23] == 1; }, 1200);
    ASSERT_EQ(Save::storyFlag[23], 1);
    const Ref<HXPauseMenu> pause = FindObject<HXPauseMenu>("Hud Pause Menu", Inactive::Include);
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->CheckStoryFlagResetConditions(false));
    StepUntil([] { return Save::storyFlag[23] == 2; }, 3000);
    ASSERT_EQ(Save::storyFlag[23], 2);
    EXPECT_FALSE(pause->CheckStoryFlagResetConditions(false));
    StepUntil([] { return !HXStage::eventIsActive; }, 1200);
    EXPECT_EQ(Scenes::CurrentName(), "CityHall");
    Release(kRight);

    // The next visit has no dinner to give: the hero walks the whole hall without being stopped.
    PlayIn("CityHall", HXCharacterID::ZERIV);
    Hold(kRight);
    for (int frame = 0; frame < 900; ++frame) {
        Step();
        ASSERT_FALSE(HXStage::eventIsActive) << frame;
    }
    EXPECT_GT(player->position.x, 2800);
}

}  // namespace
}  // namespace headlong
