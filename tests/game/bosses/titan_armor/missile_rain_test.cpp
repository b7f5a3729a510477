/*
 * Drives the Titan Armor barrage in small stages written as text and checks where, when and at
 * whom its shots go. Load builds the stage and parks the hero, Volley fires once and steps until
 * the barrage is idle, and the tests compare the frames and rocket columns it gathered with the
 * rockets, missiles and reticles still active. Volleys short of a threshold in x drop rockets;
 * those past it launch homing missiles. A second fixture adds a boss found through the static
 * TunnelBoss::bossClassID, which has to be set before the stage loads and cleared afterwards.
 */
#include "game/bosses/titan_armor/missile_rain.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "game/bosses/titan_armor/titan_homing_missile.hpp"
#include "game/bosses/titan_armor/tunnel_boss.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/targeting_reticle.hpp"
#include "support/stage_test.hpp"

namespace headlong {

/// A boss that digs under the barrage, which holds the barrage's fire when told to and counts its recoils.
class DiggingBoss final : public StageObject<DiggingBoss, HXBaseEnemy>, public TunnelBoss {
public:
    // Read through HoldsTheBarrage, so a test can flip it in mid-volley and see the barrage react
    // on the next steps.
    bool holds = false;
    int recoils = 0;

    DiggingBoss() {
        activationMode = ALWAYS_ACTIVE;
        faction = "Enemy";
        // The box lies round the boss's own position, so a missile launched at boss->position
        // overlaps it at once; the recoil count relies on that.
        hbWeakpoint = HXHitBox::Around(24, 24);
    }
    bool HoldsTheBarrage() const override { return holds; }
    void Action_Recoil() override { ++recoils; }
};

// Lets stage text build the boss by its class name, as kBoss does.
REGISTER_CLASS(DiggingBoss, HXBaseEnemy);

namespace {

/// A long floor from 0 to 3000, a hero held in the air over it, and the barrage.
class MissileRainTest : public StageTest {
protected:
    // `barrage` becomes the MissileRain fields as it stands, and "{}" overrides none of them.
    // `more` is appended as further top-level entries, so it must start with its own dash at
    // column zero. Braces are doubled in the format string alone, not in these arguments.
    MissileRain& Load(Vec2 hero = {1500, -700}, std::string_view barrage = "{}", std::string_view more = "") {
        LoadStage(fmt::format(R"(
- {{template: Earth Terrain, at: [0, -800], PathTerrain: {{path: 'by 3000 0, fill -900'}}}}
- {{template: Spawn Point, at: [{}, {}]}}
- {{template: Titan Barrage, at: [1500, -300], MissileRain: {}}}
- {{name: Titan Pools, at: [-2000, 0], children: [everyIn: Titan Pools]}}
{}
)",
                              hero.x, hero.y, barrage, more));
        player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
        // Switched off so that she stays at the given point: the expected columns are reckoned
        // from a fixed x.
        player->SetEnabled(false);
        player->position = hero;
        return *FindFirst<MissileRain>();
    }

    /// Fires a volley and steps until it is over, noting the frame of each shot that the volley makes.
    std::vector<int> Volley(MissileRain& rain) {
        // Holds one entry per step with new blips, however many sounded, so a pair of homing
        // missiles fired together counts as one shot.
        std::vector<int> frames;
        rain.FireMissiles();
        int frame = 0;
        size_t blips = 0;
        StepUntil([&] {
            ++frame;
            const auto count = std::ranges::count(soundsPlayed, "Target Blip");
            if (static_cast<size_t>(count) > blips) frames.push_back(frame);
            blips = count;
            for (ProjectileRocket& rocket : ProjectileRocket::Active()) {
                // A rocket falls straight down, so its rounded x names it for its whole flight and
                // the set takes it once. Two rockets in one column would count as one, and columns
                // from an earlier volley in the same test would not be noted again.
                if (rocketXs.insert(std::lround(rocket.position.x)).second) frames.push_back(frame);
            }
            return rain.state == &MissileRain::State_Idle;
        });
        return frames;
    }

    // Frames between neighbouring shots: n shots give n - 1 gaps, and none or one gives an empty
    // list.
    static std::vector<int> Gaps(const std::vector<int>& frames) {
        std::vector<int> gaps;
        for (size_t i = 1; i < frames.size(); ++i) gaps.push_back(frames[i] - frames[i - 1]);
        return gaps;
    }

    Ref<HXPlayer> player;
    std::set<long> rocketXs;
};

// The row is 64 pixels apart and not centred: from 1500 - 384 = 1116, eleven spacings of 64 reach
// 1820, which is 1500 + 320. The hero's 1500 lies short of the threshold of 2000, hence no homing.
TEST_F(MissileRainTest, BeforeTheHomingLineARowOfTwelveSignedRocketsFallsAcrossTheHero) {
    MissileRain& rain = Load({1500, -700}, "{minXForHoming: 2000}");
    const std::vector<int> frames = Volley(rain);
    EXPECT_FALSE(rain.homing);
    EXPECT_EQ(Gaps(frames), std::vector<int>(11, 20));
    ASSERT_EQ(rocketXs.size(), 12u);
    EXPECT_EQ(*rocketXs.begin(), 1500 - 384);
    EXPECT_EQ(*rocketXs.rbegin(), 1500 + 320);
    EXPECT_GE(Warning::Active().Count(), ProjectileRocket::Active().Count()) << "each falls under its sign";
    const ProjectileRocket& rocket = *ProjectileRocket::Active().First();
    EXPECT_NEAR(rocket.Heading(), 270, 1e-3);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Target Blip"), 0);

    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(StepUntil([] { return ProjectileRocket::Active().Count() == 0; }, 300));
}

TEST_F(MissileRainTest, AShotWithoutGroundUnderItMakesNoRocketButStillCounts) {
    MissileRain& rain = Load({2900, -700}, "{minXForHoming: 5000}");
    const std::vector<int> frames = Volley(rain);
    EXPECT_EQ(rocketXs.size(), 8u) << "those at 3000 and beyond have no floor";
    // The eighth column is at 2516 + 448 = 2964, still over the floor; the ninth would be at 3028,
    // past its end at 3000.
    EXPECT_EQ(*rocketXs.rbegin(), 2900 - 384 + 7 * 64);
    EXPECT_EQ(frames.back() - frames.front(), 7 * 20);
}

TEST_F(MissileRainTest, BeyondItTwentyFourHomingMissilesComeEverFasterEachWithItsMark) {
    MissileRain& rain = Load();
    const std::vector<int> frames = Volley(rain);
    EXPECT_TRUE(rain.homing);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Target Blip"), 24);
    const std::vector<int> gaps = Gaps(frames);
    ASSERT_EQ(gaps.size(), 11u);
    // The nth gap is 120 / n frames: 120, 60, 40 and so on to 20. The seventh, 120 / 7, would no
    // longer be a whole number of frames. Twelve shots of two missiles each make the 24 blips.
    EXPECT_EQ(std::vector<int>(gaps.begin(), gaps.begin() + 6), (std::vector<int>{120, 60, 40, 30, 24, 20}));
    EXPECT_GE(TargetingReticle::Active().Count(), 1);
    for (const TargetingReticle& reticle : TargetingReticle::Active())
        EXPECT_EQ(reticle.parentObject, player);
    for (const TitanHomingMissile& missile : TitanHomingMissile::Active()) {
        EXPECT_EQ(missile.target.obj, player);
        EXPECT_EQ(missile.faction, "Enemy") << "the template's side, not that of the copy's last user";
    }
}

TEST_F(MissileRainTest, AVolleyEndsAtLeastAtItsCountAndAMissingTunnelBossLeavesItsMissilesUnaimed) {
    MissileRain& rain = Load({1500, -700}, "{targetTunnelDriver: true}");
    // A fractional count shows that the volley stops on reaching or passing it: three shots are
    // the first whole number not below 2.5, where a test for equality would never be met.
    rain.missileNum = 2.5f;
    const std::vector<int> frames = Volley(rain);
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Target Blip"), 5) << "two on even shots, one on odd";
    int unaimed = 0;
    for (const TitanHomingMissile& missile : TitanHomingMissile::Active()) unaimed += !missile.target.obj;
    // Shots 0 and 2 launch a pair, one of it meant for the boss, and shot 1 launches a single
    // missile at the hero: five in all, two of them without a target as this stage has no boss.
    EXPECT_EQ(unaimed, 2);
    for (const TargetingReticle& reticle : TargetingReticle::Active())
        EXPECT_EQ(reticle.parentObject, player);
    EXPECT_FALSE(rain.cantFire);
}

// The zone spans x 1400 to 1600 and y -800 to -600. The second and third points lie exactly on an
// edge and so count as outside.
TEST_F(MissileRainTest, AHeroIsSafeOnlyStrictlyInsideAZone) {
    MissileRain& rain = Load({1500, -700}, "{safeZones: [[1400, -600, 1600, -800]]}");
    for (const auto& [at, safe] : {std::pair(Vec2(1500, -700), true),
                                   {Vec2(1400, -700), false},
                                   {Vec2(1500, -600), false},
                                   {Vec2(1700, -700), false}}) {
        player->position = at;
        EXPECT_EQ(rain.IsPlayerInSafeZone(), safe) << at.x << " " << at.y;
    }
}

// Loads its own stage because Load places a hero and would dereference a null player here.
TEST_F(MissileRainTest, WithoutAHeroItAimsFarAwayAndSpawnsNothing) {
    LoadStage("- {template: Titan Barrage, at: [500, -300]}");
    MissileRain& rain = *FindFirst<MissileRain>();
    rain.FireMissiles();
    EXPECT_EQ(rain.targetX, -2000);
    StepUntil([&] { return rain.state == &MissileRain::State_Idle; }, 400);
    EXPECT_EQ(ProjectileRocket::Active().Count() + TitanHomingMissile::Active().Count(), 0);
}

}  // namespace
}  // namespace headlong

namespace headlong {
namespace {

class TunnelBarrageTest : public MissileRainTest {
protected:
    void SetUp() override {
        MissileRainTest::SetUp();
        // Set before the test body calls Load, since the barrage is expected to know its boss as
        // soon as the stage is loaded.
        TunnelBoss::bossClassID = &DiggingBoss::classID;
    }
    void TearDown() override {
        // The pointer is static and outlives the fixture; left set, it would carry over into later
        // tests that expect no boss.
        TunnelBoss::bossClassID = nullptr;
        MissileRainTest::TearDown();
    }
};

constexpr std::string_view kBoss = "- {name: Digger, at: [1700, -776], DiggingBoss: {}}";

TEST_F(TunnelBarrageTest, WhileNoBossIsKnownOneIsLookedForAndItHoldsTheFireUntilItIsGone) {
    MissileRain& rain = Load({1500, -700}, "{}", kBoss);
    const Ref<DiggingBoss> boss = FindFirst<DiggingBoss>();
    EXPECT_EQ(rain.tunnelDriverObj, boss);
    // Forgetting the boss by hand forces a new search, and the single step after it must both find
    // the boss and take up its hold.
    rain.tunnelDriverObj = nullptr;
    boss->holds = true;
    Step();
    EXPECT_EQ(rain.tunnelDriverObj, boss);
    EXPECT_TRUE(rain.cantFire);
    boss->Despawn();
    Step(2);
    EXPECT_FALSE(rain.cantFire) << "a boss that is gone holds nothing";
    EXPECT_FALSE(rain.tunnelDriverObj);
}

// A tunnel boss that takes up the fight holds the barrage, whatever calls it, and the rest of a volley
// already on its way.
TEST_F(TunnelBarrageTest, ATunnelBossThatHoldsTheBarrageStopsAVolleyAndAnyCallForAnother) {
    MissileRain& rain = Load({1500, -700}, "{}", kBoss);
    const Ref<DiggingBoss> digger = FindFirst<DiggingBoss>();
    ASSERT_TRUE(digger);
    rain.FireMissiles();
    // The gap after the first homing shot is 120 frames, so after 30 the volley is still under way
    // when the hold begins.
    Step(30);
    ASSERT_EQ(rain.state, &MissileRain::State_Firing);
    digger->holds = true;
    Step(2);
    EXPECT_EQ(rain.state, &MissileRain::State_Idle);
    rain.FireMissiles();
    Step();
    EXPECT_EQ(rain.state, &MissileRain::State_Idle);
}

TEST_F(TunnelBarrageTest, HalfTheVolleyGoesForTheBossWhoseWeakPointRecoilsAsTheyPass) {
    // A count of 1 gives just shot 0, an even one, and so one missile for the hero and one for the
    // boss.
    MissileRain& rain = Load({1500, -700}, "{targetTunnelDriver: true, missileNum: 1}", kBoss);
    const Ref<DiggingBoss> boss = FindFirst<DiggingBoss>();
    Volley(rain);
    // Plain pointers to active missiles, read before the next Step, which could end their flight.
    std::vector<const TitanHomingMissile*> atBoss;
    for (const TitanHomingMissile& missile : TitanHomingMissile::Active()) {
        if (missile.target.obj == boss) atBoss.push_back(&missile);
    }
    ASSERT_EQ(atBoss.size(), 1u);
    EXPECT_TRUE(atBoss[0]->tunnelDriver);
    EXPECT_LE(Abs(atBoss[0]->target.offset.x), 64);
    EXPECT_EQ(TitanHomingMissile::Active().Count(), 2);
    int onBoss = 0;
    for (const TargetingReticle& reticle : TargetingReticle::Active()) onBoss += reticle.parentObject == boss;
    EXPECT_EQ(onBoss, 1);

    const SpawnRef<TitanHomingMissile> grazing =
        LaunchHomingMissile({.at = boss->position, .heading = 90, .target = boss, .tunnelDriver = true});
    // Without speed it stays on the weak point, so three steps give three overlaps. The difference
    // from `before` leaves out any recoils that the volley caused.
    grazing->speed = 0;
    const int before = boss->recoils;
    Step(3);
    EXPECT_EQ(boss->recoils - before, 3) << "every tick of overlap, and it flies on";
    EXPECT_TRUE(grazing);
}

}  // namespace
}  // namespace headlong
