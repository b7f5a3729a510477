/*
 * Opens an SDL window with an OpenGL ES 3.0 context, either shown or hidden on the offscreen
 * driver, and presents frames through it. `Show` and `RequireGraphics` both go through `Open`,
 * which fills the shared `window` and `context`; they set their hints first, since SDL picks its
 * video driver as it starts. `Present` and `Resize` act on that window, so one of the two must
 * have run before them.
 */
#include "engine/platform/window.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <optional>

#include "engine/base/fault.hpp"

namespace headlong::Window {
namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool isShown = false;
// Empty until the first `Present`, so that the first frame sets the swap interval whatever the
// setting is.
std::optional<bool> appliedVSync;

[[noreturn]] void FailForLackOf(std::string_view what) {
    Fail(fmt::format("no usable graphics driver: cannot get {} ({})", what, SDL_GetError()));
}

void Open(Uint32 flags) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailForLackOf("a display");
    // Attributes count only for what is created after them, so they come before the window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window = SDL_CreateWindow("Headlong", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Display::Width(),
                              Display::Height(), flags | SDL_WINDOW_OPENGL);
    if (!window) FailForLackOf("a window");
    context = SDL_GL_CreateContext(window);
    if (!context) FailForLackOf("an OpenGL ES 3.0 context");
}

}  // namespace

void Show() {
    // Touches and the mouse are told apart here, so neither may pose as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Open(SDL_WINDOW_RESIZABLE);

    // With no display, SDL falls back to this driver unasked, and the game would run on unseen.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER")) {
        Fail("no usable graphics driver: there is no display to open a window on (try --headless)");
    }
    SDL_StopTextInput();
    isShown = true;
}

bool IsShown() {
    return isShown;
}

void RequireGraphics() {
    if (context) return;
    // Nothing reads events here, so an interrupt that SDL turned into one would be lost.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An override outranks SDL_VIDEODRIVER in the environment, which a hint of normal priority
    // would not.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    Open(SDL_WINDOW_HIDDEN);
}

void Present() {
    if (appliedVSync != Display::vSync) SDL_GL_SetSwapInterval(Display::vSync);
    appliedVSync = Display::vSync;
    if (SDL_ShowCursor(SDL_QUERY) != Display::cursorVisible) SDL_ShowCursor(Display::cursorVisible);
    SDL_GL_SwapWindow(window);
}

Resolution MonitorResolution() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) != 0)
        return Display::kDefaultSize;
    // SDL gives a rate of 0 when it is unknown.
    return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
}

void Resize(int width, int height, bool fullScreen) {
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int oldWidth = 0;
    int oldHeight = 0;
    SDL_GetWindowSize(window, &oldWidth, &oldHeight);
    // A full-screen window takes the desktop's size, so width and height go unused. A window that
    // already has the size stays where it is instead of being centred again.
    if (fullScreen || (oldWidth == width && oldHeight == height)) return;
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace headlong::Window
