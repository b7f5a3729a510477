#pragma once

#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A puff.
class Dust final : public StageObject<Dust, AnchoredEffect> {
public:
    static constexpr int kPoolSize = 128;

    /// At full size, by an offset that is turned as `parent` is.
    static Ref<Dust> SpawnBeside(HXBaseObject& parent, Vec2 at, Vec2 offset);

    void ObjectCreated() override;

private:
    void Move() override { DriftAnchored(); }
};

/// A puff that plays once in place.
class MovementDust final : public StageObject<MovementDust, OneShotEffect> {
public:
    static constexpr int kPoolSize = 16;
};

}  // namespace headlong
