// How a hub character holds a conversation: the lines, the answers, the topic menu, and the hero it talks
// to.

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"

namespace headlong {

using Save = HXSaveManager;

namespace {

// Carries a conversation from Talk to FinishConversation through one shared box, which must exist
// before any of this runs. Talk picks the dialogue and opens the box; State_Talk then runs each
// tick and, by the state of the box, passes to AdvanceLine or ChooseOption. currentDialog and
// currentLine are the place in the script, and targetPlayer is set for as long as someone is being
// talked to. EndDialogue only closes the box and resets the pose; the player is let go later, when
// State_Talk finds the box idle.
NPCController& Box() {
    return *NPCController::stage;
}

bool BoxIs(void (NPCController::*boxState)()) {
    return Box().state == boxState;
}

// An empty pose tells StopPlayer to leave the player's animation as it is.
std::string_view TalkingPose(NPCType type) {
    switch (type) {
        case NPCType::AVERAGE: return "Chat";
        case NPCType::SHORT: return "ChatCrouch";
        case NPCType::TALL: return "LookUp";
        case NPCType::BACKGROUND: return "ChatBack";
        case NPCType::TUTORIAL: return "";
    }
    return "";
}

}  // namespace

void HXHubNPC::PlayDefault() {
    if (animator) animator->Play("Default");
}

void HXHubNPC::PlayPose(const std::string& pose) {
    if (!animator) return;
    if (pose.empty()) {
        animator->Play("Default");
        return;
    }
    // State_Talk asks for the first line's pose again and again, so a pose that has reached its
    // loop must not be started afresh.
    if (!animator->IsPlaying(pose + "_loop")) animator->Play(pose);
    animator->speed = 1;
}

void HXHubNPC::PlayVoice(const NPCDialogLine& line) {
    // A line without sound leaves the channel alone, so an earlier voice may go on under it.
    if (!line.sound) return;
    audioChannel->clip = line.sound;
    audioChannel->volume = Save::volumeVoices;
    audioChannel->Play();
}

void HXHubNPC::Talk(HXPlayer& player, bool moveToNPC) {
    // With nothing valid to say, the last conversation would only be said again.
    if (!CheckValidDialogExists()) return;
    SetCurrentDialog();
    if (currentDialog < 0) return;
    targetPlayer = &player;
    currentLine = 0;
    // A talk that finds no line is dropped before the flags and state below are written, and
    // leaves no target behind.
    if (!CheckForCharacterLines()) {
        targetPlayer = nullptr;
        return;
    }

    // A tutorial never holds the player. For the others disablePlayerWalking is the opposite of
    // moveToNPC, and while it is set State_Talk neither moves a player in State_Ball nor finishes
    // the talk for one.
    if (NPCType == ::headlong::NPCType::TUTORIAL) {
        disablePlayerWalking = false;
    } else {
        if (moveToNPC) player.Hold(HXPlayer::HoldFor::Ride);
        disablePlayerWalking = !moveToNPC;
        player.targetGimmick = nullptr;
    }

    npcTalkCooldownTime = NPCTalkCooldown;
    state = &HXHubNPC::State_Talk;
    isWalking = false;
    // FinishConversation puts this mode back. A second Talk before that would save ALWAYS_ACTIVE
    // as the original and lose the real one.
    originalActivationMode = activationMode;
    activationMode = ALWAYS_ACTIVE;
    groundVel = 0;
    if (talkNew) talkNew->object->SetActive(false);

    const int n = SaveNumber();
    Save::npcFlag[n] = std::max<std::uint8_t>(1, Save::npcFlag[n]);
    // Marked as the talk opens, so one broken off early still counts as read. Dialogues reached
    // through an answer are not marked here.
    if (checkUnreadDialog) Save::npcDialogHistory[n].dialog[currentDialog] = true;

    const NPCDialogLine& line = *CurrentLine();
    // Only the pose starts here; State_Talk plays the voice of the first line once the box is in
    // State_Dialog.
    PlayPose(line.pose);
    const Vec3 bubble =
        line.playerIsSpeaking
            ? Vec3(player.position.x + kBubbleX, player.position.y + kPlayerBubbleHeight, 0)
            : Vec3(position.x + kBubbleX, position.y + buttonPromptHeight - kBoxBubbleDrop, 0);
    Box().talkBubble->SetPosition(bubble.x, bubble.y, object->Position().z);
    Box().Dialog(line.text, GetSpeakerName());
}

// Needs a current line, so callers test CheckForCharacterLines first. An empty pose keeps the last
// one, whereas in Talk it means the default.
void HXHubNPC::ShowCurrentLine() {
    const NPCDialogLine& line = *CurrentLine();
    Box().Dialog(line.text, GetSpeakerName());
    PlayVoice(line);
    if (!line.pose.empty()) PlayPose(line.pose);
}

void HXHubNPC::EndDialogue() {
    Box().CloseDialog();
    PlayDefault();
}

void HXHubNPC::EndDialogueWithOption(const NPCDialogOption& option) {
    EndDialogue();
    if (option.hideObject) hide = true;
    // Zero or less means that the answer opens no door.
    if (option.doorFlag >= 1) Save::stageDoorFlags[option.doorFlag] = true;
}

void HXHubNPC::BuildTopicMenu(const NPCDialogLine& line) {
    topicList.clear();
    // The -1 is what ends the talk: ChooseOption tests nextLine before it looks at dialogID, so
    // the 0 there is not used.
    topicList.push_back({.text = "Bye", .nextLine = -1, .dialogID = 0});
    for (const NPCDialogOption& option : line.options) {
        if (CheckDialogOptionForValidity(&option)) topicList.push_back(option);
    }
    for (const NPCDialogTopic& topic : dialogTopics) {
        if (!CheckDialogTopicForValidity(&topic)) continue;
        topicList.push_back({.text = topic.description,
                             .eventFlag = topic.enableAtStoryFlag,
                             .nextLine = topic.dialogID < 0 ? topic.dialogID : 0,
                             .dialogID = topic.dialogID});
    }
}

void HXHubNPC::AdvanceLine() {
    const NPCDialogLine& line = *CurrentLine();
    const bool topics = line.showTopics && !dialogTopics.empty();
    if (!line.options.empty() || topics) {
        // ChooseOption indexes topicList with the box's selection, so it must hold just what the
        // box is shown. Plain answers are listed whole; only the topic menu tests them for
        // validity.
        topicList = line.options;
        if (topics) BuildTopicMenu(line);
        Box().ShowOptions(topicList);
        return;
    }
    const int jump = line.jumpToLine;
    const bool lastLine = currentLine == dialog[currentDialog].lines.Count() - 1;
    if (jump == -1 || (jump == 0 && lastLine)) {
        EndDialogue();
        return;
    }
    if (jump <= -2) {
        OpenShopMenu(ShopNumber(jump));
        return;
    }
    currentLine = jump > 0 ? jump : currentLine + 1;
    if (CheckForCharacterLines()) {
        ShowCurrentLine();
    } else {
        EndDialogue();
    }
}

void HXHubNPC::ChooseOption() {
    const NPCDialogOption option = topicList[Box().selectedOption];
    const int next = option.nextLine;
    if (next == -1) {
        EndDialogueWithOption(option);
        return;
    }
    if (next <= -2) {
        OpenShopMenu(ShopNumber(next));
        return;
    }
    if (option.dialogID >= 0) {
        currentDialog = option.dialogID;
        currentLine = next;
    } else {
        currentLine = next != 0 ? next : currentLine + 1;
    }
    if (CheckForCharacterLines()) {
        // In State_WaitForCommand State_Talk would choose again on the next tick, so the box goes
        // back to reading first.
        Box().state = &NPCController::State_Dialog;
        ShowCurrentLine();
    } else {
        EndDialogueWithOption(option);
    }
}

void HXHubNPC::AbortForEvent() {
    if (targetPlayer) {
        targetPlayer->SetPlayerAnimation("Idle");
        targetPlayer->ReturnToGeneralState();
    }
    playerWalkDelay = 0;
    targetPlayer = nullptr;
    EndDialogue();
}

void HXHubNPC::State_Talk() {
    // A talk cut short by AbortForEvent has no target left and leaves the state here.
    if (!targetPlayer) {
        state = &HXHubNPC::State_Default;
        playerWalkDelay = 0;
        return;
    }
    HXPlayer& player = *targetPlayer;
    const bool tutorial = NPCType == ::headlong::NPCType::TUTORIAL;
    if (!tutorial) player.groundVel = 0;
    if (audioChannel->IsPlaying()) HXAudio::quietTimer = kVoiceDucking;
    const float viewLeft = HXCamera::stageCamera->left;

    if (const NPCDialogLine* line = CurrentLine()) {
        if (line->playerIsSpeaking) {
            // The tail is placed relative to the left edge of the view, the bubble in the world: a
            // player at 1000 with the view at 800 gives 200 plus the offset.
            Box().SetTailPosition(player.position.x - viewLeft + kTailOffset);
            if (!Box().IsIdle()) {
                Box().talkBubble->SetPosition(player.position.x + kBubbleX,
                                              player.position.y + kPlayerBubbleHeight,
                                              Box().talkBubble->Position().z);
            }
        } else {
            const float x = line->otherSpeaker ? line->otherSpeaker->position.x : position.x;
            Box().SetTailPosition(x - viewLeft + kTailOffset);
        }

        if (!HXStage::IsPaused()) HXStage::UpdateMenuInput(false);
        const HXMenuInput& input = HXStage::menuInput;
        if (BoxIs(&NPCController::State_Dialog)) {
            if (currentLine == 0) {
                // The empty clip makes this happen once a talk: PlayVoice fills it and
                // FinishConversation empties it again.
                if (line->sound && !audioChannel->clip) PlayVoice(*line);
                if (animator && !line->pose.empty()) PlayPose(line->pose);
            }
            // The first press completes the text and a later one moves on. A tutorial ignores
            // both.
            if (Box().IsReading()) {
                if (!tutorial && (input.confirm || input.cancel)) Box().SkipToEnd();
            } else if (!tutorial && (input.confirm || input.cancel)) {
                HXAudio::PlayMenuSfx(HXAudio::SFX_DIALOG);
                AdvanceLine();
            }
            if (HXStage::eventIsActive) {
                // Return at once: targetPlayer is now empty, and HoldPlayer further down would
                // dereference it.
                AbortForEvent();
                return;
            }
        } else if (BoxIs(&NPCController::State_WaitForCommand)) {
            // No button is checked here, so the box must enter this state only when an answer has
            // been picked.
            ChooseOption();
        }
    } else if (!Box().IsIdle()) {
        Box().CloseDialog();
    }

    if (player.IsIn(&HXPlayer::State_Ball)) {
        if (playerWalkDelay < kWalkDelayTicks) playerWalkDelay += HXStage::deltaTime;
        if (disablePlayerWalking) return;
        HoldPlayer();
        if (Box().IsIdle()) {
            player.SetPlayerAnimation("Idle");
            player.ReturnToGeneralState();
            playerWalkDelay = 0;
            FinishConversation();
        }
        return;
    }

    HXStage::UpdateMenuInput(false);
    // Text still being written out keeps a distant player's tutorial open until it is done.
    const bool tooFar = Distance(player.position, position) > maxDistToPlayer && !Box().IsReading();
    const bool lessonLearnt =
        tutorialManager && firstRead && tutorialFlag >= 0 && tutorialManager->barrierFlags[tutorialFlag];
    const bool ends = !tutorial || tooFar || HXStage::menuInput.pause || lessonLearnt;
    // Outside State_Ball an ordinary talk ends at once, while a tutorial waits for one of its
    // reasons. Either way a box still opening is left to finish first.
    if (ends && !BoxIs(&NPCController::State_Open)) {
        firstRead = false;
        FinishConversation();
    }
}

void HXHubNPC::HoldPlayer() {
    HXPlayer& player = *targetPlayer;
    if (NPCType == ::headlong::NPCType::BACKGROUND) {
        WalkBackgroundPlayer(player);
    } else {
        StepPlayerBack(player);
    }
}

void HXHubNPC::WalkBackgroundPlayer(HXPlayer& player) {
    const float spot = position.x + kBackgroundSpot * Facing();
    const float gap = spot - player.position.x;
    const float step = kBackgroundWalkSpeed * HXStage::deltaTime;
    if (gap != 0 && !HXCollision::CheckTerrainCircle(player, player.halfWidth + step)) {
        player.direction = gap > 0 ? FACING_RIGHT : FACING_LEFT;
        // The clamp keeps the last step from overshooting: with a gap of 3 and a step of 5 the
        // player moves 3.
        player.position.x += std::clamp(gap, -step, step);
        player.SetPlayerAnimation("Walking");
        player.SetAnimatorSpeeds(1.5f);
        return;
    }
    StopPlayer(player);
}

void HXHubNPC::StepPlayerBack(HXPlayer& player) {
    const bool onRight = player.position.x >= position.x;
    direction = onRight ? FACING_RIGHT : FACING_LEFT;
    const bool tooClose = onRight ? player.position.x < position.x + kWalkAwayRange
                                  : player.position.x > position.x - kWalkAwayRange;
    // A player who did not move since the last tick is taken as stuck and stops, but not during
    // the first kWalkDelayTicks, when the walk may not have begun. The player backs off facing
    // away; StopPlayer turns them round again.
    const bool moving = player.position != player.prevPosition || playerWalkDelay < kWalkDelayTicks;
    if (tooClose && moving && !HXCollision::CheckTerrainCircle(player, player.halfWidth + 2)) {
        const float away = onRight ? kWalkAwaySpeed : -kWalkAwaySpeed;
        player.groundVel = away;
        player.velocity.x = away;
        player.position.x += away * HXStage::deltaTime;
        player.direction = onRight ? FACING_RIGHT : FACING_LEFT;
        player.SetPlayerAnimation("Walking");
        player.SetAnimatorSpeeds(2);
        return;
    }
    StopPlayer(player);
}

void HXHubNPC::StopPlayer(HXPlayer& player) {
    player.groundVel = 0;
    player.velocity.x = 0;
    player.direction = position.x >= player.position.x ? FACING_RIGHT : FACING_LEFT;
    const std::string_view pose = TalkingPose(NPCType);
    if (!pose.empty()) {
        player.SetPlayerAnimation(pose);
        player.SetAnimatorSpeeds(1);
    }
}

void HXHubNPC::FinishConversation() {
    targetPlayer = nullptr;
    audioChannel->Stop();
    // Emptied so that the first line of the next talk is voiced.
    audioChannel->clip = {};
    if (talkBubble) talkBubble->object->SetActive(false);
    StartIdle();
    // Talk set this too; setting it again counts the cooldown from the end of the talk.
    npcTalkCooldownTime = NPCTalkCooldown;
    for (const int badge : {Save::BADGE_NPC, Save::BADGE_NPCMORE, Save::BADGE_NPCALL})
        Save::BadgeCheck(badge, 0);
    // The flags written by this talk may change what other characters have to say, so all the
    // active ones look again.
    for (HXHubNPC& npc : Active()) npc.CheckForUnreadDialog();
    activationMode = originalActivationMode;
    Box().CloseDialog();
}

}  // namespace headlong
