/*
 * Checks the short-lived notices of a stage tick by tick: the ready sign, badge messages, item
 * labels and flashing text. The fixture loads a stage before each test, and the tests place a
 * template, or earn a badge through the save manager, and step a known number of ticks. Timings
 * are exact, so a Step added or removed shifts every later expectation in the same test. Badge
 * state and the list of current messages live in the static save manager, while the sounds played
 * are gathered by the fixture.
 */
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/notices/badge_message.hpp"
#include "game/hud/notices/flashing_text.hpp"
#include "game/hud/notices/item_label.hpp"
#include "game/hud/notices/ready.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class NoticesTest : public StageTest {
protected:
    NoticesTest() { LoadStage(); }

    // Counts from the start of the test, so successive checks expect running totals such as 1, 2,
    // 3.
    int CountSounds(std::string_view name) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, name));
    }
};

TEST_F(NoticesTest, TheReadySignSaysGoAndSlidesAwayOnlyWhenPlayBegins) {
    const auto ready = Place<Ready>("{template: Ready Sign, at: [320, -320]}");
    // Waiting alone changes nothing: the sign keeps its first sprite and place until Go is called.
    Step(100);
    const auto renderer = ready->object->Get<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite, ready->spriteReady);
    EXPECT_EQ(ready->object->Position().x, 320);

    // A stopped stage hides the sign without ending it, and it returns when the stage runs again.
    HXStage::SetStageRunning(false, false);
    Step();
    EXPECT_FALSE(renderer->IsEnabled());
    HXStage::SetStageRunning(true, false);
    Step();
    EXPECT_TRUE(renderer->IsEnabled());

    ready->Go();
    EXPECT_EQ(renderer->sprite, ready->spriteGo);
    // After Go the sign holds still for 29 ticks, moves 24 units on the 30th (320 to 344), and is
    // gone 20 ticks later.
    Step(29);
    EXPECT_EQ(ready->object->Position().x, 320);
    Step();
    EXPECT_EQ(ready->object->Position().x, 344);
    EXPECT_EQ(StepUntil([&] { return !ready; }), 20);
}

TEST_F(NoticesTest, BadgesEarnedTogetherChimeInTurnInThreeRows) {
    for (const int id : {Save::BADGE_ZERIV, Save::BADGE_VADOD, Save::BADGE_DADAZ}) Save::BadgeCheck(id);
    ASSERT_EQ(Save::currentBadgeMessages.Count(), 3);
    const auto notices = Save::currentBadgeMessages;
    const Ref<BadgeMessage> first = notices[0].As<BadgeMessage>();
    ASSERT_TRUE(first);
    const float startX = first->object->Position().x;
    for (int i = 0; i < 3; ++i) {
        // Rows are 64 apart: 0, 64 and 128 above the first.
        EXPECT_EQ(notices[i]->object->Position().y - first->object->Position().y, 64 * i);
    }

    Step();
    EXPECT_EQ(first->object->Get<TextMesh>()->Text(), "Dragon Power");
    EXPECT_EQ(first->badgeIcon->sprite, first->badgeSprites[Save::BADGE_ZERIV]);
    EXPECT_EQ(CountSounds("Unlocked"), 1);
    // A badge reads 1 once earned and 2 once its notice has chimed. The second badge is still
    // waiting for its turn, so it stays at 1.
    EXPECT_EQ(Save::badges[Save::BADGE_ZERIV], 2);
    EXPECT_EQ(Save::badges[Save::BADGE_VADOD], 1);
    EXPECT_EQ(first->object->Position().x, startX);
    Step();
    // From the second tick the notice covers a tenth of the remaining distance to xOffset per
    // tick, so it slows as it arrives.
    EXPECT_FLOAT_EQ(first->object->Position().x, (first->xOffset + 9 * startX) / 10);
    // This ends tick 100. The second chime comes on tick 101 and the third on tick 201, so notices
    // earned together are 100 ticks apart.
    Step(98);
    EXPECT_EQ(CountSounds("Unlocked"), 1);
    Step();
    EXPECT_EQ(CountSounds("Unlocked"), 2);
    EXPECT_EQ(Save::badges[Save::BADGE_VADOD], 2);
    Step(100);
    EXPECT_EQ(CountSounds("Unlocked"), 3);

    // The first rests from tick 1 to 300, then leaves, and is gone after tick 330.
    EXPECT_NEAR(first->object->Position().x, first->xOffset, 0.01f);
    EXPECT_EQ(StepUntil([&] { return !first; }), 331 - 201);
    EXPECT_EQ(Save::currentBadgeMessages.Count(), 2);
}

// Every badge's name stands within its notice's panel, which is kept narrow beside the results.
TEST_F(NoticesTest, EveryBadgesNameFitsItsNotice) {
    // Kept free at the right end of the panel; on the left the name may start at the very edge.
    constexpr float kPanelRim = 6;
    for (int id = 0; id < Save::kBadgeCount; ++id) {
        const auto notice = Place<BadgeMessage>("{template: Badge Message}");
        // The id has to be in place before the first tick, when the notice takes its text from it.
        notice->id = id;
        Step();
        const Rect name = notice->object->Get<TextMesh>()->Bounds();
        const Rect panel = notice->object->FindChild("Panel")->Get<SpriteRenderer>()->Bounds();
        EXPECT_TRUE(name.min.x >= panel.min.x && name.max.x <= panel.max.x - kPanelRim)
            << Save::GetBadgeName(id) << ": " << name.min.x << ".." << name.max.x << " in " << panel.min.x
            << ".." << panel.max.x;
        Destroy(notice->object);
    }
}

TEST_F(NoticesTest, ANoticeMarksOnlyAFreshBadgeAsAnnounced) {
    Save::badges[Save::BADGE_PHOTO] = 0;
    Save::BadgeMessage(Save::BADGE_PHOTO);
    // With the badge back at 0 the notice still chimes, but it must not turn 0 into 2: the step to
    // 2 is for a badge that reads 1.
    Save::badges[Save::BADGE_PHOTO] = 0;
    Step(2);
    EXPECT_EQ(Save::badges[Save::BADGE_PHOTO], 0);
    EXPECT_EQ(CountSounds("Unlocked"), 1);
}

TEST_F(NoticesTest, AnItemNameComesUpScrambledAndSettlesLetterByLetter) {
    // A single letter as randomText makes the scramble predictable.
    const auto label = Place<ItemLabel>(
        "{template: Item Label, at: [300, -200], ItemLabel: {itemName: HELLO, randomText: Q}}");
    const auto shown = [&] { return label->textMesh->Text(); };
    // Letters appear one per tick up to tick 5, padded with spaces to the full length. They stay
    // scrambled through tick 10, then settle one per tick from the left, ending on tick 15.
    const std::pair<int, std::string_view> ticks[] = {
        {1, "Q    "}, {3, "QQQ  "}, {5, "QQQQQ"}, {10, "QQQQQ"}, {11, "HQQQQ"}, {14, "HELLQ"}, {15, "HELLO"}};
    int tick = 0;
    for (const auto& [at, text] : ticks) {
        // The table holds ticks counted from placement, so its rows must ascend: from 5 to 10 this
        // steps 5.
        Step(at - tick);
        tick = at;
        EXPECT_EQ(shown(), text) << "tick " << at;
    }
    EXPECT_EQ(label->textMesh->object->Position(), Vec3(300, -200, -2));
    const Ref<Object> text = label->itemTextObj;
    // The label lives 122 ticks in all, 15 of which the table has used. Its text is a separate
    // object and must go with it.
    EXPECT_EQ(StepUntil([&] { return !label; }), 122 - 15);
    EXPECT_FALSE(text);

    const auto empty = Place<ItemLabel>("{template: Item Label}");
    // A label without a name lasts just as long: still there after 121 ticks, gone on the next.
    Step(121);
    EXPECT_EQ(empty->textMesh->Text(), "");
    EXPECT_TRUE(empty);
    Step();
    EXPECT_FALSE(empty);

    const auto early = Place<ItemLabel>("{template: Item Label, ItemLabel: {itemName: Key}}");
    int expired = 0;
    Step();
    // Ending a label before its time must still raise the event, and raise it once.
    early->ItemLabelExpired.Subscribe(early.Get(), [&](ItemNameLabel&) { ++expired; });
    early->RequestDestroy();
    Step();
    EXPECT_FALSE(early);
    EXPECT_EQ(expired, 1);
}

TEST_F(NoticesTest, FlashingTextPulsesInCutscenesInRealTime) {
    const auto outside = Place("{template: Flashing Text}");
    EXPECT_FALSE(outside->IsActive());

    Define(
        "scenes: {Cutscene_Notices: [{template: Menu Kit}, {template: Flashing Text, TextMesh: {text: "
        "Skip}}]}");
    Load("Cutscene_Notices");
    const auto flashing = FindFirst<FlashingText>();
    ASSERT_TRUE(flashing);
    const auto text = flashing->object->Get<TextMesh>();
    // Starting from the opposite ends lets the first sample replace both values.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 240; ++i) {
        Step();
        const float t = static_cast<float>(Time::unscaledTime);
        // Alpha swings between 0.2 (sine at -1) and 1 (sine at 1), and repeats every pi seconds.
        // At 60 ticks a second the 240 ticks last 4 seconds, enough to pass both ends.
        EXPECT_FLOAT_EQ(text->color.a, 0.2f + 0.8f * (0.5f + 0.5f * std::sin(2 * t)));
        lowest = Min(lowest, text->color.a);
        highest = Max(highest, text->color.a);
    }
    EXPECT_LT(lowest, 0.22f);
    EXPECT_GT(highest, 0.98f);
}

}  // namespace
}  // namespace headlong
