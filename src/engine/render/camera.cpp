/*
 * Draws a frame by letting each camera gather the renderers it sees, in drawing order, into a draw
 * list that Device then plays. Enabling and disabling keep a vector of cameras, which is sorted by
 * depth on request. The cameras share the single `list` and `seen`, so one camera's draw has to
 * finish before the next starts.
 */
#include "engine/render/camera.hpp"

#include "engine/content/description.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/atlas.hpp"
#include "engine/render/device.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/guard.hpp"

namespace headlong {
namespace {

// The defaulted comparison goes through the members from the top, so their order is the drawing
// order: masks first, since false sorts before true, then sortingOrder, then the farthest, with
// the serial settling ties.
struct Sorted {
    bool isNoMask;
    int order;
    float nearness;
    std::uint64_t serial;
    Renderer* renderer;

    auto operator<=>(const Sorted&) const = default;
};

std::vector<Camera*> switchedOn;
std::vector<Sorted> seen;
DrawList list;

Vec2 SizeOf(const RenderTexture* target) {
    return target ? Vec2(target->Width(), target->Height()) : Vec2(Display::Width(), Display::Height());
}

void GatherRenderers(const Camera& camera) {
    const float cameraZ = camera.object->Position().z;
    seen.clear();
    for (Renderer* renderer : Renderer::All()) {
        if (!(renderer->object->LayerMask() & camera.cullingMask)) continue;
        const float distance = renderer->object->Position().z - cameraZ;
        // Written as a negation so that a NaN distance is skipped too; it would break the ordering
        // that std::sort relies on.
        if (!(distance >= camera.nearClip && distance <= camera.farClip)) continue;
        const bool isMask = renderer->material && renderer->material->stencil == Stencil::Mask;
        seen.push_back({!isMask, renderer->sortingOrder, -distance, renderer->Serial(), renderer});
    }
    std::sort(seen.begin(), seen.end());
}

}  // namespace

DESCRIBE_CLASS(Camera, Component) {
    FIELDS(orthographicSize, cullingMask, depth, clearMode, backgroundColor, targetTexture, nearClip, farClip,
           mirrored);
}

void Camera::WhenEnabled() {
    switchedOn.push_back(this);
}
void Camera::WhenDisabled() {
    std::erase(switchedOn, this);
}
void Camera::Render() const {
    Render(targetTexture.Get());
}
void Camera::RenderInto(const RenderTexture& target) const {
    Render(&target);
}
void Camera::RenderAll() {
    RenderAll(nullptr);
}

Vec2 Camera::TargetSize() const {
    return SizeOf(targetTexture.Get());
}

Vec2 Camera::ViewSize() const {
    return TargetSize() / TargetSize().y * (orthographicSize * 2);
}

Affine Camera::WorldToView(Vec2 targetSize) const {
    Mat3 scaling(1);
    // With orthographicSize 180 and a 640 by 360 target, x is scaled by 360 / 640 / 180 = 1 / 320,
    // so a point 320 units to the side lands on the edge at 1.
    scaling[0].x = (mirrored ? -1.0f : 1.0f) * targetSize.y / targetSize.x / orthographicSize;
    scaling[1].y = 1 / orthographicSize;
    const Mat3 basis = scaling * glm::mat3_cast(glm::conjugate(object->Rotation()));
    return {basis, -(basis * object->Position())};
}

Vec2 Camera::WorldToScreen(Vec2 point) const {
    return (WorldToView(TargetSize()) * point + 1.0f) * 0.5f * TargetSize();
}

Vec2 Camera::ScreenToWorld(Vec2 point) const {
    // Undoes WorldToScreen for a camera turned only about z: at 640 by 360 and size 180, pixel x
    // 480 is 0.75 - 0.5 = 0.25 of a view 640 units wide, so 160 units from the centre.
    const Vec2 fromCentre = (point / TargetSize() - 0.5f) * ViewSize() * Vec2(mirrored ? -1 : 1, 1);
    return Vec2(object->Position()) + Rotated(fromCentre, object->Angle());
}

void Camera::Render(const RenderTexture* target) const {
    // Asked for here, so that the lack of a driver is not blamed on the first renderer.
    Window::RequireGraphics();
    // The list's y runs down the target, while the view's runs up.
    Affine downwards;
    downwards.basis[1].y = -1;
    list.Start(downwards * WorldToView(SizeOf(target)));

    GatherRenderers(*this);
    for (const Sorted& entry : seen) {
        list.SetSpace(entry.renderer->object->World());
        list.SetMaterial(entry.renderer->material.Get(), entry.renderer->opacity);
        RunGuarded(*entry.renderer, [](const Renderer& renderer) { renderer.Draw(list); });
    }
    list.MatchGrownTextures();
    const bool clears = clearMode == ClearMode::SolidColor && !list.CoversView();
    Device::Draw(list, target, clears ? std::optional(backgroundColor) : std::nullopt);
}

std::span<Camera* const> Camera::All() {
    // Sorts the shared vector in place; the span looks into it, so switching a camera on or off
    // can invalidate it.
    std::ranges::sort(switchedOn, {},
                      [](const Camera* camera) { return std::pair(camera->depth, camera->Serial()); });
    return switchedOn;
}

void Camera::RenderAll(const RenderTexture* screen) {
    AtlasStartsFrame();
    willDraw.Fire();
    const auto clearsScreen = [](const Camera* camera) {
        return !camera->targetTexture && camera->clearMode == ClearMode::SolidColor;
    };
    // Without a camera that clears the screen nothing would wipe it, so an empty list is played
    // just for its clear to black. This holds with no cameras at all, too.
    if (std::ranges::none_of(switchedOn, clearsScreen)) {
        list.Start({});
        Device::Draw(list, screen, kBlack);
    }
    // Textures are finished first, since what reaches the screen is often a picture of one.
    for (const Camera* camera : All()) {
        if (camera->targetTexture) camera->Render();
    }
    for (const Camera* camera : All()) {
        if (!camera->targetTexture) camera->Render(screen);
    }
}

Image Camera::Screenshot() {
    const RenderTexture screen(Display::Width(), Display::Height());
    RenderAll(&screen);
    return screen.ReadBackOpaque();
}

}  // namespace headlong
