#include "engine/physics/collider.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/tf/tf_grapple.hpp"
#include "game/stage_objects/tf/tf_waterfall_door.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kThunderFalls = 5;

class ThunderFallsTest : public EveryHeroStageTest {};

// A new player runs the foot of the cliffs by keys, through the falls' passages, beats the storm over the
// plunge pool, passes its broken seal to the card and reaches the results, which are kept as the stage's.
// `HEADLONG_KEYS` names a file for Zeriv's keys, which `bench/thunder_falls.keys` keeps.
TEST_P(ThunderFallsTest, TheHeroRunsTheFallsBeatsTheStormAndReachesTheResults) {
    const StageRun run = RunToResults({.scene = "ThunderFalls", .id = kThunderFalls});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(run.bossBeaten) << "stuck by x " << run.furthestX << " after " << run.frames << " frames, "
                                << run.knockOuts << " knock-outs";
}

class ThunderFallsRoutesTest : public PlayerTest {};

// The upper ways are reached as a new player reaches them: a jump to a winch's bar, and the reel throws the
// hero onto the overhang above the basin.
TEST_F(ThunderFallsRoutesTest, EachWinchThrowsARiderOntoItsOverhang) {
    const struct {
        const char* winch;
        const char* overhang;
    } routes[] = {{"First Winch", "First Overhang"},
                  {"Second Winch", "Second Overhang"},
                  {"Third Winch", "Third Overhang"},
                  {"Fourth Winch", "Fourth Overhang"}};
    for (const auto& route : routes) {
        SCOPED_TRACE(route.winch);
        PlayIn("ThunderFalls", HXCharacterID::VADOD);
        const Ref<TFGrapple> winch = FindObject<TFGrapple>(route.winch, Inactive::Include);
        player->position = Vec2(winch->object->Position()) + Vec2(-300, -348);
        StepSeconds(0.5f);
        player->position = Vec2(winch->bar->object->Position()) + Vec2(0, -30);
        player->velocity = {};
        Step();
        ASSERT_EQ(winch->TargetPlayer(), player.Get());
        StepUntil([&] { return !winch->TargetPlayer(); }, 300);
        StepUntil([&] { return player->onGround; }, 300);
        ASSERT_TRUE(player->colliderGround);
        EXPECT_EQ(player->colliderGround->object->name, route.overhang)
            << "landed at x " << player->position.x;
    }
}

// A hero who turns back inside a passage comes out of it on the plane behind, on the side where the ledge
// ends: outside the pair it is put in front again, on the ground there, and does not run on into nothing.
TEST_F(ThunderFallsRoutesTest, AHeroWhoTurnsBackInsideAPassageComesOutInFront) {
    PlayIn("ThunderFalls", HXCharacterID::ZERIV);
    std::vector<float> passages;
    for (const Ref<TFWaterfallDoor>& passage : FindAll<TFWaterfallDoor>(Inactive::Include))
        passages.push_back(passage->position.x);
    std::ranges::sort(passages);
    ASSERT_EQ(passages.size() % 2, 0u);
    for (size_t i = 0; i < passages.size(); ++i) {
        SCOPED_TRACE(passages[i]);
        const bool rightward =
            i % 2 == 1;  // the second of a pair is left to the right, the first to the left
        PlayIn("ThunderFalls", HXCharacterID::ZERIV);
        // Just outside the passage's exit box, on the plane behind, as one who turned back inside it is.
        constexpr float kOutside = 70;
        player->position = {passages[i] + (rightward ? kOutside : -kOutside), -768};
        player->collisionLayer = MaskOf(PlaneLayerIDs::FG_PLANE_B);
        Hold(rightward ? kRight : kLeft);
        StepSeconds(3);
        ReleaseAll();
        EXPECT_EQ(player->collisionLayer, MaskOf(PlaneLayerIDs::FG_PLANE_A)) << "at " << player->position.x;
        EXPECT_TRUE(player->onGround) << "at " << player->position.x << ", " << player->position.y;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ThunderFallsTest, testing::ValuesIn(kHeroesOnFoot), HeroName);

}  // namespace
}  // namespace headlong
