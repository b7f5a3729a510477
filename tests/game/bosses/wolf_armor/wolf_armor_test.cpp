#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/bosses/wolf_armor/wolf_armor.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class WolfArmorTest : public PlayerTest, public testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: WolfArmor, name: Wolf, at: [1400, -728], WolfArmor: {{health: {}}}}}",
                         GetParam()));
        wolf = FindObject<WolfArmor>("Wolf", Inactive::Include);
        ASSERT_TRUE(wolf);
        player->position.x = wolf->position.x - 300;
        ASSERT_GE(StepUntil([&] { return wolf->bossActivated; }, 60), 0) << "it never woke";
        wolf->state = &WolfArmor::State_SelectAttack;
    }

    bool FlinchesAt(float health) {
        wolf->childWeakpoint->invincibility = 0;
        wolf->health = health;
        Step();
        return wolf->childWeakpoint->invincibility > kFlinchShown;
    }

    static constexpr float kFlinchShown =
        50;  ///< Ticks of the hatch's invincibility that only a flinch gives.
    Ref<WolfArmor> wolf;
};

// Whatever health a scene gives it, it flinches as each sixth of it is lost, once, and not a point before.
TEST_P(WolfArmorTest, FlinchesAtEachSixthOfItsPlacedHealth) {
    const float start = GetParam();
    const float sixth = start / 6;
    for (int mark = 1; mark < 6; ++mark) {
        const float at = start - sixth * static_cast<float>(mark);
        EXPECT_FALSE(FlinchesAt(at + 0.5f)) << "above the mark at " << at;
        EXPECT_TRUE(FlinchesAt(at)) << "at the mark " << at;
        EXPECT_FALSE(FlinchesAt(at)) << "again at " << at;
    }
    EXPECT_EQ(wolf->state, &WolfArmor::State_SelectAttack);
}

INSTANTIATE_TEST_SUITE_P(PlacedHealth, WolfArmorTest, testing::Values(48.0f, 60.0f, 96.0f, 50.0f));

using WolfChargeTest = PlayerTest;

// Its charge along the floor is its armour at full speed: a hero who holds a jump as it comes in clears it
// and lands behind it unhurt.
TEST_F(WolfChargeTest, AFullJumpClearsItsCharge) {
    Play(HXCharacterID::ZERIV, "- {template: WolfArmor, name: Wolf, at: [1400, -728]}");
    const Ref<WolfArmor> wolf = FindObject<WolfArmor>("Wolf", Inactive::Include);
    ASSERT_TRUE(wolf);
    player->position.x = wolf->position.x - 300;
    wolf->nextAttack = 0;  // its first choice is the charge
    ASSERT_GE(StepUntil([&] { return wolf->state == &WolfArmor::State_SelectAttack; }, 600), 0)
        << "it never rose to fight";
    const float health = player->health;
    constexpr float kJumpWhenWithin = 330;  ///< Pixels: it is at the hero as the jump nears its top.
    const int frames = StepUntil(
        [&] {
            const bool charges = wolf->state == &WolfArmor::State_Dashing && wolf->direction == FACING_LEFT;
            if (charges && wolf->position.x - player->position.x < kJumpWhenWithin) Hold(kJump);
            return wolf->position.x < player->position.x - 100 && player->onGround;
        },
        400);
    ASSERT_GE(frames, 0) << "it never charged past the hero";
    EXPECT_EQ(player->health, health) << "its armour struck the hero in the jump";
}

// From its hop until it pulls up, the floor that its charge sweeps is signed, over a hero standing in its
// way; it is taken down as the charge ends in a punch.
TEST_F(WolfChargeTest, ItsChargeIsSignedAlongTheFloorAheadFromItsHopUntilItEnds) {
    Play(HXCharacterID::ZERIV,
         "- {template: WolfArmor, name: Wolf, at: [1400, -728], WolfArmor: {nextAttack: 0}}");  // charges
                                                                                                // first
    const Ref<WolfArmor> wolf = FindObject<WolfArmor>("Wolf", Inactive::Include);
    ASSERT_TRUE(wolf);
    player->position.x = wolf->position.x - 300;
    ASSERT_GE(StepUntil([&] { return wolf->state == &WolfArmor::State_Dash; }, 900), 0) << "it never charged";
    const auto signedOverTheHero = [&] {
        for (const Warning& sign : Warning::Active()) {
            const Vec2 half = sign.warningBoxSize / 2.0f;
            if (Abs(sign.position.x - player->position.x) < half.x &&
                Abs(sign.position.y - player->position.y) < half.y)
                return true;
        }
        return false;
    };
    const auto inItsWay = [&] {
        const float facing = wolf->direction == FACING_RIGHT ? 1.0f : -1.0f;
        return (player->position.x - (wolf->position.x - facing * wolf->hbBlock.right)) * facing > 0;
    };
    int frames = 0;
    int unsigned_ = 0;
    Step();  // the sign stands from the frame after the hop begins
    StepWhile(
        [&] {
            KeepTheHeroAlive();
            const bool charging =
                wolf->state == &WolfArmor::State_Dash || wolf->state == &WolfArmor::State_Dashing;
            frames += charging && inItsWay();
            unsigned_ += charging && inItsWay() && !signedOverTheHero();
            return charging;
        },
        300);
    EXPECT_GT(frames, 30);
    EXPECT_EQ(unsigned_, 0) << "of " << frames
                            << " frames of the hop and the charge with the hero in its way";
    Step(3);
    EXPECT_FALSE(signedOverTheHero()) << "still signed as it punches";
}

// Standing to choose, its armour is cold wherever a hero touches it, in front of its middle or past it; it
// burns as it is thrown along, and a hero standing in the way of its charge is burnt as it sweeps past.
TEST_F(WolfChargeTest, ItsArmourIsColdAsItStandsAndBurnsOnlyAsItIsThrownAlong) {
    Play(HXCharacterID::ZERIV,
         "- {template: WolfArmor, name: Wolf, at: [1400, -728], WolfArmor: {nextAttack: 0}}");  // charges
                                                                                                // first
    const Ref<WolfArmor> wolf = FindObject<WolfArmor>("Wolf", Inactive::Include);
    ASSERT_TRUE(wolf);
    player->position.x = wolf->position.x - 300;
    ASSERT_GE(StepUntil([&] { return wolf->state == &WolfArmor::State_SelectAttack; }, 600), 0);
    ASSERT_EQ(wolf->direction, FACING_LEFT) << "facing the hero";
    ExpectHurtOnlyAt(
        {{"against its chest", 24, false},
         {"at its middle", 0, false},
         {"at its back", -36, false},
         {"behind it", -52, false}},
        [&](float ahead) { return Vec2(wolf->position.x - ahead, wolf->position.y - 40); }, 6);
    ASSERT_EQ(wolf->state, &WolfArmor::State_SelectAttack) << "it chose while the hero stood at it";

    player->position.x = wolf->position.x - 300;
    const float health = player->health;
    ASSERT_GE(StepUntil([&] { return wolf->state == &WolfArmor::State_Punch; }, 300), 0)
        << "it never charged";
    EXPECT_LT(player->health, health) << "its charge swept past the hero unfelt";
}

// Its punch is its fist, thrust out ahead of its chest: from its wind-up a sign stands where the lunge will
// carry the fist, and once the lunge is spent the fist hurts a hero ahead of it and none behind it.
TEST_F(WolfChargeTest, ItsPunchIsSignedFromItsWindUpAndStrikesOnlyAheadOfIt) {
    Play(HXCharacterID::ZERIV,
         "- {template: WolfArmor, name: Wolf, at: [1400, -728], WolfArmor: {nextAttack: 0}}");  // charges
                                                                                                // first
    const Ref<WolfArmor> wolf = FindObject<WolfArmor>("Wolf", Inactive::Include);
    ASSERT_TRUE(wolf);
    player->position.x = wolf->position.x - 300;
    ASSERT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      return wolf->state == &WolfArmor::State_Punch;
                  },
                  900),
              0);
    Step(2);
    const float facing = wolf->direction == FACING_RIGHT ? 1.0f : -1.0f;
    player->position = {wolf->position.x + facing * 150, -768};
    Step();
    bool signedThere = false;
    for (const Warning& sign : Warning::Active()) {
        const Vec2 half = sign.warningBoxSize / 2.0f;
        signedThere |= Abs(sign.position.x - player->position.x) < half.x &&
                       Abs(sign.position.y - player->position.y) < half.y;
    }
    EXPECT_TRUE(signedThere) << "a hero a lunge ahead of it, as it winds up";

    constexpr float kLungeSpent = 27 + 14;  ///< Ticks into its punch: its fist still out, the wolf still.
    ASSERT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      return wolf->genericTimer >= kLungeSpent;
                  },
                  120),
              0);
    ASSERT_TRUE(wolf->hbAttack.enabled);
    ExpectHurtOnlyAt(
        {{"at its fist", 90, true}, {"behind it", -100, false}},
        [&](float ahead) { return Vec2(wolf->position.x + facing * ahead, wolf->position.y - 20); }, 6);
}

// Beaten, it lunges at the hero once more as it breaks up: one lunge, which harms no one, however near.
TEST_F(WolfChargeTest, ItsDyingLungeIsOneLungeAndHurtsNoOne) {
    Play(HXCharacterID::ZERIV, "- {template: WolfArmor, name: Wolf, at: [1400, -728]}");
    const Ref<WolfArmor> wolf = FindObject<WolfArmor>("Wolf", Inactive::Include);
    ASSERT_TRUE(wolf);
    player->position.x = wolf->position.x - 300;
    ASSERT_GE(StepUntil([&] { return wolf->state == &WolfArmor::State_SelectAttack; }, 600), 0);
    wolf->health = 0;
    soundsPlayed.clear();
    const float health = player->health;
    StepUntil(
        [&] {
            player->position = {wolf->position.x - 60, player->position.y};
            player->invincibilityTime = 0;
            return !wolf->object->IsActiveInScene() || wolf->genericTimer > 290;
        },
        600);
    const auto punches =
        std::ranges::count(soundsPlayed, "Wolf Punch") + std::ranges::count(soundsPlayed, "Wolf Punch Low");
    EXPECT_EQ(punches, 1) << "one lunge";
    EXPECT_EQ(player->health, health) << "a dying boss hurts no one";
}

// Up in the air its hatch hangs under its belly, where its guns, slanted ahead, never fire: a player who runs
// under it and jumps and whips strikes it while it hovers.
TEST_F(WolfChargeTest, WhileItHoversItsHatchIsWithinAJumpAndAWhipFromTheFloor) {
    Play(HXCharacterID::ZERIV,
         "- {template: WolfArmor, name: Wolf, at: [1400, -728], WolfArmor: {nextAttack: 1}}");  // leaps first
    const Ref<WolfArmor> wolf = FindObject<WolfArmor>("Wolf", Inactive::Include);
    ASSERT_TRUE(wolf);
    player->position.x = wolf->position.x - 300;
    ASSERT_GE(StepUntil([&] { return wolf->state == &WolfArmor::State_Hover; }, 900), 0)
        << "it never hovered";
    const float health = wolf->health;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            ChaseAndWhip(Vec2(wolf->childWeakpoint->position));
            return wolf->health < health || wolf->state != &WolfArmor::State_Hover;
        },
        300);
    EXPECT_LT(wolf->health, health) << "its hatch out of reach at "
                                    << wolf->childWeakpoint->position.y - player->position.y
                                    << " above the hero";
}

// Its gun along the floor and its gun from the air fire down ahead of it, and the shots rebound once:
// wherever one flies low enough to strike a standing hero, a sign stands on the floor while it fires.
TEST_F(WolfChargeTest, WhereItsShotsFlyLowEnoughToStrikeAStandingHeroIsSignedWhileItFires) {
    struct Case {
        const char* gun;
        int nextAttack;
        HXObjectState state;
    };
    for (const Case& gun : {Case{"along the floor", 2, &WolfArmor::State_Gun},
                            Case{"from the air", 1, &WolfArmor::State_Hover}}) {
        SCOPED_TRACE(gun.gun);
        Play(HXCharacterID::ZERIV,
             fmt::format(
                 "- {{template: WolfArmor, name: Wolf, at: [1400, -728], WolfArmor: {{nextAttack: {}}}}}",
                 gun.nextAttack));
        const Ref<WolfArmor> wolf = FindObject<WolfArmor>("Wolf", Inactive::Include);
        ASSERT_TRUE(wolf);
        player->position.x = wolf->position.x - 300;
        ASSERT_GE(StepUntil([&] { return wolf->state == gun.state; }, 900), 0);
        // Well away, so that no shot bursts on her.
        player->position.x = wolf->position.x - 1100;
        const float floor = wolf->start.y - wolf->halfHeight;
        const float heroTop = floor + 58;
        int low = 0;
        int unsigned_ = 0;
        int after = 0;
        constexpr int kLastShotsDown = 50;  ///< Frames after it stops firing.
        StepWhile(
            [&] {
                KeepTheHeroAlive();
                for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
                    if (shot.parentObject != wolf || shot.position.y > heroTop) continue;
                    ++low;
                    bool signed_ = false;
                    for (const Warning& sign : Warning::Active()) {
                        const Vec2 half = sign.warningBoxSize / 2.0f + Vec2(4);
                        signed_ |= Abs(sign.position.x - shot.position.x) <= half.x &&
                                   Abs(sign.position.y - shot.position.y) <= half.y;
                    }
                    unsigned_ += !signed_;
                }
                return wolf->state == gun.state || ++after < kLastShotsDown;
            },
            500);
        EXPECT_GT(low, 20) << "shots flying low";
        EXPECT_EQ(unsigned_, 0) << "of " << low << " low shots, outside a sign";
    }
}

using WolfPitViewTest = PlayerTest;

// Asleep, it waits inside the floor of its pit, and the view keeps to the pit's own however far away it is;
// risen and fighting, it draws the view back while the hero runs away from it, so that both stay in sight.
TEST_F(WolfPitViewTest, TheViewDrawsBackForTheWolfOnlyOnceItHasRisen) {
    constexpr float kPitZoom = 1.5f;
    PlayIn("Boss_WolfArmor", HXCharacterID::ZERIV);
    const Ref<WolfArmor> wolf = FindObject<WolfArmor>("WolfArmor", Inactive::Include);
    ASSERT_TRUE(wolf);
    const HXCamera& camera = *HXCamera::stageCamera;
    float widest = 0;
    Step(120);
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        widest = Max(widest, camera.GetZoom());
    }
    ASSERT_FALSE(wolf->bossActivated);
    EXPECT_LE(widest, kPitZoom + 0.01f) << "drawn back for a wolf asleep in the floor";

    Hold(kRight);
    ASSERT_GE(StepUntil([&] { return wolf->state == &WolfArmor::State_SelectAttack; }, 900), 0);
    Release(kRight);
    Hold(kLeft);
    widest = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            widest = Max(widest, camera.GetZoom());
            return widest > kPitZoom + 0.2f;
        },
        600);
    EXPECT_GT(widest, kPitZoom + 0.2f) << "the view keeps the pit's own as the hero runs from the wolf";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

using WolfContentTest = PlayerTest;

// A clip that fires from a spawn point or throws debris that the wolf does not have is reported at its event.
TEST_F(WolfContentTest, AClipEventNamingASpawnPointOrDebrisItLacksIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(R"(
animators:
  Stray Wolf Clips:
    states:
      Default: {frames: Wolf Stand, ticks: 4, loop: true, events: [[0, Action_FireLaser, 0], [2, Action_FireRocket, 9]]}
      KO: {frames: Wolf KO, ticks: 4, loop: true, events: [[0, Action_Debris, 4]]}
templates:
  Stray Wolf: {template: WolfArmor, Animator: {controller: Stray Wolf Clips}}
)");
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("test:5:")));
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("Action_FireRocket")));
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("test:6:")));
    EXPECT_EQ(mistakes.size(), 2u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

// Its attacks, fired as its clips would fire them, by a wolf that has risen and waits to choose.
class WolfAttacksTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV, "- {template: WolfArmor, name: Wolf, at: [1400, -728]}");
        wolf = FindObject<WolfArmor>("Wolf", Inactive::Include);
        ASSERT_TRUE(wolf);
        player->position.x = wolf->position.x - 300;
        ASSERT_GE(StepUntil([&] { return wolf->state == &WolfArmor::State_SelectAttack; }, 600), 0);
        KeepTheHeroAlive();
    }

    template <class Shot>
    std::vector<Ref<Shot>> ShotsOfTheWolf() {
        std::vector<Ref<Shot>> shots;
        for (Shot& shot : Shot::Active()) {
            if (shot.parentObject == wolf && shot.object->IsActive()) shots.push_back(&shot);
        }
        return shots;
    }

    Ref<WolfArmor> wolf;
};

// Its aim lines start from its angle on the ground, then from level; its two shots both take its angle, and
// while it hovers both tilt 45 degrees down the way it faces.
TEST_F(WolfAttacksTest, ItsGunFiresAPairFifteenDegreesEitherSideOfItsAngleTiltedDownWhileHovering) {
    struct Case {
        HXObjectState state;
        HXDirection facing;
        float headings[2];  ///< Degrees, as the shots are drawn.
    };
    for (const Case& gun : {Case{&WolfArmor::State_SelectAttack, FACING_LEFT, {-5, 25}},
                            Case{&WolfArmor::State_Hover, FACING_RIGHT, {-50, -20}}}) {
        SCOPED_TRACE(gun.facing == FACING_RIGHT ? "hovering, facing right" : "standing, facing left");
        wolf->state = gun.state;
        wolf->direction = gun.facing;
        wolf->angle = 10;
        wolf->Action_FireLaser(0);
        const std::vector<Ref<ProjectileBasic>> shots = ShotsOfTheWolf<ProjectileBasic>();
        ASSERT_EQ(shots.size(), 2u);
        const float forward = gun.facing == FACING_RIGHT ? 1 : -1;
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(shots[i]->angle, gun.headings[i]);
            EXPECT_NEAR(shots[i]->velocity.x, forward * 16 * CosDeg(gun.headings[i]), 1e-3f);
            EXPECT_NEAR(shots[i]->velocity.y, forward * 16 * SinDeg(gun.headings[i]), 1e-3f);
            shots[i]->object->SetActive(false);
        }
    }
    wolf->state = &WolfArmor::State_SelectAttack;
    wolf->direction = FACING_RIGHT;
    wolf->angle = 10;
    wolf->DrawTracers();
    std::vector<float> lines;
    for (LineTracer& line : LineTracer::Active()) lines.push_back(Atan2Deg(line.velocity.y, line.velocity.x));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0], -5, 1e-3f) << "the first from its angle on the slope";
    EXPECT_NEAR(lines[1], 15, 1e-3f) << "the second from level";
}

TEST_F(WolfAttacksTest, RocketsFiredOnTwoTicksLiftApartWithinFortyDegreesAhead) {
    std::vector<float> lifts;
    for (int tick = 0; tick < 2; ++tick) {
        const Vec2 from(wolf->projectileSpawnPoints[0]->Position());
        const size_t before = ShotsOfTheWolf<ProjectileRocket>().size();
        wolf->Action_FireRocket(0);
        const std::vector<Ref<ProjectileRocket>> rockets = ShotsOfTheWolf<ProjectileRocket>();
        ASSERT_EQ(rockets.size(), before + 1);
        const Vec2 out = rockets.back()->startOffset - from;
        EXPECT_NEAR(Length(out), 200, 0.01f);
        lifts.push_back(Atan2Deg(out.y, (wolf->direction == FACING_RIGHT ? out.x : -out.x)));
        Step();
    }
    EXPECT_NE(lifts[0], lifts[1]);
    for (const float lift : lifts) {
        EXPECT_GE(lift, -1);
        EXPECT_LE(lift, 41);
    }
}

// It lunges at 18 at a hero more than 300 away and at 12 nearer; dying, always at 12. Each lunge loses a
// tenth of its speed a tick, and each plays the next of its punch sounds.
TEST_F(WolfAttacksTest, ItsLungeIsFastOnlyAtAFarHeroAndNeverAsItDies) {
    struct Case {
        float apart;
        float health;
        float speed;
    };
    for (const Case& lunge : {Case{500, 10, 18}, Case{200, 10, 12}, Case{500, 0, 12}}) {
        SCOPED_TRACE(lunge.apart);
        wolf->health = lunge.health;
        wolf->targetPlayer = player;
        player->position = wolf->position - Vec2(lunge.apart, 0);
        const int sound = wolf->currentPunchSfx;
        wolf->Action_Punch();
        EXPECT_NEAR(Length(wolf->velocity), lunge.speed, 1e-3f);
        EXPECT_LT(wolf->velocity.x, 0) << "at the hero";
        EXPECT_NEAR(Abs(wolf->velocity.x) / wolf->accel.x, 10, 1e-3f);
        EXPECT_EQ(wolf->currentPunchSfx, (sound + 1) % static_cast<int>(wolf->sfxPunch.size()));
    }
}

}  // namespace
}  // namespace headlong
