#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// Lifts a text above the sprites around it: on its first frame it gives its object's renderer a sorting
/// order, and then switches itself off.
class SetTextLayer final : public Component {
public:
    int layer = 16;  ///< The sorting order.

    static void Describe(Description<SetTextLayer>& type);

    void Tick() override;
};

/// Keeps a rich text still, neither typed out nor waving nor shaking, while the Text Animation setting is
/// off.
class JitterTextAccessibilityHack final : public Component {
public:
    void Tick() override;
};

}  // namespace headlong
