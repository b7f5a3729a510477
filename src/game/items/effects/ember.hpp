#pragma once

#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A rising spark of fire.
class Ember final : public StageObject<Ember, OneShotEffect> {
public:
    static constexpr int kPoolSize = 128;

    void Begin() override;

private:
    void Move() override;
};

}  // namespace headlong
