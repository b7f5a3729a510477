/*
 * Checks what a stage answers when asked who is nearest or how many players are left, along with
 * its text, time and button helpers. The stage tests load objects from a YAML description,
 * question HXStage's static functions, then change a field and step a frame before asking again,
 * because activation is judged during a frame. The plain TEST cases call conversions and load no
 * stage.
 */
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/rich_text.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/save/settings.hpp"
#include "support/stage_test.hpp"
#include "support/test_enemy.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

using Queries = StageTest;

TEST_F(Queries, ThePlayerFoundIsTheFirstInRangeSideways) {
    LoadStage(R"(
        - {name: Far, at: [100, -900], TestPlayer: {activationMode: ALWAYS_ACTIVE}}
        - {name: Near, at: [190, -100], TestPlayer: {activationMode: ALWAYS_ACTIVE}}
        - {name: Seeker, at: [200, -100], TestEnemy: {}})");
    const HXBaseObject& seeker = *FindFirst<TestEnemy>();
    // Far is 100 away sideways and Near only 10, yet Far wins because it is listed first; its 800
    // of height does not count. The range is exclusive: at 100 Far drops out, and at 10 so does
    // Near.
    EXPECT_EQ(HXStage::FindNearestPlayer<TestPlayer>(seeker, 101)->object->name, "Far");
    EXPECT_EQ(HXStage::FindNearestPlayer<TestPlayer>(*seeker.object, 100)->object->name, "Near");
    EXPECT_FALSE(HXStage::FindNearestPlayer<TestPlayer>(seeker, 10));

    FindObject<TestPlayer>("Near")->koStatus = HXPlayerKOStatus::KO;
    FindObject<TestPlayer>("Far")->activationMode = NEVER_ACTIVE;
    // The step switches Far off. Near, still active but knocked out, is then counted only when the
    // argument is true, whereas FindHXPlayers(true) returns both.
    Step();
    EXPECT_EQ(HXStage::NumberOfPlayers(true), 1);
    EXPECT_EQ(HXStage::NumberOfPlayers(false), 0);
    EXPECT_EQ(HXStage::FindHXPlayers(true).Count(), 2);
}

TEST_F(Queries, TheNearestEnemyIsALivingTargetOfAnotherFaction) {
    LoadStage(R"(
        - {name: Seeker, at: [100, -100], TestEnemy: {}}
        - {name: Farthest, at: [5000, -100], TestEnemy: {}}
        - {name: Far, at: [460, -100], TestEnemy: {}}
        - {name: Friend, at: [110, -100], TestEnemy: {faction: Player}}
        - {name: Dead, at: [110, -100], TestEnemy: {health: 0}}
        - {name: Hidden, at: [110, -100], TestEnemy: {}})");
    FindObject<TestEnemy>("Hidden")->isHidden = true;
    const HXBaseObject& seeker = *FindObject<TestEnemy>("Seeker");
    // Far stands exactly 360 away (460 - 100), so 360 misses it and 361 finds it. The three closer
    // objects are passed over for their faction, their zero health and isHidden.
    EXPECT_FALSE(HXStage::FindNearestEnemy(seeker, 360, "Player"));
    EXPECT_FALSE(HXStage::CheckForAnyHXBaseEnemyInRange(seeker, 360, 10, "Player"));
    EXPECT_TRUE(HXStage::CheckForAnyHXBaseEnemyInRange(seeker, 361, 10, "Player"));
    EXPECT_EQ(HXStage::FindNearestEnemy(seeker, kInfinity, "Player")->object->name, "Far");

    FindObject<TestEnemy>("Far")->activationMode = NEVER_ACTIVE;
    Step();
    EXPECT_EQ(HXStage::FindNearestEnemy(seeker, kInfinity, "Player")->object->name, "Farthest");
}

TEST_F(Queries, ADismantledBossFallsOutOfViewInPieces) {
    LoadStage(R"(
        - name: Boss
          at: [300, -200]
          SpriteRenderer: {sprite: IceBlockDebris}
          children:
            - {template: BossWeakpoint, at: [50, 0], SpriteRenderer: {sprite: IceBlockDebris, flipX: true}}
            - {SpriteRenderer: {}})");
    const Ref<Object> boss = FindObject("Boss");
    HXStage::DismantleBoss(*boss);
    const auto pieces = FindAll<HXChildSprite>();
    // The boss and its weak point yield one piece each; the child with an empty SpriteRenderer
    // yields none. The pieces take over the visible sprites, so the original renderers must be
    // off.
    ASSERT_EQ(pieces.Count(), 2);
    EXPECT_EQ(pieces[1]->velocity.x, 10);
    EXPECT_TRUE(pieces[1]->object->Get<SpriteRenderer>()->flipX);
    EXPECT_FALSE(boss->Get<SpriteRenderer>()->IsEnabled() || FindFirst<BossWeakpoint>()->IsEnabled());

    HXStage::currentStage->SetStageRunning(false, false);
    Step(5);
    // 300 + 50, the place where the weak point stood: a piece with a sideways velocity of 10 has
    // not moved in five paused frames. Once the stage runs, the pieces are destroyed and their
    // references turn false.
    EXPECT_EQ(pieces[1]->object->Position().x, 350);
    HXStage::currentStage->SetStageRunning(true, false);
    StepUntil([&] { return !pieces[0] && !pieces[1]; });
}

TEST(StageTexts, WrapAtSpacesAndInsideLongWords) {
    EXPECT_EQ(HXStage::WrapText("aaaa bb cc", 5), "aaaa\nbb cc");
    // The long word starts on a line of its own instead of filling up the first, is cut every five
    // characters, and its rest, "lm", still shares a line with "n".
    EXPECT_EQ(HXStage::WrapText("a bcdefghijklm n", 5), "a\nbcdef\nghijk\nlm n");
    EXPECT_EQ(HXStage::WrapText(" a  b ", 9), " a  b ");
    // Width is counted in characters: this text has five, but nine bytes in UTF-8.
    EXPECT_EQ(HXStage::WrapText("éé éé", 5), "éé éé");
    EXPECT_EQ(HXStage::WrapText("abc", 0), "a\nb\nc");
    EXPECT_EQ(HXStage::WrapText("", 5), "");
}

TEST(StageTexts, TimesAreMinutesSecondsAndHundredths) {
    // 12345 hundredths are 123.45 seconds, or 2 minutes and 3.45 seconds. At 600000, which is 100
    // minutes, the minutes wrap to 00, while the three-part form prints 120 minutes in full.
    EXPECT_EQ(HXStage::TimeToString(12345), "02'03\"45");
    EXPECT_EQ(HXStage::TimeToString(600000), "00'00\"00");
    EXPECT_EQ(HXStage::TimeToString(0), "--'--\"--");
    EXPECT_EQ(HXStage::TimeToString(120, 0, 7), "120'00\"07");
}

TEST(LinearCos, IsATriangleThroughThePeaksOfTheCosine) {
    // Between the peaks the value is linear: 1.25 half turns give -1 + 0.25 * 2 = -0.5, where the
    // cosine would be about -0.71.
    for (const auto& [halfTurns, value] :
         {std::pair{0.0f, 1.0f}, {0.5f, 0}, {1, -1}, {1.25f, -0.5f}, {2, 1}}) {
        EXPECT_NEAR(HXStage::LinearCos(halfTurns * kPi), value, 1e-5f) << halfTurns;
    }
}

TEST_F(Queries, ButtonPromptsPickAnIconAndALabel) {
    struct Icon {
        Ref<Object> object = CreateObject("Icon");
        int frame = -1;

        void SetDigitValue(int value) { frame = value; }
    } icon;
    const Ref<TextMesh> plain = CreateObject("Plain")->Add<TextMesh>();
    const Ref<RichText> rich = CreateObject("Rich")->Add<RichText>();
    // The icon and both texts are reused for every case, so a call must overwrite the last frame
    // and label; "3:" also shows that the old label was cleared.
    const auto prompt = [&](auto& text, std::string_view name) {
        HXStage::ButtonGraphic(icon, *text.object, text, name);
        return fmt::format("{}:{}", icon.frame, text.Text());
    };

    const struct {
        std::string_view name, lettered, symbols, spelledOut;
    } cases[] = {
        {"Z", "0:Z", "0:Z", "0:Z"},
        {"Left", "3:", "3:", "3:"},
        {"Left Shift", "10:Left Shift", "10:Left Shift", "28:Left Shift"},
        {"Space", "27:", "27:", "27:"},
        {"None", "12: ", "12: ", "12:"},
        {"Mouse Button 2", "11:  2", "11:  2", "30:2"},
        {"Joystick Axis 2 (-)", "7:", "7:", "29:Axis 2 (-)"},
        {"Joystick Axis 4 (+)", "10:Axis 4 +", "10:Axis 4 +", "29:Axis 4 (+)"},
        {"Joystick Button 10", "13:10", "26:", "29:10"},
        {"Joystick 1 Button 11", "13:11", "5:  L3", "29:1 11"},
    };
    for (const auto& each : cases) {
        Settings::buttonType = 0;
        EXPECT_EQ(prompt(*plain, each.name), each.lettered);
        Settings::buttonType = 3;
        EXPECT_EQ(prompt(*plain, each.name), each.symbols);
        EXPECT_EQ(prompt(*rich, each.name), each.spelledOut);
    }
}

}  // namespace
}  // namespace headlong
