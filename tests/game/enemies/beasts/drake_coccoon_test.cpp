/*
 * Hangs a cocoon from a web held by three knots and brings it down in two ways: by cutting the
 * knots, which makes it fall with its web, and by striking the cocoon itself. Each test starts
 * with Meet, which builds the stage and fills in the striker and the cocoon that the other helpers
 * use. The rest follows the fall through the web, the knots and the floor, and the cocoon's own
 * round of walking, stopping and shedding a spark.
 */
#include "game/enemies/beasts/drake_coccoon.hpp"
#include "engine/animation/animator.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/delay_spark.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// A cocoon hung high enough over the floor for its fall to end there.
class DrakeCoccoonTest : public PlayerTest {
protected:
    // Measured from kStart; the blocks of the last test use its x to lie under the cocoon or
    // beside its fall.
    static constexpr Vec2 kWeb{300, 250};

    // Cocoon and knots are all kept active wherever the camera is, so none sleeps through a test.
    // `extra` is stage text added after the two objects, for whatever else a test needs.
    void Meet(std::string_view extra = "") {
        Play(HXCharacterID::ZERIV, fmt::format("- {{template: DrakeCoccoon, name: Subject, at: [{}, {}]}}\n"
                                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n{}",
                                               kStart.x + kWeb.x, kStart.y + kWeb.y, extra));
        striker = FindObject<TestStriker>("Striker");
        cocoon = FindObject<DrakeCoccoon>("Subject", Inactive::Include);
        cocoon->activationMode = ALWAYS_ACTIVE;
        for (const auto& knot : cocoon->listWebWeakPoints) knot->activationMode = ALWAYS_ACTIVE;
    }

    // Clears the target's invincibility first, so that blows in a row all count, and steps once so
    // that the blow has landed on return. Its 100 damage is enough for a knot or an unaltered
    // cocoon.
    void Strike(EnemyBase& enemy) {
        enemy.invincibility = 0;
        striker->box = HXHitBox::Around(20, 20);
        striker->options.canBeBlocked = false;
        striker->Strike(enemy.position, Hit{.damage = 100, .invincibility = 30, .knockback = {0, 2}});
        Step();
    }

    // Searches the knots the cocoon still holds, so one it has forgotten gives null; a test that
    // needs a knot after that must keep its own Ref.
    Ref<DCWeakPoint> Knot(std::string_view name) const {
        for (const auto& knot : cocoon->listWebWeakPoints) {
            if (knot->object->name == name) return knot;
        }
        return nullptr;
    }

    Ref<TestStriker> striker;
    Ref<DrakeCoccoon> cocoon;
};

TEST_F(DrakeCoccoonTest, CuttingEveryKnotBringsTheWebDownFromTheMiddleOut) {
    Meet();
    ASSERT_EQ(cocoon->listWebWeakPoints.size(), 3u);
    ASSERT_EQ(cocoon->listWebPieces.size(), 7u);
    // Puts a spark out beforehand, so that its going can be seen when the cocoon dies.
    cocoon->Action_Spark();
    Strike(*Knot("Knot Left"));
    Strike(*Knot("Knot Right"));
    EXPECT_TRUE(Knot("Knot Left")->IsDestroyed());
    EXPECT_NE(cocoon->state, &EnemyBase::State_Death) << "one knot still holds";
    EXPECT_EQ(CountActive<DelaySpark>(), 1);

    Strike(*Knot("Knot Down"));
    // No blow has touched the cocoon: the last knot's end alone must kill it.
    StepUntil([&] { return cocoon->state == &EnemyBase::State_Death; }, 3);
    EXPECT_EQ(cocoon->health, 0);
    EXPECT_EQ(CountActive<DelaySpark>(), 0) << "it takes its sparks with it";

    const float hungAt = cocoon->position.y;
    const Ref<DCWeakPoint> under = Knot("Knot Down");
    const Ref<DCWeakPoint> side = Knot("Knot Left");
    const Ref<DCWeb> hub = FindObject<DCWeb>("Hub");
    Step(2);
    EXPECT_FALSE(hub->object->IsActive()) << "the middle goes first";
    EXPECT_EQ(under->state, &EnemyBase::State_Death) << "a knot right under it drops at once";
    EXPECT_NE(side->state, &EnemyBase::State_Death);
    // 132 / 3 gives a delay of 44 ticks, so two ticks into the fall this knot still hangs while
    // the one underneath has gone.
    EXPECT_NEAR(side->fallDelayValue, 132.0f / 3, 1e-3);
    Step(10);
    EXPECT_FLOAT_EQ(cocoon->position.y, hungAt) << "it hangs a moment before it drops";

    StepUntil([&] { return !cocoon->object->IsActive(); }, 300);
    EXPECT_EQ(CountActive<ItemCrystal>(), 5);
    EXPECT_LT(cocoon->position.y, kStart.y + kWeb.y - cocoon->walkRange.y - 160);
    StepUntil([&] { return !side->object->IsActive(); }, 300);
}

TEST_F(DrakeCoccoonTest, KnotsGivenAwayAreForgottenAndOnlyBlowsBringItDown) {
    Meet();
    const Ref<DCWeakPoint> knot = Knot("Knot Down");
    EXPECT_FALSE(cocoon->RegisterWebWeakPoint(knot)) << "a knot is held once";
    EXPECT_FALSE(cocoon->RegisterWebWeakPoint(nullptr));
    const std::vector<Ref<DCWeakPoint>> knots = cocoon->listWebWeakPoints;  // it forgets them as it goes
    for (const auto& each : knots) {
        // Let go before the blow, so the knot's end no longer counts towards bringing the web
        // down.
        each->parentObject = nullptr;
        Strike(*each);
    }
    Step(5);
    EXPECT_TRUE(cocoon->listWebWeakPoints.empty());
    EXPECT_NE(cocoon->state, &EnemyBase::State_Death) << "with no knots left it never falls with its web";

    Strike(*cocoon);
    EXPECT_EQ(cocoon->state, &EnemyBase::State_Death);
    // Waits for the whole web to go, since a knot could otherwise just be late to fall.
    StepUntil([&] { return CountActive<DCWeb>() == 0; }, 200);
    EXPECT_FALSE(knot->fallInitiated) << "a knot it has forgotten stays where it is";
}

TEST_F(DrakeCoccoonTest, ItStopsToShedAWarnedSparkAndStandsStillWhileItRecovers) {
    Meet();
    // Enough to live through the blow of 100 further down, which is there to make it recover, not
    // die.
    cocoon->health = 1000;
    StepUntil([&] { return cocoon->state == &DrakeCoccoon::State_Shooting; }, 200);
    StepUntil([&] { return CountActive<DelaySpark>() == 1; }, 120);
    EXPECT_FLOAT_EQ(cocoon->walkState, 0);
    const DelaySpark& spark = *DelaySpark::Active().First();
    EXPECT_EQ(spark.position, cocoon->position + Vec2(0, -64));
    EXPECT_EQ(spark.faction, cocoon->faction);
    const Ref<Warning> warning = Warning::Active().First();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->parentObject, spark.object);
    EXPECT_TRUE(warning->snapToParent && warning->top && warning->bottom && warning->left && warning->right);
    StepUntil([&] { return cocoon->state == &DrakeCoccoon::State_Default; }, 120);
    EXPECT_TRUE(cocoon->walking);

    // Gives it time to walk again, so that standing still afterwards is the blow's doing.
    Step(20);
    Strike(*cocoon);
    const Vec2 struckAt = cocoon->position;
    Step(3);
    EXPECT_EQ(cocoon->position, struckAt) << "it stands while it recovers";
    EXPECT_EQ(cocoon->animator->speed, 0);
}

TEST_F(DrakeCoccoonTest, ItsFallBreaksTheFloorsThatOnlyGiveWayToIt) {
    Meet(
        fmt::format("- {{template: Breakable Block, name: Under, at: [{}, {}], HXBreakable: "
                    "{{scriptedBreakOnly: true}}}}\n"
                    "- {{template: Breakable Block, name: Beside, at: [{}, {}], HXBreakable: "
                    "{{scriptedBreakOnly: true}}}}\n"
                    "- {{template: Breakable Block, name: Plain, at: [{}, {}]}}",
                    kStart.x + kWeb.x, kStart.y - 8, kStart.x + kWeb.x + 48, kStart.y - 8,
                    kStart.x + kWeb.x - 260, kStart.y - 8));
    const Ref<HXBreakable> under = FindObject<HXBreakable>("Under");
    const Ref<HXBreakable> beside = FindObject<HXBreakable>("Beside");
    const Ref<HXBreakable> plain = FindObject<HXBreakable>("Plain");
    Strike(*cocoon);
    bool bounced = false;
    StepUntil(
        [&] {
            // Upward speed lasts a few ticks at most, so it is looked for on every tick until the
            // block breaks.
            bounced = bounced || cocoon->velocity.y > 0;
            return !under->object->IsActive();
        },
        200);
    EXPECT_TRUE(bounced);
    EXPECT_GT(cocoon->breakTimer, 0);
    EXPECT_LT(StepUntil([&] { return !beside->object->IsActive(); }, 30), 30)
        << "the wave takes the next one";
    // The plain block, 260 to the left, is judged once the cocoon is gone and its fall can break
    // nothing more.
    StepUntil([&] { return !cocoon->object->IsActive(); }, 300);
    EXPECT_TRUE(plain->object->IsActive());
}

}  // namespace
}  // namespace headlong
