/*
 * Shifts a backdrop layer against its parent's travel on each unpaused tick: with a factor of 0 it
 * rides the view, with 1 it stands still in the world.
 */
#include "game/shooter/schmup_background.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(SchmupBackground, Component) {
    FIELDS(basePosition, size, offset, xFactor, yFactor, scrollSpeed, loopX, loopY);
}

void SchmupBackground::CheckContent(const Node& where) const {
    // It wraps by half its size: a size of nothing divides by zero.
    if (loopX && size.x <= 0) where.ReportAt("size", "a layer that loops across needs a width");
    if (loopY && size.y <= 0) where.ReportAt("size", "a layer that loops up and down needs a height");
    if (object && !object->IsTemplate() && !object->Parent())
        where.Report("a layer hangs under the flying segment's manager, which carries it with the view");
}

// Folds the value into -length/4 up to length/4 by steps of half the length, so the art must
// repeat every half for the jump not to show. With length 640, 500 gives 20 and -10 gives 150.
float WrapLayer(float value, float length) {
    const float half = length / 2;
    return value - Floor(value / half) * half - length / 4;
}

void SchmupBackground::Tick() {
    if (HXStage::IsPaused()) return;
    const Ref<Object> parent = object->Parent();
    const Vec2 travel = (parent ? Vec2(parent->Position()) : Vec2()) - basePosition;
    // Summed unrounded, so that a scroll slower than a pixel per tick still adds up.
    scrollOffset += scrollSpeed * HXStage::frameTime * StageTime::kTicksPerSecond;
    Vec2 p = Vec2(travel.x * xFactor, travel.y * yFactor) + scrollOffset;
    if (loopX && size.x > 0) p.x = WrapLayer(p.x, size.x);
    if (loopY && size.y > 0) p.y = WrapLayer(p.y, size.y);
    pos = -Vec2(Round(p.x), Round(p.y));
    object->SetLocalPosition(pos + offset);
}

}  // namespace headlong
