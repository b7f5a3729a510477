/*
 * Runs hub conversations from end to end: a character picks a dialogue, the shared box opens and
 * types its lines, may offer options, topics or a shop, and lets the hero go when it closes. Start
 * builds the scene from text, then the tests press keys or call the box and characters directly,
 * and compare the states of box, character and hero. A hero held by a conversation is in
 * State_Ball. Lines appear over time, so SkipToEnd comes before a line is read or confirmed. Other
 * tests cover what characters do unprompted: chatting, flying, strolling and sending off a rider.
 */
#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/content/catalog.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hub/npc/hx_hub_npc_partner.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/menus/items/menu_shop.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

/// A hero on the long floor, the hub's dialogue box, and hub characters placed beside the hero.
class HubNPCTest : public PlayerTest {
protected:
    static constexpr float kFloorY = -800;

    void SetUp() override {
        // Two bare templates that the shop test can open by name, with no real shop content behind
        // them.
        Define(R"(
templates:
  Test Shop A: {layer: 5}
  Test Shop B: {layer: 5}
)");
    }

    // Builds a whole new scene, so a test may call it once per case in a loop. The box is fetched
    // again each time, because the one from the scene before is no longer the current one. Both
    // texts go into the scene as they are: boxFields between the braces of the box's
    // NPCController, characters as list items that each end in a newline.
    void Start(std::string_view characters, HXCharacterID hero = HXCharacterID::ZERIV,
               std::string_view boxFields = "") {
        Play(hero, fmt::format(
                       "- {{template: Hub Dialogue Box, name: Hub Dialogue Box, NPCController: {{{}}}}}\n{}",
                       boxFields, characters));
        box = NPCController::stage;
        ASSERT_TRUE(box);
    }

    /// A character `dx` pixels to the right of the hero, standing on the floor.
    static std::string Character(std::string_view name, float dx, std::string_view fields) {
        // The position lies 46 above the floor, at -754, and not at the character's feet.
        return fmt::format("- {{template: Ming, name: {}, at: [{}, {}], HXHubNPC: {{{}}}}}\n", name,
                           kStart.x + dx, kFloorY + 46, fields);
    }

    // Looks among inactive objects too, since a character may start switched off, as Kiki does
    // until the rider lands.
    Ref<HXHubNPC> Find(std::string_view name) const { return FindObject<HXHubNPC>(name, Inactive::Include); }

    /// Up beside a character, and until the box shows the first line.
    void TalkUp() {
        // Returns as soon as the box reaches State_Dialog, when the first line is still being
        // typed.
        Press(kUp);
        StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 60);
    }
    /// Confirms whole lines until the box is idle again, and counts them.
    int ReadToTheEnd() {
        // The cap of 20 keeps a conversation that loops from hanging the run. A row of options
        // ends the count early, because it needs a choice and not a confirmation, and the line
        // that led to it is counted.
        int lines = 0;
        while (!box->IsIdle() && lines < 20) {
            box->SkipToEnd();
            Press(kJump);
            ++lines;
            StepUntil(
                [&] {
                    return box->IsIdle() || box->state == &NPCController::State_Dialog ||
                           box->state == &NPCController::State_OptionSelect;
                },
                60);
            if (box->state == &NPCController::State_OptionSelect) return lines;
        }
        Step(2);
        return lines;
    }
    std::string ShownLine() const { return box->richTextMesh->Text(); }
    std::string ShownName() const { return box->textMesh->Text(); }

    Ref<NPCController> box;
};

// The dialogue with priority -1 stays out of the sorted list, so plain talking reaches only the
// first two.
constexpr std::string_view kThreeDialogues =
    "dialog: [{priority: 5, lines: [{text: First}]}, {priority: 3, lines: [{text: Second}]}, "
    "{priority: -1, lines: [{text: Hidden}]}]";

TEST_F(HubNPCTest, TalksThroughItsDialoguesByPriorityAndMarksThemRead) {
    Start(Character("Ming", 40, kThreeDialogues));
    const Ref<HXHubNPC> ming = Find("Ming");
    EXPECT_EQ(ming->sortedPriorityList, (Array<int>{0, 1}));
    EXPECT_TRUE(ming->talkNew->object->IsActive());

    std::vector<std::string> heard;
    // Three talks over two dialogues: the list starts over, so the third talk gives First again.
    for (int talk = 0; talk < 3; ++talk) {
        TalkUp();
        box->SkipToEnd();
        heard.push_back(ShownLine());
        EXPECT_EQ(ShownName(), "Ming");
        EXPECT_EQ(ReadToTheEnd(), 1);
        // The hero must be back on the ground before the next Up can start a talk.
        StepUntil([&] { return player->IsIn(&HXPlayer::State_Ground); }, 30);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"First", "Second", "First"}));
    const int n = Save::GetNPCNumber("Ming");
    EXPECT_GE(Save::npcFlag[n], 1);
    // The history is indexed by dialogue, not by place in the sorted list. The hidden third stays
    // false, yet it does not count as unread, so the marker still goes out.
    EXPECT_EQ(Save::npcDialogHistory[n].dialog, (Array<bool>{true, true, false}));
    EXPECT_FALSE(ming->unreadDialog);
    EXPECT_FALSE(ming->talkNew->object->IsActive());
}

TEST_F(HubNPCTest, UnreadDialoguesComeFirstInTheOrderFixedAtTheStart) {
    const int n = Save::GetNPCNumber("Ming");
    // Set before Start, because the order is worked out when the character starts. With dialogue 0
    // already read, dialogue 1 goes ahead of it although its priority is 3 against 5.
    Save::npcDialogHistory[n].dialog = Array<bool>{true, false, false};
    Start(Character("Ming", 40, kThreeDialogues));
    EXPECT_EQ(Find("Ming")->sortedPriorityList, (Array<int>{1, 0}));
    TalkUp();
    box->SkipToEnd();
    EXPECT_EQ(ShownLine(), "Second");
}

TEST_F(HubNPCTest, SkipsTheLinesMeantForOtherHeroes) {
    constexpr std::string_view dialogues =
        "dialog: [{priority: 2, lines: [{text: For Dadaz, character: DADAZ}]}, "
        "{priority: 1, lines: [{text: Hello, character: DADAZ}, {text: Hi Zeriv, character: ZERIV}, "
        "{text: Bye, character: DADAZ}, {text: Bye all, playerIsSpeaking: true}]}]";
    Start(Character("Ming", 40, dialogues));
    EXPECT_FALSE(Find("Ming")->CheckDialogForValidity(0));
    TalkUp();
    box->SkipToEnd();
    EXPECT_EQ(ShownLine(), "Hi Zeriv");
    box->SkipToEnd();
    Press(kJump);
    StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 30);
    box->SkipToEnd();
    EXPECT_EQ(ShownLine(), "Bye all");
    // A line marked playerIsSpeaking carries the hero's name instead of the character's.
    EXPECT_EQ(ShownName(), "Zeriv");
}

TEST_F(HubNPCTest, OptionRowsStandInAColumnAndTheChoiceLeadsOn) {
    constexpr std::string_view dialogues =
        "dialog: [{priority: 1, lines: [{text: Pick, options: [{text: A, nextLine: 2}, {text: B, nextLine: "
        "3}, "
        "{text: C, nextLine: -1, doorFlag: 4, hideObject: true}]}, {text: Skipped}, {text: Chose A, "
        "jumpToLine: -1}, "
        "{text: Chose B}]}]";
    Start(Character("Ming", 40, dialogues));
    TalkUp();
    box->SkipToEnd();
    Press(kJump);
    ASSERT_EQ(box->state, &NPCController::State_OptionSelect);
    ASSERT_EQ(box->currentOptions.Count(), 3);
    // Rows run downwards from the first: 88, 64, 40.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box->currentOptions[i]->object->LocalPosition().y, 88 - 24 * i);
    Step(60);
    EXPECT_NEAR(box->currentOptions[0]->object->LocalPosition().x, NPCController::kOptionRestX, 0.5f);

    // Emptied so that only the cursor is counted. Up on the first row and Down on the last neither
    // wrap nor make a sound.
    soundsPlayed.clear();
    Press(kUp);
    EXPECT_EQ(box->selectedOption, 0);
    EXPECT_TRUE(soundsPlayed.empty());
    Press(kAttack);  // cancel: to the last row, silently
    EXPECT_EQ(box->selectedOption, 2);
    EXPECT_TRUE(soundsPlayed.empty());
    Press(kDown);
    EXPECT_EQ(box->selectedOption, 2);
    EXPECT_TRUE(soundsPlayed.empty());
    // Two presses go from row 2 to row 0 and give two sounds, one for each row moved.
    Press(kUp, 2);
    EXPECT_EQ(box->selectedOption, 0);
    EXPECT_EQ(soundsPlayed.size(), 2u);

    Press(kJump);
    StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 30);
    box->SkipToEnd();
    EXPECT_EQ(ShownLine(), "Chose A");
    EXPECT_EQ(ReadToTheEnd(), 1);
}

TEST_F(HubNPCTest, AnOptionThatEndsSetsItsDoorFlagAndHidesTheCharacter) {
    constexpr std::string_view dialogues =
        "dialog: [{priority: 1, lines: [{text: Pick, options: [{text: Stay, nextLine: 1}, "
        "{text: Go, nextLine: -1, doorFlag: 4, hideObject: true}]}, {text: Stayed}]}]";
    Start(Character("Ming", 40, dialogues));
    // Cleared first, so that a raised flag at the end can only come from the option chosen.
    Save::stageDoorFlags[4] = false;
    TalkUp();
    box->SkipToEnd();
    Press(kJump);
    Press(kDown);
    Press(kJump);
    StepUntil([&] { return box->IsIdle(); }, 60);
    // The box can be idle before the character has acted on the end of the talk, so a few more
    // steps are run.
    Step(3);
    EXPECT_TRUE(Save::stageDoorFlags[4]);
    const Ref<HXHubNPC> ming = Find("Ming");
    EXPECT_TRUE(ming->hide);
    // Hiding also changes the activation mode, so the character does not merely vanish from view.
    EXPECT_EQ(ming->activationMode, NEVER_ACTIVE);
}

TEST_F(HubNPCTest, TheTopicMenuListsByeTheOptionsAndTheValidTopics) {
    constexpr std::string_view dialogues =
        "dialog: [{priority: 1, lines: [{text: Topics?, showTopics: true, options: [{text: One}, {text: "
        "Two}, "
        "{text: Locked, eventFlag: 30}]}]}, {priority: -1, lines: [{text: About the post}]}], "
        "dialogTopics: [{description: Post, dialogID: 1}, {description: Later, enableAtStoryFlag: 31, "
        "dialogID: 1}]";
    // At 0 these two flags shut out the Locked option and the Later topic. Of six possible rows
    // four remain: Bye, which comes first without being written in the dialogue, then the options,
    // then the topics.
    Save::storyFlag[30] = 0;
    Save::storyFlag[31] = 0;
    Start(Character("Ming", 40, dialogues));
    TalkUp();
    box->SkipToEnd();
    Press(kJump);
    const Ref<HXHubNPC> ming = Find("Ming");
    std::vector<std::string> rows;
    for (const NPCDialogOption& option : ming->topicList) rows.push_back(option.text);
    EXPECT_EQ(rows, (std::vector<std::string>{"Bye", "One", "Two", "Post"}));

    Press(kUp);
    // Cancel jumps to the last row, here index 3, the Post topic. Its dialogID leads to dialogue
    // 1, which its priority of -1 keeps out of ordinary talk.
    Press(kAttack);
    EXPECT_EQ(box->selectedOption, 3);
    Press(kJump);
    StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 30);
    box->SkipToEnd();
    EXPECT_EQ(ShownLine(), "About the post");
}

TEST_F(HubNPCTest, AJumpBelowMinusOneOpensTheShopItNamesAndTheConversationEndsWhenItCloses) {
    // With two shops listed, the jump to -5 is expected to open the second one.
    constexpr std::string_view fields =
        "shopMenu: [{template: Test Shop A}, {template: Test Shop B}], "
        "dialog: [{priority: 1, lines: [{text: Wares, jumpToLine: -5}]}]";
    Start(Character("Pommy", 40, fields), HXCharacterID::ZERIV, "stageHud: Stage HUD");
    TalkUp();
    box->SkipToEnd();
    Press(kJump);
    ASSERT_TRUE(box->targetMenu);
    // Only the start of the name is compared, which allows for a suffix on the created instance.
    EXPECT_THAT(box->targetMenu->name, testing::StartsWith("Test Shop B"));
    EXPECT_EQ(box->state, &NPCController::State_WaitForMenu);
    // The box shrinks to nothing, but the conversation is not over: the hero is still held 30
    // steps later, for as long as the shop is open.
    EXPECT_EQ(box->dialogBox->LocalScale().x, 0);
    Step(30);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_GT(FindFirst<HXHudMaster>()->object->Position().y, 40);  // the HUD stays out of the shop's way

    // The box waits on the menu object itself, so destroying that object is enough to end the talk
    // and free the hero.
    Destroy(box->targetMenu);
    Step(3);
    EXPECT_TRUE(box->IsIdle());
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
}

TEST_F(HubNPCTest, TheShopkeeperStocksAShopWindow) {
    Start(
        "- {template: Pommy, name: Pommy, at: [1040, -771], HXHubNPC: {itemsForSale: [WOOD_CHARM], "
        "itemCosts: [300], musicID: [NONE], starCardRequirements: [2], payWithCrystals: true}}\n");
    const Ref<MenuShop> shop = Instantiate(FindTemplate<MenuShop>("Shop Menu"));
    // The shopkeeper fills the window it is handed, so no conversation is needed here. Entry 0 of
    // each list belongs to the same item: a charm that costs 300 and requires 2 star cards.
    FindObject("Pommy", Inactive::Include)->Get<HubShopkeeper>()->StockShop(*shop);
    EXPECT_EQ(shop->itemsForSale, (Array<HXPowerup>{HXPowerup::WOOD_CHARM}));
    EXPECT_EQ(shop->itemCosts, (Array<int>{300}));
    EXPECT_EQ(shop->starCardRequirements, (Array<int>{2}));
    EXPECT_TRUE(shop->payWithCrystals);
    EXPECT_EQ(shop->sellerName->Text(), "Pommy");
}

TEST_F(HubNPCTest, WithNothingValidToSayTalkDoesNothing) {
    Save::storyFlag[32] = 0;
    Start(Character("Ming", 40, "dialog: [{priority: 1, enableAtStoryFlag: 32, lines: [{text: Later}]}]"));
    const Ref<HXHubNPC> ming = Find("Ming");
    // Even after an earlier conversation, nothing is said again.
    ming->currentDialog = 0;
    // Talk is called directly, so that the refusal is its own and does not come from a key press
    // or from the hero's distance.
    ming->Talk(*player, true);
    Step(5);
    EXPECT_EQ(ming->state, &HXHubNPC::State_Default);
    EXPECT_TRUE(box->IsIdle());
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_TRUE(player->buttonPromptAction.empty());
}

TEST_F(HubNPCTest, ATutorialCharacterSpeaksUpByItselfAndLetsTheHeroGo) {
    struct Case {
        std::string_view name;
        int tutorialFlag;
        bool lessonEnds;
    };
    // A tutorialFlag of -1 names no lesson, so raising the manager's flags leaves that guide
    // talking. Flag 3 is among those raised below and ends the other guide's talk.
    for (const Case c : {Case{"no lesson named", -1, false}, Case{"its lesson learnt", 3, true}}) {
        SCOPED_TRACE(c.name);
        Start(Character(
                  "Teacher", 60,
                  fmt::format("NPCType: TUTORIAL, tutorialDelay: 90, maxDistToPlayer: 240, tutorialFlag: {}, "
                              "tutorialManager: Tutorial Manager, dialog: [{{priority: 1, lines: "
                              "[{{text: Watch this}}, {{text: And this}}]}}]",
                              c.tutorialFlag)) +
              "- {name: Tutorial Manager, TutorialManager: {}}\n");
        const Ref<HXHubNPC> guide = Find("Teacher");
        const Ref<TutorialManager> manager = FindObject<TutorialManager>("Tutorial Manager");
        // No key is pressed: the hero stands 60 pixels away, within the 240 allowed, and the limit
        // of 120 steps leaves room for the delay of 90.
        StepUntil([&] { return guide->state == &HXHubNPC::State_Talk; }, 120);
        EXPECT_TRUE(guide->firstRead);
        StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 30);
        EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
        // Its lines are not skipped by the buttons.
        Press(kJump);
        EXPECT_TRUE(box->IsReading());
        box->SkipToEnd();
        // This hero is not held, so the jump button makes him jump. He has to land before the next
        // press can be compared with the first.
        StepUntil([&] { return player->onGround; }, 120);
        Press(kJump);
        EXPECT_EQ(ShownLine(), "Watch this");

        // Every lesson but the manager's clear flag, which would end the stage.
        for (int flag = 1; flag < TutorialManager::kFlagCount; ++flag) manager->barrierFlags[flag] = true;
        Step(2);
        EXPECT_EQ(guide->state == &HXHubNPC::State_Talk && !box->IsIdle(), !c.lessonEnds);
        if (c.lessonEnds) {
            EXPECT_FALSE(guide->firstRead);
            continue;
        }
        // With no lesson to end it, distance must. The guide stands 60 pixels to the right, so the
        // hero has to pass it and go on for more than 240, about 300 in all.
        Hold(kRight);
        StepUntil([&] { return box->state == &NPCController::State_Close || box->IsIdle(); }, 240);
        Release(kRight);
        EXPECT_GT(Distance(player->position, guide->position), 240);
    }
}

TEST_F(HubNPCTest, TheFirstLineSpeaksOnlyWhenItIsLineZero) {
    struct Case {
        std::string_view first;
        std::vector<std::string> voices;
    };
    for (const Case c :
         {Case{"ALL", {"Voice Ming Hey", "Voice Bird", "Voice Pommy"}}, Case{"DADAZ", {"Voice Pommy"}}}) {
        SCOPED_TRACE(c.first);
        Start(Character(
            "Ming", 40,
            fmt::format(
                "dialog: [{{priority: 1, lines: [{{text: One, character: {}, sound: Voice Ming Hey}}, "
                "{{text: Two, sound: Voice Bird, character: ZERIV}}, {{text: Three, sound: Voice Pommy}}]}}]",
                c.first)));
        // Sounds made while the scene was being built must not be counted.
        soundsPlayed.clear();
        TalkUp();
        box->SkipToEnd();
        if (c.first == "ALL") {
            Press(kJump);
            StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 30);
            box->SkipToEnd();
        }
        EXPECT_EQ(ShownLine(), "Two");
        Press(kJump);
        // The button presses and the box may add sounds of their own, so only voices are kept for
        // the comparison.
        std::erase_if(soundsPlayed, [](const std::string& sound) { return !sound.starts_with("Voice"); });
        EXPECT_EQ(soundsPlayed, c.voices);
        ReadToTheEnd();
    }
}

TEST_F(HubNPCTest, ACallerThatDoesNotHoldTheHeroEndsTheConversationOnceTheBoxIsOpen) {
    Start(Character("Ming", 40, "dialog: [{priority: 1, lines: [{text: One}, {text: Two}]}]"));
    const Ref<HXHubNPC> ming = Find("Ming");
    ming->Talk(*player, false);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    // With a hero who was never held, the talk lasts only as long as the box takes to open: it
    // then goes to State_Close without waiting for a confirmation.
    const int frames = StepUntil([&] { return box->state == &NPCController::State_Close; }, 60);
    EXPECT_NEAR(frames, NPCController::kOpenTicks, 2);
    Step(2);
    EXPECT_EQ(ming->state, &HXHubNPC::State_Default);
    // The character can be spoken to again, as its activation mode is back to the range check.
    EXPECT_EQ(ming->activationMode, XY_RANGE);
}

TEST_F(HubNPCTest, AnEventTakesOverAConversation) {
    Start(Character("Ming", 40, "dialog: [{priority: 1, lines: [{text: One}, {text: Two}]}]"));
    TalkUp();
    // A flag shared by the whole stage. It is up for two steps only and cleared again, so that the
    // box can close under normal conditions and later tests do not inherit it.
    HXStage::eventIsActive = true;
    Step(2);
    HXStage::eventIsActive = false;
    // The hero is let go at once, while the box may still be closing.
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    StepUntil([&] { return box->IsIdle(); }, 60);
    EXPECT_EQ(Find("Ming")->state, &HXHubNPC::State_Default);
}

TEST_F(HubNPCTest, PausingHidesTheMarkersAndResumingShowsThemAgain) {
    Start(Character("Ming", 40, kThreeDialogues));
    const Ref<HXHubNPC> ming = Find("Ming");
    ASSERT_TRUE(ming->talkNew->object->IsActive());
    Press(KeyCode::Return);
    ASSERT_TRUE(HXStage::IsPaused());
    EXPECT_FALSE(ming->talkNew->object->IsActive());
    // The stage is set running directly, without going through the pause menu. The marker is
    // checked a step later, when the character has had a chance to update.
    HXStage::SetStageRunning(true, false);
    Step();
    EXPECT_TRUE(ming->talkNew->object->IsActive());

    // While the box is open, pause does nothing.
    Step(60);
    TalkUp();
    Press(KeyCode::Return);
    EXPECT_FALSE(HXStage::IsPaused());
}

TEST_F(HubNPCTest, IdleNeighboursChatOnlyAtAComfortableDistance) {
    struct Case {
        float gap;
        bool chats;
    };
    // 75 pixels is a fitting distance, 40 is too close and 110 too far.
    for (const Case c : {Case{75, true}, Case{40, false}, Case{110, false}}) {
        SCOPED_TRACE(c.gap);
        // With no cooldown to wait out and activity that does not depend on the hero, who is 400
        // pixels away, three steps are enough for a chat to begin.
        const std::string cooled =
            "NPCTalkCooldown: 0, activationMode: ALWAYS_ACTIVE, dialog: [{priority: 1, lines: [{text: Hi}]}]";
        Start(Character("Left", 400, cooled) + Character("Right", 400 + c.gap, cooled));
        Step(3);
        EXPECT_EQ(Find("Left")->state == &HXHubNPC::State_NPCTalk, c.chats);
        if (c.chats) {
            EXPECT_EQ(Find("Left")->npcInterlocutor, Find("Right"));
            EXPECT_TRUE(Find("Right")->talkBubble->object->IsActive());
            // Left's timer already holds the ticks spent chatting. Adding the steps until Right is
            // done gives the length of the whole chat, within 2 ticks.
            const float chatted = Find("Left")->movementTimer;
            const int rest = StepUntil([&] { return Find("Right")->state == &HXHubNPC::State_Default; }, 240);
            EXPECT_NEAR(chatted + rest, HXHubNPC::kChatTicks, 2);
        }
    }
}

TEST_F(HubNPCTest, AFlyerHeadsForTheFirstPerchInReach) {
    // The order of perchLocations decides, not nearness. Far Perch comes first but is 387 above
    // the bird's start and is passed over. Other Perch, 20 across and 77 up, is about 80 away and
    // so a little nearer than Near Perch at 87, yet Near Perch is expected because it is listed
    // earlier.
    Start(
        "- {name: Far Perch, at: [1040, -400], HXHubNPCPerch: }\n"
        "- {name: Near Perch, at: [1040, -700], HXHubNPCPerch: }\n"
        "- {name: Other Perch, at: [1060, -710], HXHubNPCPerch: }\n"
        "- {template: Bird, name: Bird, at: [1040, -787], HXHubNPC: {walkTime: 120, flightTime: 200, "
        "groundPerch: true, walkRange: [-100, 60, 100, 0], perchLocations: [Far Perch, Near Perch, Other "
        "Perch], "
        "activationMode: ALWAYS_ACTIVE}}\n"
        "- {template: Bird, name: Percher, at: [1200, -700], HXHubNPC: {perched: true, "
        "activationMode: ALWAYS_ACTIVE}}\n");
    // Nothing keeps the other on its perch: it left at once, through its take-off clip.
    const Ref<HXHubNPC> percher = Find("Percher");
    EXPECT_NE(percher->state, &HXHubNPC::State_Perch);

    const Ref<HXHubNPC> bird = Find("Bird");
    StepUntil([&] { return bird->state == &HXHubNPC::State_FlightStart; }, 120);
    EXPECT_TRUE(bird->animator->IsPlaying("PerchOff"));
    StepUntil([&] { return bird->state == &HXHubNPC::State_Flying; }, 30);
    const int flight = StepUntil([&] { return bird->state == &HXHubNPC::State_MoveToPerch; }, 400);
    // Even with a perch close by, the bird stays in the air for a while before it heads for one.
    EXPECT_GT(flight, 60);
    EXPECT_EQ(bird->targetPerch, 1);
    StepUntil([&] { return bird->state == &HXHubNPC::State_Default; }, 200);
    EXPECT_NEAR(bird->position.x, 1040, 8);
    EXPECT_NEAR(bird->position.y, -700, 8);
}

TEST_F(HubNPCTest, AStrollerKeepsToItsWalkRange) {
    // The range is 50 to either side of the start. The bounds of 80 checked below leave 30 for
    // running past the end.
    Start(Character("Ming", 300,
                    "idleTime: 20, walkTime: 60, randomness: 10, walkRange: [-50, 0, 50, 0], "
                    "NPCTalking: false, dialog: [{priority: 1, lines: [{text: Hi}]}]"));
    const Ref<HXHubNPC> ming = Find("Ming");
    const float start = ming->start.x;
    float least = start;
    float most = start;
    bool walked = false;
    // Idling for 20 and walking for 60 makes a round of about 80 steps, so 900 steps hold around
    // eleven rounds, give or take the randomness.
    for (int i = 0; i < 900; ++i) {
        Step();
        least = std::min(least, ming->position.x);
        most = std::max(most, ming->position.x);
        walked |= ming->isWalking;
    }
    EXPECT_TRUE(walked);
    // Shows that the character really moved, since isWalking alone could be set while it stands
    // still.
    EXPECT_GT(most - least, 20);
    EXPECT_GT(least, start - 80);
    EXPECT_LT(most, start + 80);
}

TEST_F(HubNPCTest, ThePartnerHopsOffWhenTheCharacterIsFirstSpokenToAndHandsOver) {
    Start(
        "- {template: Tatay, name: Tatay, at: [1060, -780], HXHubNPC: {walkRange: [-40, 0, 40, 0], dialog: "
        "[{priority: 1, lines: [{text: Off you go}]}]}}\n"
        "- {template: Kiki Rider, name: Rider, at: [1060, -760], HXHubNPCPartner: {parent: Tatay, "
        "activateOnLanding: "
        "Kiki}}\n"
        "- {template: Kiki, name: Kiki, at: [1400, -760], HXHubNPC: {dialog: [{priority: 1, lines: [{text: "
        "Ribbit}]}]}}\n");
    const Ref<HXHubNPC> tatay = Find("Tatay");
    const Ref<HXHubNPCPartner> rider = FindObject<HXHubNPCPartner>("Rider", Inactive::Include);
    const Ref<HXHubNPC> kiki = Find("Kiki");
    // The rider names Kiki in activateOnLanding, which keeps Kiki switched off until the rider has
    // landed.
    EXPECT_FALSE(kiki->object->IsActive());
    EXPECT_FALSE(rider->spriteRenderer->IsActiveAndEnabled());
    // While it rides, the partner takes its parent's x but keeps its own y of -760, although the
    // parent was placed at -780. Its sprite is not drawn yet.
    EXPECT_EQ(rider->position, Vec2(tatay->position.x, -760));
    EXPECT_EQ(rider->scale, tatay->scale);

    TalkUp();
    EXPECT_TRUE(rider->active);
    EXPECT_TRUE(rider->spriteRenderer->IsActiveAndEnabled());
    EXPECT_EQ(tatay->idleTime, HXHubNPCPartner::kParentIdleTime);
    // The parent changes to another animator controller when the rider leaves. In the next test
    // parentAnimator is null, and the parent keeps its own.
    EXPECT_EQ(tatay->animator->Controller(), FindAsset<AnimatorController>("Tatay Free"));
    EXPECT_GT(rider->position.y, -760);

    float landedAt = 0;
    StepUntil(
        [&] {
            // Noted on each step on the ground, so the value left is the rider's last place before
            // Kiki appears. Kiki must take over exactly that x, far from the 1400 it was placed
            // at.
            if (rider->onGround && rider->object->IsActive()) landedAt = rider->position.x;
            return kiki->object->IsActive();
        },
        240);
    EXPECT_EQ(kiki->position.x, landedAt);
    EXPECT_LT(landedAt, tatay->position.x - 50);  // it faced left, and hopped that way
    EXPECT_EQ(kiki->position.y, -760);            // its own height
    EXPECT_EQ(kiki->activationMode, ALWAYS_ACTIVE);
    Step();
    EXPECT_FALSE(rider->object->IsActive());
}

TEST_F(HubNPCTest, APartnerWithNoOneToHandOverToStaysWhereItLands) {
    // No activateOnLanding here, so there is nobody to take the rider's place.
    Start(
        "- {template: Tatay, name: Tatay, at: [1060, -780], HXHubNPC: {dialog: [{priority: 1, lines: [{text: "
        "Go}]}]}}\n"
        "- {template: Kiki Rider, name: Rider, at: [1060, -760], HXHubNPCPartner: {parent: Tatay, "
        "parentAnimator: ~}}\n");
    const Ref<HXHubNPCPartner> rider = FindObject<HXHubNPCPartner>("Rider", Inactive::Include);
    TalkUp();
    StepUntil([&] { return rider->onGround; }, 240);
    // Well past the landing: in the test before, the rider was gone a step after the handover, and
    // here it must still be there.
    Step(30);
    EXPECT_TRUE(rider->object->IsActive());
    EXPECT_TRUE(rider->animator->IsPlaying("Default"));
    EXPECT_EQ(Find("Tatay")->animator->Controller(), FindAsset<AnimatorController>("Tatay"));
}

TEST_F(HubNPCTest, TheBoxOpensAndClosesInFifteenTicksAndReplacesALineAtOnce) {
    Start(Character("Ming", 40, kThreeDialogues));
    // Called on the box itself, so no character or hero affects the timing. After 14 steps it is
    // still opening, and the fifteenth completes it.
    box->Dialog("One", "Ming");
    EXPECT_EQ(box->state, &NPCController::State_Open);
    Step(14);
    EXPECT_EQ(box->state, &NPCController::State_Open);
    EXPECT_LT(box->dialogBox->LocalScale().x, 1);
    Step();
    EXPECT_EQ(box->state, &NPCController::State_Dialog);
    EXPECT_EQ(box->dialogBox->LocalScale().x, 1);
    EXPECT_TRUE(box->IsReading());

    box->SkipToEnd();
    // An open box does not open again for a new line: it stays in State_Dialog and starts typing
    // the new text.
    box->Dialog("Two", "Ming");
    EXPECT_EQ(box->state, &NPCController::State_Dialog);
    EXPECT_EQ(ShownLine(), "Two");
    EXPECT_TRUE(box->IsReading());

    // Positions beyond either end are clamped, here -50 to the least and 900 to the greatest.
    box->SetTailPosition(-50);
    EXPECT_EQ(box->tail->Position().x, NPCController::kTailMinX);
    box->SetTailPosition(900);
    EXPECT_EQ(box->tail->Position().x, NPCController::kTailMaxX);

    box->CloseDialog();
    EXPECT_EQ(box->state, &NPCController::State_Close);
    Step(15);
    EXPECT_TRUE(box->IsIdle());
    EXPECT_EQ(box->dialogBox->LocalScale().x, 0);
}

TEST_F(HubNPCTest, TheBoxSlidesTheHudAwayWhileItTalksButForATutorialOrAWonStage) {
    struct Case {
        std::string_view name;
        bool tutorialMode;
        bool won;
        int hudWhileTalking;
        int hudAfter;
    };
    // A tutorial box leaves the HUD where it is while talking, yet still sends it in on closing.
    // After a won stage the HUD that went out must stay out.
    for (const Case c :
         {Case{"hub box", false, false, HXHudMaster::STATE_MOVE_OUT, HXHudMaster::STATE_MOVE_IN},
          Case{"tutorial box", true, false, HXHudMaster::STATE_NORMAL, HXHudMaster::STATE_MOVE_IN},
          Case{"stage won", false, true, HXHudMaster::STATE_MOVE_OUT, HXHudMaster::STATE_MOVE_OUT}}) {
        SCOPED_TRACE(c.name);
        Start(Character("Ming", 40, kThreeDialogues), HXCharacterID::ZERIV,
              fmt::format("stageHud: Stage HUD, tutorialMode: {}", c.tutorialMode));
        const Ref<HXHudMaster> hud = FindFirst<HXHudMaster>();
        ASSERT_EQ(box->stageHud, hud);
        // Put into a known state, so that any change seen after Dialog comes from that call. The
        // change is immediate, with no step in between.
        hud->state = HXHudMaster::STATE_NORMAL;
        box->Dialog("One", "Ming");
        EXPECT_EQ(hud->state, c.hudWhileTalking);
        Step(NPCController::kOpenTicks + 30);
        ASSERT_EQ(box->state, &NPCController::State_Dialog);
        box->SkipToEnd();
        Step();
        EXPECT_EQ(box->tail->Get<SpriteRenderer>()->IsActiveAndEnabled(), !c.tutorialMode);
        EXPECT_EQ(box->arrow->IsActive(), !c.tutorialMode);

        if (c.won) player->state = &HXPlayer::State_Victory;
        // The steps since Dialog may have carried the HUD on to another state, so the one it had
        // during the talk is put back before the box closes.
        hud->state = c.hudWhileTalking;
        box->CloseDialog();
        EXPECT_EQ(hud->state, c.hudAfter);
    }
}

TEST_F(HubNPCTest, APoseThatHasGoneOnIntoItsLoopIsNotStartedAgainByTheNextLine) {
    Start(
        "- {template: Kiki, name: Kiki, at: [1040, -788], HXHubNPC: {activationMode: ALWAYS_ACTIVE, dialog: "
        "[{priority: 1, lines: [{text: Hop, pose: Jumping}, {text: Hop again, pose: Jumping}]}]}}\n");
    // Both lines ask for the pose Jumping, which runs on into Jumping_loop. The second request
    // must recognise the loop as the pose it already has.
    const Ref<HXHubNPC> kiki = Find("Kiki");
    TalkUp();
    Step(20);
    EXPECT_TRUE(kiki->animator->IsPlaying("Jumping_loop"));
    box->SkipToEnd();
    Press(kJump);
    StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 30);
    // Checked soon after the new line begins: given more time, a clip that had been started again
    // would reach its loop and look the same.
    Step(2);
    EXPECT_TRUE(kiki->animator->IsPlaying("Jumping_loop"));
}

// The break goes in before the space, so later lines begin with one. With a length of 10, "the
// quick" is 9 and " brown" would make 15, so it moves down. " brown fox" is exactly 10 and stays
// whole, and " jumps" starts the third line.
TEST(NPCControllerWordWrap, BreaksBeforeAWordThatWouldPassTheLength) {
    EXPECT_EQ(NPCController::WordWrap("the quick brown fox jumps", 10), "the quick\n brown fox\n jumps");
    EXPECT_EQ(NPCController::WordWrap("short", 10), "short");
}

}  // namespace
}  // namespace headlong
