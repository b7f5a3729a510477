/*
 * Sends heroes and an enemy through pairs of linked teleporter gates, then checks the reports on
 * badly linked ones. A hero's passage is followed through the entry gate: its state turns to
 * State_Teleport when it takes the hero, the partner waits meanwhile, and TargetPlayer becomes
 * null when the hero is let go. Tests therefore wait for the state first and for the null target
 * second. An enemy is put across within a single tick, so its test just compares positions.
 */
#include "game/stage_objects/bf/bf_teleporter.hpp"

#include <cmath>

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "game/player/hx_player.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;
using TeleporterTest = PlayerTest;

// Two wall gates 400 apart on the floor's level.
constexpr std::string_view kWallPair = R"(
- {template: Teleporter Wall Gate, name: Here, at: [1200, -768], BFTeleporter: {destinationTeleporter: There}}
- {template: Teleporter Wall Gate, name: There, at: [1600, -768], BFTeleporter: {destinationTeleporter: Here}}
)";

TEST_F(TeleporterTest, AHeroRunningIntoAWallGateIsCarriedFourHundredInTenTicksAndComesOutGuarding) {
    Play(HXCharacterID::ZERIV, kWallPair);
    BFTeleporter& here = *FindObject<BFTeleporter>("Here", Inactive::Include);
    BFTeleporter& there = *FindObject<BFTeleporter>("There", Inactive::Include);
    Hold(kRight);
    StepUntil([&] { return here.state == &BFTeleporter::State_Teleport; }, 120);
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Ball_Inert));
    EXPECT_TRUE(there.state == &BFTeleporter::State_Wait);
    // While it is carried the hero neither touches objects nor meets terrain, so nothing between
    // the gates can stop it. Both switches have to be on again once it is let go, as checked
    // below.
    EXPECT_FALSE(player->hbTouch.enabled);
    EXPECT_FALSE(player->terrainCollision);
    EXPECT_GE(here.savedGroundVel, BFTeleporter::kLeastCrossing);
    const float path = Length(here.end - here.start);
    EXPECT_NEAR(path, 400, 24) << "from where it went in to as far along the other gate";
    // The ride is rounded up to whole ticks: a path of 400 takes 10 at 40 a tick, and one of 410
    // would take 11.
    EXPECT_EQ(StepUntil([&] { return here.TargetPlayer() == nullptr; }, 30), std::ceil(path / 40))
        << "at 40 a tick";
    EXPECT_GT(player->position.x, 1600 - 24);
    EXPECT_TRUE(player->hbTouch.enabled);
    EXPECT_TRUE(player->terrainCollision);
    EXPECT_GT(player->guardTime, 0) << "it comes out guarding";
    ReleaseAll();
    // Gives the exit gate time to take the hero again if it were going to; that would bring it
    // back to about 1200, well short of the 1500 checked below.
    Step(20);
    EXPECT_TRUE(here.state == &BFTeleporter::State_Default);
    EXPECT_GT(player->position.x, 1500) << "not sent back by the gate it came out of";
}

// However fast it comes, each hero is caught by a gate's narrow box, the bike too.
TEST_F(TeleporterTest, EveryHeroRunningIntoAWallGateAtFullSpeedIsTakenThrough) {
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                     HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(static_cast<int>(hero));
        // Each hero gets a fresh stage, with the gate far enough along to give it a long run-up.
        Play(hero, R"(
- {template: Teleporter Wall Gate, name: Here, at: [3000, -768], BFTeleporter: {destinationTeleporter: There}}
- {template: Teleporter Wall Gate, name: There, at: [3400, -768], BFTeleporter: {destinationTeleporter: Here}}
)");
        BFTeleporter& here = *FindObject<BFTeleporter>("Here", Inactive::Include);
        Hold(kRight);
        // The wait ends when the gate takes the hero or when the hero is already 100 past it, so a
        // miss stops here at once and the check below can report the speed it had. A negative
        // result means neither happened within 600 ticks.
        EXPECT_GE(
            StepUntil(
                [&] { return here.state == &BFTeleporter::State_Teleport || player->position.x > 3100; },
                600),
            0);
        EXPECT_TRUE(here.state == &BFTeleporter::State_Teleport) << "passed it at " << player->groundVel;
        // The held key must not carry over into the next hero's run.
        ReleaseAll();
    }
}

TEST_F(TeleporterTest, AHeroStandingStillOnAFloorGateStaysAndOneFallingThroughItIsTaken) {
    Play(HXCharacterID::VADOD, R"(
- {template: Teleporter Floor Gate, name: Floor, at: [1000, -740], BFTeleporter: {destinationTeleporter: Roof}}
- {template: Teleporter Floor Gate, name: Roof, at: [1000, -360], BFTeleporter: {destinationTeleporter: Floor}}
)");
    BFTeleporter& floor = *FindObject<BFTeleporter>("Floor", Inactive::Include);
    // Half a second or so on the gate without moving: touching it is not enough, the hero has to
    // be crossing it.
    Step(30);
    EXPECT_TRUE(floor.state == &BFTeleporter::State_Default) << "standing still on it, it crosses nothing";
    // The jump carries the hero up through the gate, so the passage starts from its motion.
    Press(kJump);
    StepUntil([&] { return floor.state == &BFTeleporter::State_Teleport; }, 60);
    ASSERT_TRUE(floor.state == &BFTeleporter::State_Teleport) << "rising out of the floor through it";
    StepUntil([&] { return floor.TargetPlayer() == nullptr; }, 30);
    // The ride ends at the height of the upper gate, and the hero leaves it with its upward speed
    // still there.
    EXPECT_NEAR(floor.end.y, -360, 0.01f);
    EXPECT_GT(player->position.y, -362);
    EXPECT_GT(player->velocity.y, 0) << "on its way up still";
}

TEST_F(TeleporterTest, ABoostWithNoLeastSpeedGuaranteesItsOwnOnEveryTransfer) {
    Play(HXCharacterID::ZERIV, R"(
- {template: Teleporter Wall Gate, name: Here, at: [1200, -768],
   BFTeleporter: {destinationTeleporter: There, boost: [0, 3], teleporterReversesPlayerXVelocity: true}}
- {template: Teleporter Wall Gate, name: There, at: [1600, -500], BFTeleporter: {destinationTeleporter: Here}}
)");
    BFTeleporter& here = *FindObject<BFTeleporter>("Here", Inactive::Include);
    player->position = {1160, -740};
    // In the air the hero moves by its velocity. From 40 left of the gate at 6 a tick it arrives
    // in about 7 ticks, inside the limit of 20.
    player->onGround = false;
    player->velocity = {6, -1};
    StepUntil([&] { return here.state == &BFTeleporter::State_Teleport; }, 20);
    ASSERT_TRUE(here.TargetPlayer());
    StepUntil([&] { return here.TargetPlayer() == nullptr; }, 30);
    // No boostMin is given in the stage, so the gate has to have filled it in from boost.
    EXPECT_FLOAT_EQ(here.boostMin.y, 3) << "the least speed takes the boost's";
    EXPECT_GT(player->velocity.y, 2) << "lifted to 3, less a tick of its own fall";
    EXPECT_LT(player->velocity.x, 0) << "the gate turns it back";
    // The hero starts 28 above the first gate's centre, so it should come out near -472, 28 above
    // the second's; the margin allows for its fall on the way in and out.
    EXPECT_NEAR(player->position.y, -500 + (-740 + 768), 12) << "as far along the gate as it went in";
}

TEST_F(TeleporterTest, AnEnemyWalkingIntoAGateIsPutAcrossAtOnceAndOneWalkingAwayIsNot) {
    Play(HXCharacterID::ZERIV,
         fmt::format("{}{}", kWallPair,
                     "- {name: Walker, at: [1195, -768], layer: 8, TestEnemy: {health: 20, "
                     "hbWeakpoint: [-16, 16, 16, -16], enablePhysics: true}}\n"));
    TestEnemy& enemy = *FindObject<TestEnemy>("Walker", Inactive::Include);
    enemy.position = {1195, -768};
    enemy.onGround = true;
    enemy.groundVel = -3;
    Step();
    // The enemy is 5 from the gate in both halves of the test; only the sign of its speed differs,
    // so direction alone decides whether it is taken.
    EXPECT_FLOAT_EQ(enemy.position.x, 1195) << "walking away from it";
    enemy.groundVel = 3;
    Step();
    // Exactly the partner's x after one tick, without the ride at 40 a tick that a hero gets.
    EXPECT_FLOAT_EQ(enemy.position.x, 1600);
    EXPECT_FLOAT_EQ(enemy.groundVel, 3) << "its speed is its own";
}

TEST_F(TeleporterTest, AGateWithoutAPartnerOrWhosePartnerLeadsElsewhereIsReported) {
    const std::vector<std::string> mistakes = MistakesIn(
        "scenes:\n"
        "  Gates:\n"
        "    - {template: Teleporter Wall Gate, name: A, at: [100, -100], BFTeleporter: {moveSpeed: 40}}\n"
        "    - {template: Teleporter Wall Gate, name: B, at: [300, -100], BFTeleporter: "
        "{destinationTeleporter: "
        "C}}\n"
        "    - {template: Teleporter Wall Gate, name: C, at: [500, -100], BFTeleporter: "
        "{destinationTeleporter: "
        "A}}\n");
    std::vector<std::string> ofGates;
    for (const std::string& mistake : mistakes) {
        // Other complaints about this scene are left out of the count, which is about gates alone.
        if (mistake.find("gate") != std::string::npos) ofGates.push_back(mistake);
    }
    EXPECT_THAT(ofGates, testing::Contains(HasSubstr("test:3:")));
    EXPECT_THAT(ofGates, testing::Contains(HasSubstr("test:4:")));
    EXPECT_THAT(ofGates, testing::Contains(HasSubstr("test:5:")));
    EXPECT_EQ(ofGates.size(), 3u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

// Each mistake in a pair of gates is told by its own message.
TEST_F(TeleporterTest, EachMistakeInAPairOfGatesIsToldForWhatItIs) {
    struct Case {
        std::vector<std::string_view> gates;  ///< Each gate's name, place and fields.
        std::string_view told;
    };
    // The rows are built so that the mistake in question stands out: in the last one the gates
    // name each other and stand 200 apart, and a moveSpeed of 0 is what is wrong.
    const Case cases[] = {
        {{"name: A, at: [100, -100]"}, "leads nowhere"},
        {{"name: A, at: [100, -100], BFTeleporter: {destinationTeleporter: A}"}, "cannot lead to itself"},
        {{"name: A, at: [100, -100], BFTeleporter: {destinationTeleporter: B}", "name: B, at: [300, -100]"},
         "must name it back"},
        {{"name: A, at: [100, -100], BFTeleporter: {destinationTeleporter: B}",
          "name: B, at: [100, -100], BFTeleporter: {destinationTeleporter: A}"},
         "stand apart"},
        {{"name: A, at: [100, -100], BFTeleporter: {moveSpeed: 0, destinationTeleporter: B}",
          "name: B, at: [300, -100], BFTeleporter: {destinationTeleporter: A}"},
         "never arrives"},
    };
    int number = 0;
    for (const Case& mistake : cases) {
        std::string scene = fmt::format("scenes:\n  Gates {}:\n", ++number);
        for (const std::string_view gate : mistake.gates)
            scene += fmt::format("    - {{template: Teleporter Wall Gate, {}}}\n", gate);
        const std::vector<std::string> told = MistakesIn(scene);
        // Looks for the message among all that are reported, since one scene can earn several: in
        // the third row B also has no destination of its own.
        EXPECT_THAT(told, testing::Contains(HasSubstr(mistake.told)))
            << fmt::format("{}", fmt::join(told, "\n"));
    }
}

}  // namespace
}  // namespace headlong
