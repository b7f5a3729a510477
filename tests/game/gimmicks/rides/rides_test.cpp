/*
 * Sends a hero into each ride at 30, 60 and 144 frames per second and upsets the trip with a hurt
 * or a pause. Whatever the upset, the hero must leave the ball states, stand on the ground and
 * answer the jump key. Ride, rate and upset are combined into 30 cases, and each picks its row of
 * the ride table by index. Waits are written in seconds and turned into frames, so the limits grow
 * with the rate.
 */
#include <fmt/format.h>

#include "engine/math/scalar.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

struct Ride {
    std::string_view name;
    std::string_view objects;
};

constexpr Ride kRides[] = {
    {"Pipe", "- {template: Pipe Tunnel, at: [1400, -672]}"},
    {"Elbow", "- {template: Pipe Elbow, at: [1400, -672]}"},
    {"Ball",
     R"(- {template: Rock Terrain, at: [900, -500], PathTerrain: {path: "by 0 64, by 900 0, by 0 -64, close"}}
- {template: Rock Terrain, at: [1700, -800], PathTerrain: {path: "by 0 300, by 64 0, by 0 -300, close"}}
- {template: Hamster Ball, at: [1150, -770]})"},
    {"Sled", "- {template: Rocket Sled, at: [1150, -774]}"},
    {"CrashingSled", R"(- {template: Rocket Sled, at: [1150, -774]}
- {template: Rock Terrain, at: [1800, -800], PathTerrain: {path: "by 0 600, by 64 0, by 0 -600, close"}})"},
};

enum class Upset { Hurt, Pause };

class RideAtFrameRate : public PlayerTest, public testing::WithParamInterface<std::tuple<int, int, Upset>> {
protected:
    // Reads the rate the test body sets first; at 144, three seconds become 432 frames.
    int Frames(float seconds) const { return ToInt(seconds * framesPerSecond); }
};

TEST_P(RideAtFrameRate, GivesThePlayerBackThroughAHurtOrAPauseOnTheWay) {
    const auto [ride, rate, upset] = GetParam();
    framesPerSecond = static_cast<float>(rate);
    // Each hero in turn, so that every one rides at some rate with some upset.
    const int rateIndex = rate == 30 ? 0 : rate == 60 ? 1 : 2;
    // Ride 4 at 144 with a pause gives (4 + 2 + 3) % 5 = hero 4; the 3 gives the two upsets of one
    // ride and rate different heroes.
    const int hero = (ride + rateIndex + (upset == Upset::Pause ? 3 : 0)) % 5;
    Play(static_cast<HXCharacterID>(hero), kRides[ride].objects);
    Hold(kRight);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_Ball); }, Frames(3));
    Release(kRight);
    StepSeconds(0.1f);
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Ball));

    if (upset == Upset::Hurt) {
        PendingHurt{.damage = 2}.On(*player, Reaching());
    } else {
        Tap(KeyCode::Return);
        Step();
        ASSERT_TRUE(HXStage::IsPaused());
        const Vec2 held = player->position;
        StepSeconds(0.5f);
        // Exact equality holds because a paused stage must not move the rider at all.
        EXPECT_EQ(player->position, held);
        Tap(KeyCode::Escape);
        StepUntil([] { return HXStage::state == HXStageState::STATE_RUNNING; }, Frames(1));
    }

    // Both ball states count as riding, so passing from one to the other does not end the wait.
    StepUntil([&] { return !player->IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Ball_Inert); }, Frames(15));
    StepUntil([&] { return player->onGround && player->IsIn(&HXPlayer::State_Ground); }, Frames(6));
    Tap(kJump);
    StepSeconds(0.1f);
    EXPECT_GT(player->velocity.y, 0) << "it answers its keys again";
}

// GoogleTest needs unique names without spaces, hence "CrashingSled"; a full name reads
// "PipeAt30Hurt".
std::string NameOf(const testing::TestParamInfo<std::tuple<int, int, Upset>>& info) {
    const int ride = std::get<0>(info.param);
    const int rate = std::get<1>(info.param);
    return fmt::format("{}At{}{}", kRides[ride].name, rate,
                       std::get<2>(info.param) == Upset::Hurt ? "Hurt" : "Paused");
}

// The range follows the size of the table, so a new row is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Rides, RideAtFrameRate,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kRides))),
                                          testing::Values(30, 60, 144),
                                          testing::Values(Upset::Hurt, Upset::Pause)),
                         NameOf);

}  // namespace
}  // namespace headlong
