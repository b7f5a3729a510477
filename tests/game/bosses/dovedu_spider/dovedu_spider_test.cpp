#include <span>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/text/rich_text.hpp"
#include "game/bosses/dovedu_spider/dovedu_spider.hpp"
#include "game/gimmicks/creatures/vadav.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

constexpr float kBelowTheCable = 380;  ///< Of the hero standing on the pit's floor.
constexpr float kSummedSteps = 0.05f;  ///< Pixels that a hundred and more short steps may round away.

class DoveduSpiderTest : public PlayerTest {
protected:
    /// Puts the hero on the pit's floor beside the spider, and steps until its intro is over.
    void Wake() {
        PlayIn("Boss_DoveduSpider", HXCharacterID::ZERIV);
        spider = FindFirst<DoveduSpider>();
        ASSERT_TRUE(spider);
        StandBeside();
        StepUntil([&] { return spider->state == &DoveduSpider::State_Walk; }, 900);
        ASSERT_EQ(spider->state, &DoveduSpider::State_Walk);
    }

    void StandBeside() {
        player->position = {spider->start.x - 200, spider->start.y - kBelowTheCable};
        player->velocity = {};
    }

    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    int StepAlive(const std::function<bool()>& done, int limit) {
        return StepUntil(
            [&] {
                KeepTheHeroAlive();
                return done();
            },
            limit);
    }

    void BurstTheCells() {
        for (const Ref<BossWeakpoint>& cell : spider->childWeakpoints) cell->health = 0;
    }

    /// From the first bar to the second, until Dovedu's tub is out and the spider swings.
    void IntoTheSecondBar() {
        BurstTheCells();
        StepAlive([&] { return spider->state == &DoveduSpider::State_Swing; }, 600);
        ASSERT_EQ(spider->state, &DoveduSpider::State_Swing);
    }

    Vec2 At(const char* part) { return Vec2(FindObject(part)->Position()); }

    Ref<DoveduSpider> spider;
};

// Its cells' health fills the bar; the bar holds them as a share, and the last to burst closes the bar with
// a long flinch.
TEST_F(DoveduSpiderTest, ItsCellsFillItsBarAndTheLastToBurstClosesIt) {
    Wake();
    ASSERT_EQ(spider->childWeakpoints.Count(), 2);
    EXPECT_FLOAT_EQ(spider->flinch.next, 100);
    // A cell at a quarter of its health, the other whole: five eighths of the bar stand.
    const float whole = spider->childWeakpoints[0]->initialHealth;
    ASSERT_GT(whole, 0);
    EXPECT_FLOAT_EQ(spider->childWeakpoints[1]->initialHealth, whole);
    spider->childWeakpoints[0]->health = whole / 4;
    Step();
    EXPECT_FLOAT_EQ(spider->health, spider->flinch.next + 31.25f) << "50 x (1/4 + 1) / 2";

    BurstTheCells();
    Step();
    EXPECT_FLOAT_EQ(spider->health, 100);
    EXPECT_FLOAT_EQ(spider->flinch.next, 50);
    EXPECT_GT(spider->invincibility, 110);
    EXPECT_FALSE(spider->weakpointsExposed);
}

// Left alone it lunges twice, with a wave each way where its fangs meet, then burns its laser, and again.
TEST_F(DoveduSpiderTest, LeftAloneItLungesTwiceThenBurnsItsLaserOverAndOver) {
    Wake();
    std::vector<HXObjectState> attacks;
    bool waves = false;
    bool lungeHurts = false;
    StepAlive(
        [&] {
            const HXObjectState now = spider->state;
            const bool attacking = now == &DoveduSpider::State_Lunge || now == &DoveduSpider::State_Laser;
            if (attacking && (attacks.empty() || attacks.back() != now)) attacks.push_back(now);
            if (now == &DoveduSpider::State_Walk && !attacks.empty()) attacks.push_back(now);
            waves = waves || CountActive<SmallShockwave>() >= 2;
            lungeHurts = lungeHurts || (now == &DoveduSpider::State_Lunge && spider->hbAttack.enabled);
            return std::count(attacks.begin(), attacks.end(), &DoveduSpider::State_Laser) == 2;
        },
        4000);
    std::erase(attacks, &DoveduSpider::State_Walk);
    const std::vector<HXObjectState> expected = {&DoveduSpider::State_Lunge, &DoveduSpider::State_Lunge,
                                                 &DoveduSpider::State_Laser, &DoveduSpider::State_Lunge,
                                                 &DoveduSpider::State_Lunge, &DoveduSpider::State_Laser};
    EXPECT_TRUE(attacks == expected) << attacks.size() << " attacks";
    EXPECT_TRUE(waves);
    EXPECT_TRUE(lungeHurts);
}

// The floor sinks exactly 128 and the pit parts exactly 192 a side, whatever the length of a tick.
class DoveduSpiderAtFrameRate : public DoveduSpiderTest, public testing::WithParamInterface<int> {};

TEST_P(DoveduSpiderAtFrameRate, TheFloorSinks128AndThePitParts192ASide) {
    framesPerSecond = static_cast<float>(GetParam());
    Wake();
    const Vec2 floorLeft = At("Pit Floor Left");
    const Vec2 floorRight = At("Pit Floor Right");
    const Vec2 wallLeft = At("Pit Wall Left");
    const Vec2 wallRight = At("Pit Wall Right");
    const float range = spider->cameraHotspot->range.x;
    BurstTheCells();
    StepAlive([&] { return spider->state == &DoveduSpider::State_LowerTerrain; }, 600);
    const int sinking = StepAlive([&] { return spider->state != &DoveduSpider::State_LowerTerrain; }, 200);
    EXPECT_NEAR(sinking * 60.0f / framesPerSecond, 64, 2.5f);
    EXPECT_NEAR(At("Pit Floor Left").y, floorLeft.y - 128, kSummedSteps);
    EXPECT_NEAR(At("Pit Floor Right").y, floorRight.y - 128, kSummedSteps);
    EXPECT_FLOAT_EQ(At("Pit Wall Left").y, wallLeft.y);

    StepAlive([&] { return spider->state == &DoveduSpider::State_Swing; }, 600);
    ASSERT_TRUE(spider->doveduWeakpoint->object->IsActive());
    spider->doveduWeakpoint->health = 0;
    StepAlive([&] { return spider->state == &DoveduSpider::State_MoveWalls; }, 600);
    EXPECT_TRUE(spider->targetDovedu->object->IsActive()) << "Dovedu takes to the wing";
    StepAlive([&] { return spider->state != &DoveduSpider::State_MoveWalls; }, 300);
    EXPECT_NEAR(At("Pit Floor Left").x, floorLeft.x - 192, kSummedSteps);
    EXPECT_NEAR(At("Pit Floor Right").x, floorRight.x + 192, kSummedSteps);
    EXPECT_NEAR(At("Pit Wall Left").x, wallLeft.x - 192, kSummedSteps);
    EXPECT_NEAR(At("Pit Wall Right").x, wallRight.x + 192, kSummedSteps);
    EXPECT_NEAR(spider->cameraHotspot->range.x, range + 192, kSummedSteps);
    // The third bar: its cells are mended and fill the last bar.
    Step(2);
    EXPECT_FLOAT_EQ(spider->health, 50);
    for (const Ref<BossWeakpoint>& cell : spider->childWeakpoints) EXPECT_FALSE(cell->KO);
}

INSTANTIATE_TEST_SUITE_P(Rates, DoveduSpiderAtFrameRate, testing::Values(60, 30, 144));

// Dovedu's tub passes its blows on to the spider. One that empties it ends the fight there, in the second
// bar, where no cell stands to close a bar: before, the spider fought on at 0 for ever.
TEST_F(DoveduSpiderTest, ABlowOnDoveduThatEmptiesTheSpiderEndsTheFight) {
    Wake();
    IntoTheSecondBar();
    spider->health = 20;
    spider->doveduWeakpoint->health = 0;
    StepAlive([&] { return spider->state == &BossBase::State_Death; }, 5);
    ASSERT_EQ(spider->state, &BossBase::State_Death);
    StepAlive([] { return ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0; }, 900);
    ASSERT_EQ(CountActive<ItemStarCard>(), 1);
    const ItemStarCard& card = *FindFirst<ItemStarCard>();
    EXPECT_EQ(card.targetPosition, spider->start + Vec2(0, -512));
    EXPECT_GT(card.targetPosition.y, At("Pit Floor Left").y) << "the card floats above the sunk floor";
}

/// Degrees off straight down, or straight up when turned over, within which the spider faces what is under
/// it.
constexpr float kFacingWithin = 20;

/// What covers the view: the gauges along the top, the move guide and the boss bar along the bottom, each as
/// far as it draws within its sprite.
std::vector<Rect> HudPanels() {
    const Ref<HXHudMaster> hud = HXHudMaster::OfScene();
    // Pixels of each sprite round what it draws: the petals' panel ends 8 above its sprite's foot, the item
    // and timer frames 3, and the boss bar draws 22 of its 36 rows.
    const std::pair<Ref<Object>, float> panels[] = {{Ref<Object>(hud->hudBaseSprite->object), 8},
                                                    {hud->itemPanel, 3},
                                                    {hud->timerPanel, 3},
                                                    {Ref<Object>(hud->hudGuide->object), 0}};
    std::vector<Rect> drawn;
    for (const auto& [panel, margin] : panels)
        drawn.push_back(panel->GetInChildren<SpriteRenderer>()->Bounds().Grown(Vec2(0, -margin)));
    for (const Ref<HXBossHud>& bar : FindAll<HXBossHud>()) {
        if (bar->hudBaseBarSpriteRenderer)
            drawn.push_back(bar->hudBaseBarSpriteRenderer->Bounds().Grown(Vec2(0, -7)));
    }
    return drawn;
}

/// A part of the world as the HUD's space has it: from the view's top left, down into negative y.
Rect InView(Rect world) {
    const HXCamera& camera = *HXCamera::stageCamera;
    const Vec2 corner(camera.left, camera.top);
    return {(world.min - corner) / camera.zoom, (world.max - corner) / camera.zoom};
}

/// A shape that a part of the spider draws: an ellipse about a point of the part, in its own units.
struct Part {
    const char* name;
    Vec2 centre;
    Vec2 radii;
};

/// The box round the ellipse, turned and scaled as the part is.
Rect DrawnBox(const Object& part, const Part& shape) {
    const Vec2 scale(part.Scale());
    const float cos = CosDeg(part.Angle());
    const float sin = SinDeg(part.Angle());
    const Vec2 offset = shape.centre * scale;
    const Vec2 centre =
        Vec2(part.Position()) + Vec2(offset.x * cos - offset.y * sin, offset.x * sin + offset.y * cos);
    const Vec2 radii = glm::abs(shape.radii * scale);
    const Vec2 half(std::hypot(radii.x * cos, radii.y * sin), std::hypot(radii.x * sin, radii.y * cos));
    return {centre - half, centre + half};
}

// In each bar the view shows the spider clear of the HUD: hanging, its boiler, Dovedu at the controls, its
// lamp and the cells; swinging, its body over Dovedu's tub. The hero's floor stays clear as well.
TEST_F(DoveduSpiderTest, EachBarShowsTheSpiderAndWhatToStrikeClearOfTheHud) {
    // The body is its boiler and its head with the fangs under it.
    const Part hanging[] = {{"Body", {0, 40}, {96, 72}},     {"Body", {0, -58}, {58, 55}},
                            {"Cockpit", {0, 0}, {30, 28}},   {"Head Lamp", {0, 0}, {17, 13}},
                            {"Cell Left", {0, 0}, {20, 32}}, {"Cell Right", {0, 0}, {20, 32}}};
    const Part swinging[] = {{"Body", {0, 40}, {96, 72}},
                             {"Body", {0, -58}, {58, 55}},
                             {"Head Lamp", {0, 0}, {17, 13}},
                             {"Gondola", {0, 0}, {28, 36}}};
    const auto keepClear = [&](std::span<const Part> parts, int frames) {
        const std::vector<Rect> panels = HudPanels();
        int facing = 0;
        for (int frame = 0; frame < frames; ++frame) {
            KeepTheHeroAlive();
            Step();
            // Turned far toward a hero at the pit's side, its body swings up by the turn about its cable.
            const float tilt =
                Abs(DeltaAngle(spider->angle, spider->angle >= 90 && spider->angle < 270 ? 180 : 0));
            if (tilt <= kFacingWithin) ++facing;
            for (const Part& part : parts) {
                if (tilt > kFacingWithin) continue;
                const Ref<Object> look = FindObject(part.name);
                if (!look) continue;
                const Rect shown = InView(DrawnBox(*look, part));
                for (const Rect& panel : panels) {
                    ASSERT_FALSE(shown.Overlaps(panel)) << part.name << " under the HUD at frame " << frame;
                }
            }
            const float feet = InView(Rect::Around(player->position - Vec2(0, player->halfHeight), {})).min.y;
            for (const Rect& panel : panels) {
                if (player->onGround && panel.max.y < -180) {
                    ASSERT_GT(feet, panel.max.y) << "the floor under the HUD at frame " << frame;
                }
            }
        }
        EXPECT_GT(facing, frames / 4);
    };
    Wake();
    // Beside a cell, where a hero strikes it.
    player->position.x = spider->start.x - 120;
    keepClear(hanging, 600);
    IntoTheSecondBar();
    keepClear(swinging, 600);
}

// Its laser of the third bar burns from the start of its wind-up; the first bar's waits for the beam.
TEST_F(DoveduSpiderTest, OnlyTheThirdBarsLaserBurnsWhileItWindsUp) {
    Wake();
    const auto hurtInWindUp = [&](HXObjectState laser) {
        StepAlive([&] { return spider->state == laser; }, 3000);
        player->invincibilityTime = 0;
        player->health = player->healthMax;
        player->position = spider->AttackPoint();
        Step();
        return player->healthDamage > 0 || player->health < player->healthMax;
    };
    EXPECT_FALSE(hurtInWindUp(&DoveduSpider::State_Laser));
    IntoTheSecondBar();
    spider->doveduWeakpoint->health = 0;
    EXPECT_TRUE(hurtInWindUp(&DoveduSpider::State_WebLaser));
}

// That laser is signed before it burns: a sign along the line where the beam first burns comes up while the
// spider still walks, stays with it as it winds up, and goes once the beam is drawn.
TEST_F(DoveduSpiderTest, TheThirdBarsLaserIsSignedWhereItFirstBurnsBeforeItBurns) {
    Wake();
    IntoTheSecondBar();
    spider->doveduWeakpoint->health = 0;
    StepAlive([&] { return spider->state == &DoveduSpider::State_Web; }, 900);
    ASSERT_EQ(spider->state, &DoveduSpider::State_Web);
    StepAlive([] { return CountActive<Warning>() > 0; }, 400);
    ASSERT_EQ(CountActive<Warning>(), 1);
    EXPECT_EQ(spider->state, &DoveduSpider::State_Web);
    const Ref<Warning> sign = FindFirst<Warning>();
    ASSERT_TRUE(sign);
    // It walks on under the sign, which keeps to its beam's line.
    float strayed = 0;
    const int lead = StepAlive(
        [&] {
            strayed = Max(strayed, Abs(sign->position.x - spider->position.x));
            return spider->state == &DoveduSpider::State_WebLaser;
        },
        200);
    EXPECT_GE(lead, 30) << "ticks of warning while it still walks";
    EXPECT_LT(strayed, 1);
    const auto covers = [](const Warning& sign, Vec2 point) {
        const Vec2 off = glm::abs(point - sign.position);
        return off.x <= sign.warningBoxSize.x / 2 && off.y <= sign.warningBoxSize.y / 2;
    };
    EXPECT_TRUE(covers(*sign, spider->AttackPoint())) << "where its beam burns as it winds up";
    const Ref<Object> beam = spider->object->FindChild("Rig/Laser");
    ASSERT_TRUE(beam);
    StepAlive([&] { return beam->IsActive(); }, 120);
    ASSERT_TRUE(beam->IsActive());
    EXPECT_LE(StepAlive([] { return CountActive<Warning>() == 0; }, 10), 3) << "the drawn beam needs no sign";
}

// In the third bar its cells hang over the sunk floor, out of reach but for a jump, and it patrols; spent by
// its turning laser, it lets itself down and hangs still, so that a hero who walks under a cell and strikes
// from the floor, never leaving it, bursts it on foot as on the bike.
TEST_F(DoveduSpiderTest, AfterItsThirdBarsLaserItsCellsComeDownWithinAStandingBlow) {
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV}) {
        SCOPED_TRACE(static_cast<int>(hero));
        PlayIn("Boss_DoveduSpider", hero);
        spider = FindFirst<DoveduSpider>();
        ASSERT_TRUE(spider);
        StandBeside();
        StepUntil([&] { return spider->state == &DoveduSpider::State_Walk; }, 900);
        IntoTheSecondBar();
        spider->doveduWeakpoint->health = 0;
        StepAlive([&] { return spider->state == &DoveduSpider::State_Web; }, 900);
        ASSERT_EQ(spider->state, &DoveduSpider::State_Web);
        const Ref<BossWeakpoint> cell = spider->childWeakpoints[0];
        const float whole = cell->health;
        bool lasered = false;
        bool burntWhileLow = false;
        int frame = 0;
        const int taken = StepAlive(
            [&] {
                ++frame;
                lasered = lasered || spider->state == &DoveduSpider::State_WebLaser;
                if (spider->position.y < spider->start.y - 1 && spider->hbAttack.enabled)
                    burntWhileLow = true;
                // Under the cell, on the floor, striking.
                const float dx = cell->position.x - player->position.x;
                SetHeld(kLeft, dx < -8);
                SetHeld(kRight, dx > 8);
                SetHeld(kAttack, frame % 12 < 6);
                EXPECT_FALSE(player->velocity.y > 1 && !player->onGround) << "the hero left the floor";
                return cell->health < whole;
            },
            2400);
        ReleaseAll();
        EXPECT_LT(cell->health, whole) << "no blow from the floor reached the cell in " << taken << " ticks";
        EXPECT_TRUE(lasered) << "it came down only after its laser";
        EXPECT_FALSE(burntWhileLow);
    }
}

// Its lunge, aimed at the hero, is signed from the moment it rears back: a sign stands over all of its bite's
// box, turned as it aims, until the bite is over, and goes with it.
TEST_F(DoveduSpiderTest, EachLungeIsSignedWhereItsFangsStrikeFromItsRearBackUntilItsBite) {
    Wake();
    StepAlive([&] { return spider->state == &DoveduSpider::State_Lunge; }, 600);
    ASSERT_EQ(spider->state, &DoveduSpider::State_Lunge);
    ASSERT_GT(Abs(spider->angle), 5) << "aimed aside at the hero";
    Step();
    const Ref<Warning> sign = FindFirst<Warning>();
    ASSERT_TRUE(sign) << "no sign as it rears back";
    const auto covers = [&](Vec2 point) {
        const Vec2 off = glm::abs(point - sign->position);
        return off.x <= sign->warningBoxSize.x / 2 + kSummedSteps &&
               off.y <= sign->warningBoxSize.y / 2 + kSummedSteps;
    };
    int ahead = 0;
    int bites = 0;
    int uncovered = 0;
    StepAlive(
        [&] {
            if (!spider->hbAttack.enabled) {
                if (bites == 0) ++ahead;
                return bites > 0;
            }
            ++bites;
            const HXHitBox& box = spider->hbAttack;
            for (const Vec2 corner : {Vec2(box.left, box.top), Vec2(box.right, box.top),
                                      Vec2(box.left, box.bottom), Vec2(box.right, box.bottom)})
                uncovered += sign && sign->object->IsActive() &&
                                     covers(spider->position + Rotated(corner, spider->angle))
                                 ? 0
                                 : 1;
            return false;
        },
        300);
    EXPECT_GE(ahead, 45) << "ticks of the sign before its bite can hurt";
    EXPECT_GT(bites, 30);
    EXPECT_EQ(uncovered, 0) << "corners of its bite outside the sign";
    EXPECT_LE(StepAlive([] { return CountActive<Warning>() == 0; }, 10), 3) << "the sign outlasts the bite";
}

TEST_F(DoveduSpiderTest, ItsContentCheckReportsWhatItsFightCannotDoWithout) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Broken Pit:\n"
        "    template: Dovedu Spider Pit\n"
        "    edit:\n"
        "      DoveduSpider: {DoveduSpider: {health: 100, collapsingTerrain: [Pit Floor Left], blackout: "
        "~}}\n"
        "      Cell Left: {BossWeakpoint: {parentObject: DoveduSpider}}\n"
        "      Gondola: {active: true, BossWeakpoint: {parentObject: ~}}\n");
    const std::string all = fmt::format("{}", fmt::join(mistakes, "\n"));
    for (const char* says :
         {"three bars of 50", "must pass no damage on", "spider as its `parentObject`",
          "switched off until the second bar", "floors and walls of its pit", "needs its `blackout`"})
        EXPECT_THAT(all, HasSubstr(says));
    EXPECT_THAT(mistakes, testing::Each(HasSubstr("test:")));
}

}  // namespace
}  // namespace headlong
