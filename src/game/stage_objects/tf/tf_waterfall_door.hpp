#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/runtime/terrain/plane_layer_ids.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;

/// A way through a waterfall between the front of the cliffs and the ledges behind the water. A hero who
/// steps in goes to the other plane, a black shape behind the falling water or in colour in front, with a
/// splash; they must step out of the exit box before the same passage takes them back.
class TFWaterfallDoor final : public StageObject<TFWaterfallDoor> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kHitStun = 10;  ///< Ticks that a hero stands in the water as it passes.

    HXHitBox hbTouch;  ///< Stepping in here switches the plane.
    HXHitBox hbExit;   ///< Leaving this lets the passage switch the hero again; it encloses `hbTouch`.
    PlaneLayerIDs frontLayer = PlaneLayerIDs::FG_PLANE_A;
    PlaneLayerIDs backLayer = PlaneLayerIDs::FG_PLANE_B;
    Asset<AudioClip> sfxEnter;

    static void Describe(Description<TFWaterfallDoor>& type);

    void Tick() override;

private:
    void Switch(HXPlayer& player);
};

}  // namespace headlong
