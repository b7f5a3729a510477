#pragma once

#include <optional>
#include <span>

#include "engine/math/color.hpp"

namespace headlong {

class DrawList;
class RenderTexture;
struct DrawState;

/// The graphics device.
namespace Device {

/// A null target is the window.
void Draw(const DrawList& list, const RenderTexture* target, std::optional<Color> clearTo);

/// Has the driver build the code for each state's draws now, off-screen, rather than as each comes up. The
/// log then tells of each draw that comes up in a state not among them.
void WarmUp(std::span<const DrawState> states);

/// The same for states that scenes to come may draw in, leaving what the log counts as foreseen alone.
void BuildAhead(std::span<const DrawState> states);

/// Waits until all that was asked for has been drawn, for measuring.
void Finish();

}  // namespace Device
}  // namespace headlong
