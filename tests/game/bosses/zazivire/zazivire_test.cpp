#include "game/bosses/zazivire/zazivire.hpp"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/zazivire/bk_eye_laser.hpp"
#include "game/bosses/zazivire/knife_missile.hpp"
#include "game/bosses/zazivire/zoredi_hologram.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/sprite_ghost_rt.hpp"
#include "game/player/assists/assist_dadaz.hpp"
#include "game/player/assists/assist_dizuz.hpp"
#include "game/player/assists/assist_rerir.hpp"
#include "game/player/assists/assist_vadod.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// In its reactor arena, alone, as a rematch.
class ZazivireTest : public PlayerTest {
protected:
    void Begin(HXCharacterID hero = HXCharacterID::ZERIV) {
        // Each test comes to the fight afresh, not to a retry of the last one's.
        HXStage::onFinalBoss = false;
        PlayIn("Boss_Zazivire", hero);
        boss = FindObject<Zazivire>("Zazivire", Inactive::Include);
        ASSERT_TRUE(boss);
        Hold(kRight);
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return boss->state == &Zazivire::State_ChooseAttack;
            },
            1800);
        Release(kRight);
        ASSERT_TRUE(boss->bossActivated);
    }

    void TearDown() override {
        HXSaveManager::assistRevive = 0;
        PlayerTest::TearDown();
    }

    /// A knife of the boss's, come to rest at `from` and aimed at the hero.
    Ref<KnifeMissile> KnifeInPlace(Vec2 from) {
        const Ref<KnifeMissile> knife = KnifeMissile::Spawn(from);
        if (!knife) return knife;
        knife->parent = FindObject<Zazivire>("Zazivire", Inactive::Include);
        knife->target = player;
        knife->targetPosition = from;
        knife->Activate();
        StepUntil([&] { return knife->inPosition; }, 60);
        return knife;
    }

    /// Where each sign that it holds stands.
    std::vector<Vec2> SignsOfTheBoss() const {
        std::vector<Vec2> at;
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject == boss->object) at.push_back(sign.position);
        }
        return at;
    }

    /// Steps until it enters `state`, the hero kept alive; false if it never does.
    bool RunUntil(HXObjectState wanted, int frames = 3600) {
        return StepUntil(
                   [&] {
                       KeepTheHeroAlive();
                       return boss->state == wanted;
                   },
                   frames) >= 0;
    }

    /// Strikes its heart until it is down to `health`, as blows there do.
    void WoundTo(float health) {
        boss->childWeakpoint->ApplyDamageDirectly(
            {.damage = boss->health - health, .ignoreInvincibility = true});
    }

    /// Wounds it to half twice and waits out each heal, into its second phase.
    void ReachItsSecondPhase() {
        for (int heal = 0; heal < 2; ++heal) {
            WoundTo(boss->startHealth / 2);
            ASSERT_TRUE(RunUntil(&Zazivire::State_Heal));
            ASSERT_TRUE(RunUntil(&Zazivire::State_ChooseAttack, 600));
        }
        ASSERT_TRUE(boss->phase2);
    }

    /// Plays until the kill line is drawn, the hero standing where it is.
    void RunToTheKillLine() {
        ASSERT_TRUE(RunUntil(&Zazivire::State_ChargeDash2));
        ASSERT_TRUE(StepUntil([&] { return boss->genericTimer > 0.9f; }, 60) >= 0);
    }

    Ref<Zazivire> boss;
};

TEST_F(ZazivireTest, ItRisesFromBelowAsTheHeroCrossesItsLineAndHoversAtHome) {
    Begin();
    EXPECT_NEAR(boss->object->LocalPosition().x, Zazivire::kHome.x, 1);
    EXPECT_NEAR(boss->object->LocalPosition().y, Zazivire::kHome.y, 1);
    EXPECT_FALSE(player->lockedInput);
    // A rematch never marks the retry of the story's fight.
    EXPECT_TRUE(HXStage::onFinalBoss);
}

// Caught by its kill line, the hero starts again where she came in, and meets it in its
// arena, its bar shown, without crossing its line again.
TEST_F(ZazivireTest, AHeroWhoStartsAgainAfterAKnockOutMeetsItAtOnceWithItsBarShown) {
    Begin();
    ASSERT_GT(player->lives, 0);
    RunToTheKillLine();
    const Ref<HXPlayer> caught = player;
    ASSERT_GE(StepUntil([&] { return HXStage::currentStage->GetPlayerInstance_HXPlayer() != caught; }, 900),
              0);
    player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    boss = FindObject<Zazivire>("Zazivire", Inactive::Include);
    ASSERT_TRUE(boss);
    ASSERT_GE(StepUntil([&] { return boss->bossActivated; }, 600), 0);
    EXPECT_LT(player->position.x, boss->startX) << "she never crossed its line";
    Step(60);
    EXPECT_EQ(boss->object->Get<HXBossHud>()->GetState(), HXBossHud::STATE_NORMAL) << "its bar";
}

// Out of lives the game over leaves for the menu, and the fight is over: a later visit plays its lead-in
// again.
TEST_F(ZazivireTest, AGameOverThatLeavesForTheMenuEndsItsQuickRestart) {
    Begin();
    ASSERT_TRUE(HXStage::onFinalBoss);
    player->lives = 0;
    RunToTheKillLine();
    ASSERT_GE(StepUntil([&] { return !HXScreenTransition::OfScene()->sceneToLoad.empty(); }, 900), 0);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "MainMenu");
    EXPECT_FALSE(HXStage::onFinalBoss);
}

// Twice at half health it heals to full as it next chooses; the second heal begins its second phase, and only
// then can blows through its heart beat it.
TEST_F(ZazivireTest, ItHealsTwiceAtHalfHealthAndTheSecondHealBeginsItsSecondPhase) {
    Begin();
    const float full = boss->startHealth;
    for (int heal = 1; heal <= 2; ++heal) {
        SCOPED_TRACE(heal);
        EXPECT_TRUE(boss->childWeakpoint->cannotBeKilled);
        WoundTo(full / 2 + 1);
        Step(30);
        EXPECT_NE(boss->state, &Zazivire::State_Heal) << "above half, no heal";
        WoundTo(full / 2);
        ASSERT_TRUE(RunUntil(&Zazivire::State_Heal));
        ASSERT_TRUE(RunUntil(&Zazivire::State_ChooseAttack, 600));
        EXPECT_EQ(boss->health, full);
        EXPECT_EQ(boss->childWeakpoint->health, full);
        EXPECT_EQ(boss->healCount, heal);
        EXPECT_EQ(boss->phase2, heal == 2);
    }
    EXPECT_FALSE(boss->childWeakpoint->cannotBeKilled);
    EXPECT_FALSE(HXStage::finalBossPhase2) << "a rematch";
    EXPECT_TRUE(boss->assistActive);
    WoundTo(10);
    Step(30);
    EXPECT_NE(boss->state, &Zazivire::State_Heal);
}

// As a heal makes it whole it throws back a hero within `repulseRange` of it, at `repulseStrength` straight
// away from it; one further off is left where it is.
TEST_F(ZazivireTest, ItsHealThrowsBackAHeroWithinItsReachAndNoOneFurther) {
    for (const auto& [from, thrown] : {std::pair{40.0f, true}, std::pair{360.0f, false}}) {
        SCOPED_TRACE(from);
        Begin();
        WoundTo(boss->startHealth / 2);
        ASSERT_TRUE(RunUntil(&Zazivire::State_Heal));
        const Vec2 middle(boss->object->Position());
        player->position = {middle.x - from, player->position.y};
        player->object->SetPosition(player->position);
        ASSERT_TRUE(StepUntil(
                        [&] {
                            KeepTheHeroAlive();
                            return boss->health == boss->startHealth;
                        },
                        300) >= 0);
        const Vec2 away = player->position - middle;
        if (thrown) {
            ASSERT_LT(Length(away), boss->repulseRange);
            EXPECT_NEAR(Length(player->velocity), boss->repulseStrength, 0.01f);
            EXPECT_GT(Dot(Normalized(player->velocity), Normalized(away)), 0.999f) << "straight away";
        } else {
            ASSERT_GT(Length(away), boss->repulseRange);
            EXPECT_LT(Length(player->velocity), 1);
        }
    }
}

// The arena refuses what would break the fight where it is written: a boss whose health is not its heart's,
// which heals into a fight that cannot be lost, a ring of no shots, charges of no length, an arena of no
// width, a foe whose poses snap to whole pixels, a fight that begins unannounced, and a set piece missing.
TEST_F(ZazivireTest, TheContentCheckRefusesWhatWouldBreakItsFight) {
    const struct {
        const char* edit;
        const char* report;
    } cases[] = {
        {"health: 100", "its weak point's health must equal its own"},
        {"bulletCount: 0", "`bulletCount` must be at least 1"},
        {"dodgeTime: 0", "must be above 0: its charges divide by them"},
        {"maxX: 600", "its arena needs `minX` < `maxX`"},
        {"allowFloatPositions: false", "it needs `allowFloatPositions`"},
        {"vaIntro: []", "`vaIntro` needs the line"},
        {"childWeakpoint: ~", "it takes blows through `childWeakpoint`"},
        {"darkenBG: ~", "it needs `darkenBG`"},
        {"ghostCamera: ~", "it needs `ghostCamera`"},
        {"headBroken: []", "it needs `headNormal` and `headBroken`"},
        {"wingLightningContainer: Eye", "it needs `wingLightningContainer` with a frame"},
        {"players: Eye", "`players` needs four children"},
        {"eyeFront: ~", "it needs its set pieces"},
    };
    // Line 3 places a sound arena, and each case its own on the second line after its scene's name.
    std::string scenes = "scenes:\n  Sound Arena:\n    - {template: Zazivire Arena}\n";
    for (const auto& c : cases) {
        scenes += fmt::format(
            "  Arena {}:\n    - {{template: Zazivire Arena, edit: {{Zazivire: {{Zazivire: {{{}}}}}}}}}\n",
            &c - cases, c.edit);
    }
    const std::vector<std::string> mistakes = MistakesIn(scenes);
    const auto at = [&](int line) {
        return std::ranges::count_if(mistakes, [&](const std::string& mistake) {
            return mistake.starts_with(fmt::format("test:{}:", line));
        });
    };
    EXPECT_EQ(at(3), 0) << fmt::format("{}", fmt::join(mistakes, "\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        const int line = 5 + 2 * static_cast<int>(&c - cases);
        EXPECT_EQ(at(line), 1) << fmt::format("{}", fmt::join(mistakes, "\n"));
        EXPECT_THAT(mistakes,
                    testing::Contains(testing::AllOf(testing::StartsWith(fmt::format("test:{}:", line)),
                                                     testing::HasSubstr(c.report))));
    }
}

// Its cycle: two teleport runs that each end in a laser, three rings of sixteen shots, the knives and a rest,
// the dashes, and in its first phase the charge; it chooses afresh before each.
TEST_F(ZazivireTest, ItsCycleRunsLasersTwiceThreeRingsKnivesDashesAndTheCharge) {
    Begin();
    std::vector<HXObjectState> seen;
    std::vector<std::vector<float>> rings;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            const bool entered = seen.empty() || seen.back() != boss->state;
            if (entered) seen.push_back(boss->state);
            const bool fired = boss->state == &Zazivire::State_BulletRing && boss->genericCount == 1 &&
                               boss->genericTimer == 0;
            if (fired) {
                // This ring's shots are those still at the eye.
                std::vector<float>& angles = rings.emplace_back();
                const Vec2 eye(boss->eyeLaserPos->Position());
                for (ProjectileBasic& shot : ProjectileBasic::Active()) {
                    if (shot.parentObject.Get() != boss.Get() || Distance(shot.position, eye) > 20) continue;
                    angles.push_back(Atan2Deg(shot.velocity.y, shot.velocity.x));
                    EXPECT_NEAR(Length(shot.velocity), 8, 0.01f);
                }
            }
            return boss->state == &Zazivire::State_ChargeDash;
        },
        3600);
    using Z = Zazivire;
    const std::vector<HXObjectState> expected{&Z::State_TeleportSpam,
                                              &Z::State_AngelLaserDiagonal,
                                              &Z::State_ChooseAttack,
                                              &Z::State_TeleportSpam,
                                              &Z::State_AngelLaserDiagonal,
                                              &Z::State_ChooseAttack,
                                              &Z::State_BulletRing,
                                              &Z::State_ChooseAttack,
                                              &Z::State_BulletRing,
                                              &Z::State_ChooseAttack,
                                              &Z::State_BulletRing,
                                              &Z::State_ChooseAttack,
                                              &Z::State_KnifeMissiles,
                                              &Z::State_Rest,
                                              &Z::State_ChooseAttack,
                                              &Z::State_Dash1,
                                              &Z::State_Dash2,
                                              &Z::State_Rest,
                                              &Z::State_ChooseAttack,
                                              &Z::State_ChargeDash};
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(std::vector(seen.begin() + 1, seen.end()), expected);
    ASSERT_EQ(rings.size(), 3u);
    for (std::vector<float>& angles : rings) {
        ASSERT_EQ(angles.size(), 16u);
        std::ranges::sort(angles);
        for (int i = 1; i < static_cast<int>(angles.size()); ++i)
            EXPECT_NEAR(angles[i] - angles[i - 1], 22.5f, 0.01f);
    }
}

// Its afterimages are pictured as the frame is drawn, never in its steps, so that a game without a window
// draws none of them; once drawn, every one left since shows it.
TEST_F(ZazivireTest, ItsAfterimagesArePicturedWhenTheFrameIsDrawnAndNeverInItsSteps) {
    Begin();
    ASSERT_TRUE(RunUntil(&Zazivire::State_TeleportSpam));
    Step(20);
    const auto afterimages = [] {
        std::vector<Ref<SpriteGhostRT>> all;
        for (SpriteGhostRT& ghost : SpriteGhostRT::Active()) all.emplace_back(&ghost);
        return all;
    };
    ASSERT_FALSE(afterimages().empty()) << "its flurry leaves afterimages";
    for (const Ref<SpriteGhostRT>& ghost : afterimages()) EXPECT_FALSE(ghost->HasPicture());
    Screenshot();
    for (const Ref<SpriteGhostRT>& ghost : afterimages()) EXPECT_TRUE(ghost->HasPicture());
}

// The kill line runs at 45 degrees through where the hero stood; nearer than `lethalDistance` is caught.
// Only in its sign, where the line was drawn: a hero who has run on along the line is out of it.
TEST_F(ZazivireTest, AHeroJustUnderSixPixelsFromTheKillLineInItsSignIsCaughtAndOneJustOverIsMissed) {
    struct Case {
        float off;    ///< Pixels across the line.
        float along;  ///< Pixels along it from where it was drawn.
        bool caught;
    };
    for (const Case one : {Case{5.9f, 0, true}, Case{6.1f, 0, false}, Case{0, 20, true}, Case{0, 80, false},
                           Case{3, -80, false}}) {
        SCOPED_TRACE(fmt::format("{} across, {} along", one.off, one.along));
        Begin();
        RunToTheKillLine();
        const Vec2 across = Normalized(Vec2(1, -1));
        boss->killOrigin = player->position - across * one.off - Normalized(Vec2(1, 1)) * one.along;
        player->invincibilityTime = 0;
        ASSERT_TRUE(StepUntil([&] { return boss->state == &Zazivire::State_ChargeDash3; }, 60) >= 0);
        EXPECT_EQ(boss->didHitPlayer, one.caught);
    }
}

// What its charge will strike is signed: the hero's place while it builds, then the spot where the line was
// drawn until it strikes, and nothing after.
// The red that floods the arena as it builds is drawn under the hero and the sign, which keep their own
// colours over it.
TEST_F(ZazivireTest, ItsKillLineIsSignedOnTheHeroWhileItBuildsAndWhereItWasDrawnUntilItStrikes) {
    Begin();
    const auto signs = [&] { return SignsOfTheBoss(); };
    ASSERT_TRUE(RunUntil(&Zazivire::State_ChargeDash));
    Step(20);
    ASSERT_EQ(signs().size(), 1u);
    EXPECT_LT(Distance(signs()[0], player->position), 2);
    EXPECT_GT(boss->redFlash->color.a, 0.1f);
    const auto expectOverTheRed = [&](const Object& drawn) {
        for (const Ref<SpriteRenderer>& look : drawn.GetAllInChildren<SpriteRenderer>())
            EXPECT_GT(look->sortingOrder, boss->redFlash->sortingOrder) << look->object->name;
    };
    expectOverTheRed(*player->object);
    for (const Warning& sign : Warning::Active()) {
        if (sign.parentObject == boss->object) expectOverTheRed(*sign.object);
    }
    ASSERT_TRUE(RunUntil(&Zazivire::State_ChargeDash2, 120));
    Step(5);
    ASSERT_EQ(signs().size(), 1u);
    EXPECT_EQ(signs()[0], boss->killOrigin);
    ASSERT_TRUE(RunUntil(&Zazivire::State_ChargeDash3, 60));
    Step(3);
    EXPECT_TRUE(signs().empty());
}

// The spot under its eye where a ring's downward shot lands is signed from the moment it comes over the hero,
// over a second before that shot passes her head, until the shots are by.
TEST_F(ZazivireTest, ARingSignsTheSpotUnderItsEyeFromOverASecondAheadUntilItsShotsHaveGoneBy) {
    Begin();
    ASSERT_TRUE(RunUntil(&Zazivire::State_BulletRing));
    // The last laser's sign may stand aside a little longer; those over the floor sign where a leap meets
    // the shots.
    const auto under = [&] {
        const Vec2 eye(boss->eyeLaserPos->Position());
        const float feet = player->position.y - player->halfHeight;
        std::vector<Vec2> at;
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject == boss->object && Abs(sign.position.x - eye.x) < 30 &&
                Abs(sign.position.y - sign.warningBoxSize.y / 2 - feet) < 1)
                at.push_back(sign.position);
        }
        return at;
    };
    Step(2);
    ASSERT_EQ(under().size(), 1u);
    EXPECT_NEAR(under()[0].x, boss->eyeLaserPos->Position().x, 1);
    EXPECT_LT(under()[0].y, player->position.y + 8) << "at the hero's feet";
    const float head = player->position.y + player->halfHeight;
    const auto downwardShotAtHerHead = [&] {
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() == boss.Get() && shot.velocity.y < -7 && shot.position.y < head)
                return true;
        }
        return false;
    };
    int ahead = 2;
    for (; ahead < 180 && !downwardShotAtHerHead(); ++ahead) {
        KeepTheHeroAlive();
        Step();
        EXPECT_EQ(under().size(), 1u) << "while it charges and the shots fall, at tick " << ahead;
    }
    EXPECT_GE(ahead, 72) << "ticks from its sign to the shot";
    ASSERT_EQ(boss->genericCount, 1);
}

// Every shot of its rings that comes down through a standing hero's height near her does so over a sign,
// however long after its ring it comes: the slanting lanes pass her height last, after it has teleported on,
// and a hero who runs on along its slanting lanes as each ring is fired meets them under the next one's
// charge.
TEST_F(ZazivireTest, EveryRingShotThatComesDownThroughTheHerosHeightNearHerIsSigned) {
    for (const bool walksOn : {false, true}) {
        SCOPED_TRACE(walksOn ? "running on after each ring" : "standing");
        Begin();
        const float floor = player->position.y - player->halfHeight;
        ASSERT_TRUE(RunUntil(&Zazivire::State_BulletRing));
        constexpr float kNear = 200;  ///< Pixels to either side of her.
        constexpr int kWalk = 80;     ///< Ticks, of her run on from where a ring was fired over her.
        int passing = 0, walking = 0;
        KeyCode away = kRight;  // Towards the farther wall, from where the ring was fired.
        for (int tick = 0; tick < 480; ++tick) {
            KeepTheHeroAlive();
            const int step = boss->state == &Zazivire::State_BulletRing ? boss->genericCount : -1;
            ReleaseAll();
            if (walksOn && walking > 0) Hold(away);
            Step();
            walking = Max(walking - 1, 0);
            if (step == 0 && boss->genericCount == 1) {
                walking = kWalk;
                away = player->position.x < Lerp(boss->minX, boss->maxX, 0.5f) ? kRight : kLeft;
            }
            for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
                if (shot.parentObject.Get() != boss.Get() || shot.velocity.y >= 0) continue;
                if (shot.position.y < floor || shot.position.y > floor + 2 * player->halfHeight) continue;
                if (Abs(shot.position.x - player->position.x) > kNear) continue;
                ++passing;
                bool signed_ = false;
                for (const Warning& sign : Warning::Active()) {
                    signed_ |= sign.parentObject == boss->object &&
                               sign.position.y < floor + sign.warningBoxSize.y &&
                               Abs(sign.position.x - shot.position.x) <= sign.warningBoxSize.x / 2;
                }
                EXPECT_TRUE(signed_) << "a shot passes her height at " << shot.position.x
                                     << " unsigned, tick " << tick;
            }
        }
        ReleaseAll();
        EXPECT_GT(passing, 20);
    }
}

// Over the signs of its lanes on the floor a ring is signed by one shape up to a leap's reach, across all of
// them: not a box for each lane at each height. It stands a hero's height clear of a standing hero's head,
// so that the floor between two lanes' signs, where she may stand, is no part of one wall of red.
TEST_F(ZazivireTest, ARingIsSignedOverItsLanesOnTheFloorByOneSignClearOfAStandingHerosHead) {
    Begin();
    const float floor = player->position.y - player->halfHeight;
    const float head = floor + 2 * player->halfHeight;
    ASSERT_TRUE(RunUntil(&Zazivire::State_BulletRing));
    int charging = 0;
    for (int tick = 0; tick < 60 && boss->genericCount == 0; ++tick) {
        KeepTheHeroAlive();
        Step();
        std::vector<Rect> over, onTheFloor;
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject != boss->object) continue;
            const Rect box = Rect::Around(sign.position, sign.warningBoxSize);
            (Abs(box.min.y - floor) < 1 ? onTheFloor : over).push_back(box);
        }
        ++charging;
        ASSERT_EQ(over.size(), 1u) << "at tick " << tick;
        EXPECT_NEAR(over[0].min.y, head + 2 * player->halfHeight, 1) << "a hero's height over her head";
        EXPECT_NEAR(over[0].max.y, floor + KnifeMissile::kLeapReach, 1);
        for (const Rect& lane : onTheFloor) {
            EXPECT_LE(lane.max.y, head + 1) << "a lane's sign on the floor stands over her head";
            EXPECT_LE(over[0].min.x, lane.min.x + 1) << "a lane on the floor reaches out from under it";
            EXPECT_GE(over[0].max.x, lane.max.x - 1) << "a lane on the floor reaches out from under it";
        }
    }
    EXPECT_GT(charging, 30);
}

// A hero who leaps under a ring meets its shots only inside its signs or under the one over a leap: over the
// floor's signs, its lanes are signed wherever they pass through the heights that a leap takes her to, as
// they draw together toward the eye, so that the gap she may stand in between two floor signs is closed over
// her head.
TEST_F(ZazivireTest, ARingsShotsAreSignedWhereverTheyComeDownThroughALeapNearTheHero) {
    Begin();
    const float floor = player->position.y - player->halfHeight;
    ASSERT_TRUE(RunUntil(&Zazivire::State_BulletRing));
    constexpr float kNear = 200;  ///< Pixels to either side of her.
    int high = 0;
    int gapsClosed = 0;
    for (int tick = 0; tick < 480; ++tick) {
        KeepTheHeroAlive();
        Step();
        std::vector<Rect> signs;
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject == boss->object)
                signs.push_back(Rect::Around(sign.position, sign.warningBoxSize));
        }
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() != boss.Get()) continue;
            const float over = shot.position.y - floor;
            if (over < 0 || over > KnifeMissile::kLeapReach) continue;
            if (Abs(shot.position.x - player->position.x) > kNear) continue;
            high += over > 2 * player->halfHeight;
            // Over a standing hero's head, the sign over a leap stands over it, on its way up into it.
            const auto inOrUnder = [&](const Rect& r) {
                return r.Contains(shot.position) ||
                       (over > 2 * player->halfHeight && r.min.y > shot.position.y &&
                        r.min.x <= shot.position.x && shot.position.x <= r.max.x);
            };
            EXPECT_TRUE(std::ranges::any_of(signs, inOrUnder))
                << "a shot " << over << " over the floor at " << shot.position.x - player->position.x
                << " from her, unsigned, tick " << tick;
        }
        // Between two signs on the floor she may stand; over her head the lanes have closed in.
        if (boss->genericCount != 0 || boss->state != &Zazivire::State_BulletRing) continue;
        std::vector<Rect> onTheFloor;
        for (const Rect& r : signs) {
            if (Abs(r.min.y - floor) < 1) onTheFloor.push_back(r);
        }
        std::ranges::sort(onTheFloor, {}, [](const Rect& r) { return r.min.x; });
        for (size_t i = 1; i < onTheFloor.size(); ++i) {
            const Rect leap{{onTheFloor[i - 1].max.x + 1, floor}, {onTheFloor[i].min.x - 1, floor + 150}};
            gapsClosed += std::ranges::any_of(signs, [&](const Rect& r) { return r.Overlaps(leap); });
        }
    }
    EXPECT_GT(high, 20) << "shots passing over her head";
    EXPECT_GT(gapsClosed, 0);
}

// The bike rides up the arena's wall, higher than a leap from the floor, and meets a ring there that comes
// over her lower than its wont, under the arena's top: every shot that passes her where she is does so in a
// sign.
TEST_F(ZazivireTest, ARingsShotsPassAHeroUpAWallOnlyInsideItsSigns) {
    Begin(HXCharacterID::DIZIRADAV);
    const float floor = player->position.y - player->halfHeight;
    Hold(kLeft);
    int nearHer = 0;
    float highest = floor;
    int ringTicks = 0;
    for (int tick = 0; tick < 3600 && ringTicks < 240; ++tick) {
        KeepTheHeroAlive();
        if (tick % 60 == 0) Hold(kJump);
        if (tick % 60 == 30) Release(kJump);
        Step();
        if (boss->state != &Zazivire::State_BulletRing) continue;
        ++ringTicks;
        const float feet = player->position.y - player->halfHeight;
        highest = Max(highest, feet);
        if (feet - floor < KnifeMissile::kLeapReach - 2 * player->halfHeight) continue;
        std::vector<Rect> signs;
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject == boss->object)
                signs.push_back(Rect::Around(sign.position, sign.warningBoxSize));
        }
        const Rect her{{player->position.x - 200, feet},
                       {player->position.x + 200, feet + 2 * player->halfHeight}};
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() != boss.Get() || !her.Contains(shot.position)) continue;
            ++nearHer;
            EXPECT_TRUE(std::ranges::any_of(signs, [&](const Rect& r) { return r.Contains(shot.position); }))
                << "a shot at " << shot.position.x - player->position.x << " from her up the wall, unsigned";
        }
    }
    Release(kLeft);
    ReleaseAll();
    ASSERT_GT(highest - floor, KnifeMissile::kLeapReach - 2 * player->halfHeight)
        << "up the wall as a ring comes";
    EXPECT_GT(nearHer, 5);
}

// Where a ring's downward lanes pass through the hero's height near her is signed at her feet while it
// charges, lanes too close for her to stand between them as one sign: every shot that comes down past her
// feet within that reach does so inside a sign, and between two signs there is room for her.
TEST_F(ZazivireTest, ARingSignsWhereItsShotsComeDownNearTheHeroAndLeavesRoomBetween) {
    Begin();
    // From the middle of the arena, where lanes land to both sides of the hero.
    Hold(kRight);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return player->position.x > (boss->minX + boss->maxX) / 2;
        },
        600);
    Release(kRight);
    // The second ring, by which the last laser's sign has gone.
    ASSERT_TRUE(RunUntil(&Zazivire::State_BulletRing));
    ASSERT_TRUE(RunUntil(&Zazivire::State_ChooseAttack, 180));
    ASSERT_TRUE(RunUntil(&Zazivire::State_BulletRing, 2));
    Step(10);
    const float feet = player->position.y - player->halfHeight;
    const float hero = player->position.x;
    std::vector<Vec2> lanes;  // Each from its left to its right, from the hero.
    for (const Warning& sign : Warning::Active()) {
        if (sign.parentObject != boss->object || Abs(sign.position.y - feet) > 40) continue;
        const float x = sign.position.x - hero;
        lanes.emplace_back(x - sign.warningBoxSize.x / 2, x + sign.warningBoxSize.x / 2);
    }
    std::ranges::sort(lanes, {}, [](Vec2 lane) { return lane.x; });
    ASSERT_GE(lanes.size(), 2u);
    for (size_t i = 1; i < lanes.size(); ++i)
        EXPECT_GT(lanes[i].x - lanes[i - 1].y, 2 * player->halfWidth)
            << "room between two signs for the hero";
    std::vector<Ref<ProjectileBasic>> landed;
    int checked = 0;
    for (int tick = 0; tick < 90; ++tick) {
        KeepTheHeroAlive();
        Step();
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() != boss.Get() || shot.position.y > feet) continue;
            if (std::ranges::find(landed, Ref<ProjectileBasic>(&shot)) != landed.end()) continue;
            landed.emplace_back(&shot);
            const float x = shot.position.x - hero;
            if (Abs(x) > 250 || shot.position.x < boss->minX || shot.position.x > boss->maxX) continue;
            ++checked;
            EXPECT_TRUE(std::ranges::any_of(lanes, [&](Vec2 lane) { return lane.x <= x && x <= lane.y; }))
                << "a shot came down at " << x << " outside the signs";
        }
    }
    EXPECT_GE(checked, 3);
}

// Through its knife volley its heart hangs within a leap while the knives stab at whoever stands under it: a
// blow there still tells, but the heart glows only faintly, and fully as soon as the volley is spent and it
// rests, which is the opening to take.
TEST_F(ZazivireTest, ItsHeartGlowsFaintlyWhileItsKnivesStabAndFullyAsItRests) {
    Begin();
    const auto glow = [&] { return boss->childWeakpoint->glow->Get<SpriteRenderer>()->color.a; };
    ASSERT_TRUE(RunUntil(&Zazivire::State_KnifeMissiles));
    int volley = 0, stabs = 0;
    while (boss->state == &Zazivire::State_KnifeMissiles && volley < 900) {
        KeepTheHeroAlive();
        Step();
        if (boss->state != &Zazivire::State_KnifeMissiles) break;
        ++volley;
        for (const KnifeMissile& knife : KnifeMissile::Active()) stabs += knife.hbAttack.enabled;
        EXPECT_TRUE(boss->childWeakpoint->glow->IsActive()) << "a blow at its heart still tells";
        EXPECT_LE(glow(), 0.25f) << "at tick " << volley << " of its volley";
    }
    EXPECT_GT(stabs, 0);
    ASSERT_EQ(boss->state, &Zazivire::State_Rest);
    Step();
    EXPECT_TRUE(boss->childWeakpoint->glow->IsActive());
    EXPECT_EQ(glow(), 1) << "as it rests";
}

// Spent by its knife volley, its dashes, and again by its charge, it rests low for four seconds, its heart at
// the height of a standing hero's blow, and a hero who walks or rides up under it and strikes hurts it.
TEST_F(ZazivireTest, AfterItsVolleyItsDashesAndItsChargeItRestsWithItsHeartWithinAStandingHerosBlow) {
    struct Case {
        HXObjectState spentBy;
        HXObjectState then;  ///< What it does once it has rested.
        HXCharacterID hero;
    };
    for (const Case& one :
         {Case{&Zazivire::State_KnifeMissiles, &Zazivire::State_Dash1, HXCharacterID::ZERIV},
          Case{&Zazivire::State_Dash2, &Zazivire::State_ChargeDash, HXCharacterID::VADOD},
          Case{&Zazivire::State_ChargeDash3, &Zazivire::State_TeleportSpam, HXCharacterID::DIZIRADAV}}) {
        SCOPED_TRACE(NameOf(one.hero));
        Begin(one.hero);
        ASSERT_TRUE(RunUntil(one.spentBy));
        ASSERT_TRUE(RunUntil(&Zazivire::State_Rest, 1200));
        const auto heartOverFloor = [&] { return boss->childWeakpoint->position.y - boss->minY; };
        ASSERT_GE(StepUntil(
                      [&] {
                          KeepTheHeroAlive();
                          return heartOverFloor() < 70;
                      },
                      120),
                  0);
        const float health = boss->health;
        int low = 0;
        while (boss->state == &Zazivire::State_Rest && low < 600) {
            KeepTheHeroAlive();
            const float toHeart = boss->childWeakpoint->position.x - player->position.x;
            Release(kLeft);
            Release(kRight);
            if (Abs(toHeart) > 24) Hold(toHeart > 0 ? kRight : kLeft);
            low % 12 < 6 ? Hold(kAttack) : Release(kAttack);
            Step();
            EXPECT_LT(heartOverFloor(), 70);
            ++low;
        }
        ReleaseAll();
        EXPECT_GE(low, 230) << "ticks of its rest";
        EXPECT_LT(boss->health, health) << "a blow at its heart";
        // Blows enough to bring it to half are healed first.
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return boss->state != &Zazivire::State_ChooseAttack && boss->state != &Zazivire::State_Heal;
            },
            600);
        EXPECT_EQ(boss->state, one.then);
    }
}

// Each dash that will cross the hero's height is signed at her feet where it crosses, for a third of a second
// or more before its body gets there.
TEST_F(ZazivireTest, ItsDashesAreSignedWhereTheyCrossTheHerosHeightBeforeTheyGetThere) {
    Begin();
    ASSERT_TRUE(RunUntil(&Zazivire::State_Dash1));
    struct Seen {
        Vec2 at;
        float width = 0;
        int since = 0;
    };
    std::optional<Seen> sign;
    int crossings = 0;
    float was = boss->position.y - player->position.y;
    for (int tick = 0; tick < 1200 && boss->state != &Zazivire::State_Rest; ++tick) {
        KeepTheHeroAlive();
        Step();
        std::optional<Seen> now;
        for (const Warning& one : Warning::Active()) {
            if (one.parentObject == boss->object) now = Seen{one.position, one.warningBoxSize.x, tick};
        }
        if (now && sign && Distance(now->at, sign->at) < 2) now->since = sign->since;
        const float is = boss->position.y - player->position.y;
        const bool dashing = boss->state == &Zazivire::State_Dash2 || boss->state == &Zazivire::State_Dash1;
        if (dashing && (was > 0) != (is > 0) && Abs(is - was) < 40) {
            ++crossings;
            ASSERT_TRUE(sign || now) << "a dash crossed unsigned at tick " << tick;
            const Seen& standing = now ? *now : *sign;
            EXPECT_LT(Abs(boss->position.x - standing.at.x), standing.width / 2) << "where it was signed";
            EXPECT_GE(tick - standing.since, 20) << "too late to step aside";
        }
        was = is;
        if (now || tick - (sign ? sign->since : tick) > 3) sign = now;
    }
    EXPECT_GE(crossings, 2);
}

// Each dive from above is signed where it will come down for 0.8 s or more before its body reaches the
// height of a hero standing on the floor, in either phase, long enough for a newcomer to see the sign and
// step out of it; and the sign stands there, under the dive, until it has gone by.
TEST_F(ZazivireTest, EachDiveIsSignedWhereItComesDownLongEnoughToStepOut) {
    constexpr int kStepOutTicks = 48;
    for (const bool secondPhase : {false, true}) {
        SCOPED_TRACE(secondPhase ? "second phase" : "first phase");
        Begin();
        if (secondPhase) ReachItsSecondPhase();
        ASSERT_TRUE(RunUntil(&Zazivire::State_Dash2));
        std::vector<int> leads;
        int dive = -1;
        int signedSince = -1;  ///< The tick its sign went up.
        Vec2 signedAt;
        bool reached = false;
        for (int tick = 0; tick < 1800 && boss->state == &Zazivire::State_Dash2; ++tick) {
            KeepTheHeroAlive();
            Step();
            if (boss->state != &Zazivire::State_Dash2 || boss->genericCount % 2 != 0) continue;
            if (boss->genericCount != dive) {
                dive = boss->genericCount;
                signedSince = -1;
                reached = false;
            }
            std::optional<Vec2> sign;
            float width = 0;
            for (const Warning& one : Warning::Active()) {
                if (one.parentObject != boss->object) continue;
                sign = one.position;
                width = one.warningBoxSize.x;
            }
            if (!reached && sign && signedSince < 0) {
                signedSince = tick;
                signedAt = *sign;
            }
            const float bodyBottom = boss->position.y + boss->hbAttack.bottom;
            const float heroTop = player->position.y + player->hbTouch.top;
            if (reached || bodyBottom > heroTop) continue;
            reached = true;
            ASSERT_GE(signedSince, 0) << "dive " << dive << " came down unsigned";
            ASSERT_TRUE(sign) << "dive " << dive << "'s sign went before it came down";
            EXPECT_LT(Distance(*sign, signedAt), 2) << "the sign stood where it was drawn";
            EXPECT_LT(Abs(boss->position.x - sign->x), width / 2) << "under the dive";
            leads.push_back(tick - signedSince);
        }
        EXPECT_EQ(leads.size(), static_cast<size_t>(boss->numCharges / 2));
        for (const int lead : leads) EXPECT_GE(lead, kStepOutTicks) << fmt::format("ticks signed: {}", leads);
    }
}

// A dash is in sight from the moment it moves until it has crossed the arena: it sets off from just beyond
// the view and ends as soon as it is as far beyond the other side, never flying on out of the fight.
TEST_F(ZazivireTest, EachDashIsInSightFromWhenItMovesUntilItHasCrossed) {
    Begin();
    ASSERT_TRUE(RunUntil(&Zazivire::State_Dash1));
    constexpr int kMostTicksOutOfSight = 20;
    std::vector<int> outOfSight;
    int dash = -1;
    for (int tick = 0; tick < 1800 && boss->state != &Zazivire::State_Rest; ++tick) {
        KeepTheHeroAlive();
        const Vec2 was = boss->position;
        Step();
        const int now = boss->state == &Zazivire::State_Dash1 ? 0 : 1 + boss->genericCount;
        if (now != dash) outOfSight.push_back(0);
        dash = now;
        // A teleport to where the next dash sets off is no flight.
        const float moved = Distance(was, boss->position);
        const bool flying = moved > 0 && moved < 40;
        if (flying && !HXCamera::stageCamera->View().Contains(boss->position)) ++outOfSight.back();
    }
    ASSERT_EQ(boss->state, &Zazivire::State_Rest);
    ASSERT_GE(outOfSight.size(), static_cast<size_t>(1 + boss->numCharges));
    for (const int ticks : outOfSight)
        EXPECT_LE(ticks, kMostTicksOutOfSight) << fmt::format("{}", outOfSight);
}

// A hero who jumps again and again against either wall, as one who rides or clings up it, stays between the
// walls, under the roof, and in sight clear of the gauges.
TEST_F(ZazivireTest, AHeroWhoJumpsUpEitherWallStaysInTheArenaAndInSight) {
    struct Climb {
        HXCharacterID hero;
        KeyCode toward;
        int jumpEvery;  ///< Ticks.
    };
    constexpr float kWallLeft = 500;  ///< The walls' inner faces.
    constexpr float kWallRight = 1590;
    for (const Climb climb :
         {Climb{HXCharacterID::VADOD, kLeft, 40}, Climb{HXCharacterID::VADOD, kRight, 60},
          Climb{HXCharacterID::DIZIRADAV, kLeft, 60}, Climb{HXCharacterID::DIZIRADAV, kRight, 60}}) {
        SCOPED_TRACE(fmt::format("hero {}, every {} ticks", static_cast<int>(climb.hero), climb.jumpEvery));
        Begin(climb.hero);
        Hold(climb.toward);
        float highest = boss->minY;
        for (int tick = 0; tick < 1800; ++tick) {
            KeepTheHeroAlive();
            if (tick % climb.jumpEvery == 0) Hold(kJump);
            if (tick % climb.jumpEvery == climb.jumpEvery / 2) Release(kJump);
            Step();
            ASSERT_TRUE(player) << "lost at tick " << tick;
            const HXCamera& camera = *HXCamera::stageCamera;
            const float top = player->position.y + player->halfHeight;
            highest = Max(highest, top);
            ASSERT_GT(player->position.x, kWallLeft) << "at tick " << tick;
            ASSERT_LT(player->position.x, kWallRight) << "at tick " << tick;
            // The view rises with her head, which may touch the gauges' edge by a pixel as it catches up.
            ASSERT_LT(top, camera.top - HXCamera::kUnderTheGauges * camera.zoom + 2) << "at tick " << tick;
        }
        EXPECT_GT(highest, boss->maxY) << "up the wall";
        Release(climb.toward);
    }
}

// Each hologram's blade is signed on the floor under its reach from its wind-up until its strike has gone: a
// hero who walks into it finds the blade over the sign every tick that it hurts, a third of a second after
// the sign first stood.
TEST_F(ZazivireTest, EachHologramsBladeIsSignedOnTheFloorUnderItsReachBeforeItStrikes) {
    Begin();
    ReachItsSecondPhase();
    ASSERT_TRUE(RunUntil(&Zazivire::State_Hologram));
    constexpr int kLeastLead = 20;  ///< Ticks from its sign to its strike.
    int strikes = 0;
    int signedSince = -1;
    bool wasStriking = false;
    for (int tick = 0; tick < 3600 && boss->state != &Zazivire::State_StopHologram; ++tick) {
        KeepTheHeroAlive();
        const ZorediHologram* figure = nullptr;
        for (const ZorediHologram& one : ZorediHologram::Active()) figure = &one;
        // Once it has wound up, the hero walks into it.
        const bool windingUp = figure && figure->state == &ZorediHologram::State_Dash;
        Release(kLeft);
        Release(kRight);
        if (figure && !windingUp) Hold(figure->position.x > player->position.x ? kRight : kLeft);
        Step();
        const Warning* sign = nullptr;
        for (const Warning& one : Warning::Active()) {
            if (figure && one.parentObject == figure->object) sign = &one;
        }
        if (!sign) signedSince = -1;
        if (sign && signedSince < 0) signedSince = tick;
        const bool striking = figure && figure->hbAttack.enabled;
        if (striking) {
            const float x = figure->position.x;
            const bool right = figure->direction == FACING_RIGHT;
            const float from = right ? x + figure->hbAttack.left : x - figure->hbAttack.right;
            const float to = right ? x + figure->hbAttack.right : x - figure->hbAttack.left;
            ASSERT_TRUE(sign) << "a strike unsigned at tick " << tick;
            EXPECT_LE(sign->position.x - sign->warningBoxSize.x / 2, from) << "at tick " << tick;
            EXPECT_GE(sign->position.x + sign->warningBoxSize.x / 2, to) << "at tick " << tick;
            EXPECT_LT(sign->position.y, boss->minY + sign->warningBoxSize.y) << "on the floor";
            if (!wasStriking) {
                ++strikes;
                EXPECT_GE(tick - signedSince, kLeastLead) << "too late to step back";
            }
        }
        wasStriking = striking;
    }
    EXPECT_EQ(strikes, boss->maxHolograms);
}

// Each hologram lunges along the floor to where the hero stood as it turned to her, under a sign that covers
// all that way from its wind-up: a hero who stays is reached where she stood, and one who steps out of the
// sign beyond its end is missed.
TEST_F(ZazivireTest, EachHologramLungesToWhereTheHeroStoodUnderASignOfItsWholeWay) {
    for (const bool stepsOut : {false, true}) {
        SCOPED_TRACE(stepsOut ? "she steps out" : "she stays");
        Begin();
        ReachItsSecondPhase();
        ASSERT_TRUE(RunUntil(&Zazivire::State_HologramSetup));
        const float middle = Lerp(boss->minX, boss->maxX, 0.5f);
        Hold(kRight);
        ASSERT_GE(StepUntil([&] { return player->position.x > middle + 240; }, 300), 0);
        Release(kRight);
        ASSERT_GE(StepUntil([&] { return player->groundVel == 0; }, 120), 0);
        int lunges = 0, reached = 0;
        std::optional<float> turnedAt;
        float signFrom = 0, signTo = 0, stoodAt = 0;
        bool struck = false;
        for (int tick = 0; tick < 3600 && boss->state != &Zazivire::State_StopHologram; ++tick) {
            KeepTheHeroAlive();
            const ZorediHologram* figure = nullptr;
            for (const ZorediHologram& one : ZorediHologram::Active()) figure = &one;
            if (!figure) turnedAt.reset(), struck = false;
            // Once the sign stands, she walks out of it beyond its far end, or stays.
            const bool out = turnedAt && (player->position.x - player->halfWidth > signTo + 4 ||
                                          player->position.x + player->halfWidth < signFrom - 4);
            const bool walk = stepsOut && turnedAt && !struck && !out;
            Release(kLeft);
            Release(kRight);
            if (walk) Hold(stoodAt > *turnedAt ? kRight : kLeft);
            Step();
            if (!figure) continue;
            const Warning* sign = nullptr;
            for (const Warning& one : Warning::Active()) {
                if (one.parentObject == figure->object) sign = &one;
            }
            if (figure->state == &ZorediHologram::State_Dash && !turnedAt && sign) {
                turnedAt = figure->position.x;
                stoodAt = player->position.x;
                signFrom = sign->position.x - sign->warningBoxSize.x / 2;
                signTo = sign->position.x + sign->warningBoxSize.x / 2;
            }
            if (!figure->hbAttack.enabled || struck || !turnedAt) continue;
            struck = true;
            ++lunges;
            const float x = figure->position.x;
            const bool right = figure->direction == FACING_RIGHT;
            const float from = right ? x + figure->hbAttack.left : x - figure->hbAttack.right;
            const float to = right ? x + figure->hbAttack.right : x - figure->hbAttack.left;
            EXPECT_EQ(right, stoodAt > *turnedAt) << "it lunges away from her";
            EXPECT_GE(from, signFrom) << "its blade outside the sign that stood as it turned";
            EXPECT_LE(to, signTo) << "its blade outside the sign that stood as it turned";
            const float hero = player->position.x;
            if (stepsOut) {
                EXPECT_TRUE(hero + player->halfWidth < from || hero - player->halfWidth > to)
                    << "it reached her out of its sign";
            } else if (AssistDizuz::Active().begin() == AssistDizuz::Active().end()) {
                // Dizuz, once she has come, stands in its way and blocks it.
                ++reached;
                EXPECT_GE(Abs(x - *turnedAt), 100) << "it struck where it stood, far from her";
                EXPECT_GT(hero, from) << "it stopped short of her";
                EXPECT_LT(hero, to) << "it stopped short of her";
            }
        }
        EXPECT_EQ(lunges, boss->maxHolograms);
        if (!stepsOut) {
            EXPECT_GE(reached, 1);
        }
    }
}

// Each knife's stab is signed at the hero's feet where it will pass through her height, from its wind-up
// until it has struck: every point of its hurting line at her height lies over the sign.
TEST_F(ZazivireTest, EachKnifeStabIsSignedWhereItPassesTheHerosHeightUntilItStrikes) {
    Begin();
    ASSERT_TRUE(RunUntil(&Zazivire::State_KnifeMissiles));
    const auto signOf = [&](const KnifeMissile& knife) -> const Warning* {
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject == knife.object) return &sign;
        }
        return nullptr;
    };
    int stabs = 0;
    for (int tick = 0; tick < 900 && stabs < 3; ++tick) {
        KeepTheHeroAlive();
        Step();
        for (KnifeMissile& knife : KnifeMissile::Active()) {
            if (knife.state != &KnifeMissile::State_Charging || knife.targetPosition == Vec2()) continue;
            ++stabs;
            const Vec2 aim = knife.targetPosition;
            const float feet = aim.y - player->halfHeight;
            const Warning* sign = signOf(knife);
            ASSERT_TRUE(sign);
            EXPECT_NEAR(sign->position.y, feet + sign->warningBoxSize.y / 2, 1) << "at her feet";
            const float left = sign->position.x - sign->warningBoxSize.x / 2;
            const float right = sign->position.x + sign->warningBoxSize.x / 2;
            const Ref<KnifeMissile> one(&knife);
            while (one->state == &KnifeMissile::State_Charging) {
                KeepTheHeroAlive();
                Step();
                ASSERT_TRUE(signOf(*one)) << "the sign went before the stab";
            }
            // The blade now lies along its whole stab, from where it was to past its mark.
            ASSERT_TRUE(signOf(*one)) << "as it strikes";
            const Vec2 end(one->object->Position());
            const Vec2 along = Normalized(end - aim);
            for (float d = -200; d <= 0; d += 4) {
                const Vec2 point = end + along * d;
                if (point.y < feet || point.y > feet + 2 * player->halfHeight) continue;
                EXPECT_GE(point.x, left) << "the stab passes her height outside its sign";
                EXPECT_LE(point.x, right) << "the stab passes her height outside its sign";
            }
            break;
        }
    }
    EXPECT_EQ(stabs, 3);
}

// A hero who leaps through the volley finds each stab signed on the floor under her, wherever she was aimed
// at, over every place where the stab's line comes within a leap's reach of the floor: one who jumps inside
// the sign meets no blade outside it.
TEST_F(ZazivireTest, AKnifeStabIsSignedOnTheFloorWhereverItComesWithinALeapsReach) {
    Begin();
    const float floor = player->position.y - player->halfHeight;
    ASSERT_TRUE(RunUntil(&Zazivire::State_KnifeMissiles));
    int stabs = 0, aimedInTheAir = 0;
    std::vector<Ref<KnifeMissile>> signedKnives;
    for (int tick = 0; tick < 1800 && boss->state == &Zazivire::State_KnifeMissiles; ++tick) {
        KeepTheHeroAlive();
        // A jump every half second, held for a fifth.
        if (tick % 30 == 0) Hold(kJump);
        if (tick % 30 == 12) Release(kJump);
        Step();
        for (KnifeMissile& knife : KnifeMissile::Active()) {
            if (knife.state != &KnifeMissile::State_Charging || knife.targetPosition == Vec2()) continue;
            const Ref<KnifeMissile> one(&knife);
            if (std::ranges::find(signedKnives, one) != signedKnives.end()) continue;
            signedKnives.push_back(one);
        }
        for (Ref<KnifeMissile>& one : signedKnives) {
            if (!one || one->state != &KnifeMissile::State_Attack || !one->hbAttack.enabled) continue;
            const Warning* sign = nullptr;
            for (const Warning& each : Warning::Active()) {
                if (each.parentObject == one->object) sign = &each;
            }
            ASSERT_TRUE(sign) << "a stab unsigned as it strikes";
            ++stabs;
            EXPECT_NEAR(sign->position.y - sign->warningBoxSize.y / 2, floor, 1) << "on the floor";
            const float left = sign->position.x - sign->warningBoxSize.x / 2;
            const float right = sign->position.x + sign->warningBoxSize.x / 2;
            // The blade lies along its whole stab, its box reaching back from its point.
            const Vec2 end(one->object->Position());
            const float turn = one->object->Angle();
            const Vec2 from = end + Vec2(SinDeg(turn), -CosDeg(turn)) * -one->hbAttack.bottom;
            if (from.y - floor > 2.5f * player->halfHeight && end.y - floor > 2.5f * player->halfHeight)
                ++aimedInTheAir;
            for (float t = 0; t <= 1; t += 0.02f) {
                const Vec2 point = Lerp(from, end, t);
                if (point.y > floor + KnifeMissile::kLeapReach) continue;
                EXPECT_GE(point.x, left - 1) << "the stab comes within a leap's reach outside its sign";
                EXPECT_LE(point.x, right + 1) << "the stab comes within a leap's reach outside its sign";
            }
            one = nullptr;
        }
    }
    EXPECT_GE(stabs, 6);
    EXPECT_GE(aimedInTheAir, 1) << "no stab went over a standing hero's head";
}

// A hero aimed at high over the floor, as one riding up a wall is, finds the stab signed where she is too:
// every point of its line at her height lies over a sign there.
TEST_F(ZazivireTest, AKnifeStabAtAHeroHighOverTheFloorIsSignedWhereSheIs) {
    Begin();
    const float floor = player->position.y - player->halfHeight;
    ASSERT_TRUE(RunUntil(&Zazivire::State_KnifeMissiles));
    int stabs = 0;
    for (int tick = 0; tick < 900 && stabs < 3; ++tick) {
        KeepTheHeroAlive();
        for (KnifeMissile& knife : KnifeMissile::Active()) {
            // She is lifted as each knife takes its aim.
            if (knife.state == &KnifeMissile::State_Charging && knife.targetPosition == Vec2())
                player->position.y = floor + 360;
        }
        Step();
        for (KnifeMissile& knife : KnifeMissile::Active()) {
            if (knife.state != &KnifeMissile::State_Charging || knife.targetPosition == Vec2()) continue;
            const Vec2 aim = knife.targetPosition;
            if (aim.y < floor + 300) continue;
            ++stabs;
            const float feet = aim.y - player->halfHeight;
            std::vector<Vec2> spans;
            for (const Warning& sign : Warning::Active()) {
                if (sign.parentObject == knife.object &&
                    Abs(sign.position.y - sign.warningBoxSize.y / 2 - feet) < 1)
                    spans.emplace_back(sign.position.x - sign.warningBoxSize.x / 2,
                                       sign.position.x + sign.warningBoxSize.x / 2);
            }
            ASSERT_EQ(spans.size(), 1u) << "no sign at her feet";
            const Vec2 from(knife.object->Position());
            const Vec2 end = aim + Normalized(aim - from) * knife.overShoot;
            for (float t = 0; t <= 1; t += 0.02f) {
                const Vec2 point = Lerp(from, end, t);
                if (point.y < feet || point.y > feet + 2 * player->halfHeight) continue;
                EXPECT_GE(point.x, spans[0].x - 1) << "the stab passes her height outside its sign";
                EXPECT_LE(point.x, spans[0].y + 1) << "the stab passes her height outside its sign";
            }
            const Ref<KnifeMissile> one(&knife);
            while (one && one->state == &KnifeMissile::State_Charging) {
                KeepTheHeroAlive();
                Step();
            }
            break;
        }
    }
    EXPECT_EQ(stabs, 3);
}

// A hero standing in a knife stab's sign, who sets off a third of a second after it stands, runs out of it
// before the blade comes: by its nearer edge, or across the whole sign where a wall closes that one.
TEST_F(ZazivireTest, AHeroRunsOutOfEachKnifeStabsSignInTimeEvenFromAWall) {
    constexpr float kWallLeft = 500;  ///< The walls' inner faces.
    constexpr float kWallRight = 1590;
    constexpr int kReading = 20;  ///< Ticks from a sign to the first step out of it.
    for (const std::optional<KeyCode> wall :
         {std::optional(kLeft), std::optional(kRight), std::optional<KeyCode>()}) {
        SCOPED_TRACE(!wall ? "in the open" : *wall == kLeft ? "at the left wall" : "at the right wall");
        Begin();
        const float floor = player->position.y - player->halfHeight;
        if (wall) Hold(*wall);
        const auto aiming = [&]() -> KnifeMissile* {
            for (KnifeMissile& knife : KnifeMissile::Active()) {
                if (knife.state == &KnifeMissile::State_Charging && knife.targetPosition != Vec2())
                    return &knife;
            }
            return nullptr;
        };
        ASSERT_TRUE(RunUntil(&Zazivire::State_KnifeMissiles));
        ASSERT_TRUE(StepUntil(
                        [&] {
                            KeepTheHeroAlive();
                            return aiming() != nullptr;
                        },
                        600) >= 0);
        ReleaseAll();
        if (wall) {
            ASSERT_LT(Abs(player->position.x - (*wall == kLeft ? kWallLeft : kWallRight)), 40);
        }
        player->invincibilityTime = 0;
        const float full = player->health;
        int stabs = 0, sinceSign = 0;
        Ref<KnifeMissile> last;
        int lastStab = -1;
        bool struck = false;
        float goal = 0;  // Where she runs to, while `going`.
        bool going = false, leftwards = false;
        for (int tick = 0; tick < 1800 && boss->state == &Zazivire::State_KnifeMissiles; ++tick) {
            if (KnifeMissile* knife = aiming();
                knife && (knife != last.Get() || knife->stabCount != lastStab)) {
                last = Ref<KnifeMissile>(knife);
                lastStab = knife->stabCount;
                sinceSign = 0;
                struck = false;
                going = false;
                for (const Warning& sign : Warning::Active()) {
                    if (sign.parentObject != knife->object ||
                        Abs(sign.position.y - sign.warningBoxSize.y / 2 - floor) > 1)
                        continue;
                    const float left = sign.position.x - sign.warningBoxSize.x / 2 - 4;
                    const float right = sign.position.x + sign.warningBoxSize.x / 2 + 4;
                    const float x = player->position.x;
                    if (x <= left || x >= right) break;
                    const bool leftOpen = left - player->halfWidth > kWallLeft;
                    const bool rightOpen = right + player->halfWidth < kWallRight;
                    going = true;
                    leftwards = leftOpen && (!rightOpen || x - left < right - x);
                    goal = leftwards ? left : right;
                }
            }
            ReleaseAll();
            if (going && ++sinceSign > kReading) {
                Hold(leftwards ? kLeft : kRight);
                if (leftwards ? player->position.x < goal : player->position.x > goal) going = false;
            }
            Step();
            if (last && last->hbAttack.enabled && !struck) {
                ++stabs;
                struck = true;
            }
        }
        ReleaseAll();
        EXPECT_EQ(stabs, 6);
        EXPECT_EQ(player->health, full) << "caught by a stab";
    }
}

// flashing when the strike lands, rather than left hidden for good.
TEST_F(ZazivireTest, WithRevivalsACaughtHeroIsKnockedOutEvenIfItGuardsAsTheStrikeLands) {
    Begin();
    HXSaveManager::assistRevive = 1;
    RunToTheKillLine();
    player->invincibilityTime = 0;
    ASSERT_TRUE(StepUntil([&] { return boss->state == &Zazivire::State_ChargeDash3; }, 60) >= 0);
    ASSERT_TRUE(boss->didHitPlayer);
    player->invincibilityTime = 40;
    player->guardTime = 20;
    StepUntil([&] { return boss->state == &Zazivire::State_Rest; }, 120);
    EXPECT_EQ(player->health, 0);
    EXPECT_TRUE(player->IsKOdRecoverably() || player->IsIn(&HXPlayer::State_KO));
}

// Playing as Dadaz, her own kind never comes; once its first dashes have called the companions in, Vadod
// comes at the knives and Rerir, behind it, at the dashes.
TEST_F(ZazivireTest, AsDadazVadodComesAtTheKnivesAndRerirAtTheDashes) {
    Begin(HXCharacterID::DADAZ);
    ASSERT_TRUE(RunUntil(&Zazivire::State_ChargeDash));
    ASSERT_TRUE(boss->assistActive);
    ASSERT_TRUE(RunUntil(&Zazivire::State_BulletRing));
    Step(2);
    EXPECT_EQ(CountActive<AssistDadaz>(), 0);
    ASSERT_TRUE(RunUntil(&Zazivire::State_KnifeMissiles));
    Step();
    EXPECT_EQ(CountActive<AssistVadod>(), 1);
    ASSERT_TRUE(RunUntil(&Zazivire::State_Dash1));
    Step();
    ASSERT_EQ(CountActive<AssistRerir>(), 1);
    for (AssistRerir& rerir : AssistRerir::Active()) {
        const float behind = boss->direction == FACING_LEFT ? 100 : -100;
        EXPECT_NEAR(rerir.position.x, boss->position.x + behind, 24);
    }
}

// Its eye laser is signed where it will burn at the hero's feet as it takes its aim, a second before the beam
// starts to charge, and the sign stands until the beam has gone.
TEST_F(ZazivireTest, ItsEyeLaserIsSignedFromTheHerosFeetUpToItsEyeBeforeItsBeamCharges) {
    Begin();
    const auto signs = [&] { return SignsOfTheBoss(); };
    ASSERT_TRUE(RunUntil(&Zazivire::State_AngelLaserDiagonal));
    Step(2);
    ASSERT_EQ(signs().size(), 1u);
    const Vec2 burn = signs()[0];
    // From her feet on the floor up to the eye, so that no leap at the heart beside the eye starts in it.
    Rect box;
    for (const Warning& sign : Warning::Active()) {
        if (sign.parentObject == boss->object) box = Rect::Around(sign.position, sign.warningBoxSize);
    }
    EXPECT_NEAR(box.min.y, player->position.y - player->halfHeight, 1) << "at the hero's feet";
    EXPECT_NEAR(box.max.y, boss->eyeLaserPos->Position().y, 1) << "up to the eye";
    EXPECT_LT(Abs(burn.x - player->position.x), 48) << "under the hero";
    for (int tick = 0; tick < 54; ++tick) {
        KeepTheHeroAlive();
        Step();
    }
    EXPECT_EQ(CountActive<BKEyeLaser>(), 0) << "it still only aims";
    ASSERT_TRUE(StepUntil([&] { return CountActive<BKEyeLaser>() > 0; }, 10) >= 0);
    const BKEyeLaser& laser = *BKEyeLaser::Active().begin();
    const Vec2 from(laser.object->Position());
    const Vec2 along(CosDeg(laser.angle), SinDeg(laser.angle));
    const Vec2 off = burn - from;
    EXPECT_LT(std::abs(off.x * along.y - off.y * along.x), 40) << "on the beam's line";
    EXPECT_GT(Dot(off, along), 0) << "ahead of the eye";
    // Past its half second of charge the beam burns, and the sign still stands where it was.
    for (int tick = 0; tick < 40; ++tick) {
        KeepTheHeroAlive();
        Step();
    }
    ASSERT_EQ(CountActive<BKEyeLaser>(), 1);
    ASSERT_EQ(signs().size(), 1u);
    EXPECT_EQ(signs()[0], burn);
}

// Its laser's sign holds every place on the floor from which the beam would burn a hero: one who steps just
// clear of it, towards the boss or away, and leaps there again and again at its eye, is not touched, and one
// who stays at its middle is burnt.
TEST_F(ZazivireTest, AHeroWhoLeapsJustClearOfItsLaserSignIsSparedOnEitherSideAndOneInItIsBurnt) {
    struct Case {
        int side;  ///< Of the sign that the hero steps out by; 0 stays in it.
        bool burnt;
    };
    for (const Case& one : {Case{-1, false}, Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(one.side);
        Begin();
        ASSERT_TRUE(RunUntil(&Zazivire::State_AngelLaserDiagonal));
        Step(2);
        const Warning* sign = nullptr;
        for (const Warning& each : Warning::Active()) {
            if (each.parentObject == boss->object) sign = &each;
        }
        ASSERT_TRUE(sign);
        const float halfSign = sign->warningBoxSize.x / 2;
        const float clear = sign->position.x + static_cast<float>(one.side) * (halfSign + 4);
        const float full = player->health;
        bool fired = false;
        int leaping = 0;  // Ticks of a leap's press still to hold.
        for (int tick = 0; tick < 180 && boss->state == &Zazivire::State_AngelLaserDiagonal; ++tick) {
            const float toGo = one.side == 0 ? 0 : clear - player->position.x;
            Release(kLeft);
            Release(kRight);
            if (Abs(toGo) > 6) Hold(toGo > 0 ? kRight : kLeft);
            if (one.side != 0 && Abs(toGo) <= 6 && player->onGround && leaping == 0) leaping = 20;
            leaping > 0 ? Hold(kJump) : Release(kJump);
            leaping = Max(leaping - 1, 0);
            Step();
            if (!fired && CountActive<BKEyeLaser>() > 0) {
                fired = true;
                const float past = static_cast<float>(one.side) * (player->position.x - sign->position.x);
                if (one.side != 0) {
                    EXPECT_LT(past, halfSign + 40) << "just clear of the sign";
                }
            }
        }
        ReleaseAll();
        ASSERT_TRUE(fired);
        EXPECT_EQ(player->health < full, one.burnt)
            << "hero at " << player->position.x << ", sign " << sign->position.x << " +- " << halfSign;
    }
}

// A hero who jumps as its laser takes aim, as a ring charges or as a dive comes, finds their signs on the
// floor under her, where she will land, not hanging in the air at her feet.
TEST_F(ZazivireTest, AHeroInTheAirFindsTheLaserRingAndDiveSignsOnTheFloorUnderHer) {
    for (const HXObjectState signedIn :
         {HXObjectState(&Zazivire::State_AngelLaserDiagonal), HXObjectState(&Zazivire::State_BulletRing),
          HXObjectState(&Zazivire::State_Dash2)}) {
        Begin();
        if (signedIn == HXObjectState(&Zazivire::State_BulletRing)) {
            // Between its first ring and its second.
            ASSERT_TRUE(RunUntil(&Zazivire::State_BulletRing));
            ASSERT_TRUE(RunUntil(&Zazivire::State_ChooseAttack));
        } else if (signedIn == HXObjectState(&Zazivire::State_Dash2)) {
            // As its first climb ends, out of the arena, before the dive.
            ASSERT_TRUE(RunUntil(&Zazivire::State_Dash1));
            ASSERT_GE(StepUntil(
                          [&] {
                              KeepTheHeroAlive();
                              return boss->genericTimer >= boss->dashWindupTime &&
                                     boss->position.y > boss->maxY + 100;
                          },
                          600),
                      0);
        } else {
            // As its last teleport before the laser lands.
            ASSERT_TRUE(RunUntil(&Zazivire::State_TeleportSpam));
            ASSERT_GE(StepUntil([&] { return boss->genericCount == boss->teleportCount; }, 120), 0);
        }
        Hold(kJump);
        ASSERT_TRUE(RunUntil(signedIn, 120));
        Step(6);
        Release(kJump);
        ASSERT_FALSE(player->onGround);
        ASSERT_GT(player->position.y - player->halfHeight, boss->minY + 30) << "in the air";
        std::vector<Rect> signs;
        for (const Warning& sign : Warning::Active()) {
            if (sign.parentObject == boss->object)
                signs.push_back(Rect::Around(sign.position, sign.warningBoxSize));
        }
        ASSERT_FALSE(signs.empty());
        // A ring's signs rise from the floor, the floor sign's height at a time, where its lanes pass through
        // a leap.
        const Rect& lowest = std::ranges::min(signs, {}, [](const Rect& r) { return r.min.y; });
        const float floor = lowest.min.y;
        EXPECT_LT(floor, boss->minY + 10) << "on the floor";
        for (const Rect& at : signs) {
            if (signedIn == HXObjectState(&Zazivire::State_BulletRing)) {
                const float steps = (at.min.y - floor) / lowest.Size().y;
                EXPECT_NEAR(steps, std::round(steps), 0.01f) << "laid from the floor, not from her feet";
            } else {
                EXPECT_LT(at.min.y, boss->minY + 10) << "on the floor";
            }
        }
    }
}

// Playing as Zeriv no Zeriv comes to ram its eye, so its laser never waits for one.
TEST_F(ZazivireTest, AsZerivItsLaserNeverWaitsForAnAssist) {
    Begin();
    boss->assistActive = true;
    ASSERT_TRUE(RunUntil(&Zazivire::State_AngelLaserDiagonal));
    EXPECT_FALSE(boss->waitingForAssist);
    EXPECT_TRUE(RunUntil(&Zazivire::State_ChooseAttack, 180));
}

// A figure that fades after the knock-out reports late; the dying boss's timeline does not start over.
TEST_F(ZazivireTest, AHologramThatReportsAfterTheKnockOutLeavesItsDeathAlone) {
    Begin();
    ReachItsSecondPhase();
    WoundTo(0);
    StepUntil([&] { return boss->IsKnockedOut(); }, 600);
    ASSERT_TRUE(boss->IsKnockedOut());
    Step(20);
    const float timeline = boss->genericTimer;
    const int count = boss->genericCount;
    boss->HologramDespawn();
    EXPECT_EQ(boss->genericTimer, timeline);
    EXPECT_EQ(boss->genericCount, count);
    EXPECT_FALSE(HXStage::onFinalBoss);
}

// Knocked out just after a ring or a beam has left it, nothing of that attack is left a tick later to strike
// the hero, who stands in its way open to harm through the death, and no sign of it stays.
TEST_F(ZazivireTest, WhatItHasFiredGoesAtItsKnockOutAndSparesTheHero) {
    const struct {
        const char* attack;
        HXObjectState state;
        int fired;  ///< Its step once the attack has left it.
    } cases[] = {{"ring", &Zazivire::State_BulletRing, 1}, {"laser", &Zazivire::State_AngelLaserDiagonal, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attack);
        Begin();
        ReachItsSecondPhase();
        ASSERT_GE(StepUntil(
                      [&] {
                          KeepTheHeroAlive();
                          return boss->state == c.state && boss->genericCount == c.fired;
                      },
                      3600),
                  0);
        int shots = 0;
        for (const ProjectileBasic& shot : ProjectileBasic::Active())
            shots += shot.parentObject.Get() == boss.Get();
        ASSERT_GT(shots + CountActive<BKEyeLaser>(), 0) << "it has fired";
        WoundTo(0);
        KeepTheHeroAlive();
        player->invincibilityTime = 0;
        Step();
        ASSERT_TRUE(boss->IsKnockedOut());
        shots = 0;
        for (const ProjectileBasic& shot : ProjectileBasic::Active())
            shots += shot.parentObject.Get() == boss.Get();
        EXPECT_EQ(shots, 0);
        EXPECT_EQ(CountActive<BKEyeLaser>(), 0);
        int signs = 0;
        for (const Warning& sign : Warning::Active()) signs += sign.parentObject == boss->object;
        EXPECT_EQ(signs, 0);
        for (int tick = 0; tick < 120 && player->health == player->healthMax; ++tick) {
            player->invincibilityTime = 0;
            Step();
        }
        EXPECT_EQ(player->health, player->healthMax) << "hurt after the knock-out";
    }
}

// A knife locks on as its wind-up begins and stabs 64 past that mark, hurting along the whole line.
TEST_F(ZazivireTest, AKnifeStabEnds64PastItsMark) {
    PlayIn("Boss_Zazivire", HXCharacterID::ZERIV);
    const Vec2 from = player->position + Vec2(-200, 150);
    const Ref<KnifeMissile> knife = KnifeInPlace(from);
    ASSERT_TRUE(knife);
    const Vec2 mark = player->position;
    knife->Fire();
    player->invincibilityTime = 0;
    const float health = player->health;
    StepUntil([&] { return knife->state == &KnifeMissile::State_Attack; }, 120);
    const Vec2 end = mark + Normalized(mark - from) * 64.0f;
    EXPECT_NEAR(knife->position.x, end.x, 1.5f);
    EXPECT_NEAR(knife->position.y, end.y, 1.5f);
    Step(2);
    EXPECT_LT(player->health, health);
}

// A stab that flies level, from a knife at the hero's height, is signed on the floor under the whole of its
// line, from the knife to past her, on either side of her.
TEST_F(ZazivireTest, ALevelKnifeStabIsSignedUnderItsWholeLine) {
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        PlayIn("Boss_Zazivire", HXCharacterID::ZERIV);
        const Vec2 from = player->position + Vec2(200 * side, 0);
        const Ref<KnifeMissile> knife = KnifeInPlace(from);
        ASSERT_TRUE(knife);
        knife->Fire();
        Step(2);
        const Warning* sign = nullptr;
        for (const Warning& each : Warning::Active()) {
            if (each.parentObject == knife->object) sign = &each;
        }
        ASSERT_TRUE(sign);
        const float left = sign->position.x - sign->warningBoxSize.x / 2;
        const float right = sign->position.x + sign->warningBoxSize.x / 2;
        const float end = player->position.x - side * knife->overShoot;
        EXPECT_LE(left, Min(from.x, end)) << "sign " << left << ".." << right;
        EXPECT_GE(right, Max(from.x, end)) << "sign " << left << ".." << right;
    }
}

// A hero caught in its beam or by its first dive loses one petal and is let go: she is not held in it and
// struck again every few ticks until it has gone.
TEST_F(ZazivireTest, OneCatchInItsLaserOrItsDiveCostsOnePetal) {
    for (const HXObjectState attack :
         {HXObjectState(&Zazivire::State_AngelLaserDiagonal), HXObjectState(&Zazivire::State_Dash2)}) {
        Begin();
        ASSERT_TRUE(RunUntil(attack));
        const bool dive = attack == HXObjectState(&Zazivire::State_Dash2);
        player->health = player->healthMax;
        const float full = player->health;
        int heldTicks = 0;
        for (int tick = 0; tick < 600 && (dive ? boss->genericCount == 0 : boss->state == attack); ++tick) {
            // Into the dive's path, or standing where the beam burns.
            const float toGo = dive ? boss->position.x - player->position.x : 0;
            ReleaseAll();
            if (Abs(toGo) > 6 && player->health == full) Hold(toGo > 0 ? kRight : kLeft);
            Step();
            if (player->IsIn(&HXPlayer::State_Hurt)) ++heldTicks;
        }
        EXPECT_EQ(full - player->health, 1) << (dive ? "the dive" : "the laser");
        EXPECT_LT(heldTicks, 40);
    }
}

}  // namespace
}  // namespace headlong
