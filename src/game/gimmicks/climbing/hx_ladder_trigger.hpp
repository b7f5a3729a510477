#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXPlayer;

/// A ladder: a player below its top who holds up, or one standing on its top who holds down, climbs it.
/// It keeps the climber on its line and lets it off at the top, the bottom or a wall.
class HXLadderTrigger final : public StageObject<HXLadderTrigger> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox ladderDimensions;    ///< The climbable area.
    bool allowXMovement = false;  ///< The climber may move sideways, and stops at the top and bottom.
    HXHitBox ladderTop;           ///< The strip above it from which a player climbs down.

    static void Describe(Description<HXLadderTrigger>& type);

    void Begin() override;
    void Tick() override;

private:
    void Grab(HXPlayer& player);
    void Climb(HXPlayer& player);
    void ClimbDownFromTop(HXPlayer& player);
    void LetOff(HXPlayer& player, bool dropping) const;
    static void ShowClimbing(HXPlayer& player);
    static void HoldCamera(const HXPlayer& player);

    float Top() const { return position.y + ladderDimensions.top; }
    float Bottom() const { return position.y + ladderDimensions.bottom; }
};

}  // namespace headlong
