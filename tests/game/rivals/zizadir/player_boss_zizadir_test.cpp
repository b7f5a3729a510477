#include <cmath>

#include <fmt/format.h>

#include "game/hud/notices/warning.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/rivals/zizadir/player_boss_zizadir.hpp"
#include "game/rivals/zizadir/zizadir_moves.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

// The cone that each surface leaves open, and where an aim outside it is held.
TEST(ZizadirHomingTest, TheStrikeLeavesEachSurfaceWithinItsCone) {
    struct Case {
        float cling;
        Vec2 toHero;
        float heading;
    };
    const Case cases[] = {
        {0, {0, 1}, 90},            // a floor: straight at a hero above
        {0, {1, 0}, 45},            // held at the cone's edges, 45 and 135
        {0, {-1, 0}, 135},          //
        {0, {0, -1}, 90},           // a hero right behind the floor: the middle
        {0, {1, 1}, 45},            //
        {180, {1, -1}, 315},        // a ceiling: 225 to 315
        {180, {1, 0}, 315},         //
        {180, {0, 1}, 270},         //
        {90, {1, 0}, 135},          // a wall turned 90 always strikes up and away at 135
        {90, {-1, -1}, 135},        //
        {270, {-1, 0}, 45},         // and one turned 270 at 45
        {-90, {0, -1}, 45},         // the same wall, its angle given below 0
        {45, {1, 0}, 99.32f},       // a 45-degree slope: about 99.3 to 144.3
        {45, {-1, 0}, 144.32f},     //
        {45, {-1, 1.5f}, 123.69f},  // inside the cone it aims straight at the hero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("cling {} towards ({}, {})", c.cling, c.toHero.x, c.toHero.y));
        EXPECT_NEAR(WrapAngle(zizadir::HomingHeading(c.cling, c.toHero)), c.heading, 0.05f);
    }
}

class ZizadirTest : public PlayerTest {
protected:
    Ref<PlayerBossZizadir> Meet(HXCharacterID hero = HXCharacterID::ZERIV, std::string_view fields = "") {
        Play(hero, fmt::format("- {{template: PlayerBossZizadir, at: [{}, -800], edit: {{Zizadir: "
                               "{{PlayerBossZizadir: {{{}}}}}}}}}\n- {{template: Boss Star Card, "
                               "ItemStarCard: {{stageHud: Stage HUD}}}}\n"
                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                               kStart.x + 200, fields));
        HXStage::timeEnabled = true;
        return FindObject<PlayerBossZizadir>("Zizadir");
    }

    bool AwaitState(const PlayerBossZizadir& rival, HXObjectState wanted, int frames = 900) {
        return StepWhile([&] { return rival.state != wanted; }, frames) >= 0 && rival.state == wanted;
    }

    void Freeze(PlayerBossZizadir& rival) {
        const Ref<TestStriker> striker = FindObject<TestStriker>("Striker");
        striker->box = HXHitBox::Around(64, 64);
        striker->options.canBeBlocked = false;
        rival.invincibility = 0;
        striker->Strike(rival.position, {.freezeTime = 300});
    }
};

// Frozen in a volley, he fires the rest of it as the ice breaks; frozen in any other move he is freed.
TEST_F(ZizadirTest, ThawedInAVolleyHeShootsOn) {
    for (const bool inVolley : {true, false}) {
        SCOPED_TRACE(inVolley ? "in a volley" : "on the run");
        const Ref<PlayerBossZizadir> rival = Meet();
        ASSERT_TRUE(rival);
        ASSERT_TRUE(AwaitState(
            *rival, inVolley ? &PlayerBossZizadir::State_Shooting : &PlayerBossZizadir::State_Running));
        Freeze(*rival);
        ASSERT_TRUE(AwaitState(*rival, &PlayerBoss::State_Frozen, 5));
        StepWhile([&] { return rival->state == &PlayerBoss::State_Frozen; }, 70);
        EXPECT_FALSE(rival->frozen);
        EXPECT_FALSE(rival->state == &PlayerBoss::State_Frozen);
        if (inVolley) {
            EXPECT_EQ(rival->state, &PlayerBossZizadir::State_Shooting);
            EXPECT_EQ(rival->currentAnimation, "Shoot");
        }
    }
}

// In view, where the box round him is not shown, his dash is signed by a box along the way he faces, in the
// view and on his line, through the wind-up, and gone once he is away.
TEST_F(ZizadirTest, HisDashIsSignedInViewAlongHisWayThroughTheWindUp) {
    const Ref<PlayerBossZizadir> rival = Meet();
    ASSERT_TRUE(rival);
    ASSERT_TRUE(AwaitState(*rival, &PlayerBossZizadir::State_Dash));
    const auto laneSign = [&]() -> Ref<Warning> {
        for (Warning& sign : Warning::Active())
            if (!sign.snapToParent && sign.parentObject == rival->object) return &sign;
        return nullptr;
    };
    const Vec2 from = rival->position;
    const float facing = rival->Facing();
    int signedFor = 0;
    while (rival->state == &PlayerBossZizadir::State_Dash && signedFor < 200) {
        const Ref<Warning> sign = laneSign();
        ASSERT_TRUE(sign) << "unsigned " << signedFor << " ticks into the wind-up";
        EXPECT_GT((sign->position.x - from.x) * facing, 0) << "the sign is behind him";
        EXPECT_NEAR(sign->position.y, from.y, zizadir::kDashLaneBox.y);
        EXPECT_TRUE(HXCamera::stageCamera->left < sign->position.x &&
                    sign->position.x < HXCamera::stageCamera->right);
        ++signedFor;
        Step();
    }
    EXPECT_GE(signedFor, zizadir::kDashWindUpTicks - 1);
    Step(5);
    EXPECT_FALSE(laneSign()) << "it lingers on the dash";
}

// Each warp is signed in the world where it ends; from the last warp before his homing strike a sign stands
// over the hero's head, clear of her and following her, until the strike leaves.
TEST_F(ZizadirTest, HisWarpsAreSignedWhereTheyEndAndHisStrikeOnTheHeroUntilItLeaves) {
    const Ref<PlayerBossZizadir> rival = Meet();
    ASSERT_TRUE(rival);
    const auto signOf = [&](Vec2 size) -> Ref<Warning> {
        for (Warning& sign : Warning::Active())
            if (!sign.snapToParent && sign.parentObject == rival->object && sign.warningBoxSize == size)
                return &sign;
        return nullptr;
    };
    const auto strikeSign = [&] { return signOf(zizadir::kStrikeSignBox); };
    // His way in ends in a strike.
    ASSERT_TRUE(AwaitState(*rival, &PlayerBossZizadir::State_Warp));
    Step();
    ASSERT_TRUE(strikeSign());
    player->position.x -= 40;
    Step();
    ASSERT_TRUE(strikeSign());
    EXPECT_NEAR(strikeSign()->position.x, player->position.x, 1) << "it follows the hero";
    const float signBottom = strikeSign()->position.y - zizadir::kStrikeSignBox.y / 2;
    EXPECT_GT(signBottom, player->position.y + player->hbTouch.top) << "it covers the hero";
    ASSERT_TRUE(AwaitState(*rival, &PlayerBossZizadir::State_Homing, 300));
    Step(2);
    EXPECT_FALSE(strikeSign()) << "it outlasts the strike's start";
    // A chain of three warps: each signed where it ends, the strike only from the last.
    constexpr int kLastWarp = 2;
    for (int warp = 0; warp <= kLastWarp; ++warp) {
        const int before = rival->targetJumpPoint;
        ASSERT_TRUE(StepWhile(
                        [&] {
                            return rival->state != &PlayerBossZizadir::State_Warp ||
                                   (warp > 0 && rival->targetJumpPoint == before);
                        },
                        2400) >= 0);
        const Ref<Warning> end = signOf(zizadir::kClingSignBox);
        ASSERT_TRUE(end) << "warp " << warp;
        EXPECT_NEAR(Length(end->position - rival->jumpPoints[rival->targetJumpPoint]->position), 0, 1);
        Step();
        EXPECT_EQ(static_cast<bool>(strikeSign()), warp == kLastWarp) << "warp " << warp;
    }
    ASSERT_TRUE(StepWhile([&] { return rival->state == &PlayerBossZizadir::State_Warp; }, 600) >= 0);
    EXPECT_TRUE(AwaitState(*rival, &PlayerBossZizadir::State_Homing, 120))
        << "the third warp's cling strikes";
}

// Flinches in a warp are counted but never break it off; a blow that empties his health there still knocks
// him out at once.
TEST_F(ZizadirTest, AKillInMidWarpReachesTheKnockOut) {
    const Ref<PlayerBossZizadir> rival = Meet();
    ASSERT_TRUE(rival);
    ASSERT_TRUE(AwaitState(*rival, &PlayerBossZizadir::State_Warp));
    rival->health -= 30;
    StepWhile([] { return true; }, 3);
    EXPECT_EQ(rival->state, &PlayerBossZizadir::State_Warp) << "a flinch broke off the warp";
    EXPECT_GT(rival->invincibility, 0);
    rival->health = 0;
    StepWhile([] { return true; }, 2);
    EXPECT_TRUE(rival->state == &PlayerBoss::State_KO) << "he hangs in the warp";
    EXPECT_TRUE(rival->IsDown());
}

// A volley is three shots 20 degrees apart about where he faces, at 20 a tick, each a shot's usual power,
// spent on what it hits, whatever its pooled copy last did; faced left, it is mirrored.
TEST_F(ZizadirTest, TheBlasterFiresThreeFannedShotsOfItsOwn) {
    const Ref<PlayerBossZizadir> rival = Meet();
    ASSERT_TRUE(rival);
    SpoilPooledShots(32);
    Step();
    for (const HXDirection facing : {FACING_RIGHT, FACING_LEFT}) {
        SCOPED_TRACE(facing == FACING_RIGHT ? "right" : "left");
        rival->direction = facing;
        rival->angle = 0;
        rival->Action_FireBlaster(nullptr);
        std::vector<const ProjectileBasic*> shots;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject == rival && shot.velocity != Vec2()) shots.push_back(&shot);
        }
        ASSERT_EQ(shots.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const ProjectileBasic& shot = *shots[i];
            EXPECT_NEAR(shot.angle, -20.0f + 20 * i, 0.01f);
            EXPECT_NEAR(Length(shot.velocity), zizadir::kBlasterSpeed, 0.01f);
            EXPECT_EQ(shot.velocity.x > 0, facing == FACING_RIGHT);
            EXPECT_EQ(shot.attackPower, Projectile::kDefaultPower);
            EXPECT_TRUE(shot.destroyOnHit);
            EXPECT_FALSE(shot.ignoreTerrain);
        }
        for (ProjectileBasic& shot : ProjectileBasic::Active()) shot.velocity = {};
    }
}

// Without `willFightVadod` Vadod never sees him, on foot or on her bike; his card waits above his place.
TEST_F(ZizadirTest, VadodFindsOnlyHisCard) {
    for (const HXCharacterID vadod : {HXCharacterID::VADOD, HXCharacterID::DIZIRADAV}) {
        const Ref<PlayerBossZizadir> rival = Meet(vadod, "willFightVadod: false");
        EXPECT_FALSE(rival && rival->IsActiveAndEnabled()) << "he stayed for Vadod";
        int cards = 0;
        const Vec2 above = Vec2(kStart.x + 300, kStart.y) + Vec2(0, 80);
        for (const ItemStarCard& card : ItemStarCard::Active()) cards += Length(card.position - above) < 1;
        EXPECT_EQ(cards, 1);
    }
}

// Beaten for the first time in the story he stays down; in classic play he leaps away and is gone, and his
// retreat counts as down.
TEST_F(ZizadirTest, HeRetreatsOnlyWhereTheStageHasBeenWonBefore) {
    for (const HXGameMode mode : {HXGameMode::ADVENTURE, HXGameMode::CLASSIC}) {
        SCOPED_TRACE(mode == HXGameMode::CLASSIC ? "classic" : "adventure");
        HXSaveManager::gameMode = mode;
        const Ref<PlayerBossZizadir> rival = Meet(HXCharacterID::ZERIV, "retreatAnimation: true");
        ASSERT_TRUE(AwaitState(*rival, &PlayerBossZizadir::State_Shooting));
        rival->health = 0;
        bool retreated = false;
        StepWhile(
            [&] {
                if (rival && rival->state == &PlayerBossZizadir::State_Retreat) {
                    retreated = true;
                    EXPECT_TRUE(rival->IsDown());
                }
                return true;
            },
            600);
        EXPECT_EQ(retreated, mode == HXGameMode::CLASSIC);
        EXPECT_EQ(rival && rival->IsActiveAndEnabled(), mode != HXGameMode::CLASSIC);
    }
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
}

}  // namespace
}  // namespace headlong
