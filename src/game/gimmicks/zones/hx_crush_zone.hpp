#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class StagePlayer;

/// An unseen zone in which being squeezed by terrain crushes a player. Elsewhere it does no harm.
class HXCrushZone final : public StageObject<HXCrushZone> {
public:
    HXHitBox hbTouch;

    static void Describe(Description<HXCrushZone>& type);

    static bool AnyHolds(const StagePlayer& player);
};

}  // namespace headlong
