#include <array>

#include "engine/render/sprite_renderer.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/menus/extras/menu_time_capsule.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class TimeCapsuleTest : public StageTest {
protected:
    /// The capsule bytes as a challenge's results leave them, then the scene that opens the capsule.
    void Open(std::array<int, 13> bytes) {
        for (int i = 0; i < 13; ++i) Save::timeCapsules[i] = static_cast<std::uint8_t>(bytes[i]);
        Enter("TimeCapsule");
        menu = FindFirst<MenuTimeCapsule>();
        ASSERT_TRUE(menu);
    }
    void AwaitPrompt() {
        StepUntil([&] { return menu->state == &MenuTimeCapsule::State_Main; });
        ASSERT_EQ(menu->state, &MenuTimeCapsule::State_Main);
    }
    int Byte(int capsule) const { return Save::timeCapsules[capsule]; }
    std::string Target() const { return HXScreenTransition::OfScene()->sceneToLoad; }

    Ref<MenuTimeCapsule> menu;
};

TEST_F(TimeCapsuleTest, AnArenaCapsuleFliesInAfterThoseOpenedBeforeAndLeadsBackToTheArena) {
    // Capsules 0 and 5 were opened before; battle 1 has just revealed capsule 1.
    Open({2, 1, 0, 0, 0, 4});
    AwaitPrompt();
    EXPECT_EQ(Byte(1), MenuTimeCapsule::CAPSULE_OPENED);
    EXPECT_EQ(menu->acquiredCapsuleID, 1);
    // The opened ones fill the row in capsule order, whatever order they came in; the new one lands third.
    EXPECT_EQ(menu->currentSlot, 2);
    EXPECT_EQ(menu->capsuleList[0]->sprite, menu->capsuleSprites[0]);
    EXPECT_EQ(menu->capsuleList[1]->sprite, menu->capsuleSprites[5]);
    EXPECT_EQ(menu->capsuleList[2]->sprite, menu->capsuleSprites[1]);
    EXPECT_TRUE(menu->capsuleSlots[2]->IsActive());
    EXPECT_FALSE(menu->capsuleSlots[3]->IsActive());
    EXPECT_NEAR(menu->targetCapsule->position.x, menu->capsuleList[2]->object->Position().x, 2);
    EXPECT_TRUE(menu->menuOption->IsActive());

    Press(KeyCode::Z);
    EXPECT_EQ(menu->state, &MenuTimeCapsule::State_Exit) << "not the first capsule: no word on capsules";
    StepUntil([&] { return !menu; });
    EXPECT_EQ(Target(), "ArenaMenu");
    EXPECT_EQ(Byte(1), MenuTimeCapsule::CAPSULE_OPENED);
}

TEST_F(TimeCapsuleTest, TheFirstCapsuleOfAJourneyExplainsItselfAndTakesNoPressForASecond) {
    Open({0, 0, 0, 0, 0, 0, 0, 1});
    AwaitPrompt();
    Press(KeyCode::Z);
    ASSERT_EQ(menu->state, &MenuTimeCapsule::State_Message);
    Press(KeyCode::Z);
    EXPECT_EQ(menu->state, &MenuTimeCapsule::State_Message) << "locked for 60 ticks";
    Step(60);
    Press(KeyCode::Z);
    EXPECT_EQ(menu->state, &MenuTimeCapsule::State_Exit);
}

// Skipping calls the update again: it once laid the row a second time, past the 13 places once 7 were opened,
// and with nothing found marked capsule 0 opened and saved.
TEST_F(TimeCapsuleTest, ASkipAfterTheLandingChangesNeitherTheRowNorTheSave) {
    Open({2, 2, 2, 3, 4, 4, 2, 0, 1});
    AwaitPrompt();
    ASSERT_EQ(menu->currentSlot, 7);
    SkipFromTheCutscenePause();
    Step(2);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->state, &MenuTimeCapsule::State_Exit);
    EXPECT_EQ(menu->currentSlot, 7);
    EXPECT_FALSE(menu->capsuleSlots[8]->IsActive());
    EXPECT_EQ(Byte(8), MenuTimeCapsule::CAPSULE_OPENED);

    Open({0, 0, 0, 0, 4});
    SkipFromTheCutscenePause();
    StepUntil([&] { return !menu; });
    for (int capsule = 0; capsule < 13; ++capsule)
        EXPECT_EQ(Byte(capsule), capsule == 4 ? 4 : 0) << "capsule " << capsule;
}

}  // namespace
}  // namespace headlong
