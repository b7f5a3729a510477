#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class HXBaseObject;
class SpriteRenderer;

/// The part of a race that a looping track keeps count for.
class LapRace : public Component {
public:
    static constexpr int kFirstLap = 1;

    Array<Ref<HXBaseObject>> rivals;  ///< Those that start the race; `AddRival` for one that joins later.
    Array<int> rivalLap;              ///< One for each rival.
    int currentLap = 1;

    static void Describe(Description<LapRace>& type);

    void Create() override { rivalLap.assign(rivals.size(), kFirstLap); }

    /// A racer that joins once the race is under way, on its first lap.
    void AddRival(const Ref<HXBaseObject>& rival) {
        rivals.push_back(rival);
        rivalLap.push_back(kFirstLap);
    }

    virtual void NextLap() = 0;
};

/// The seam of a looping track. When the player crosses it, the whole world is moved back by one lap.
class HXStageWrapper final : public Component {
public:
    static constexpr int kLateOrder = LateOrder::kCamera + 1;

    Vec2 range;         ///< How far past it a crossing is noticed. Only x counts.
    Vec2 moveDistance;  ///< A negative x for the seam that is crossed to the right, which is forwards.
    Ref<LapRace> race;  ///< May be empty.
    Array<Ref<HXBaseObject>> objectExceptions;  ///< These stay where they are, and show on both sides.

    static void Describe(Description<HXStageWrapper>& type);

    void Begin() override;
    void LateTick() override;

private:
    struct Mirror {
        Ref<HXBaseObject> owner;
        Ref<SpriteRenderer> original;
        Ref<SpriteRenderer> copy;
    };

    bool IsForwards() const { return moveDistance.x < 0; }
    bool HasCrossed(const Ref<HXBaseObject>& runner) const;
    void WrapRivals();
    void WrapWorld();
    void Show(const Mirror& mirror) const;

    std::vector<Mirror> mirrors;
};

}  // namespace headlong
