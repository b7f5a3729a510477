#pragma once

#include <optional>

#include "engine/math/color.hpp"
#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

/// A puff.
class Dust final : public StageObject<Dust, AnchoredEffect> {
public:
    static constexpr int kPoolSize = 128;

    struct Puff {
        Vec2 at;
        Vec2 velocity;  ///< Pixels per tick; with an `anchor`, it moves the offset.
        float scale = 1;
        /// Pinned `offset` away from `at`, the offset turned as this one is turned now.
        HXBaseObject* anchor = nullptr;
        Vec2 offset;
        std::optional<Color> tint;        ///< Empty for its own colours.
        std::optional<int> sortingOrder;  ///< Empty for its authored one.
    };
    /// One from the pool with every field of a puff set afresh, so that nothing of another's puff stays on
    /// it. Empty when the scene has no dust.
    static Ref<Dust> Blow(const Puff& puff);

    void Create() override;
    void ObjectCreated() override;

private:
    void Move() override { DriftAnchored(); }

    Color authoredColor = kWhite;
    int authoredSortingOrder = 0;
};

/// A puff that plays once in place.
class MovementDust final : public StageObject<MovementDust, OneShotEffect> {
public:
    static constexpr int kPoolSize = 16;
};

}  // namespace headlong
