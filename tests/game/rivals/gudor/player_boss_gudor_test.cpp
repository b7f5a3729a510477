#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "game/items/effects/small_shockwave.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/rivals/gudor/player_boss_gudor.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// Gudor on the long floor, his fight begun, with walls `reach` to either side of him.
class GudorTest : public PlayerTest {
protected:
    Ref<PlayerBossGudor> Meet(Vec2 offset, float reach = 600, std::string_view fields = "") {
        const Vec2 at = kStart + offset;
        Play(HXCharacterID::ZERIV,
             fmt::format(
                 "- {{template: PlayerBossGudor, name: Rival, at: [{}, {}], PlayerBossGudor: "
                 "{{bossActivation: "
                 "[2000, 400], {}}}}}\n"
                 "- {{template: Earth Terrain, each: [[{}, -300], [{}, -300]], PathTerrain: {{path: \"by 100 "
                 "0, fill -600\"}}}}\n"
                 "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                 at.x, at.y, fields, at.x - reach - 100, at.x + reach));
        striker = FindObject<TestStriker>("Striker");
        HXStage::timeEnabled = true;
        const Ref<PlayerBossGudor> rival = FindObject<PlayerBossGudor>("Rival");
        StepUntil([&] { return rival->bossActivated; }, 60);
        return rival;
    }

    Ref<TestStriker> striker;
};

// Left alone: he stands a second, rolls for four, surfs until a wall throws him off, then throws his shield;
// every landing of the roll shakes the ground with a wave.
TEST_F(GudorTest, HeRollsSurfsIntoAWallAndThrowsHisShield) {
    const Ref<PlayerBossGudor> rival = Meet({300, 0});
    const int standing = StepWhile([&] { return rival->state == &PlayerBossGudor::State_SelectAttack; });
    EXPECT_NEAR(standing, 60, 2);
    int waves = 0;
    StepWhile([&] {
        if (SmallShockwave::IsRegistered()) waves = Max(waves, CountActive<SmallShockwave>());
        return rival->state == &PlayerBossGudor::State_Bouncing;
    });
    EXPECT_GT(waves, 0);
    ASSERT_TRUE(rival->state == &PlayerBossGudor::State_ShieldSurf);
    StepWhile([&] { return rival->state == &PlayerBossGudor::State_ShieldSurf; }, 900);
    ASSERT_TRUE(rival->state == &PlayerBossGudor::State_SelectAttack);
    EXPECT_EQ(rival->nextAttack, 1);
    EXPECT_FALSE(rival->onGround);
    StepWhile([&] { return rival->state != &PlayerBossGudor::State_ShieldThrow; }, 200);
    StepWhile([&] { return rival->hasShield; }, 120);
    EXPECT_FALSE(rival->hasShield);
    EXPECT_EQ(CountActive<GudorShield>(), 1);
}

// Curled up, he strikes a hero he rolls into; standing behind his shield, he does not.
TEST_F(GudorTest, HisRollStrikesAHeroHeMeetsAndHisStanceDoesNot) {
    const Ref<PlayerBossGudor> rival = Meet({300, 0});
    for (const bool rolling : {false, true}) {
        SCOPED_TRACE(rolling);
        rival->genericTimer = 0;
        rival->state = rolling ? HXObjectState(&PlayerBossGudor::State_Bouncing)
                               : HXObjectState(&PlayerBossGudor::State_SelectAttack);
        Step(3);
        player->position = rival->position;
        player->invincibilityTime = 0;
        player->healthDamage = 0;
        rival->Tick();
        EXPECT_EQ(player->healthDamage > 0, rolling);
    }
}

// In its first 30 ticks a surf only turns at a wall; after them, the next wall throws him off.
TEST_F(GudorTest, TheSurfTurnsAtAWallEarlyAndLaterThrowsHimOff) {
    const Ref<PlayerBossGudor> rival = Meet({300, 0}, 200);
    for (const auto& [ticks, throws] : {std::pair{0.0f, false}, {40.0f, true}}) {
        SCOPED_TRACE(ticks);
        rival->position.x = rival->start.x + 150;
        rival->onGround = true;
        rival->direction = FACING_RIGHT;
        rival->groundVel = 12;
        rival->genericTimer = ticks;
        rival->state = &PlayerBossGudor::State_ShieldSurf;
        StepWhile(
            [&] {
                return rival->direction == FACING_RIGHT && rival->state == &PlayerBossGudor::State_ShieldSurf;
            },
            60);
        EXPECT_EQ(rival->state == &PlayerBossGudor::State_SelectAttack, throws);
        EXPECT_EQ(rival->onGround, !throws);
        EXPECT_LT(throws ? rival->velocity.x : rival->groundVel, 0);
    }
}

// Blows hurt him but never stagger him, and his shield held up turns aside blows from the front.
TEST_F(GudorTest, HeNeverFlinchesAndHisRaisedShieldBlocks) {
    const Ref<PlayerBossGudor> rival = Meet({300, 0});
    Step(5);
    ASSERT_TRUE(rival->state == &PlayerBossGudor::State_SelectAttack);
    const float health = rival->health;
    rival->invincibility = 0;
    striker->box = HXHitBox::Around(8, 8);
    striker->Strike(rival->position + Vec2(-rival->Facing() * 8, 0), Hit{.damage = 30});
    Step(2);
    EXPECT_EQ(rival->health, health - 30);
    EXPECT_TRUE(rival->state == &PlayerBossGudor::State_SelectAttack);
    EXPECT_EQ(rival->hitStun, 0);

    rival->invincibility = 0;
    striker->Strike(rival->position + Vec2(rival->Facing() * 24, 0), Hit{.damage = 5});
    Step(2);
    EXPECT_EQ(rival->health, health - 30);
}

// The shield bounces for its time, hurts a hero it meets, and then flies back into his hands; once he is
// down, it comes back at once.
TEST_F(GudorTest, HisShieldBouncesStrikesAndComesBack) {
    const Ref<PlayerBossGudor> rival = Meet({300, 0});
    rival->state = &PlayerBossGudor::State_ShieldThrow;
    rival->Action_ThrowShield();
    ASSERT_EQ(CountActive<GudorShield>(), 1);
    Ref<GudorShield> shield;
    for (GudorShield& one : GudorShield::Active()) shield = &one;
    rival->state = &PlayerBoss::State_Idle;
    EXPECT_FALSE(rival->hasShield);

    player->invincibilityTime = 0;
    player->healthDamage = 0;
    shield->position = player->position;
    shield->Tick();
    EXPECT_EQ(player->healthDamage, 1);

    const int flight = StepWhile([&] { return shield->object->IsActive(); }, 600);
    EXPECT_GT(flight, 40);
    EXPECT_TRUE(rival->hasShield);

    rival->Action_ThrowShield();
    for (GudorShield& one : GudorShield::Active()) shield = &one;
    Step(5);
    rival->health = 0;
    const int back = StepWhile([&] { return shield->object->IsActive(); }, 120);
    EXPECT_LT(back, 60);
}

TEST_F(GudorTest, AGudorThatCouldNotThrowOrBounceIsReportedWhereHeIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Shy Gudor: {template: PlayerBossGudor, Animator: {controller: Zeriv Animator}, PlayerBossGudor: "
        "{health: "
        "9}}\n"
        "  Weak Gudor: {template: PlayerBossGudor, PlayerBossGudor: {shotVelocityX: 0}}\n"
        "  Floating Shield: {template: GudorShield, GudorShield: {gravityStrength: 0}}\n"
        "  Sound Gudor: {template: PlayerBossGudor}\n");
    for (const int line : {2, 3, 4})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("\"ShieldThrow_Start\"")));
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("test:5:"))));
}

}  // namespace
}  // namespace headlong
