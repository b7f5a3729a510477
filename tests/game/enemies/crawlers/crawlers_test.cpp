/*
 * Four crawling, drilling and flying enemies are put through their life cycles here: being frozen,
 * killed and brought back, launching, and shooting at set intervals. A test hands one line of
 * scene text to Meet, gets back a typed reference to the enemy, and often sets its timers or state
 * directly so as not to wait for them. Blows go through Strike, which works only after Meet has
 * found the striker. Long shoot intervals or zero speeds in the scene text keep other behaviour
 * out of the way.
 */
#include "engine/animation/animator.hpp"
#include "game/enemies/crawlers/bonecrawler.hpp"
#include "game/enemies/crawlers/burro.hpp"
#include "game/enemies/crawlers/burro_swarmer.hpp"
#include "game/enemies/crawlers/crowitzer.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class CrawlersTest : public PlayerTest {
protected:
    // The line has to name its object "Subject" and use a template that carries a T, because that
    // is how the enemy is looked up. Inactive objects are searched too, so one that is still
    // switched off is found.
    template <class T>
    Ref<T> Meet(std::string_view line) {
        Play(HXCharacterID::ZERIV,
             fmt::format("{}\n- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}", line));
        striker = FindObject<TestStriker>("Striker");
        return FindObject<T>("Subject", Inactive::Include);
    }

    void Strike(EnemyBase& enemy, const Hit& hit) {
        enemy.invincibility = 0;
        striker->Strike(enemy.position, hit);
        // Steps until the blow has landed, for 30 ticks at most. Nothing here fails if it never
        // lands, so callers check the enemy afterwards.
        StepUntil([&] { return !striker->armed; }, 30);
    }

    Ref<TestStriker> striker;
};

TEST_F(CrawlersTest, ABonecrawlerKilledInTheIceComesBackThawed) {
    // An interval of 100000 ticks keeps the crawler from stopping to spit of its own accord during
    // the test.
    const Ref<Bonecrawler> crawler = Meet<Bonecrawler>(
        "- {template: Bonecrawler, name: Subject, at: [1200, -786], Bonecrawler: {shootInterval: 100000}}");
    Strike(*crawler, Hit{.freezeTime = 300});
    Step();
    ASSERT_TRUE(crawler->frozen);
    Strike(*crawler, Hit{.damage = 100, .knockback = {2, 4}});
    StepUntil([&] { return crawler->state == &Bonecrawler::State_Inactive; });
    Step(2);
    EXPECT_EQ(crawler->animator->StateName(), "Hide");

    // Its start falls far out of view, and it comes back whole and stops to spit first.
    player->position.x += 2000;
    StepUntil([&] { return crawler->state != &Bonecrawler::State_Inactive; });
    EXPECT_EQ(crawler->state, &Bonecrawler::State_Shoot);
    // It died frozen and with its health used up, so the ice, the timer, the health and the place
    // each have to be put back on its return.
    EXPECT_FALSE(crawler->frozen);
    EXPECT_EQ(crawler->freezeTimer, 0);
    EXPECT_EQ(crawler->health, 6);
    EXPECT_EQ(crawler->position, Vec2(1200, -786));
}

TEST_F(CrawlersTest, ABonecrawlerKilledOnTheGroundRisesAndBreaksOnlyAsItComesDown) {
    const Ref<Bonecrawler> crawler = Meet<Bonecrawler>(
        "- {template: Bonecrawler, name: Subject, at: [1200, -786], Bonecrawler: {shootInterval: 100000}}");
    const float standing = crawler->position.y;
    Strike(*crawler, Hit{.damage = 100, .knockback = {2, 4}});
    ASSERT_EQ(crawler->state, &EnemyBase::State_Death);
    float highest = standing;
    int ticks = 0;
    // A plain loop rather than StepUntil, because the height is sampled after every tick. The cap
    // of 300 ends it should the death never finish.
    while (crawler->state == &EnemyBase::State_Death && ticks < 300) {
        Step();
        ++ticks;
        highest = std::max(highest, crawler->position.y);
    }
    ASSERT_EQ(crawler->state, &Bonecrawler::State_Inactive);
    EXPECT_LT(crawler->velocity.y, 0) << "it breaks on its way down";
    EXPECT_GT(highest, standing + 20) << "the floor it stood on does not stop its rise";
    EXPECT_EQ(CountActive<Shade>(), 1);
}

TEST_F(CrawlersTest, ABonecrawlerInViewStopsAndSpitsFireAlongTheGround) {
    const Ref<Bonecrawler> crawler =
        Meet<Bonecrawler>("- {template: Bonecrawler, name: Subject, at: [1250, -786]}");
    // One tick short of the interval, so the shot comes soon instead of after a full wait.
    crawler->genericTimer = crawler->shootInterval - 1;
    StepUntil([&] { return CountActive<ProjectileBasic>() > 0; }, 120);
    const ProjectileBasic& flame = *ProjectileBasic::Active().begin();
    EXPECT_FLOAT_EQ(flame.velocity.y, 0);
    EXPECT_FLOAT_EQ(flame.velocity.x, -6) << "it faces the hero, to its left";
    StepUntil([&] { return crawler->state == &Bonecrawler::State_Default; }, 120);
}

TEST_F(CrawlersTest, ABurroPointingUpStartsBuriedAndBurstsOutStraightUp) {
    const Ref<Burro> burro = Meet<Burro>(
        "- {template: Burro, name: Subject, at: [1300, -800], Burro: {angle: 90, direction: FACING_RIGHT, "
        "respawnEnabled: false}}");
    StepUntil([&] { return burro->state == &Burro::State_Launch; }, 300);
    // It waits 80 pixels under the point given in the scene, at y -880. At 90 degrees the cosine
    // is 0 and the sine 1, so x must not drift and the whole launch speed goes into y.
    EXPECT_NEAR(burro->position.y, -800 - 80, 1);
    EXPECT_NEAR(burro->position.x, 1300, 1e-3);
    EXPECT_NEAR(burro->velocity.y, burro->launchSpeed, 0.5f);
    EXPECT_TRUE(burro->hbAttack.enabled);
}

TEST_F(CrawlersTest, AFlyingDrillGrindsTheHeroAndComesBackWholeAfterItIsShotDown) {
    const Ref<BurroSwarmer> drill = Meet<BurroSwarmer>(
        "- {template: BurroSwarmer, name: Subject, at: [1100, -700], BurroSwarmer: {multiHit: false}}");
    // Nothing in this scene sends the drill out, so the test switches it on and puts it into
    // flight itself.
    drill->activationMode = ALWAYS_ACTIVE;
    drill->state = &BurroSwarmer::State_Fly;
    drill->position = player->position;
    const float petals = player->health;
    Step(3);
    EXPECT_LT(player->health, petals);

    // Moved off the hero before the blow, 200 pixels to the side of kStart and 60 above it.
    drill->position = kStart + Vec2(200, 60);
    Strike(*drill, Hit{.damage = 100, .knockback = {2, 4}});
    // Must be read before the next wait, as the return to State_Default sets the health back to 1.
    EXPECT_LE(drill->health, 0);
    StepUntil([&] { return drill->state == &BurroSwarmer::State_Default; });
    EXPECT_EQ(drill->position.x, BurroSwarmer::kParkedX);
    EXPECT_EQ(drill->activationMode, NEVER_ACTIVE);
    EXPECT_EQ(drill->health, 1) << "its owner may send it straight out again";
}

TEST_F(CrawlersTest, ACrowitzerDropsRocketsInPairs) {
    const Ref<Crowitzer> crow = Meet<Crowitzer>(
        "- {template: Crowitzer, name: Subject, at: [1150, -620], Crowitzer: {moveSpeed: [0, 0]}}");
    // Clears rockets dropped while the scene started, so the counts below begin at zero.
    for (ProjectileRocket& rocket : ProjectileRocket::Active()) rocket.Despawn();
    crow->shootTimer = 0;
    crow->quickShot = false;
    std::vector<int> shots;
    for (int frame = 1; frame <= 300; ++frame) {
        const int before = CountActive<ProjectileRocket>();
        Step();
        // Only a rise in the active count is logged as a shot; frames in which rockets merely go
        // out are passed over. With the gaps expected below, the first three fall on frames 41, 82
        // and 203.
        if (CountActive<ProjectileRocket>() > before) shots.push_back(frame);
    }
    ASSERT_GE(shots.size(), 3u);
    EXPECT_EQ(shots[0], 41);
    EXPECT_EQ(shots[1] - shots[0], 41) << "the second of a pair";
    EXPECT_EQ(shots[2] - shots[1], 121) << "a rest after the pair";
    EXPECT_EQ(crow->direction, FACING_LEFT) << "it turns to the hero";
}

}  // namespace
}  // namespace headlong
