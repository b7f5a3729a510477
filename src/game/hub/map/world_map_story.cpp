// How the world map moves the story on as the hero arrives: it tidies the story flags, offers the next
// missions, plays the scenes that wait on the map, awards badges, and voices a place as its panel opens.
#include <algorithm>
#include <initializer_list>

#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/cutscene_dialog.hpp"
#include "game/story/player_dialog.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kAlwaysOpenFlag = 0;
constexpr std::uint8_t kAlwaysOpen = 3;
constexpr int kGameClearedFlag = 46;

/// A mission: the flag its start raises, and the flag that marks it cleared.
struct MissionFlags {
    int start;
    int cleared;
};

/// Missions are offered once `opensAt` is set, until the set is done or `closesAt` is set.
struct MissionSet {
    int opensAt;
    MissionFlags missions[3];
    int closesAt;
};

constexpr MissionSet kFirstMissions{4, {{5, 9}, {6, 12}, {7, 17}}, 25};
constexpr MissionSet kSecondMissions{25, {{26, 30}, {28, 36}, {27, 33}}, 37};

/// A chapter of the story, from the flag that starts it to the flag that ends it.
struct StoryArc {
    int start;
    int end;
};

constexpr StoryArc kArcs[] = {{8, 9}, {10, 12}, {13, 17}};
/// While one arc is under way, the missions that lead into the other two wait, unless those are done.
constexpr MissionFlags kArcMissions[] = {{5, 9}, {6, 12}, {7, 17}};

constexpr const char* kFirstGlobeScene = "Cutscene_RoyalPalace_Globe";
constexpr const char* kFirstGlobeNeeds = "DuzorOvudi1";
constexpr const char* kSecondGlobeScene = "AdventureSquare";
constexpr const char* kSecondGlobeNeeds = "GravityBubble";
constexpr float kStoryFadeSpeed = 1;

bool Set(int flag) {
    return Save::storyFlag[flag] != 0;
}

bool InProgress(MissionFlags m) {
    return Set(m.start) && !Set(m.cleared);
}

bool Offered(const MissionSet& set) {
    if (!Set(set.opensAt) || Set(set.closesAt)) return false;
    bool allCleared = true;
    for (const MissionFlags& m : set.missions) {
        if (InProgress(m)) return false;
        allCleared = allCleared && Set(m.cleared);
    }
    return !allCleared;
}

bool ForThisHero(const Array<DialogCall>& sequence) {
    return std::ranges::any_of(sequence, &DialogCall::PlaysForCurrentCharacter);
}

int MasterBadge(HXCharacterID hero) {
    switch (hero) {
        case HXCharacterID::ZERIV: return Save::BADGE_ZERIVMASTER;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return Save::BADGE_VADODMASTER;
        case HXCharacterID::DADAZ: return Save::BADGE_DADAZMASTER;
        case HXCharacterID::RERIR: return Save::BADGE_RERIRMASTER;
    }
    return -1;
}

}  // namespace

void MenuWorldMap::StoryFlagCheck() {
    Save::storyFlag[kAlwaysOpenFlag] = kAlwaysOpen;
    for (const StoryFlagResetValues& reset : Save::storyFlagResetConditions) {
        const int index = reset.storyResetFlagIndex;
        if (index < 1 || index >= Save::storyFlag.Count() || reset.storyResetFlagValue < 2) continue;
        std::uint8_t& flag = Save::storyFlag[index];
        if (flag != 0 && flag < reset.storyResetFlagValue) flag = 0;
    }
    if (Offered(kFirstMissions)) {
        OpenMissions(menuMissionSelectA);
    } else if (Offered(kSecondMissions)) {
        OpenMissions(menuMissionSelectB);
    }
}

void MenuWorldMap::OpenMissions(const Ref<Object>& menuTemplate) {
    const Ref<Object> menu = OpenSubMenu(menuTemplate);
    newMission = menu ? menu->GetInChildren<MapMissionMenu>(Inactive::Include) : Ref<MapMissionMenu>();
    targetMenu = menu;
    cutsceneCheck = true;
    textHeader->SetActive(false);
    state = &MenuWorldMap::State_WaitForMenu_ButCanPause;
}

void MenuWorldMap::CutsceneCheck() {
    for (const HXCutscene& entry : cutscenes) {
        if (entry.requiredStoryFlags.empty()) continue;
        if (!entry.Due() || !ForThisHero(entry.dialogSequence)) {
            badgeCheckTimer = 1;
            continue;
        }
        const Ref<CutsceneDialog> log = Instantiate(menuCutscene);
        log->currentScene = entry.sceneID;
        log->dialogSystem = dialogSystem;
        log->dialogSequence = entry.dialogSequence;
        targetMenu = log->object;
        state = &MenuWorldMap::State_WaitForMenu;
    }
    cutsceneCheck = true;
}

void MenuWorldMap::AdvanceBadgeTimer() {
    if (badgeCheckTimer <= 0 || badgeCheckTimer >= kBadgeCheckTicks) return;
    badgeCheckTimer += HXStage::deltaTime;
    if (badgeCheckTimer >= kBadgeCheckTicks) RunBadgeChecks();
}

void MenuWorldMap::RunBadgeChecks() {
    for (const int badge : {Save::BADGE_CLASSICUNLOCK, Save::BADGE_ALLCHARMS, Save::BADGE_ALLITEMS,
                            Save::BADGE_ALLSTONES, Save::BADGE_MUSIC, Save::BADGE_RADOZARE})
        Save::BadgeCheck(badge, 0);
    if (const int master = MasterBadge(Save::character); master >= 0) Save::BadgeCheck(master, 0);
    for (const int badge :
         {Save::BADGE_PERFECTION, Save::BADGE_ARENABOSS, Save::BADGE_ARENACHAMPION, Save::BADGE_ARENALEGEND})
        Save::BadgeCheck(badge, 0);
    if (Set(kGameClearedFlag)) Save::GameClearBadgeCheck();
}

// A hub speaks until its retiring flag is reached; a stage only until its own flag reaches 2.
void MenuWorldMap::SearchForDialog(const HXMapLocation& node, const Array<HXMapDialog>& dialogArray) {
    const int id = node.pointers.stageID;
    if (!dialogArray.HasIndex(id)) return;
    const HXMapDialog& entry = dialogArray[id];
    const bool hub = node.type == HXMapLocationType::HUB;
    const bool pending =
        !HXMapRequirement::Opens(Save::storyFlag[Save::GetStoryFlag(id)]) && !entry.dialogSequence.empty();
    if (!hub && !pending) return;
    if (entry.disableAtStoryFlag > 0 && Save::storyFlag[entry.disableAtStoryFlag] >= entry.storyFlagValue)
        return;
    for (const DialogCall& call : entry.dialogSequence)
        if (call.PlaysForCurrentCharacter()) Dialog(entry.sceneID, call.ID);
}

void MenuWorldMap::Dialog(int scene, int line) {
    ShowLine(*dialogBox, dialogSystem->Line(scene, line), DialogDelivery::Queue);
}

void MenuWorldMap::CheckStarCards() {
    const int cards = Save::TotalStarCards();
    if (!Set(Save::INTERMISSION_STORY_FLAG)) {
        // The globe scene leads on to its stage: neither plays without the other.
        if (cards == Save::INTERMISSION_STAR_CARDS && Scenes::Exists(kFirstGlobeNeeds) &&
            Scenes::Exists(kFirstGlobeScene))
            StartStoryScene(kFirstGlobeScene);
    } else if (!Set(Save::INTERMISSION_STORY_FLAG_2)) {
        if (cards == Save::INTERMISSION_STAR_CARDS_2 && Scenes::Exists(kSecondGlobeNeeds) &&
            Scenes::Exists(kSecondGlobeScene))
            StartStoryScene(kSecondGlobeScene);
    }
}

void MenuWorldMap::StartStoryScene(const std::string& scene) {
    StartTransition(HXTransitionTypes::FADE_OUT, kStoryFadeSpeed, scene);
    HXAudio::StopMusic();
    Save::lastEventScene = scene;
}

void MenuWorldMap::RestrictStoryArc() {
    for (int arc = 0; arc < std::ssize(kArcs); ++arc) {
        if (!Set(kArcs[arc].start) || Set(kArcs[arc].end)) continue;
        for (int other = 0; other < std::ssize(kArcMissions); ++other) {
            const MissionFlags m = kArcMissions[other];
            if (other != arc && !Set(m.cleared)) Save::storyFlag[m.start] = 0;
        }
        return;
    }
}

}  // namespace headlong
