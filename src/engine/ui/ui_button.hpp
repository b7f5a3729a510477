#pragma once

#include "engine/base/event.hpp"
#include "engine/content/listener.hpp"
#include "engine/ui/canvas.hpp"

namespace headlong {

/// Is clicked by a pointer that goes down on its `UiRect` and is lifted there.
class UiButton final : public PointerTarget {
public:
    Listener onClick;
    Event<> clicked;

    static void Describe(Description<UiButton>& type);

    void OnPointerUp(Vec2 screenPoint) override;
};

}  // namespace headlong
