#include "game/story/zombie_encounter_dialog_controller.hpp"
#include "game/enemies/troopers/zombie_trooper.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/run_state.hpp"
#include "game/story/player_dialog_zone.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

// In the scrapyard, whose first zombies wait under the yard for the hero.
class ZombieSightingTest : public PlayerTest {
protected:
    ZombieEncounterDialogController& Start() {
        RunState::activatedDialogZones.Fill(false);
        PlayIn("RustGraveyard", HXCharacterID::ZERIV);
        sighting = FindFirst<ZombieEncounterDialogController>();
        return *sighting;
    }

    /// Brings the hero to the first zombie and waits until it has risen, then stands the hero `apart` from
    /// it.
    void StandApart(float apart) {
        for (int i = 0; i < 240 && !zombie; ++i) {
            player->position = {1700, -768};
            player->velocity = {};
            KeepTheHeroAlive();
            Step();
            for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
                auto* risen = dynamic_cast<ZombieTrooper*>(enemy.Get());
                if (risen && risen->CanBeTargeted()) zombie = risen;
            }
        }
        ASSERT_TRUE(zombie) << "no zombie rose";
        sighting->isTriggered = false;
        Hold(Vec2(zombie->position.x - apart, -768), 1);
    }

    /// Holds hero and zombie still, the hero at `at`, for `frames`.
    void Hold(Vec2 at, int frames) {
        const Vec2 still = zombie->position;
        for (int i = 0; i < frames; ++i) {
            player->position = at;
            player->velocity = {};
            zombie->position = still;
            zombie->velocity = {};
            KeepTheHeroAlive();
            Step();
        }
    }

    Ref<ZombieEncounterDialogController> sighting;
    Ref<ZombieTrooper> zombie;
};

// Within the reach across, inclusive, and well in view, the zombie is seen; a pixel further, it is not.
TEST_F(ZombieSightingTest, AZombieWithinReachIsSeenAndOnePixelFurtherIsNot) {
    for (const auto& [apart, seen] : {std::pair{200.0f, true}, std::pair{201.0f, false}}) {
        SCOPED_TRACE(apart);
        ZombieEncounterDialogController& controller = Start();
        controller.triggerWidth = 200;
        controller.delayBeforeTriggering = controller.delayTimer = 600;
        StandApart(apart);
        Hold(player->position, 2);
        EXPECT_EQ(controller.isTriggered, seen);
    }
}

// A sighting must last the delay: the zombie leaving the reach starts the count over; once it has lasted,
// the conversation starts.
TEST_F(ZombieSightingTest, ASightingThatBreaksOffStartsTheDelayOver) {
    ZombieEncounterDialogController& controller = Start();
    controller.delayBeforeTriggering = controller.delayTimer = 30;
    StandApart(150);
    Hold(player->position, 20);
    ASSERT_TRUE(controller.isTriggered);
    EXPECT_FALSE(controller.isDialogActivated);
    const Vec2 near = player->position;
    Hold(near - Vec2(400, 0), 1);
    EXPECT_FALSE(controller.isTriggered);
    EXPECT_EQ(controller.delayTimer, 30);
    Hold(near, 25);
    EXPECT_FALSE(controller.isDialogActivated) << "the broken-off sighting still counted";
    Hold(near, 10);
    EXPECT_TRUE(controller.isDialogActivated);
}

// A conversation already held this run, or one left out of classic play, is never started by a sighting.
TEST_F(ZombieSightingTest, AHeldOrClassicLessConversationIsNeverStarted) {
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "held");
        ZombieEncounterDialogController& controller = Start();
        if (classic) {
            HXSaveManager::gameMode = HXGameMode::CLASSIC;
        } else {
            RunState::activatedDialogZones[controller.targetDialogZone->zoneID] = true;
        }
        controller.Begin();
        EXPECT_FALSE(controller.IsEnabled());
        EXPECT_TRUE(controller.isDialogActivated);
        HXSaveManager::gameMode = HXGameMode::ADVENTURE;
    }
    RunState::activatedDialogZones.Fill(false);
}

}  // namespace
}  // namespace headlong
