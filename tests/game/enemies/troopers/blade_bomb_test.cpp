/*
 * Drops BladeBombs from a pool and checks how they drift, arm, warn and explode. The placed object
 * serves as the pool's model and stays inactive; the bombs under test come from Spawn. A bomb
 * counts its ticks in genericTimer and sets landed once armed, and from then a blow, a touch or
 * the end of its fuse sets it off. Setting detectionRange to 0 keeps a bomb from chasing the hero,
 * so that a test can rely on where it is. The rolling kind counts only its ticks on the ground.
 */
#include "game/enemies/troopers/blade_bomb.hpp"

#include "game/hud/notices/warning.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class BladeBombTest : public PlayerTest {
protected:
    void Place(std::string_view model = "BladeBomb") {
        Play(HXCharacterID::ZERIV, fmt::format("- {{template: {}, name: Model, at: [600, -600]}}\n"
                                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                                               model));
        striker = FindObject<TestStriker>("Striker");
    }

    Ref<BladeBomb> Drop(Vec2 at) {
        const Ref<BladeBomb> bomb = BladeBomb::Spawn(at);
        EXPECT_TRUE(bomb);
        return bomb;
    }

    Ref<TestStriker> striker;
};

TEST_F(BladeBombTest, ThePlacedBombIsOnlyItsPoolsModel) {
    Place();
    // The lookup has to include inactive objects, since the model is expected to be off.
    EXPECT_FALSE(FindObject<BladeBomb>("Model", Inactive::Include)->object->IsActive());
    EXPECT_EQ(CountActive<BladeBomb>(), 0);
    const Ref<BladeBomb> bomb = Drop({1400, -600});
    EXPECT_TRUE(bomb->object->IsActive());
    EXPECT_EQ(bomb->activationMode, ALWAYS_ACTIVE);
    EXPECT_FALSE(bomb->landed);
}

TEST_F(BladeBombTest, UnarmedItShrugsOffBlowsAndFreezesButArmedABlowSetsItOff) {
    Place();
    const Ref<BladeBomb> bomb = Drop({1400, -500});
    bomb->detectionRange = 0;  // It stays put.
    // One plain blow and one freeze; neither may change its state while it is unarmed.
    for (const Hit& hit : {Hit{.damage = 5, .invincibility = 1}, Hit{.freezeTime = 300}}) {
        striker->Strike(bomb->position, hit);
        Step(2);
        EXPECT_TRUE(bomb->object->IsActive());
        EXPECT_FALSE(bomb->flash.on);
        EXPECT_EQ(bomb->state, &BladeBomb::State_Default);
    }
    EXPECT_EQ(CountActive<BigExplosion>(), 0);

    StepUntil([&] { return bomb->landed; });
    EXPECT_EQ(bomb->genericTimer, 41) << "armed once more than 40 ticks have passed";
    striker->Strike(bomb->position, Hit{.damage = 1, .invincibility = 1});
    Step();
    EXPECT_FALSE(bomb->object->IsActive());
    EXPECT_EQ(CountActive<BigExplosion>(), 1);
}

TEST_F(BladeBombTest, TwoArmedBombsThatTouchGoOffTogetherButAnUnarmedOneStaysInPlay) {
    Place();
    const Ref<BladeBomb> first = Drop({1400, -500});
    first->detectionRange = 0;
    // This head start of 20 ticks means the first bomb arms, at a count of 41, while the later two
    // stand near 21.
    Step(20);
    const Ref<BladeBomb> late = Drop({1600, -500});
    const Ref<BladeBomb> second = Drop({1800, -500});
    for (BladeBomb* bomb : {late.Get(), second.Get()}) bomb->detectionRange = 0;
    StepUntil([&] { return first->landed; });
    late->position = first->position + Vec2(20, 0);
    Step();
    EXPECT_FALSE(first->object->IsActive()) << "armed, it goes off at its unarmed neighbour";
    EXPECT_TRUE(late->object->IsActive());

    StepUntil([&] { return late->landed; });
    // Dropped in the same tick as the second bomb, the late one arms together with it, so this
    // pair meets armed.
    late->position = second->position + Vec2(-20, 0);
    // Counted beforehand because the blast of the first bomb may still be active.
    const int explosions = CountActive<BigExplosion>();
    Step();
    EXPECT_FALSE(late->object->IsActive());
    EXPECT_FALSE(second->object->IsActive());
    EXPECT_EQ(CountActive<BigExplosion>(), explosions + 2);
}

// Its warning stands from the drop, before it arms, so that a hero it falls beside has time to step clear.
TEST_F(BladeBombTest, AFloatingBombChasesTheHeroAndAloneGoesOffAtItsFuseUnderAWarningFromItsDrop) {
    Place();
    const Ref<BladeBomb> bomb = Drop({1100, -300});
    Step();
    ASSERT_EQ(CountActive<Warning>(), 1) << "signed as it is dropped";
    const Ref<Warning> warning = Warning::Active().First();
    EXPECT_EQ(warning->duration, BladeBomb::kFloatFuse);
    Step(9);
    EXPECT_GT(bomb->moveSpeed, 0);
    EXPECT_LT(Direction(bomb->targetAngle).y, 0) << "down towards the hero";
    bomb->detectionRange = 0;  // Left alone, it slows to a stop.
    StepUntil([&] { return bomb->landed; });
    EXPECT_EQ(CountActive<Warning>(), 1);
    EXPECT_EQ(bomb->moveSpeed, 0);
    const int frames = StepUntil([&] { return !bomb->object->IsActive(); });
    // Arming comes at a count of 41, so the whole fuse runs for about 421 ticks from the drop.
    EXPECT_EQ(frames, 380);
    EXPECT_EQ(CountActive<BigExplosion>(), 1);
    Step();
    EXPECT_FALSE(warning->object->IsActive()) << "the warning lasts as long as the fuse";
}

// Whoever keeps out of the sign is out of the blast: the sign is at least as wide and tall as the blast's
// box.
TEST_F(BladeBombTest, AnArmedBombsSignCoversAllThatItsBlastReaches) {
    Place();
    const Ref<BladeBomb> bomb = Drop({1100, -300});
    bomb->detectionRange = 0;
    StepUntil([&] { return bomb->landed; });
    ASSERT_EQ(CountActive<Warning>(), 1);
    // Half the sign's size is its reach from the centre, comparable with the offsets of the
    // blast's box: a sign 64 wide reaches 32 to a side.
    const Vec2 sign = Warning::Active().First()->warningBoxSize / 2.0f;
    bomb->Action_Bomb();
    ASSERT_EQ(CountActive<BigExplosion>(), 1);
    const HXHitBox& blast = BigExplosion::Active().First()->hbTouch;
    // The left offset is negated to give a distance, and the larger side counts, so a lopsided box
    // is covered too.
    EXPECT_GE(sign.x, Max(blast.right, -blast.left));
    EXPECT_GE(sign.y, Max(blast.top, -blast.bottom));
}

TEST_F(BladeBombTest, ABombTakenAgainFromThePoolDriftsOnAsItLastDid) {
    Place();
    const Ref<BladeBomb> bomb = Drop({1300, -500});
    StepUntil([&] { return bomb->landed; });
    const float angle = bomb->targetAngle;
    const float speed = bomb->moveSpeed;
    ASSERT_GT(speed, 0.5f);
    bomb->Action_Bomb();
    ASSERT_FALSE(bomb->object->IsActive());

    Ref<BladeBomb> again;
    // Spawn may hand out other bombs of the pool first, so it is asked up to kPoolSize times until
    // the same one comes round.
    for (int i = 0; i < BladeBomb::kPoolSize && again != bomb; ++i) again = Drop({1500, -300});
    ASSERT_EQ(again, bomb);
    EXPECT_FALSE(again->landed);
    EXPECT_EQ(again->genericTimer, 0);
    again->detectionRange = 0;
    const Vec2 from = again->position;
    Step();
    EXPECT_EQ(again->targetAngle, angle);
    // With no hero to chase it loses 0.25 of its speed in the first tick and then moves: a speed
    // of 2 would carry it 1.75.
    EXPECT_NEAR(Length(again->position - from), speed - 0.25f, 1e-4f);
}

TEST_F(BladeBombTest, ARollingBombSetsOffLeftAndArmsOnlyByItsTicksOnTheGround) {
    Place("Rolling BladeBomb");
    const Ref<BladeBomb> bomb = Drop({1600, -700});
    bomb->detectionRange = 0;
    StepUntil([&] { return bomb->onGround; });
    Step(10);
    EXPECT_LT(bomb->groundVel, 0) << "from rest it rolls left";
    EXPECT_FALSE(bomb->landed);
    bomb->onGround = false;  // A bump sends it up again, which pauses its count.
    bomb->position.y += 40;
    bomb->velocity.y = 2;
    const float onTheGround = bomb->genericTimer;
    int airborne = 0;
    while (!bomb->onGround && airborne < 100) {
        Step();
        ++airborne;
        // The landing tick is left out, as the count may go on again there.
        if (!bomb->onGround) {
            EXPECT_EQ(bomb->genericTimer, onTheGround);
        }
    }
    // Proves that the count was compared on several airborne ticks.
    EXPECT_GT(airborne, 5);
    StepUntil([&] { return bomb->landed; });
    EXPECT_GT(bomb->genericTimer, BladeBomb::kRollArming);
    EXPECT_LE(bomb->genericTimer, BladeBomb::kRollArming + 1);
}

}  // namespace
}  // namespace headlong
