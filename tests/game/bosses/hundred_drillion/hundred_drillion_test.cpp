#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/content/catalog.hpp"
#include "engine/math/scalar.hpp"
#include "game/bosses/hundred_drillion/hundred_drillion.hpp"
#include "game/enemies/crawlers/burro_swarm.hpp"
#include "game/enemies/crawlers/burro_swarmer.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/gimmicks/platforms/descending_platform.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class HundredDrillionTest : public PlayerTest {
protected:
    // On the test's floor between two walls, where its swarm comes out and digs in, its start that far
    // across from the hero.
    void Meet(float across, std::string_view fields = "") {
        const float x = kStart.x + across;
        Play(HXCharacterID::ZERIV,
             fmt::format(
                 "- {{template: HundredDrillion, name: Worm, at: [{}, {}], HundredDrillion: {{{}}}}}\n"
                 "- {{template: Earth Terrain, each: [[{}, 0], [{}, 0]], PathTerrain: {{path: \"by 80 0, "
                 "fill -900\"}}}}",
                 x, -800, fields, x - 600, x + 520));
        worm = FindObject<HundredDrillion>("Worm", Inactive::Include);
        ASSERT_TRUE(worm);
    }
    // In its crater, the hero in the crater's middle.
    void MeetInItsCrater() {
        PlayIn("Boss_HundredDrillion", HXCharacterID::VADOD);
        worm = FindFirst<HundredDrillion>(Inactive::Include);
        ASSERT_TRUE(worm);
        player->position = {1500, -780};
    }

    // Its own crater, the summit's, where a lava floor carries the hero down to it first, and the copies of
    // the arena: its rematch and the rush's, which the hero reaches through the lobby's door.
    struct Crater {
        const char* scene;
        float left, right, floor, roof;
        float hollow;     ///< The bottom of the hollow in the floor.
        int challengeID;  ///< The arena's, for its copies there.
    };
    static constexpr Crater kCraters[] = {
        {"Boss_HundredDrillion", 1120, 2080, -664, -490, -800, 0},
        {"MagmaSummit", 19920, 20880, -1500, -1326, -1620, 0},
        {"Rematch_MagmaSummit", 1120, 2080, -664, -490, -800, 59},
        {"BossRushDivision2", 1120, 2080, -664, -490, -800, 20},
    };
    void MeetInTheCraterOf(const Crater& crater, HXCharacterID hero) {
        HXSaveManager::currentArenaChallenge = crater.challengeID;
        if (std::string_view(crater.scene) == "BossRushDivision2") {
            PlayIn(RushFromTheWorm(), hero);
            const Ref<HXDoor> door = FindObject<HXDoor>("Lobby Door");
            ASSERT_TRUE(door);
            // The lobby's ready prompt holds the hero at first.
            StepWhile([] { return true; }, 180);
            player->position = door->position + Vec2(0, 32);
            StepWhile([] { return true; }, 20);
            Hold(kUp);
            StepWhile([&] { return door->state != &HXDoor::State_Open; }, 10);
            Release(kUp);
        } else {
            PlayIn(crater.scene, hero);
        }
        worm = FindFirst<HundredDrillion>(Inactive::Include);
        ASSERT_TRUE(worm);
        if (worm->lava) player->position = {(crater.left + crater.right) / 2, worm->lava->position.y + 40};
        StepWhile([&] { return !worm->bossActivated; }, 900);
        ASSERT_TRUE(worm->bossActivated);
    }
    // The rush's second division as the game holds it, but begun at the worm's fight.
    std::string RushFromTheWorm() {
        std::ifstream file(Catalog::Folder() / "Scenes/Arena/BossRushDivision2.yaml");
        std::string scene = "scenes:\n  Rush From The Worm:\n";
        int fights = 0, worms = -1;
        for (std::string line; std::getline(file, line);) {
            if (line.find("{fight: ") != std::string::npos) {
                if (line.find("Rush HundredDrillion") != std::string::npos) worms = fights;
                ++fights;
            }
            scene += "    " + line + "\n";
        }
        const size_t start = scene.find("startEncounterId: 0");
        EXPECT_NE(start, std::string::npos);
        EXPECT_GE(worms, 0) << "the rush holds no worm";
        if (start != std::string::npos) scene.replace(start, 19, fmt::format("startEncounterId: {}", worms));
        Define(scene);
        return "Rush From The Worm";
    }

    Ref<HundredDrillion> worm;
};

// The boss bar covers the bottom tenth of the screen: in every crater the view keeps the hollow, where the
// worm rises and the hero stands to meet it, above the bar.
TEST_F(HundredDrillionTest, InEitherCraterTheViewKeepsTheHollowAboveTheBossBar) {
    for (const Crater& crater : kCraters) {
        SCOPED_TRACE(crater.scene);
        MeetInTheCraterOf(crater, HXCharacterID::ZERIV);
        player->position = {(crater.left + crater.right) / 2, crater.hollow + 40};
        StepWhile([] { return true; }, 120);
        const Rect view = HXCamera::stageCamera->View();
        EXPECT_LT(view.min.y + 0.1f * (view.max.y - view.min.y), crater.hollow);
        EXPECT_GT(view.max.y, crater.roof) << "the roof's underside is out of sight";
    }
}

// It bores back out of either wall with its core open, which is where a hero must come to strike it, and
// the core's glow is how a newcomer finds it: in every crater the core coming out of the rock stands wholly
// in sight, whichever wall's foot the hero waits at.
TEST_F(HundredDrillionTest, InEveryCraterItsCoreBoringOutOfEitherWallIsInSightFromEitherWallsFoot) {
    constexpr float kGlow = 32;   ///< Half the core's glowing ring.
    constexpr float kReach = 48;  ///< Into the rock, where a blow at the wall still strikes it.
    for (const Crater& crater : kCraters) {
        SCOPED_TRACE(crater.scene);
        MeetInTheCraterOf(crater, HXCharacterID::ZERIV);
        std::set<std::pair<int, int>>
            seen;  // The wall it bores out of, and the wall at whose foot the hero is.
        int rests = 0;
        bool wasOut = true;
        for (int tick = 0; tick < 9000 && seen.size() < 4; ++tick) {
            KeepTheHeroAlive();
            const bool flying = worm->state == &HundredDrillion::State_Fly && worm->burrowTimer == 0;
            rests += wasOut && !flying;
            wasOut = flying;
            // Flights go from wall to wall, so the hero waits at each foot for two rests in turn.
            const int foot = rests / 2 % 2;
            const float middle = (crater.left + crater.right) / 2;
            player->position = {flying      ? middle
                                : foot == 0 ? crater.left + 40
                                            : crater.right - 40,
                                crater.floor + 24};
            player->velocity = {0, 0};
            Step();
            const Vec2 core = Vec2(worm->childWeakpoint->object->Position());
            if (worm->state != &HundredDrillion::State_SelectAttack || core.x < crater.left - kReach ||
                core.x > crater.right + kReach)
                continue;
            const Rect view = HXCamera::stageCamera->View();
            const bool inSight = core.x - kGlow >= view.min.x && core.x + kGlow <= view.max.x &&
                                 core.y - kGlow >= view.min.y && core.y + kGlow <= view.max.y;
            const int wall = core.x < middle ? 0 : 1;
            if (seen.insert({wall, foot}).second || !inSight) {
                EXPECT_TRUE(inSight) << fmt::format(
                    "core at {} {}, view {} to {} across, {} to {} up, hero at {}", core.x, core.y,
                    view.min.x, view.max.x, view.min.y, view.max.y, player->position.x);
            }
            if (!inSight) break;
        }
        EXPECT_EQ(seen.size(), 4u) << "it should have bored out of both walls with the hero at either foot";
    }
}

// The summit is hot, and its crater's spring keeps the hero's heat only just over empty, so its gauge stays
// up through the fight: it lies in the gauges' row over the roof's rock, clear of a hero at the foot of the
// crater's left wall and of the core boring out of that wall over the hero's head.
TEST_F(HundredDrillionTest, OnTheSummitTheHeatGaugeStaysOverTheRoofsRockClearOfTheHeroAndTheCore) {
    const Crater& crater = kCraters[1];
    MeetInTheCraterOf(crater, HXCharacterID::ZERIV);
    const Ref<HXHudMaster> hud = HXHudMaster::OfScene();
    ASSERT_TRUE(hud && hud->hudWaterMeter);
    // On a screen of 640 by 360, y down from its top.
    const auto onScreen = [](Vec2 at, Vec2 half) {
        const Rect view = HXCamera::stageCamera->View();
        const Vec2 size = view.max - view.min;
        const Vec2 middle((at.x - view.min.x) / size.x * 640, (view.max.y - at.y) / size.y * 360);
        const Vec2 scaled(half.x / size.x * 640, half.y / size.y * 360);
        return Rect{middle - scaled, middle + scaled};
    };
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    int atTheWall = 0;
    for (int tick = 0; tick < 9000 && atTheWall < 40; ++tick) {
        KeepTheHeroAlive();
        player->position = {crater.left + 20, crater.floor + 24};
        player->velocity = {0, 0};
        Step();
        if (tick < 120) continue;
        // The meter's art, 22 across and 107 along, turned as it lies.
        const Object& meter = *hud->hudWaterMeter->object;
        const Vec3 at = meter.LocalPosition() + hud->object->LocalPosition();
        ASSERT_GT(at.x, 0) << "the heat gauge is not up";
        const bool lying = Abs(meter.LocalAngle() - 270) < 1;
        const Vec2 half = lying ? Vec2(54, 11) : Vec2(11, 54);
        const Rect gauge{Vec2(at.x, -at.y) - half, Vec2(at.x, -at.y) + half};
        EXPECT_LT(gauge.max.y, onScreen({crater.left, crater.roof}, {0, 0}).min.y)
            << "under the roof's underside, at " << tick;
        EXPECT_FALSE(overlap(gauge, onScreen(player->position, {16, 24}))) << "over the hero, at " << tick;
        const Vec2 core = Vec2(worm->childWeakpoint->object->Position());
        if (worm->state != &HundredDrillion::State_SelectAttack || core.x > crater.left + 60 ||
            core.x < crater.left - 48)
            continue;
        ++atTheWall;
        EXPECT_FALSE(overlap(gauge, onScreen(core, {32, 32})))
            << "over the core at " << core.x << " " << core.y;
        if (HasFailure()) break;
    }
    EXPECT_GE(atTheWall, 40) << "it should have bored out of the left wall";
}

// A drill that digs in turning counter-clockwise brings the swarm's hum down to half; one turning clockwise
// digs in without lowering it.
TEST_F(HundredDrillionTest, OnlyALandingTurningCounterClockwiseHalvesTheSwarmsHum) {
    Meet(300);
    BurroSwarm& swarm = worm->swarm;
    ASSERT_GT(swarm.drills.Count(), 0);
    const Vec2 centre = worm->position;
    for (const float speed : {2.0f, -2.0f}) {
        SCOPED_TRACE(speed);
        swarm.Launch(centre, worm->sfxBurrow);
        const BurroSwarm::Arc arc{.centre = centre,
                                  .radius = 200,
                                  .speed = speed,
                                  .startAngle = speed > 0 ? 0.0f : 90.0f,
                                  .stopAngle = speed > 0 ? 90.0f : 0.0f,
                                  .released = -1000};
        swarm.drillAngle[0] = speed > 0 ? 88.0f : -88.0f;  // Two degrees short of where it digs in.
        swarm.targetVolume = HXSaveManager::volumeSfx;
        swarm.Fly(0, 1, arc, 0, worm->sfxBurrow);
        EXPECT_FLOAT_EQ(swarm.targetVolume, (speed > 0 ? 0.5f : 1.0f) * HXSaveManager::volumeSfx);
    }
}

TEST_F(HundredDrillionTest, WakesOnlyForAHeroStrictlyWithin700Across) {
    for (const float across : {700.0f, 699.0f}) {
        SCOPED_TRACE(across);
        Meet(across);
        Step(3);
        EXPECT_EQ(worm->bossActivated, across < 700);
    }
}

TEST_F(HundredDrillionTest, WithoutItsSwarmIntroItRisesAPixelATickSprayingLavaThenLeaps) {
    Meet(900, "skipDrillIntro: true");
    player->position.x += 300;
    StepUntil([&] { return worm->state == &HundredDrillion::State_Intro2; }, 5);
    int rise = 0, shots = 0, bare = 0;
    const auto overTheHollow = [&] {
        for (const Warning& w : Warning::Active()) {
            if (Distance(w.position, worm->start + Vec2(0, 50)) < 8) return true;
        }
        return false;
    };
    while (worm->position.y < worm->start.y + HundredDrillion::kSurfaceHeight && rise < 400) {
        const int before = CountActive<ProjectileBasic>();
        Step();
        if (CountActive<ProjectileBasic>() > before) ++shots;
        if (!overTheHollow()) ++bare;
        ++rise;
    }
    EXPECT_NEAR(rise, 232, 2) << "from 200 below its start to 32 above";
    EXPECT_NEAR(shots, 232 / 4, 2) << "a lava shot every fourth tick";
    EXPECT_EQ(bare, 0) << "ticks of its lava spray without a sign over the hollow";
    EXPECT_FALSE(worm->childWeakpoint->hbWeakpoint.enabled) << "its core opens only as it leaps";
    StepUntil([&] { return worm->state == &HundredDrillion::State_Fly; }, 200);
    EXPECT_TRUE(worm->childWeakpoint->hbWeakpoint.enabled);
    EXPECT_EQ(worm->targetAngle, 90) << "it heads for the hero, on its left";
}

TEST_F(HundredDrillionTest, LeftAloneItFliesThreeTimesThenRainsThenFliesThreeTimesThenLoops) {
    MeetInItsCrater();
    const std::vector<HXObjectState> states =
        StatesUntil(*worm, &HundredDrillion::State_DrillSwarmOnly, 9000);
    std::vector<HXObjectState> fights;
    for (const HXObjectState& each : states) {
        if (each == &HundredDrillion::State_Fly || each == &HundredDrillion::State_DrillRain ||
            each == &HundredDrillion::State_DrillSwarmOnly)
            fights.push_back(each);
    }
    const std::vector<HXObjectState> cycle = {
        &HundredDrillion::State_Fly,       &HundredDrillion::State_Fly,           &HundredDrillion::State_Fly,
        &HundredDrillion::State_DrillRain, &HundredDrillion::State_Fly,           &HundredDrillion::State_Fly,
        &HundredDrillion::State_Fly,       &HundredDrillion::State_DrillSwarmOnly};
    EXPECT_EQ(fights, cycle);
}

TEST_F(HundredDrillionTest, ItsRainDropsEightColumnsOfItsHundredDrillsThirtyTicksApartWhereTheHeroStood) {
    MeetInItsCrater();
    StepWhile([&] { return worm->state != &HundredDrillion::State_DrillRain; }, 5000);
    ASSERT_TRUE(worm->state == &HundredDrillion::State_DrillRain);
    std::vector<float> columns;
    std::vector<int> chosenAt;
    for (int tick = 0; tick < 300; ++tick) {
        KeepTheHeroAlive();
        player->position.x = 1300 + 2 * static_cast<float>(tick);
        Step();
        for (int i = 0; i < HundredDrillion::kRainColumns; ++i) {
            if (worm->drillRainTargetX[i] != 0 && static_cast<int>(columns.size()) <= i - 1) {
                columns.push_back(worm->drillRainTargetX[i]);
                chosenAt.push_back(tick);
            }
        }
    }
    ASSERT_EQ(columns.size(), 8u);
    EXPECT_EQ(worm->drillRainTargetX[0], 0);
    EXPECT_EQ(worm->drillRainTargetX[9], 0);
    for (size_t i = 1; i < chosenAt.size(); ++i) EXPECT_NEAR(chosenAt[i] - chosenAt[i - 1], 30, 1);
    std::set<int> falling;
    for (int j = 0; j < worm->swarm.drills.Count(); ++j) {
        const BurroSwarmer& drill = *worm->swarm.drills[j];
        for (const float x : columns) {
            if (std::abs(drill.position.x - x) <= worm->radialSpacing) falling.insert(j);
        }
    }
    EXPECT_EQ(falling.size(), 80u) << "the ten drills of each of eight columns";
}

// Its core stays open in the rock and as it bores back out, where it makes no knock-out check of its own:
// a beaten worm must not fight on there with its bar empty until its next flight.
TEST_F(HundredDrillionTest, BeatenInTheRockOrBoringOutOfItItGoesDownAtOnceAndGroundsItsSwarm) {
    struct Moment {
        const char* name;
        std::function<bool(const HundredDrillion&)> reached;
    };
    const Moment moments[] = {
        {"resting in a wall, its wave still out",
         [](const HundredDrillion& w) {
             return w.state == &HundredDrillion::State_Fly && w.burrowTimer >= HundredDrillion::kBurrowEnd;
         }},
        {"boring back out",
         [](const HundredDrillion& w) { return w.state == &HundredDrillion::State_SelectAttack; }},
        {"raining its drills",
         [](const HundredDrillion& w) {
             return w.state == &HundredDrillion::State_DrillRain && w.drillTimer > 120;
         }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        MeetInItsCrater();
        StepWhile([&] { return !moment.reached(*worm); }, 5000);
        ASSERT_TRUE(moment.reached(*worm));
        const Ref<TestStriker> striker = PlaceStriker();
        StrikeUntil(
            *striker, *worm->childWeakpoint, 3, [&] { return worm->health <= 0; }, 60);
        ASSERT_LE(worm->health, 0);
        Step(2);
        EXPECT_TRUE(worm->state == &BossBase::State_Death);
        EXPECT_EQ(std::ranges::count_if(
                      worm->swarm.drills,
                      [](const Ref<BurroSwarmer>& d) { return d->state == &BurroSwarmer::State_Fly; }),
                  0)
            << "drills still flying at a beaten worm's word";
    }
}

// The bike rides up a wall that it jumps at: in every crater of the worm's, its own, the summit's and the
// arena's, such a ride carries on under the roof and comes back down, and never climbs out over the rims
// above the view or onto the flank, where the hero is lost to the fight.
TEST_F(HundredDrillionTest, OnTheBikeARideUpEitherWallOfItsCraterStaysUnderItsRoof) {
    for (const Crater& crater : kCraters) {
        SCOPED_TRACE(crater.scene);
        MeetInTheCraterOf(crater, HXCharacterID::DIZIRADAV);
        worm->object->SetActive(false);
        int rides = 0;
        for (const float wall : {crater.left, crater.right}) {
            const float toward = wall == crater.left ? -1.0f : 1.0f;
            for (const float runUp : {260.0f, 380.0f}) {
                for (float jumpAt = 20; jumpAt <= 200; jumpAt += 30) {
                    SCOPED_TRACE(fmt::format("wall {}, run-up {}, jump {} from it", wall, runUp, jumpAt));
                    ReleaseAll();
                    player->position = {wall - toward * runUp, crater.floor + 24};
                    player->velocity = {0, 0};
                    player->groundVel = 0;
                    StepWhile([] { return true; }, 30);
                    Hold(toward < 0 ? kLeft : kRight);
                    bool jumped = false, rode = false;
                    float highest = player->position.y;
                    StepWhile(
                        [&] {
                            if (!jumped && player->onGround && Abs(wall - player->position.x) < jumpAt) {
                                Hold(kJump);
                                jumped = true;
                            }
                            rode |= player->onGround && player->groundAngle > 60 && player->groundAngle < 300;
                            highest = std::max(highest, player->position.y);
                            return true;
                        },
                        400);
                    rides += rode;
                    EXPECT_LT(highest, crater.roof);
                    EXPECT_GT(player->position.x, crater.left);
                    EXPECT_LT(player->position.x, crater.right);
                }
            }
        }
        EXPECT_GT(rides, 4) << "the bike should have ridden up the walls it jumped at";
    }
}

// A hero who runs along the roof or climbs high on a wall meets no lane of the swarm streaming along the
// roof's line, half in the rock and under the gauges at the view's top: its lanes across the crater run
// either in the open well under the roof, where they are seen and signed, or wholly in the rock above it, out
// of reach.
TEST_F(HundredDrillionTest, InEveryCraterNoLaneOfItsSwarmStreamsAlongTheRoofsUnderside) {
    constexpr float kClear = 32;  ///< More than a drill's reach, either side of the roof's line.
    for (const Crater& crater : kCraters) {
        SCOPED_TRACE(crater.scene);
        MeetInTheCraterOf(crater, HXCharacterID::VADOD);
        const float middle = (crater.left + crater.right) / 2;
        int crossings = 0;
        bool along = false;
        for (int tick = 0; tick < 1500 && !along; ++tick) {
            KeepTheHeroAlive();
            player->position = {crater.left + 130, crater.floor + 24};
            Step();
            for (const Ref<BurroSwarmer>& drill : worm->swarm.drills) {
                if (drill->state != &BurroSwarmer::State_Fly || Abs(drill->position.x - middle) > 300)
                    continue;
                if (drill->position.y < crater.floor + 40) continue;
                ++crossings;
                EXPECT_GT(Abs(drill->position.y - crater.roof), kClear)
                    << "a drill at " << drill->position.x << " " << drill->position.y;
                along = Abs(drill->position.y - crater.roof) <= kClear;
                if (along) break;
            }
        }
        EXPECT_GT(crossings, 0) << "no drill crossed the crater over the floor";
    }
}

// A hero waits on the floor under either wall, where the worm bores out: in every crater the swarm's first
// wave crosses the floor where its arches rise and fall, and never streams along it at a standing hero's
// height, where nothing but a sign would warn of it.
TEST_F(HundredDrillionTest, InEveryCraterItsFirstWaveCrossesTheFloorRatherThanStreamingAlongIt) {
    constexpr float kHeroHeight = 48;
    constexpr int kCrossing =
        20;  ///< Ticks that a drill may take to pass up or down through a hero's height.
    for (const Crater& crater : kCraters) {
        SCOPED_TRACE(crater.scene);
        MeetInTheCraterOf(crater, HXCharacterID::ZERIV);
        std::vector<int> inTheWay(worm->swarm.drills.Count(), 0);
        int longest = 0, crossings = 0;
        Vec2 where;
        for (int tick = 0; tick < 2000 && worm->attackPhase == 0; ++tick) {
            KeepTheHeroAlive();
            player->position = {(crater.left + crater.right) / 2, crater.hollow + 40};
            Step();
            for (int j = 0; j < worm->swarm.drills.Count(); ++j) {
                const BurroSwarmer& drill = *worm->swarm.drills[j];
                const Vec2 at = drill.position;
                const bool there = drill.state == &BurroSwarmer::State_Fly && at.x > crater.left &&
                                   at.x < crater.right && at.y > crater.floor &&
                                   at.y < crater.floor + kHeroHeight;
                crossings += there && inTheWay[j] == 0;
                inTheWay[j] = there ? inTheWay[j] + 1 : 0;
                if (inTheWay[j] > longest) {
                    longest = inTheWay[j];
                    where = at;
                }
            }
        }
        EXPECT_EQ(worm->attackPhase, 1) << "its first flight should have ended";
        EXPECT_GT(crossings, 0) << "no drill crossed the floor";
        EXPECT_LE(longest, kCrossing)
            << "a drill ran " << longest << " ticks along the floor, at " << where.x << " " << where.y;
    }
}

// Its swarm's first fountains pour out of the crater's walls and come down onto its floor, where the hero
// starts: a sign stands where each comes down, from before its first drill reaches it.
TEST_F(HundredDrillionTest, WhereItsFountainsComeDownOntoTheFloorIsSignedBeforeTheFirstDrillGetsThere) {
    MeetInItsCrater();
    player->position = {1000, -100};
    StepWhile([&] { return worm->state != &HundredDrillion::State_Intro; }, 600);
    ASSERT_TRUE(worm->state == &HundredDrillion::State_Intro);
    constexpr float kFloor = -680;
    std::vector<Vec2> signs;
    for (const Warning& w : Warning::Active()) signs.push_back(w.position);
    std::set<int> sides;
    StepWhile(
        [&] {
            KeepTheHeroAlive();
            player->position = {1000, -100};
            for (const Ref<BurroSwarmer>& drill : worm->swarm.drills) {
                const Vec2 at = drill->position;
                if (at.x < 1150 || at.x > 2050 || at.y > kFloor + 40) continue;
                const int side = at.x < worm->start.x ? 0 : 1;
                if (!sides.insert(side).second) continue;
                EXPECT_GT(worm->drillTimer, 30) << "the first drill comes down at " << at.x;
                EXPECT_TRUE(std::ranges::any_of(signs, [&](Vec2 s) { return Distance(s, at) < 96; }))
                    << "no sign stood where a drill came down, at " << at.x << " " << at.y;
            }
            return worm->state == &HundredDrillion::State_Intro && sides.size() < 2;
        },
        400);
    EXPECT_EQ(sides.size(), 2u) << "a fountain comes down on either side of the hollow";
}

TEST_F(HundredDrillionTest, AWormThatCouldNotFightIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Tailless Worm: {template: HundredDrillion, HundredDrillion: {parts: [Head, Big Drill]}}\n"
        "  Broodless Worm: {template: HundredDrillion, HundredDrillion: {drillCount: 0}}\n"
        "  Flat Worm: {template: HundredDrillion, HundredDrillion: {drillRadius: [280, 0, 130, 130]}}\n"
        "  Mute Worm: {template: HundredDrillion, HundredDrillion: {sfxBurrow: []}}\n"
        "  Blunt Worm: {template: HundredDrillion, HundredDrillion: {bigDrillFrames: []}}\n");
    for (const int line : {2, 3, 4, 5, 6})
        EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_EQ(mistakes.size(), 5u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
