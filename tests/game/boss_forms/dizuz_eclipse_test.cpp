#include "game/boss_forms/eclipse/dizuz_eclipse.hpp"

#include <algorithm>
#include <deque>

#include "engine/animation/animator.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/boss_forms/base/dizuz_lighting.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/lighting/lit_sprite.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/dizuz_form_fixture.hpp"

namespace headlong {
namespace {

using Attack = DizuzEclipse::Attack;

/// The Eclipse's terrace, with the hero kept unhurt on the floor left of the middle.
class DizuzEclipseTest : public DizuzFormFixture<DizuzEclipse> {
protected:
    void SetUp() override {
        PlayTheForm("Boss_DizuzEclipse", "Eclipse");
        heldAt = 800;
        keptFlashing = false;
        StepSafelyUntil([&] { return form->bossActivated; }, 600);
        ASSERT_TRUE(form->bossActivated);
    }
    /// Worn below half, or not, the next routine it chooses is `routine`.
    void NextRoutine(DizuzEclipse::Attack routine, bool worn) {
        StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_EclipseWaitTimed; });
        if (worn) form->health = form->startHealth * 0.4f;
        form->BeginRoutine(routine);
    }
};

// The shadows spread at 300 a second and swap three times at 800, a fifth quicker below half health; the
// form never starts on the fourth slot, and after the swaps every one of the four slots is taken once.
TEST_F(DizuzEclipseTest, ShadowsSpreadThenSwapFasterOnceWorn) {
    for (const bool worn : {false, true}) {
        SCOPED_TRACE(worn ? "worn" : "healthy");
        NextRoutine(Attack::Shadows, worn);
        const float k = worn ? DizuzEclipse::kWornReaction : 1;
        ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_ShadowClone2; }), 3000);
        EXPECT_NE(form->clonePosId, 3);
        EXPECT_EQ(form->clones.Count(), 3);
        EXPECT_FLOAT_EQ(form->cloneMoveTime, 300 / k);
        StepSafelyUntil([&] { return form->cloneSwapCount >= 1; });
        EXPECT_FLOAT_EQ(form->cloneMoveTime, 800 / k);
        // Where they stand as they strike: a shadow whose last leg is longer than hers comes in after her.
        ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_ShadowClones4; }), 3000);
        std::vector<int> slots{form->clonePosId};
        std::vector<Vec2> standing{form->position};
        for (const Ref<DizuzShadowClone>& clone : form->clones) {
            slots.push_back(clone->clonePosId);
            standing.push_back(clone->position);
        }
        std::ranges::sort(slots);
        EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3}));
        // Two stand 100 over the floor and two on it, one of each 500 in from either end (give or take the
        // shuffle of 40).
        int raised = 0, left = 0;
        for (const Vec2 at : standing) {
            const float over = at.y - form->start.y;
            EXPECT_TRUE((over >= 0 && over <= 40) || (over >= 100 && over <= 140)) << over;
            raised += over >= 100 ? 1 : 0;
            const bool nearLeft = Abs(at.x - (form->minX + 500)) <= 40;
            EXPECT_TRUE(nearLeft || Abs(at.x - (form->maxX - 500)) <= 40) << at.x;
            left += nearLeft ? 1 : 0;
        }
        EXPECT_EQ(raised, 2);
        EXPECT_EQ(left, 2);
        // The strike's clips fire the volley from the survivors and hand back to the attack cycle.
        ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_EclipseChooseAttack; }),
                  600);
        StepSafelyUntil([&] { return form->clones.Count() == 0; }, 60);
        EXPECT_EQ(form->clones.Count(), 0);
        form->health = form->startHealth;
        form->reactionTimeMultiplier = 1;
    }
}

// Her body hurts no one: a hero who walks into her as she stands between her blows, waiting and cloaking, is
// not hurt, since nothing signs her touch; her blades and her dive do the hurting.
TEST_F(DizuzEclipseTest, AHeroWhoWalksIntoHerBetweenHerBlowsIsNotHurt) {
    StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_EclipseWaitTimed; });
    ASSERT_EQ(form->state, &DizuzEclipse::State_EclipseWaitTimed);
    const float health = player->health;
    int touching = 0;
    StepInside(*form, [&] {
        ++touching;
        EXPECT_EQ(player->healthDamage, 0) << "after " << touching << " ticks inside her";
        return form->state == &DizuzEclipse::State_EclipseJump || player->healthDamage > 0;
    });
    EXPECT_GT(touching, 20);
    EXPECT_EQ(player->health, health);
}

// A hero who stands against her as she slashes along the floor, before her or behind her, whichever way she
// faces, is not cut: no sign lies there, so that her glow shows plain, and so no blade cuts there; her blade
// cuts one who stands in its lane.
TEST_F(DizuzEclipseTest, HerBladeCutsOnlyInItsLaneNotAHeroAgainstHer) {
    struct Case {
        const char* name;
        float heroAt;  ///< Where she leaps over the hero from the middle, and so which way she then faces.
        float ahead;   ///< Of the hero from her middle, the way she faces.
        bool cut;
    };
    const Case cases[] = {
        {"facing right, against her", 800, 20, false}, {"facing right, behind her", 800, -20, false},
        {"facing right, in the lane", 800, 90, true},  {"facing left, against her", 1200, 20, false},
        {"facing left, behind her", 1200, -20, false}, {"facing left, in the lane", 1200, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heldAt = c.heroAt;
        NextRoutine(Attack::CloakedStrike, false);
        // Landed over the hero, she faces her and her slash begins.
        ASSERT_LT(StepSafelyUntil(
                      [&] { return form->slashDue && form->state != &DizuzEclipse::State_EclipseJump; }),
                  3000);
        const float s = form->direction == FACING_RIGHT ? 1.0f : -1.0f;
        EXPECT_EQ(s > 0, c.heroAt < 1000);
        const int hurt = FramesHurtAt({form->position.x + s * c.ahead, form->start.y}, 30);
        EXPECT_EQ(hurt > 0, c.cut) << hurt << " frames hurt";
        EXPECT_FALSE(form->slashDue) << "her blade never flew";
    }
}

// Worn, it dives: a hero standing under the strike is held for 7 ticks of game time at a sixteenth of the
// speed, sprayed with leaves, then let go with 2 damage; every strike sprays its own leaves.
TEST_F(DizuzEclipseTest, AHeldStrikeSlowsTheGameForSevenTicksAndSpraysLeavesEachTime) {
    for (int strike = 0; strike < 2; ++strike) {
        SCOPED_TRACE(strike);
        NextRoutine(Attack::Dive, true);
        ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_Boost1; }), 3000);
        // Standing still and open to the blow.
        StepUntil(
            [&] {
                player->health = player->healthMax;
                player->invincibilityTime = 0;
                player->guardTime = 0;
                return form->state == &DizuzEclipse::State_Boost1_2;
            },
            200);
        ASSERT_EQ(form->state, &DizuzEclipse::State_Boost1_2);
        EXPECT_TRUE(form->didHitPlayer);
        const float damageBefore = player->healthDamage;
        float gameTicks = 0;
        int frames = 0;
        while (form->state == &DizuzEclipse::State_Boost1_2 && frames < 400) {
            Step();
            ++frames;
            if (form->state == &DizuzEclipse::State_Boost1_2) {
                EXPECT_FLOAT_EQ(HXStage::deltaTime, DizuzEclipse::kStrikeSlowdown);
                EXPECT_EQ(player->position.x, form->position.x);
            }
            if (HXStage::deltaTime < 1) gameTicks += HXStage::deltaTime;
        }
        // The slowed ticks, then one at full speed as the hold ends.
        EXPECT_FLOAT_EQ(gameTicks, DizuzEclipse::kStrikeHeldTicks);
        EXPECT_FLOAT_EQ(HXStage::deltaTime, 1);
        EXPECT_GT(form->timers.fwooshPetals, 0);
        EXPECT_EQ(form->state, &DizuzEclipse::State_Boost1_3);
        EXPECT_GE(player->healthDamage, damageBefore + DizuzEclipse::kStrikeDamage);
        EXPECT_EQ(player->state, &HXPlayer::State_InAir);
        player->healthDamage = 0;
    }
}

// Her dive's column follows the hero as she winds up, then holds still a good while before she strikes: a
// hero who runs on from the moment it stops is clear of the strike, rather than caught by it three ticks
// later.
TEST_F(DizuzEclipseTest, TheDiveHoldsItsAimLongEnoughForAHeroWhoRunsToBeSpared) {
    NextRoutine(Attack::Dive, true);
    ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_Boost1; }, 3000), 3000);
    // She edges left under the column, which follows her, until it stops; then she runs right.
    float edging = heldAt;
    int still = 0;
    bool running = false;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            player->invincibilityTime = 0;
            player->guardTime = 0;
            if (form->state != &DizuzEclipse::State_Boost1) return true;
            if (running) {
                ++still;
            } else if (form->position.x != player->position.x) {
                running = true;
                still = 1;
                SetHeld(kRight, true);
            } else {
                edging -= 1;
                player->position.x = edging;
            }
            return false;
        },
        200);
    SetHeld(kRight, false);
    ASSERT_EQ(form->state, &DizuzEclipse::State_Boost1_2);
    EXPECT_TRUE(running);
    EXPECT_GE(still, 10) << "ticks that the column stood still before the strike";
    EXPECT_FALSE(form->didHitPlayer) << "caught " << player->position.x - form->position.x << " from her";
}

// A teleport chain below half health: five hops, five shadows left behind, then it lands beside the hero on
// the floor and every shadow fades.
TEST_F(DizuzEclipseTest, TheTeleportChainHopsFiveTimesAndEndsOnTheFloor) {
    NextRoutine(Attack::CloakedStrike, true);
    ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_TP; }), 3000);
    // The hops before the last leave her anywhere up to 200 over the floor, not on it.
    float highest = 0;
    StepSafelyUntil(
        [&] {
            if (form->state == &DizuzEclipse::State_TP) {
                const float over = form->position.y - form->start.y;
                EXPECT_GE(over, 0);
                EXPECT_LE(over, 200);
                highest = std::max(highest, over);
            }
            return form->state == &DizuzEclipse::State_TPFinal;
        },
        200);
    EXPECT_GT(highest, 20);
    EXPECT_EQ(form->tpCount, DizuzEclipse::kHops);
    EXPECT_EQ(form->clones.Count(), DizuzEclipse::kHops);
    EXPECT_EQ(form->position.y, form->start.y);
    const float gap = Abs(form->position.x - player->position.x);
    EXPECT_GE(gap, 50);
    EXPECT_LT(gap, 150);
    StepSafelyUntil([&] { return form->state != &DizuzEclipse::State_TPFinal; }, 60);
    EXPECT_EQ(form->tpCount, 0);
    StepSafelyUntil([&] { return form->clones.Count() == 0; }, 5);
    EXPECT_EQ(form->clones.Count(), 0);
}

// Each cloaked strike ends in a slash from the floor: throwing off her cloak, she stands on the floor with
// her glow open to a blow for a good while before its blade flies, whether she closed in once more, leaping
// or hopping, or slashes again from where she stood. So that a hero who has jumped her first blade has her
// opening: she never leaps away as she throws off her cloak, nor slashes from high in the air where a hop
// left her.
TEST_F(DizuzEclipseTest, ACloakedStrikeEndsInASlashFromTheFloorWhereSheStandsOpen) {
    using Step = DizuzEclipse::SubAttack;
    struct Case {
        const char* name;
        bool worn;
        Step then;  ///< After her first slash.
    };
    const Case cases[] = {
        {"healthy, leaping in again", false, Step::ApproachAgain},
        {"healthy, from where she stands", false, Step::SlashFromTheFloor},
        {"worn, hopping in again", true, Step::ApproachAgain},
        {"worn, from where she stands", true, Step::SlashFromTheFloor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextRoutine(Attack::CloakedStrike, c.worn);
        ASSERT_LT(StepSafelyUntil([&] {
                      return form->subAttackId == Step::ApproachAgain ||
                             form->subAttackId == Step::SlashFromTheFloor;
                  }),
                  3000);
        form->subAttackId = c.then;
        int openOnTheFloor = 0, bladesFromTheFloor = 0, bladesFromTheAir = 0;
        bool ending = false;
        StepSafelyUntil(
            [&] {
                const bool standing = form->state != &DizuzEclipse::State_EclipseJump &&
                                      Abs(form->position.y - form->start.y) < 1;
                const bool seen = !form->cloaked || form->cloaking;
                if (standing && seen && form->IsOpen()) ++openOnTheFloor;
                for (const ProjectileBasic& blade : ProjectileBasic::Active()) {
                    const Ref<Animator> look = blade.object->Get<Animator>();
                    if (!look || look->Controller() != form->slashProjectileAnimator) continue;
                    // Just left her.
                    if (Abs(blade.position.x - form->position.x - 16) > 1 || Abs(blade.velocity.y) > 0.1f)
                        continue;
                    ++(standing ? bladesFromTheFloor : bladesFromTheAir);
                }
                // The strike ends as the next routine's first leap begins.
                ending |= form->attackId != Attack::CloakedStrike;
                return ending && form->state == &DizuzEclipse::State_EclipseJump;
            },
            1200);
        EXPECT_TRUE(ending);
        EXPECT_EQ(bladesFromTheAir, 0);
        EXPECT_EQ(bladesFromTheFloor, 2) << "her first slash and the slash from the floor";
        EXPECT_GE(openOnTheFloor, 45) << "ticks on the floor, open to a blow and not hidden by her cloak";
        form->health = form->startHealth;
        form->reactionTimeMultiplier = 1;
    }
}

// A form whose gravity a broken file sets to nothing, which its checks report, leaps up and never tops out:
// where its blade will leave is looked for a few seconds up its leap, and the game goes on.
TEST_F(DizuzEclipseTest, ALeapThatNeverTopsOutHoldsNothingUp) {
    NextRoutine(Attack::MidAirSlash, false);
    form->gravity = 0;
    int frames = 0;
    StepSafelyUntil([&] { return ++frames >= 120; }, 200);
    EXPECT_EQ(frames, 120);
}

// A blade slashed from the top of her leap comes down through a hero standing anywhere in its way only once
// its sign has stood over her place for a second, long enough to see it and run out of it: so it is for the
// blade of a slash jump, and for the one that she slashes as she rises out of her dive.
TEST_F(DizuzEclipseTest, ABladeFromTheAirCutsOnlyWhereItsSignHasStoodASecond) {
    constexpr int kToReadAndRun = 60;
    struct Case {
        const char* name;
        Attack routine;
        bool worn;
    };
    const Case cases[] = {
        {"a slash jump", Attack::MidAirSlash, false},
        {"the rise out of her dive", Attack::Dive, true},
    };
    const HXHitBox hero = player->hbTouch;
    keptFlashing = true;
    heldAt = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextRoutine(c.routine, c.worn);
        const float floor = form->start.y;
        // Of each place along the terrace, the tick from which a sign has stood over it, if one stands.
        std::vector<int> signedSince;
        for (float x = form->minX; x <= form->maxX; x += 8) signedSince.push_back(-1);
        int tick = 0, cuts = 0, shortest = 1000;
        bool seen = false;
        StepSafelyUntil(
            [&] {
                ++tick;
                for (std::size_t i = 0; i < signedSince.size(); ++i) {
                    const Vec2 feet{form->minX + 8.0f * static_cast<float>(i), floor - 26};
                    bool under = false;
                    for (const Warning& sign : Warning::Active()) {
                        if (sign.parentObject.Get() != form->object) continue;
                        const Vec2 at = Vec2(sign.object->Position());
                        under |= Abs(feet.x - at.x) <= sign.warningBoxSize.x / 2 &&
                                 Abs(feet.y - at.y) <= sign.warningBoxSize.y / 2;
                    }
                    if (!under) signedSince[i] = -1;
                    if (under && signedSince[i] < 0) signedSince[i] = tick;
                }
                bool flying = false;
                for (const ProjectileBasic& blade : ProjectileBasic::Active()) {
                    const Ref<Animator> look = blade.object->Get<Animator>();
                    if (!look || look->Controller() != form->slashProjectileAnimator) continue;
                    if (blade.velocity.y > -0.1f || blade.position.y < floor - 64) continue;
                    flying = seen = true;
                    if (blade.timeBeforeCollisions > 0) continue;
                    for (std::size_t i = 0; i < signedSince.size(); ++i) {
                        const float x = form->minX + 8.0f * static_cast<float>(i);
                        const bool cut = blade.position.x + 7 >= x + hero.left &&
                                         blade.position.x - 7 <= x + hero.right &&
                                         blade.position.y + 7 >= floor + hero.bottom &&
                                         blade.position.y - 7 <= floor + hero.top;
                        if (!cut) continue;
                        ++cuts;
                        shortest = std::min(shortest, signedSince[i] < 0 ? 0 : tick - signedSince[i]);
                    }
                }
                return seen && !flying;
            },
            2400);
        EXPECT_GT(cuts, 0);
        EXPECT_GE(shortest, kToReadAndRun) << "ticks that its sign stood where a blade first cut a hero";
        form->health = form->startHealth;
        form->reactionTimeMultiplier = 1;
    }
}

// As she hangs at the top of a slash jump with her sword raised, a hero who leaps at her from beside her,
// behind her sword, where no sign lies, strikes her glow with a blow at the top of her leap.
TEST_F(DizuzEclipseTest, AHeroWhoLeapsAtHerAsSheHangsToSlashStrikesHer) {
    keptFlashing = true;
    NextRoutine(Attack::MidAirSlash, false);
    heldAt = 960;
    ASSERT_LT(StepSafelyUntil([&] { return form->flags.jump && form->slashDue; }), 600);
    const float health = form->health;
    int ticks = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
            ++ticks;
            SetHeld(kJump, ticks < 20);
            SetHeld(kAttack, ticks >= 18 && ticks < 21);
            return !form->slashDue || form->health < health;
        },
        120);
    EXPECT_LT(form->health, health) << "after " << ticks << " ticks";
}

// A ground blade's lane is one sign at the height the blade cuts: a hero standing anywhere in its way, from
// clear of her glow to the arena's end, stands in it from her feet to over her head, so that it reads whole
// round her as the sign to be jumped, rather than as a strip at her feet that her figure breaks into pieces;
// it is drawn under the heroes, whose figures its red would hide. So it is while the slash is coming, and
// while the blade flies.
TEST_F(DizuzEclipseTest, AGroundBladesLaneStandsWholeRoundAHeroInItsWay) {
    keptFlashing = true;
    const HXHitBox hero = player->hbTouch;
    for (const float heroAt : {800.0f, 1200.0f}) {
        SCOPED_TRACE(heroAt < 1000 ? "slashing right" : "slashing left");
        heldAt = heroAt;
        // The signs of the blades before have gone by.
        StepSafelyUntil([&] {
            for (const Warning& sign : Warning::Active()) {
                if (sign.parentObject.Get() == form->object) return false;
            }
            return true;
        });
        NextRoutine(Attack::CloakedStrike, false);
        // Whether one sign of hers holds a hero standing at each stride along the way from `from`, and none
        // reaches her glow.
        const auto laneStandsWhole = [&](Vec2 from, float s) {
            const float end = s > 0 ? form->maxX : form->minX;
            for (float x = from.x + s * 56; s * (end - x) > 0; x += s * 8) {
                const float y = form->start.y;
                bool inOne = false;
                for (const Warning& sign : Warning::Active()) {
                    if (sign.parentObject.Get() != form->object) continue;
                    const Vec2 at = Vec2(sign.object->Position());
                    const Vec2 half = sign.warningBoxSize / 2.0f;
                    inOne |= at.x - half.x <= x + hero.left && x + hero.right <= at.x + half.x &&
                             at.y - half.y <= y + hero.bottom && y + hero.top <= at.y + half.y &&
                             sign.underHeroes;
                }
                if (!inOne)
                    return ::testing::AssertionFailure() << "a hero at " << x << " stands in no one sign";
            }
            for (const Warning& sign : Warning::Active()) {
                if (sign.parentObject.Get() != form->object) continue;
                const float near = Abs(sign.object->Position().x - from.x) - sign.warningBoxSize.x / 2;
                if (near < 32)
                    return ::testing::AssertionFailure() << "a sign over her, " << near << " from her";
            }
            return ::testing::AssertionSuccess();
        };
        bool held = false, flying = false;
        StepSafelyUntil(
            [&] {
                const bool standing = form->state != &DizuzEclipse::State_EclipseJump;
                if (!held && form->slashDue && standing) {
                    held = true;
                    EXPECT_TRUE(laneStandsWhole(form->position, form->direction == FACING_RIGHT ? 1 : -1))
                        << "held before the blade";
                }
                for (const ProjectileBasic& blade : ProjectileBasic::Active()) {
                    const Ref<Animator> look = blade.object->Get<Animator>();
                    if (flying || !look || look->Controller() != form->slashProjectileAnimator) continue;
                    if (Abs(blade.velocity.y) > 0.1f) continue;
                    flying = true;
                    EXPECT_TRUE(laneStandsWhole(form->position, blade.velocity.x > 0 ? 1 : -1))
                        << "along the blade's flight";
                }
                return held && flying;
            },
            1200);
        EXPECT_TRUE(held);
        EXPECT_TRUE(flying);
    }
}

// Along its flight a ground blade's lane draws in behind it: a hero in its way stands in it until the blade
// reaches her, and once it has gone by she stands clear of it, free to walk back to her till the next is
// held.
TEST_F(DizuzEclipseTest, ABladesLaneDrawsInBehindItSoThatAHeroItHasPassedStandsClear) {
    keptFlashing = true;
    const HXHitBox hero = player->hbTouch;
    heldAt = 800;
    NextRoutine(Attack::CloakedStrike, false);
    const auto blade = [&]() -> const ProjectileBasic* {
        for (const ProjectileBasic& flying : ProjectileBasic::Active()) {
            const Ref<Animator> look = flying.object->Get<Animator>();
            if (look && look->Controller() == form->slashProjectileAnimator && Abs(flying.velocity.y) < 0.1f)
                return &flying;
        }
        return nullptr;
    };
    ASSERT_LT(StepSafelyUntil([&] { return blade() != nullptr; }), 3000);
    const float s = blade()->velocity.x > 0 ? 1.0f : -1.0f;
    // Standing in its way, well out from her.
    heldAt = form->position.x + s * 200;
    const auto inItsLane = [&] {
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject.Get() != form->object || sign.heldSpawn != 0) continue;
            const Vec2 at = Vec2(sign.object->Position());
            const Vec2 half = sign.warningBoxSize / 2.0f;
            if (at.x - half.x < heldAt + hero.right && heldAt + hero.left < at.x + half.x) return true;
        }
        return false;
    };
    ASSERT_LT(StepSafelyUntil([&] {
                  EXPECT_TRUE(inItsLane()) << "before the blade reaches her";
                  return !blade() || s * (blade()->position.x - heldAt) > 0;
              }),
              60);
    // Gone by her with a blade's and her width to spare, it leaves her out.
    EXPECT_LT(StepSafelyUntil([&] { return !inItsLane(); }, 60), 4);
}

// At a low frame rate, as on a slow machine, the lane held while her slash is coming stands on every frame
// until its blade flies along it, rather than blinking out for the frames that run longer than its hold.
TEST_F(DizuzEclipseTest, AtALowFrameRateAHeldLaneStandsOnEveryFrame) {
    heldAt = 800;
    NextRoutine(Attack::CloakedStrike, false);
    ASSERT_LT(
        StepSafelyUntil([&] { return form->slashDue && form->state != &DizuzEclipse::State_EclipseJump; }),
        3000);
    framesPerSecond = 20;
    int frames = 0, missing = 0;
    StepSafelyUntil(
        [&] {
            ++frames;
            bool standing = false;
            for (const Warning& sign : Warning::Active())
                standing |= sign.parentObject.Get() == form->object && sign.underHeroes;
            missing += standing ? 0 : 1;
            return !form->slashDue;
        },
        200);
    framesPerSecond = 60;
    EXPECT_GE(frames, 4);
    EXPECT_EQ(missing, 0) << "of " << frames << " frames";
}

// Looked at as a person's eye takes a blinking sign, a few looks a fifth of a second apart while the view
// follows a hero who runs along it, a ground blade's lane swells and dies in red while every other colour in
// it holds still: whole, rather than broken into pieces where the scenery slides behind it. So it is in the
// dark of her cloak, where it keeps its own red, and in the light once she has thrown it off; and so is the
// strip where a blade from the top of her leap comes down as the view climbs with her, which the hills behind
// it dulled to a shadow's brown.
TEST_F(DizuzEclipseTest, ABladesSignBlinksWholeAsTheViewFollowsARunningHero) {
    constexpr int kLooks = 4, kTicksApart = 5, kCell = 4;
    constexpr int kRedSwing = 48, kOtherStill = 20;
    constexpr float kFigureHalf = 40, kIconHalf = 16, kHaloHalf = 90;
    const auto lookAtTheLane = [&](const char* when, float run = 6) {
        SCOPED_TRACE(when);
        const Ref<Warning> lane = form->slashSigns[0];
        ASSERT_TRUE(lane && lane->underHeroes);
        const float s = form->direction == FACING_RIGHT ? 1.0f : -1.0f;
        std::vector<Image> looks;
        Vec2 lo{-1e9f, -1e9f}, hi{1e9f, 1e9f};  // Of the lane on the screen in every look.
        std::vector<int> middles;               // Its middle row in each.
        // What is drawn over it: the hero who runs in it, its icon, and her halo, which shines over all.
        struct Figure {
            Vec2 at;
            float half;
        };
        std::vector<Figure> figures;
        const HXCamera& view = *HXCamera::stageCamera;
        Vec2 perPixel;
        for (int look = 0; look < kLooks; ++look) {
            int ticks = 0;
            StepSafelyUntil([&] {
                heldAt += s * run;
                return ++ticks > kTicksApart;
            });
            looks.push_back(Screenshot());
            const Image& seen = looks.back();
            perPixel = {view.xSize * view.GetZoom() / seen.Width(),
                        view.ySize * view.GetZoom() / seen.Height()};
            const auto onScreen = [&](Vec2 at) {
                return Vec2{(at.x - view.left) / perPixel.x, (view.top - at.y) / perPixel.y};
            };
            const Vec2 at = Vec2(lane->object->Position());
            const Vec2 half = lane->warningBoxSize / 2.0f;
            const Vec2 a = onScreen(at - half), b = onScreen(at + half);
            middles.push_back(static_cast<int>((a.y + b.y) / 2));
            lo = {Max(lo.x, Min(a.x, b.x)), Max(lo.y, Min(a.y, b.y))};
            hi = {Min(hi.x, Max(a.x, b.x)), Min(hi.y, Max(a.y, b.y))};
            figures.push_back({onScreen(player->position), kFigureHalf / perPixel.x});
            figures.push_back({onScreen(at), kIconHalf / perPixel.x});  // its icon
            figures.push_back({onScreen(form->position), kHaloHalf / perPixel.x});
        }
        Shoot(std::string("eclipse_lane_") + when);
        int cells = 0, blinking = 0;
        // A strip on the floor is looked at along its middle, wherever the view has it in each look.
        const bool strip = hi.y - lo.y < 3 * kCell || lo.y > hi.y;
        const float top = strip ? 0 : lo.y + kCell;
        const float bottom = strip ? 1 : hi.y - kCell;
        for (int row = static_cast<int>(top); row < bottom; row += kCell) {
            for (int x = Max(static_cast<int>(lo.x) + kCell, 0);
                 x < Min(hi.x - kCell, looks[0].Width() - 1.0f); x += kCell) {
                const auto rowIn = [&](int look) { return strip ? middles[look] : row; };
                const bool overAFigure = std::ranges::any_of(figures, [&](const Figure& f) {
                    return Abs(f.at.x - x) < f.half && Abs(f.at.y - rowIn(0)) < f.half * 1.5f;
                });
                if (overAFigure) continue;
                int rLo = 255, rHi = 0, gLo = 255, gHi = 0, bLo = 255, bHi = 0;
                for (int look = 0; look < kLooks; ++look) {
                    const Pixel p = looks[look].At(x, rowIn(look));
                    rLo = Min<int>(rLo, p.r), rHi = Max<int>(rHi, p.r);
                    gLo = Min<int>(gLo, p.g), gHi = Max<int>(gHi, p.g);
                    bLo = Min<int>(bLo, p.b), bHi = Max<int>(bHi, p.b);
                }
                ++cells;
                blinking += rHi - rLo >= kRedSwing && gHi - gLo <= kOtherStill && bHi - bLo <= kOtherStill;
            }
        }
        ASSERT_GT(cells, strip ? 12 : 100);
        EXPECT_GT(blinking, cells * 0.95f)
            << blinking << " of " << cells << " places in the lane blink red alone";
    };
    heldAt = 800;
    NextRoutine(Attack::CloakedStrike, false);
    ASSERT_LT(StepSafelyUntil([&] {
                  return form->slashDue && form->state != &DizuzEclipse::State_EclipseJump && form->cloaked &&
                         HXLighting::current->GetLightColour().a > 0.9f;
              }),
              3000);
    lookAtTheLane("in the dark");
    ASSERT_LT(StepSafelyUntil([&] {
                  return form->slashDue && form->state == &DizuzEclipse::State_EclipseWait &&
                         HXLighting::current->GetLightColour().a < 0.5f;
              }),
              3000);
    lookAtTheLane("in the light");
    NextRoutine(Attack::MidAirSlash, false);
    heldAt = 760;
    ASSERT_LT(StepSafelyUntil([&] {
                  return form->state == &DizuzEclipse::State_EclipseJump && form->slashSigns[0] &&
                         form->velocity.y > 0;
              }),
              3000);
    // The hero stands, as the view climbs with her leap.
    lookAtTheLane("under a blade from the air", 0);
}

// Every blow that would reach a hero standing on the floor or leaping from it comes where a red sign has
// stood for a good while (the signs keep clear of her body, where her glow must show): the blades of her
// cloaked strikes, from where she lands or from a teleport's end, and of the strike that closes them; those
// from the top of her leaps and of her rise out of a dive; the blades of the shadows that slash with her; and
// the dive itself.
TEST_F(DizuzEclipseTest, EveryBlowLandsWhereASignHasStoodWellBefore) {
    constexpr int kLead = 20;
    struct Case {
        const char* name;
        Attack routine;
        bool worn;
        float heroX;
    };
    const Case cases[] = {
        {"cloaked strike, leaping", Attack::CloakedStrike, false, 800},
        {"cloaked strike, hopping", Attack::SecondStrike, true, 800},
        {"mid-air slash", Attack::MidAirSlash, false, 760},
        {"shadows", Attack::Shadows, false, 760},
        {"dive and the rise out of it", Attack::Dive, true, 900},
    };
    struct Box {
        Vec2 at, half;
    };
    // The signs of each of the last ticks.
    std::deque<std::vector<Box>> before;
    const auto signedThroughout = [&](Vec2 point) {
        if (static_cast<int>(before.size()) < kLead) return false;
        return std::ranges::all_of(before, [&](const std::vector<Box>& signs) {
            return std::ranges::any_of(signs, [&](const Box& b) {
                return Abs(point.x - b.at.x) <= b.half.x && Abs(point.y - b.at.y) <= b.half.y;
            });
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextRoutine(c.routine, c.worn);
        heldAt = c.heroX;
        // Flashing, so that no blow knocks the hero about and holds up the fight.
        keptFlashing = true;
        before.clear();
        int blows = 0;
        HXObjectState last = form->state;
        StepSafelyUntil(
            [&] {
                const float floor = form->start.y;
                // The signs lie on the floor, under the feet of a hero standing there.
                const float feet = floor - 26;
                for (const ProjectileBasic& blade : ProjectileBasic::Active()) {
                    const Ref<Animator> look = blade.object->Get<Animator>();
                    if (!look || look->Controller() != form->slashProjectileAnimator) continue;
                    // Where it would cut a hero standing or at the top of her leap.
                    const bool onTheFloor = blade.position.y - floor > -32 && blade.position.y - floor < 160;
                    const bool inTheArena =
                        blade.position.x > form->minX - 200 && blade.position.x < form->maxX + 200;
                    // A hero that close stands against her, or a shadow, rather than in the blade's way.
                    bool againstHer = Abs(blade.position.x - form->position.x) < 40;
                    for (const Ref<DizuzShadowClone>& clone : form->clones)
                        againstHer |= clone && Abs(blade.position.x - clone->position.x) < 40;
                    // Nor does a blade cut anyone while it still leaves the body it flies from.
                    const bool cuts = blade.timeBeforeCollisions <= 0;
                    if (!onTheFloor || !inTheArena || againstHer || !cuts) continue;
                    ++blows;
                    EXPECT_TRUE(signedThroughout({blade.position.x, feet}))
                        << "a blade at " << blade.position.x << ", " << blade.position.y;
                }
                if (form->state == &DizuzEclipse::State_Boost1_2 && last != form->state) {
                    ++blows;
                    EXPECT_TRUE(signedThroughout({form->position.x, feet})) << "the dive";
                }
                last = form->state;
                std::vector<Box> signs;
                for (const Warning& sign : Warning::Active()) {
                    if (!sign.snapToParent && sign.duration > 0)
                        signs.push_back({Vec2(sign.object->Position()), sign.warningBoxSize / 2.0f});
                }
                before.push_back(signs);
                if (static_cast<int>(before.size()) > kLead) before.pop_front();
                return form->attackId != c.routine && form->state == &DizuzEclipse::State_EclipseWaitTimed;
            },
            2400);
        EXPECT_GT(blows, 0);
        form->health = form->startHealth;
        form->reactionTimeMultiplier = 1;
    }
}

// Cloaked, the terrace goes dark and she wavers, shining among the lights with her silhouette thinned away;
// only her plainly drawn sprites take part. Uncloaked, all of it is undone.
TEST_F(DizuzEclipseTest, TheCloakDarkensTheSceneAndDrawsHerLitAndWavering) {
    DizuzLighting& lighting = *form->lighting;
    // Her figure and her crescent; not the mask of her aura, drawn as a silhouette.
    ASSERT_EQ(lighting.sprites.Count(), 2);
    EXPECT_EQ(lighting.sprites[0], form->spriteRenderer);
    for (const Ref<SpriteRenderer>& sprite : lighting.sprites) EXPECT_NE(sprite->object->name, "Aura Mask");
    const SpriteRenderer& own = *lighting.sprites[0];
    const SpriteRenderer& lit = *lighting.lightingSprites[0];
    const SpriteRenderer& silhouette = *lighting.underlaySprites[0];
    EXPECT_EQ(lit.object->Layer(), DizuzLighting::kLitLayer);
    const auto sceneLight = [] { return HXLighting::current->GetLightColour(); };
    EXPECT_EQ(sceneLight().a, 0);

    NextRoutine(Attack::CloakedStrike, false);
    // Each half of the fade takes 20 ticks; halfway in, she is her silhouette alone.
    StepSafelyUntil([&] { return form->cloakState == DizuzEclipse::Cloak_On_1; }, 60);
    // (its first tick runs as it cloaks)
    EXPECT_EQ(StepSafelyUntil([&] { return form->cloakState == DizuzEclipse::Cloak_On_2; }, 60), 19);
    EXPECT_EQ(own.color, kClear);
    EXPECT_EQ(silhouette.color.a, 1);
    // Her halo shows on where she is while she fades.
    const Ref<Object> halo = form->object->FindChild("Halo");
    ASSERT_TRUE(halo);
    const Ref<SpriteRenderer> haloLook = halo->Get<SpriteRenderer>();
    ASSERT_TRUE(haloLook);
    EXPECT_TRUE(halo->IsActiveInScene() && haloLook->IsEnabled());
    EXPECT_GT(haloLook->color.a, 0.9f);
    Shoot("eclipse_cloak_silhouette");
    EXPECT_EQ(StepSafelyUntil([&] { return form->cloaked; }, 60), 20);
    Step();
    EXPECT_EQ(own.material, lighting.distortMat);
    EXPECT_TRUE(lit.IsEnabled());
    lighting.ForceUpdate();
    EXPECT_EQ(lit.sprite, own.sprite);
    EXPECT_TRUE(silhouette.IsEnabled());
    EXPECT_EQ(silhouette.color.a, 0);
    EXPECT_GT(sceneLight().a, 0.9f);
    EXPECT_TRUE(halo->IsActiveInScene() && haloLook->IsEnabled());
    EXPECT_GT(haloLook->color.a, 0.9f);
    Shoot("eclipse_cloaked");

    // Her uncloaking takes its two halves of 20 ticks too, whenever her strike comes.
    ASSERT_LT(StepSafelyUntil([&] { return form->cloakState == DizuzEclipse::Cloak_Off_1; }, 1200), 1200);
    EXPECT_NEAR(StepSafelyUntil([&] { return form->cloakState == DizuzEclipse::Cloak_Off_2; }, 60), 20, 1);
    EXPECT_NEAR(StepSafelyUntil([&] { return !form->cloaked && !form->cloaking; }, 60), 20, 1);
    Step();
    EXPECT_NE(own.material, lighting.distortMat);
    EXPECT_EQ(own.color, kWhite);
    EXPECT_FALSE(lit.IsEnabled());
    EXPECT_FALSE(silhouette.IsEnabled());
    EXPECT_EQ(sceneLight().a, 0);
}

// In the dark of her cloak each of her signs shows whole, in its own red: it lies among the lights, the size
// of its box, rather than dimmed with the terrace to the pieces where a light falls. So do those that lie
// along her blades' flight once they leave.
TEST_F(DizuzEclipseTest, HerSignsShowWholeInTheDarkOfHerCloak) {
    NextRoutine(Attack::CloakedStrike, false);
    const auto dark = [&] { return form->cloaked && HXLighting::current->GetLightColour().a > 0.9f; };
    int held = 0, flying = 0;
    StepSafelyUntil(
        [&] {
            if (!dark()) return false;
            for (const Warning& sign : Warning::Active()) {
                if (sign.parentObject.Get() != form->object) continue;
                const bool along = sign.heldSpawn == 0;
                if ((along ? flying : held) > 0) continue;
                SCOPED_TRACE(along ? "along a blade's flight" : "held before her blade");
                ++(along ? flying : held);
                const Object& box = *sign.backSprite->object;
                Ref<Object> light;
                for (Object* child : box.Children()) {
                    if (child->Layer() == LitSprite::kLitLayer) light = child;
                }
                if (!light) {
                    ADD_FAILURE() << "nothing of the sign is drawn among the lights";
                    continue;
                }
                EXPECT_TRUE(light->IsActiveInScene());
                EXPECT_EQ(light->LocalScale(), (Vec3{1, 1, 1}));
                const Ref<SpriteRenderer> drawn = light->Get<SpriteRenderer>();
                if (!drawn) {
                    ADD_FAILURE() << "its light draws nothing";
                    continue;
                }
                EXPECT_TRUE(drawn->IsEnabled());
                EXPECT_EQ(drawn->sprite, sign.backSprite->sprite);
                EXPECT_GT(drawn->color.a, 0.9f);
            }
            return held > 0 && flying > 0;
        },
        1200);
    EXPECT_GT(held, 0);
    EXPECT_GT(flying, 0);
}

// In the dark of her cloak the hero is drawn in one shade wherever she stands, in a lane of hers as out of
// it, and bright enough to read in her own colours: a lane's light flared her to her full colours in it, and
// out of it the dark drew her at under half of them, so that she changed her look as each lane came and went.
TEST_F(DizuzEclipseTest, InTheDarkTheHeroKeepsOneReadableShadeInAndOutOfHerLanes) {
    constexpr float kFigureHalf = 24;
    // The brightest channel of the brightest of her pixels: her face's lightest hues, as they are drawn.
    const auto heroLight = [&] {
        const Image seen = Screenshot();
        const HXCamera& view = *HXCamera::stageCamera;
        const Vec2 perPixel{view.xSize * view.GetZoom() / seen.Width(),
                            view.ySize * view.GetZoom() / seen.Height()};
        const Vec2 at{(player->position.x - view.left) / perPixel.x,
                      (view.top - player->position.y) / perPixel.y};
        std::vector<int> brightest;
        const int half = static_cast<int>(kFigureHalf / perPixel.x);
        for (int y = static_cast<int>(at.y) - half * 3 / 2; y < at.y + half * 3 / 2; ++y) {
            for (int x = static_cast<int>(at.x) - half; x < at.x + half; ++x) {
                if (x < 0 || y < 0 || x >= seen.Width() || y >= seen.Height()) continue;
                const Pixel p = seen.At(x, y);
                brightest.push_back(Max<int>(p.r, Max<int>(p.g, p.b)));
            }
        }
        std::ranges::sort(brightest, std::greater<>());
        return brightest.empty() ? 0 : brightest[brightest.size() / 50];
    };
    heldAt = 800;
    for (int i = 0; i < 30; ++i) Step();
    const int lit = heroLight();
    NextRoutine(Attack::CloakedStrike, false);
    const auto laneRoundHer = [&] {
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject.Get() != form->object || !sign.underHeroes) continue;
            const Vec2 half = sign.warningBoxSize / 2.0f;
            const Vec2 d = Vec2(sign.object->Position()) - player->position;
            if (Abs(d.x) < half.x && Abs(d.y) < half.y) return true;
        }
        return false;
    };
    const auto dark = [&] { return form->cloaked && HXLighting::current->GetLightColour().a > 0.99f; };
    ASSERT_LT(StepSafelyUntil([&] { return dark() && !laneRoundHer(); }), 3000);
    const int out = heroLight();
    Shoot("eclipse_hero_out_of_a_lane");
    ASSERT_LT(StepSafelyUntil([&] { return dark() && laneRoundHer(); }), 3000);
    Step();
    const int in = heroLight();
    Shoot("eclipse_hero_in_a_lane");
    // Not at under half her colours out of them, nor flared to her full colours in them.
    EXPECT_GT(out, lit * 0.6f) << "out of a lane the dark draws her at " << out << " of " << lit;
    EXPECT_LT(Abs(in - out), lit * 0.15f) << "in a lane she is drawn at " << in << ", out of one at " << out;
}

// Her dive flashes the scene's light red, fading to white; its strike blacks out the view but for her
// silhouette, in front, and the hero drawn as one; all of it is lifted when the strike ends.
TEST_F(DizuzEclipseTest, TheDiveFlashesRedThenBlacksOutAllButTheSilhouettes) {
    DizuzLighting& lighting = *form->lighting;
    NextRoutine(Attack::Dive, true);
    ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_Boost1; }, 3000), 3000);
    EXPECT_EQ(HXLighting::current->GetLightColour().g, 0);
    Step(4);
    Shoot("eclipse_red_flash");
    ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_Boost1_2; }, 200), 200);
    Step();
    EXPECT_EQ(lighting.screenDark->color, (Color{0, 0, 0, 1}));
    EXPECT_FALSE(lighting.sprites[0]->IsEnabled());
    EXPECT_TRUE(lighting.underlaySprites[0]->IsEnabled());
    EXPECT_EQ(lighting.underlaySprites[0]->sortingOrder, DizuzLighting::kUnderlayInFront);
    EXPECT_EQ(player->render->material, lighting.underlayMat);
    EXPECT_EQ(HXLighting::current->GetLightColour().a, 0);
    Shoot("eclipse_dive_strike");
    ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_Boost1_3; }, 400), 400);
    Step();
    EXPECT_EQ(lighting.screenDark->color.a, 0);
    EXPECT_TRUE(lighting.sprites[0]->IsEnabled());
    EXPECT_FALSE(lighting.underlaySprites[0]->IsEnabled());
    EXPECT_EQ(player->render->material, lighting.normalMat);
    EXPECT_EQ(player->render->color, kWhite);
}

// A second red flash while the first fades runs a second fade beside it, so white comes in half the time; the
// flash ends on white with the scene's alpha kept, whatever the light was, and both fades are then dropped.
TEST_F(DizuzEclipseTest, ARedFlashEndsOnWhiteAndASecondOneHalvesTheFade) {
    DizuzLighting& lighting = *form->lighting;
    HXLighting::current->SetLightColour({0.2f, 0.5f, 0.9f, 0.75f});
    lighting.Action_FlashRed();
    EXPECT_EQ(HXLighting::current->GetLightColour(), (Color{1, 0, 0, 0.75f}));
    for (int i = 0; i < 10; ++i) lighting.ForceUpdate();
    lighting.Action_FlashRed();
    int steps = 0;
    while (lighting.toRemove.empty() && steps < 40) {
        lighting.ForceUpdate();
        ++steps;
    }
    EXPECT_NEAR(steps, 15, 1);
    EXPECT_EQ(HXLighting::current->GetLightColour(), (Color{1, 1, 1, 0.75f}));
    // The fade that asked still ran in the step in which it asked; each goes at the start of the step after.
    EXPECT_EQ(lighting.lightActions.Count(), 2);
    lighting.ForceUpdate();
    lighting.ForceUpdate();
    EXPECT_TRUE(lighting.lightActions.empty());
    EXPECT_EQ(HXLighting::current->GetLightColour(), (Color{1, 1, 1, 0.75f}));
}

}  // namespace
}  // namespace headlong
