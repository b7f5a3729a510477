/*
 * Computes a plane's position each frame as the view's position times a factor plus the plane's
 * own accumulated scrolling, after the effects setting has chosen the horizontal factor and speed.
 */
#include "game/runtime/camera/parallax_layer.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr int kLowestEffects = 0;
constexpr int kFullEffects = 2;

/// `size` is negative along y.
float Placed(float followed, float& scrolled, bool wraps, float size) {
    if (!wraps || size == 0) return followed + scrolled;
    // The ratio works for either sign of `size`: with -200, a scroll of -210 gives 1.05 and
    // becomes -10.
    if (scrolled / size < 0) {
        scrolled += size;
    } else if (scrolled / size > 1) {
        scrolled -= size;
    }
    return Wrap(followed + scrolled, size);
}

}  // namespace

DESCRIBE_RECORD(ParallaxLayer) {
    FIELDS(layerMask, layerDepth, xSize, ySize, wrapX, wrapY, xFactor, yFactor, zoomFactor);
    FIELDS(xFactorAlt, xMoveSpeed, yMoveSpeed, xMoveSpeedAlt, useAltSpeed);
}

void ParallaxLayer::ApplyEffectsSetting() {
    xMoveSpeedCurrent = Settings::bgEffects == kLowestEffects && useAltSpeed ? xMoveSpeedAlt : xMoveSpeed;
    if (Settings::bgEffects >= kFullEffects) {
        if (xFactorOrig != 0) xFactor = xFactorOrig;
    } else if (xFactorAlt >= 0) {
        // A nonzero `xFactorOrig` is left alone, or the next frame would save the alternative over
        // the authored factor.
        if (xFactorOrig == 0) xFactorOrig = xFactor;
        xFactor = xFactorAlt;
    }
}

void ParallaxLayer::Follow(Vec2 base) {
    ApplyEffectsSetting();
    xMovePos += xMoveSpeedCurrent * StageTime::deltaTime;
    yMovePos += yMoveSpeed * StageTime::deltaTime;
    // Left of 0, or above it, the view no longer moves the plane.
    xpos = Placed(Max(base.x, 0) * xFactor, xMovePos, wrapX, xSize);
    ypos = Placed(Min(base.y, 0) * yFactor, yMovePos, wrapY, ySize);
}

}  // namespace headlong
