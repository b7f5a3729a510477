/*
 * Two snapshots hold the state of every input device. The functions in `Feed` write only to
 * `next`, and the readers outside it look only at `current`, so a frame sees the same input
 * however often it asks. `BeginFrame` joins the two: it copies `next` over `current`, then strips
 * from `next` what belongs to a single frame. Held buttons, axes and positions stay in `next`, so
 * a device has to report only changes. Fingers are also tracked outside the snapshots, since the
 * first of them stands in for the mouse.
 */
#include "engine/input/input.hpp"

#include <vector>

#include "engine/base/array.hpp"
#include "engine/base/startup.hpp"

namespace headlong::Input {
namespace {

using Phase = PointerEvent::Phase;

// With the clamp in `MouseMotion`, 10 pixels in one frame already give the full 1.
constexpr float kMotionPerPixel = 0.1f;

#ifdef __ANDROID__
constexpr bool kIsPhone = true;
#else
constexpr bool kIsPhone = false;
#endif

struct Pad {
    FixedArray<Button, kPadControls> buttons;
    FixedArray<float, kPadControls> axes;
    bool isConnected = false;
};

struct Snapshot {
    // Holds only the codes below `JoystickButton0`; the codes from there on are looked up in
    // `pads`.
    FixedArray<Button, static_cast<int>(KeyCode::JoystickButton0)> keys;
    FixedArray<Pad, kPadCount + 1> pads;  ///< The first is all the others together.
    Vec2 mousePosition;
    Vec2 mouseMotion;
    float wheel = 0;
    std::vector<PointerEvent> pointerEvents;
    bool isMouseDown = false;  ///< The real button: a finger holds and releases `Mouse0` too.
    bool isTouchInUse = kIsPhone;
};

Snapshot current;
Snapshot next;
// The latest event of each finger still on the screen, which `ReleaseEverything` needs to lift
// them where they are.
std::vector<PointerEvent> fingers;
// The finger that acts as the mouse; empty when none does.
std::optional<std::int64_t> firstFinger;

const OnStartup forgetDevices([] {
    current = next = {};
    fingers.clear();
    firstFinger.reset();
});

// A repeated report of the same state makes no new edge. The edges add up until `BeginFrame`, so a
// press and release between two frames leaves both set with `held` false.
void Set(Button& button, bool down) {
    if (button.held == down) return;
    button.held = down;
    (down ? button.pressed : button.released) = true;
}

void ClearEdges(Button& button) {
    button = {.held = button.held};
}

// The edges are joined separately from `held`: pressing one button while the other is down still
// gives `pressed`.
Button Either(Button a, Button b) {
    return {a.held || b.held, a.pressed || b.pressed, a.released || b.released};
}

bool IsPadControl(int pad, int control) {
    return pad >= kAnyPad && pad <= kPadCount && control >= 1 && control <= kPadControls;
}

// Opposite keys held together cancel out to 0.
float KeyAxis(KeyCode negative, KeyCode positive) {
    return static_cast<float>(Key(positive).held - Key(negative).held);
}

}  // namespace

Button Key(KeyCode key) {
    const int code = static_cast<int>(key);
    if (code <= 0 || code >= kKeyCodeCount) return {};
    if (current.keys.HasIndex(code)) return current.keys[code];
    // Code 375 is 45 past the keys, which gives pad 45 / 20 = 2 and button 45 % 20 + 1 = 6. The
    // first twenty codes give pad 0, which is `kAnyPad`.
    const int padButton = code - current.keys.Count();
    return PadButton(padButton / kPadControls, padButton % kPadControls + 1);
}

Vec2 MousePosition() {
    return current.mousePosition;
}
Vec2 MouseMotion() {
    return glm::clamp(current.mouseMotion * kMotionPerPixel, -1.0f, 1.0f);
}
float MouseWheel() {
    return Clamp(current.wheel, -1, 1);
}
std::span<const PointerEvent> PointerEvents() {
    return current.pointerEvents;
}
bool IsTouchInUse() {
    return current.isTouchInUse;
}

Button PadButton(int pad, int button) {
    return IsPadControl(pad, button) ? current.pads[pad].buttons[button - 1] : Button{};
}

float PadAxis(int pad, int axis) {
    return IsPadControl(pad, axis) ? current.pads[pad].axes[axis - 1] : 0;
}

int ConnectedPadCount() {
    return static_cast<int>(std::ranges::count_if(current.pads, &Pad::isConnected));
}

// Each direction sums its sources before clamping, so an arrow and a letter together still give 1.
// Pad axis 2 is subtracted: a reading of -1 counts as +1 on "Vertical".
float NamedAxis(std::string_view name) {
    using enum KeyCode;
    if (name == "Horizontal")
        return Clamp(KeyAxis(LeftArrow, RightArrow) + KeyAxis(A, D) + PadAxis(kAnyPad, 1), -1, 1);
    if (name == "Vertical")
        return Clamp(KeyAxis(DownArrow, UpArrow) + KeyAxis(S, W) - PadAxis(kAnyPad, 2), -1, 1);
    if (name == "Mouse X") return MouseMotion().x;
    if (name == "Mouse Y") return MouseMotion().y;
    return name == "Mouse ScrollWheel" ? MouseWheel() : 0;
}

Button NamedButton(std::string_view name) {
    if (name == "Confirm") return Either(Key(KeyCode::Return), PadButton(kAnyPad, 10));
    if (name == "Jump") return Either(Key(KeyCode::Z), PadButton(kAnyPad, 2));
    if (name == "Cancel") return Either(Key(KeyCode::Escape), PadButton(kAnyPad, 9));
    return name == "Attack 1" ? Either(Key(KeyCode::X), PadButton(kAnyPad, 1)) : Button{};
}

void BeginFrame() {
    // The copy has to come before the clearing, or the edges, motion and events would never reach
    // a frame.
    current = next;
    std::ranges::for_each(next.keys, ClearEdges);
    for (Pad& pad : next.pads) std::ranges::for_each(pad.buttons, ClearEdges);
    next.mouseMotion = {};
    next.wheel = 0;
    next.pointerEvents.clear();
}

namespace Feed {

void Key(KeyCode key, bool down) {
    const int code = static_cast<int>(key);
    if (code <= 0 || code >= kKeyCodeCount) return;
    if (const int padButton = code - next.keys.Count(); padButton >= 0) {
        // The combined pad cannot be fed directly, so a button code without a pad number goes to
        // pad 1: code 335 becomes button 6 of pad 1.
        return PadButton(Max(padButton / kPadControls, 1), padButton % kPadControls + 1, down);
    }
    // Compared with the real button and not with `keys`, because a finger may already hold
    // `Mouse0` there. A repeated report adds no event.
    if (key == KeyCode::Mouse0 && next.isMouseDown != down) {
        next.isMouseDown = down;
        next.pointerEvents.push_back(
            {PointerEvent::kMouse, down ? Phase::Down : Phase::Up, next.mousePosition});
    }
    Set(next.keys[code], down);
}

void MouseMove(Vec2 position) {
    // Must run before the position is replaced. Adding up the differences keeps every move of a
    // frame, even one that returns to its start.
    next.mouseMotion += position - next.mousePosition;
    next.mousePosition = position;
    next.pointerEvents.push_back({PointerEvent::kMouse, Phase::Move, position});
}

void MouseWheel(float notches) {
    next.wheel += notches;
}

void Touch(std::int64_t finger, Phase phase, Vec2 position) {
    const PointerEvent event{finger, phase, position};
    next.isTouchInUse = true;
    next.pointerEvents.push_back(event);
    // Later fingers never take over while the first is down. Once it lifts, only a new touch can
    // become the first, not a finger already resting on the screen.
    if (phase == Phase::Down && !firstFinger) firstFinger = finger;
    // Drops the finger's older entry, so that each finger has at most one, and none after `Up`.
    std::erase_if(fingers, [&](const PointerEvent& other) { return other.pointer == finger; });
    if (phase != Phase::Up) fingers.push_back(event);

    if (firstFinger != finger) return;
    // Set without adding to `mouseMotion`, so dragging a finger gives no mouse motion.
    next.mousePosition = position;
    Set(next.keys[static_cast<int>(KeyCode::Mouse0)], phase != Phase::Up);
    if (phase == Phase::Up) firstFinger.reset();
}

// Connecting and disconnecting both start by letting go of every control. This goes through
// `PadButton` and `PadAxis` so that the combined pad is worked out again too.
void PadConnected(int pad, bool connected) {
    for (int control = 1; control <= kPadControls; ++control) {
        PadButton(pad, control, false);
        PadAxis(pad, control, 0);
    }
    next.pads[pad].isConnected = connected;
}

void PadButton(int pad, int button, bool down) {
    if (pad == kAnyPad || !IsPadControl(pad, button)) return;
    Set(next.pads[pad].buttons[button - 1], down);
    const auto holdsIt = [&](const Pad& other) { return other.buttons[button - 1].held; };
    // Worked out from the real pads, skipping the first entry: the combined button stays held
    // until the last pad lets go.
    Set(next.pads[kAnyPad].buttons[button - 1], std::any_of(next.pads.begin() + 1, next.pads.end(), holdsIt));
}

void PadAxis(int pad, int axis, float value) {
    if (pad == kAnyPad || !IsPadControl(pad, axis)) return;
    next.pads[pad].axes[axis - 1] = value;
    // Starts again from 0, since the pad that was strongest may just have dropped. Readings of 0.3
    // and -0.8 give -0.8, sign included.
    float& strongest = next.pads[kAnyPad].axes[axis - 1] = 0;
    for (const Pad& other : next.pads) {
        if (Abs(other.axes[axis - 1]) > Abs(strongest)) strongest = other.axes[axis - 1];
    }
}

// Each `Up` removes its finger from `fingers`, which is what ends the loop. Everything goes
// through the normal feed, so the next frame sees proper releases.
void ReleaseEverything() {
    while (!fingers.empty()) Touch(fingers.back().pointer, Phase::Up, fingers.back().position);
    for (int code = 0; code < next.keys.Count(); ++code) Key(static_cast<KeyCode>(code), false);
    // Passing the present flag back clears the controls without changing whether the pad is
    // connected.
    for (int pad = 1; pad <= kPadCount; ++pad) PadConnected(pad, next.pads[pad].isConnected);
}

}  // namespace Feed
}  // namespace headlong::Input
