#pragma once

#include <string>

#include "engine/base/asset.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/extras/photo_files.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class Camera;
class HXCameraFit;
class HXPlayer;
class MenuCursor;
class MenuOption;
class RenderTexture;
class SpriteRenderer;

/// The special pictures a hero can strike for a photo, and what she showed before the first.
struct MenuPhotoPose {
    Array<Asset<Sprite>> groundSprites;
    Array<Asset<Sprite>> airSprites;
    Asset<Sprite> savedSprite;
    Asset<Sprite> savedChildSprite;

    static void Describe(Description<MenuPhotoPose>& type);
};

/// Photo mode, opened from the pause menu: the hero holds still, strikes a pose or two, and the stage's
/// picture, without the HUD, goes into the album as a 640 by 360 photo, which is shown beside the menu.
/// Timers count unscaled ticks, since the stage stands still meanwhile.
class MenuPhoto final : public Component {
public:
    using Format = PhotoFormat;

    static constexpr int OPTION_POSE = 0;
    static constexpr int OPTION_PHOTO = 1;
    static constexpr int OPTION_ALBUM = 2;
    static constexpr float kCancelLock = 10;  ///< Ticks.
    static constexpr float kHideTicks = 10;   ///< That hidden objects are gone from the stage's picture.
    static constexpr float kAfterPhotoLock = 30;
    static constexpr float kCaptureSize = 180;  ///< Half the native height: one unit a pixel.
    static constexpr float kCursorGap = 32;
    /// Pixels the panels go down from the top corners to the bottom ones, for a hero high in the view.
    static constexpr float kDropBelowHero = 200;

    HXObjectState state;
    Array<Ref<MenuOption>> menuOptions;  ///< Pose, photo, album, and last leave.
    Ref<MenuCursor> cursor;
    Ref<SpriteRenderer> screenshotPreview;  ///< The last photo taken.
    Asset<AudioClip> sfxCamera;
    Ref<Object> albumMenu;   ///< A template.
    Ref<Object> sourceMenu;  ///< A template to go back to; without one, the stage's pause menu.
    int menuSelection = 0;
    int buttonCount = 0;
    float genericTimer = 0;

    Array<MenuPhotoPose> poseList;  ///< By `HXCharacterID`.
    int currentPose = 0;
    bool lookForPlayer = true;  ///< The hero is "Player 1".
    Ref<HXPlayer> targetPlayer;
    Ref<SpriteRenderer> targetSpriteRenderer;

    int captureWidth = 640;
    int captureHeight = 360;
    float screenshotCameraOffsetZ = -10;
    std::string pixelArtTargetName = "Pixel Art Target";
    std::string mainRenderCameraName = "Screen Camera";
    Asset<RenderTexture> targetTexture;  ///< What the capture is drawn into, at the capture's size.
    Ref<Object> hideObject;              ///< Hidden while the photo is taken; the scene's HUD unless given.
    bool locked = false;                 ///< The album is full.
    Vec2 noticeSpot{297, -250};          ///< Where badge notices rest while the panels hold the bottom.
    Format format = Format::PNG;

    static void Describe(Description<MenuPhoto>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void WhenDestroyed() override;

    void State_Main();
    void State_Camera();

    void AlbumCheck();
    Ref<Object> GetPixelArtTarget();
    void ActivateObjectsForPhoto(bool active);
    /// Writes the photo; false when nothing was written.
    bool TakeScreenshot();
    void UpdateMenuPosition();

    /// Where the capture camera draws; for a look at the last photo before it is written.
    const Asset<RenderTexture>& CaptureTexture() const { return objTargetTexture; }

private:
    void FreezeHero();
    void KeepClearOfTheHero();
    void RestoreHero();
    void ChangePose();
    void Leave();
    void OpenAlbum();
    void MakeCaptureCamera();
    void RenderLayerCameras() const;
    void ShowPreview(const std::string& name);
    void CheckGroupPhoto() const;
    MenuPhotoPose* PoseEntry();

    Ref<Object> goPixelArtTarget;
    Ref<Camera> refRenderCamera;
    Ref<HXCameraFit> refCameraFit;
    Ref<Camera> screenshotCamera;
    Asset<RenderTexture> objTargetTexture;
};

}  // namespace headlong
