#include "game/arena/arena_camera_flash.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class ArenaCrowdTest : public StageTest {
protected:
    void Watch() {
        Enter("BeginnersGauntlet");
        crowd = FindFirst<ArenaCameraFlash>();
        ASSERT_TRUE(crowd);
    }

    Ref<ArenaCameraFlash> crowd;
};

TEST_F(ArenaCrowdTest, AtItsCalmestTheCrowdFlashesEveryEighteenFifteenAndTwelveTicks) {
    Watch();
    crowd->crowdExcitementLevel = ArenaCameraFlash::kLeastExcitement;
    for (int timer = 0; timer < 3; ++timer) crowd->flashTimer[timer] = 30.0f * static_cast<float>(timer);
    crowd->currentFlash = 0;
    int popped = 0;
    for (int tick = 0; tick < 180; ++tick) {
        const int before = crowd->currentFlash;
        crowd->crowdExcitementLevel = ArenaCameraFlash::kLeastExcitement;
        Step();
        popped +=
            (crowd->currentFlash - before + ArenaCameraFlash::kFlashSlots) % ArenaCameraFlash::kFlashSlots;
    }
    EXPECT_EQ(popped, 10 + 12 + 15);
    int shown = 0;
    for (const Ref<Object>& flash : crowd->flashes) shown += flash ? 1 : 0;
    EXPECT_LE(shown, 3);  // each shrinks away in eight ticks
}

TEST_F(ArenaCrowdTest, ItsRoarFollowsTheExcitementAndFallsSilentFarBelow) {
    Watch();
    HXSaveManager::volumeSfx = 1;
    ASSERT_TRUE(crowd->audioChannel);
    crowd->crowdVolume = 0;
    for (int tick = 0; tick < 200; ++tick) {
        crowd->crowdExcitementLevel = ArenaCameraFlash::kMostExcitement;
        Step();
    }
    EXPECT_EQ(crowd->crowdVolume, 1);
    EXPECT_EQ(crowd->audioChannel->volume, 1);
    HXCamera::stageCamera->top = -crowd->soundHeight - 200;
    Step();
    EXPECT_EQ(crowd->audioChannel->volume, 0);
}

TEST_F(ArenaCrowdTest, TheAnnouncerCallsEachKnockOutOnceAndTheCrowdRoarsAtIt) {
    Watch();
    const Ref<HXPlayer> hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    hero->lives = 3;
    hero->health = 0;
    hero->healthDamage = 1;
    StepUntil([&] { return hero->IsKOd(); }, 1200);  // once the title card has gone
    Step();
    EXPECT_TRUE(crowd->flagPlayerKO);
    EXPECT_GT(crowd->crowdExcitementLevel, 69);  // held at 70, less this frame's calming
    const Ref<PlayerDialog> box = crowd->dialogBox;
    EXPECT_TRUE(box->queue[0].active || box->state != &PlayerDialog::State_Default);
}

// The announcer's strip runs under the gauges, hiding none of them; while a fighter is behind it there, it
// drops to the ground under the ring's floor, above the boss bars.
TEST_F(ArenaCrowdTest, TheAnnouncersStripRunsUnderTheGaugesAndDropsClearOfAFighter) {
    constexpr float kGaugeBand = 60;  ///< Of the display's top: the life gauge, the lives and the clock.
    constexpr float kBossBars = 300;  ///< Of the display's height, under which the boss bars lie.
    Watch();
    const Ref<HXPlayer> hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    hero->lives = 3;
    hero->health = 0;
    hero->healthDamage = 1;
    const Ref<PlayerDialog> box = crowd->dialogBox;
    ASSERT_GE(StepUntil([&] { return box->IsOpen() && box->object->LocalScale().y > 0.999f; }, 1500), 0);
    const Ref<SpriteRenderer> panel = box->background;
    const auto top = [&] { return panel->object->Position().y + panel->size.y / 2; };
    const auto bottom = [&] { return panel->object->Position().y - panel->size.y / 2; };
    EXPECT_LE(top(), -kGaugeBand);

    // Held in the stands behind it, the hero is shown whole.
    const HXCamera& view = *HXCamera::stageCamera;
    for (int frame = 0; frame < 3; ++frame) {
        const Vec3 at = panel->object->Position();
        hero->position = {view.left + at.x, view.top + at.y};
        hero->velocity = {};
        Step();
    }
    EXPECT_LT(top(), -200) << "it stays where the hero is";
    EXPECT_GE(bottom(), -kBossBars);
}

}  // namespace
}  // namespace headlong
