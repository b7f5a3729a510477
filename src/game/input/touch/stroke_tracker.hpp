#pragma once

#include <optional>

#include "engine/math/vector.hpp"

namespace headlong {

/// The way of the first finger, or the mouse, from press to release. In pixels of the screen.
struct Stroke {
    static constexpr float TapMaxDistance = 24;

    Vec2 start;
    Vec2 end;

    bool IsTap() const { return Distance(start, end) < TapMaxDistance; }
};

class StrokeTracker {
public:
    /// The stroke that has ended in this frame, if one has.
    std::optional<Stroke> Poll();
    void Drop() { dragStart.reset(); }

private:
    std::optional<Vec2> dragStart;
};

}  // namespace headlong
