#pragma once

#include <span>
#include <string_view>

#include "engine/input/key_code.hpp"
#include "engine/math/vector.hpp"

/// The state of keyboard, mouse, touch screen and controllers. It is the same for a whole frame.
/// Screen positions are pixels from the bottom left.
namespace headlong::Input {

/// A press that is over before the frame starts is both `pressed` and `released`, but not `held`.
struct Button {
    bool held = false;
    bool pressed = false;
    bool released = false;
};

/// The first finger on the screen counts as `Mouse0`, and moves the mouse position.
Button Key(KeyCode key);
Vec2 MousePosition();
Vec2 MouseMotion();  ///< From -1 to 1.
float MouseWheel();  ///< From -1 to 1.

inline constexpr int kAnyPad = 0;
inline constexpr int kPadCount = 11;
inline constexpr int kPadControls = 20;

/// Pads, buttons and axes count from 1. docs/input.md has the layout.
Button PadButton(int pad, int button);
float PadAxis(int pad, int axis);
int ConnectedPadCount();

/// "Horizontal", "Vertical", "Mouse X", "Mouse Y" or "Mouse ScrollWheel"; 0 for any other.
float NamedAxis(std::string_view name);
/// "Confirm", "Jump", "Cancel" or "Attack 1", on fixed keys; never held for any other.
Button NamedButton(std::string_view name);

/// The mouse with its first button, or a finger.
struct PointerEvent {
    enum class Phase { Down, Move, Up };

    static constexpr std::int64_t kMouse = -1;

    std::int64_t pointer;
    Phase phase;
    Vec2 position;
};

/// Those of this frame, in order.
std::span<const PointerEvent> PointerEvents();

/// On a phone, or once a finger has touched the screen.
bool IsTouchInUse();

/// For the engine: what has been fed since the last frame becomes this frame's state.
void BeginFrame();

/// What devices, scripts and tests report. It shows in the next frame.
namespace Feed {

void Key(KeyCode key, bool down);
void MouseMove(Vec2 position);
void MouseWheel(float notches);
void Touch(std::int64_t finger, PointerEvent::Phase phase, Vec2 position);
void PadConnected(int pad, bool connected);
void PadButton(int pad, int button, bool down);
void PadAxis(int pad, int axis, float value);
void ReleaseEverything();

}  // namespace Feed
}  // namespace headlong::Input
