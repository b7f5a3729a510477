#include "game/hub/map/menu_world_map.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/items/effects/dust.hpp"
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

constexpr int kOpenFlag = 2;
constexpr int kBlank = -1;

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

/// A node's own gate is open: 0 always, a flag once it reaches 2.
bool Shown(const HXMapLocation& node) {
    const int self = node.requirements.self;
    return self == 0 || (self > 0 && Save::storyFlag[self] >= kOpenFlag);
}

Vec3 IconPosition(const HXMapLocation& node) {
    return node.icon->object->Position();
}

}  // namespace

DESCRIBE_CLASS(MenuWorldMap, Component) {
    FIELDS(mapScreens, playerIcon, playerSprite, pfRoad, pfRoadLine, playerWalkSpeed, textHeader,
           textLocation);
    FIELDS(textRecord, cameraBorder, guardTutorialMap, guardTutorialLocation, CityHallFlag, CityHallMap,
           CityHallLocation);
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

void MenuWorldMap::Begin() {
    debugMode = false;
    maps.clear();
    for (const Ref<HXMapScreen>& screen : mapScreens) maps.push_back(screen->map);
    roadMap.assign(maps.size(), Ref<Object>());
    state = &MenuWorldMap::State_Default;

    EnterFirstMap();
    Save::lastEventScene.clear();
    Save::SaveToFile(Save::fileSlot);
    renderedMap = maps;
    ApplyMapEvents();
    StoryFlagCheck();
    if (skipPathCreation) RaiseOpenedFlags();
    TakeIconRenderers();
    playerSpriteSet = SpriteSetOf(Save::character);
    vehicleMode = InVehicleLocations(currentLocation);

    CurrentMap().mapObj->SetActive(true);
    currentBGM = CurrentMap().music;
    if (!muteMusic) HXAudio::PlayMusic(currentBGM, 0);

    PlaceCityHallMarker();
    for (int m = 0; m < maps.Count(); ++m) Draw_Roads(m);
    UpdateTimeCapsules();
    Save::gameMode = HXGameMode::ADVENTURE;
    CheckStarCards();
}

// A file may name a map or a place that this map does not have: the first place of map 1 stands in.
void MenuWorldMap::EnterFirstMap() {
    currentMap = std::max(Save::lastMap, 1);
    currentLocation = Save::lastMapLocation;
    if (maps.HasIndex(currentMap) && maps[currentMap].locations.HasIndex(currentLocation)) return;
    currentMap = 1;
    currentLocation = 0;
}

void MenuWorldMap::ApplyMapEvents() {
    for (const HXMapRequirementChanger& event : mapEvent) {
        if (Save::storyFlag[event.storyFlag] < event.storyFlagValue) continue;
        maps[event.mapToChange].locations[event.locationToChange].requirements = event.newRequirements;
    }
}

void MenuWorldMap::RaiseOpenedFlags() {
    for (std::uint8_t& flag : Save::storyFlag)
        if (flag == 1) flag = kOpenFlag;
}

void MenuWorldMap::TakeIconRenderers() {
    const Array<Ref<SpriteRenderer>> renderers =
        playerIcon->GetAllInChildren<SpriteRenderer>(Inactive::Include);
    playerSpriteRenderer = renderers[0];
    playerShadowRenderer = renderers[1];
}

void MenuWorldMap::Tick() {
    if (HXStage::state != HXStageState::STATE_PAUSED && state != &MenuWorldMap::State_WaitForMenu)
        HXStage::UpdateMenuInput(state == &MenuWorldMap::State_WaitForMenu_ButCanPause);
    if (HXStage::objectsRegistered && state) state.Run(*this);
    if (state != &MenuWorldMap::State_Camera) FollowIcon();
}

void MenuWorldMap::FollowIcon() {
    HXCamera& camera = *HXCamera::stageCamera;
    const float lowest = -CurrentMap().mapHeight + camera.ySize * 0.5f;
    camera.ypos = std::min(-camera.yCenter, std::max(playerIcon->Position().y, lowest));
}

void MenuWorldMap::RememberPosition() {
    Save::lastMap = currentMap;
    Save::lastMapLocation = currentLocation;
}

void MenuWorldMap::PlaceOnNode() {
    playerIcon->SetPosition(IconPosition(CurrentNode()) + playerOffset);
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
        if (targetMenu != waitingFor) return;
    }

    if (TryWalk()) return;
    const HXMenuInput& input = HXStage::menuInput;
    if (input.pause || input.cancel) {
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
    targetMenu = menuTutorialCheck ? Instantiate(menuTutorialCheck)->object : Ref<Object>();
    Save::guardTutorialSeen = true;
    RememberPosition();
    state = &MenuWorldMap::State_WaitForMenu;
}

void MenuWorldMap::ShowHeader() {
    const HXMapLocation& node = CurrentNode();
    const bool open = Shown(node);
    textLocation->GetTextMesh()->SetText(open ? node.icon->paragraph[0] : std::string());
    ShowRecord(node, open);
}

void MenuWorldMap::ShowMarker(Collectible slot, int sprite) {
    SpriteRenderer& marker = *hudCollectibles[slot];
    marker.object->SetActive(sprite != kBlank);
    if (sprite != kBlank) marker.sprite = hudCollectibleSprites[sprite];
}

void MenuWorldMap::ShowRecord(const HXMapLocation& node, bool open) {
    const HXMapPointer& at = node.pointers;
    TextMesh& record = *textRecord->GetTextMesh();
    if (node.type == Type::HUB) {
        record.SetText("Hub");
        const bool arena = at.stageID == kHubWithChallenge;
        ShowMarker(HUD_CLEAR, !arena                                          ? kBlank
                              : Save::challengeRecord[kHubWithChallenge] >= 1 ? CLEARED
                                                                              : NOT_CLEARED);
        ShowMarker(HUD_VINYL, kBlank);
        ShowMarker(HUD_CHEST, kBlank);
        return;
    }
    if ((node.type == Type::STAGE || node.type == Type::BATTLE) && open) {
        const int time = Save::timeRecord[at.stageID];
        record.SetText(HXStage::TimeToString(time));
        ShowMarker(HUD_CLEAR, time >= 1 ? CLEARED : NOT_CLEARED);
        ShowMarker(HUD_VINYL, at.hudVinylID < 0                      ? kBlank
                              : Save::musicTracks[at.hudVinylID + 1] ? VINYL_OWNED
                                                                     : VINYL_MISSING);
        ShowMarker(HUD_CHEST, at.hudChestItem == HXPowerup::NONE                        ? kBlank
                              : Save::inventory[static_cast<int>(at.hudChestItem)] != 0 ? CHEST_OWNED
                                                                                        : CHEST_MISSING);
        return;
    }
    record.SetText("");
    ShowMarker(HUD_CLEAR, kBlank);
    ShowMarker(HUD_VINYL, kBlank);
    ShowMarker(HUD_CHEST, kBlank);
}

// The first direction pressed is the one taken: a closed road stops there, and the others are not tried.
bool MenuWorldMap::TryWalk() {
    const HXMenuInput& input = HXStage::menuInput;
    const HXMapLocation& node = CurrentNode();
    const HXMapRequirement& gates = node.requirements;
    const struct {
        bool pressed;
        int neighbour;
        int gate;
    } roads[] = {{input.up, node.up, gates.up},
                 {input.down, node.down, gates.down},
                 {input.left, node.left, gates.left},
                 {input.right, node.right, gates.right}};
    for (int direction = DIR_UP; direction <= DIR_RIGHT; ++direction) {
        const auto& road = roads[direction];
        if (!road.pressed) continue;
        if (road.neighbour < 0 || !HXMapRequirement::Walkable(road.gate)) return false;
        ChangeIconSprite(node, 0);
        previousLocation = currentLocation;
        lastDirection = direction;
        currentLocation = road.neighbour;
        animTimer = 0;
        Walk();
        return true;
    }
    return false;
}

void MenuWorldMap::Confirm() {
    const HXMapLocation& node = CurrentNode();
    const int self = node.requirements.self;
    switch (node.type) {
        case Type::HUB:
        case Type::STAGE:
        case Type::BATTLE:
            if (self <= 0 || Save::storyFlag[self] >= kOpenFlag) OpenPanel();
            return;
        case Type::EXIT_PROMPT:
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
    if (maps[CurrentNode().pointers.mapID].music != currentBGM) HXAudio::FadeMusic(kMusicFade);
    movementTimer = 0;
    state = &MenuWorldMap::State_MapTransition;
}

void MenuWorldMap::EnterCameraMode() {
    textHeader->SetActive(false);
    roadMap[currentMap]->SetActive(false);
    cameraBorder->SetActive(true);
    state = &MenuWorldMap::State_Camera;
    movementTimer = 0;
    HXAudio::PlaySfx(HXAudio::SFX_CHECKPOINT);
}

void MenuWorldMap::LeaveCameraMode() {
    textHeader->SetActive(true);
    roadMap[currentMap]->SetActive(true);
    cameraBorder->SetActive(false);
    state = &MenuWorldMap::State_Default;
    movementTimer = 0;
}

bool MenuWorldMap::InVehicleLocations(int location) const {
    const Array<int>& listed = maps[currentMap].vehicleLocations;
    return std::ranges::find(listed, location) != listed.end();
}

void MenuWorldMap::PlayTripSound(bool vehicle) {
    bool& played = vehicle ? flightSound : walkSound;
    if (played) return;
    HXAudio::PlaySfx(vehicle ? CurrentMap().sfxVehicle : sfxWalk);
    played = true;
}

void MenuWorldMap::Walk() {
    if (previousLocation < 0) {
        vehicleMode = false;
    } else {
        const Array<int>& listed = CurrentMap().vehicleLocations;
        const auto ends = std::ranges::count_if(
            listed, [this](int at) { return at == currentLocation || at == previousLocation; });
        vehicleMode = ends > 1;
    }
    PlayTripSound(vehicleMode);
    startPoint = playerIcon->Position();
    endPoint = IconPosition(CurrentNode()) + playerOffset;
    movementTimer = 0;
    state = &MenuWorldMap::State_Walking;
}

void MenuWorldMap::State_Walking() {
    const float t = HXStage::deltaTime;
    const float distance = Distance(Vec2(startPoint), Vec2(endPoint));
    movementTimer = distance > 0 ? Clamp(movementTimer + playerWalkSpeed / distance * t, 0.0f, 1.0f) : 1;
    const float lastX = playerIcon->Position().x;
    const Vec2 at = Vec2(startPoint) + (Vec2(endPoint) - Vec2(startPoint)) * movementTimer;
    playerIcon->SetPosition(Vec3(at, 0));
    if (at.x < lastX)
        playerIcon->SetLocalScale(Vec3(-1, 1, 1));
    else if (at.x > lastX)
        playerIcon->SetLocalScale(Vec3(1, 1, 1));

    if (!vehicleMode) {
        dustTimer += playerWalkSpeed * t;
        animTimer += t * kWalkRate;
    }
    if (dustTimer >= kDustEvery) {
        dustTimer -= kDustEvery;
        if (const Ref<Dust> dust = Dust::Spawn(at.x, at.y - kDustDrop))
            dust->scale = Vec3(kDustScale, kDustScale, 1);
    }
    if (movementTimer >= 1) {
        const HXMapLocation& node = CurrentNode();
        if (node.requirements.skipIfLocked) {
            const HXMapRequirement& gates = node.requirements;
            const int skips[] = {gates.skipUp, gates.skipDown, gates.skipLeft, gates.skipRight};
            previousLocation = currentLocation;
            currentLocation = skips[lastDirection];
            Walk();
            return;
        }
        Arrive();
    }
    if (animTimer >= kFootstepFrames) {
        animTimer -= kFootstepFrames;
        HXAudio::PlaySfx(sfxWalk);
    }
    SetPlayerSprite(true);
}

void MenuWorldMap::Arrive() {
    vehicleMode = InVehicleLocations(currentLocation);
    animTimer = 0;
    movementTimer = 0;
    flightSound = walkSound = false;
    state = &MenuWorldMap::State_Default;
    HXAudio::PlaySfx(sfxStage);
}

void MenuWorldMap::State_Camera() {
    AnimateIdle();
    const HXMenuInput& input = HXStage::menuInput;
    HXCamera& camera = *HXCamera::stageCamera;
    const float t = HXStage::deltaTime;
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
    if (newMission->Busy() || !HXStage::menuInput.pause) return;
    Action_Pause();
    newMission->object->SetActive(false);
}

void MenuWorldMap::Action_Pause() {
    RememberPosition();
    targetMenu = OpenSubMenu(menuPause);
    if (targetMenu)
        if (const Ref<MapPauseMenu> pause = targetMenu->GetInChildren<MapPauseMenu>(Inactive::Include))
            pause->worldMap = this;
    textHeader->SetActive(false);
    state = &MenuWorldMap::State_WaitForMenu;
    HXAudio::PlayMenuSfx(HXAudio::SFX_PAUSE);
}

void MenuWorldMap::SetPlayerSprite(bool walking) {
    SpriteRenderer& sprite = *playerSpriteRenderer;
    SpriteRenderer& shadow = *playerShadowRenderer;
    if (vehicleMode) {
        const HXMap& map = CurrentMap();
        const bool vadod =
            Save::character == HXCharacterID::VADOD || Save::character == HXCharacterID::DIZIRADAV;
        sprite.sprite = map.vehicle[vadod ? 1 : 0];
        if (map.waterVehicle) {
            shadow.sprite = {};
            sprite.object->SetLocalPosition(Vec3(0, 0, 0));
        } else {
            shadow.sprite = sprite.sprite;
            sprite.object->SetLocalPosition(Vec3(0, kFloatHeight * SinDeg(2 * HXStage::platformTimer), 0));
        }
        return;
    }
    const float frame =
        walking ? animTimer + kIdleFrames : std::fmod(animTimer, static_cast<float>(kIdleFrames));
    sprite.sprite = playerSprite[playerSpriteSet + 4 * static_cast<int>(frame)];
    shadow.sprite = {};
    sprite.object->SetLocalPosition(Vec3(0, 0, 0));
}

void MenuWorldMap::ChangeIconSprite(const HXMapLocation& node, int offset) {
    int base = 0;
    switch (node.type) {
        case Type::STAGE: base = SPRITE_STAGE; break;
        case Type::HUB: base = SPRITE_HUB; break;
        case Type::BATTLE: base = SPRITE_BATTLE; break;
        default: return;
    }
    node.icon->object->Get<SpriteRenderer>()->sprite = mapSprites[base + offset];
}

}  // namespace headlong
