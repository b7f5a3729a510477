/*
 * Drives the missions menu that comes up over the world map: when it is offered, how its three
 * cards turn, what confirming, cancelling, pausing and a locked mission do, and which scene each
 * card leads to. Story flags are set before the map is entered, because they decide whether a menu
 * appears and which cards are stamped. The menu takes no input until its first delay has passed,
 * so a press that is meant to count comes after WaitForInput. The map and the menu change state
 * together, and several tests check both sides.
 */
#include <fmt/format.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hub/missions/menu_mission.hpp"
#include "game/hub/pause/menu_global_pause.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/world_map_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

// Keeps the map in a field, so that a test can compare its state with the menu's after
// OpenMissions has returned only the menu.
class MissionsMenuTest : public AdventureMapTest {
protected:
    void SetUp() override {
        AdventureMapTest::SetUp();
        Save::storyFlag[4] = 2;  // the palace is behind the heroes: the first missions are due
    }
    // Returns an empty reference when the map comes up without a menu. Some tests expect just
    // that, so the others assert the result before they use it.
    Ref<MenuMission> OpenMissions() {
        map = EnterMap();
        return FindFirst<MenuMission>();
    }
    /// Past the pause before the menu takes its first input.
    void WaitForInput() { Step(static_cast<int>(MenuMission::kFirstDelay) + 1); }

    Ref<MenuWorldMap> map;
};

TEST_F(MissionsMenuTest, TheMapOffersTheFirstSetOnlyWhileNoMissionIsUnderWayAndSomeAreLeft) {
    // Each row lists the flags raised to 2 and the set then offered. In the first set a mission
    // has a start flag and a cleared flag: 5 with 9, 6 with 12, 7 with 17. So {4, 5, 9} leaves
    // nothing under way and the menu is offered, while {4, 6} has a start without its 12 and gets
    // none.
    const struct {
        std::initializer_list<int> flags;
        bool first, second;
    } cases[] = {
        {{4}, true, false},
        {{4, 5, 9}, true, false},                 // the first is done; two are left
        {{4, 6}, false, false},                   // the second is under way
        {{4, 5, 9, 6, 12, 7, 17}, false, false},  // all cleared
        {{4, 25, 26}, false, false},              // the second set has begun, with a mission under way
        {{4, 25}, false, true},
        {{4, 25, 37}, false, false},
    };
    for (const auto& c : cases) {
        // Every flag goes back to 0, so that the missions of one row do not count in the next.
        Save::storyFlag.assign(Save::storyFlag.Count(), 0);
        for (const int flag : c.flags) Save::storyFlag[flag] = 2;
        const Ref<MenuMission> menu = OpenMissions();
        const bool offered = c.first || c.second;
        ASSERT_EQ(static_cast<bool>(menu), offered) << testing::PrintToString(std::vector<int>(c.flags));
        // The map must agree with the menu: while one is offered it waits and hides its header,
        // otherwise it does neither.
        EXPECT_EQ(map->state == &MenuWorldMap::State_WaitForMenu_ButCanPause, offered);
        EXPECT_NE(map->textHeader->IsActive(), offered);
        if (!menu) continue;
        EXPECT_TRUE(map->cutsceneCheck);
        EXPECT_EQ(map->newMission.Get(), menu.Get());
        // The start flag of card 0 tells the sets apart: 5 in the first, 26 in the second.
        EXPECT_EQ(menu->missionStoryFlag[0], c.first ? 5 : 26);
    }
}

TEST_F(MissionsMenuTest, TheCardsWaitThenTurnOneWayRoundEvenPastTheLastMission) {
    const Ref<MenuMission> menu = OpenMissions();
    ASSERT_TRUE(menu);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(menu->mission, 0);  // a menu that has just come up takes no input
    WaitForInput();
    const float arrowX = menu->rightArrow->LocalPosition().x;
    Press(KeyCode::RightArrow);
    EXPECT_EQ(menu->mission, 1);
    EXPECT_GT(menu->rightArrow->LocalPosition().x, arrowX);  // kicked out, springing back
    Step(30);
    EXPECT_EQ(menu->rightArrow->LocalPosition().x, arrowX);
    Press(KeyCode::RightArrow);
    // The selection changes on the press itself, but the cards take time to turn, so their angles
    // are read only after this wait.
    Step(40);
    // The card in front is the selected one: angle 0, nearest, and its veil clear.
    EXPECT_NEAR(menu->cardRotation[2], 0, 0.5f);
    EXPECT_LT(menu->missionSprites[2]->object->LocalPosition().z,
              menu->missionSprites[0]->object->LocalPosition().z);
    // An upper bound, so a veil whose alpha has run below 0 counts as clear too.
    EXPECT_LE(menu->missionSprites[2]->color.a, 0);
    EXPECT_GT(menu->missionSprites[0]->color.a, 0.4f);

    const float before = menu->cardRotation[0];
    Press(KeyCode::RightArrow);
    EXPECT_EQ(menu->mission, 0);
    // Every angle went a whole turn down, so card 0 comes round to the front from the same side.
    EXPECT_LT(menu->cardRotation[0], 0);
    // The turn starts within the step of the press, which lifts the angle off the exact jump. If
    // it was 120 before, the jump gives -240, and the value read lies a little above that but
    // still below 0.
    EXPECT_GT(menu->cardRotation[0], before - 360);
    const float next = menu->cardRotation[0];
    Step();
    EXPECT_GT(menu->cardRotation[0], next);
    // Left from card 0 wraps to the last one, 2, just as Right wrapped from 2 to 0.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(menu->mission, 2);
}

TEST_F(MissionsMenuTest, ConfirmingAsksToStartOrGoBackAndAClearedCardCannotBeChosen) {
    Save::storyFlag[5] = 1;
    Save::storyFlag[9] = 1;  // mission 0 is cleared
    const Ref<MenuMission> menu = OpenMissions();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->clearStamps[0]->IsActive());
    EXPECT_FALSE(menu->clearStamps[1]->IsActive());
    // Without this wait the refusal below would prove nothing, since a menu that takes no input
    // yet also stays in State_SelectMission.
    WaitForInput();
    Press(KeyCode::Z);
    EXPECT_EQ(menu->state, &MenuMission::State_SelectMission);

    Press(KeyCode::RightArrow);
    Step(40);
    Shoot("missions_select");
    Press(KeyCode::Z);
    ASSERT_EQ(menu->state, &MenuMission::State_MissionConfirm);
    EXPECT_EQ(menu->selectedOption, MenuMission::OPTION_START);
    Step(40);
    Shoot("missions_confirm");
    // The panel slides in, the chosen card 1 moves to kChosenAt and card 0 drops out of the way.
    // The tolerance of 1 allows for a slide that has not landed exactly.
    EXPECT_NEAR(menu->infoPanel->LocalPosition().x, MenuMission::kPanelOpenX, 1);
    EXPECT_NEAR(menu->cardStart[1].x, MenuMission::kChosenAt.x, 1);
    EXPECT_LT(menu->cardStart[0].y, -500);
    EXPECT_FALSE(menu->rightArrow->Get<SpriteRenderer>()->IsEnabled());

    Press(KeyCode::DownArrow);
    EXPECT_EQ(menu->selectedOption, MenuMission::OPTION_BACK);
    EXPECT_FLOAT_EQ(menu->cursor->object->Position().y, menu->confirmationLabels[1]->Position().y);
    Press(KeyCode::Z);
    ASSERT_EQ(menu->state, &MenuMission::State_SelectMission);
    EXPECT_EQ(menu->genericTimer, MenuMission::kFirstDelay + HXStage::deltaTime);
    EXPECT_TRUE(menu->rightArrow->Get<SpriteRenderer>()->IsEnabled());
    Press(KeyCode::Z);  // at once: back left the timer past the wait
    ASSERT_EQ(menu->state, &MenuMission::State_MissionConfirm);

    Step(20);
    Press(KeyCode::X);
    ASSERT_EQ(menu->state, &MenuMission::State_SelectMission);
    Press(KeyCode::Z);  // a cancel leaves the timer at 0: the wait comes first
    EXPECT_EQ(menu->state, &MenuMission::State_SelectMission);
}

TEST_F(MissionsMenuTest, StartingRaisesTheMissionFlagAndWipesIntoItsScene) {
    const Ref<MenuMission> menu = OpenMissions();
    ASSERT_TRUE(menu);
    WaitForInput();
    Press(KeyCode::LeftArrow);  // round to mission 2
    Press(KeyCode::Z);
    Step(20);
    Press(KeyCode::Z);
    ASSERT_EQ(menu->state, &MenuMission::State_Go);
    // The menu raises the flag to 1, not the 2 used in the offer table. That is enough to count as
    // under way: with flag 5 at 1 and flag 9 at 0, the museum test gets no menu.
    EXPECT_EQ(Save::storyFlag[7], 1);
    EXPECT_TRUE(menu->Busy());
    EXPECT_TRUE(menu->cursor->optionSelected || menu->cursor->timer > 0);
    Tap(KeyCode::Return);  // pausing waits while a mission starts
    EXPECT_EQ(map->state, &MenuWorldMap::State_WaitForMenu_ButCanPause);

    // The wipe is looked up only once State_Go has given way to State_Move. The scene itself
    // changes later still, hence the second wait below.
    StepUntil([&] { return menu->state == &MenuMission::State_Move; });
    const Ref<HXScreenTransition> wipe = HXScreenTransition::OfScene();
    EXPECT_EQ(wipe->sceneToLoad, "ThunderFalls");
    EXPECT_EQ(Save::menuToLoad, 0);
    StepUntil([] { return Scenes::CurrentName() == "ThunderFalls"; });
}

TEST_F(MissionsMenuTest, TheCardsSendTheHeroToTheMuseumTheHighwayAndTheFallsAndTheFirstComesBackStamped) {
    // The turns are the presses that lead from card 0 to the card wanted: none, one to the right,
    // or one to the left, which wraps to card 2. The start flag is 5 plus the card's index.
    const struct {
        std::initializer_list<KeyCode> turns;
        int startFlag;
        std::string_view title, scene;
    } cards[] = {
        {{}, 5, "The Star Chart", "AerieMuseum"},
        {{KeyCode::RightArrow}, 6, "Highway Raiders", "PylonHighway"},
        {{KeyCode::LeftArrow}, 7, "The Storm Road", "ThunderFalls"},
    };
    for (const auto& card : cards) {
        SCOPED_TRACE(card.scene);
        // Starting a card raises its flag, and a mission under way would keep the menu from
        // opening for the next card.
        Save::storyFlag.assign(Save::storyFlag.Count(), 0);
        Save::storyFlag[4] = 2;
        Save::lastMapLocation = 5;  // the palace, where the briefing was
        const Ref<MenuMission> menu = OpenMissions();
        ASSERT_TRUE(menu);
        WaitForInput();
        for (const KeyCode key : card.turns) Press(key);
        Step(40);
        Shoot(fmt::format("missions_card_{}", card.scene));
        const Ref<Object> front = menu->missionSprites[menu->mission]->object;
        EXPECT_EQ(front->FindChild("Title")->Get<TextMesh>()->Text(), card.title);
        Press(KeyCode::Z);
        Step(20);
        Press(KeyCode::Z);
        ASSERT_EQ(menu->state, &MenuMission::State_Go);
        EXPECT_EQ(Save::storyFlag[card.startFlag], 1);
        StepUntil([&] { return menu->state == &MenuMission::State_Move; });
        EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, card.scene);
    }

    // Back from the museum with the fleet still aloft: the mission is under way and the map is free.
    Save::storyFlag[6] = Save::storyFlag[7] = 0;
    Save::storyFlag[5] = 1;
    Save::lastMapLocation = 5;
    EXPECT_FALSE(OpenMissions());
    // With 5 and 9 both raised no mission is under way, so the menu is due again, but its first
    // card is now stamped and refuses the Z below.
    Save::storyFlag[9] = 1;  // the fleet's results
    const Ref<MenuMission> again = OpenMissions();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->clearStamps[0]->IsActive());
    WaitForInput();
    Press(KeyCode::Z);
    EXPECT_EQ(again->state, &MenuMission::State_SelectMission);
}

TEST_F(MissionsMenuTest, VadodMustClearTheFirstMissionBeforeTheThird) {
    Save::character = HXCharacterID::VADOD;
    const Ref<MenuMission> menu = OpenMissions();
    ASSERT_TRUE(menu);
    // The lock shows as soon as the menu opens, while card 0 is still in front. It takes effect
    // only on the third card, as the end of this test shows by opening card 0.
    EXPECT_TRUE(menu->vadodLockActive);
    EXPECT_TRUE(menu->lockSprite->IsActive());
    WaitForInput();
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Z);
    ASSERT_EQ(menu->state, &MenuMission::State_MissionConfirm);
    // On a locked mission the question opens on back and Up cannot move off it, so Z can only
    // return to the cards and flag 7 stays at 0.
    EXPECT_EQ(menu->selectedOption, MenuMission::OPTION_BACK);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(menu->selectedOption, MenuMission::OPTION_BACK);
    EXPECT_TRUE(menu->showIfLocked[0]->IsActive());
    EXPECT_FALSE(menu->hideIfLocked[0]->IsActive());
    Step(20);
    Shoot("missions_locked");
    Press(KeyCode::Z);
    EXPECT_EQ(menu->state, &MenuMission::State_SelectMission);
    EXPECT_EQ(Save::storyFlag[7], 0);

    Press(KeyCode::RightArrow);  // mission 0 is open to him, and its briefing is whole again
    Press(KeyCode::Z);
    ASSERT_EQ(menu->state, &MenuMission::State_MissionConfirm);
    EXPECT_EQ(menu->selectedOption, MenuMission::OPTION_START);
    // The same objects serve the locked and the open briefing, so opening a free mission has to
    // undo what the locked one switched.
    EXPECT_FALSE(menu->showIfLocked[0]->IsActive());
    EXPECT_TRUE(menu->hideIfLocked[0]->IsActive());
}

// On a keyboard Return chooses, so Escape pauses while the missions are chosen among; in a mission's question
// it only backs out.
TEST_F(MissionsMenuTest, EscapePausesWhileChoosingButBacksOutOfTheQuestion) {
    const Ref<MenuMission> menu = OpenMissions();
    ASSERT_TRUE(menu);
    WaitForInput();
    Press(KeyCode::Z);
    ASSERT_EQ(menu->state, &MenuMission::State_MissionConfirm);
    Step(static_cast<int>(MenuMission::kFirstDelay) + 1);
    Press(KeyCode::Escape);
    // One press must do one thing: the first Escape leaves the question without also pausing, and
    // only the second brings up the pause.
    EXPECT_FALSE(FindFirst<MenuGlobalPause>());
    EXPECT_EQ(menu->state, &MenuMission::State_SelectMission);
    Press(KeyCode::Escape);
    EXPECT_TRUE(FindFirst<MenuGlobalPause>());
    EXPECT_FALSE(menu->object->IsActive());
}

TEST_F(MissionsMenuTest, PausingPutsTheMenuAsideAndItComesBackWhenThePauseEnds) {
    const Ref<MenuMission> menu = OpenMissions();
    ASSERT_TRUE(menu);
    WaitForInput();
    PressPad(10);  // the pad's Start: Return would choose in the missions menu
    EXPECT_FALSE(menu->object->IsActive());
    const Ref<MenuGlobalPause> pause = FindFirst<MenuGlobalPause>();
    ASSERT_TRUE(pause);
    // The map waits in a different state for the pause than for the missions, so its state tells
    // which of the two it is waiting on.
    EXPECT_EQ(map->state, &MenuWorldMap::State_WaitForMenu);
    Step(5);
    Press(KeyCode::Escape);
    // The reference itself turns false once the pause menu is destroyed. The missions menu was
    // only made inactive, so its reference stays good and it can be shown again.
    ASSERT_FALSE(pause);
    Step(2);
    EXPECT_TRUE(menu->object->IsActive());
    EXPECT_EQ(map->state, &MenuWorldMap::State_WaitForMenu_ButCanPause);
    Step(5);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(menu->mission, 1);
}

TEST_F(MissionsMenuTest, AMenuWithEveryMissionClearedGoesAtOnce) {
    // The menu is placed by hand on a stage, because the map does not offer one once all missions
    // are cleared. The three cleared flags suffice without their start flags, and the menu removes
    // itself within two steps.
    LoadStage();
    for (const int flag : {9, 12, 17}) Save::storyFlag[flag] = 1;
    const Ref<MenuMission> menu = Place<MenuMission>("{template: Missions Menu A}");
    Step(2);
    EXPECT_FALSE(menu);
}

}  // namespace
}  // namespace headlong
