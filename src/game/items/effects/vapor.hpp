#pragma once

#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A puff of vapour that can ride an object.
class VaporCloud final : public StageObject<VaporCloud, AnchoredEffect> {
public:
    static constexpr int kPoolSize = 128;

    void ObjectCreated() override;

    /// It takes that object's pose, now and for as long as it has no parent object.
    void SetParentTransform(Ref<Object> transform);

private:
    void Move() override;
    void Ride();

    Ref<Object> parentTransform;
};

/// A ring of vapour. Whoever spawns it turns and scales its object.
class VaporRing final : public StageObject<VaporRing, OneShotEffect> {
public:
    static constexpr int kPoolSize = 128;

    void ObjectCreated() override;
};

}  // namespace headlong
