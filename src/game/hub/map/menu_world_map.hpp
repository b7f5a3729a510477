#pragma once

#include <cstdint>
#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/hub/map/map_records.hpp"
#include "game/hub/map/map_seams.hpp"
#include "game/menus/framework/sub_menu_opener.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {

class AudioClip;
class CutsceneDialog;
class HXDialog;
class LineRenderer;
class MenuBasic;
class MenuText;
class MenuTutorialPrompt;
class MenuWorldMapConfirm;
class PlayerDialog;
class SpriteRenderer;

/// The adventure's world map: the hero's icon stands on a place of one map screen and walks the roads
/// that the story has opened. From a place the player opens its stage or hub, takes an exit to the next
/// screen, pauses, or looks around the screen. The roads and the "new" markers are laid once, as the
/// map opens.
class MenuWorldMap final : public Component, public SubMenuOpener {
public:
    static constexpr int SPRITE_STAGE = 0;
    static constexpr int SPRITE_HUB = 2;
    static constexpr int SPRITE_BATTLE = 4;
    static constexpr int D_ZERIV = 0;
    static constexpr int D_VADOD = 1;
    static constexpr int D_DADAZ = 2;
    static constexpr int D_RERIR = 3;
    static constexpr int ROAD_CORNER = 0;
    static constexpr int ROAD_DOT = 1;
    static constexpr int DIR_UP = 0;
    static constexpr int DIR_DOWN = 1;
    static constexpr int DIR_LEFT = 2;
    static constexpr int DIR_RIGHT = 3;

    static constexpr int kIdleFrames = 12;
    static constexpr float kIdleRate = 0.15f;  ///< Icon frames per tick.
    static constexpr float kWalkRate = 0.25f;
    static constexpr float kFootstepFrames = 4;
    static constexpr float kDustEvery = 15;  ///< Units walked.
    static constexpr float kDustDrop = 12;
    static constexpr float kDustScale = 0.5f;
    static constexpr float kScrollAccel = 0.15f;
    static constexpr float kScrollMax = 5;
    static constexpr float kMapChangeTicks = 24;
    static constexpr float kWipeSpeed = 48;
    static constexpr float kMusicFade = 0.03f;
    static constexpr float kBadgeCheckHold = 10;
    static constexpr float kFloatHeight = 4;  ///< Of a vehicle's bob.
    static constexpr float kRoadDotSpacing = 8;
    static constexpr int kHubWithChallenge = 4;
    static constexpr int kMissionPromptFlagLimit = 9;
    static constexpr float kBadgeCheckTicks = 25;
    enum Collectible { HUD_CLEAR, HUD_VINYL, HUD_CHEST };
    enum CollectibleSprite { NOT_CLEARED, CLEARED, VINYL_MISSING, VINYL_OWNED, CHEST_MISSING, CHEST_OWNED };

    HXObjectState state;
    Array<Ref<HXMapScreen>> mapScreens;  ///< By map number.
    Array<HXMap> maps;
    Ref<Object> playerIcon;
    Array<Asset<Sprite>> playerSprite;  ///< Sprite set + 4 x frame: 12 idle frames, then 4 walking.
    Array<Ref<Object>> pfRoad;          ///< Templates: corner, dot.
    Array<Ref<LineRenderer>> pfRoadLine;
    float playerWalkSpeed = 2;  ///< Units per tick.
    Ref<Object> textHeader;
    Ref<MenuText> textLocation;
    Ref<MenuText> textRecord;
    Ref<Object> cameraBorder;
    int guardTutorialMap = 0;
    int guardTutorialLocation = 0;
    int CityHallFlag = 0;
    int CityHallMap = 0;
    int CityHallLocation = 0;
    /// The Gallery's place, off the road beside the museum: marked as new until an exhibit there is unveiled.
    int galleryMap = 0;
    int galleryLocation = -1;  ///< None while below 0.
    Array<HXMap> renderedMap;
    Array<HXMapRequirementChanger> mapEvent;
    Array<std::string> missionConfirmScenes;  ///< By the own gate of a mission prompt.
    Array<Asset<Sprite>> mapSprites;          ///< Stage, hub and battle, each idle then highlighted.
    Ref<Object> newIcon;
    Array<Ref<SpriteRenderer>> hudCollectibles;
    Array<Asset<Sprite>> hudCollectibleSprites;
    Ref<MenuWorldMapConfirm> menuConfirm;  ///< Templates.
    Ref<Object> menuPause;
    Ref<CutsceneDialog> menuCutscene;
    Ref<Object> menuMissionSelectA;
    Ref<Object> menuMissionSelectB;
    Ref<MenuBasic> menuMissionConfirm;
    Ref<MenuTutorialPrompt> menuTutorialCheck;
    Ref<HXDialog> dialogSystem;
    Ref<PlayerDialog> dialogBox;
    Array<HXMapDialog> menuDialog;  ///< By stage id.
    Array<HXMapDialog> hubDialog;   ///< By hub id.
    Array<HXCutscene> cutscenes;
    Array<int> timeCapsuleObtainMaps;
    Array<int> timeCapsuleObtainLocations;
    Array<int> timeCapsuleDiscoverMaps;
    Array<int> timeCapsuleDiscoverLocations;
    Array<int> timeCapsuleTerminalMaps;
    Array<int> timeCapsuleTerminalLocations;
    Array<int> timeCapsuleTerminalStoryReqs;
    Array<int> timeCapsuleMaps;
    Array<int> timeCapsuleLocations;
    Asset<AudioClip> sfxWalk;
    Asset<AudioClip> sfxStage;
    bool debugMode = false;
    int debugLastMap = 0;
    int debugLastMapLocation = 0;
    Array<std::uint8_t> debugStoryFlag;
    Array<int> debugTimeRecord;
    Array<std::uint8_t> debugTimeRank;
    Array<bool> debugMusicTracks;
    Array<std::uint8_t> debugTimeCapsules;
    HXCharacterID character = HXCharacterID::ZERIV;
    int crystals = 0;
    int goldGems = 0;
    bool muteMusic = false;
    bool skipPathCreation = false;

    int playerSpriteSet = 4;
    Ref<SpriteRenderer> playerSpriteRenderer;
    Ref<SpriteRenderer> playerShadowRenderer;
    float animTimer = 0;
    float dustTimer = 0;
    bool vehicleMode = false;
    bool flightSound = false;
    bool walkSound = false;
    int currentMap = 1;
    int currentLocation = 0;
    int previousLocation = -1;
    Vec3 playerOffset = Vec3(0, 12, 0);
    Vec3 startPoint;
    Vec3 endPoint;
    float movementTimer = 0;
    float badgeCheckTimer = 0;
    Asset<AudioClip> currentBGM;
    int lastDirection = DIR_UP;
    Array<Ref<Object>> roadMap;
    bool skipLocation = false;
    bool cutsceneCheck = false;
    bool missionMenuActive = false;
    Ref<MapMissionMenu> newMission;

    static void Describe(Description<MenuWorldMap>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Walking();
    void State_Camera();
    void State_MapTransition();
    void State_WaitForMenu();
    void State_WaitForMenu_ButCanPause();

    void SetPlayerSprite(bool walking);
    void ChangeIconSprite(const HXMapLocation& node, int offset);
    void Walk();
    void Action_Pause();

    void StoryFlagCheck();
    void CutsceneCheck();
    void SearchForDialog(const HXMapLocation& node, const Array<HXMapDialog>& dialogArray);
    void Dialog(int scene, int line);
    void RestrictStoryArc();

    void Draw_Roads(int m);
    void DrawRoadDots(int m, Vec3 start, Vec3 end, HXMapLocationType startType, HXMapLocationType endType,
                      bool drawCorners);

    HXMap& CurrentMap() { return maps[currentMap]; }
    HXMapLocation& CurrentNode() { return CurrentMap().locations[currentLocation]; }

private:
    void ApplyMapEvents();
    void RaiseOpenedFlags();
    void TakeIconRenderers();
    void EnterFirstMap();
    /// The story has opened the way to it.
    bool ScreenIsOpen(int screen) const;
    void PlaceCityHallMarker();
    void PlaceGalleryMarker();
    void UpdateTimeCapsules();
    void MarkNodes(const Array<int>& mapsOf, const Array<int>& locationsOf, int count);
    void PlaceNewMarker(const HXMapLocation& node);
    void RememberPosition();
    void PlaceOnNode();
    void AnimateIdle();
    void ShowHeader();
    void ShowRecord(const HXMapLocation& node, bool open);
    void ShowMarker(Collectible slot, int sprite);
    bool TryWalk();
    void Confirm();
    void OpenPanel();
    void OpenMissionPrompt();
    void ChangeMap();
    void EnterCameraMode();
    void LeaveCameraMode();
    void FollowIcon();
    void Arrive();
    bool InVehicleLocations(int location) const;
    void PlayTripSound(bool vehicle);
    void OpenGuardTutorial();
    void OpenMissions(const Ref<Object>& menuTemplate);
    void AdvanceBadgeTimer();
    void RunBadgeChecks();
    void CheckStarCards();
    void StartStoryScene(const std::string& scene);
};

/// The world map's dialogue box as the stage panel sees it: it stands beside the `PlayerDialog`.
class WorldMapDialogBox final : public MapDialogBox {
public:
    Ref<PlayerDialog> dialog;

    static void Describe(Description<WorldMapDialogBox>& type);

    bool IsOpen() const override;
    void Close() override;
};

}  // namespace headlong
