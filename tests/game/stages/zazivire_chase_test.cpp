#include <fmt/format.h>

#include <iostream>
#include <random>

#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/slot_data.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/shooter/player_ship.hpp"
#include "game/story/player_dialog.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kZazivireChase = 32;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class ZazivireChaseTest : public EveryHeroStageTest {};

// The ship takes the hero off the quay and the bot flies it by keys alone through the storm, the tenders'
// lanes and the mines, and shoots the crab off the fortress's stern; the escape brings the results, which are
// kept as the stage's own and raise its story flag.
TEST_P(ZazivireChaseTest, TheShipChasesTheFortressAndBeatsItsGuardToTheResults) {
    RunToResults({.scene = "ZazivireChase", .id = kZazivireChase, .clockLimit = kFirstRunClock});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ZazivireChaseTest, testing::ValuesIn(kEveryHero), HeroName);

/// How a first-time player flies who has played such games but looks at nothing: fire held down or tapped,
/// and Up or Down, chosen at random, for a fifth of a second to a second and a half at a time.
struct PlainPilot {
    bool tapsFire = false;
    unsigned seed = 0;
};

class ZazivireChasePlainPilotTest : public StageTest {
protected:
    static constexpr KeyCode kUp = KeyCode::UpArrow;
    static constexpr KeyCode kDown = KeyCode::DownArrow;
    static constexpr KeyCode kFire = KeyCode::X;
    static constexpr int kFewestTicksOnAStick = 12;
    static constexpr int kMostTicksOnAStick = 90;
    static constexpr int kTapEvery = 8;  ///< Ticks from one press of fire to the next.
    /// The crab wakes once the view is this near the end of the flight.
    static constexpr float kCrabWakes = 200;
    static constexpr int kFlightLimit = 60 * 200;

    /// Whether the pilot brings the ship, with the hero's lives, to where the crab wakes.
    bool ReachesTheCrab(PlainPilot pilot) {
        SlotData::character = HXCharacterID::ZERIV;
        Enter("ZazivireChase");
        const Ref<HXSchmupManager> segment = HXSchmupManager::current;
        const Ref<PlayerShip> ship = FindFirst<PlayerShip>();
        StepUntil([&] { return ship->targetPlayer && segment->player; }, 60 * 30);
        const Ref<HXPlayer> hero = ship->targetPlayer;
        const float crab = segment->nodes[segment->nodes.Count() - 1].position.x - kCrabWakes;
        std::mt19937 dice(pilot.seed);
        std::uniform_int_distribution<int> hold(kFewestTicksOnAStick, kMostTicksOnAStick);
        int frame = 0;
        int turn = 0;
        if (!pilot.tapsFire) Hold(kFire);
        StepUntil(
            [&] {
                if (frame >= turn) {
                    const bool up = dice() % 2 == 0;
                    up ? Hold(kUp) : Release(kUp);
                    up ? Release(kDown) : Hold(kDown);
                    turn = frame + hold(dice);
                }
                if (pilot.tapsFire) frame % kTapEvery == 0 ? Hold(kFire) : Release(kFire);
                ++frame;
                return !ship->targetPlayer || segment->ProxyPosition().x >= crab;
            },
            kFlightLimit);
        std::cout << fmt::format("{} seed {}: {} at x {:.0f}, {:.1f} s, lives {}, petals {}\n",
                                 pilot.tapsFire ? "tapping" : "holding", pilot.seed,
                                 ship->targetPlayer ? "reached the crab" : "game over",
                                 segment->ProxyPosition().x, frame / 60.0f, hero->lives, hero->health);
        for (const KeyCode key : {kUp, kDown, kFire}) Release(key);
        return static_cast<bool>(ship->targetPlayer);
    }
};

// A player new to the stage, firing and weaving at random, comes through the harbour, the tenders' lanes and
// the minefield to the crab in some of their tries, whether they hold fire or tap it.
TEST_F(ZazivireChasePlainPilotTest, APlainPilotReachesTheCrabInOneTryOfFourAtLeast) {
    int reached = 0;
    int tries = 0;
    for (const bool taps : {false, true}) {
        for (const unsigned seed : {1u, 2u, 3u, 4u}) {
            reached += ReachesTheCrab({.tapsFire = taps, .seed = seed}) ? 1 : 0;
            ++tries;
        }
    }
    EXPECT_GE(reached * 4, tries) << reached << " of " << tries;
}

}  // namespace
}  // namespace headlong
namespace headlong {
namespace {

class ZazivireChaseViewTest : public StageTest {};

// While Avu talks over the flight, her box never hides the ship: flown up under it, the box moves to the foot
// of the view, and flown back down there, it returns to the top.
TEST_F(ZazivireChaseViewTest, AvusBoxGivesWayToTheShipWhereverItFlies) {
    SlotData::character = HXCharacterID::ZERIV;
    Enter("ZazivireChase");
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    const Ref<PlayerDialog> box = FindObject<PlayerDialog>("Dialogue Box");
    StepUntil([&] { return segment->player && box->IsOpen(); }, 60 * 40);
    ASSERT_TRUE(box->IsOpen()) << "Avu speaks as the flight begins";
    const HXCamera& view = *HXCamera::stageCamera;
    int covered = 0;
    int frames = 0;
    const auto watch = [&](KeyCode stick) {
        Hold(stick);
        for (int i = 0; i < 90 && box->IsOpen(); ++i, ++frames) {
            Step();
            const Vec2 ship = segment->player->position;
            const Vec2 seen{(ship.x - view.left) / view.GetZoom(), (ship.y - view.top) / view.GetZoom()};
            const Rect panel = box->background->Bounds();
            if (box->object->LocalScale().y > 0.9f && panel.Contains(seen)) ++covered;
        }
        Release(stick);
    };
    watch(KeyCode::UpArrow);
    const float up = box->OpenY();
    watch(KeyCode::DownArrow);
    EXPECT_GT(frames, 120);
    EXPECT_LT(up, -200) << "at the ceiling the box is at the foot of the view";
    EXPECT_EQ(covered, 0) << "frames of the ship under the open box";
}

}  // namespace
}  // namespace headlong
