#pragma once

#include <cstdint>
#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "game/hub/map/map_seams.hpp"
#include "game/hub/npc/npc_records.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage/stage_pausing.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_music_track.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

class Animator;
class AudioSource;
class HXChildSprite;
class HXPlayer;
class MenuShop;
class TutorialManager;

/// How the hero stands to talk to a character; a TUTORIAL one speaks up by itself.
enum class NPCType { AVERAGE, SHORT, TALL, BACKGROUND, TUTORIAL };
DESCRIBE_ENUM(NPCType, AVERAGE, SHORT, TALL, BACKGROUND, TUTORIAL)

/// A point where a flying hub character can settle.
class HXHubNPCPerch final : public Component {
public:
};

/// Someone who lives in a hub: it shows a marker while it has something new to say, offers a prompt when the
/// hero stands beside it, and talks in the hub's box, choosing what to say by priority, story and hero. It
/// can answer through options and topics, sell from a shop, stroll, fly between perches, and chat with its
/// neighbours.
class HXHubNPC final : public StageObject<HXHubNPC, HXBase360>, public PauseAware {
public:
    static constexpr float kGravity = 0.375f;       ///< Per tick.
    static constexpr float kPromptHalfWidth = 100;  ///< Of the hero's reach.
    static constexpr float kPromptReachY = 16;      ///< Beyond the character's half height.
    static constexpr float kNearestSearch = 1000;
    static constexpr float kLookTicks = 30;
    static constexpr float kLookRange = 300;
    static constexpr float kApproachRange = 100;
    static constexpr float kApproachBelow = 40;
    static constexpr float kWalkAwayRange = 60;  ///< A hero nearer than this steps back.
    static constexpr float kWalkAwaySpeed = 4;
    static constexpr float kBackgroundSpot = 20;  ///< In front of a BACKGROUND character.
    static constexpr float kBackgroundWalkSpeed = 3;
    static constexpr float kWalkDelayTicks = 5;
    static constexpr float kChatTicks = 200;
    static constexpr float kChatNear = 50;
    static constexpr float kChatFar = 100;
    static constexpr float kChatHeight = 100;
    static constexpr float kBubbleX = 24;
    static constexpr float kBubbleDrop = 24;  ///< Below the prompt height.
    static constexpr float kBoxBubbleDrop = 20;
    static constexpr float kPlayerBubbleHeight = 50;
    static constexpr float kTailOffset = 16;
    static constexpr float kTutorialDelayFloor = -10;
    static constexpr float kPerchReach = 100;
    static constexpr float kPerchSettle = 8;
    static constexpr float kPerchEase = 8;
    static constexpr float kPerchTicks = 30;
    static constexpr float kGroundPerchTicks = 60;
    static constexpr float kFlightStartTicks = 3;
    static constexpr float kVoiceDucking = 5;    ///< Ticks of quieter music, renewed while it speaks.
    static constexpr int kTalkBubbleSprite = 3;  ///< In `HXResources::childSprite`.
    static constexpr int kTalkNewSprite = 4;

    HXObjectState state;
    float lookTimer = 0;
    Ref<Animator> animator;
    std::string NPCName;  ///< Shown in the box, and its key into the save's tables.
    ::headlong::NPCType NPCType = ::headlong::NPCType::AVERAGE;
    float buttonPromptHeight = 80;
    bool lookAtPlayer = false;
    bool canTalk = false;
    bool inanimate = false;  ///< It is looked at rather than talked to.
    bool checkUnreadDialog = true;
    Array<std::string> animateOnPlayerApproach;  ///< By `HXCharacterID`; empty for none.
    Array<NPCDialogTopic> dialogTopics;
    Array<NPCDialog> dialog;
    Array<NPCDialogOption> topicList;  ///< The rows on screen.
    float tutorialDelay = 0;           ///< Ticks before a TUTORIAL character speaks up.
    float maxDistToPlayer = 0;         ///< Beyond which a TUTORIAL conversation ends.
    float autoplayRange = 128;
    int tutorialFlag = -1;  ///< Negative for none.
    Ref<TutorialManager> tutorialManager;
    Array<Ref<Object>> shopMenu;  ///< By shop number.
    bool instantiateShop = true;  ///< Templates; otherwise objects of the scene to switch on.
    Asset<Sprite> NPCSprite;
    Array<HXPowerup> itemsForSale;
    Array<HXMusicTrack> musicID;
    Array<int> itemCosts;
    Array<int> starCardRequirements;
    bool payWithCrystals = false;
    bool NPCTalking = true;  ///< It chats with its neighbours.
    Array<std::string> NPCTalkPose{"Pose1"};
    float NPCTalkCooldown = 300;  ///< Ticks.
    Ref<HXHubNPC> npcInterlocutor;
    Ref<HXChildSprite> talkBubble;
    Ref<HXChildSprite> talkNew;
    float npcTalkCooldownTime = 0;
    bool unreadDialog = false;
    bool unreadTutorial = true;
    bool firstRead = false;

    // Wandering and flight.
    HXHitBox walkRange;     ///< From `start`; `top` is how high a flyer climbs.
    float idleTime = -1;    ///< Ticks; -1 or less never strolls. Also the time on a perch.
    float walkTime = 120;   ///< Ticks; for a flyer that does not stroll, the time before it takes off.
    float randomness = 60;  ///< Ticks that a phase may be cut short by.
    bool randomDirectionOnMove = true;
    float walkSpeed = 3;
    float acceleration = 0.2f;
    bool hasRunAnimation = false;
    float movementTimer = 0;
    bool isWalking = false;
    Vec2 start;
    bool canFly = false;
    bool perched = false;
    float flightSpeed = 5;
    float flightAcceleration = 0.1f;
    float flightTime = 300;  ///< Ticks of climbing.
    Array<Ref<HXHubNPCPerch>> perchLocations;
    bool groundPerch = false;  ///< Settles on a perch only to land there.
    Vec2 perchOffset;
    bool goToPerch = false;
    int targetPerch = 0;

    // The conversation.
    Ref<HXPlayer> targetPlayer;
    int currentDialog = -1;
    int currentLine = 0;
    int currentPriority = -1;
    Array<int> sortedPriorityList;
    Ref<AudioSource> audioChannel;
    bool disablePlayerWalking = false;
    bool hide = false;
    HXActivationMode originalActivationMode = XY_RANGE;
    float playerWalkDelay = 0;

    static void Describe(Description<HXHubNPC>& type);

    void Begin() override;
    void Tick() override;
    void OnActivation() override;
    void ResetStaticVars() override { classID = -1; }

    /// Starts a conversation. With `moveToNPC` the hero is held and walked to a talking spot; without it the
    /// caller holds the hero, and the conversation lasts until it lets go.
    void Talk(HXPlayer& player, bool moveToNPC);

    /// A flag reference's flag: story flag `value` from 0 up, stage-door flag -`value` below.
    static std::uint8_t FlagStatus(int value);
    bool CheckDialogForValidity(int dialogIndex) const;
    bool CheckValidDialogExists() const;
    static bool CheckDialogCharacterMatch(const NPCDialog& dialog, HXCharacterID charID);
    static bool CheckLineCharacterMatch(const NPCDialogLine* line, HXCharacterID charID);
    static bool CheckDialogTopicForValidity(const NPCDialogTopic* topic);
    static bool CheckDialogOptionForValidity(const NPCDialogOption* option);

    /// The nearest active character strictly within `range`, among those with something to say if asked.
    static Ref<HXHubNPC> FindNearestNPC(const HXBaseObject& parent, float range,
                                        bool requiresValidDialogToExist = true);
    void SetNPCInterlocutor(Ref<HXHubNPC> npcOther);
    void StopNPCTalk(bool firstToStopTalking);
    void OpenShopMenu(int shopID);
    std::string GetSpeakerName() const;
    void BuildPriorityList();
    void CheckForUnreadDialog();
    void SetCurrentDialog();
    bool CheckForCharacterLines();
    void TalkCheck();
    /// Fills a shop window with its wares, its name and its picture.
    void StockShop(MenuShop& shop) const;

    void ExecutePrePauseActions() override;
    void ExecutePostPauseActions() override;

    void State_Default();
    void State_Talk();
    void State_NPCTalk();
    void State_FlightStart();
    void State_Flying();
    void State_MoveToPerch();
    void State_Perch();

private:
    int SaveNumber() const;
    const NPCDialogLine* CurrentLine() const;
    void PlayPose(const std::string& pose);
    void PlayDefault();
    void PlayVoice(const NPCDialogLine& line);
    void ShowCurrentLine();
    void EndDialogue();
    void EndDialogueWithOption(const NPCDialogOption& option);
    void AbortForEvent();
    void AdvanceLine();
    void ChooseOption();
    void BuildTopicMenu(const NPCDialogLine& line);
    int ShopNumber(int code) const;
    void HoldPlayer();
    void WalkBackgroundPlayer(HXPlayer& player);
    void StepPlayerBack(HXPlayer& player);
    void StopPlayer(HXPlayer& player);
    void ReleasePlayer(HXPlayer& player);
    void FinishConversation();
    void AnimateStanding();
    void AnimateMoving();
    void LookAtPlayer();
    void Wander();
    void Stroll();
    void Pause();
    void TakeOff();
    void MoveWithPhysics();
    void UpdateNewMarker();
    void ChatWithNeighbours();
    void StartChat(HXHubNPC& other);
    void PlayRandomTalkPose();
    void StartIdle();
    void TurnAtRangeEdges();
    float RandomPhase() const;
};

/// The seam by which a map's stage panel sells a hub character's stock: it stands on the character's object.
class HubShopkeeper final : public MapShopkeeper {
public:
    void StockShop(MenuShop& shop) const override;
};

}  // namespace headlong
