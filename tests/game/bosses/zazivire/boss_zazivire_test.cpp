/*
 * Runs the chaser boss tick by tick and checks its states, timings and positions against exact
 * numbers. StartChase loads a small scene from text, sets the fixture's `hero` and returns the
 * boss two ticks into its chase. The tests then move the hero, stop the stage clock or call
 * CollisionCheck directly, and read the result from the boss's and hero's fields. The last test
 * needs no boss: it builds a BackgroundBeam by itself and reads the order of its sprites.
 */
#include "game/bosses/zazivire/boss_zazivire.hpp"

#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_test.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/stage/stage_clock.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

// The chaser aims at a hero who hangs in mid-air at (300, -150); the fortress's mouth is far off in the
// backdrop, the outdoor scene at x 2000.
class ZazivireChaseTest : public ProjectileTest {
protected:
    // The chaser is loaded with NEVER_ACTIVE so that nothing runs until StartChase has posed the
    // hero and started the clock. The Farewell zone's range of [0, 0] marks it as not yet opened,
    // and the outdoor test waits for that to change.
    static constexpr std::string_view kChase = R"(
- {template: Zazivire Chase Model, name: Chase Model, at: [500, 100]}
- {template: Zazivire Rising, name: Rising, at: [2300, -700]}
- {template: Zazivire Tidal Wave, name: Wave, at: [2300, -500]}
- {template: Escape Airship, name: Airship, at: [2200, -300]}
- {template: Escape Rocket, name: Front Rocket, at: [2100, -250]}
- {template: Escape Back Rockets, name: Back Rockets, at: [-200, -300]}
- {name: Farewell, at: [2100, -250], PlayerDialogZone: {range: [0, 0]}}
- template: Zazivire Chaser
  name: Chaser
  at: [300, -150]
  BossZazivire:
    endPoint: Chase Model/Body/Mouth
    parallax: [0, 0]
    backgroundModel: Chase Model
    outdoorChangeX: 2000
    outdoorModel: Rising
    tidalWave: Wave
    airship: Airship
    frontRocket: Front Rocket
    backRockets: Back Rockets
    dialogZone: Farewell
    activationMode: NEVER_ACTIVE
)";

    // `more` is appended to the scene's list as it stands, so it must hold whole "- {...}"
    // entries, each on its own line.
    BossZazivire& StartChase(std::string_view more = "") {
        hero = &LoadRangeWithHero(fmt::format("{}{}", kChase, more));
        hero->state = &HXPlayer::State_InAir;
        // The chaser is still switched off at this point, so the search has to take in inactive
        // objects.
        BossZazivire& chaser = *FindObject<BossZazivire>("Chaser", Inactive::Include);
        StageClock::timeEnabled = true;
        chaser.activationMode = X_RANGE;
        Step(2);  // switched on, then its first tick
        return chaser;
    }

    bool BeamShown(const BossZazivire& chaser) const {
        // The first sprite stands for the whole chain. This is not the same as `drawLaser`, which
        // goes false while the sprites are still shrinking away.
        return chaser.beam.waypointSprites[0]->object->IsActive();
    }

    // Null until the test calls StartChase or assigns it from LoadRangeWithHero itself.
    HXPlayer* hero = nullptr;
};

TEST_F(ZazivireChaseTest, ItWarnsOfTheFirstShotOnlyAndBurnsWhileItsBeamSweepsOnPastTheHero) {
    BossZazivire& chaser = StartChase();
    EXPECT_TRUE(chaser.state == &BossZazivire::State_Default);
    // StepUntil returns the ticks it took, so the warning comes 100 ticks ahead of the shot, which
    // starts 261 + 100 = 361 ticks after StartChase returns.
    EXPECT_EQ(StepUntil([] { return static_cast<bool>(FindFirst<Warning>()); }), 261);
    EXPECT_TRUE(FindFirst<Warning>()->alwaysShowWhenSnapped);
    EXPECT_EQ(StepUntil([&] { return chaser.state == &BossZazivire::State_Laser; }), 100);
    EXPECT_EQ(Vec2(chaser.crosshairA->object->LocalPosition()), Vec2(0, 0)) << "the crosshairs have met";

    hero->invincibilityTime = 1000;  // so that the test can watch the beam's own timing
    EXPECT_EQ(StepUntil([&] { return BeamShown(chaser); }), 30);
    const Vec2 lit = chaser.position;
    Step(60);
    EXPECT_LT(chaser.position.x, lit.x - 100) << "it sweeps on through where the hero stood";
    // The laser state lasts 30 + 60 + 111 = 201 ticks in all: 30 before the beam shows, then 171
    // alight.
    EXPECT_EQ(StepUntil([&] { return chaser.state == &BossZazivire::State_Default; }), 111);
    EXPECT_FALSE(chaser.beam.drawLaser);
    EXPECT_EQ(StepUntil([&] { return !BeamShown(chaser); }), 40) << "it shrinks away before it goes";

    StepUntil([&] { return chaser.state == &BossZazivire::State_Laser; });
    EXPECT_EQ(CountActive<Warning>(), 0) << "only the first shot is announced";
}

// The crosshairs start 600 pixels either side of where it aims, out of the view, and spiral in, each the
// other's mirror, to meet there as it fires.
TEST_F(ZazivireChaseTest, TheCrosshairsSpiralInFrom600PixelsEitherSideToMeetOnTheAim) {
    BossZazivire& chaser = StartChase();
    // The points fit x = 600 * (1 - t / 360) * cos(2t degrees) and y = x * sin(2t degrees). At
    // tick 30 the reach is 550 and the angle 60 degrees, so x = 275 and y = 275 * 0.866 = 238.157.
    // At tick 90 the angle is 180 degrees, which puts `a` on the other side at -450.
    const struct {
        int tick;
        Vec2 a;
    } path[] = {{1, {597.969f, 20.869f}},
                {30, {275, 238.157f}},
                {90, {-450, 0}},
                {180, {300, 0}},
                {359, {1.666f, -0.058f}}};
    int tick = static_cast<int>(chaser.beam.moveTimer);
    for (const auto& at : path) {
        SCOPED_TRACE(at.tick);
        // Steps by the difference from the last row, so the rows must stay in rising order of
        // tick. The first difference allows for the ticks that StartChase has already run.
        Step(at.tick - tick);
        tick = at.tick;
        ASSERT_EQ(chaser.beam.moveTimer, at.tick);
        const Vec2 a(chaser.crosshairA->object->LocalPosition());
        const Vec2 b(chaser.crosshairB->object->LocalPosition());
        EXPECT_NEAR(a.x, at.a.x, 0.05f);
        EXPECT_NEAR(a.y, at.a.y, 0.05f);
        EXPECT_EQ(b, -a);
    }
}

TEST_F(ZazivireChaseTest, TheBeamBurnsWithinItsReachAndCutsTheLatePartOfAHitsInvincibility) {
    BossZazivire& chaser = StartChase();
    struct Case {
        float distance;
        float invincibility;
        HXObjectState state;
        float damage;
        float invincibilityAfter;
    };
    // The reach ends between 207 and 209 pixels. With no invincibility the hero takes 2. On the
    // ground, 56 left still protects, while 55 is wiped to 0 and costs 0.1; the hurt state is
    // treated likewise, but a hero in the ball state keeps the 30 and takes nothing.
    const Case cases[] = {
        {207, 0, &HXPlayer::State_InAir, 2, 0},    {209, 0, &HXPlayer::State_InAir, 0, 0},
        {100, 56, &HXPlayer::State_Ground, 0, 56}, {100, 55, &HXPlayer::State_Ground, 0.1f, 0},
        {100, 30, &HXPlayer::State_Hurt, 0.1f, 0}, {100, 30, &HXPlayer::State_Ball, 0, 30},
    };
    for (const Case& c : cases) {
        hero->position = chaser.position + Vec2(c.distance, 0);
        hero->invincibilityTime = c.invincibility;
        hero->state = c.state;
        hero->healthDamage = 0;
        // Called while the boss is still in its default state, with no beam lit, and it burns all
        // the same: the check itself does not ask whether a shot is under way. No tick passes
        // between cases, so `healthDamage` has to be cleared by hand.
        chaser.CollisionCheck();
        EXPECT_FLOAT_EQ(hero->healthDamage, c.damage)
            << "at " << c.distance << ", invincible " << c.invincibility;
        EXPECT_EQ(hero->invincibilityTime, c.invincibilityAfter) << "at " << c.distance;
    }

    hero->position = chaser.position;
    hero->invincibilityTime = 0;
    hero->healthDamage = 0;
    hero->koStatus = HXPlayerKOStatus::KO_FALL;
    chaser.CollisionCheck();
    EXPECT_EQ(hero->healthDamage, 0) << "a hero down for good is spared";
}

TEST_F(ZazivireChaseTest, TheBeamBreaksTheWallsWithinItsReach) {
    BossZazivire& chaser = StartChase(
        "- {template: Breakable Block, name: Near, at: [527, -150]}\n"
        "- {template: Breakable Block, name: Far, at: [529, -150]}\n");
    const Ref<HXBreakable> near = FindObject<HXBreakable>("Near");
    const Ref<HXBreakable> far = FindObject<HXBreakable>("Far");
    // Put back at x 300, since the chaser may have moved in its first ticks. The blocks then stand
    // 227 and 229 pixels away, either side of the edge of its reach.
    chaser.position = {300, -150};
    chaser.CollisionCheck();
    EXPECT_TRUE(near->broken) << "within 200 and its box's half";
    EXPECT_FALSE(far->broken);
}

TEST_F(ZazivireChaseTest, AStoppedClockEndsTheShotAndSendsTheChaserOffForGood) {
    BossZazivire& chaser = StartChase();
    StepUntil([&] { return chaser.state == &BossZazivire::State_Laser; });
    Step(40);
    StageClock::timeEnabled = false;
    // 40 + 161 = 201 ticks, the length of an ordinary shot: the stopped clock does not cut the
    // beam short, but changes the state that follows it.
    EXPECT_EQ(StepUntil([&] { return chaser.state != &BossZazivire::State_Laser; }), 161);
    EXPECT_TRUE(chaser.state == &BossZazivire::State_Retreat);
    const float y = chaser.position.y;
    Step(900);
    // 300 * 29 / 59 is about 147.5; the 900 ticks give the drift time to settle there.
    EXPECT_NEAR(chaser.position.x, 300.0f * 29 / 59, 1) << "it drifts off to about half the hero's x";
    EXPECT_EQ(chaser.position.y, y);
}

TEST_F(ZazivireChaseTest, OutdoorsTheSeaRisesAndTheHeroLeavesOnTheRocketBeforeTheFarewell) {
    BossZazivire& chaser = StartChase();
    StepUntil([&] { return chaser.state == &BossZazivire::State_Laser; });
    // The beam lights 30 ticks into the shot, so at 40 it is burning when the hero passes
    // `outdoorChangeX`, 2000.
    Step(40);
    hero->position = {2050, -250};
    Step();
    EXPECT_TRUE(chaser.state == &BossZazivire::State_Outdoor);
    EXPECT_EQ(hero->victoryAnimation, "Crouching");
    EXPECT_TRUE(chaser.beam.drawLaser) << "a beam alight as the hero gets out stays drawn";
    hero->healthDamage = 0;
    hero->invincibilityTime = 0;
    // Right on the boss and without invincibility, where a burning beam would be sure to hurt.
    hero->position = chaser.position;
    Step(10);
    EXPECT_EQ(hero->healthDamage, 0) << "but burns no more";

    const Ref<Object> wave = FindObject("Wave");
    const float rising = FindObject("Rising")->Position().y;
    Step(150);
    EXPECT_GT(wave->LocalScale().y, 0.15f);
    EXPECT_LT(wave->LocalPosition().y, -500) << "the wave comes up by its scale, from under its place";
    EXPECT_GT(FindObject("Rising")->Position().y, rising);

    hero->state = &HXPlayer::State_Victory;
    Step();
    EXPECT_TRUE(chaser.state == &BossZazivire::State_Victory);
    Step(99);
    // Read after tick 99 but compared after tick 100, so the hero must be set on the place that
    // the rocket held before that last tick.
    const Vec3 rocket = FindObject("Front Rocket")->Position();
    EXPECT_LT(rocket.x, 2100);
    Step();
    EXPECT_EQ(hero->position, Vec2(rocket.x, rocket.y + hero->halfHeight)) << "the hero rides the rocket";
    EXPECT_EQ(hero->direction, FACING_LEFT);
    const Ref<PlayerDialogZone> farewell = FindObject<PlayerDialogZone>("Farewell");
    EXPECT_EQ(farewell->range.x, 0);
    // The zone opens 99 + 1 + 221 = 321 ticks after the boss enters its victory state.
    EXPECT_EQ(StepUntil([&] { return farewell->range.x != 0; }), 221);
}

TEST_F(ZazivireChaseTest, TheFortressModelDrawsAllItsPiecesInOneSortingOrder) {
    StartChase();
    const Ref<Object> model = FindObject("Chase Model");
    const int layer = model->Get<SetZazivireRenderOrder>()->layer;
    const Array<Ref<Renderer>> pieces = model->GetAllInChildren<Renderer>();
    // With fewer than two pieces the comparison below would prove nothing about a shared order.
    ASSERT_GE(pieces.Count(), 2);
    for (const Ref<Renderer>& piece : pieces) EXPECT_EQ(piece->sortingOrder, layer) << piece->object->name;
}

TEST_F(ZazivireChaseTest, TheBeamAlternatesLitAndUnlitSpritesUntilItsLitAreAllMade) {
    hero = &LoadRangeWithHero();
    const Ref<Object> owner = CreateObject("Owner");
    BackgroundBeam beam;
    // One lit sprite and two unlit ones repeat every three places, which puts lit ones at 0, 3 and
    // 6. Place 9 would be the fourth, over `mostLit`, so it and the rest of the twelve are unlit.
    beam.MakeChain(*owner, {.count = 12,
                            .lit = FindTemplate("Zazivire Beam Lit"),
                            .unlit = FindTemplate("Zazivire Beam Unlit"),
                            .unlitPerLit = 2,
                            .mostLit = 3});
    std::string pattern;
    for (const Ref<SpriteRenderer>& sprite : beam.waypointSprites) {
        EXPECT_FALSE(sprite->object->IsActive());
        pattern += sprite->sortingOrder == 1 ? 'L' : 'u';
    }
    EXPECT_EQ(pattern, "LuuLuuLuuuuu");
}

}  // namespace
}  // namespace headlong
