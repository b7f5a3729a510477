/*
 * Pairs enum indices with static asset arrays, so a class can write material[MATERIAL_ADD] without
 * holding a reference to the component. The arrays are filled by Create, and code that reads them
 * earlier finds empty entries.
 */
#pragma once

#include "engine/base/tag.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class HXChildSprite;
class Material;
struct AnimatorController;

/// The constants and assets that many classes share.
class HXResources final : public Component {
public:
    // clang-format off
    enum : int {
        // These count up from 0 and index `material`. A new entry needs a name at the same place
        // in the source file's list and a larger array.
        MATERIAL_DEFAULT, MATERIAL_FLASH, MATERIAL_PLAYERHIT, MATERIAL_PLAYERHIT2, MATERIAL_LOWFLASH,
        MATERIAL_ADD, MATERIAL_OUTLINE, MATERIAL_STENCIL, MATERIAL_FLASH_UI,
    };
    enum : int { ANIMATOR_VADOD, ANIMATOR_DIZIRADAV, ANIMATOR_BIGWAVE };
    enum : int {
        CHILDSPRITE_ICEBLOCK, CHILDSPRITE_ICEBLOCKBACK, CHILDSPRITE_RUNE, CHILDSPRITE_TALKBUBBLE,
        CHILDSPRITE_TALKNEW,
    };
    // clang-format on

    // What the content lacks stays empty.
    static inline FixedArray<Asset<Material>, 9> material;
    static inline FixedArray<Asset<AnimatorController>, 3> animator;
    // Shared by everything that reads them, so a change made to one shows up for every later
    // reader.
    static inline FixedArray<Ref<HXChildSprite>, 5> childSprite;  ///< Templates.

    static constexpr int ELEMENT_WOOD = 0;
    static constexpr int ELEMENT_EARTH = 1;
    static constexpr int ELEMENT_WATER = 2;
    static constexpr int ELEMENT_FIRE = 3;
    static constexpr int ELEMENT_METAL = 4;

    static constexpr int LANGUAGE_NONE = 0;
    static constexpr int LANGUAGE_ENGLISH = 1;

    static constexpr float SINGLE_EPSILON = 0.001f;

    // Built once for the whole program, so comparisons need not make a tag from text each time.
    static inline const Tag STR_TAG_TERRAINSOLID{"Terrain Solid"};
    static inline const Tag STR_TAG_TERRAINPLATFORM{"Terrain Platform"};
    static inline const Tag STR_TAG_TERRAINNONE{"Terrain None"};

    void Create() override;
};

}  // namespace headlong
