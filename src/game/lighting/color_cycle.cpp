/*
 * Blends a renderer's colour through a list, one pair of neighbouring entries at a time. Both
 * components hold two indexes and a blend timer; once the timer reaches 1 it restarts and the pair
 * moves on. `CheckContent` reports an empty list, because the indexes are wrapped by the list's
 * count and a count of zero cannot divide.
 */
#include "game/lighting/color_cycle.hpp"

#include "engine/content/description.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBackgroundBlendStep = 0.1f;

/// Moves both indexes on. They wrap by the count, so that a list of one colour stays on it.
void Advance(int& current, int& next, int count) {
    current = (current + 1) % count;
    next = (next + 1) % count;
}

// Wraps the indexes again because `nextColor` starts at 1, which lies outside a list of one colour
// until the first advance.
Color BlendOf(const Array<Color>& colors, int current, int next, float t) {
    return Lerp(colors[current % colors.Count()], colors[next % colors.Count()], t);
}

}  // namespace

DESCRIBE_CLASS(ColorCycle, Component) {
    FIELDS(colorList, speed);
}

DESCRIBE_CLASS(Background3D, Component) {
    FIELDS(colorList);
}

void ColorCycle::CheckContent(const Node& where) const {
    if (colorList.empty())
        where.ReportAt("colorList", "a colour cycle needs at least one colour in `colorList`");
}

void Background3D::CheckContent(const Node& where) const {
    if (colorList.empty())
        where.ReportAt("colorList", "a tumbling backdrop needs at least one colour in `colorList`");
}

void ColorCycle::Begin() {
    objRenderer = object->GetInChildren<SpriteRenderer>();
}

void ColorCycle::Tick() {
    if (HXStage::state != HXStageState::STATE_RUNNING) return;
    colorTimer += speed * HXStage::deltaTime;
    if (colorTimer >= 1) {
        // The end of one blend and the start of the next are the same colour, so going back to 0
        // shows no jump.
        colorTimer = 0;
        Advance(currentColor, nextColor, colorList.Count());
    }
    objRenderer->color = BlendOf(colorList, currentColor, nextColor, colorTimer);
}

void Background3D::Begin() {
    objRenderer = object->GetInChildren<Renderer>();
}

void Background3D::Tick() {
    if (HXStage::state == HXStageState::STATE_RUNNING) rotationTimer += HXStage::deltaTime;
    if (rotationTimer <= kStepTicks) return;
    rotation += kStepDegrees;
    object->SetLocalEulerAngles({rotation, rotation, kTilt});
    // Keeps the remainder: with ticks of 1 the first step comes at 4 and leaves 1, so later steps
    // come every third tick.
    rotationTimer -= kStepTicks;
    colorTimer += kBackgroundBlendStep;
    if (colorTimer >= 1) {
        colorTimer = 0;
        Advance(currentColor, nextColor, colorList.Count());
    }
    objRenderer->OwnMaterial().color = BlendOf(colorList, currentColor, nextColor, colorTimer);
}

}  // namespace headlong
