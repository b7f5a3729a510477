#pragma once

#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// Where damage lands.
class HitSpark final : public StageObject<HitSpark, AnchoredEffect> {
public:
    static constexpr int kPoolSize = 64;

    void ObjectCreated() override;
};

/// Where a hit is turned away.
class HitBlock final : public StageObject<HitBlock, AnchoredEffect> {
public:
    static constexpr int kPoolSize = 64;

    void ObjectCreated() override;
};

}  // namespace headlong
