#pragma once

#include "engine/math/color.hpp"

namespace headlong {

class HXPlayer;

/// A hero carried inside a machine (the mech, the flying segment's ship): curled up in its ball, drawn as a
/// dark shape behind everything, while the machine takes its input.
namespace HiddenRider {

constexpr int kBehindEverything = -1;

/// Curls it up again; the machine calls this every frame, since the hero's own step would uncurl it.
void Hold(HXPlayer& rider);
/// Its sprite and the one it carries.
void Paint(HXPlayer& rider, Color color, int sortingOrder);

}  // namespace HiddenRider

}  // namespace headlong
