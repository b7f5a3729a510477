/*
 * Builds a stage with a number of beacons, a plate that shows the count and four event sequences,
 * then wrecks beacons by hand and checks that the right sequence starts at the right time. Start
 * writes the stage as text and has to come first, as it fills `count`. S0 to S3 stand in the order
 * of cutsceneToStart, so the index that Started takes tells which hero's scene began. An
 * SBBeaconCutscene that has started its scene is gone, and the tests wait for its Ref to become
 * empty.
 */
#include <fmt/format.h>

#include "engine/text/text_mesh.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "game/story/sb_beacon_cutscene.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class BeaconCutsceneTest : public PlayerTest {
protected:
    // For two beacons this places B0 at x 1200 and B1 at x 1300 and lists them as "B0, B1".
    // Doubled braces come out of the formatting as single ones.
    void Start(int beacons, HXCharacterID hero = HXCharacterID::VADOD, float delay = 30) {
        std::string yaml;
        std::string names;
        for (int i = 0; i < beacons; ++i) {
            yaml += fmt::format(
                "- {{name: B{}, at: [{}, -700], HXBaseObject: {{activationMode: ALWAYS_ACTIVE}}}}\n", i,
                1200 + 100 * i);
            names += fmt::format("{}B{}", i ? ", " : "", i);
        }
        for (int i = 0; i < 4; ++i)
            yaml += fmt::format(
                "- {{name: S{}, HXEventSequence: {{active: false, eventList: [{{time: 600}}, {{}}]}}}}\n", i);
        yaml += fmt::format(
            "- name: Count\n"
            "  SBBeaconCutscene: {{beacons: [{}], beaconHud: Plate, beaconHudText: Plate/Text, "
            "cutsceneToStart: [S0, S1, S2, S3], cutsceneStartDelay: {}}}\n"
            "  children: [{{name: Plate, children: [{{name: Text, TextMesh: {{size: 16}}}}]}}]\n",
            names, delay);
        Play(hero, yaml);
        count = FindObject<SBBeaconCutscene>("Count");
    }

    // Looks among inactive objects too, since a wrecked beacon may be switched off. The result is
    // dereferenced unchecked, so `i` must be below the number given to Start.
    HXBaseObject& Beacon(int i) {
        return *FindObject<HXBaseObject>(fmt::format("B{}", i), Inactive::Include);
    }
    std::string Shown() { return count->beaconHudText->Text(); }
    // The sequences are placed inactive and wait in State_Default; any other state means that this
    // one was started.
    bool Started(int i) {
        return FindObject<HXEventSequence>(fmt::format("S{}", i), Inactive::Include)->state !=
               &HXEventSequence::State_Default;
    }

    Ref<SBBeaconCutscene> count;
};

// Each beacon wrecked (gone, or switched off for good) counts; one that comes back counts no more. The hero's
// own scene starts 30 ticks after the last, Vadod's for Vadod, and only once.
TEST_F(BeaconCutsceneTest, TheCountRisesAsBeaconsFallAndTheSceneFollows30TicksAfterTheLast) {
    Start(3);
    ASSERT_TRUE(count);
    EXPECT_EQ(Shown(), "0/3");
    Beacon(0).activationMode = NEVER_ACTIVE;
    Beacon(2).activationMode = NEVER_ACTIVE;
    Step();
    EXPECT_EQ(Shown(), "2/3");
    Beacon(2).activationMode = ALWAYS_ACTIVE;
    Step();
    EXPECT_EQ(Shown(), "1/3") << "a beacon that came back still counted";
    Beacon(2).activationMode = NEVER_ACTIVE;
    Beacon(1).activationMode = NEVER_ACTIVE;
    Step();
    EXPECT_EQ(Shown(), "3/3");
    const int waited = StepUntil([&] { return !count; }, 60);
    EXPECT_NEAR(waited, 30, 1);
    EXPECT_TRUE(Started(1));
    EXPECT_FALSE(Started(0) || Started(2) || Started(3));
}

// With no beacons the scene waits only the delay; in the cinematic mode it starts at once, whatever the
// count.
TEST_F(BeaconCutsceneTest, WithNoBeaconsOnlyTheDelayAndInACinematicNotEvenThat) {
    Start(0, HXCharacterID::RERIR, 90);
    ASSERT_TRUE(count);
    const float waiting = count->delayTimer;
    EXPECT_GT(waiting, 0);
    // Some of the delay has already passed when Start returns, so the timer's value and the steps
    // still to come are added up: 3 gone and 87 to go make the 90.
    EXPECT_NEAR(waiting + static_cast<float>(StepUntil([&] { return !count; }, 90)), 90, 1);
    EXPECT_TRUE(Started(3));
    HXSaveManager::gameMode = HXGameMode::CINEMATIC;
    // Both beacons still stand, so only the mode can start the scene this early.
    Start(2, HXCharacterID::DADAZ);
    HXSaveManager::gameMode = HXGameMode::CINEMATIC;
    EXPECT_LE(StepUntil([&] { return !count; }, 5), 1);
    EXPECT_TRUE(Started(2));
    // The mode is static and outlives the test, so it is put back for those that follow.
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
}

}  // namespace
}  // namespace headlong
