/*
 * Checks what springs and the spring board do to a hero who lands on, runs into or stands on them.
 * Most tests place one spring relative to the start position, bring the hero to it and step until
 * its state or the hero's speed changes; a few call the spring's own methods directly. The last
 * test loads the game's scenes one after another and tries their upright springs in place, so it
 * also depends on scene content.
 */
#include "game/gimmicks/launchers/spring.hpp"

#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/launchers/spring_board.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/spark.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/slot_data.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class SpringTest : public PlayerTest {
protected:
    // The offset is counted from the hero's start, and fields is a YAML map that overrides values
    // of the Spring component; the default {} keeps the template's own.
    Ref<Spring> PlaceSpring(std::string_view templateName, Vec2 offset, std::string_view fields = "{}") {
        const Vec2 at = kStart + offset;
        return Place<Spring>(
            fmt::format("{{template: {}, at: [{}, {}], Spring: {}}}", templateName, at.x, at.y, fields));
    }
};

TEST_F(SpringTest, AnUprightSpringThrowsUpKeepingTheRunAndIsIdleAgainOnTick19) {
    Play(HXCharacterID::ZERIV);
    const auto spring = PlaceSpring("Spring", {200, -16});
    Step();
    player->position = spring->position + Vec2(-20, 80);
    player->velocity = {3, 0};
    player->onGround = false;
    player->state = &HXPlayer::State_InAir;
    StepUntil([&] { return spring->state == Spring::STATE_BOUNCE; }, 120);
    EXPECT_EQ(player->velocity.x, 3);
    EXPECT_NEAR(player->velocity.y, 10, 0.5);  // With one tick of gravity.
    EXPECT_EQ(player->currentAnimation, "Spring");
    EXPECT_EQ(CountActive<Spark>(), 6);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Spring"), 1);
    EXPECT_FALSE(spring->colliderSpring->IsEnabled());
    // StepUntil returns how many ticks it took, so this pins the length of the bounce: idle again
    // on the 19th tick after it was first seen bouncing.
    EXPECT_EQ(StepUntil([&] { return spring->state == Spring::STATE_IDLE; }), 19);
}

TEST_F(SpringTest, SideSpringsThrowBackAndLockTheInput) {
    Play(HXCharacterID::DADAZ);
    const auto spring = PlaceSpring("Spring", {200, 16}, "{angle: 90}");
    Step();
    // A turn of 90 makes the spring face left, against a hero running right. Were the type wrong,
    // the checks below would mean nothing, so the test ends here.
    ASSERT_EQ(spring->springType, Spring::SPRING_LEFT);
    Hold(kRight);
    StepUntil([&] { return spring->state == Spring::STATE_BOUNCE; }, 120);
    EXPECT_EQ(player->groundVel, -10);
    EXPECT_EQ(player->inputLock, 15);  // Sixteen, less the tick that has passed.
    EXPECT_EQ(player->direction, FACING_LEFT);
}

TEST_F(SpringTest, ASpringAtAnAngleThrowsAlongIt) {
    Play(HXCharacterID::ZERIV);
    const auto spring = PlaceSpring("Spring", {2000, 400}, "{angle: 10}");
    // Hit_Up is called directly, without a tick in between, so no gravity enters the result. At 10
    // degrees the throw of 10 splits into about -1.74 across and 9.85 up: a positive angle leans
    // it left.
    spring->Hit_Up(*player, 1);
    EXPECT_FLOAT_EQ(player->velocity.x, -SinDeg(10) * 10);
    EXPECT_FLOAT_EQ(player->velocity.y, CosDeg(10) * 10);

    const auto diagonal = PlaceSpring("Diagonal Spring", {2400, 400});
    Step();
    // A diagonal spring has the same type as an upright one, so code that wants only upright
    // springs has to look at the diagonal flag too, as the scene sweep below does.
    EXPECT_EQ(diagonal->springType, Spring::SPRING_UP);
    diagonal->Hit_Up(*player, 1.5f);
    EXPECT_EQ(player->velocity, Vec2(12, 18));
}

TEST_F(SpringTest, APlayerInVictoryIsNeverThrown) {
    Play(HXCharacterID::ZERIV);
    const auto spring = PlaceSpring("Spring", {0, -16});
    // Raised by 60, the hero comes down towards the spring during the 40 ticks, with only the
    // victory state to keep it from being thrown.
    player->position.y += 60;
    player->state = &HXPlayer::State_Victory;
    Step(40);
    EXPECT_EQ(spring->state, Spring::STATE_IDLE);
}

TEST_F(SpringTest, ABrokenSpringScattersItsGlassAndIsGone) {
    Play(HXCharacterID::ZERIV);
    const auto spring = PlaceSpring("Spring", {0, -16});
    Step();
    spring->DestroySpring();
    EXPECT_EQ(CountActive<Glass>(), 14);
    // The shards are there as soon as DestroySpring returns, but the spring is looked for only
    // after a further tick.
    Step();
    EXPECT_FALSE(Spring::Active().Count());
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Glass Break"), 1);
}

TEST_F(SpringTest, ASpringBoardThrowsAHardLandingFromItsFarEnd) {
    Play(HXCharacterID::ZERIV, "- {template: Spring Board, at: [1400, -786]}");
    const auto board = SpringBoard::Active().First();
    // The hero starts 50 to the right of the board's position and 160 above it, already falling at
    // 12, which makes the landing a hard one.
    player->position = board->position + Vec2(50, 160);
    player->velocity = {0, -12};
    player->onGround = false;
    player->state = &HXPlayer::State_InAir;
    const int frames = StepUntil([&] { return player->velocity.y > 10; }, 240);
    EXPECT_GT(frames, 10);
    EXPECT_FALSE(board->playerIsOnTheBoard);
    EXPECT_EQ(player->currentAnimation, "Spring");
}

constexpr int kLongestDrop = 6 * 60;  ///< Frames that a scene may take to drop its hero in.

// Every upright spring that a scene places throws a hero who stands on it: one flush with a floor that runs
// on under it would hold him on the floor instead.
TEST_F(SpringTest, EveryUprightSpringInEverySceneThrowsAHeroWhoStandsOnIt) {
    // Failures are gathered instead of asserted on the spot, so one run names all the springs that
    // hold their hero.
    std::vector<std::string> held;
    int springs = 0;
    for (const std::string& scene : Scenes::Names()) {
        ReleaseAll();
        // The character has to be chosen before Load, which brings the hero into the scene.
        SlotData::character = HXCharacterID::ZERIV;
        Load(scene);
        StepSeconds(2);
        const Ref<HXPlayer> hero = HXStage::currentStage && HXStage::objectsRegistered
                                       ? HXStage::currentStage->GetPlayerInstance_HXPlayer()
                                       : nullptr;
        // A scene without a running stage or without a hero has nobody to throw and is passed
        // over.
        if (!hero) continue;
        // A scene that carries the hero in by air has her stand on its floor first.
        for (int wait = 0; wait < kLongestDrop && !hero->onGround; ++wait) Step();
        for (const Ref<Spring>& spring : FindAll<Spring>(Inactive::Include)) {
            if (spring->springType != Spring::SPRING_UP || spring->diagonal) continue;
            ++springs;
            // One that the stage switches on later, such as the way out of a fight, is tried switched on.
            spring->object->SetActive(true);
            // Whatever these three ticks do to the hero, even a throw, is overwritten below, where
            // position, speeds and state are all set afresh.
            hero->position = spring->position + Vec2(0, 48);
            Step(3);
            const float top = spring->position.y + spring->hbSolid.top;
            // The hero's position is its middle, so adding halfHeight to the top of the solid box
            // puts its feet exactly on the spring.
            hero->position = {spring->position.x, top + hero->halfHeight};
            hero->velocity = {0, 0};
            hero->groundVel = 0;
            hero->onGround = true;
            hero->state = &HXPlayer::State_Ground;
            bool thrown = false;
            for (int tick = 0; tick < 30 && !thrown; ++tick) {
                Step();
                // Standing still gives no upward speed, so more than 4 within 30 ticks can be told
                // from a hero merely resting there.
                thrown = hero->velocity.y > 4;
            }
            if (!thrown) {
                const Ref<Collider> floor = hero->colliderGround;
                held.push_back(fmt::format("{} at {}, standing on {}", scene, spring->position.x,
                                           floor ? floor->object->name : "nothing"));
            }
        }
    }
    // Guards against an empty sweep: if no scene loaded a hero or held a spring, the list below
    // would be empty as well and the test would pass for nothing.
    EXPECT_GT(springs, 0);
    EXPECT_THAT(held, testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
