#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/dezur_oriru/dezur_oriru.hpp"
#include "game/bosses/dezur_oriru/dezur_oriru_dropship.hpp"
#include "game/bosses/dezur_oriru/dezur_oriru_pilot.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

class TitanTest : public PlayerTest {
protected:
    void Meet(std::string_view template_name = "DezurOriru") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: {}, name: Titan, at: [1600, -670]}}\n"
                         "- {{template: Boss Star Card, ItemStarCard: {{stageHud: Stage HUD}}}}",
                         template_name));
        titan = FindObject<DezurOriru>("Titan", Inactive::Include);
        ASSERT_TRUE(titan);
        HXStage::timeEnabled = true;
        ASSERT_GE(StepUntil([&] { return titan->bossActivated; }, 60), 0) << "it never woke";
    }

    bool FlinchesAt(float health) {
        titan->childWeakpoint->invincibility = 0;
        titan->health = health;
        Step();
        return titan->childWeakpoint->invincibility > 50;
    }

    Ref<DezurOriru> titan;
};

// On foot it flinches at every 75 it loses, from the mech at every 100; the flinch that takes it to its
// desperate health blows its head off.
TEST_F(TitanTest, FlinchesEverySeventyFiveOnFootAndAHundredFromTheMech) {
    for (const auto& [form, step] : {std::pair{"DezurOriru", 75.0f}, std::pair{"DezurOriru Mech", 100.0f}}) {
        SCOPED_TRACE(form);
        Meet(form);
        const float full = titan->startHealth;
        EXPECT_FALSE(FlinchesAt(full - step + 1));
        EXPECT_TRUE(FlinchesAt(full - step));
        EXPECT_FALSE(FlinchesAt(full - step));
        for (float health = full - 2 * step; health >= titan->desperationAttackHealth; health -= step)
            EXPECT_TRUE(FlinchesAt(health)) << health;
        EXPECT_EQ(titan->state, &DezurOriru::State_DestroyHead);
    }
}

// Each attack winds up, plays to the end of its clip and hands back to the walk; none holds it for good.
// On foot the first melee wind-up lasts 30 ticks at full health.
TEST_F(TitanTest, EachAttackWindsUpPlaysOutAndReturnsToTheWalk) {
    Meet();
    player->position.x = titan->position.x - 300;
    ASSERT_GE(StepWhile([&] { return titan->state != &DezurOriru::State_Punch; }, 200), 0);
    EXPECT_EQ(titan->attackName, "Punch");
    EXPECT_FLOAT_EQ(titan->genericTimer, -30);
    std::vector<std::string> attacks;
    for (int attack = 0; attack < 6; ++attack) {
        const int frames = StepWhile([&] { return titan->state == &DezurOriru::State_Punch; }, 400);
        ASSERT_LT(frames, 400) << titan->attackName << " never ended";
        attacks.push_back(titan->attackName);
        EXPECT_EQ(titan->state, &DezurOriru::State_Approach);
        ASSERT_LT(StepWhile([&] { return titan->state != &DezurOriru::State_Punch; }, 400), 400);
    }
    // Melee and ranged attacks each take turns between their two kinds.
    std::vector<std::string> melee, ranged;
    for (const std::string& name : attacks)
        (name == "Punch" || name == "Uppercut" ? melee : ranged).push_back(name);
    ASSERT_GE(melee.size(), 2u);
    ASSERT_GE(ranged.size(), 2u);
    EXPECT_EQ(melee[0], "Punch");
    EXPECT_EQ(melee[1], "Uppercut");
    EXPECT_EQ(ranged[0], "FireHand");
    EXPECT_EQ(ranged[1], "Cannon");
}

// Before each blow of its fist a sign stands where the fist will land, from the start of the wind-up, and it
// is still there on every tick that the fist hurts; on foot and from the mech, whose armour is twice the
// size.
TEST_F(TitanTest, ASignStandsWhereEachBlowOfItsFistLandsFromTheWindUp) {
    for (const char* form : {"DezurOriru", "DezurOriru Mech"}) {
        SCOPED_TRACE(form);
        Meet(form);
        player->position.x = titan->position.x - 300;
        const auto signed_at = [&](Vec2 point) {
            for (Warning& sign : Warning::Active()) {
                const Vec2 half = sign.warningBoxSize / 2.0f;
                if (Abs(point.x - sign.position.x) <= half.x && Abs(point.y - sign.position.y) <= half.y)
                    return true;
            }
            return false;
        };
        std::vector<std::string> blows;
        for (int attack = 0; attack < 6 && blows.size() < 2; ++attack) {
            KeepTheHeroAlive();
            ASSERT_LT(StepWhile([&] { return titan->state != &DezurOriru::State_Punch; }, 600), 600);
            if (titan->attackName != "Punch" && titan->attackName != "Uppercut") {
                StepWhile([&] { return titan->state == &DezurOriru::State_Punch; }, 600);
                continue;
            }
            blows.push_back(titan->attackName);
            const Vec2 size{Abs(titan->scale.x), Abs(titan->scale.y)};
            int live = 0, signedTicks = 0, ticksAhead = 0;
            while (titan->state == &DezurOriru::State_Punch) {
                const HXHitBox& fist = titan->hbBlock;
                if (fist.enabled) {
                    const Vec2 middle{(fist.left + fist.right) / 2, (fist.top + fist.bottom) / 2};
                    ++live;
                    if (signed_at(MuzzlePoint(*titan, middle * size))) ++signedTicks;
                } else if (live == 0) {
                    ++ticksAhead;
                }
                KeepTheHeroAlive();
                Step();
            }
            EXPECT_GT(live, 0) << blows.back();
            EXPECT_EQ(signedTicks, live) << blows.back() << ": the fist hurt where no sign stood";
            EXPECT_GE(ticksAhead, 20) << blows.back() << ": too short a warning";
        }
        EXPECT_EQ(blows, (std::vector<std::string>{"Punch", "Uppercut"}));
    }
}

// After the pilot's barrage the bullets come down one side then the other, one step farther out each pair,
// about three ticks apart, and the pilot's warnings stand where the first ones fall.
TEST_F(TitanTest, SkyBulletsFallToEitherSideInTurnFartherOutEachPair) {
    Meet();
    titan->currentSkyBullet = titan->bulletsToFire;
    titan->skyBulletTimer = 0;
    titan->state = &DezurOriru::State_Pilot_DualCrash;
    const float from = titan->position.x;
    std::vector<float> spacings;
    std::vector<const ProjectileBasic*> seen;
    int ticks = 0;
    while (titan->currentSkyBullet > 0 && ticks < 200) {
        KeepTheHeroAlive();
        const int before = titan->currentSkyBullet;
        Step();
        ++ticks;
        if (titan->currentSkyBullet == before) continue;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.velocity.y > -30 || std::ranges::find(seen, &shot) != seen.end()) continue;
            seen.push_back(&shot);
            spacings.push_back((shot.position.x - from) / titan->bulletSpacing);
        }
    }
    ASSERT_EQ(spacings.size(), 30u);
    EXPECT_NEAR(ticks, 100, 4);
    const std::vector<float> first{-1, 2, -2, 3, -3};
    for (size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(spacings[i], first[i], 0.01) << i;
    EXPECT_NEAR(spacings.back(), 16, 0.01);
}

TEST_F(TitanTest, ThePilotsWarningsStandToEitherSideInTurn) {
    Meet();
    const Ref<DezurOriruPilot> pilot = titan->pilot->object->Get<DezurOriruPilot>();
    titan->pilot->object->SetActive(true);
    // The pilot fires them during the crash, while the rain waits for all of them.
    titan->state = &DezurOriru::State_Pilot_DualCrash;
    const float x = titan->pilot->object->Position().x;
    std::vector<float> marks;
    std::vector<const Warning*> seen;
    for (int k = 0; k < 4; ++k) {
        pilot->Action_FireSkyBullet(0);
        for (Warning& warning : Warning::Active()) {
            if (std::ranges::find(seen, &warning) != seen.end()) continue;
            seen.push_back(&warning);
            marks.push_back((warning.position.x - x) / titan->bulletSpacing);
        }
        Step();
    }
    EXPECT_THAT(marks, testing::UnorderedElementsAre(-1, 1, -2, 2));
}

// Beaten on foot, its card flies to the floor ahead of where it stood.
TEST_F(TitanTest, OnFootItsCardLandsAheadOfWhereItStood) {
    Meet();
    const Vec2 start = titan->start;
    titan->health = 0;
    ASSERT_GE(StepUntil([] { return ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0; }, 600),
              0);
    for (ItemStarCard& card : ItemStarCard::Active()) {
        EXPECT_EQ(card.targetPosition, start + Vec2(480, -40));
    }
}

// Beaten from the mech, its card comes to the mech and is taken there, wherever the mech has gone while the
// armour blew apart: off across the field, out of sight of the fall, or backed up against the end wall.
TEST_F(TitanTest, FromTheMechItsCardComesToTheMechWhereverItIs) {
    constexpr float kBesideTheMech = 100;  ///< Across, from its middle: a stride or two.
    for (const bool atTheWall : {false, true}) {
        SCOPED_TRACE(atTheWall ? "at the wall" : "off across the field");
        PlayIn("Boss_DezurOriruMech", HXCharacterID::ZERIV);
        titan = FindFirst<DezurOriru>(Inactive::Include);
        const Ref<PlayerZEV2000> mech = PlayerZEV2000::currentBFF;
        ASSERT_TRUE(titan && mech);
        if (atTheWall) {
            Hold(kLeft);
            float last = mech->position.x + 1;
            for (int tick = 0; tick < 1200 && mech->position.x < last; ++tick) {
                last = mech->position.x;
                for (int i = 0; i < 10; ++i) Step();
            }
            Release(kLeft);
            Tap(kRight);
        } else {
            Hold(kRight);
        }
        for (int tick = 0; tick < 20000 && titan && !titan->IsKnockedOut(); ++tick) {
            KeepTheHeroAlive();
            if (tick % 8 == 0) Tap(kAttack);
            Step();
        }
        ASSERT_TRUE(titan && titan->IsKnockedOut());
        const float fellAt = titan->position.x;
        Release(kRight);
        if (!atTheWall) Hold(kLeft);
        const auto shown = [] { return ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0; };
        ASSERT_GE(StepUntil(shown, 900), 0) << "no card";
        Release(kLeft);
        if (!atTheWall) {
            ASSERT_GT(fellAt - mech->position.x, 1200) << "the mech stayed by the fall";
        }
        // It lands beside the mech, in the view; a few steps to it take it.
        ItemStarCard& card = *ItemStarCard::Active().begin();
        ASSERT_GE(
            StepUntil([&] { return card.IsCollected() || Distance(card.position, card.targetPosition) < 8; },
                      300),
            0);
        EXPECT_LT(Abs(card.position.x - mech->position.x), kBesideTheMech);
        EXPECT_TRUE(HXCamera::stageCamera->View().Contains(card.position)) << "the card is out of view";
        const int frames = StepUntil(
            [&] {
                const bool right = card.position.x > mech->position.x;
                Release(right ? kLeft : kRight);
                Hold(right ? kRight : kLeft);
                return card.IsCollected();
            },
            60);
        EXPECT_GE(frames, 0) << "the mech never took the card";
        ReleaseAll();
    }
}

// From the mech, leap after leap through the fight, the view keeps the floor that the armour stands on above
// the boss bar, and the top of each leap under the gauges.
TEST_F(TitanTest, FromTheMechTheViewKeepsTheFloorAboveTheBossBarAndTheLeapsUnderTheGauges) {
    constexpr float kBossBarRows = 40;  ///< Of the screen's 360, from its foot: the bar and a margin.
    PlayIn("Boss_DezurOriruMech", HXCharacterID::ZERIV);
    const Ref<PlayerZEV2000> mech = PlayerZEV2000::currentBFF;
    titan = FindFirst<DezurOriru>(Inactive::Include);
    ASSERT_TRUE(mech && titan);
    const float floor = titan->position.y - titan->halfHeight;
    float lowestFloor = kInfinity;
    float highestLeap = -kInfinity;
    float leapAbove = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        KeepTheHeroAlive();
        if (tick % 90 == 0) Hold(kJump);
        if (tick % 90 == 40) Release(kJump);
        if (tick % 8 == 0) Tap(kAttack);
        if (tick < 300) Hold(kRight);
        if (tick == 300) Release(kRight);
        Step();
        const HXCamera& camera = *HXCamera::stageCamera;
        if (tick < 300) continue;
        lowestFloor = Min(lowestFloor, (floor - camera.bottom) / camera.zoom);
        float top = -kInfinity;
        mech->object->VisitInChildren<SpriteRenderer>([&](SpriteRenderer& part) {
            if (part.IsEnabled()) top = Max(top, part.Bounds().max.y);
        });
        highestLeap = Max(highestLeap, mech->position.y);
        leapAbove =
            Max(leapAbove, (top - (camera.top - HXCamera::kUnderTheGauges * camera.zoom)) / camera.zoom);
    }
    EXPECT_GT(highestLeap, floor + 500) << "the mech never leapt";
    EXPECT_GE(lowestFloor, kBossBarRows) << "rows of the screen under the floor";
    // The view follows the top of a leap a frame behind, inside the margin that the gauges' rows leave.
    EXPECT_LE(leapAbove, 2) << "rows of the mech in the gauges";
}

// Its fist, while a blow keys it on, strikes a foe of another side for 10 and leaves it invincible for 10
// ticks; one of its own side it passes through.
TEST_F(TitanTest, ItsFistStrikesFoesOfAnotherSideOnly) {
    Meet();
    titan->hbBlock.enabled = true;
    const Vec2 fist = titan->position + Vec2(150 * Sign(titan->scale.x), -100);
    const auto foe = [&](std::string_view side) {
        return Place<TestEnemy>(
            fmt::format("{{at: [{}, {}], layer: 8, TestEnemy: {{health: 100, faction: {}, "
                        "activationMode: ALWAYS_ACTIVE, hbWeakpoint: [-20, 20, 20, -20]}}}}",
                        fist.x, fist.y, side));
    };
    const Ref<TestEnemy> other = foe("Hero");
    const Ref<TestEnemy> own = foe("Enemy");
    titan->hbBlock.enabled = true;
    EXPECT_EQ(other->DamageCheck(), DAMAGED);
    EXPECT_FLOAT_EQ(other->health, 90);
    EXPECT_FLOAT_EQ(other->invincibility, 10);
    EXPECT_EQ(own->DamageCheck(), NO_DAMAGE);
    EXPECT_FLOAT_EQ(own->health, 100);
}

// Its armour hurts a hero it touches by one and throws her 15 the way it faces and 4 up.
TEST_F(TitanTest, ItsTouchThrowsTheHeroFifteenTheWayItFaces) {
    Meet();
    titan->hbBlock.enabled = true;
    const float facing = titan->direction == FACING_RIGHT ? 1.0f : -1.0f;
    float thrownAcross = 0;
    for (int tick = 0; tick < 3 && thrownAcross == 0; ++tick) {
        player->health = player->healthMax;
        player->invincibilityTime = 0;
        player->position = titan->position + Vec2(150 * Sign(titan->scale.x), -100);
        player->velocity = {};
        player->groundVel = 0;
        Step();
        if (player->hurtKnockbackX != 0) thrownAcross = player->hurtKnockbackX;
    }
    EXPECT_FLOAT_EQ(thrownAcross, 15 * facing);
    EXPECT_FLOAT_EQ(player->hurtKnockbackY, 4);
}

// From the mech, its pods stream eight homing missiles three ticks apart, each with its lock-on blip, from
// its two launchers in turn, while it attacks.
TEST_F(TitanTest, FromTheMechItsPodsStreamEightMissilesInTurn) {
    Meet("DezurOriru Mech");
    EXPECT_FALSE(titan->missileRain) << "no barrage of the stage answers its pods";
    // An attack whose clip sets off no stream of its own, so that the test's is the only one.
    titan->attackName = "FireHand";
    titan->genericTimer = 0;
    titan->state = &DezurOriru::State_Punch;
    titan->attackTimer = 0;
    titan->Action_MissileRain();
    std::vector<int> launchedAt;
    std::vector<int> launchers;
    for (int tick = 0; tick < 40 && titan->state == &DezurOriru::State_Punch; ++tick) {
        KeepTheHeroAlive();
        soundsPlayed.clear();
        const int launcher = titan->missilesToSpawn % 2;
        Step();
        if (std::ranges::count(soundsPlayed, "Titan Blip") == 0) continue;
        launchedAt.push_back(tick);
        launchers.push_back(launcher);
    }
    ASSERT_EQ(launchedAt.size(), 8u);
    for (size_t i = 1; i < launchedAt.size(); ++i) {
        EXPECT_EQ(launchedAt[i] - launchedAt[i - 1], 3) << i;
        EXPECT_NE(launchers[i], launchers[i - 1]) << i;
    }
}

// The mech walking at the armour meets its hull as a wall and pushes it along, and never walks through it.
TEST_F(TitanTest, TheMechWalksUpAgainstItsHullAndPushesItAlong) {
    PlayIn("Boss_DezurOriruMech", HXCharacterID::ZERIV);
    titan = FindFirst<DezurOriru>(Inactive::Include);
    const Ref<PlayerZEV2000> mech = PlayerZEV2000::currentBFF;
    ASSERT_TRUE(titan && mech);
    Hold(kRight);
    bool pushed = false;
    for (int tick = 0; tick < 900; ++tick) {
        KeepTheHeroAlive();
        Step();
        ASSERT_LT(mech->position.x, titan->position.x) << "through it at " << tick;
        pushed = pushed || titan->wallTimer > 0;
    }
    EXPECT_TRUE(pushed);
}

// From the mech, each blow of its fist leaves it bent over with its core open for three seconds, and that
// core is level with the mech's gun: a mech that has walked up to it and fires lands its shots.
TEST_F(TitanTest, FromTheMechEachBlowLeavesItsCoreOpenToShotsFromCloseIn) {
    PlayIn("Boss_DezurOriruMech", HXCharacterID::ZERIV);
    titan = FindFirst<DezurOriru>(Inactive::Include);
    ASSERT_TRUE(titan);
    Hold(kRight);
    const auto blowOver = [&] {
        return titan->state != &DezurOriru::State_Punch && titan->attackName == "Punch";
    };
    ASSERT_GE(StepWhile([&] { return titan->state != &DezurOriru::State_Punch; }, 900), 0);
    ASSERT_GE(StepWhile([&] { return !blowOver(); }, 300), 0);
    Release(kRight);
    // What it loses while its fist is still: the opening, not the blows.
    float lostOpen = 0;
    int open = 0;
    for (int tick = 0; tick < 180; ++tick) {
        if (tick % 10 == 0) Hold(kAttack);
        if (tick % 10 == 4) Release(kAttack);
        KeepTheHeroAlive();
        const float before = titan->health;
        const bool still = titan->state != &DezurOriru::State_Punch;
        Step();
        if (still) lostOpen += before - titan->health;
        if (titan->childWeakpoint->hbWeakpoint.enabled) ++open;
    }
    EXPECT_GE(open, 170);
    EXPECT_GE(lostOpen, 50) << "its core took too few of the shots";
}

// From the mech, a blow that lands on its open core is answered as soon as it walks again: it guards and
// backs away from the mech for a second or so, then comes on and strikes again, though the mech never stops
// firing at its shut core; and a mech that keeps at it brings it down.
TEST_F(TitanTest, StruckOnItsOpenCoreFromTheMechItGuardsAndBacksOffThenFightsOnToItsFall) {
    PlayIn("Boss_DezurOriruMech", HXCharacterID::ZERIV);
    titan = FindFirst<DezurOriru>(Inactive::Include);
    const Ref<PlayerZEV2000> mech = PlayerZEV2000::currentBFF;
    ASSERT_TRUE(titan && mech);
    Hold(kRight);
    ASSERT_GE(StepWhile([&] { return titan->state != &DezurOriru::State_Punch; }, 900), 0);
    Release(kRight);
    struct Guard {
        int ticks = 0;
        float from = 0;       ///< Across, from the mech, as it began.
        float backedOff = 0;  ///< The most it drew away from there.
        bool struckAfter = false;
    };
    std::vector<Guard> guards;
    bool guarding = false;
    for (int tick = 0; tick < 20000 && titan && !titan->IsKnockedOut(); ++tick) {
        KeepTheHeroAlive();
        if (tick % 8 == 0) Tap(kAttack);
        Step();
        if (!titan) break;
        const float across = Abs(titan->position.x - mech->position.x);
        const bool now = titan->state == &DezurOriru::State_Approach && titan->animator->IsPlaying("Block");
        if (now && !guarding) guards.push_back({.from = across});
        if (now) {
            ++guards.back().ticks;
            guards.back().backedOff = Max(guards.back().backedOff, across - guards.back().from);
        }
        if (titan->state == &DezurOriru::State_Punch && !guards.empty()) guards.back().struckAfter = true;
        guarding = now;
    }
    ASSERT_TRUE(titan && titan->IsKnockedOut()) << "the mech never brought it down";
    ASSERT_GE(guards.size(), 3u) << "it seldom or never guarded";
    for (size_t i = 0; i < guards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(guards[i].ticks, 50);
        EXPECT_LT(guards[i].ticks, 120) << "shots on its shut core held it guarding";
        EXPECT_GE(guards[i].backedOff, 80);
        if (i + 1 < guards.size()) {
            EXPECT_TRUE(guards[i].struckAfter) << "it guarded again without striking";
        }
    }
}

// A mech that walks up against its legs and fires lands its shots from there on the core and, once the dome
// is blown off, on the pilot in the cockpit at its front: its feet hold the mech back far enough that the gun
// is short of both.
TEST_F(TitanTest, AMechPressedAgainstItsLegsShootsTheCoreAndThenThePilot) {
    PlayIn("Boss_DezurOriruMech", HXCharacterID::ZERIV);
    titan = FindFirst<DezurOriru>(Inactive::Include);
    ASSERT_TRUE(titan);
    Hold(kRight);
    float lostToThePilot = 0;
    int pilotTicks = 0;
    for (int tick = 0; tick < 6000 && titan && !titan->IsKnockedOut(); ++tick) {
        KeepTheHeroAlive();
        if (tick % 8 == 0) Tap(kAttack);
        const float before = titan->health;
        const bool pilot = titan->pilotExposed;
        Step();
        if (!titan || !pilot) continue;
        ++pilotTicks;
        lostToThePilot += before - titan->health;
    }
    ASSERT_TRUE(titan);
    EXPECT_GT(pilotTicks, 0) << "its dome was never blown off";
    EXPECT_TRUE(titan->IsKnockedOut())
        << "the pilot took " << lostToThePilot << " in " << pilotTicks << " ticks";
    // Three seconds for every 60 of the pilot's share: shots that fly past him take nothing.
    EXPECT_LT(pilotTicks, 3 * titan->desperationAttackHealth) << "the gun is past the pilot";
}

using DropshipTest = PlayerTest;

// A delivery carries the hero, held out of play at the ship, until the ship passes its place; then the hero
// drops and the ship flies off. Restarted from a checkpoint, the hero has been delivered already.
TEST_F(DropshipTest, ADeliveryHoldsTheHeroUntilItsPlaceAndNotAfterACheckpoint) {
    Play(HXCharacterID::ZERIV);
    const Ref<Object> ship =
        Place("{template: Titan Dropship, at: [1400, -600], DezurOriruDropship: {playerDropoff: true}}");
    Step(10);
    ASSERT_TRUE(ship);
    EXPECT_EQ(player->state, &HXPlayer::State_InAir);
    EXPECT_NEAR(player->position.x, ship->Position().x, 4);
    EXPECT_LT(ship->Position().x, 1400 - 800);
    const Ref<DezurOriruDropship> carrier = ship->Get<DezurOriruDropship>();
    ASSERT_GE(StepUntil([&] { return carrier->flying; }, 400), 0);
    EXPECT_GT(player->position.x, 1390);
    Step(30);
    EXPECT_GT(Distance(player->position, Vec2(ship->Position())), 40) << "the hero is let go";

    HXStage::checkpointEnabled = true;
    const Ref<Object> again =
        Place("{template: Titan Dropship, at: [1400, -600], DezurOriruDropship: {playerDropoff: true}}");
    Step(2);
    EXPECT_FALSE(again) << "it removed itself";
    HXStage::checkpointEnabled = false;
}

using TitanContentTest = PlayerTest;

// Clips that would leave the armour without its fist or its barrage, fire from a muzzle it lacks, or never
// end the pilot's rain are each reported by file and line.
TEST_F(TitanContentTest, ClipsThatWouldBreakItsFightAreReported) {
    const std::vector<std::string> mistakes = MistakesIn(R"(
animators:
  Stray Titan Clips:
    states:
      Default: {frames: Titan Core, ticks: 4, loop: true, events: [[0, Action_ShootSparks, 5]]}
      Block: {frames: Titan Core, ticks: 4}
  Stray Pilot Clips:
    states:
      Idle: {frames: Titan Pilot Idle, ticks: 4, loop: true}
templates:
  Stray Titan:
    template: DezurOriru
    Animator: {controller: Stray Titan Clips}
    edit: {Pilot: {Animator: {controller: Stray Pilot Clips}}}
)");
    const auto has = [&](std::string_view text) {
        return std::ranges::any_of(mistakes,
                                   [&](const std::string& m) { return m.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("test:5:")) << "the spark muzzle, at its event";
    EXPECT_TRUE(has("\"Block\" must leave by a transition"));
    EXPECT_TRUE(has("keys `hbBlock`"));
    EXPECT_TRUE(has("`FireMissiles`"));
    EXPECT_TRUE(has("\"Dual_Ground\""));
}

}  // namespace
}  // namespace headlong
