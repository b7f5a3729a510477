#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/framework/sub_menu_opener.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/hx_music_track.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

class Animator;
class AudioClip;
class ColorShifter;
class MenuButtonGraphic;
class MenuText;
class MenuWorldMapConfirm;
class SpriteRenderer;

/// One tile of the classic map: a stage or a hub, and its neighbours by direction (-1 for none).
struct MenuClassicTile {
    int stageID = 0;  ///< Of the hub, when it is one.
    bool hub = false;
    Ref<SpriteRenderer> icon;  ///< Shown once revealed; the cursor stands on it.
    Ref<Object> background;
    Asset<AudioClip> bgm;
    Ref<SpriteRenderer> lockedPanel;  ///< Optional; goes once unlocked.
    bool needsTimeCapsules = false;   ///< It counts capsules found instead of star cards.
    Array<int> stageRequirement;      ///< Tiles; clearing one, and standing on it, reveals this one.
    int starCardRequirement = 0;
    Ref<MenuText> starCardText;  ///< Optional.
    int hudVinylID = -1;         ///< Its music track minus one; -1 for none.
    HXPowerup hudChestItem = HXPowerup::NONE;
    int up = -1;
    int down = -1;
    int left = -1;
    int right = -1;

    static void Describe(Description<MenuClassicTile>& type);

    bool Revealed() const;
    /// Time capsules found, or star cards.
    int Count() const;
    bool Unlocked() const { return Count() >= starCardRequirement; }
};

/// The map of classic mode: a cursor on a graph of stages and hubs. Clearing a stage reveals the tiles that
/// wait on it, with a trail of sparkles and a ring; a tile behind star cards opens once there are enough.
/// From here the player starts a stage, enters a hub, pauses or shops.
class MenuClassic final : public Component, public SubMenuOpener {
public:
    static constexpr float kIntroTicks = 20;
    static constexpr float kCapsuleRiseK = 30;
    static constexpr float kCapsuleSparkleEvery = 10;
    static constexpr float kCapsuleSparkleUntil = 40;
    static constexpr float kCapsuleBurstAt = 40;
    static constexpr float kCapsuleEnd = 70;
    static constexpr float kCapsuleArrival = 2;  ///< Pixels below the centre that count as there.
    static constexpr float kBurstGrowth = 0.1f;  ///< Of scale, and of alpha, per tick.
    static constexpr int kBurstSparkles = 10;
    static constexpr float kSparkleDecel = 0.1f;
    static constexpr float kTrailSparkleEvery = 2;
    static constexpr float kRevealHold = 40;
    static constexpr float kRingRadius = 360;
    static constexpr float kRingWidth = 8;
    static constexpr float kMoveHold = 40;  ///< Ticks on a new tile before its picture and music come.
    static constexpr float kCameraK = 10;
    static constexpr float kFadeDone = 360;
    static constexpr float kMusicFade = 0.02f;
    static constexpr float kBadgeCheckAt = 25;
    static constexpr std::uint8_t kCapsuleOpened = 2;
    static constexpr int kBlank = -1;  ///< No icon shown.
    enum Collectible { HUD_CLEAR, HUD_VINYL, HUD_CHEST };
    enum CollectibleSprite { NOT_CLEARED, CLEARED, VINYL_MISSING, VINYL_OWNED, CHEST_MISSING, CHEST_OWNED };

    HXObjectState state;
    Array<MenuClassicTile> stages;  ///< Tile 0 is never hidden.
    Ref<Object> playerIcon;
    Ref<Animator> playerIconAnimator;  ///< "Cursor1" at rest, "Cursor2" along a trail.
    Ref<Object> playerUpArrow;
    Ref<Object> playerDownArrow;
    Ref<Object> playerLeftArrow;
    Ref<Object> playerRightArrow;
    float playerWalkSpeed = 4;  ///< Pixels per tick of the reveal trail.
    Ref<Object> textHeader;
    Ref<MenuText> textLocation;
    Ref<MenuText> textRecord;
    Ref<MenuButtonGraphic> pfButton;  ///< Templates.
    Ref<MenuText> pfText;
    Array<Ref<Object>> buttonIcons;  ///< Where the prompts for jump, guard and attack go.
    Array<Ref<SpriteRenderer>> hudCollectibles;
    Array<Asset<Sprite>> hudCollectibleSprites;  ///< By `CollectibleSprite`.
    int tutorialID = 0;                          ///< Revealed at every start.
    int timecapsuleStage = 0;                    ///< The tile whose clear brings the capsule.
    int stageCapsuleID = 0;
    Ref<Object> stageCapsuleObject;
    Ref<SpriteRenderer> stageCapsuleFlash;
    Asset<AudioClip> sfxCapsuleAppear;
    Asset<AudioClip> sfxCapsuleGet;
    bool capsulePoofed = false;
    float capsuleStartY = 0;
    float sparkleTimer = 0;
    Ref<MenuWorldMapConfirm> menuConfirm;  ///< Templates.
    Ref<Object> menuPause;
    Ref<Object> menuShop;  ///< Gets this map as its `parentMenu`.
    Ref<Object> menuTimeCapsule;
    Ref<ColorShifter> fadeIn;
    Ref<ColorShifter> fadeOut;
    Array<HXPowerup> itemsForSale;
    Array<int> itemCosts;
    Array<int> starCardRequirements;
    Array<HXMusicTrack> musicForSale;
    Array<int> musicStarCardRequirements;
    Asset<AudioClip> bgmClassic;
    Asset<AudioClip> bgmShop;
    Asset<AudioClip> sfxTrail;
    Asset<AudioClip> sfxStageReveal;
    bool debugMode = false;

    int currentTile = 0;
    Vec2 startPosition;
    Vec2 endPosition;
    float movementTimer = 0;
    int targetToReveal = -1;
    float genericTimer = 0;
    float particleTimer = 0;
    Array<Ref<MenuButtonGraphic>> buttons;
    bool resetMusic = false;  ///< The shop's music has replaced the map's.
    bool newMusic = false;    ///< A change of music waits for the fade.
    float swapTimer = 0;      ///< Ticks before the tile's picture and music may come.
    Ref<Object> currentBG;
    Ref<Object> lastBG;
    float badgeCheckTimer = 0;

    static void Describe(Description<MenuClassic>& type);

    void Begin() override;
    void Tick() override;

    void State_Intro();
    void State_Capsule();
    void State_Default();
    void State_StageReveal();
    void State_Move();
    void State_WaitForMenu();

    int StageRevealCheck();
    void UpdateHeader();
    void UpdateIcons();
    void UpdateArrows();

    MenuClassicTile& Current() { return stages[currentTile]; }
    bool Cleared(const MenuClassicTile& tile) const;

private:
    void FollowCursor();
    void SwapTile();
    void FinishFades();
    void RestartMusic();
    void RunBadgeChecks();
    void MoveCursor();
    void OpenMenu(Ref<Object> menu, bool shopMusic);
    void OpenConfirm();
    void ShowArrows(bool shown);
    void SpawnSparkle(Vec2 at, Vec2 velocity);
    void OpenCapsule(Vec2 at);
};

}  // namespace headlong
