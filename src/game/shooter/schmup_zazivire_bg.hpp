#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// A set piece of a flying segment's backdrop that rises or sinks, and turns its child, as the view crosses
/// a stretch of the path, and then goes.
class SchmupZazivireBG final : public Component {
public:
    Vec2 startPos;  ///< x: where the view's x starts the motion; y: the piece's local height there.
    Vec2 endPos;
    float rot1 = 0;  ///< Degrees of the child at the start, and at the end.
    float rot2 = 0;
    Ref<Object> child;   ///< The first child unless authored.
    float deactPos = 0;  ///< Past this x of the view, inside the stretch, it switches itself off.
    Ref<Object> cam;

    static void Describe(Description<SchmupZazivireBG>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
};

}  // namespace headlong
