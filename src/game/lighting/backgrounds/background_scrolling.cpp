/*
 * Changes how the camera's parallax layers move, swaps backdrop pieces and shifts water to suit.
 * The scrolling trigger and the sine sway both work on `HXCamera::stageCamera->parallaxLayers`:
 * the trigger eases the layers' move speeds, and the sway writes a position only on an axis whose
 * move speed is 0. `Begin` has to run before `LateTick` in the trigger and the transition zone,
 * since it records the starting speeds and the zone's edges that the later ticks read. The zone
 * acts once per entry, while the motion switcher applies the setting on each tick.
 */
#include "game/lighting/backgrounds/background_scrolling.hpp"

#include "engine/content/description.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

// The step is cut off at the target, so the value lands on it and cannot swing past: 1.0 with a
// rate of 0.3 and a target of 1.2 gives 1.2.
float EaseTo(float value, float target, float rate) {
    if (value < target) return Min(value + rate, target);
    if (value > target) return Max(value - rate, target);
    return value;
}

// Scaling the step by the layer's factor lets layers that start at rest arrive together. With a
// scroll speed of 2 and a transition speed of 0.1, factor 0.5 goes to 1 in steps of 0.05 and
// factor 0.25 to 0.5 in steps of 0.025, 20 ticks each at a `deltaTime` of 1.
void EaseLayer(ParallaxLayer& layer, Vec2 target, float transitionSpeed) {
    const float dt = HXStage::deltaTime;
    layer.xMoveSpeed = EaseTo(layer.xMoveSpeed, target.x, Abs(layer.xFactor) * transitionSpeed * dt);
    layer.yMoveSpeed = EaseTo(layer.yMoveSpeed, target.y, Abs(layer.yFactor) * transitionSpeed * dt);
}

}  // namespace

DESCRIBE_CLASS(BGScrollTrigger, Component) {
    FIELDS(scrollSpeed, transitionSpeed, range, enterFromRight, enterFromTop, excludeLayers, chaseWater);
    EVENTS(Deactivate);
}

void BGScrollTrigger::Begin() {
    const Array<ParallaxLayer>& layers = HXCamera::stageCamera->parallaxLayers;
    // Both arrays share the layers' indices. Entry 0 is only a filler, because the loops here
    // start at 1 and leave layer 0 alone.
    startingScrollSpeed.assign(layers.size(), Vec2());
    layerExclusions.assign(layers.size(), false);
    for (int i = 1; i < layers.Count(); ++i) {
        startingScrollSpeed[i] = {layers[i].xMoveSpeed, layers[i].yMoveSpeed};
        layerExclusions[i] = excludeLayers.Contains(layers[i].layerMask);
    }
}

bool BGScrollTrigger::IsPassed() const {
    const Ref<HXBaseObject> player = HXStage::currentStage->GetPlayerInstance();
    if (!player) return false;
    const Vec2 at = object->Position();
    bool passed = enterFromRight ? player->position.x < at.x : player->position.x > at.x;
    if (enterFromTop && player->position.y > at.y) passed = false;
    // For a trigger at x 100 with a range of 50, entered from the left, the player counts from
    // just past 100 up to and including 150.
    if (range > 0 && player->position.x > at.x + range) passed = false;
    return passed;
}

void BGScrollTrigger::LateTick() {
    activated = IsPassed();
    Array<ParallaxLayer>& layers = HXCamera::stageCamera->parallaxLayers;
    // Easing back takes precedence over the player's place and ignores the exclusions.
    if (deactivated) {
        for (int i = 1; i < layers.Count() && i < startingScrollSpeed.Count(); ++i)
            EaseLayer(layers[i], startingScrollSpeed[i], transitionSpeed);
        return;
    }
    // Layers keep whatever speed they have reached when the player no longer counts as past.
    if (!activated) return;
    for (int i = 1; i < layers.Count() && i < layerExclusions.Count(); ++i) {
        // An excluded layer ends the walk: it and all behind it keep their speeds.
        if (layerExclusions[i]) break;
        EaseLayer(layers[i], {layers[i].xFactor * scrollSpeed.x, layers[i].yFactor * scrollSpeed.y},
                  transitionSpeed);
    }
    if (chaseWater) DragWater();
}

void BGScrollTrigger::DragWater() const {
    const float d = scrollSpeed.x * HXStage::deltaTime;
    // The surface offset grows while splashes and bubbles move left by the same distance. A
    // bubble's `initialX` shifts too, so its offset from that value is unchanged.
    chaseWater->surfaceScrollOffset += d;
    if (Splash::IsRegistered()) {
        for (Splash& splash : Splash::Active()) splash.position.x -= d;
    }
    if (Bubble::IsRegistered()) {
        for (Bubble& bubble : Bubble::Active()) {
            bubble.position.x -= d;
            bubble.initialX -= d;
        }
    }
}

DESCRIBE_CLASS(HXAnimatedBackground, Component) {
    FIELDS(layersToAnimate, sinwaveSpeed, sinwaveMagnitude);
}

void HXAnimatedBackground::LateTick() {
    if (HXStage::IsPaused()) return;
    movePos += sinwaveSpeed * HXStage::deltaTime;
    // A sine repeats after 360 degrees, so the wrap causes no jump: 358 plus 4 becomes 2.
    if (movePos.x >= 360) movePos.x -= 360;
    if (movePos.y >= 360) movePos.y -= 360;
    for (ParallaxLayer& layer : HXCamera::stageCamera->parallaxLayers) {
        if (!layersToAnimate.Contains(layer.layerMask)) continue;
        if (layer.xMoveSpeed == 0) layer.xMovePos = SinDeg(movePos.x) * sinwaveMagnitude.x * layer.xFactor;
        if (layer.yMoveSpeed == 0) layer.yMovePos = SinDeg(movePos.y) * sinwaveMagnitude.y * layer.yFactor;
    }
}

DESCRIBE_CLASS(HXBackgroundTransition, Component) {
    FIELDS(range, angle, spritesToHide, spritesToShow, waterSurface, waterDistortion, newWaterHeight);
}

void HXBackgroundTransition::Begin() {
    const Vec2 at = object->Position();
    edgeLeft = at.x - range.x;
    edgeRight = at.x + range.x;
    edgeBottom = at.y - range.y;
    edgeTop = at.y + range.y;
    hbTouch = {-range.x, range.y, range.x, -range.y, true};
}

bool HXBackgroundTransition::PlayerIsInside() {
    const Ref<HXPlayer> player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    if (!player) return false;
    // A turned zone tests the player's hit box, an upright one only the player's position, which
    // must lie strictly inside the edges.
    if (angle != 0) {
        const BoxPose zone{.position = Vec2(object->Position()),
                           .angle = angle,
                           .useRotation = true,
                           .scale = {2 * range.x, 2 * range.y, 1},
                           .collisionLayer = player->collisionLayer};
        return HXCollision::CheckOOBB(*player, player->hbTouch, zone, hbTouch);
    }
    const Vec2 at = player->position;
    return edgeLeft < at.x && at.x < edgeRight && edgeBottom < at.y && at.y < edgeTop;
}

void HXBackgroundTransition::LateTick() {
    if (!HXStage::objectsRegistered) return;
    if (!PlayerIsInside()) {
        // Leaving, or having no player, arms the zone again for the next entry.
        playerInRange = false;
        return;
    }
    if (playerInRange) return;
    playerInRange = true;
    Apply();
}

// Hiding comes first, so an object in both lists ends up shown.
void HXBackgroundTransition::Apply() {
    for (const Ref<Object>& hidden : spritesToHide) hidden->SetActive(false);
    for (const Ref<Object>& shown : spritesToShow) shown->SetActive(true);
    if (!waterSurface) return;
    // The old height must be read before it is overwritten, as the distortion objects move by the
    // difference: from 100 to 160 they rise 60.
    const float previousY = waterSurface->position.y;
    waterSurface->position.y = newWaterHeight;
    waterSurface->object->SetPosition(Vec2(waterSurface->object->Position().x, newWaterHeight));
    for (const Ref<Object>& moved : waterDistortion) moved->Translate({0, newWaterHeight - previousY});
}

DESCRIBE_CLASS(BGMotionSwitcher, Component) {
    FIELDS(mainBG, adjustedBG);
}

void BGMotionSwitcher::Tick() {
    const bool full = Settings::bgEffects != 0;
    if (mainBG) mainBG->SetActive(full);
    if (adjustedBG) adjustedBG->SetActive(!full);
}

}  // namespace headlong
