/*
 * Runs a hub character from its setup through standing, prompting, chatting and selling. Begin
 * orders the dialog by priority and read marks, and the prompt, the unread marker and the choice
 * of dialog all go through that order, testing story flags and the hero in the save. Tick runs the
 * current state. State_Default moves the character, then offers the prompt, and only then looks
 * for a neighbour to chat with, so the hero comes first. A chat links two characters to each
 * other, and ending it on one side ends it on both. Shops open through the shared
 * NPCController::stage.
 */
#include "game/hub/npc/hx_hub_npc.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/menus/items/menu_shop.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"

namespace headlong {

using Save = HXSaveManager;

DESCRIBE_RECORD(NPCDialogOption) {
    FIELDS(text, eventFlag, nextLine, dialogID, doorFlag, hideObject);
}

DESCRIBE_RECORD(NPCDialogLine) {
    FIELDS(text, character, sound, pose, playerIsSpeaking, otherSpeaker, jumpToLine, showTopics, options);
}

DESCRIBE_RECORD(NPCDialog) {
    FIELDS(description, priority, enableAtStoryFlag, disableAtStoryFlag, lines);
}

DESCRIBE_RECORD(NPCDialogTopic) {
    FIELDS(description, enableAtStoryFlag, disableAtStoryFlag, dialogID);
}

REGISTER_CLASS(HXHubNPCPerch, Component);

DESCRIBE_CLASS(HXHubNPC, HXBaseObject) {
    FIELDS(NPCName, NPCType, buttonPromptHeight, lookAtPlayer, canTalk, inanimate, checkUnreadDialog);
    FIELDS(animateOnPlayerApproach, dialogTopics, dialog, tutorialDelay, maxDistToPlayer, autoplayRange);
    FIELDS(tutorialFlag, tutorialManager, shopMenu, instantiateShop, NPCSprite, itemsForSale, musicID);
    FIELDS(itemCosts, starCardRequirements, payWithCrystals, NPCTalking, NPCTalkPose, NPCTalkCooldown);
    FIELDS(walkRange, idleTime, walkTime, randomness, randomDirectionOnMove, walkSpeed, acceleration);
    FIELDS(hasRunAnimation, canFly, perched, flightSpeed, flightAcceleration, flightTime, perchLocations);
    FIELDS(groundPerch, perchOffset);
}

REGISTER_CLASS(HubShopkeeper, Component);

// The object must carry an HXHubNPC as well, since the result of Get is used directly.
void HubShopkeeper::StockShop(MenuShop& shop) const {
    object->Get<HXHubNPC>()->StockShop(shop);
}

namespace {

Ref<HXChildSprite> MakeMarker(HXHubNPC& owner, int sprite, float xOffset, float yOffset) {
    const Ref<HXChildSprite> marker = Instantiate(HXResources::childSprite[sprite], {.parent = owner.object});
    marker->parentObject = &owner;
    marker->xOffset = xOffset;
    marker->yOffset = yOffset;
    marker->zOffset = -1;
    return marker;
}

// A marker that does not exist yet is skipped, so the pause hooks and states need no test of their
// own.
void SetShown(const Ref<HXChildSprite>& marker, bool shown) {
    if (marker) marker->object->SetActive(shown);
}

}  // namespace

int HXHubNPC::SaveNumber() const {
    return Save::GetNPCNumber(NPCName);
}

float HXHubNPC::RandomPhase() const {
    return Random::Float(0, randomness);
}

void HXHubNPC::Begin() {
    const int n = SaveNumber();
    HXDialogHistory& history = Save::npcDialogHistory[n];
    // A history shorter than the dialog list is replaced by a full-length one with everything
    // unread. The read[i] lookups in BuildPriorityList and CheckForUnreadDialog rely on that
    // length.
    if (history.dialog.Count() < dialog.Count()) history.dialog = Array<bool>(dialog.Count(), false);

    animator = object->Get<Animator>();
    state = perched ? HXObjectState(&HXHubNPC::State_Perch) : HXObjectState(&HXHubNPC::State_Default);
    start = position;
    useScaling = true;

    if (Random::Int(0, 2) == 0) {
        isWalking = false;
        movementTimer = Random::Float(0, idleTime - kWalkDelayTicks);
    } else if (idleTime > -1) {
        isWalking = true;
        // Starting at a random point keeps characters out of step. At a walkTime of 120 the timer
        // starts between 0 and 115, which leaves at least kWalkDelayTicks of walking.
        movementTimer = Random::Float(0, walkTime - kWalkDelayTicks);
    }

    // The first wait is between half and all of the cooldown, 150 to 300 ticks by default, so
    // neighbours do not all become ready to chat together.
    npcTalkCooldownTime = Random::Float(NPCTalkCooldown * 0.5f, NPCTalkCooldown);
    // The enum needs its full qualification because the member of the same name hides it inside
    // the class.
    if (NPCType != ::headlong::NPCType::TUTORIAL) tutorialDelay = kTutorialDelayFloor;

    talkBubble = MakeMarker(*this, kTalkBubbleSprite, kBubbleX, buttonPromptHeight - kBubbleDrop);
    SetShown(talkBubble, false);
    // The list has to be built first: CheckForUnreadDialog walks it, and the marker made next is
    // shown or hidden by the result.
    BuildPriorityList();
    CheckForUnreadDialog();
    talkNew = MakeMarker(*this, kTalkNewSprite, 0, buttonPromptHeight - kBubbleDrop);
    SetShown(talkNew, unreadDialog);
    if (const Ref<SpriteRenderer> own = object->Get<SpriteRenderer>()) {
        if (const Ref<SpriteRenderer> marker = talkNew->object->Get<SpriteRenderer>())
            marker->sortingOrder = own->sortingOrder;
    }

    const Ref<Object> voice = CreateObject("AudioSource", object);
    audioChannel = voice->Add<AudioSource>();
    audioChannel->volume = Save::volumeVoices;

    // Kept because State_Default overwrites activationMode when the character is hidden.
    originalActivationMode = activationMode;
    StageObject::Begin();
    object->SetActive(false);
}

void HXHubNPC::OnActivation() {
    // Story flags can change while the character is inactive, so the unread mark is worked out
    // again. The priority order stays as Begin left it.
    CheckForUnreadDialog();
}

void HXHubNPC::Tick() {
    state.Run(*this);
    scale.x = Facing();
    // The markers are children of the character's object, so they take the same sign to cancel its
    // mirroring: -1 times -1 gives 1, and they never appear reversed.
    const float sign = Facing();
    if (talkBubble) talkBubble->object->SetLocalScale(sign, 1, 1);
    if (talkNew) talkNew->object->SetLocalScale(sign, 1, 1);
}

// Choosing what to say.

std::uint8_t HXHubNPC::FlagStatus(int value) {
    // A value of 5 reads story flag 5, and -3 reads stage-door flag 3. EnabledBy and NotDisabledBy
    // treat 0 as no flag before they get here.
    return value >= 0 ? Save::storyFlag[value] : static_cast<std::uint8_t>(Save::stageDoorFlags[-value]);
}

bool HXHubNPC::CheckLineCharacterMatch(const NPCDialogLine* line, HXCharacterID charID) {
    if (!line) return false;
    switch (line->character) {
        case HXDialogCharacterID::ALL: return true;
        case HXDialogCharacterID::ZERIV: return charID == HXCharacterID::ZERIV;
        case HXDialogCharacterID::VADOD: return IsVadod(charID);
        case HXDialogCharacterID::DADAZ: return charID == HXCharacterID::DADAZ;
        case HXDialogCharacterID::RERIR: return charID == HXCharacterID::RERIR;
    }
    return false;
}

bool HXHubNPC::CheckDialogCharacterMatch(const NPCDialog& dialog, HXCharacterID charID) {
    // One line for this hero is enough to make the dialog valid. CheckForCharacterLines passes
    // over the lines meant for others once the conversation runs.
    return std::ranges::any_of(
        dialog.lines, [&](const NPCDialogLine& line) { return CheckLineCharacterMatch(&line, charID); });
}

namespace {

/// A condition that holds: no flag named, or the flag set.
bool EnabledBy(int flag) {
    return flag == 0 || HXHubNPC::FlagStatus(flag) != 0;
}

/// A condition that holds: no flag named, or the flag not set.
bool NotDisabledBy(int flag) {
    return flag == 0 || HXHubNPC::FlagStatus(flag) == 0;
}

}  // namespace

bool HXHubNPC::CheckDialogForValidity(int dialogIndex) const {
    // Also rejects -1, the value currentDialog holds before a dialog has been chosen.
    if (!dialog.HasIndex(dialogIndex)) return false;
    const NPCDialog& entry = dialog[dialogIndex];
    // The hero comes from the save rather than from targetPlayer, so validity can be tested before
    // anyone has started to talk.
    return !entry.lines.empty() && EnabledBy(entry.enableAtStoryFlag) &&
           NotDisabledBy(entry.disableAtStoryFlag) && CheckDialogCharacterMatch(entry, Save::character);
}

bool HXHubNPC::CheckValidDialogExists() const {
    return std::ranges::any_of(sortedPriorityList, [&](int index) { return CheckDialogForValidity(index); });
}

bool HXHubNPC::CheckDialogTopicForValidity(const NPCDialogTopic* topic) {
    return topic && EnabledBy(topic->enableAtStoryFlag) && NotDisabledBy(topic->disableAtStoryFlag);
}

bool HXHubNPC::CheckDialogOptionForValidity(const NPCDialogOption* option) {
    return option && EnabledBy(option->eventFlag);
}

void HXHubNPC::BuildPriorityList() {
    sortedPriorityList.clear();
    for (int i = 0; i < dialog.Count(); ++i) {
        // A dialog with a negative priority stays out of the list, so it neither raises the prompt
        // nor counts as unread.
        if (dialog[i].priority >= 0) sortedPriorityList.push_back(i);
    }
    // Highest priority first, with ties in array order. Priorities 1, -1, 5, 1 give the indices 2,
    // 0, 3.
    std::ranges::stable_sort(sortedPriorityList, std::greater{}, [&](int i) { return dialog[i].priority; });
    const int n = SaveNumber();
    if (n >= 1 && checkUnreadDialog) {
        const Array<bool>& read = Save::npcDialogHistory[n].dialog;
        // Unread dialogs move ahead of read ones whatever their priority, and each group keeps its
        // order. If index 2 above has been read, the list becomes 0, 3, 2.
        std::ranges::stable_partition(sortedPriorityList, [&](int i) { return !read[i]; });
    }
}

void HXHubNPC::CheckForUnreadDialog() {
    const Array<bool>& read = Save::npcDialogHistory[SaveNumber()].dialog;
    unreadDialog = checkUnreadDialog && std::ranges::any_of(sortedPriorityList, [&](int i) {
                       return !read[i] && CheckDialogForValidity(i);
                   });
}

void HXHubNPC::SetCurrentDialog() {
    if (!CheckValidDialogExists()) return;
    const int count = sortedPriorityList.Count();
    // The search begins just after the last choice and wraps round, so repeated talks rotate
    // through the valid dialogs. From -1 the first candidate is entry 0. The last step comes back
    // to the current entry, so a lone valid dialog is chosen again.
    for (int step = 1; step <= count; ++step) {
        const int at = (currentPriority + step) % count;
        if (!CheckDialogForValidity(sortedPriorityList[at])) continue;
        currentPriority = at;
        currentDialog = sortedPriorityList[at];
        return;
    }
}

// The pointer leads into the dialog array, so it must not be kept across a change to that array.
// It is null when either index is out of range.
const NPCDialogLine* HXHubNPC::CurrentLine() const {
    if (!dialog.HasIndex(currentDialog) || !dialog[currentDialog].lines.HasIndex(currentLine)) return nullptr;
    return &dialog[currentDialog].lines[currentLine];
}

bool HXHubNPC::CheckForCharacterLines() {
    if (!targetPlayer || !dialog.HasIndex(currentDialog)) return false;
    const Array<NPCDialogLine>& lines = dialog[currentDialog].lines;
    if (!lines.HasIndex(currentLine)) return false;
    // Moves currentLine forward to the next line meant for this hero, and leaves it alone if it
    // already fits.
    while (currentLine < lines.Count()) {
        if (CheckLineCharacterMatch(&lines[currentLine], targetPlayer->characterID)) return true;
        ++currentLine;
    }
    // No line is left for this hero. The index goes back to the last line so that it stays valid,
    // and the box closes.
    currentLine = lines.Count() - 1;
    NPCController::stage->CloseDialog();
    PlayDefault();
    return false;
}

std::string HXHubNPC::GetSpeakerName() const {
    const NPCDialogLine* line = CurrentLine();
    if (line && line->playerIsSpeaking && targetPlayer) {
        switch (targetPlayer->characterID) {
            case HXCharacterID::ZERIV: return "Zeriv";
            case HXCharacterID::VADOD:
            case HXCharacterID::DIZIRADAV: return "Vadod";
            case HXCharacterID::DADAZ: return "Dadaz";
            case HXCharacterID::RERIR: return "Rerir";
        }
    }
    // Reached when the hero is not the speaker. Another character named on the line comes before
    // this one's own name.
    if (line && line->otherSpeaker) return line->otherSpeaker->NPCName;
    return NPCName;
}

Ref<HXHubNPC> HXHubNPC::FindNearestNPC(const HXBaseObject& parent, float range,
                                       bool requiresValidDialogToExist) {
    Ref<HXHubNPC> nearest;
    float nearestDistance = range;
    for (HXHubNPC& npc : Active()) {
        if (requiresValidDialogToExist && !npc.CheckValidDialogExists()) continue;
        const float distance = Distance(npc.position, parent.position);
        // The limit shrinks to the best distance so far. The comparison is strict, so the first of
        // two equally near characters is kept, and the result is null when none is within range.
        if (distance < nearestDistance) {
            nearest = &npc;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void HXHubNPC::SetNPCInterlocutor(Ref<HXHubNPC> npcOther) {
    if (npcOther != this) npcInterlocutor = npcOther;
}

// The prompt.

void HXHubNPC::TalkCheck() {
    for (HXPlayer& player : HXPlayer::Active()) {
        const bool tutorial = NPCType == ::headlong::NPCType::TUTORIAL;
        const Vec2 at = player.position;
        // A TUTORIAL character looks only at horizontal distance. Others need the hero on the
        // ground, inside a box around them, and a valid dialog. With a halfHeight of 20 the box
        // reaches 36 up and down.
        const bool inRange = tutorial ? Abs(position.x - at.x) <= autoplayRange
                                      : at.x - kPromptHalfWidth < position.x &&
                                            position.x < at.x + kPromptHalfWidth &&
                                            at.y - halfHeight - kPromptReachY < position.y &&
                                            position.y < at.y + halfHeight + kPromptReachY &&
                                            CheckValidDialogExists() && player.onGround;
        if (!inRange) continue;
        if (HXStage::currentStage->GetPlayerInstance_HXPlayer() != &player) continue;
        if (player.IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Victory, &HXPlayer::State_KO) ||
            player.IsKOdOrRecovering(false))
            continue;
        // Only the character nearest the hero goes on, so two standing side by side never both
        // claim the prompt. An Enter prompt already set on the hero is left alone.
        if (FindNearestNPC(player, kNearestSearch) != this || player.buttonPromptAction == "Enter") continue;

        // A TUTORIAL character shows no prompt until it has spoken by itself. For the others the
        // flag is cleared just below on the first pass, so their prompt appears from the next one.
        if (!unreadTutorial) {
            player.buttonPromptAction = inanimate ? "Look" : "Talk";
            player.buttonPromptLocation = Vec3(position, 0) + Vec3(0, buttonPromptHeight, 0);
            player.buttonPromptTimer = 0;
        }
        if (!tutorial) {
            unreadTutorial = false;
        } else if (unreadTutorial && tutorialDelay <= 0) {
            // StopNPCTalk releases the neighbour and resets the state to State_Default, so it has
            // to run before Talk begins.
            if (state == &HXHubNPC::State_NPCTalk) StopNPCTalk(true);
            unreadTutorial = false;
            firstRead = true;
            tutorialDelay = 0;
            Talk(player, true);
            return;
        }
        if (player.input.upPress) {
            if (state == &HXHubNPC::State_NPCTalk) StopNPCTalk(true);
            Talk(player, true);
            return;
        }
    }
}

// Standing about.

void HXHubNPC::AnimateStanding() {
    const Ref<HXPlayer> near = HXStage::FindNearestPlayer(*this, kApproachRange);
    // The approach animation needs a hero who is less than kApproachBelow beneath the character,
    // and a non-empty name listed for that hero.
    const bool approached = near && near->position.y > position.y - kApproachBelow &&
                            animateOnPlayerApproach.HasIndex(static_cast<int>(near->characterID)) &&
                            !animateOnPlayerApproach[static_cast<int>(near->characterID)].empty();
    if (approached) {
        animator->Play(animateOnPlayerApproach[static_cast<int>(near->characterID)]);
    } else if (!animator->IsPlaying("Default") && !animator->IsPlaying("Default_loop")) {
        animator->Play("Default");
    }
    animator->speed = 1;
}

void HXHubNPC::LookAtPlayer() {
    lookTimer += HXStage::deltaTime;
    // The facing is corrected only once every kLookTicks, so the character turns with a delay
    // instead of tracking the hero each tick.
    if (lookTimer < kLookTicks) return;
    lookTimer = 0;
    if (const Ref<HXPlayer> near = HXStage::FindNearestPlayer(*this, kLookRange))
        direction = near->position.x >= position.x ? FACING_RIGHT : FACING_LEFT;
}

void HXHubNPC::AnimateMoving() {
    if (hasRunAnimation && Abs(groundVel) >= walkSpeed) {
        animator->Play("Run");
        animator->speed = 1;
    } else {
        if (!animator->IsPlaying("Walk_Loop")) animator->Play("Walk");
        // Playback follows the ground speed: 1.5 out of a walkSpeed of 3 plays at half speed. The
        // floor of 0.25 keeps the legs moving as the character starts or stops.
        animator->speed = std::max(Abs(groundVel / walkSpeed), 0.25f);
    }
}

void HXHubNPC::MoveWithPhysics() {
    if (!allowFloatPositions) {
        Process360Movement();
        angle = groundAngle;
    }
    if (colliderWall) direction = Opposite(direction);
    if (onGround) {
        // Cleared on the ground so that fall speed does not build up while standing and carry into
        // the next drop.
        velocity.y = 0;
    } else if (!allowFloatPositions) {
        position.y += velocity.y * HXStage::deltaTime;
        velocity.y -= kGravity * HXStage::deltaTime;
    }
}

void HXHubNPC::UpdateNewMarker() {
    if (NPCType == ::headlong::NPCType::TUTORIAL) {
        // The delay counts down past 0 to its floor, and TalkCheck lets the character speak up
        // once it is 0 or less.
        tutorialDelay = std::max(tutorialDelay - HXStage::deltaTime, kTutorialDelayFloor);
        SetShown(talkNew, !HXStage::eventIsActive && unreadTutorial);
    } else {
        SetShown(talkNew, !HXStage::eventIsActive && unreadDialog);
    }
}

void HXHubNPC::State_Default() {
    if (hide) {
        activationMode = NEVER_ACTIVE;
        SetShown(talkNew, false);
        SetShown(talkBubble, false);
        return;
    }
    if (animator && groundVel == 0) {
        AnimateStanding();
        if (lookAtPlayer) LookAtPlayer();
    } else if (animator) {
        AnimateMoving();
    }
    Wander();
    // Wander may have sent the character into flight. The flying states do their own movement, so
    // ground physics and prompts must not run on the same tick.
    if (state != &HXHubNPC::State_Default) return;
    MoveWithPhysics();
    UpdateNewMarker();
    TalkCheck();
    // TalkCheck may just have started a conversation, and StartChat would overwrite its state.
    if (state != &HXHubNPC::State_Talk) ChatWithNeighbours();
}

// Chatting with the neighbours.

void HXHubNPC::PlayRandomTalkPose() {
    if (!animator || NPCTalkPose.empty()) return;
    animator->Play(NPCTalkPose[Random::Int(0, NPCTalkPose.Count())]);
    animator->speed = 1;
}

void HXHubNPC::StartChat(HXHubNPC& other) {
    direction = other.position.x >= position.x ? FACING_RIGHT : FACING_LEFT;
    other.direction = Opposite(direction);
    // Both sides are set up here, so the other character needs no check of its own to join in. The
    // links made below let either one end the chat for both.
    for (HXHubNPC* talker : {this, &other}) {
        talker->movementTimer = 0;
        talker->groundVel = 0;
        SetShown(talker->talkBubble, true);
        talker->state = &HXHubNPC::State_NPCTalk;
        talker->PlayRandomTalkPose();
    }
    SetNPCInterlocutor(&other);
    other.SetNPCInterlocutor(this);
}

void HXHubNPC::ChatWithNeighbours() {
    if (npcTalkCooldownTime > 0) {
        npcTalkCooldownTime -= HXStage::deltaTime;
        return;
    }
    for (HXHubNPC& other : Active()) {
        if (&other == this || other.state != &HXHubNPC::State_Default || !NPCTalking || !other.NPCTalking ||
            other.npcTalkCooldownTime > 0)
            continue;
        const float dx = Abs(position.x - other.position.x);
        // Neighbours must be more than kChatNear and less than kChatFar apart, so characters 50 or
        // closer do not chat, while those 75 apart do.
        if (dx > kChatNear && dx < kChatFar && Abs(position.y - other.position.y) < kChatHeight)
            StartChat(other);
    }
}

void HXHubNPC::State_NPCTalk() {
    movementTimer += HXStage::deltaTime;
    if (movementTimer > kChatTicks) StopNPCTalk(true);
    if (animator && animator->IsPlaying("Perch")) PlayRandomTalkPose();
    // The hero can still interrupt a chat, in which case TalkCheck ends it first.
    TalkCheck();
}

void HXHubNPC::StartIdle() {
    isWalking = false;
    movementTimer = Random::Float(0, idleTime - kWalkDelayTicks);
}

void HXHubNPC::StopNPCTalk(bool firstToStopTalking) {
    SetShown(talkBubble, false);
    StartIdle();
    lookTimer = 0;
    npcTalkCooldownTime = NPCTalkCooldown;
    state = &HXHubNPC::State_Default;
    if (!npcInterlocutor) return;
    const Ref<HXHubNPC> partner = npcInterlocutor;
    // Both links are cleared before the partner is told to stop. Its own call then finds no
    // interlocutor and returns, so the two do not call each other back and forth. The local copy
    // is needed because the member no longer holds the partner.
    npcInterlocutor = nullptr;
    partner->npcInterlocutor = nullptr;
    if (firstToStopTalking) partner->StopNPCTalk(false);
}

// The pause menu.

void HXHubNPC::ExecutePrePauseActions() {
    SetShown(talkNew, false);
    SetShown(talkBubble, false);
}

void HXHubNPC::ExecutePostPauseActions() {
    // Nothing was saved when the pause began, so what to show is worked out again from the state,
    // the timer and the unread mark.
    SetShown(talkNew, state != &HXHubNPC::State_Talk && !HXStage::eventIsActive && unreadDialog);
    const bool chatting = state == &HXHubNPC::State_NPCTalk && movementTimer <= kChatTicks;
    const bool holding =
        state == &HXHubNPC::State_Talk && targetPlayer && targetPlayer->IsIn(&HXPlayer::State_Ball);
    SetShown(talkBubble, chatting || holding);
}

// Shops.

void HXHubNPC::StockShop(MenuShop& shop) const {
    shop.itemsForSale = itemsForSale;
    shop.musicID = musicID;
    shop.itemCosts = itemCosts;
    shop.starCardRequirements = starCardRequirements;
    shop.payWithCrystals = payWithCrystals;
    // The name and picture are optional parts of a shop window, and one without them still gets
    // its stock.
    if (shop.sellerName) shop.sellerName->SetText(NPCName);
    if (shop.sellerSprite) shop.sellerSprite->sprite = NPCSprite;
}

int HXHubNPC::ShopNumber(int code) const {
    // Shop codes count down from -2: -2 is shop 0 and -3 is shop 1. Codes past the end give the
    // last shop. An empty shopMenu gives -1, which OpenShopMenu treats as no shop.
    return std::min(-2 - code, shopMenu.Count() - 1);
}

void HXHubNPC::OpenShopMenu(int shopID) {
    NPCController& box = *NPCController::stage;
    const Ref<Object> entry = shopMenu.HasIndex(shopID) ? shopMenu[shopID] : Ref<Object>();
    // A template is copied and the box waits on the copy. A menu without a MenuShop opens all the
    // same, just unstocked.
    if (entry && instantiateShop) {
        box.targetMenu = Instantiate(entry);
        if (const Ref<MenuShop> shop = box.targetMenu->Get<MenuShop>()) StockShop(*shop);
        box.state = &NPCController::State_WaitForMenu;
        box.CloseDialog();
        return;
    }
    if (entry) {
        // An object of the scene is given a range-based activation mode before it is switched on,
        // and it is not stocked here. With no entry at all, the box simply closes and the
        // character goes back to its default.
        if (const Ref<HXBaseObject> stageObject = entry->Get<HXBaseObject>())
            stageObject->activationMode = XY_RANGE;
        entry->SetActive(true);
    }
    box.CloseDialog();
    PlayDefault();
}

}  // namespace headlong
