#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/bosses/wolf_armor/wolf_armor.hpp"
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

}  // namespace
}  // namespace headlong
