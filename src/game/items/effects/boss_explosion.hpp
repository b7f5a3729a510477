#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// A pillar of light that wobbles, stretches upward ever faster, and narrows to nothing.
class BossExplosion final : public Component {
public:
    float duration = 0;  ///< Ticks before it starts to narrow.
    float scale = 0;     ///< Of its height.
    float fade = 1;      ///< Of its width.

    static void Describe(Description<BossExplosion>& type);

    void Tick() override;

private:
    float genericTimer = 0;
};

}  // namespace headlong
