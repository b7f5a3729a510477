#pragma once

#include <optional>

#include "engine/math/color.hpp"

namespace headlong {

class DrawList;
class RenderTexture;

/// The graphics device.
namespace Device {

/// A null target is the window.
void Draw(const DrawList& list, const RenderTexture* target, std::optional<Color> clearTo);

/// Waits until all that was asked for has been drawn, for measuring.
void Finish();

}  // namespace Device
}  // namespace headlong
