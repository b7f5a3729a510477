/*
 * Drives one flyer seat tick by tick through boarding, aiming, the swing of the bat, the flight,
 * the drop and the way back to its place. Most tests spawn a stall with Start, which also looks up
 * the flyer, and then board through Load; Start has to come first because both seat helpers read
 * the flyer's position. After that they tap attack and follow the ride by comparing flyer->state
 * with its state functions. The park test loads a whole scene instead and so looks the flyer up
 * itself.
 */
#include "game/stage_objects/zl/zl_baseball_flyer.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

constexpr Vec2 kStall{1400, -800};

class ZLBaseballFlyerTest : public PlayerTest {
protected:
    void Start(HXCharacterID hero, std::string_view direction = "FACING_RIGHT") {
        // The doubled braces are fmt's escapes for literal ones; just the two coordinates and the
        // direction are filled in.
        Play(hero, fmt::format("- {{template: Zaz Edud Batting Stall, at: [{}, {}], "
                               "edit: {{Flyer: {{ZLBaseballFlyer: {{direction: {}}}}}}}}}",
                               kStall.x, kStall.y, direction));
        flyer = FindObject<ZLBaseballFlyer>("Flyer");
    }

    /// Puts the hero over the seat, moving at `rise`, for a tick.
    void PassThroughTheSeat(float rise) {
        // The hero is put 20 pixels above the seat each time, so the sign of `rise` is what
        // separates a pass that boards (-3) from one that does not (6).
        player->position = flyer->position + Vec2(0, 20);
        player->onGround = false;
        player->velocity = {0, rise};
        Step();
    }

    void Load() {
        PassThroughTheSeat(-3);
        ASSERT_EQ(flyer->TargetPlayer(), player.Get());
    }

    Ref<ZLBaseballFlyer> flyer;
};

// The seat shows who rides it; Vadod leaves her bike hanging above her and rides on foot.
TEST_F(ZLBaseballFlyerTest, AHeroFallingIntoTheSeatIsLoadedButOneRisingThroughItIsNot) {
    struct Case {
        HXCharacterID hero;
        // Index into the flyer's characterSprites.
        int picture;
    };
    for (const Case c : {Case{HXCharacterID::ZERIV, 1}, Case{HXCharacterID::DIZIRADAV, 2},
                         Case{HXCharacterID::DADAZ, 3}, Case{HXCharacterID::RERIR, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.hero));
        Start(c.hero);
        // The rising pass comes first, on the same empty seat, so a refusal here can only come
        // from the upward speed.
        PassThroughTheSeat(6);
        EXPECT_FALSE(flyer->TargetPlayer());
        Load();
        // The ball state and the seat's picture are checked one tick after the boarding itself.
        Step();
        EXPECT_EQ(player->state, &HXPlayer::State_Ball);
        EXPECT_EQ(flyer->object->Get<SpriteRenderer>()->sprite, flyer->characterSprites[c.picture]);
        // This hero boards as one character and rides as another: the ID changes to VADOD, the
        // energy drops below 1 and exactly one disc is left active.
        if (c.hero == HXCharacterID::DIZIRADAV) {
            EXPECT_EQ(player->characterID, HXCharacterID::VADOD);
            EXPECT_LT(player->energy, 1);
            EXPECT_EQ(CountActive<VadodJumpDisc>(), 1);
        }
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

TEST_F(ZLBaseballFlyerTest, ItsAimSwaysThroughSixtyDegreesAboveTheWayItFacesEvery120Ticks) {
    struct Case {
        std::string_view direction;
        float low, high;
    };
    // Left is right mirrored about the vertical: 180 - 70 = 110 and 180 - 10 = 170.
    for (const Case c : {Case{"FACING_RIGHT", 10, 70}, Case{"FACING_LEFT", 110, 170}}) {
        SCOPED_TRACE(c.direction);
        Start(HXCharacterID::ZERIV, c.direction);
        Load();
        // Both start outside the range of the aim, so the first tick replaces them.
        float low = 360, high = -360;
        // A whole sway is sampled, so both ends are met wherever in it the hero boards.
        for (int i = 0; i < 120; ++i) {
            Step();
            low = Min(low, flyer->launchAngle);
            high = Max(high, flyer->launchAngle);
        }
        EXPECT_NEAR(low, c.low, 0.1f);
        EXPECT_NEAR(high, c.high, 0.1f);
    }
}

// The bat swings for 8 ticks and shakes the seat for 13 more before it flies, hero aboard, along the aim.
TEST_F(ZLBaseballFlyerTest, TheSwingSendsItFlyingAlongTheAimAtFortyPixelsATickOnItsTwentySecondTick) {
    Start(HXCharacterID::ZERIV);
    Load();
    Step(10);
    Tap(kAttack);
    // Read once the key has been tapped; the flight must match it to within a degree, so the aim
    // may not sway on during the swing.
    const float aim = flyer->launchAngle;
    int ticks = 0;
    // The cap of 60 ends the loop even if the flight never starts, and the count below then fails.
    while (flyer->state != &ZLBaseballFlyer::State_Flying && ticks < 60) {
        Step();
        ++ticks;
    }
    // 8 ticks of swing and 13 of shaking make 21, so the flight begins on the next one.
    EXPECT_EQ(ticks, 22);
    EXPECT_NEAR(AngleOf(flyer->velocity), aim, 1);
    EXPECT_NEAR(Length(flyer->velocity), ZLBaseballFlyer::kFlightSpeed, 1);
    Step();
    EXPECT_EQ(player->position, flyer->position);
    EXPECT_EQ(player->state, &HXPlayer::State_Ball);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(ZLBaseballFlyerTest, InFlightItStrikesAnEnemyForTwentyAndHangsThreeTicksBeforeFlyingOn) {
    Start(HXCharacterID::ZERIV);
    Load();
    Tap(kAttack);
    StepUntil([&] { return flyer->state == &ZLBaseballFlyer::State_Flying; }, 60);
    const Vec2 flight = flyer->velocity;
    // PlaceTarget takes an offset from the hero, hence the subtraction. At about 40 pixels a tick
    // the enemy, 400 ahead on the flight line, is met after some 10 ticks, well inside the 20
    // allowed below.
    const Ref<TestEnemy> target =
        PlaceTarget(flyer->position + Normalized(flight) * 400.0f - player->position);
    const float health = target->health;
    // Stops on the very tick of the strike, when hitStun turns positive, so that the position and
    // speed read next are those of the hang's start.
    for (int i = 0; i < 20 && flyer->hitStun <= 0; ++i) StepWith(*target, 1);
    EXPECT_FLOAT_EQ(target->health, health - 20);
    const Vec2 held = flyer->position;
    const Vec2 speed = flyer->velocity;
    // Two ticks on, the seat is still held; two more take it past the third tick of the hang, and
    // it must have moved.
    StepWith(*target, 2);
    EXPECT_EQ(flyer->position, held);
    StepWith(*target, 2);
    EXPECT_NE(flyer->position, held);
    EXPECT_FLOAT_EQ(target->health, health - 20) << "struck twice in one pass";
    // Only the horizontal speed has to survive the hang unchanged.
    EXPECT_EQ(flyer->velocity.x, speed.x);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// It drops the hero off where it lands, falls away through the floor and is back in place, empty, out of
// view.
TEST_F(ZLBaseballFlyerTest, ItDropsTheHeroWhereItLandsAndComesBackToItsPlaceOutOfView) {
    Start(HXCharacterID::ZERIV);
    Load();
    Tap(kAttack);
    StepUntil([&] { return flyer->state == &ZLBaseballFlyer::State_Falling; }, 400);
    EXPECT_FALSE(flyer->TargetPlayer());
    EXPECT_NE(player->state, &HXPlayer::State_Ball);
    // The flyer's own place is 72 pixels above the point where the stall is put: (1400, -728) for
    // a stall at (1400, -800).
    const Vec2 placed = kStall + Vec2(0, 72);
    StepUntil([&] { return flyer->state == &ZLBaseballFlyer::State_Default; }, 600);
    EXPECT_EQ(flyer->position, placed);
    EXPECT_FALSE(flyer->hbAttack.enabled);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// In the park, the stall bats the hero on across the scrambler's hollow, low or high, to land on its feet.
TEST_F(ZLBaseballFlyerTest, InTheParkItBatsTheHeroOnAcrossTheHollowAtAnyAim) {
    // Near the low end, the middle and the high end of the 10 to 70 degree sway; 12 and 68 stay
    // inside it so that the wait below can be met.
    for (const float aim : {12.0f, 40.0f, 68.0f}) {
        SCOPED_TRACE(aim);
        PlayIn("ZazEdud", HXCharacterID::ZERIV);
        // The flyer may still be inactive this early in the scene, so inactive objects are
        // searched too.
        flyer = FindObject<ZLBaseballFlyer>("Flyer", Inactive::Include);
        ASSERT_TRUE(flyer);
        // Once the title card has gone and the keys are the hero's.
        StepUntil([&] { return player->inputMethod == &HXPlayer::GetInputFromPlayer1; }, 900);
        player->position = flyer->position + Vec2(-200, 0);
        Step(10);
        Load();
        // 200 ticks hold more than one full sway of 120. The aim covers 60 degrees up and 60 down
        // in that time, about one a tick, so it does not skip the window of 2 degrees either side.
        StepUntil([&] { return Abs(flyer->launchAngle - aim) < 2; }, 200);
        Tap(kAttack);
        StepUntil([&] { return flyer->state == &ZLBaseballFlyer::State_Falling; }, 600);
        // The seat lets go in the air or on the ground, so the landing is awaited separately
        // before the hero's place is judged.
        StepUntil([&] { return player->onGround; }, 600);
        EXPECT_GT(player->position.x, 7000);
        EXPECT_FALSE(player->IsKOd());
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
