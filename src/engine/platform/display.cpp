/*
 * Keeps the window's size, full-screen flag and pretend monitor in statics, which a start-up hook
 * puts back to their defaults. SetResolution and outside reports of a new size both pass through
 * NoteSize, so Width and Height give clamped values.
 */
#include "engine/platform/display.hpp"

#include "engine/base/startup.hpp"
#include "engine/math/scalar.hpp"
#include "engine/platform/window.hpp"

namespace headlong {
namespace {

constexpr Resolution kDefaultMonitor{1920, 1080};

Resolution size = Display::kDefaultSize;
bool isFullScreen = false;
Resolution imaginaryMonitor = kDefaultMonitor;

const OnStartup resetDisplay([] {
    size = Display::kDefaultSize;
    imaginaryMonitor = kDefaultMonitor;
    isFullScreen = Display::vSync = Program::isQuitting = false;
    Display::targetFrameRate = 60;
    Display::cursorVisible = true;
});

}  // namespace

int Display::Width() {
    return size.width;
}
int Display::Height() {
    return size.height;
}
bool Display::IsFullScreen() {
    return isFullScreen;
}

Resolution Display::CurrentResolution() {
    return Window::IsShown() ? Window::MonitorResolution() : imaginaryMonitor;
}

void Display::SetResolution(int width, int height, bool fullScreen) {
    isFullScreen = fullScreen;
    // In full screen the width and height asked for are ignored.
    const Resolution wanted = fullScreen ? CurrentResolution() : Resolution{width, height};
    NoteSize(wanted.width, wanted.height);
    if (Window::IsShown()) Window::Resize(size.width, size.height, fullScreen);
}

void Display::NoteSize(int width, int height) {
    constexpr int kLargest = 16384;
    // A width of 0 becomes 1 and one of 20000 becomes 16384. The refresh rate isn't given, so it
    // returns to the struct's 60.
    size = {Clamp(width, 1, kLargest), Clamp(height, 1, kLargest)};
}

void Display::ImagineMonitor(Resolution monitor) {
    imaginaryMonitor = monitor;
}

std::string_view Program::Version() {
    return HEADLONG_VERSION;
}

}  // namespace headlong
