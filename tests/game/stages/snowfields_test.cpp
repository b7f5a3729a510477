#include "engine/scene/world.hpp"
#include "game/rivals/sivarod/player_boss_sivarod.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "game/story/story_actor.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kSnowfields = 8;

class SnowfieldsTest : public EveryHeroStageTest {};

// The hero runs the snowfields by keys alone, through the snowball runs, along the fields or over the ridges
// and through the ice cave, beats Sivarod on his shelf and the wolf of armour in the pit below, and takes the
// wolf's card on to the results, which are kept as the snowfields' own and raise their story flag.
TEST_P(SnowfieldsTest, TheHeroRunsTheSnowfieldsBeatsBothFightsAndReachesTheResults) {
    RunToResults({.scene = "Snowfields", .id = kSnowfields});
    if (HasFatalFailure()) return;
    RecordProperty("stageClock", static_cast<int>(HXSaveManager::timeRecord[kSnowfields]));
}

class SivarodCalledInTest : public StageBot, public testing::WithParamInterface<HXGameMode> {
protected:
    void TearDown() override {
        HXSaveManager::gameMode = HXGameMode::DEMO;
        StageBot::TearDown();
    }
};

// Outside classic play Sivarod is nowhere on his shelf until the hero comes onto it: then his sequence has
// him run in and speak, and his fight begins where he stops. In classic play he stands there from the start,
// and the sequence never runs.
TEST_P(SivarodCalledInTest, HisSequenceBringsHimInExceptInClassicPlay) {
    const bool classic = GetParam() == HXGameMode::CLASSIC;
    HXSaveManager::gameMode = GetParam();
    PlayIn("Snowfields", HXCharacterID::DADAZ);
    const Ref<PlayerBossSivarod> rival = FindObject<PlayerBossSivarod>("Sivarod", Inactive::Include);
    const Ref<HXEventSequence> sequence = FindObject<HXEventSequence>("Sivarod Calls In");
    const Ref<StoryActor> arriving = FindObject<StoryActor>("Sivarod Arriving", Inactive::Include);
    player->position = {23800, -832};
    Step(30);
    EXPECT_EQ(rival->object->IsActiveInScene(), classic) << "on his shelf before the hero comes";
    Hold(kRight);
    bool ran = false;
    bool seen = false;
    const int frames = StepUntil(
        [&] {
            ran = ran || HXStage::eventIsActive;
            seen = seen || arriving->object->IsActiveInScene();
            if (HXStage::eventIsActive) ReleaseAll();
            return rival->bossActivated;
        },
        1200);
    ReleaseAll();
    ASSERT_GE(frames, 0) << "his fight never began";
    EXPECT_EQ(ran, !classic) << "the sequence ran";
    EXPECT_EQ(seen, !classic) << "he was seen running in";
    EXPECT_FALSE(arriving->object->IsActiveInScene()) << "the one who ran in stays beside the rival";
    EXPECT_TRUE(player->object->IsActiveInScene());
    EXPECT_TRUE(HXStage::timeEnabled) << "the clock runs in the fight";
    EXPECT_EQ(sequence->state == &HXEventSequence::State_Done, !classic);
}

INSTANTIATE_TEST_SUITE_P(Modes, SivarodCalledInTest,
                         testing::Values(HXGameMode::ADVENTURE, HXGameMode::CLASSIC),
                         [](const testing::TestParamInfo<HXGameMode>& mode) {
                             return std::string(mode.param == HXGameMode::CLASSIC ? "Classic" : "Adventure");
                         });

INSTANTIATE_TEST_SUITE_P(EveryHero, SnowfieldsTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
