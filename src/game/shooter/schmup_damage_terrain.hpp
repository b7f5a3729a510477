#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// Turns the box colliders on its object and under it into hulls that the flying segment's ship crashes
/// into.
class SchmupDamageTerrain final : public Component {
public:
    void Begin() override;
};

}  // namespace headlong
