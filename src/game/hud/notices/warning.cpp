/*
 * Runs the flashing attack box from its spawn to its return to the pool. `ObjectCreated` wipes
 * what the last use left, the spawner then fills in the fields, and the first `Tick` lays the box
 * out from them. From then on each tick places it against the camera, flashes it and counts its
 * time down.
 */
#include "game/hud/notices/warning.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kPlaneLayer = 8;  ///< "FG Plane A".

/// A parent below this has gone back to its own pool, which parks it at -999.
constexpr float kParkedParentX = -50;
constexpr float kFlashDegreesPerTick = 20;
constexpr float kOutOfView = 1000;
constexpr float kBoxAlpha = 0.5f;
constexpr int kUnderHeroesOrder = 1;  ///< Of a box under the heroes: their figures are drawn at 2.

// A stage object's own `position` is preferred to that of its scene object.
Vec2 PositionOf(const Object& parent) {
    if (const Ref<HXBaseObject> stageObject = parent.Get<HXBaseObject>()) return stageObject->position;
    return Vec2(parent.Position());
}

void SpawnSnapped(const WarningSpawn& spawn) {
    if (!spawn.parentObject) return;
    const Ref<Warning> warning = Warning::Spawn(PositionOf(*spawn.parentObject));
    if (!warning) return;
    warning->parentObject = spawn.parentObject;
    warning->warningBoxSize = spawn.warningBoxSize;
    warning->duration = spawn.duration;
    warning->snapToParent = true;
    warning->left = spawn.left;
    warning->right = spawn.right;
    warning->top = spawn.top;
    warning->bottom = spawn.bottom;
}

// Projectile code can spawn a warning through `projectileSpawns` without knowing this class.
const OnStartup fillSeam([] { projectileSpawns.warning = SpawnSnapped; });

}  // namespace

DESCRIBE_CLASS(Warning, HXBaseObject) {
    FIELDS(backSprite, warningBoxSize, duration, snapToParent, parentOffset, top, left, right, bottom,
           alwaysShowWhenSnapped, parentObject);
}

void Warning::Begin() {
    start = position;
    spriteRenderer = object->Get<SpriteRenderer>();
    StageObject::Begin();
}

void Warning::ObjectCreated() {
    StageObject::ObjectCreated();
    start = position;
    // Clearing `spawnChild` makes the next `Tick` run `SetupLayer` again for the new spawn.
    spawnChild = snapToParent = alwaysShowWhenSnapped = underHeroes = false;
    top = left = right = bottom = false;
    parentObject = nullptr;
    activationMode = ALWAYS_ACTIVE;
    parentOffset = warningBoxSize = {};
    duration = kLasting;
    heldAt = -1;
    ShowSign(true);
    // The box has no size until `SetupLayer`, so a reused one does not appear at its former size.
    if (backSprite) backSprite->object->SetLocalScale(0, 0, 1);
}

void Warning::Tick() {
    if (!spawnChild) SetupLayer();
    if (!SetupPosition()) return;
    Flash();
    // A lasting sign, at -1, never enters here. A duration of 2 at one tick per frame goes to 1, 0
    // and -1, and the sign leaves on the third frame. Putting a held sign back to 0 also keeps it
    // from resting at -1, where it would count as lasting.
    if (duration > kLasting) {
        duration -= HXStage::deltaTime;
        // A held sign stands through the frame after it was held, however long, for its holder's next step.
        if (duration < 0 && Time::frameCount <= heldAt + 1) duration = 0;
        if (duration < 0) Despawn();
    }
}

void Warning::Resize(Vec2 size) {
    warningBoxSize = size;
    // Before the layout only the field changes, and `SetupLayer` applies it.
    if (spawnChild && backSprite) backSprite->object->SetLocalScale(size.x, size.y, 1);
}

void Warning::SetUnderHeroes(bool under) {
    underHeroes = under;
    if (!backSprite) return;
    // Only this changes the box's order, so the first call finds it as authored.
    if (!boxOrder) boxOrder = backSprite->sortingOrder;
    backSprite->sortingOrder = under && !snapToParent ? kUnderHeroesOrder : *boxOrder;
}

void Warning::SetupLayer() {
    const int layer = snapToParent ? kHudLayer : kPlaneLayer;
    object->SetLayer(layer);
    if (backSprite) {
        backSprite->object->SetLayer(layer);
        backSprite->object->SetLocalScale(warningBoxSize.x, warningBoxSize.y, 1);
    }
    // Applied again because `snapToParent`, which overrides the choice, may have been set after
    // `SetUnderHeroes` was called.
    SetUnderHeroes(underHeroes);
    spawnChild = true;
}

bool Warning::SetupPosition() {
    if (!parentObject) {
        Despawn();
        return false;
    }
    // A pooled parent is still a live object, so only its position tells that it is gone. Dropping
    // the reference here ends the sign on its next tick, through the test above.
    if (PositionOf(*parentObject).x < kParkedParentX) {
        parentObject = nullptr;
        return true;
    }
    if (snapToParent) {
        SnapToScreen();
    } else {
        HoldInsideTheView();
    }
    return true;
}

void Warning::SnapToScreen() {
    const HXCamera& view = *HXCamera::stageCamera;
    const float w = warningBoxSize.x;
    const float h = warningBoxSize.y;
    start = PositionOf(*parentObject) + parentOffset;
    // The view is widened by half the box, so a box that overlaps the edge still counts as in
    // view: 40 wide with the view's left at 100, it is in view from x above 80.
    const bool boxInView = view.left - w / 2 < start.x && start.x < view.right + w / 2 &&
                           view.bottom - h / 2 < start.y && start.y < view.top + h / 2;
    if (boxInView && !alwaysShowWhenSnapped) {
        ShowSign(false);
        return;
    }
    ShowSign(true);
    const float zoom = view.GetZoom();
    float x = (start.x - view.left) / zoom;
    float y = (start.y - view.top) / zoom;
    // The origin is the view's top left corner and y is negative downward. A sign 40 high is held
    // at -80 or lower, which puts its top at -60, just under the gauges. If the box cannot fit
    // between two flagged edges, the bottom and the left win, being applied last.
    if (top) y = Min(y, -kGaugesBand - h / 2);
    if (bottom) y = Max(y, -view.ySize + h / 2);
    if (right) x = Min(x, view.xSize - w / 2);
    if (left) x = Max(x, w / 2);
    position = {x, y};
}

void Warning::HoldInsideTheView() {
    const HXCamera& view = *HXCamera::stageCamera;
    const float w = warningBoxSize.x;
    const float h = warningBoxSize.y;
    Vec2 at = position;
    // Each flagged axis is worked out afresh from `start`, so the box returns to its spawn place
    // once the view allows it. With the view's bottom at 100, a box 40 high that spawned at y 90
    // is held at 120. An unflagged axis keeps its current position.
    if (top) at.y = Min(start.y, view.top - h / 2);
    if (bottom) at.y = Max(top ? at.y : start.y, view.bottom + h / 2);
    if (right) at.x = Min(start.x, view.right - w / 2);
    if (left) at.x = Max(right ? at.x : start.x, view.left + w / 2);
    position = at;
}

void Warning::Flash() {
    if (!parentObject || PositionOf(*parentObject).x < kParkedParentX) return;
    colorFlashTimer += kFlashDegreesPerTick * HXStage::deltaTime;
    if (colorFlashTimer >= 360) colorFlashTimer -= 360;
    // The cosine swings red from 1 at 0 degrees to 0 at 180 and back; at 20 degrees per tick a
    // pulse takes 18 ticks.
    const float red = 0.5f + 0.5f * CosDeg(colorFlashTimer);
    if (backSprite) backSprite->color = {red, 0, 0, kBoxAlpha};
}

void Warning::ShowSign(bool shown) {
    if (spriteRenderer) spriteRenderer->SetEnabled(shown);
    if (backSprite) backSprite->SetEnabled(shown);
}

// The sign is moved away rather than disabled, so whatever `ShowSign` last chose still holds after
// the pause. The stage position and the scene object's are both moved, and both restored from the
// one saved here.
void Warning::ExecutePrePauseActions() {
    originalPosition = object->Position();
    const Vec3 away{warningBoxSize.x + kOutOfView, warningBoxSize.y + kOutOfView, originalPosition.z};
    position = Vec2(away);
    object->SetPosition(away);
}

void Warning::ExecutePostPauseActions() {
    position = Vec2(originalPosition);
    object->SetPosition(originalPosition);
}

}  // namespace headlong
