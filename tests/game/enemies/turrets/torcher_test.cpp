/*
 * Checks the torcher's firing pattern and what is left of it once beaten. Flames are gathered tick
 * by tick through `NewFlamesOf`, which reports a flame once and remembers it in `seen`. Their
 * directions are worked out from where they first appear around the cannon, so the gathering has
 * to follow directly after a `Step`.
 */
#include "game/enemies/turrets/torcher.hpp"
#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class TorcherTest : public PlayerTest {
protected:
    Ref<Torcher> PlaceTorcher(float ahead, std::string_view fields = "") {
        const Ref<Torcher> torcher =
            Place<Torcher>(fmt::format("{{template: Torcher, at: [{}, -770]{}}}", kStart.x + ahead, fields));
        HXStage::ValidateStageListPos(torcher);
        return torcher;
    }
    // Returns the torcher's live flames that earlier calls did not report. The insertion into
    // `seen` is itself the test for newness, so calling this has a lasting effect on the next
    // call.
    std::vector<ProjectileBasic*> NewFlamesOf(const Torcher& torcher) {
        std::vector<ProjectileBasic*> fresh;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() == &torcher && seen.insert({&shot, shot.spawnCount}).second)
                fresh.push_back(&shot);
        }
        return fresh;
    }

    // Shots are pooled, so an address alone can stand for several flames in turn; the spawn count
    // keeps those uses apart.
    std::set<std::pair<ProjectileBasic*, std::uint32_t>> seen;
};

TEST_F(TorcherTest, ThrowsFlamesByTurnsAlongItsAxisAfterItsWarning) {
    struct Case {
        float angle;
        Vec2 way;
    };
    for (const Case& c : {Case{0, {1, 0}}, Case{90, {0, 1}}}) {
        SCOPED_TRACE(c.angle);
        // Each case is a new scene, whose flames may take the places of the last one's.
        seen.clear();
        Play(HXCharacterID::ZERIV);
        const Ref<Torcher> torcher = PlaceTorcher(250, fmt::format(", angle: {}", c.angle));
        // The wait comes to 91 - 60 = 31 ticks.
        EXPECT_EQ(StepUntil([&] { return torcher->state == &Torcher::State_Shooting; }, 200), 91 - 60);
        std::vector<Vec2> ways;
        int firstFlame = 0;
        for (int tick = 1; tick <= 70 && torcher->state == &Torcher::State_Shooting; ++tick) {
            Step();
            for (ProjectileBasic* flame : NewFlamesOf(*torcher)) {
                if (firstFlame == 0) firstFlame = tick;
                const Vec2 from = Vec2(flame->position) - Vec2(torcher->cannon->Position());
                // A flame starts 50 from the cannon, so dividing by 50 gives a direction of length
                // one. Angle 0 with a flame 50 to the right gives (1, 0).
                ways.push_back(from / 50.0f);
                EXPECT_NEAR(Length(flame->velocity), torcher->shotVelocityX, 1e-3f);
                EXPECT_FALSE(flame->sfxExplode) << "a flame has no sound of its own";
            }
        }
        EXPECT_EQ(firstFlame, 21);
        // At least two flames are needed for the alternation below to show both directions.
        ASSERT_GE(ways.size(), 2u);
        for (size_t i = 0; i < ways.size(); ++i) {
            // The pattern is pinned to the last flame, which goes against `way` whatever the
            // count. With two flames the order is `way`, `-way`; with three it is `-way`, `way`,
            // `-way`.
            const Vec2 expected = i % 2 == ways.size() % 2 ? c.way : -c.way;
            EXPECT_NEAR(ways[i].x, expected.x, 1e-3f);
            EXPECT_NEAR(ways[i].y, expected.y, 1e-3f);
        }
    }
}

TEST_F(TorcherTest, BeatenItBlowsOutAndStaysABurntOutWreckThatLetsTheHeroThrough) {
    Play(HXCharacterID::ZERIV, "- {name: Striker, TestStriker: {}}");
    const Ref<Torcher> torcher = PlaceTorcher(250);
    Step();
    FindObject<TestStriker>("Striker")->Strike(torcher->position, 100);
    StepUntil([&] { return torcher->state == &Torcher::State_Inactive; }, 60);
    Step();
    EXPECT_TRUE(torcher->object->IsActive());
    EXPECT_TRUE(torcher->animator->IsPlaying("Inactive"));
    EXPECT_FALSE(torcher->object->Get<Collider>()->IsEnabled());
    EXPECT_EQ(CountActive<ItemCore>(), 1);
    Step(120);
    // `seen` has not been filled in this test, so a live flame of the torcher's would be reported
    // here whenever it was thrown.
    EXPECT_TRUE(NewFlamesOf(*torcher).empty());
}

}  // namespace
}  // namespace headlong
