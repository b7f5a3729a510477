/*
 * Plays out the visit of a thief that waits at an offset from its post, comes when a hero is near,
 * and leaves again. With loot it bounces and carries the loot away, which sinks the stand and
 * opens another way; without loot it gloats until it is struck or has had enough. The tests follow
 * it by comparing its state pointer with the State_ methods and by counting the ticks between
 * changes.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"
#include "game/stage_objects/af/af_keyfish_container.hpp"
#include "game/stage_objects/af/redadi_lock_mischief.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class BubbleThiefTest : public PlayerTest {
protected:
    int Heard(std::string_view sound) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, sound));
    }
};

TEST_F(BubbleThiefTest, AThiefFromAboveLandsBouncesOnceWithItsLootAndCarriesItOffAndTheStandSinks) {
    // The stand names the thief instead of a fish, and the object in activateOnTrap starts as
    // NEVER_ACTIVE, so that its change to XY_RANGE can only be the theft's doing.
    Play(HXCharacterID::ZERIV, R"(
- {template: Key Fish, name: Loot, at: [1500, -740]}
- {template: Key Fish Stand, name: Stand, at: [1500, -800], AFKeyfishContainer: {thief: Thief}}
- {template: Bubble Thief, name: Thief, at: [1500, -740], RedadiLockMischief: {startOffset: [0, 200], objectToSteal: Loot, activateOnTrap: [Way Round]}}
- {name: Way Round, at: [1700, -700], HXBaseObject: {activationMode: NEVER_ACTIVE}}
)");
    RedadiLockMischief& thief = *FindObject<RedadiLockMischief>("Thief", Inactive::Include);
    AFKeyFish& loot = *FindObject<AFKeyFish>("Loot", Inactive::Include);
    AFKeyfishContainer& stand = *FindObject<AFKeyfishContainer>("Stand", Inactive::Include);
    player->position.x = 1400;
    StepUntil([&] { return thief.state == &RedadiLockMischief::State_Appear; }, 60);
    const int landing = StepUntil([&] { return thief.bounce; }, 60);
    EXPECT_EQ(landing, 20) << "200 pixels at 10 a tick";
    float deepest = 0;
    // The condition runs once a tick, so it doubles as a probe: it keeps the lowest height of the
    // loot relative to the thief, which comes to 15 pixels below it.
    const int bouncing = StepUntil(
        [&] {
            deepest = std::min(deepest, loot.position.y - thief.position.y);
            return thief.state == &RedadiLockMischief::State_Hide;
        },
        80);
    EXPECT_EQ(bouncing, 45);
    EXPECT_NEAR(deepest, -15, 0.1f);
    const int away = StepUntil([&] { return thief.Gone(); }, 60);
    // It leaves as it came, 200 pixels at 10 a tick.
    EXPECT_EQ(away, 20);
    EXPECT_EQ(loot.activationMode, NEVER_ACTIVE) << "the loot is gone";
    EXPECT_EQ(FindObject<HXBaseObject>("Way Round", Inactive::Include)->activationMode, XY_RANGE);
    Step(2);
    EXPECT_LT(stand.position.y, stand.startY) << "its stand sinks as if its fish were taken";
    // The hero goes closer to the post than the 1400 that first brought the thief out, so a thief
    // able to return would do so.
    player->position.x = 1450;
    Step(30);
    EXPECT_EQ(thief.state, &RedadiLockMischief::State_Default) << "it never comes back";
}

TEST_F(BubbleThiefTest, AGloatingThiefLeavesAtOnceWhenStruckAndElseWhenBored) {
    struct Case {
        bool struck;
        int gloat;
    };
    // The figures are upper limits in ticks. For the struck thief the count begins after the blow,
    // so 5 is how quickly it must react.
    for (const Case c : {Case{false, 101}, Case{true, 5}}) {
        Play(HXCharacterID::DADAZ, R"(
- {template: Bubble Thief, name: Thief, at: [1400, -700], RedadiLockMischief: {startOffset: [0, -200]}}
)");
        RedadiLockMischief& thief = *FindObject<RedadiLockMischief>("Thief", Inactive::Include);
        const Ref<TestStriker> striker = PlaceStriker();
        // Both cases add to the same list, and the counts below are meant for one visit.
        soundsPlayed.clear();
        player->position.x = 1300;
        StepUntil([&] { return thief.state == &RedadiLockMischief::State_Gloat; }, 80);
        EXPECT_EQ(Heard("Thief Laugh"), 1);
        if (c.struck) {
            Step(3);
            // The blow is aimed at the weak point, which has an object and a position of its own.
            striker->Strike(Vec2(thief.weakpoint->object->Position()), 1);
        }
        const int gloated = StepUntil([&] { return thief.state == &RedadiLockMischief::State_Hide; }, 200);
        EXPECT_LE(gloated, c.gloat) << c.struck;
        EXPECT_EQ(Heard("Thief Hit"), c.struck ? 1 : 0);
        EXPECT_EQ(Heard("Thief Retreat"), 1);
    }
}

TEST_F(BubbleThiefTest, AThiefThatCouldNeverReachItsPostIsReported) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Idle Thief: {template: Bubble Thief, RedadiLockMischief: {startOffset: [0, 0]}}\n"
        "  Stuck Thief: {template: Bubble Thief, RedadiLockMischief: {moveSpeed: 0}}\n");
    for (const int line : {2, 3})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
}

}  // namespace
}  // namespace headlong
