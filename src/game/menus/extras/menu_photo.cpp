/*
 * Runs photo mode: Begin freezes the hero, sets up a capture camera and hands over to State_Main,
 * which moves the selection and acts on it. Taking a photo switches to State_Camera, which waits
 * with the HUD hidden, renders, writes and switches back. Both states share genericTimer, as the
 * hiding delay and as a lock on confirm and cancel. The hero's sprites are saved in her pose entry
 * at the start, so Leave and OpenAlbum both call RestoreHero before they destroy the menu.
 */
#include "game/menus/extras/menu_photo.hpp"

#include <algorithm>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/dadaz/player_boss_dadaz.hpp"
#include "game/rivals/rerir/player_boss_rerir.hpp"
#include "game/rivals/vadod/player_boss_vadod.hpp"
#include "game/rivals/zeriv/player_boss_zeriv.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_fit.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/badge_notice.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

// Tests a single point, with the edges left out: a figure whose position lies outside does not
// count, however much of its sprite shows.
bool InView(Vec2 at, const HXCamera& camera) {
    return at.x > camera.left && at.x < camera.right && at.y > camera.bottom && at.y < camera.top;
}

}  // namespace

DESCRIBE_RECORD(MenuPhotoPose) {
    FIELDS(groundSprites, airSprites);
}

DESCRIBE_CLASS(MenuPhoto, Component) {
    FIELDS(menuOptions, cursor, screenshotPreview, sfxCamera, albumMenu, sourceMenu, poseList, lookForPlayer);
    FIELDS(targetPlayer, captureWidth, captureHeight, screenshotCameraOffsetZ, pixelArtTargetName);
    FIELDS(mainRenderCameraName, targetTexture, hideObject, format, noticeSpot);
}

void MenuPhoto::CheckContent(const Node& where) const {
    if (menuOptions.Count() < OPTION_ALBUM + 2)
        where.ReportAt("menuOptions", "needs pose, photo, album and leave, in that order");
    // PoseEntry indexes this list by character mode, so a short one would leave some heroes
    // without poses.
    if (poseList.Count() != kCharacterCount)
        where.ReportAt("poseList", "needs an entry for each of the 5 character modes");
    if (!targetTexture) where.ReportAt("targetTexture", "needs the texture that the photo is drawn into");
    if (targetTexture && (targetTexture->Width() != captureWidth || targetTexture->Height() != captureHeight))
        where.ReportAt("targetTexture", "must have the capture's size");
    if (format != Format::PNG && format != Format::JPG)
        where.ReportAt("format", "keeps photos that neither the preview nor the album can show");
}

void MenuPhoto::Begin() {
    menuSelection = 0;
    buttonCount = menuOptions.Count();
    // With lookForPlayer set, the search replaces a targetPlayer given in the content, even with
    // null. It has to come before FreezeHero and KeepClearOfTheHero, which both do nothing without
    // a hero.
    if (lookForPlayer) {
        const Ref<Object> player = FindObject("Player 1");
        targetPlayer = player ? player->Get<HXPlayer>() : nullptr;
    }
    if (!hideObject) {
        if (const Ref<HXHudMaster> hud = HXHudMaster::OfScene()) hideObject = hud->object;
    }
    FreezeHero();
    KeepClearOfTheHero();
    AlbumCheck();
    // Without the pixel art target no camera is made; TakeScreenshot then returns false while the
    // rest of the menu still works.
    if (GetPixelArtTarget()) MakeCaptureCamera();
    UpdateMenuPosition();
    state = &MenuPhoto::State_Main;
}

void MenuPhoto::Tick() {
    if (MenuStep()) state.Run(*this);
}

void MenuPhoto::WhenDestroyed() {
    BadgeNotice::GiveUp(*object);
    // The camera was created under the pixel art target, not under this menu, so it would outlive
    // the menu if it were not destroyed here.
    if (screenshotCamera) Destroy(screenshotCamera->object);
}

void MenuPhoto::AlbumCheck() {
    // The album counts as full once no unused file name can be had for this format.
    locked = !PhotoFiles::uniqueFilename(format);
}

Ref<Object> MenuPhoto::GetPixelArtTarget() {
    if (!goPixelArtTarget) goPixelArtTarget = FindObject(pixelArtTargetName);
    return goPixelArtTarget;
}

// The hero.

void MenuPhoto::KeepClearOfTheHero() {
    const Ref<HXCamera> view = HXCamera::stageCamera;
    if (!targetPlayer || !view) return;
    // Only a hero above the middle of the view moves the panels: with top 180 and bottom -180, one
    // at y 40 does and one at 0 does not.
    if (targetPlayer->position.y <= (view->top + view->bottom) / 2) return;
    object->Translate(Vec2(0, -kDropBelowHero));
    // The panels now hold the bottom corners, where badge notices stand: those go between them.
    BadgeNotice::Claim(*object, noticeSpot, BadgeNotice::kRowHeight);
}

// Null without a hero or when her mode lies beyond the list. A pose that is not null therefore
// also proves that targetPlayer is set, which ChangePose relies on.
MenuPhotoPose* MenuPhoto::PoseEntry() {
    if (!targetPlayer) return nullptr;
    const int mode = static_cast<int>(targetPlayer->characterID);
    return poseList.HasIndex(mode) ? &poseList[mode] : nullptr;
}

void MenuPhoto::FreezeHero() {
    if (!targetPlayer) return;
    // The animators go off first, since a running one could overwrite the sprites that ChangePose
    // sets.
    targetPlayer->animator->SetEnabled(false);
    if (targetPlayer->childAnimator) targetPlayer->childAnimator->SetEnabled(false);
    targetSpriteRenderer = targetPlayer->render;
    if (MenuPhotoPose* pose = PoseEntry()) {
        pose->savedSprite = targetSpriteRenderer->sprite;
        if (targetPlayer->childRender) pose->savedChildSprite = targetPlayer->childRender->sprite;
    }
}

// Undoes FreezeHero in reverse: the saved sprites go back first, then the animators take over
// again.
void MenuPhoto::RestoreHero() {
    if (!targetPlayer) return;
    if (const MenuPhotoPose* pose = PoseEntry()) {
        targetSpriteRenderer->sprite = pose->savedSprite;
        if (targetPlayer->childRender) targetPlayer->childRender->sprite = pose->savedChildSprite;
    }
    if (targetPlayer->childAnimator) targetPlayer->childAnimator->SetEnabled(true);
    targetPlayer->animator->SetEnabled(true);
}

void MenuPhoto::ChangePose() {
    HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
    MenuPhotoPose* pose = PoseEntry();
    if (!pose || !targetPlayer->IsIn(&HXPlayer::State_Ground, &HXPlayer::State_InAir)) return;
    const Array<Asset<Sprite>>& list = targetPlayer->onGround ? pose->groundSprites : pose->airSprites;
    // A list of two pictures makes a cycle of three steps: currentPose 0 and 1 show the pictures,
    // 2 shows the saved sprite, and the increment to 3 wraps to 0. The child's sprite is cleared
    // under a special picture and comes back with the saved one. An empty list shows the saved
    // sprite each time.
    if (currentPose < list.Count()) {
        targetSpriteRenderer->sprite = list[currentPose];
        if (targetPlayer->childRender) targetPlayer->childRender->sprite = nullptr;
    } else {
        targetSpriteRenderer->sprite = pose->savedSprite;
        if (targetPlayer->childRender) targetPlayer->childRender->sprite = pose->savedChildSprite;
    }
    // Past the end of this list: the ground and air lists differ in length, and the counter is shared.
    if (++currentPose > list.Count()) currentPose = 0;
}

// The menu.

void MenuPhoto::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    const int last = buttonCount - 1;
    if (input.up) {
        menuSelection = menuSelection > 0 ? menuSelection - 1 : last;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.down) {
        menuSelection = menuSelection < last ? menuSelection + 1 : 0;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.cancel && menuSelection != last) {
        // Cancel first jumps to the last option and sets the lock, so the same press cannot also
        // leave; once the 10 ticks have run out, another cancel does.
        menuSelection = last;
        genericTimer = kCancelLock;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    menuOptions[OPTION_PHOTO]->locked = locked;

    // The lock holds back leaving and confirming, while up and down above still move the
    // selection.
    if (genericTimer > 0) {
        genericTimer -= HXStage::frame;
    } else if (menuSelection == last && (input.confirm || input.cancel)) {
        // This exit and the album's return at once, because the menu's object has just been given
        // up for destruction and needs no more layout.
        Leave();
        return;
    } else if (input.confirm) {
        switch (menuSelection) {
            case OPTION_POSE: ChangePose(); break;
            case OPTION_PHOTO:
                if (locked) break;
                ActivateObjectsForPhoto(false);
                state = &MenuPhoto::State_Camera;
                genericTimer = kHideTicks;
                HXAudio::PlayMenuSfx(sfxCamera);
                break;
            case OPTION_ALBUM: OpenAlbum(); return;
        }
    }
    UpdateMenuPosition();
}

void MenuPhoto::OpenAlbum() {
    RestoreHero();
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    Instantiate(albumMenu);
    Destroy(object);
}

void MenuPhoto::Leave() {
    RestoreHero();
    HandBack(sourceMenu);
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    Destroy(object);
}

void MenuPhoto::UpdateMenuPosition() {
    for (int option = 0; option < buttonCount; ++option)
        menuOptions[option]->selected = option == menuSelection;
    if (!cursor || !menuOptions.HasIndex(menuSelection)) return;
    const Vec3 at = menuOptions[menuSelection]->object->Position();
    cursor->object->SetPosition(Vec3(at.x - kCursorGap, at.y, at.z));
}

// The photo.

void MenuPhoto::ActivateObjectsForPhoto(bool active) {
    if (hideObject) hideObject->SetActive(active);
    for (const Ref<BadgeNotice>& notice : HXSaveManager::currentBadgeMessages) {
        if (notice) notice->object->SetActive(active);
    }
}

void MenuPhoto::State_Camera() {
    genericTimer -= HXStage::frame;
    if (genericTimer > 0) return;
    // The picture is taken while the HUD is still hidden, and the hidden objects come back whether
    // or not it succeeded. AlbumCheck follows the write, as this photo may have used the last free
    // name.
    const bool written = TakeScreenshot();
    ActivateObjectsForPhoto(true);
    AlbumCheck();
    state = &MenuPhoto::State_Main;
    genericTimer = kAfterPhotoLock;
    // A photo that could not be kept earns nothing, and a badge that would not be kept is not announced.
    if (!written || !HXSaveManager::AreKept()) return;
    HXSaveManager::BadgeCheck(HXSaveManager::BADGE_PHOTO);
    // The search through all figures runs only while this badge is still unearned.
    if (HXSaveManager::badges[HXSaveManager::BADGE_GROUPHOTO] == 0) CheckGroupPhoto();
}

// Counts a hero as present in either form, as an active player or as a rival: a player with index
// 0 and the rivals marked 1, 2 and 3, all in view, fill the four flags. A negative HeroIndex
// counts for none.
void MenuPhoto::CheckGroupPhoto() const {
    const Ref<HXCamera> camera = HXCamera::stageCamera;
    if (!camera) return;
    bool seen[4] = {};
    for (const HXPlayer& player : HXPlayer::Active()) {
        const int hero = HeroIndex(player.characterID);
        if (hero >= 0 && InView(player.position, *camera)) seen[hero] = true;
    }
    const auto mark = [&](int hero, const auto& rivals) {
        for (const auto& rival : rivals) {
            if (InView(rival.position, *camera)) seen[hero] = true;
        }
    };
    mark(0, PlayerBossZeriv::Active());
    mark(1, PlayerBossVadod::Active());
    mark(2, PlayerBossDadaz::Active());
    mark(3, PlayerBossRerir::Active());
    if (std::ranges::all_of(seen, [](bool hero) { return hero; }))
        HXSaveManager::BadgeCheck(HXSaveManager::BADGE_GROUPHOTO);
}

void MenuPhoto::MakeCaptureCamera() {
    const Ref<Object> target = GetPixelArtTarget();
    const Ref<Object> cameraObject = CreateObject("Screenshot Camera", target);
    cameraObject->SetPosition(target->Position() + Vec3(0, 0, screenshotCameraOffsetZ));
    screenshotCamera = cameraObject->Add<Camera>();
    for (Object* child : target->Children()) {
        // The first child with both the right name and a Camera serves as the model. Its
        // HXCameraFit may be absent, which TakeScreenshot checks for.
        if (child->name != mainRenderCameraName || !child->Get<Camera>()) continue;
        refRenderCamera = child->Get<Camera>();
        refCameraFit = child->Get<HXCameraFit>();
        break;
    }
    if (refRenderCamera) {
        const Camera& model = *refRenderCamera;
        screenshotCamera->cullingMask = model.cullingMask;
        screenshotCamera->depth = model.depth;
        screenshotCamera->clearMode = model.clearMode;
        screenshotCamera->backgroundColor = model.backgroundColor;
        screenshotCamera->nearClip = model.nearClip;
        screenshotCamera->farClip = model.farClip;
        screenshotCamera->mirrored = model.mirrored;
    } else {
        screenshotCamera->backgroundColor = kBlack;
    }
    screenshotCamera->orthographicSize = kCaptureSize;
    // The capture draws into this menu's own duplicate; without a texture it stays null and
    // TakeScreenshot gives up.
    objTargetTexture = targetTexture ? targetTexture->Duplicate() : nullptr;
    screenshotCamera->targetTexture = objTargetTexture;
    // It draws only when a photo is taken, not with every frame.
    screenshotCamera->SetEnabled(false);
}

void MenuPhoto::RenderLayerCameras() const {
    const Ref<HXCamera> stage = HXCamera::stageCamera;
    if (!stage) return;
    std::vector<const Camera*> cameras;
    for (const ParallaxLayer& layer : stage->parallaxLayers) {
        for (const Ref<Camera>& each : {layer.cam, layer.cutoutcam, layer.causticscam}) {
            // A layer camera with a higher depth than the capture camera is left out. The rest
            // render in ascending depth, so -3 comes before -1, and TakeScreenshot renders the
            // capture camera after them.
            if (each && each->depth <= screenshotCamera->depth) cameras.push_back(each.Get());
        }
    }
    // Deepest first; within a depth, in the layers' order.
    std::ranges::stable_sort(cameras, {}, [](const Camera* each) { return each->depth; });
    for (const Camera* each : cameras) each->Render();
}

bool MenuPhoto::TakeScreenshot() {
    if (!screenshotCamera || !objTargetTexture) return false;
    if (refCameraFit) {
        // Fits the view to the native resolution for the time of the capture, before any camera
        // renders; the call without arguments below ends that.
        refCameraFit->Rescale(
            Vec2(Settings::INT32_NativeResolution_Width, Settings::INT32_NativeResolution_Height),
            HXCameraFit::LetterboxingMode_OneSide);
    }
    RenderLayerCameras();
    screenshotCamera->Render();
    const Image capture = objTargetTexture->ReadBackOpaque();
    // Comes before the write, so that the early return on a failed write cannot leave the view at
    // the capture's scale.
    if (refCameraFit) refCameraFit->Rescale();
    const std::optional<std::string> name = PhotoFiles::Write(capture, format);
    if (!name) return false;
    ShowPreview(*name);
    return true;
}

void MenuPhoto::ShowPreview(const std::string& name) {
    // A photo that cannot be read back leaves the last one shown.
    if (const Asset<Sprite> photo = PhotoFiles::LoadSprite(name); photo && screenshotPreview)
        screenshotPreview->sprite = photo;
}

}  // namespace headlong
