#pragma once

#include "engine/base/tag.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// The constants and assets that many classes share.
class HXResources final : public Component {
public:
    static constexpr int ELEMENT_WOOD = 0;
    static constexpr int ELEMENT_EARTH = 1;
    static constexpr int ELEMENT_WATER = 2;
    static constexpr int ELEMENT_FIRE = 3;
    static constexpr int ELEMENT_METAL = 4;

    static constexpr float SINGLE_EPSILON = 0.001f;

    static inline const Tag STR_TAG_TERRAINSOLID{"Terrain Solid"};
    static inline const Tag STR_TAG_TERRAINPLATFORM{"Terrain Platform"};
    static inline const Tag STR_TAG_TERRAINNONE{"Terrain None"};
};

}  // namespace headlong
