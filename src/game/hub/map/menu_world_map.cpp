/*
 * Runs the adventure map as a state machine over a working copy of the map screens, in which two
 * indices name the place where the hero stands. Setup picks that place, applies story changes and
 * lays the roads; after that the tick refreshes input, runs the current state and lets the camera
 * follow the icon. The default state turns input into walking, panels, exits, pausing or looking
 * around. Whatever it opens is kept in `targetMenu`, and a waiting state holds the map until that
 * reference is empty. The position is copied to the save data before a menu opens.
 */
#include "game/hub/map/menu_world_map.hpp"

#include <algorithm>
#include <vector>

#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_basic.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/menus/new_game/menu_tutorial_prompt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/cutscene_dialog.hpp"
#include "game/story/dialog_records.hpp"
#include "game/story/player_dialog.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;
using Type = HXMapLocationType;

constexpr int kFirstScreen = 1;

bool LeadsAway(Type type) {
    return type == Type::EXIT || type == Type::EXIT_PROMPT;
}

/// A gate that is always open (0), or one whose flag the story has raised: at 1 the map opens it on this
/// visit.
bool GateRaised(int gate) {
    // A negative gate is never raised, and testing the sign first keeps it from being used as an
    // index.
    return gate == 0 || (gate > 0 && Save::storyFlag[gate] != 0);
}

int SpriteSetOf(HXCharacterID hero) {
    switch (hero) {
        case HXCharacterID::ZERIV: return 0;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return 1;
        case HXCharacterID::DADAZ: return 2;
        case HXCharacterID::RERIR: return 3;
    }
    return 4;
}

}  // namespace

DESCRIBE_CLASS(MenuWorldMap, Component) {
    FIELDS(mapScreens, playerIcon, playerSprite, pfRoad, pfRoadLine, playerWalkSpeed, textHeader,
           textLocation);
    FIELDS(textRecord, cameraBorder, guardTutorialMap, guardTutorialLocation, CityHallFlag, CityHallMap,
           CityHallLocation, galleryMap, galleryLocation);
    FIELDS(mapEvent, missionConfirmScenes, mapSprites, newIcon, hudCollectibles, hudCollectibleSprites,
           menuConfirm);
    FIELDS(menuPause, menuCutscene, menuMissionSelectA, menuMissionSelectB, menuMissionConfirm,
           menuTutorialCheck);
    FIELDS(dialogSystem, dialogBox, menuDialog, hubDialog, cutscenes, timeCapsuleObtainMaps,
           timeCapsuleObtainLocations);
    FIELDS(timeCapsuleDiscoverMaps, timeCapsuleDiscoverLocations, timeCapsuleTerminalMaps,
           timeCapsuleTerminalLocations, timeCapsuleTerminalStoryReqs, timeCapsuleMaps, timeCapsuleLocations);
    FIELDS(sfxWalk, sfxStage, debugMode, debugLastMap, debugLastMapLocation, debugStoryFlag, debugTimeRecord,
           debugTimeRank);
    FIELDS(debugMusicTracks, debugTimeCapsules, character, crystals, goldGems, muteMusic, skipPathCreation);
}

DESCRIBE_CLASS(WorldMapDialogBox, Component) {
    FIELDS(dialog);
}

bool WorldMapDialogBox::IsOpen() const {
    return dialog->IsOpen();
}

void WorldMapDialogBox::Close() {
    dialog->Close();
}

// The order matters: the place must be known before CurrentMap() or the vehicle test is used, and
// the events and flags must be settled before Draw_Roads() reads the maps. `maps` holds copies, so
// later changes leave the records of the screens alone.
void MenuWorldMap::Begin() {
    debugMode = false;
    maps.clear();
    for (const Ref<HXMapScreen>& screen : mapScreens) maps.push_back(screen->map);
    roadMap.assign(maps.size(), Ref<Object>());
    state = &MenuWorldMap::State_Default;

    EnterFirstMap();
    Save::lastEventScene.clear();
    Save::SaveToFile(Save::fileSlot);
    // Taken before the events are applied, so this copy keeps the requirements that they replace.
    renderedMap = maps;
    ApplyMapEvents();
    StoryFlagCheck();
    // Flags at exactly 1 go straight to the open value before the roads are drawn; 0 and higher
    // values stay.
    if (skipPathCreation) RaiseOpenedFlags();
    TakeIconRenderers();
    playerSpriteSet = SpriteSetOf(Save::character);
    vehicleMode = InVehicleLocations(currentLocation);

    CurrentMap().mapObj->SetActive(true);
    currentBGM = CurrentMap().music;
    if (!muteMusic) HXAudio::PlayMusic(currentBGM, 0);

    PlaceCityHallMarker();
    for (int m = 0; m < maps.Count(); ++m) Draw_Roads(m);
    PlaceGalleryMarker();
    UpdateTimeCapsules();
    Save::gameMode = HXGameMode::ADVENTURE;
    CheckStarCards();
}

// A file may name a map or a place that this map does not have, or a screen that the story has not opened
// yet: the first place of map 1 stands in.
void MenuWorldMap::EnterFirstMap() {
    currentMap = std::max(Save::lastMap, 1);
    currentLocation = Save::lastMapLocation;
    if (maps.HasIndex(currentMap) && maps[currentMap].locations.HasIndex(currentLocation) &&
        ScreenIsOpen(currentMap))
        return;
    // The fallback changes just the working position. `Save::lastMap` keeps its old value until
    // RememberPosition() runs.
    currentMap = 1;
    currentLocation = 0;
}

// Map 1 is open from the start, and a further screen once the story has raised the gate of an exit to it on
// a screen that is open.
bool MenuWorldMap::ScreenIsOpen(int screen) const {
    if (!maps.HasIndex(screen) || !maps.HasIndex(kFirstScreen)) return false;
    std::vector<bool> open(maps.size());
    open[kFirstScreen] = true;
    std::vector<int> reached{kFirstScreen};
    // Follows raised exits outward from map 1. If map 1 has a raised exit to 3, and 3 has one to
    // 5, both open; if the exit to 3 is not raised, 5 stays closed unless another open screen
    // leads there. A screen is marked when it is queued, so exits that lead back, such as 3 to 1,
    // cannot loop forever.
    while (!reached.empty()) {
        const int from = reached.back();
        reached.pop_back();
        for (const HXMapLocation& exit : maps[from].locations) {
            const int to = exit.pointers.mapID;
            if (!LeadsAway(exit.type) || !GateRaised(exit.requirements.self) || !maps.HasIndex(to) ||
                open[to])
                continue;
            open[to] = true;
            reached.push_back(to);
        }
    }
    return open[screen];
}

void MenuWorldMap::ApplyMapEvents() {
    for (const HXMapRequirementChanger& event : mapEvent) {
        // An event holds from its value upward: with a value of 2, a flag of 1 skips it while 2 or
        // 9 applies it. Where two events name the same place, the later one wins.
        if (Save::storyFlag[event.storyFlag] < event.storyFlagValue) continue;
        maps[event.mapToChange].locations[event.locationToChange].requirements = event.newRequirements;
    }
}

void MenuWorldMap::RaiseOpenedFlags() {
    for (std::uint8_t& flag : Save::storyFlag)
        if (flag == 1) flag = HXMapRequirement::kOpenFlag;
}

void MenuWorldMap::TakeIconRenderers() {
    // The renderers are told apart by position alone: the hero first, the shadow second. Inactive
    // ones are included so that a hidden renderer does not shift the order.
    const Array<Ref<SpriteRenderer>> renderers =
        playerIcon->GetAllInChildren<SpriteRenderer>(Inactive::Include);
    playerSpriteRenderer = renderers[0];
    playerShadowRenderer = renderers[1];
}

void MenuWorldMap::Tick() {
    if (!HXStage::IsPaused() && state != &MenuWorldMap::State_WaitForMenu)
        HXStage::UpdateMenuInput(state == &MenuWorldMap::State_WaitForMenu_ButCanPause);
    if (HXStage::objectsRegistered && state) state.Run(*this);
    // Tested after the state has run, so the camera is released in the tick that enters camera
    // mode and returns to the icon in the tick that leaves it.
    if (state != &MenuWorldMap::State_Camera) FollowIcon();
}

void MenuWorldMap::FollowIcon() {
    HXCamera& camera = *HXCamera::stageCamera;
    // Y falls going down the map. With a height of 600, a view of 360 and a centre of 180, the
    // camera stays between -180 and -420: an icon at -50 gives -180, one at -500 gives -420. On a
    // map shorter than the view the upper limit wins.
    const float lowest = -CurrentMap().mapHeight + camera.ySize * 0.5f;
    camera.ypos = std::min(-camera.yCenter, std::max(playerIcon->Position().y, lowest));
}

void MenuWorldMap::RememberPosition() {
    Save::lastMap = currentMap;
    Save::lastMapLocation = currentLocation;
}

void MenuWorldMap::AnimateIdle() {
    animTimer += HXStage::deltaTime * kIdleRate;
    SetPlayerSprite(false);
}

void MenuWorldMap::State_Default() {
    PlaceOnNode();
    animTimer += HXStage::deltaTime * kIdleRate;
    SetPlayerSprite(false);
    if (!Save::guardTutorialSeen && currentMap == guardTutorialMap &&
        currentLocation == guardTutorialLocation)
        OpenGuardTutorial();
    ShowHeader();
    ChangeIconSprite(CurrentNode(), 1);
    if (cutsceneCheck) {
        AdvanceBadgeTimer();
    } else {
        // A scene on the map has the hero's attention until it closes.
        const Ref<Object> waitingFor = targetMenu;
        CutsceneCheck();
        // A changed `targetMenu` is the sign that a scene has opened. Returning here keeps this
        // tick's input from also walking or opening a panel.
        if (targetMenu != waitingFor) return;
    }

    if (TryWalk()) return;
    const HXMenuInput& input = HXStage::menuInput;
    if (input.menuPause || input.cancel) {
        Action_Pause();
        return;
    }
    if (input.confirm) {
        Confirm();
    } else if (input.guardPress) {
        EnterCameraMode();
    }
}

void MenuWorldMap::OpenGuardTutorial() {
    // Without a template the target is empty, and State_WaitForMenu() hands the map back on its
    // next run.
    targetMenu = menuTutorialCheck ? Instantiate(menuTutorialCheck)->object : Ref<Object>();
    Save::guardTutorialSeen = true;
    RememberPosition();
    state = &MenuWorldMap::State_WaitForMenu;
}

void MenuWorldMap::Confirm() {
    const HXMapLocation& node = CurrentNode();
    const int self = node.requirements.self;
    switch (node.type) {
        case Type::HUB:
        case Type::STAGE:
        case Type::BATTLE:
            // A place with no gate of its own opens at once; otherwise its flag has to pass
            // Opens().
            if (self <= 0 || HXMapRequirement::Opens(Save::storyFlag[self])) OpenPanel();
            return;
        case Type::EXIT_PROMPT:
            // With gate 5 and its flag at 2 the prompt appears; at 9 or above, or with no gate,
            // the hero changes map directly.
            if (self >= 1 && Save::storyFlag[self] < kMissionPromptFlagLimit) {
                OpenMissionPrompt();
                return;
            }
            ChangeMap();
            return;
        case Type::EXIT: ChangeMap(); return;
        case Type::NONE: return;
    }
}

void MenuWorldMap::OpenPanel() {
    const HXMapLocation& node = CurrentNode();
    const Ref<MenuWorldMapConfirm> panel = Instantiate(menuConfirm);
    panel->targetLocation = node.icon;
    panel->selectedStageType = node.type;
    panel->selectedStageID = node.pointers.stageID;
    panel->stageName->GetTextMesh()->SetText(textLocation->GetTextMesh()->Text());
    // The panel knows the dialogue box through the `MapDialogBox` interface, so the component is
    // looked up on the object that carries the `PlayerDialog`.
    if (dialogBox) panel->dialogBox = dialogBox->object->Get<MapDialogBox>();
    targetMenu = panel->object;
    textHeader->SetActive(false);
    RememberPosition();
    state = &MenuWorldMap::State_WaitForMenu;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    SearchForDialog(node, node.type == Type::HUB ? hubDialog : menuDialog);
}

void MenuWorldMap::OpenMissionPrompt() {
    const Ref<MenuBasic> prompt = Instantiate(menuMissionConfirm);
    prompt->nextScene = missionConfirmScenes[CurrentNode().requirements.self];
    targetMenu = prompt->object;
    textHeader->SetActive(false);
    RememberPosition();
    state = &MenuWorldMap::State_WaitForMenu;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void MenuWorldMap::ChangeMap() {
    StartTransition(HXTransitionTypes::LOCAL_WIPE, kWipeSpeed, "");
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    // `currentBGM` is left alone here because State_MapTransition() makes the same comparison to
    // decide whether to start the new track.
    if (maps[CurrentNode().pointers.mapID].music != currentBGM) HXAudio::FadeMusic(kMusicFade);
    movementTimer = 0;
    state = &MenuWorldMap::State_MapTransition;
}

// Looking around keeps the roads and places in view: they are what the player looks for.
void MenuWorldMap::EnterCameraMode() {
    textHeader->SetActive(false);
    cameraBorder->SetActive(true);
    state = &MenuWorldMap::State_Camera;
    // In camera mode this field is the scroll speed, while in a map change it counts ticks, so it
    // is cleared on the way in and out.
    movementTimer = 0;
    HXAudio::PlaySfx(HXAudio::SFX_CHECKPOINT);
}

void MenuWorldMap::LeaveCameraMode() {
    textHeader->SetActive(true);
    cameraBorder->SetActive(false);
    state = &MenuWorldMap::State_Default;
    movementTimer = 0;
}

void MenuWorldMap::State_Camera() {
    AnimateIdle();
    const HXMenuInput& input = HXStage::menuInput;
    HXCamera& camera = *HXCamera::stageCamera;
    const float t = HXStage::deltaTime;
    // At one tick per call the speed grows by 0.15 and reaches its cap of 5 on the 34th call.
    // Holding both directions or neither resets it.
    const auto speedUp = [&] { movementTimer = std::min(movementTimer + t * kScrollAccel, kScrollMax); };
    if (input.downHold == input.upHold) {
        movementTimer = 0;
    } else if (input.downHold) {
        speedUp();
        camera.ypos =
            std::max(camera.ypos - movementTimer * t, -CurrentMap().mapHeight + camera.ySize * 0.5f);
    } else {
        speedUp();
        camera.ypos = std::min(camera.ypos + movementTimer * t, -camera.yCenter);
    }
    if (input.guardPress || input.confirm || input.cancel) LeaveCameraMode();
}

void MenuWorldMap::State_MapTransition() {
    AnimateIdle();
    if (movementTimer < kMapChangeTicks) {
        movementTimer += HXStage::deltaTime;
        return;
    }
    // Copied by value, because CurrentNode() depends on `currentMap`: once that changes, a fresh
    // read would give a place on the new screen and the wrong `locationID`.
    const HXMapPointer exit = CurrentNode().pointers;
    CurrentMap().mapObj->SetActive(false);
    currentMap = exit.mapID;
    currentLocation = exit.locationID;
    CurrentMap().mapObj->SetActive(true);
    movementTimer = 0;
    state = &MenuWorldMap::State_Default;
    if (CurrentMap().music == currentBGM) return;
    currentBGM = CurrentMap().music;
    if (!muteMusic) HXAudio::PlayMusic(currentBGM, 0);
}

void MenuWorldMap::State_WaitForMenu() {
    PlaceOnNode();
    AnimateIdle();
    if (targetMenu) return;
    textHeader->SetActive(true);
    // Raises the timer to at least 10 and never lowers it: 4 becomes 10, 18 stays.
    badgeCheckTimer = std::max(badgeCheckTimer, kBadgeCheckHold);
    if (newMission) {
        // What paused it hands it back; without a pause menu nothing else would.
        newMission->object->SetActive(true);
        targetMenu = newMission->object;
        state = &MenuWorldMap::State_WaitForMenu_ButCanPause;
    } else {
        state = &MenuWorldMap::State_Default;
    }
}

void MenuWorldMap::State_WaitForMenu_ButCanPause() {
    PlaceOnNode();
    AnimateIdle();
    // A missions menu that is gone, even one that went at once, hands the map back.
    if (!newMission) {
        targetMenu = {};
        textHeader->SetActive(true);
        state = &MenuWorldMap::State_Default;
        return;
    }
    // Only the pause is read afresh here (the missions menu reads the rest), so Escape is asked of the
    // keyboard.
    const bool escaped = Input::Key(KeyCode::Escape).pressed && !newMission->TakesCancel();
    const bool pauses = HXStage::menuInput.menuPause || escaped;
    // A busy missions menu blocks pausing, and Escape does not count as pause while that menu uses
    // cancel itself.
    if (newMission->Busy() || !pauses) return;
    Action_Pause();
    // Hidden, not destroyed: `newMission` stays set, which is how State_WaitForMenu() knows to
    // bring it back after the pause.
    newMission->object->SetActive(false);
}

void MenuWorldMap::Action_Pause() {
    RememberPosition();
    // If no menu comes back, the target is empty and State_WaitForMenu() restores the header and
    // the map.
    targetMenu = OpenSubMenu(menuPause);
    if (targetMenu)
        if (const Ref<MapPauseMenu> pause = targetMenu->GetInChildren<MapPauseMenu>(Inactive::Include))
            pause->worldMap = this;
    textHeader->SetActive(false);
    state = &MenuWorldMap::State_WaitForMenu;
    HXAudio::PlayMenuSfx(HXAudio::SFX_PAUSE);
}

}  // namespace headlong
