#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/boss_forms/base/dizuz_lighting.hpp"
#include "game/boss_forms/supermoon/dizuz_supermoon.hpp"
#include "game/boss_forms/supermoon/supermoon_weapons.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/dizuz_form_fixture.hpp"

namespace headlong {
namespace {

/// The Supermoon's terrace, with the hero kept unhurt at the left of the floor.
class DizuzSupermoonTest : public DizuzFormFixture<DizuzSupermoon> {
protected:
    void SetUp() override { PlayTheForm("Boss_DizuzSupermoon", "Supermoon"); }
    void WakeIt() {
        StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Knives; }, 900);
        ASSERT_EQ(form->state, &DizuzSupermoon::State_Knives);
    }
    void WearDown() {
        form->health = form->desperationAttackHealth;
        form->flinch.From(form->health);
    }
    static int KnivesOut() {
        int n = 0;
        for (const SupermoonKnife& knife : SupermoonKnife::Active())
            n += knife.state != &SupermoonKnife::State_Idle;
        return n;
    }
};

// One round above the threshold: a ring of four, the first knife thrown 51 ticks after the ring turns and
// the others 18 apart, then a sword at the middle of the arena, and the next round at once, with no cannon.
TEST_F(DizuzSupermoonTest, ARoundThrowsFourKnivesOnTimeThenRidesASwordAtTheMiddle) {
    WakeIt();
    EXPECT_EQ(form->knives.Count(), 4);
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Float; }, 300);
    ASSERT_EQ(form->state, &DizuzSupermoon::State_Float);
    std::vector<int> throws;
    int tick = -1;  // the first check comes before the first step
    int before = form->knives.Count();
    StepSafelyUntil([&] {
        ++tick;
        if (form->knives.Count() < before) throws.push_back(tick);
        before = form->knives.Count();
        return form->state != &DizuzSupermoon::State_Float;
    });
    EXPECT_EQ(throws, (std::vector<int>{51, 69, 87, 105}));
    EXPECT_EQ(form->state, &DizuzSupermoon::State_MoveToMid);

    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Swords1; }, 200);
    ASSERT_EQ(form->swords.Count(), 1);
    EXPECT_NEAR(form->position.x, 1000, 0.5f);
    EXPECT_FLOAT_EQ(form->currentSwordPosition, 0.7f);
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Knives; }, 400);
    EXPECT_EQ(form->state, &DizuzSupermoon::State_Knives);
    EXPECT_FALSE(form->cannon);
    ASSERT_EQ(form->swords.Count(), 1);
    EXPECT_TRUE(form->swords[0]->fired);  // its blade stays out through the next round
}

// Where the next sword falls and whether the cannon comes, as `State_Reset` decides it.
TEST_F(DizuzSupermoonTest, TheCannonComesAtOnceWornDownThenEveryThirdSword) {
    WakeIt();
    struct Case {
        bool wornDown;
        bool shotBefore;
        float swordAt;
        bool cannon;
    };
    for (const Case& c :
         {Case{false, false, 0.5f, false}, Case{true, false, 0.7f, true}, Case{true, true, 0.7f, false},
          Case{true, true, 0.3f, false}, Case{true, true, 0.5f, true}}) {
        form->health = c.wornDown ? form->desperationAttackHealth : form->desperationAttackHealth + 1;
        form->mandatoryCannonShot = c.shotBefore;
        form->currentSwordPosition = c.swordAt;
        form->State_Reset();
        EXPECT_EQ(form->state == &DizuzSupermoon::State_CopeCannon_1, c.cannon)
            << c.wornDown << c.shotBefore << c.swordAt;
        if (c.cannon) {
            EXPECT_FLOAT_EQ(form->currentSwordPosition, 0.5f);
        }
    }
}

// Worn down: six knives; after the sword, the armour folds into the cannon, which fades in, charges, fires
// and goes, and she is open to blows only while it works.
TEST_F(DizuzSupermoonTest, WornDownSheRingsSixKnivesAndFiresHerCannon) {
    WakeIt();
    WearDown();
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_ChooseAttack; }, 1200);
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Knives; }, 60);
    EXPECT_EQ(form->knives.Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(form->parts[i + DizuzSupermoon::kKnifePart]->IsEnabled());

    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_CopeCannon_2; }, 1500);
    ASSERT_EQ(form->state, &DizuzSupermoon::State_CopeCannon_2);
    EXPECT_TRUE(form->swords.empty());
    EXPECT_TRUE(form->hbBlock.enabled);
    EXPECT_FALSE(form->hbWeakpoint.enabled);
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_CopeCannon_4; }, 600);
    ASSERT_EQ(form->state,
              &DizuzSupermoon::State_CopeCannon_4);  // the clip's event reported the cannon in place
    ASSERT_TRUE(form->cannon);
    EXPECT_TRUE(form->hbWeakpoint.enabled);
    bool fired = false;
    StepSafelyUntil([&] {
        fired = fired || (form->cannon && form->cannon->damage);
        return form->state == &DizuzSupermoon::State_ChooseAttack;
    });
    EXPECT_TRUE(fired);
    EXPECT_FALSE(form->cannon);
    EXPECT_TRUE(form->hbWeakpoint.enabled);
    EXPECT_FALSE(form->hbBlock.enabled);
    EXPECT_FLOAT_EQ(form->lighting->screenDark->color.a, 0);
    EXPECT_TRUE(form->parts[1]->IsEnabled());
}

// The gold flash round her cannon is laid over the whole view, wherever the camera has drawn back to.
TEST_F(DizuzSupermoonTest, TheCannonsFlashCoversTheWholeView) {
    WakeIt();
    WearDown();
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_CopeCannon_3; }, 2500);
    ASSERT_EQ(form->state, &DizuzSupermoon::State_CopeCannon_3);
    const SpriteRenderer& sheet = *form->lighting->screenDark;
    EXPECT_GT(sheet.color.a, 0.5f);
    EXPECT_GT(sheet.color.r, sheet.color.b);
    const Rect view = HXCamera::stageCamera->View();
    const Rect covered = sheet.Bounds();
    EXPECT_TRUE(covered.Contains(view.min) && covered.Contains(view.max))
        << "view " << view.min.x << "," << view.min.y << " to " << view.max.x << "," << view.max.y;
}

// Knocked out in the cannon's flash, every weapon goes, the flash lifts, and no attack step runs after.
TEST_F(DizuzSupermoonTest, AKnockOutEndsEveryWeaponAndLiftsTheFlash) {
    WakeIt();
    WearDown();
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_CopeCannon_3; }, 2500);
    ASSERT_EQ(form->state, &DizuzSupermoon::State_CopeCannon_3);
    ASSERT_GT(form->lighting->screenDark->color.a, 0.5f);
    form->health = 0;
    StepSafelyUntil([&] { return form->state == &BossBase::State_Death; }, 5);
    ASSERT_EQ(form->state, &BossBase::State_Death);
    EXPECT_FALSE(form->cannon);
    EXPECT_TRUE(form->knives.empty());
    EXPECT_TRUE(form->swords.empty());
    EXPECT_EQ(KnivesOut(), 0);
    EXPECT_FLOAT_EQ(form->lighting->screenDark->color.a, 0);
    for (const Ref<Renderer>& part : form->parts) EXPECT_TRUE(part->IsEnabled());
}

// A sword that drew back by itself is forgotten, though its pool copy serves again.
TEST_F(DizuzSupermoonTest, ASwordThatEndedItselfIsNotDrivenAgain) {
    WakeIt();
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Swords1; });
    ASSERT_EQ(form->swords.Count(), 1);
    const Ref<SupermoonSword> sword = form->swords[0].Current();
    sword->Finish();
    StepSafelyUntil([&] { return !form->swords[0]; }, 10);
    EXPECT_FALSE(form->swords[0]);
    const Ref<SupermoonSword> again = SupermoonSword::Spawn(form->position);
    EXPECT_EQ(again, sword);
    EXPECT_FALSE(form->swords[0]);
}

// A cannon handed out again stands still, with no push left from its last beam.
TEST_F(DizuzSupermoonTest, AReusedCannonHasNoVelocity) {
    WakeIt();
    const Ref<SupermoonCannon> first = SupermoonCannon::Spawn(form->position);
    ASSERT_TRUE(first);
    first->velocity = {-7, -7};
    first->damage = true;
    first->KillCannon();
    const Ref<SupermoonCannon> again = SupermoonCannon::Spawn(form->position);
    again->PrepareForUse();
    EXPECT_EQ(again->velocity, Vec2());
    EXPECT_FALSE(again->damage);
}

TEST_F(DizuzSupermoonTest, SheAimsAlongEachEighthAndLeavesTheBoundaryAlone) {
    WakeIt();
    struct Case {
        float angle;
        std::string clip;
        HXDirection facing;
    };
    form->state = &DizuzSupermoon::State_CopeCannon_5;  // which plays no clip of its own
    form->direction = FACING_RIGHT;
    for (const Case& c : {Case{-10, "AimUp90", FACING_RIGHT}, Case{45, "AimUp45", FACING_LEFT},
                          Case{180, "AimDown90", FACING_LEFT}, Case{270, "AimStraight", FACING_RIGHT}}) {
        form->Action_AimInDirection(c.angle);
        Step();
        EXPECT_EQ(form->animator->StateName(), c.clip) << c.angle;
        EXPECT_EQ(form->direction, c.facing) << c.angle;
    }
    form->animator->Play("Float");
    Step();
    form->Action_AimInDirection(337.5f);
    Step();
    EXPECT_EQ(form->animator->StateName(), "Float");
}

}  // namespace
}  // namespace headlong
