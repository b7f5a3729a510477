#include "game/bosses/zidar_ava/zidar_ava.hpp"

#include "engine/physics/casts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/signs.hpp"

namespace headlong {
namespace {

constexpr Vec2 kPlaced{2100, -900};  ///< Its water line is at -900.
constexpr float kFirstPivot = kPlaced.x - 768;

/// Whether a sign standing in the world, not one riding on the hero, covers `at`.
bool SignedAt(Vec2 at) {
    for (const Warning& sign : Warning::Active()) {
        const Vec2 off = glm::abs(at - sign.position);
        if (!sign.snapToParent && off.x <= sign.warningBoxSize.x / 2 && off.y <= sign.warningBoxSize.y / 2)
            return true;
    }
    return false;
}

class ZidarAvaTest : public PlayerTest {
protected:
    ZidarAva& Place() {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: ZidarAva, at: [{}, {}]}}", kPlaced.x, kPlaced.y));
        return *FindFirst<ZidarAva>();
    }

    /// In the cistern, worn down, until it hangs at the far end for its second dash, which will run back at
    /// her: her first dash runs away from `hero`, who waits in the pool at `x`. Its line runs across her
    /// middle.
    Ref<ZidarAva> AwaitTheSecondDash(HXCharacterID hero, float x) {
        PlayIn("Boss_ZidarAva", hero);
        const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
        if (!boss) return nullptr;
        player->position.x = boss->position.x;
        StepUntil([&] { return boss->bossActivated; }, 600);
        boss->health = boss->desperationAttackHealth;
        const Vec2 waiting{x, boss->WaterLine() + 2};
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                player->position = waiting;
                player->velocity = {};
                return boss->state == &ZidarAva::State_DashStart && boss->secondDash;
            },
            2000);
        if (!boss->secondDash) return nullptr;
        player->position = waiting;
        Step();
        boss->position.y = player->position.y;
        return boss;
    }
};

TEST_F(ZidarAvaTest, WaitsUnderItsFirstPivotUntilAHeroComesWithin300) {
    ZidarAva& boss = Place();
    EXPECT_EQ(boss.position, Vec2(kFirstPivot + 256, kPlaced.y - 200));
    EXPECT_EQ(boss.WaterLine(), kPlaced.y);
    player->position.x = boss.position.x - 300;
    Step(5);
    EXPECT_FALSE(boss.bossActivated) << "exactly 300 away is not near enough";
    player->position.x = boss.position.x + 299;
    Step();
    EXPECT_TRUE(boss.bossActivated);
    EXPECT_TRUE(boss.state == &ZidarAva::State_Rise);
}

TEST_F(ZidarAvaTest, ALeapReleasesOneBigBubbleForEachAngleAndCreepsByTheTickAtItsEnd) {
    ZidarAva& boss = Place();
    player->position.x = boss.position.x;
    Step();
    boss.state = &ZidarAva::State_WaterJump;
    boss.genericTimer = 0;
    // Bubbles that meet the floor burst at once, so each tick's new ones are counted.
    int released = 0;
    int alive = ProjectileRocket::Active().Count();
    StepUntil(
        [&] {
            const int now = ProjectileRocket::Active().Count();
            released += Max(now - alive, 0);
            alive = now;
            return boss.genericTimer > 300;
        },
        400);
    EXPECT_EQ(released, 3) << "angles 90, 180 and 270";

    boss.genericTimer = 355;
    HXStage::deltaTime = 0.5f;
    boss.State_WaterJump();
    EXPECT_FLOAT_EQ(boss.genericTimer, 355.15f) << "0.3 a tick, at half a tick";
}

TEST_F(ZidarAvaTest, AfterItsDiveItLeapsTowardTheHeroOverThePivotBesideIt) {
    ZidarAva& boss = Place();
    player->position.x = boss.position.x;
    Step();
    player->position.x = kFirstPivot + 300;  // Nearest to the second pivot's left side.
    boss.FallPivot();
    EXPECT_EQ(boss.startPivot, 1);
    EXPECT_EQ(boss.position.x, kFirstPivot + 256);
    boss.state = &ZidarAva::State_Fall;
    boss.genericTimer = 130;
    boss.genericFlag = true;
    Step();
    EXPECT_TRUE(boss.state == &ZidarAva::State_WaterJump);
    EXPECT_EQ(boss.waterJumpDirection, 1);
    EXPECT_EQ(boss.startPivot, 1) << "over the pivot beside which it fell";
}

// Over the water, where a hero on the piers stands, its climb and its dive burn only where a sign has stood
// long enough to step out of: from its stirring for the climb, and for the dive from the moment it comes over
// the hero, its beam off while it hangs there.
TEST_F(ZidarAvaTest, ItsClimbAndItsDiveBurnOnlyWhereASignHasStoodLongEnoughToStepOut) {
    constexpr float kOnAPier = 120;  ///< Over the water line, a hero's middle as she stands on a pier.
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->state == &ZidarAva::State_Rise; }, 600);
    ASSERT_TRUE(boss->state == &ZidarAva::State_Rise);
    struct Pass {
        const char* what;
        HXObjectState state;
        int lead;  ///< Ticks of the sign, at least, before it burns there.
    };
    for (const Pass pass :
         {Pass{"its climb", &ZidarAva::State_Rise, 45}, Pass{"its dive", &ZidarAva::State_Fall, 40}}) {
        SCOPED_TRACE(pass.what);
        StepUntil([&] { return boss->state == pass.state; }, 300);
        ASSERT_TRUE(boss->state == pass.state);
        int standing = 0;
        bool burnt = false;
        for (int tick = 0; tick < 200 && boss->state == pass.state && !burnt; ++tick) {
            const Vec2 at{boss->position.x, boss->WaterLine() + kOnAPier};
            burnt = FramesHurtAt(at, 1) > 0;
            if (!burnt) standing = SignedAt(at) ? standing + 1 : 0;
        }
        EXPECT_TRUE(burnt) << "it never passed over the pier";
        EXPECT_GE(standing, pass.lead) << "ticks that a sign stood there before it burnt a hero";
    }
}

// Its leaps come up out of the water where it last went under, its hull through a hero who waits there for
// it: a sign stands over that spot from the moment the hull went down near the water until it comes up again.
TEST_F(ZidarAvaTest, ALeapComesUpThroughTheWaterOnlyUnderASignThatStoodSinceItWentUnder) {
    // Over the water line, a hero's middle as she wades on the pool's floor.
    constexpr float kInTheWater = 10;
    constexpr int kLead = 30;  ///< Ticks, at the least, of a sign to step out of.
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->state == &ZidarAva::State_Fall; }, 900);
    ASSERT_TRUE(boss->state == &ZidarAva::State_Fall);
    // Where it comes up next: where it dived, and in a leap, on the side it leaps from until it has passed
    // over.
    const auto surfacing = [&] {
        if (boss->state != &ZidarAva::State_WaterJump)
            return Vec2(boss->position.x, boss->WaterLine() + kInTheWater);
        const float pivot = boss->pivotPoints[boss->startPivot]->Position().x;
        const float side = boss->genericTimer < 180 ? -1.0f : 1.0f;
        return Vec2(pivot + side * boss->pivotRadius * static_cast<float>(boss->waterJumpDirection),
                    boss->WaterLine() + kInTheWater);
    };
    int hits = 0;
    int standing = 0;
    for (int tick = 0; tick < 1200 && hits < 3; ++tick) {
        const Vec2 at = surfacing();
        standing = SignedAt(at) ? standing + 1 : 0;
        // On its way up, a hero waits where it will come up.
        const bool rising = boss->state == &ZidarAva::State_WaterJump && boss->genericTimer < 150;
        if (!rising) {
            KeepTheHeroAlive();
            Step();
        } else if (FramesHurtAt(at, 1) > 0) {
            ++hits;
            EXPECT_GE(standing, kLead) << "ticks of a sign where its hull came up through the hero";
        }
    }
    EXPECT_GT(hits, 0) << "no leap came up through the hero";
}

// A leap comes down into the water on the far side of its pivot, its keel through a hero who wades there: the
// sign over that spot stands from the moment the hull has climbed clear, long enough to wade out of it.
TEST_F(ZidarAvaTest, ALeapComesDownIntoTheWaterOnlyUnderASignThatStoodSinceItClimbedClear) {
    constexpr float kInTheWater = 10;  ///< Over the water line, a wading hero's middle.
    constexpr int kLead = 40;          ///< Ticks, at the least.
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->state == &ZidarAva::State_WaterJump; }, 900);
    ASSERT_TRUE(boss->state == &ZidarAva::State_WaterJump);
    int landings = 0;
    for (int leap = 0; leap < 3 && boss->state == &ZidarAva::State_WaterJump; ++leap) {
        SCOPED_TRACE(fmt::format("leap {}", leap));
        const int pivot = boss->startPivot;
        const Vec2 landing{boss->pivotPoints[pivot]->Position().x +
                               boss->pivotRadius * static_cast<float>(boss->waterJumpDirection),
                           boss->WaterLine() + kInTheWater};
        int standing = 0;
        bool hurt = false;
        while (boss->state == &ZidarAva::State_WaterJump && boss->startPivot == pivot && !hurt) {
            // A hero waits there only once the leap is over its pivot, on its way down.
            if (boss->genericTimer < 180) {
                KeepTheHeroAlive();
                Step();
            } else {
                hurt = FramesHurtAt(landing, 1) > 0;
            }
            if (!hurt) standing = SignedAt(landing) ? standing + 1 : 0;
        }
        if (!hurt) continue;
        ++landings;
        EXPECT_GE(standing, kLead) << "ticks of a sign where its keel came down through the hero";
        StepUntil([&] { return boss->startPivot != pivot || boss->state != &ZidarAva::State_WaterJump; },
                  600);
    }
    EXPECT_GT(landings, 0) << "no leap came down through the hero";
}

// A big bubble that leaves along the water flies through a hero and bursts where it meets the ground, on
// whoever stands there, as at the foot of the step out of the pool: that spot is signed from the moment it
// leaves.
TEST_F(ZidarAvaTest, ABigBubbleBurstsOnAHeroOnlyUnderASignThatStoodSinceItLeft) {
    constexpr Vec2 kAtTheStep{2288, -808};  ///< In the water, against the step up to the far ledge.
    constexpr int kLead = 30;               ///< Ticks, at the least.
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->bossActivated; }, 600);
    int bursts = 0;
    int standing = 0;
    for (int tick = 0; tick < 1500; ++tick) {
        if (FramesHurtAt(kAtTheStep, 1) > 0) {
            ++bursts;
            EXPECT_GE(standing, kLead)
                << "ticks of a sign where a bubble burst on the hero, at tick " << tick;
        }
        standing = SignedAt(kAtTheStep) ? standing + 1 : 0;
    }
    EXPECT_GT(bursts, 0) << "no bubble burst at the step";
}

// Over the top of a leap, where a hero leaps from a pier at its eye, its keel glides by cold; near the water,
// where it breaks the surface under its sign, it burns whoever it meets. It is cold from 90 over the water
// up, where its slanting hull would reach a hero who leaps beside the column's sign.
TEST_F(ZidarAvaTest, ItsKeelBurnsNearTheWaterButNotOverTheTopOfALeap) {
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->state == &ZidarAva::State_WaterJump; }, 900);
    ASSERT_TRUE(boss->state == &ZidarAva::State_WaterJump);
    int overTheTop = 0, hurtOverTheTop = 0, nearTheWater = 0, hurtNearTheWater = 0;
    for (int tick = 0; tick < 400 && boss->state == &ZidarAva::State_WaterJump; ++tick) {
        const float height = boss->position.y - boss->WaterLine();
        // On its keel, clear of its sign's spot only over the top.
        const int hurt = FramesHurtAt(boss->position, 1);
        if (height > 90) {
            ++overTheTop;
            hurtOverTheTop += hurt;
        } else if (height > 0 && height < 70) {
            ++nearTheWater;
            hurtNearTheWater += hurt;
        }
    }
    EXPECT_GT(overTheTop, 20);
    EXPECT_EQ(hurtOverTheTop, 0) << "of " << overTheTop << " ticks on its keel over the top of a leap";
    EXPECT_GT(nearTheWater, 0);
    EXPECT_GT(hurtNearTheWater, 0) << "its keel never burnt near the water";
}

// The bike runs on past the water in a moment: from the wall at either end of the cistern, where she comes to
// a stop, the view still takes in the whole of the machine's leap round the pivot at that end.
TEST_F(ZidarAvaTest, FromEitherWallOfTheCisternTheViewTakesInTheLeapAtThatEnd) {
    constexpr int kRideTicks = 240;  ///< Long enough to come to the wall, and for the view to settle.
    PlayIn("Boss_ZidarAva", HXCharacterID::DIZIRADAV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    const HXCamera& camera = *HXCamera::stageCamera;
    struct End {
        const char* wall;
        KeyCode toward;
        int pivot;
    };
    for (const End end : {End{"left", kLeft, 0}, End{"right", kRight, boss->pivotPoints.Count() - 1}}) {
        SCOPED_TRACE(end.wall);
        const Vec2 pivot(boss->pivotPoints[end.pivot]->Position());
        // On the ledge beyond the water at that end, riding on to the wall.
        const float side = end.toward == kLeft ? -1.0f : 1.0f;
        player->position = {pivot.x + side * (boss->pivotRadius + 150), -768};
        player->velocity = {};
        SetHeld(end.toward, true);
        for (int tick = 0; tick < kRideTicks; ++tick) {
            KeepTheHeroAlive();
            Step();
        }
        SetHeld(end.toward, false);
        EXPECT_LT(Abs(player->velocity.x), 1) << "she has not come to a stop at " << player->position.x;
        const Rect view = camera.View();
        for (const Vec2 spot : {pivot + Vec2(-boss->pivotRadius, 0), pivot + Vec2(0, boss->pivotRadius),
                                pivot + Vec2(boss->pivotRadius, 0)}) {
            EXPECT_TRUE(view.Contains(spot))
                << "(" << spot.x << ", " << spot.y << ") out of the view " << view.min.x << ".." << view.max.x
                << " from the hero at " << player->position.x;
        }
    }
}

// A hero wades in its column signs, half under the water, for as long as it hangs and dives: the sign's box
// is drawn under her, so that its red does not hide her, and a sign drawn from the pool after it is over her
// again.
TEST_F(ZidarAvaTest, ItsColumnSignIsDrawnUnderTheHeroWhoWadesInIt) {
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    player->position.x = boss->position.x;
    StepUntil([&] { return CountActive<Warning>() > 0; }, 600);
    const Ref<Warning> column = FindFirst<Warning>();
    ASSERT_TRUE(column);
    Step();
    const Ref<SpriteRenderer> hero = player->object->Get<SpriteRenderer>();
    ASSERT_TRUE(hero && column->backSprite);
    EXPECT_LT(column->backSprite->sortingOrder, hero->sortingOrder) << "the column's box over the hero";
    column->Despawn();
    Step();
    const Ref<Warning> plain = AttackWarning{.parent = boss->object, .size = Vec2(64), .ticks = 30}.Show();
    ASSERT_TRUE(plain);
    Step();
    EXPECT_GT(plain->backSprite->sortingOrder, hero->sortingOrder) << "a plain sign under the hero";
}

// It climbs 800 over the water, far over the top of the view, and hangs there before it dives: the whole time
// that it is out of sight above, something on the screen under the gauges stands at its side of the view,
// over where it is, and nothing is left there once it is back in sight.
TEST_F(ZidarAvaTest, WhileItIsOutOfSightOverTheViewTheTopOfTheScreenMarksWhereItIs) {
    constexpr float kHullReach = 110;  ///< Pixels round its middle that its hull fills.
    constexpr float kBand = 48;        ///< HUD pixels under the gauges, where a mark at the top stands.
    constexpr float kNear = 24;        ///< HUD pixels across from the point over it.
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->bossActivated; }, 600);
    const HXCamera& camera = *HXCamera::stageCamera;
    // What the HUD draws round `at`, in its space.
    const auto drawnAt = [](Vec2 at) {
        bool drawn = false;
        VisitAll<SpriteRenderer>([&](SpriteRenderer& sprite) {
            const Rect box = sprite.Bounds();
            drawn |= sprite.object->Layer() == kHudLayer && sprite.IsActiveAndEnabled() &&
                     at.x >= box.min.x - kNear && at.x <= box.max.x + kNear && at.y >= box.min.y &&
                     at.y <= box.max.y;
        });
        return drawn;
    };
    int away = 0, unmarked = 0, inSight = 0, leftOver = 0;
    for (int tick = 0; tick < 1500; ++tick) {
        KeepTheHeroAlive();
        Step();
        const float zoom = camera.GetZoom();
        const float seenTop = camera.top - HXCamera::kUnderTheGauges * zoom;
        const float x = Clamp((boss->position.x - camera.left) / zoom, 0.0f, camera.xSize);
        const Vec2 underTheGauges{x, -HXCamera::kUnderTheGauges - kBand / 2};
        if (boss->position.y - kHullReach > seenTop) {
            ++away;
            if (!drawnAt(underTheGauges)) ++unmarked;
        } else if (boss->position.y + kHullReach < seenTop && boss->position.x > camera.left &&
                   boss->position.x < camera.right) {
            ++inSight;
            if (drawnAt(underTheGauges)) ++leftOver;
        }
    }
    EXPECT_GT(away, 60) << "it never climbed out of sight";
    EXPECT_EQ(unmarked, 0) << "of " << away << " ticks out of sight over the view";
    EXPECT_GT(inSight, 300);
    EXPECT_EQ(leftOver, 0) << "of " << inSight << " ticks in sight, a mark still over it";
}

// A hero who comes at a column sign at full speed and turns back as soon as she meets its red still skids on:
// the bike, 150 pixels. The sign reaches out toward her so far that she stops short of the column that the
// machine's hull and beam pass through.
TEST_F(ZidarAvaTest, AHeroWhoComesAtAColumnSignFastAndTurnsBackAtItsEdgeStopsShortOfTheColumn) {
    constexpr float kColumnHalf = 48;  ///< Of the column that its hull and beam pass through.
    constexpr float kRunUp = 250;      ///< Pixels from the column's edge that she sets off from.
    struct Rider {
        const char* name;
        HXCharacterID hero;
        float speed;  ///< Pixels a tick, her full speed on the ground.
    };
    for (const Rider rider :
         {Rider{"the bike", HXCharacterID::DIZIRADAV, 15}, Rider{"Zeriv", HXCharacterID::ZERIV, 7.5f}}) {
        SCOPED_TRACE(rider.name);
        PlayIn("Boss_ZidarAva", rider.hero);
        const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
        ASSERT_TRUE(boss);
        player->position.x = boss->position.x;
        // It hangs over her column for three quarters of a second before it dives: she rides at it through
        // the pool.
        StepUntil([&] { return boss->state == &ZidarAva::State_Fall; }, 900);
        ASSERT_TRUE(boss->state == &ZidarAva::State_Fall);
        const float column = boss->position.x;
        player->position = {column - kColumnHalf - kRunUp, boss->WaterLine() + 2};
        player->groundVel = rider.speed;
        player->velocity = {rider.speed, 0};
        SetHeld(kRight, true);
        bool turned = false;
        float furthest = player->position.x;
        for (int tick = 0; tick < 200 && (!turned || player->groundVel > 0); ++tick) {
            Step();
            furthest = Max(furthest, player->position.x + player->halfWidth);
            if (turned) continue;
            for (const Rect& sign : SignsShown()) {
                if (player->position.x + player->halfWidth < sign.min.x || player->position.x > sign.max.x)
                    continue;
                turned = true;
                SetHeld(kRight, false);
                SetHeld(kLeft, true);
            }
        }
        SetHeld(kLeft, false);
        EXPECT_TRUE(turned) << "she never met a sign";
        EXPECT_LT(furthest, column - kColumnHalf) << "she ran on into the column at " << column;
    }
}

// The machine dives beside a hero at either end of the cistern, at the right end out on the ledge: a bike
// that stands against the wall there has as much room as it skids from its full speed between the wall and
// the column, rather than a wheel's width.
TEST_F(ZidarAvaTest, BetweenEitherWallAndTheColumnOfADiveBesideAHeroThereIsRoomForTheBikeToStop) {
    constexpr float kBikeSkids = 150;  ///< Pixels, from its full speed.
    PlayIn("Boss_ZidarAva", HXCharacterID::DIZIRADAV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->state == &ZidarAva::State_Fall; }, 900);
    for (const KeyCode wall : {kLeft, kRight}) {
        SCOPED_TRACE(wall == kLeft ? "left" : "right");
        // As it climbs she stands against the wall at that end, on the ledge beyond the water.
        constexpr float kOverTheLedge = -780;
        const float away = wall == kLeft ? -1.0f : 1.0f;
        StepUntil([&] { return boss->state == &ZidarAva::State_Rise; }, 1500);
        const Vec2 endOfTheWater{
            boss->pivotPoints[wall == kLeft ? 0 : 2]->Position().x + away * boss->pivotRadius, kOverTheLedge};
        const CastHit face = Physics::RayCast(endOfTheWater, {away, 0}, 1000, player->collisionLayer);
        ASSERT_TRUE(face) << "no wall";
        player->position = {endOfTheWater.x + away * (face.distance - player->halfWidth - 1), -768};
        player->velocity = {};
        player->groundVel = 0;
        StepUntil([&] { return boss->state == &ZidarAva::State_Fall; }, 300);
        ASSERT_TRUE(boss->state == &ZidarAva::State_Fall);
        Step(10);
        const std::vector<Rect> signs = SignsShown();
        const auto column = std::ranges::find_if(signs, [&](const Rect& sign) {
            return sign.min.x <= boss->position.x && boss->position.x <= sign.max.x;
        });
        ASSERT_NE(column, signs.end()) << "no column over the dive";
        const float room = wall == kLeft ? column->min.x - (player->position.x - player->halfWidth)
                                         : player->position.x + player->halfWidth - column->max.x;
        EXPECT_GE(room, kBikeSkids) << "from the hero at " << player->position.x << " to the column "
                                    << column->min.x << ".." << column->max.x;
    }
}

// A hero jumps at what glows. Its eye glows bright only where meeting the machine is safe, over the tops of
// its leaps, where a hero leaps from a pier at it; wherever its hull burns to the touch (climbing, diving,
// breaking the surface) the eye shows faintly, still there to see but asking for no leap.
TEST_F(ZidarAvaTest, ItsEyeGlowsBrightOnlyWhereAHeroWhoMeetsItIsNotBurnt) {
    constexpr float kBright = 0.5f;  ///< Of the glow's opacity, over which it reads as an opening.
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss && boss->glow);
    const Ref<SpriteRenderer> glow = boss->glow->Get<SpriteRenderer>();
    ASSERT_TRUE(glow);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->bossActivated; }, 600);
    int bright = 0, burntUnderABrightGlow = 0, burnt = 0;
    // A climb, a dive and a series of leaps, the hero meeting its hull at the eye each tick.
    for (int tick = 0; tick < 900; ++tick) {
        const bool shining = boss->glow->IsActive() && glow->color.a > kBright;
        const int hurt = FramesHurtAt(Vec2(boss->glow->Position()), 1);
        bright += shining;
        burnt += hurt;
        if (shining && hurt > 0) ++burntUnderABrightGlow;
    }
    EXPECT_GT(bright, 120) << "its eye never shone as an opening";
    EXPECT_GT(burnt, 0) << "its hull never burnt the hero";
    EXPECT_EQ(burntUnderABrightGlow, 0) << "ticks of a bright glow where the hero who met it was burnt";
}

// A hero goes for the glow, and stays under where she last saw it. Its eye stops shining soon past the top of
// a leap, before the machine comes down into the water under its sign: a hero who waits in the water under
// the last place it shone is left clear of that sign, unburnt as the leap comes down and the next comes up
// again there.
TEST_F(ZidarAvaTest, AHeroWhoWaitsUnderWhereItsEyeLastShoneIsNotBurntAsItComesDown) {
    constexpr float kBright = 0.5f;   ///< Of the glow's opacity.
    constexpr float kInTheWater = 2;  ///< Over the water line, a wading hero's middle.
    constexpr int kWaits = 150;       ///< Ticks, past the next leap's coming up where this one went under.
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss && boss->glow);
    const Ref<SpriteRenderer> glow = boss->glow->Get<SpriteRenderer>();
    ASSERT_TRUE(glow);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->state == &ZidarAva::State_WaterJump; }, 900);
    int waits = 0;
    for (int tick = 0; tick < 1500 && waits < 3; ++tick) {
        const bool shone = boss->glow->IsActive() && glow->color.a > kBright;
        const Vec2 lastShone(boss->glow->Position());
        KeepTheHeroAlive();
        Step();
        const bool fades = shone && !(boss->glow->IsActive() && glow->color.a > kBright);
        if (!fades || boss->state != &ZidarAva::State_WaterJump) continue;
        SCOPED_TRACE(
            fmt::format("waiting under {} from the leap round pivot {}", lastShone.x, boss->startPivot));
        ++waits;
        EXPECT_EQ(FramesHurtAt({lastShone.x, boss->WaterLine() + kInTheWater}, kWaits), 0);
    }
    EXPECT_GT(waits, 0) << "its eye never stopped shining in a leap";
}

// Worn down, it comes up for its dashes at an end of the cistern, out on the ledge where a hero who keeps
// clear of the leaps stands: it comes up through her only under a sign that has stood long enough to step out
// of.
TEST_F(ZidarAvaTest, ItComesUpForADashOnlyUnderASignThatStoodLongEnoughToStepOut) {
    constexpr float kOnTheLedge = 42;  ///< Over the water line, a hero's middle as she stands on a ledge.
    constexpr int kLead = 30;          ///< Ticks, at the least.
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->bossActivated; }, 600);
    boss->health = boss->desperationAttackHealth;
    // She waits on the right ledge, so that it comes up at that end, clear of where bubbles burst at the
    // step.
    const Vec2 waiting{2560, boss->WaterLine() + kOnTheLedge};
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            player->position = waiting;
            return boss->state == &ZidarAva::State_DashStart;
        },
        1500);
    ASSERT_TRUE(boss->state == &ZidarAva::State_DashStart);
    const Vec2 at{boss->position.x, boss->WaterLine() + kOnTheLedge};
    int standing = 0;
    bool burnt = false;
    for (int tick = 0; tick < 120 && boss->state == &ZidarAva::State_DashStart && !burnt; ++tick) {
        burnt = FramesHurtAt(at, 1) > 0;
        if (!burnt) standing = SignedAt(at) ? standing + 1 : 0;
    }
    EXPECT_TRUE(burnt) << "it never came up through the hero at " << at.x;
    EXPECT_GE(standing, kLead) << "ticks that a sign stood there before it came up through her";
}

// Worn down, it sweeps its second dash's beam back along the floor at a standing hero's height, hull and beam
// some 800 long. A sign stands over the stretch that they are about to sweep, so that a hero sees the red
// come at her: one who jumps a moment after it reaches her is in the air as they pass under her, and one who
// stands is burnt only once it has stood there long enough to jump.
TEST_F(ZidarAvaTest, AHeroWhoJumpsAMomentAfterTheSecondDashsSignReachesHerClearsItsBeam) {
    constexpr int kLead = 24;      ///< Ticks of the sign, at the least, before it burns a hero who stands.
    constexpr int kJumpHeld = 20;  ///< Ticks, as a player holds it to jump over a beam.
    constexpr int kStands = -1;    ///< The reaction of a hero who never jumps.
    struct Case {
        const char* name;
        HXCharacterID hero;
        float x;       ///< Where she waits, in the pool, while the first dash runs away from her.
        int reaction;  ///< Ticks from the sign's reaching her to her jump.
    };
    // A quick reaction is a tenth of a second, a slow one over a quarter.
    for (const Case c : {Case{"Zeriv, quick", HXCharacterID::ZERIV, 1400, 6},
                         Case{"Zeriv, slow", HXCharacterID::ZERIV, 1400, 18},
                         Case{"Zeriv, further on, quick", HXCharacterID::ZERIV, 1000, 6},
                         Case{"Zeriv, further on, slow", HXCharacterID::ZERIV, 1000, 18},
                         Case{"the bike, quick", HXCharacterID::DIZIRADAV, 1400, 6},
                         Case{"the bike, slow", HXCharacterID::DIZIRADAV, 1400, 18},
                         Case{"Zeriv, standing", HXCharacterID::ZERIV, 1400, kStands}}) {
        SCOPED_TRACE(c.name);
        const Ref<ZidarAva> boss = AwaitTheSecondDash(c.hero, c.x);
        ASSERT_TRUE(boss) << "no second dash";
        int metAt = -1, standing = 0, hurt = 0, signedWhenHurt = 0;
        for (int tick = 0; tick < 200 && boss->state != &ZidarAva::State_Fall; ++tick) {
            const Rect hero = Rect::Around(Vec2(player->position), Vec2(2 * player->halfWidth, 64));
            const bool over = std::ranges::any_of(SignsShown(), [&](const Rect& sign) {
                return sign.max.x >= hero.min.x && sign.min.x <= hero.max.x && sign.max.y >= hero.min.y &&
                       sign.min.y <= hero.max.y;
            });
            standing = over ? standing + 1 : 0;
            if (over && metAt < 0) metAt = tick;
            if (metAt >= 0 && c.reaction != kStands) {
                if (tick == metAt + c.reaction) SetHeld(kJump, true);
                if (tick == metAt + c.reaction + kJumpHeld) SetHeld(kJump, false);
            }
            player->health = player->healthMax;
            Step();
            if (player->state == &HXPlayer::State_Hurt && player->invincibilityTime > 0) {
                if (hurt++ == 0) signedWhenHurt = standing;
                player->invincibilityTime = 0;
            }
        }
        SetHeld(kJump, false);
        EXPECT_GE(metAt, 0) << "no sign ever came over her";
        if (c.reaction == kStands) {
            EXPECT_GT(hurt, 0) << "its beam never swept over where she stood";
            EXPECT_GE(signedWhenHurt, kLead) << "ticks of the sign over her before it burnt her";
        } else {
            EXPECT_EQ(hurt, 0) << "burnt, having jumped " << c.reaction << " ticks after the red reached her";
        }
    }
}

// It throws its small bubbles up where it climbs out of the water, and its big bubbles fly along the water
// through that column: they fly on through each other, and the big one bursts only where its sign stands,
// where it meets the ground.
TEST_F(ZidarAvaTest, ItsSmallBubblesDoNotBurstABigOneThatFliesThroughWhereItClimbs) {
    PlayIn("Boss_ZidarAva", HXCharacterID::ZERIV);
    const Ref<ZidarAva> boss = FindFirst<ZidarAva>();
    ASSERT_TRUE(boss);
    player->position.x = boss->position.x;
    StepUntil([&] { return boss->bossActivated; }, 600);
    // A leap comes down into the water and leaves a big bubble along it.
    boss->state = &ZidarAva::State_WaterJump;
    boss->startPivot = 1;
    boss->waterJumpDirection = 1;
    boss->genericTimer = 260;
    SpawnRef<ProjectileRocket> bubble;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            for (ProjectileRocket& rocket : ProjectileRocket::Active()) {
                if (rocket.parentObject.Get() == boss.Get() && !rocket.startupSequence) bubble = &rocket;
            }
            return bool(bubble);
        },
        200);
    ASSERT_TRUE(bubble);
    ASSERT_LT(Abs(bubble->position.y - boss->WaterLine()), ZidarAva::kWaterBand) << "not along the water";
    // It climbs out of the water just where the bubble is.
    boss->state = &ZidarAva::State_Rise;
    boss->genericTimer = 60;
    boss->genericFlag = false;
    boss->position = {bubble->position.x, boss->WaterLine() - 50};
    const float column = boss->position.x;
    Vec2 last = bubble->position;
    bool signed_ = false;
    for (int tick = 0; tick < 400 && bubble; ++tick) {
        KeepTheHeroAlive();
        last = bubble->position;
        signed_ = std::ranges::any_of(SignsShown(), [&](const Rect& sign) { return sign.Contains(last); });
        Step();
    }
    EXPECT_FALSE(bubble) << "it never burst";
    EXPECT_GT(Abs(last.x - column), 96) << "it burst where the machine climbed, at " << last.x;
    EXPECT_TRUE(signed_) << "it burst at (" << last.x << ", " << last.y << ") with no sign over it";
}

// Its beam goes out before its second dash ends, but its hull runs on, still hot, until it dives: the sign
// runs on ahead of the hull, over a hero in its way, until it has.
TEST_F(ZidarAvaTest, OnceTheSecondDashsBeamIsOutItsHullRunsOnOnlyUnderItsSign) {
    constexpr float kAhead = 300;      ///< Pixels ahead of its hull as its beam goes out, where she stands.
    constexpr float kHullReach = 100;  ///< Pixels round its middle, within which its hull burns her.
    const Ref<ZidarAva> boss = AwaitTheSecondDash(HXCharacterID::ZERIV, 1400);
    ASSERT_TRUE(boss) << "no second dash";
    StepUntil([&] { return boss->hbLaser.enabled; }, 200);
    StepUntil([&] { return !boss->hbLaser.enabled; }, 200);
    ASSERT_TRUE(boss->state == &ZidarAva::State_Dash);
    const float forward = boss->direction == FACING_RIGHT ? 1.0f : -1.0f;
    const Vec2 inItsWay{boss->position.x + forward * kAhead, boss->position.y};
    int hurt = 0, unsigned_ = 0;
    while (boss->state == &ZidarAva::State_Dash) {
        const bool signed_ = SignedAt(inItsWay);
        const bool hullThere = Abs(boss->position.x - inItsWay.x) < kHullReach;
        const int burnt = FramesHurtAt(inItsWay, 1);
        if (!hullThere) continue;
        hurt += burnt;
        if (burnt > 0 && !signed_) ++unsigned_;
    }
    EXPECT_GT(hurt, 0) << "its hull never ran over her";
    EXPECT_EQ(unsigned_, 0) << "of " << hurt << " ticks that its hull burnt her";
}

}  // namespace
}  // namespace headlong
