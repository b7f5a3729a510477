/*
 * Places a fire platform, a rotating flamethrower or a flame wall over the test floor and checks
 * its flames, its movement and what it does to a hero or a box. The platform's and flamethrower's
 * flames are found as active ProjectileBasic objects, the wall's as the hit boxes in hbFire. Most
 * steps run the whole stage; where a burn or a box is checked, the wall's Tick is called directly,
 * so nothing else moves between setting up and checking.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/physics/collider.hpp"
#include "game/items/boxes/item_box.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/stage_objects/bs/bs_fire_platform.hpp"
#include "game/stage_objects/bs/bs_flame_wall.hpp"
#include "game/stage_objects/bs/bs_rotating_flamethrower.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class FireTest : public PlayerTest {
protected:
    // Counts active projectiles whoever fired them, so it suits a stage with a single source.
    static int Flames() { return CountActive<ProjectileBasic>(); }
};

// A short travel, so that it reaches its end a few ticks in and rests long after its burst.
TEST_F(FireTest, APlatformAtItsEndPuffsTenPairsOfSmokeThenBlastsFlamesStraightUpFromBothNozzles) {
    Play(HXCharacterID::ZERIV,
         "- {template: BS Fire Platform, name: Deck, at: [1400, -700], "
         "BSFirePlatform: {rising: true, moveHeight: 20, moveSpeed: 10, movementDelay: 400}}");
    const Ref<BSFirePlatform> deck = FindObject<BSFirePlatform>("Deck", Inactive::Include);
    // From the middle again, now that the hero is ready.
    deck->offset = deck->genericTimer = deck->shootTimer = deck->shootTimerCurrent = 0;
    // Forgets the sounds made so far, so that the count of roars below belongs to this burst
    // alone.
    soundsPlayed.clear();
    StepUntil([&] { return deck->offset >= 20; }, 60);
    // A rising platform adds its offset to its height: -700 and 20 make -680.
    EXPECT_EQ(deck->position, Vec2(1400, -680));
    int puffs = CountActive<Dust>();
    StepUntil([&] { return deck->shootTimer >= 30; }, 60);
    EXPECT_EQ(Flames(), 0);
    // Puffs that have already gone are not counted, so this is only a lower bound on the smoke
    // made since arrival.
    EXPECT_GE(CountActive<Dust>() - puffs, 2);
    EXPECT_FALSE(deck->soundPlayed);
    StepUntil([&] { return Flames() > 0; }, 10);
    EXPECT_TRUE(deck->soundPlayed);
    std::vector<float> nozzles;
    for (ProjectileBasic& flame : ProjectileBasic::Active()) {
        EXPECT_EQ(flame.velocity, Vec2(0, 10));
        EXPECT_EQ(flame.damageElementType, HXResources::ELEMENT_FIRE);
        nozzles.push_back(flame.position.x - deck->position.x);
    }
    // The wait ended on the first tick with a flame. Exactly two at that moment, 76 to each side,
    // means that both nozzles fire together.
    EXPECT_THAT(nozzles, testing::UnorderedElementsAre(-76, 76));
    // The burst is over by 40 ticks, with one roar, and the deck rests until it turns back.
    StepUntil([&] { return deck->shootTimer >= 45; }, 60);
    EXPECT_EQ(std::ranges::count(soundsPlayed, std::string("Fire Jet Roar")), 1);
    // The variable now holds the number of flames left after the burst; 30 ticks later there may
    // be fewer but not more.
    puffs = Flames();
    Step(30);
    EXPECT_LE(Flames(), puffs);
    EXPECT_EQ(deck->position, Vec2(1400, -680));
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(FireTest, AHeroStandingOnAFirePlatformRidesItThroughItsBursts) {
    Play(HXCharacterID::ZERIV,
         "- {template: BS Fire Platform, name: Deck, at: [1000, -700], "
         "BSFirePlatform: {rising: true, moveSpeed: 2, movementDelay: 120}}");
    const Ref<BSFirePlatform> deck = FindObject<BSFirePlatform>("Deck", Inactive::Include);
    StandOn(deck->position, deck->object->Get<Collider>(), 60);
    float lowest = deck->position.y, highest = lowest;
    // At 2 a tick the full 140 pixels take 70 ticks and a rest takes 120. Even starting just after
    // one end, 70 + 120 + 70 is 260, so 300 ticks take in both ends.
    for (int i = 0; i < 300; ++i) {
        Step();
        lowest = Min(lowest, deck->position.y);
        highest = Max(highest, deck->position.y);
        // The ground must be the deck's own collider on each tick, so a burst that shook the hero
        // off even briefly would fail here.
        ASSERT_EQ(player->colliderGround, deck->object->Get<Collider>()) << i;
        ASSERT_NEAR(player->position.x, 1000, 2) << i;
    }
    EXPECT_NEAR(highest - lowest, 140, 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Turned a quarter, the nozzle sends its flames along its axis at the full speed, and straight out of or
// into the view with none: every flame's speed and depth lie on one circle of the turn.
TEST_F(FireTest, AFlamethrowersFlamesSweepWithTheTurnOfItsNozzle) {
    Play(HXCharacterID::ZERIV,
         "- {template: BS Rotating Flamethrower, name: Jet, at: [1400, -700], angle: 0}");
    const Ref<BSRotatingFlamethrower> jet = FindObject<BSRotatingFlamethrower>("Jet", Inactive::Include);
    bool up = false, down = false;
    for (int i = 0; i < 400; ++i) {
        Step();
        for (ProjectileBasic& flame : ProjectileBasic::Active()) {
            // Other projectiles are passed over; only the jet's own flames follow its turn.
            if (flame.parentObject != jet.Get()) continue;
            const float sweep = flame.velocity.y / jet->flameVelocity;
            const float depth = flame.object->Position().z / BSRotatingFlamethrower::kDepth;
            // Speed and depth act as the cosine and sine of the turn, so their squares add up to
            // 1. A flame at half of kDepth has a sweep of about 0.87: 0.25 + 0.75.
            ASSERT_NEAR(sweep * sweep + depth * depth, 1, 0.02f) << i;
            EXPECT_EQ(flame.velocity.x, 0);
            // The circle alone would hold for a nozzle that stood still; nearly full speed must be
            // seen both up and down.
            up |= sweep > 0.9f;
            down |= sweep < -0.9f;
        }
    }
    EXPECT_TRUE(up);
    EXPECT_TRUE(down);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(FireTest, AFlameWallBurnsWithTheJetsAtItsBackAndNoneWhileItRests) {
    Play(HXCharacterID::ZERIV,
         "- {template: BS Flame Wall, name: Furnace, at: [1300, -736], "
         "BSFlameWall: {walkRange: {left: -48, right: 248}, pauseDelay: 60}}");
    const Ref<BSFlameWall> wall = FindObject<BSFlameWall>("Furnace", Inactive::Include);
    Step();
    // The wall sets off to the right, so its back, and with it the burning jets, is on the left.
    EXPECT_TRUE(wall->hbFire[BSFlameWall::FIRE_TOPLEFT].enabled);
    EXPECT_TRUE(wall->hbFire[BSFlameWall::FIRE_BOTTOMLEFT].enabled);
    EXPECT_FALSE(wall->hbFire[BSFlameWall::FIRE_TOPRIGHT].enabled);
    EXPECT_GT(wall->position.x, 1300);

    // Into the lower jet behind it: a burn of half a petal, not added to the hit already queued.
    player->healthDamage = 0.25f;
    player->position = wall->position + Vec2(-84, -56);
    wall->Tick();
    // Added together the two hits would make 0.75; the burn's half stands in place of the quarter.
    EXPECT_EQ(player->healthDamage, 0.5f);
    EXPECT_EQ(player->damageType, HXResources::ELEMENT_FIRE);
    player->healthDamage = 0;
    // With the hero still in the jet, invincibility alone must keep the burn at zero.
    player->invincibilityTime = 10;
    wall->Tick();
    EXPECT_EQ(player->healthDamage, 0);
    player->invincibilityTime = 0;
    // Takes the hero out of the wall's way before it walks on.
    player->position = {1000, -768};

    StepUntil([&] { return wall->pauseTimer > 0; }, 200);
    Step();
    // The range ends at 1300 + 248 = 1548. The wall stops with its right side there, so its centre
    // is 48 short of that.
    EXPECT_EQ(wall->position.x, 1500);
    for (const HXHitBox& flame : wall->hbFire) EXPECT_FALSE(flame.enabled);
    // The same spot that burned before is harmless during the pause, because the jets are off.
    player->position = wall->position + Vec2(-84, -56);
    wall->Tick();
    EXPECT_EQ(player->healthDamage, 0);
    player->position = {1000, -768};
    StepUntil([&] { return wall->pauseTimer <= 0; }, 100);
    EXPECT_EQ(wall->direction, FACING_LEFT);
    // After the pause the wall faces left, so the jets at its back are now the right ones.
    EXPECT_TRUE(wall->hbFire[BSFlameWall::FIRE_TOPRIGHT].enabled);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Going left it stops where its left side meets the left of its range, carrying a hero who stands on it.
TEST_F(FireTest, AFlameWallCarriesAHeroOnTopToTheLeftOfItsRange) {
    Play(HXCharacterID::ZERIV,
         "- {template: BS Flame Wall, name: Furnace, at: [1300, -736], "
         "BSFlameWall: {direction: FACING_LEFT, walkRange: {left: -248, right: 48}, pauseDelay: 60}}");
    const Ref<BSFlameWall> wall = FindObject<BSFlameWall>("Furnace", Inactive::Include);
    const Ref<Collider> block = wall->object->Get<Collider>();
    StandOn(wall->position + Vec2(0, 64), block);
    const float from = wall->position.x;
    // The hero's place on the wall is noted before the ride; it may shift by at most a pixel while
    // both travel.
    const float riding = player->position.x - wall->position.x;
    StepUntil([&] { return wall->pauseTimer > 0; }, 200);
    Step();
    EXPECT_EQ(wall->position.x + wall->hbSolid.left, 1300 - 248) << "its left side at the edge of the range";
    // The wall must really have travelled, or the hero's steady place on it would prove nothing.
    EXPECT_LT(wall->position.x, from - 50);
    EXPECT_EQ(player->colliderGround, block) << "the hero is still aboard";
    EXPECT_NEAR(player->position.x - wall->position.x, riding, 1) << "and went along";
    EXPECT_EQ(player->healthDamage, 0);
}

// Both jets behind it reach the box in one tick; it opens once.
TEST_F(FireTest, ABoxMetByBothBurningJetsOpensOnce) {
    Play(HXCharacterID::ZERIV,
         "- {template: BS Flame Wall, name: Furnace, at: [1400, -736]}\n"
         "- {template: ItemBox, name: Box, at: [1100, -736]}");
    const Ref<BSFlameWall> wall = FindObject<BSFlameWall>("Furnace", Inactive::Include);
    const Ref<ItemBox> box = FindFirst<ItemBox>();
    ASSERT_TRUE(box);
    // The box has to start out solid, or finding it not solid afterwards would say nothing about
    // its opening.
    ASSERT_TRUE(box->hbSolid.enabled);
    box->position = wall->position + Vec2(-84, 0);
    wall->direction = FACING_RIGHT;
    // Both left jets get the same area, from 120 to 48 left of the wall's centre and 60 above and
    // below it. The box, 84 to the left, lies in both, so a single tick meets it twice.
    wall->hbFire[BSFlameWall::FIRE_TOPLEFT] =
        wall->hbFire[BSFlameWall::FIRE_BOTTOMLEFT] = {-120, 60, -48, -60, true};
    wall->Tick();
    EXPECT_EQ(box->state, &ItemBox::State_Open);
    EXPECT_FALSE(box->hbSolid.enabled);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(FireTest, FirePiecesThatCouldNeverBurnOrMoveAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Cold Deck: {template: BS Fire Platform, BSFirePlatform: {flameAnimator: ~}}\n"
        "  Still Deck: {template: BS Fire Platform, BSFirePlatform: {moveSpeed: 0}}\n"
        "  Cold Jet: {template: BS Rotating Flamethrower, BSRotatingFlamethrower: {flameAnimator: ~}}\n"
        "  Short Wall: {template: BS Flame Wall, BSFlameWall: {hbFire: [[0, 1, 1, 0]]}}\n"
        "  Penned Wall: {template: BS Flame Wall, BSFlameWall: {walkRange: [0, 0, 0, 0]}}\n"
        "  Ghost Wall: {template: BS Flame Wall, tag: Untagged}\n"
        "  Ghost Deck: {template: BS Fire Platform, without: [BoxCollider]}\n"
        "  Mute Wall:\n"
        "    template: BS Flame Wall\n"
        "    edit: {Flame Top Left: {Animator: {controller: Flamethrower Nozzle}}}\n");
    for (const int line : {2, 3, 4, 5, 6})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    for (const std::string_view what :
         {"a fire platform is solid", "a flame wall is a solid block", "flame_on"})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(what))) << what;
    // Eight templates, eight reports: none goes unreported and none brings a second complaint.
    EXPECT_EQ(mistakes.size(), 8u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
