#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class HXBaseObject;
class SpriteRenderer;

/// A sprite that goes with a stage object, such as an ice block or a talk bubble, or a piece that has
/// broken off one.
class HXChildSprite : public Component {
public:
    static constexpr int kLateOrder = LateOrder::kFollowers;

    Ref<HXBaseObject> parentObject;
    float xOffset = 0;  ///< These turn with the parent.
    float yOffset = 0;
    float zOffset = 0;
    float angle = 0;
    Ref<SpriteRenderer> childSprite;  ///< The one on its own object unless given.
    bool detachFromParent = false;    ///< Without a parent it falls out of the view.
    Vec2 velocity;

    static void Describe(Description<HXChildSprite>& type);

    void Begin() override { InitializeChildSprite(); }
    void LateTick() override;

    void InitializeChildSprite(bool reset = false);
    void Delete();

private:
    void Follow(const HXBaseObject& parent);
    void Fall();
};

}  // namespace headlong
