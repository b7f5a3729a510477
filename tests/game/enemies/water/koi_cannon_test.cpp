/*
 * Follows a leaping fish through one full round: hidden, jumping, hanging, shooting, falling and
 * hidden again. `Meet` places it at a distance from the hero, and that distance decides whether it
 * leaps at all: 160 pixels is near enough, 400 is not. Times are measured by the ticks that
 * `StepUntil` returns.
 */
#include "game/enemies/water/koi_cannon.hpp"

#include "engine/render/renderer.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class KoiCannonTest : public PlayerTest {
protected:
    /// Once the hero stands ready, as a placed one would be met.
    void Meet(Vec2 at) {
        Play(HXCharacterID::ZERIV, "- {name: Striker, TestStriker: {}, at: [0, -200]}");
        HXStage::timeEnabled = true;
        striker = FindObject<TestStriker>("Striker");
        koi = Place<KoiCannon>(fmt::format("{{template: KoiCannon, at: [{}, {}]}}", at.x, at.y));
        Step();
        HXStage::ValidateStageListPos(koi);
    }

    // The first part stands for the whole body.
    bool Shown() const { return koi->parts[0]->object->IsActive(); }

    Ref<KoiCannon> koi;
    Ref<TestStriker> striker;
};

TEST_F(KoiCannonTest, LeapsHangsFifteenTicksShootsDownBothWaysHangsTwentyFiveMoreAndHidesThirty) {
    Meet(kStart + Vec2(160, 0));
    const Vec2 start = koi->start;
    StepUntil([&] { return koi->state == &KoiCannon::State_Jumping; });
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(koi->hbWeakpoint.enabled);
    EXPECT_EQ(koi->activationMode, ALWAYS_ACTIVE);
    StepUntil([&] { return koi->velocity.y <= 0; });
    EXPECT_GT(koi->position.y, start.y + 150) << "a leap of some 160 pixels";
    // The tick on which it stops rising is its first at the top.
    const int aim = 1 + StepUntil([&] { return koi->state == &KoiCannon::State_Falling; });
    EXPECT_EQ(aim, 15);
    EXPECT_NEAR(koi->angle, -90, 10) << "nose down";
    std::vector<Vec2> shots;
    // Read on the very tick the falling state begins, and in order: the shot to the left comes
    // first, the one to the right second, both downwards.
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) shots.push_back(shot.velocity);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0], Vec2(-6, -6));
    EXPECT_EQ(shots[1], Vec2(6, -6));
    const Vec2 top = koi->position;
    // The falling state starts with a wait at the top, so 25 ticks later the position has not
    // changed at all.
    Step(25);
    EXPECT_EQ(koi->position, top) << "it hangs";
    StepUntil([&] { return koi->state == &KoiCannon::State_Default; });
    EXPECT_EQ(koi->position, start);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(koi->hbWeakpoint.enabled);
    // Thirty ticks of hiding, and the leap on the one after.
    const int hidden = StepUntil([&] { return koi->state == &KoiCannon::State_Jumping; });
    EXPECT_EQ(hidden, 31) << "the hero stays near, so it leaps again as soon as it may";
}

TEST_F(KoiCannonTest, HiddenItTakesNoBlowsLeapingItLandsOnTheGroundAndBeatenItLeavesACore) {
    Meet(kStart + Vec2(400, 0));
    striker->Strike(koi->position, 100);
    Step(2);
    EXPECT_EQ(koi->health, 3) << "hidden, it cannot be struck";
    EXPECT_EQ(koi->state, &KoiCannon::State_Default) << "the hero is too far";
    // The blow hit nothing. Left armed, the striker could still catch the fish when it leaps from
    // that spot.
    striker->armed = false;

    // This brings the hero from 400 pixels away to 100.
    player->position.x += 300;
    StepUntil([&] { return koi->state == &KoiCannon::State_Falling; });
    float lowest = koi->position.y;
    // The state is looked at before the height is recorded, because on leaving the fall the fish
    // is put back at its start, and that position must not count as part of the fall.
    StepUntil([&] {
        if (koi->state != &KoiCannon::State_Falling) return true;
        lowest = Min(lowest, koi->position.y);
        return false;
    });
    EXPECT_EQ(koi->state, &KoiCannon::State_Default);
    EXPECT_GT(lowest, -800) << "falling, the floor stopped it";

    StepUntil([&] { return koi->state == &KoiCannon::State_Falling; });
    // Cleared so that the blow counts; this time the fish is out and can be struck.
    koi->invincibility = 0;
    striker->Strike(koi->position, Hit{.damage = 100, .knockback = {2, 4}});
    StepUntil([&] { return CountActive<ItemCore>() > 0; });
}

}  // namespace
}  // namespace headlong
