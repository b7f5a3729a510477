/*
 * Fits the stage's quad and the camera that looks at it to the window. The late tick compares the
 * window's size and the letterboxing setting with those last used and rescales only on a
 * difference, or when the flag asks for it, as it does on the first tick.
 */
#include "game/runtime/camera/hx_camera_fit.hpp"

#include "engine/content/description.hpp"
#include "engine/render/camera.hpp"
#include "game/runtime/stage/stage_screen.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kNativeWidth = Settings::INT32_NativeResolution_Width;
constexpr float kNativeHeight = Settings::INT32_NativeResolution_Height;
constexpr float kNativeAspect = kNativeWidth / kNativeHeight;

struct Fit {
    Vec2 quadSize{kNativeWidth, kNativeHeight};
    float orthographicSize = kNativeHeight / 2;
};

Fit FitFor(Vec2 screen, int mode) {
    const float aspect = screen.x / screen.y;
    if (mode == HXCameraFit::LetterboxingMode_Stretch) {
        // The quad takes the window's shape inside the native size. If that were 640 by 360, a
        // window of 1280 by 960 would give 480 by 360, and half the height as the camera's size.
        const Vec2 quad = aspect < kNativeAspect ? Vec2(kNativeHeight * aspect, kNativeHeight)
                                                 : Vec2(kNativeWidth, kNativeWidth / aspect);
        return {quad, quad.y / 2};
    }
    const float wholeScale = Floor(Min(screen.x / kNativeWidth, screen.y / kNativeHeight));
    if (mode == HXCameraFit::LetterboxingMode_BothSides && wholeScale >= 1) {
        return {.orthographicSize = (screen.y - wholeScale * kNativeHeight) / 2 + kNativeHeight / 2};
    }
    // A window narrower than the native shape needs a taller view so that the quad's full width
    // still fits.
    return aspect <= kNativeAspect ? Fit{.orthographicSize = kNativeWidth / 2 / aspect} : Fit{};
}

Vec2 WindowSize() {
    return {StageScreen::lastScreenWidth, StageScreen::lastScreenHeight};
}

}  // namespace

REGISTER_CLASS(HXCameraFit, Component);

void HXCameraFit::Create() {
    cam = object->Get<Camera>();
}

void HXCameraFit::LateTick() {
    const bool hasChanged = fittedResolution != WindowSize() || prevMode != Settings::screenLetterboxing;
    // The exchange stands first so that the flag is cleared even when the window has changed too;
    // otherwise the next tick would rescale again.
    if (std::exchange(updateRequiered, false) || hasChanged) Rescale();
}

void HXCameraFit::Rescale() {
    Rescale(WindowSize(), Settings::screenLetterboxing);
}

void HXCameraFit::Rescale(Vec2 resolution, int mode) {
    fittedResolution = resolution;
    prevMode = mode;
    // A window side of 0 counts as 1, which avoids dividing by zero. The raw size is what
    // fittedResolution keeps, so LateTick does not see a difference every tick.
    const Fit fit = FitFor(glm::max(resolution, Vec2(1)), mode);
    cam->orthographicSize = fit.orthographicSize;
    // The sign is the mirror lens's, and must outlast a change of the window.
    if (const Ref<Object> quad = object->Parent())
        quad->SetLocalScale(fit.quadSize.x * Sign(quad->LocalScale().x), fit.quadSize.y);
}

}  // namespace headlong
