#pragma once

#include "engine/platform/display.hpp"

/// The program's one window, and the graphics context that comes with it. Both last until it ends.
namespace headlong::Window {

/// Fails, saying why, when there is no usable graphics driver.
void Show();
bool IsShown();

/// Makes sure that there is a context to draw with. Without a window it is one that needs no display.
void RequireGraphics();

/// Shows what has been drawn to the window.
void Present();

Resolution MonitorResolution();
void Resize(int width, int height, bool fullScreen);

}  // namespace headlong::Window
