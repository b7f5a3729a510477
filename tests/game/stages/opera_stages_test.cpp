#include <fmt/format.h>

#include <cmath>

#include "engine/base/enum.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/beast_three/beast_three.hpp"
#include "game/bosses/zev2000/zev2000.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/player/hx_checkpoint.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/go/go_power_plug.hpp"
#include "game/stage_objects/go/go_powered_door.hpp"
#include "support/player_test.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kDuzorOvudi2 = 12;
constexpr int kAuditorium = 13;

/// A first run's length on the stage clock, which stops while a cutscene plays: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class OperaStageTest : public StageRunTest,
                       public testing::WithParamInterface<std::tuple<StageToRun, HXCharacterID>> {};

// The hero runs each stage by keys alone: backstage down the shaft plugs, under the rising curtain and past
// BeastTwo; through the great hall to its arena. The results keep the stage's time and raise its flag.
TEST_P(OperaStageTest, TheHeroRunsTheStageAndReachesTheResults) {
    const auto [stage, hero] = GetParam();
    RunToResults(stage, hero);
}

std::string Name(const testing::TestParamInfo<std::tuple<StageToRun, HXCharacterID>>& info) {
    const auto [stage, hero] = info.param;
    return fmt::format("{}{}", stage.scene, NameOf(hero));
}

INSTANTIATE_TEST_SUITE_P(
    EveryHero, OperaStageTest,
    testing::Combine(
        testing::Values(StageToRun{.scene = "DuzorOvudi2", .id = kDuzorOvudi2},
                        StageToRun{.scene = "Auditorium", .id = kAuditorium, .clockLimit = kFirstRunClock}),
        testing::ValuesIn(kEveryHero)),
    Name);

using AuditoriumArenaTest = PlayerTest;

// Back from any checkpoint in the stalls the hero meets the fire machine in the arena; back from the one that
// the hand-over sets, the hall is dark, the way in shut and the war machine wakes.
TEST_F(AuditoriumArenaTest, OnlyTheHandOversCheckpointSkipsTheFireMachine) {
    PlayIn("Auditorium", HXCharacterID::ZERIV);
    std::vector<Vec2> checkpoints;
    for (const Ref<HXCheckpoint>& checkpoint : FindAll<HXCheckpoint>(Inactive::Include))
        checkpoints.push_back(Vec2(checkpoint->object->Position()));
    const Vec2 handOver(FindObject("Checkpoint After The Hand-over", Inactive::Include)->Position());
    ASSERT_EQ(checkpoints.size(), 6u);
    for (const Vec2 at : checkpoints) {
        HXStage::checkpointEnabled = true;
        HXStage::checkpointPos = at;
        PlayIn("Auditorium", HXCharacterID::ZERIV);
        Step(3);
        const bool past = at == handOver;
        const Ref<BeastThree> fire = FindObject<BeastThree>("BeastThree", Inactive::Include);
        EXPECT_EQ(!fire || fire->position.x < -99, past) << at.x;
        EXPECT_EQ(FindObject<ZEV2000>("ZEV2000", Inactive::Include)->activationMode,
                  past ? ALWAYS_ACTIVE : NEVER_ACTIVE)
            << at.x;
        EXPECT_EQ(FindObject("Backup Doors", Inactive::Include)->IsActive(), past) << at.x;
        EXPECT_NEAR(player->position.x, at.x, 64) << "back where it was set";
    }
    HXStage::DropCheckpoint();
}

// The hall's own music gives way to the fire machine's as it wakes, and, once the hand-over is done, the war
// machine's intro brings its own.
TEST_F(AuditoriumArenaTest, EachMachineOfTheArenaBringsItsOwnMusic) {
    PlayIn("Auditorium", HXCharacterID::ZERIV);
    const Ref<BeastThree> fire = FindObject<BeastThree>("BeastThree", Inactive::Include);
    const Ref<ZEV2000> machine = FindObject<ZEV2000>("ZEV2000", Inactive::Include);
    ASSERT_NE(fire->bgmBoss, machine->bgmBoss);
    player->position = {fire->position.x - 540, -768};
    StepUntil([&] { return fire->bossActivated; }, 300);
    Step(60);
    EXPECT_EQ(HXAudio::GetCurrentMusic(), fire->bgmBoss);
    fire->health = 0;
    fire->zuvuv = nullptr;
    fire->state = &BossBase::State_Death;
    // The fire machine's fall, the hand-over and the war machine's wake take some 47 seconds.
    StepUntil(
        [&] {
            player->health = player->healthMax;
            return machine->state == &ZEV2000::State_Intro && HXAudio::GetCurrentMusic() == machine->bgmBoss;
        },
        60 * 60);
}

using BackstagePuzzleTest = PlayerTest;

// The puzzle as a player meets it: through a side door down to its dressing room, onto the plug and back up;
// then, the other rooms done, the lamps over the loft door light one by one and the door lets the hero
// through to the loft.
TEST_F(BackstagePuzzleTest, ARoomsPlugMarksItsDoorDoneAndAllThreeOpenTheLoftDoor) {
    PlayIn("DuzorOvudi2", HXCharacterID::DADAZ);
    GOPoweredDoor& puzzle = *FindObject<GOPoweredDoor>("Backstage Puzzle");
    player->position = {3200, -768};
    Step(5);
    Hold(kUp);
    StepUntil([&] { return player->position.y < -2000; }, 300);
    Release(kUp);
    StepSeconds(1);
    GOPowerPlug& plug = *puzzle.plugs[0];
    StandOn(plug.position + Vec2(0, 28), plug.colliderPlatform);
    StepUntil([&] { return plug.powerOn; }, 300);
    Step();
    EXPECT_TRUE(puzzle.doorFlag[0]);
    EXPECT_TRUE(HXSaveManager::stageDoorFlags[0]);
    EXPECT_FALSE(puzzle.subDoors[0]->hbTouch.enabled) << "a done room cannot be entered again";

    puzzle.plugs[1]->ForceOn();
    puzzle.plugs[2]->ForceOn();
    player->position = {6700, -768};
    StepUntil([&] { return puzzle.mainDoor->hbTouch.enabled; }, 1200);
    EXPECT_EQ(puzzle.state, &GOPoweredDoor::State_LightActivate) << "the view holds on the door as it opens";
    StepUntil([&] { return puzzle.state == &GOPoweredDoor::State_Default; }, 200);
    player->position = {6900, -768};
    Step(5);
    Hold(kUp);
    StepUntil([&] { return player->position.y > -560; }, 300);
    Release(kUp);
    EXPECT_NEAR(player->position.x, 7800, 40) << "out on the loft";
}

using BackstageShaftTest = PlayerTest;

// A hero who jumps about on shaft B's plug, steps off it before it is in or climbs its wall by jumps still
// gets down under the wall and finds the curtain rising.
TEST_F(BackstageShaftTest, AHeroWhoJumpsAboutAtShaftBGetsByItAndFindsTheCurtainUp) {
    constexpr float kTapsEvery[] = {0.5f, 0.7f, 1.1f};  // Seconds.
    for (const HXCharacterID hero : kEveryHero) {
        for (const float every : kTapsEvery) {
            SCOPED_TRACE(fmt::format("{} jumping every {} s", NameOf(hero), every));
            PlayIn("DuzorOvudi2", hero);
            GOPowerPlug& plug =
                *FindObject("Shaft B", Inactive::Include)->GetInChildren<GOPowerPlug>(Inactive::Include);
            player->position = {9600, -768};
            Hold(kRight);
            bool through = false;
            for (int frame = 0; frame < 20 * 60 && !through; ++frame) {
                std::fmod(frame / 60.0f, every) < 1.0f / 6 ? Hold(kJump) : Release(kJump);
                Step();
                through = player->position.x > 11400;
            }
            EXPECT_TRUE(through) << "held at " << player->position.x << ", " << player->position.y
                                 << " with the plug " << plug.position.y - plug.Bottom()
                                 << " over its socket";
            ReleaseAll();
        }
    }
}

}  // namespace
}  // namespace headlong
