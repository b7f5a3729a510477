/*
 * Tests players and shots against a box or circle on each tick and moves them in or out of its
 * water. The link is their `targetWaterSurface`: it names the one body of water that holds them,
 * and another volume does not claim them until it is cleared. A dry zone clears it whatever water
 * it names. `HXWaterSurface` asks `IsInsideAnyVolume` before it claims anyone, so a dry zone also
 * keeps the wide water from taking them straight back.
 */
#include "game/lighting/water/hx_water_square.hpp"

#include "engine/content/description.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_common.hpp"

namespace headlong {
namespace {

constexpr float kProbeRadius = 8;
constexpr int kFewestOutlinePoints = 22;
constexpr float kPixelsPerOutlinePoint = 20;
constexpr int kDryOutlineOrder = 10;
constexpr int kWetOutlineOrder = -1;

}  // namespace

DESCRIBE_CLASS(HXWaterSquare, HXBaseObject) {
    FIELDS(hbTouch, autoJump, dryZone, circular, sfxSplash);
}

void HXWaterSquare::Begin() {
    if (useRotation) angle = object->Angle();  // A placed volume is turned by its pose.
    hbWaterTouch = {-1, 1, 1, -1, true};
    line.clear();
    for (const Ref<LineRenderer>& outline : object->GetAllInChildren<LineRenderer>()) line.push_back(outline);
    if (circular) RedrawCircle();
    StageObject::Begin();
}

void HXWaterSquare::Tick() {
    PlayerCheck();
    ProjectileCheck();
}

bool HXWaterSquare::ObjectIsInside(const HXBaseObject& obj) const {
    // A circle is tested with a probe of radius 8, a box with the small one that `Begin` sets, so
    // `Begin` has to run first.
    if (circular) return HXCollision::CheckCircle(obj, kProbeRadius, *this, hbTouch.top);
    return HXCollision::CheckOOBB(obj, hbWaterTouch, *this, hbTouch);
}

bool HXWaterSquare::IsInsideAnyVolume(const HXBaseObject& obj) {
    for (const HXWaterSquare& volume : Active()) {
        if (volume.ObjectIsInside(obj)) return true;
    }
    return false;
}

bool HXWaterSquare::IsInsideAnyDryZone(const HXBaseObject& obj) {
    for (const HXWaterSquare& volume : Active()) {
        if (volume.dryZone && volume.ObjectIsInside(obj)) return true;
    }
    return false;
}

void HXWaterSquare::PlayerCheck() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        const bool inside = ObjectIsInside(player);
        // Three cases get past these tests: a dry zone with a player inside who is in some water,
        // a water whose own player is now outside, and a water with a player inside who is in
        // none.
        if (dryZone) {
            if (!inside || !player.targetWaterSurface) continue;
        } else if (player.targetWaterSurface == this) {
            if (inside) continue;
        } else if (!inside || player.targetWaterSurface || IsInsideAnyDryZone(player)) {
            // A pocket of air inside the water keeps her out of it, or she would splash in and out each
            // frame.
            continue;
        }
        const bool leaves = dryZone || player.targetWaterSurface == this;
        player.Action_StopSound();
        player.Action_SetWaterFlag(leaves ? nullptr : Ref<HXBaseObject>(this), leaves ? autoJump : true);
        CreateSplash(player.position.x, player.position.y);
        HXAudio::PlaySfx(sfxSplash);
    }
}

void HXWaterSquare::ProjectileCheck() {
    if (!ProjectileBasic::IsRegistered()) return;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        const bool inside = ObjectIsInside(shot);
        if (dryZone) {
            if (inside && shot.targetWaterSurface) shot.targetWaterSurface = nullptr;
        } else if (shot.targetWaterSurface == this) {
            if (!inside) shot.targetWaterSurface = nullptr;
        } else if (!shot.targetWaterSurface && inside) {
            shot.targetWaterSurface = this;
        }
    }
}

void HXWaterSquare::RedrawCircle() {
    if (!circular) return;
    for (const Ref<LineRenderer>& outline : line) Action_DrawCircle(*outline);
}

void HXWaterSquare::Action_DrawCircle(LineRenderer& outline) const {
    const float width = Abs(hbTouch.right - hbTouch.left);
    const float height = Abs(hbTouch.top - hbTouch.bottom);
    // A circle 400 wide and high has a mean radius of 200, so it gets 200 / 20 + 22 = 32 points.
    const int count =
        ToInt((height * 0.5f + width * 0.5f) * 0.5f / kPixelsPerOutlinePoint) + kFewestOutlinePoints;
    // The line moves by half its width, inwards for water and outwards for a dry zone, so that its
    // edge and not its middle lies on the border.
    const float toLine = (dryZone ? 0.5f : -0.5f) * outline.startWidth;
    const Vec2 radius = Vec2(width, height) / 2.0f + toLine;
    outline.sortingOrder = dryZone ? kDryOutlineOrder : kWetOutlineOrder;

    Array<Vec3>& points = outline.points;
    points.assign(count, Vec3(0, 0, -1));
    // With 32 points the step is 360 / 30 = 12 degrees, so point 30 falls on point 0, at the
    // bottom. The last slot is filled below.
    for (int i = 0; i <= count - 2; ++i) {
        float sin = 0;
        float cos = 0;
        HXCommon::GetCleanSinCos(
            (static_cast<float>(i) * 360 / static_cast<float>(count - 2) + 180) * kDegToRad, sin, cos);
        points[i] = {radius.x * sin, radius.y * cos, -1};
    }
    if (count >= 3) {
        // Start and end move to the middle of the first edge, so that the line closes on a
        // straight stretch and not at a corner.
        points[0] = Vec3((Vec2(points[0]) + Vec2(points[1])) / 2.0f, points[0].z);
        points[count - 1] = points[0];
    }
    outline.useWorldSpace = false;
    outline.loop = false;
}

void HXWaterSquare::CreateSplash(float xpos, float ypos) const {
    if (Splash::IsRegistered()) Splash::Spawn(xpos, ypos);
}

}  // namespace headlong
