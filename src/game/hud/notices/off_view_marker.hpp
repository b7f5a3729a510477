#pragma once

#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class HXBaseEnemy;

/// A small picture of a foe held just inside the edge of the view, with an arrow pointing out to it, while
/// its fight is on and the whole of it is beyond that edge: a player keeps track of a boss that climbs high
/// over the view or runs off its side, and sees where it will come back from. It is authored as a child of
/// the foe, in the HUD's layer, and leaves its parent as it begins, since it stands in the HUD's space. An
/// edge left unflagged shows no marker, as the bottom one, where the boss bar lies.
class OffViewMarker final : public Component {
public:
    static constexpr int kLateOrder = LateOrder::kHud;

    Ref<HXBaseEnemy> foe;  ///< Empty takes the parent's.
    float reach = 110;     ///< Pixels round the foe's position that its body fills.
    float halfSize = 20;   ///< Of the picture, in the HUD's pixels.
    Ref<Object> arrow;     ///< Turned about the marker's middle to point at the foe; it points up unturned.
    bool top = true;       ///< The edges at which it shows.
    bool left = true;
    bool right = true;
    bool bottom = false;

    static void Describe(Description<OffViewMarker>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void LateTick() override;

private:
    void Show(bool on);

    bool shown = true;
};

}  // namespace headlong
