#pragma once

#include "game/hud/dialog_zone.hpp"

namespace headlong {

class HXEventSequence;

/// Opened as a zone is, by a boss bar's fall (its `dialogKO`) say, it starts its event sequence wherever the
/// hero is, once the fall has played out for `delay` ticks and no other event runs.
class SequenceCue final : public DialogZone {
public:
    Ref<HXEventSequence> sequence;
    float delay = 90;  ///< Ticks.

    static void Describe(Description<SequenceCue>& type);

    void Tick() override;
    void SetRange(float rangeX, float rangeY) override;

    bool IsOpen() const { return open; }

private:
    bool open = false;
    float waited = 0;
};

}  // namespace headlong
