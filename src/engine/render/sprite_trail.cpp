/*
 * Records where a sprite renderer was at intervals and draws those records until they expire. Each
 * copy keeps its own sprite, area and transform, so it stays put when the source moves or changes
 * its picture.
 */
#include "engine/render/sprite_trail.hpp"

#include "engine/content/description.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"

namespace headlong {

DESCRIBE_CLASS(SpriteTrail, Renderer) {
    FIELDS(source, isEmitting, interval, lifetime, endColor);
}

void SpriteTrail::Create() {
    if (!source) source = object->Get<SpriteRenderer>();
}

void SpriteTrail::LateTick() {
    constexpr float kShortestInterval = 1.0f / 240;
    for (Copy& copy : copies) copy.age += Time::deltaTime;
    std::erase_if(copies, [&](const Copy& copy) { return copy.age >= lifetime; });

    // What was overshot carries into the next wait, but no more than one tick's worth, so a pause
    // in emitting causes no burst afterwards.
    untilNextCopy = Max(untilNextCopy, 0) - Time::deltaTime;
    if (!isEmitting || untilNextCopy > 0 || !source || !source->sprite || !source->IsActiveAndEnabled())
        return;
    untilNextCopy += Max(interval, kShortestInterval);
    copies.push_back({source->sprite, source->Area(), source->object->World()});
}

void SpriteTrail::WhenDisabled() {
    Renderer::WhenDisabled();
    copies.clear();
}

void SpriteTrail::Draw(DrawList& list) const {
    for (const Copy& copy : copies) {
        list.SetSpace(copy.toWorld);
        list.Quad(*copy.sprite, copy.area, Lerp(color, endColor, copy.age / lifetime));
    }
}

}  // namespace headlong
