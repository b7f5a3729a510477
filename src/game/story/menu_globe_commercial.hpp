#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// A picture that pops open over a scene: its window grows from nothing to full size in about 29 ticks, and
/// only then does what it shows come on.
class MenuGlobeCommercial final : public Component {
public:
    static constexpr float kGrowth = 0.035f;  ///< Of the window's full size, a tick.

    Ref<Object> window;
    Ref<Object> scene;  ///< What the window shows, switched on once it is open.

    static void Describe(Description<MenuGlobeCommercial>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
};

}  // namespace headlong
