/*
 * Checks a boss's life bar from its entry to the boss's defeat: sliding in, filling, draining,
 * hiding during a pause, and what a defeat sets off. LoadFight builds a boss with two weak points,
 * a dialog zone and the HUD; FightUntilFull brings the bar to its filled state, and Defeat empties
 * the boss's health and runs the tick in which the HUD reacts. Tests that don't call
 * FightUntilFull or MoveIn work on a bar that is still hidden. Tick counts and positions are
 * compared exactly, so a change of speed or layout shows up here.
 */
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"
#include "support/test_enemy.hpp"
#include "support/test_player.hpp"

namespace headlong {

/// Counts the times that it was opened.
class TestDialogZone final : public DialogZone {
public:
    Vec2 range;
    int opened = 0;
    // A call to this counts as an opening, and the last range is kept, so a test can check both
    // how often the zone was opened and how wide.
    void SetRange(float rangeX, float rangeY) override {
        range = {rangeX, rangeY};
        ++opened;
    }
};

REGISTER_CLASS(TestDialogZone, DialogZone);

namespace {

using Save = HXSaveManager;

constexpr float kRestingY = -342;
// Petals rest 10 units away from the bar's own height, and their shaking is measured from here.
constexpr float kPetalY = -332;

class BossHudTest : public StageTest {
protected:
    // Both claws are children of the boss and name it as their parentObject. Passing hudFields
    // replaces the default text as a whole, so a caller has to give maxHealth and maxPetals again
    // along with anything it adds.
    void LoadFight(std::string_view hudFields = "maxHealth: 20, maxPetals: 5") {
        LoadStage(fmt::format(R"(
            - {{name: Hero, at: [100, -100], TestPlayer: {{activationMode: ALWAYS_ACTIVE}}}}
            - name: Boss
              at: [400, -100]
              TestEnemy: {{}}
              children:
                - {{name: Left Claw, template: BossWeakpoint, at: [-40, 0], BossWeakpoint: {{parentObject: Boss}}}}
                - {{name: Right Claw, template: BossWeakpoint, at: [40, 0], BossWeakpoint: {{parentObject: Boss}}}}
            - {{name: Knocked Out, TestDialogZone: {{}}}}
            - {{template: Boss Hud, HXBossHud: {{targetBoss: Boss, dialogKO: [Knocked Out], healthBarOffset: [0, 0], {}}}}})",
                              hudFields));
        hud = FindFirst<HXBossHud>();
        boss = FindFirst<TestEnemy>();
        hero = FindFirst<TestPlayer>();
        HXStage::currentStage->SetPlayerInstance(hero);
    }
    Vec2 BasePosition() const { return hud->hudBase->Position(); }
    // Lists the petals' frames in row order; with the values used here 0 is an empty petal and 4 a
    // full one.
    std::vector<int> Frames() const {
        std::vector<int> frames;
        for (const auto& petal : hud->hudLifePetals) frames.push_back(petal->digitValue);
        return frames;
    }
    // True when the bar and all petals wear the flash material, so a half-switched HUD counts as
    // not flashing.
    bool IsFlashing() const {
        const auto& flash = HXResources::material[HXResources::MATERIAL_FLASH_UI];
        return std::ranges::all_of(
                   hud->hudLifePetals,
                   [&](const auto& petal) { return petal->GetRenderer()->material == flash; }) &&
               hud->hudBaseParentMaterialRenderer->material == flash;
    }
    /// Fought in, and filled up.
    void FightUntilFull() {
        hud->MoveIn();
        // Both conditions are needed: the shown health must have caught up with the boss's, and
        // the bar must have left its sliding state.
        StepUntil(
            [&] { return hud->hudHealth == boss->health && hud->GetState() == HXBossHud::STATE_NORMAL; });
        Step();
    }
    // The save and the hero get the same character. Badge flags must be set before this call,
    // because its one tick is when the defeat is judged.
    void Defeat(HXCharacterID character) {
        Save::character = hero->characterID = character;
        boss->health = 0;
        Step();
    }

    Ref<HXBossHud> hud;
    Ref<TestEnemy> boss;
    Ref<TestPlayer> hero;
};

TEST_F(BossHudTest, TheBarSlidesInFromTheLeftThenFillsWhileItsPetalsShake) {
    LoadFight();
    ASSERT_EQ(hud->hudLifePetals.Count(), 5);
    EXPECT_EQ(BasePosition(), Vec2(-320, kRestingY));
    // Ten idle ticks show that the bar waits on the left until MoveIn is called.
    Step(10);
    EXPECT_EQ(BasePosition(), Vec2(-320, kRestingY));

    hud->MoveIn();
    // At 30 a tick the bar is at 310 after 21 ticks; a full 22nd step would give 340, so it is
    // stopped at 320 instead.
    for (int tick = 1; tick <= 21; ++tick) {
        Step();
        ASSERT_EQ(BasePosition().x, -320 + 30 * tick);
    }
    // Filling has not begun while the bar is still sliding.
    EXPECT_EQ(hud->hudHealth, 0);
    Step();
    EXPECT_EQ(BasePosition().x, 320);
    EXPECT_EQ(hud->GetState(), HXBossHud::STATE_NORMAL);
    EXPECT_EQ(Frames(), std::vector<int>(5, 0));
    // The petals spread over half the bar, centred on it, and each lies in front of the one before.
    for (int i = 0; i < 5; ++i) {
        // The row runs from 224 to 416, so five petals stand 192 / 4 = 48 apart and the third is
        // at 320, the bar's own x.
        const Vec3 at = hud->hudLifePetals[i]->object->Position();
        EXPECT_EQ(Vec2(at.x, at.z), Vec2(224 + 48 * i, -i));
    }

    // Health fills by 4 a tick and a petal holds 20 / 5 = 4, so each tick completes one petal.
    Step();
    EXPECT_EQ(hud->hudHealth, 4);
    EXPECT_EQ(Frames(), (std::vector<int>{4, 0, 0, 0, 0}));
    EXPECT_TRUE(IsFlashing());
    bool shook = false;
    // Positions are read before stepping, so this samples the ticks while the bar is filling, and
    // the last step completes it. A petal may happen to be at rest in some tick, hence movement is
    // required just once over the whole loop.
    for (int tick = 2; tick <= 5; ++tick) {
        for (const auto& petal : hud->hudLifePetals) {
            const float y = petal->object->Position().y;
            EXPECT_LE(Abs(y - kPetalY), 2);
            shook |= y != kPetalY;
        }
        Step();
    }
    EXPECT_TRUE(shook);
    EXPECT_EQ(hud->hudHealth, 20);
    EXPECT_EQ(Frames(), std::vector<int>(5, 4));
    EXPECT_FALSE(IsFlashing());
    for (const auto& petal : hud->hudLifePetals) EXPECT_EQ(petal->object->Position().y, kPetalY);
}

TEST_F(BossHudTest, AHitDrainsFastUntilTheLastUnitThenSlowly) {
    LoadFight();
    FightUntilFull();
    boss->health = 15;
    // The drop of 5 is shown at 1.2 a tick. After four ticks 0.2 is left, less than a full step,
    // and the bar ends on 15 without passing it.
    const float shown[] = {18.8f, 17.6f, 16.4f, 15.2f, 15};
    for (const float expected : shown) {
        Step();
        EXPECT_NEAR(hud->hudHealth, expected, 1e-4f);
    }
    // Each petal holds 4, in quarters; the one that is being drained shows what is left of it, rounded up.
    EXPECT_EQ(Frames(), (std::vector<int>{4, 4, 4, 3, 0}));
    EXPECT_FALSE(IsFlashing());
}

TEST_F(BossHudTest, ThePetalRowFollowsTheirNumber) {
    // A lone petal does not go to the middle but to the left end of the row, at 224.
    LoadFight("maxHealth: 12, maxPetals: 1");
    FightUntilFull();
    ASSERT_EQ(hud->hudLifePetals.Count(), 1);
    EXPECT_EQ(hud->hudLifePetals[0]->object->Position().x, 320 - 96);

    // A new number is taken up by the next tick: three petals stand 192 / 2 = 96 apart, and 12
    // health fills them with 4 each.
    hud->maxPetals = 3;
    Step();
    ASSERT_EQ(hud->hudLifePetals.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hud->hudLifePetals[i]->object->Position().x, 224 + 96 * i);
    EXPECT_EQ(Frames(), std::vector<int>(3, 4));

    const Ref<Object> last = hud->hudLifePetals[2]->object;
    // Zero petals is not accepted; the HUD writes 1 back into the field and destroys the surplus,
    // which the handle to the last petal reveals by turning false.
    hud->maxPetals = 0;
    Step();
    EXPECT_EQ(hud->maxPetals, 1);
    EXPECT_EQ(hud->hudLifePetals.Count(), 1);
    EXPECT_FALSE(last);
}

TEST_F(BossHudTest, PausingMovesTheBarAwayOnceAndBackOnTheFirstRunningFrame) {
    LoadFight();
    FightUntilFull();
    HXStage::SetStageRunning(false, false);
    // Bar and petals are parked at the same far point, but a petal keeps its own depth, -3 for the
    // fourth.
    Step();
    EXPECT_EQ(BasePosition(), Vec2(1000, 1000));
    EXPECT_EQ(hud->hudLifePetals[3]->object->Position(), Vec3(1000, 1000, -3));
    // Moving the bar by hand exposes repeated parking: if paused ticks kept setting the position,
    // (5, 5) would not last through three of them.
    hud->hudBase->SetPosition(Vec2(5, 5));
    Step(3);
    EXPECT_EQ(BasePosition(), Vec2(5, 5));
    HXStage::SetStageRunning(true, false);
    Step();
    // The bar returns to its resting place, not to where it was put by hand; the fourth petal is
    // back at 224 + 3 * 48 = 368.
    EXPECT_EQ(BasePosition(), Vec2(320, kRestingY));
    EXPECT_EQ(hud->hudLifePetals[3]->object->Position(), Vec3(368, kPetalY, -3));
}

TEST_F(BossHudTest, ABossThatFallsWhileItsBarIsHiddenStillEndsTheFight) {
    LoadFight();
    // Switched on first, so that the defeat can be seen to stop the clock.
    HXStage::timeEnabled = true;
    Defeat(HXCharacterID::ZERIV);
    EXPECT_FALSE(HXStage::timeEnabled);
    const auto dialog = FindFirst<TestDialogZone>();
    EXPECT_EQ(dialog->opened, 1);
    EXPECT_EQ(dialog->range, Vec2(9999, 9999));
    EXPECT_EQ(hud->GetState(), HXBossHud::STATE_MOVE_OUT);
    // This agrees with a way of 1280 units, from -320 to 960, at 30 a tick: 42 ticks reach 940 and
    // the 43rd ends at 960.
    EXPECT_EQ(StepUntil([&] { return hud->GetState() == HXBossHud::STATE_HIDDEN; }), 43);
    EXPECT_EQ(BasePosition().x, 960);
    // The boss's health stays at 0 all this time, yet the ending must not run again.
    Step(60);
    EXPECT_EQ(dialog->opened, 1);

    // Sent in again from there, it is at its place at once.
    hud->MoveIn();
    Step();
    EXPECT_EQ(BasePosition().x, 320);

    // The bar and its petals are objects apart from the HUD's own, and these handles show that
    // they are destroyed along with it.
    const Ref<Object> base = hud->hudBase;
    const Ref<Object> petal = hud->hudLifePetals[0]->object;
    Destroy(hud->object);
    Step();
    EXPECT_FALSE(base);
    EXPECT_FALSE(petal);
}

TEST_F(BossHudTest, TheFinishingBlowEarnsItsHerosBadgeFromTheBossOrAPart) {
    LoadFight("maxHealth: 20, maxPetals: 5, stopTimerOnDeath: false");
    HXStage::timeEnabled = true;
    // Knocked out by that blow, it checks no more hits, which would clear the flag.
    const auto claw = FindObject<BossWeakpoint>("Right Claw");
    // The flag sits on the second weak point and not on the boss, so the check has to look through
    // the parts to find it.
    claw->KO = claw->badgeZeriv = true;
    Defeat(HXCharacterID::ZERIV);
    EXPECT_TRUE(HXStage::timeEnabled);
    EXPECT_EQ(Save::badges[Save::DORID_OVAVIDOZEZU], 1);
    EXPECT_EQ(Save::badges[Save::VAZER_UZAVORADORI], 0);
}

TEST_F(BossHudTest, DadazWinningByReflectionsAloneIsAPacifist) {
    // One strike on the boss or on a part is enough to lose the pacifist badge. The last row also
    // sets the finishing flag, which earns the other badge instead.
    const struct {
        bool bossStruck, partStruck, finishingFlag;
        bool pacifist;
    } cases[] = {
        {false, false, false, true},
        {false, true, false, false},
        {true, false, true, false},
    };
    for (const auto& row : cases) {
        LoadFight();
        // badgePacifist means not struck, the reverse of the table's column.
        boss->badgePacifist = !row.bossStruck;
        boss->badgeDadaz = row.finishingFlag;
        FindObject<BossWeakpoint>("Left Claw")->badgePacifist = !row.partStruck;
        Defeat(HXCharacterID::DADAZ);
        EXPECT_EQ(Save::badges[Save::ZIVUV_OZAROZEDUZ] != 0, row.pacifist);
        EXPECT_EQ(Save::badges[Save::ZIDED_ODEREVIRIDE] != 0, row.finishingFlag);
        // Badges are static and outlast LoadFight, so they are cleared here or the next row would
        // see this one's.
        Save::badges[Save::ZIVUV_OZAROZEDUZ] = Save::badges[Save::ZIDED_ODEREVIRIDE] = 0;
    }
}

TEST_F(BossHudTest, TheWeakPointsCheckedAreTheBossesOwnAndThoseAdded) {
    LoadFight();
    const Ref<HXBaseEnemy> left = FindObject<BossWeakpoint>("Left Claw");
    const Ref<HXBaseEnemy> right = FindObject<BossWeakpoint>("Right Claw");
    EXPECT_EQ(hud->weakpointCheck, (Array<Ref<HXBaseEnemy>>{left, right}));

    hud->ResetCheckedWeakpoints();
    const Ref<HXBaseEnemy> spawned = Place<TestEnemy>("{TestEnemy: {}}");
    // The null is dropped and the repeated enemy is kept once, in the order of first appearance.
    hud->AddToCheckedWeakpoints({nullptr, spawned, right, spawned});
    EXPECT_EQ(hud->weakpointCheck, (Array<Ref<HXBaseEnemy>>{spawned, right}));
    // With false the list is kept and just the missing claw is appended; the default call below
    // starts over, which drops the spawned enemy.
    hud->GetCheckedWeakpoints(false);
    EXPECT_EQ(hud->weakpointCheck, (Array<Ref<HXBaseEnemy>>{spawned, right, left}));
    hud->GetCheckedWeakpoints();
    EXPECT_EQ(hud->weakpointCheck, (Array<Ref<HXBaseEnemy>>{left, right}));

    // Without a boss there are no parts to find: false leaves the two entries alone, while true
    // still empties the list.
    hud->targetBoss = nullptr;
    hud->GetCheckedWeakpoints(false);
    EXPECT_EQ(hud->weakpointCheck.Count(), 2);
    hud->GetCheckedWeakpoints(true);
    EXPECT_TRUE(hud->weakpointCheck.empty());
}

}  // namespace
}  // namespace headlong
