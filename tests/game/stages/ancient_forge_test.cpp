#include "engine/scene/world.hpp"
#include "game/bosses/redadi_lock/redadi_lock.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/af/af_element_altar.hpp"
#include "game/stage_objects/af/af_element_door.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"
#include "game/stage_objects/af/af_keyfish_lock.hpp"
#include "game/stage_objects/af/af_keyfish_moveable.hpp"
#include "game/stage_objects/af/bean_stalk.hpp"
#include "game/stage_objects/af/bean_stalk_seed.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kAncientForge = 20;
constexpr int kFirstRunClock = 180 * 60;  ///< Frames: a run that takes three minutes has lost its way.

class AncientForgeTest : public EveryHeroStageTest {};

// The hero runs the forge floor by keys alone, sent on by its altars, past its turrets and hoppers, through
// the great door and down to the forge's heart, where it beats the lock imp over two floors for its card,
// whose results are kept as the forge's own and raise its story flag.
TEST_P(AncientForgeTest, TheHeroRunsTheForgeAndReachesTheResults) {
    const StageRun run = RunToResults({.scene = "AncientForge", .id = kAncientForge});
    if (HasFatalFailure()) return;
    EXPECT_LT(run.frames, kFirstRunClock);
    const Ref<AFElementDoor> door = FindObject<AFElementDoor>("Element Door", Inactive::Include);
    ASSERT_TRUE(door);
    EXPECT_GE(door->doorTimer, AFElementDoor::kSlide) << "the three altars on the way opened the great door";
    EXPECT_EQ(FindObject<HXBaseObject>("Forge Imp", Inactive::Include)->activationMode, NEVER_ACTIVE)
        << "the lock imp of the forge hall left for good before its altar rose";
    EXPECT_EQ(FindObject<RedadiLock>("Heart Imp", Inactive::Include)->currentTerrain, 1)
        << "the heart's imp followed the hero down to the hall under the bridge";
}

// The first hall's fish, set into its lock, raises the slab beside it into a lift that carries the hero up to
// the gantries, and plants the seed lying on the slab, whose stalk grows beside it.
TEST_F(StageBot, TheFirstHallsFishRaisesItsSlabIntoALiftUpToTheGantries) {
    PlayIn("AncientForge", HXCharacterID::VADOD);
    AFKeyFish& fish = *FindObject<AFKeyFish>("Hall Fish", Inactive::Include);
    AFKeyfishLock& lock = *FindObject<AFKeyfishLock>("Hall Lock", Inactive::Include);
    AFKeyfishMoveable& lift = *FindObject<AFKeyfishMoveable>("Hall Lift", Inactive::Include);
    // The title card hands over the controls.
    StepUntil([&] { return player->inputMethod == &HXPlayer::GetInputFromPlayer1; }, 600);
    player->position.x = fish.start.x;
    StepUntil([&] { return bool(fish.parentObject); }, 120);
    ASSERT_EQ(fish.parentObject.Get(), player.Get()) << "touching it on its stand picks the fish up";
    player->position.x = lock.position.x;
    Step(30);
    ASSERT_EQ(player->buttonPromptAction, "Open");
    Tap(kUp);
    Step();
    ASSERT_TRUE(lock.unlocked);
    const BeanStalkSeed& seed = *FindObject<BeanStalkSeed>("Hall Seed", Inactive::Include);
    StepUntil([&] { return seed.planting; }, 10);
    EXPECT_EQ(seed.GetAFKeyfishMoveableThisIsPlantedOn().Get(), &lift)
        << "the lock plants its seed in the slab";
    player->position.x = lift.position.x;
    StepUntil([&] { return lift.Resting(); }, 600);
    Step(2);
    EXPECT_GT(player->position.y, -580) << "the lift carries the hero up to the gantries";
    EXPECT_TRUE(player->onGround);
    EXPECT_TRUE(FindObject<BeanStalk>("Lift Stalk", Inactive::Include)->growing);
    EXPECT_GT(seed.plantPos.y, -800) << "the planted seed rose with the slab";
}

// The forge's heart: the bridge's draught holds the hero up over its gap, until the imp is done with the
// bridge; then the hero drops through to the hall below, and the imp falls in after, onto the hall's dais.
TEST_F(StageBot, TheHeartsDraughtHoldsTheHeroOverTheGapUntilTheImpLeavesTheBridge) {
    PlayIn("AncientForge", HXCharacterID::ZERIV);
    StepUntil([&] { return player->inputMethod == &HXPlayer::GetInputFromPlayer1; }, 600);
    HXPusher& draught = *FindObject<HXPusher>("Bridge Draught", Inactive::Include);
    RedadiLock& imp = *FindObject<RedadiLock>("Heart Imp", Inactive::Include);
    player->position = {17050, -1300};
    Step(60);
    EXPECT_NEAR(player->position.y, -1400 + player->halfHeight, 1) << "held up level with the floor";
    EXPECT_TRUE(draught.pusherActivated);
    player->position = {16000, -1300};
    Step(60);
    EXPECT_TRUE(player->onGround) << "it stands on the bridge as on any floor";
    player->position = {17050, -1300};
    Step(30);
    draught.StopScrollingAndDeactivate(true);
    imp.state = &RedadiLock::State_EndFreefall;
    Step(120);
    EXPECT_LT(player->position.y, -2400) << "dropped to the hall";
    EXPECT_EQ(imp.currentTerrain, 1) << "the imp follows";
}

INSTANTIATE_TEST_SUITE_P(EveryHero, AncientForgeTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
namespace headlong {
namespace {

// The forge hall's altar lies buried under the hall's floor while the lock imp fights there: nothing of it is
// to be seen until it rises out of the floor.
TEST_F(StageBot, TheForgeHallsBuriedAltarIsHiddenUnderTheFloorThroughTheImpsFight) {
    PlayIn("AncientForge", HXCharacterID::ZERIV);
    StepUntil([&] { return player->inputMethod == &HXPlayer::GetInputFromPlayer1; }, 600);
    player->position = {7200, -1090};
    Step(180);
    Object& altar = *FindObject<AFElementAltar>("Forge Altar", Inactive::Include)->object;
    ASSERT_TRUE(altar.IsActiveInScene()) << "the altar is in view";
    const Image seen = Screenshot();
    altar.SetActive(false);
    const Image without = Screenshot();
    altar.SetActive(true);
    int differ = 0;
    for (int y = 0; y < seen.Height(); ++y)
        for (int x = 0; x < seen.Width(); ++x) differ += seen.At(x, y) != without.At(x, y);
    // The two pictures are drawn one after the other, and on a busy machine a handful of pixels may come out
    // apart; the altar, its caps or its beam over the floor are thousands.
    EXPECT_LT(differ, 100) << "pixels of the buried altar drawn over the floor";
}

}  // namespace
}  // namespace headlong
