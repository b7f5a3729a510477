#pragma once

#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A small burst: white, or in the look of an element.
class WhiteBurst final : public StageObject<WhiteBurst, AnchoredEffect> {
public:
    static constexpr int kPoolSize = 64;

    void ObjectCreated() override;

    /// A type that is no burst keeps the look.
    void SetType(HXExplodeType type);
};

}  // namespace headlong
