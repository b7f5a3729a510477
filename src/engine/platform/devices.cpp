/*
 * Turns SDL's events and controller state into calls on Input::Feed. Poll drains the event queue,
 * translating keys, mouse buttons and fingers as they come, while window events update Display or
 * release held input. Pads opens and closes controllers on plug events, and once the queue is
 * empty Poll reads the state of those that are open. Positions are flipped on the way, from SDL's
 * y down from the top to y up from the bottom.
 */
#include "engine/platform/devices.hpp"

#include <SDL.h>

#include <array>

#include "engine/base/log.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/display.hpp"

namespace headlong {
namespace {

using Phase = Input::PointerEvent::Phase;

// clang-format off
constexpr std::pair<SDL_Keycode, KeyCode> kSpecialKeys[] = {
    {SDLK_CLEAR, KeyCode::Clear}, {SDLK_PAUSE, KeyCode::Pause}, {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod}, {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply}, {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals}, {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home}, {SDLK_END, KeyCode::End}, {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_F13, KeyCode::F13}, {SDLK_F14, KeyCode::F14},
    {SDLK_F15, KeyCode::F15}, {SDLK_NUMLOCKCLEAR, KeyCode::Numlock}, {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock}, {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt}, {SDLK_LALT, KeyCode::LeftAlt}, {SDLK_LGUI, KeyCode::LeftWindows},
    {SDLK_RGUI, KeyCode::RightWindows}, {SDLK_MODE, KeyCode::AltGr}, {SDLK_HELP, KeyCode::Help},
    {SDLK_PRINTSCREEN, KeyCode::Print}, {SDLK_SYSREQ, KeyCode::SysReq}, {SDLK_APPLICATION, KeyCode::Menu},
    {SDLK_AC_BACK, KeyCode::Escape},
};

/// Buttons 1 and up. The two gaps are the triggers.
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_GUIDE,
};
// clang-format on

KeyCode KeyOf(const SDL_Keysym& key) {
    // SDL's keycodes below 128 are ASCII, and the cast relies on KeyCode using the same numbers;
    // SDLK_a, for one, is 97.
    if (key.sym < 128) return static_cast<KeyCode>(key.sym);
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) return KeyCode::F1 + (key.sym - SDLK_F1);
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return KeyCode::Keypad1 + (key.sym - SDLK_KP_1);
    for (const auto& [sym, code] : kSpecialKeys) {
        if (sym == key.sym) return code;
    }
    // On a layout without Latin letters, a letter key is known by its place.
    const bool isLetter = key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z;
    // The key in the place of Q, 16 after A in scancodes, gives KeyCode::A + 16 even when it types
    // a Cyrillic letter.
    return isLetter ? KeyCode::A + (key.scancode - SDL_SCANCODE_A) : KeyCode::None;
}

// SDL counts left, middle and right as 1, 2 and 3, while here right comes before middle, so those
// two are swapped. The others shift down by one: button 4 gives Mouse3.
KeyCode MouseKeyOf(int button) {
    if (button == SDL_BUTTON_RIGHT) return KeyCode::Mouse1;
    if (button == SDL_BUTTON_MIDDLE) return KeyCode::Mouse2;
    return button >= 1 && button <= 7 ? KeyCode::Mouse0 + (button - 1) : KeyCode::None;
}

void FeedFinger(const SDL_TouchFingerEvent& finger, Phase phase) {
    const Vec2 screen(Display::Width(), Display::Height());
    // SDL gives a finger's position as a share of the window: 0.25 from the top of a window 720
    // high becomes 540 from the bottom.
    Input::Feed::Touch(finger.fingerId, phase, Vec2(finger.x, 1 - finger.y) * screen);
}

void FeedWindowEvent(const SDL_WindowEvent& event) {
    // Keys let go while another window has the focus send no event here, so they would otherwise
    // stay held.
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Feed::ReleaseEverything();
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) Display::NoteSize(event.data1, event.data2);
}

void FeedPad(int pad, SDL_GameController* controller) {
    const auto held = [&](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(controller, button) != 0;
    };
    const auto lean = [&](SDL_GameControllerAxis axis) {
        // The raw range is -32768 to 32767, so the lowest value divides to just under -1 and is
        // clamped.
        return Max(SDL_GameControllerGetAxis(controller, axis) / 32767.0f, -1);
    };
    const float crossX =
        static_cast<float>(held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    // Up is 1 here but SDL's stick axes grow downward, hence the minus where this stands in for
    // the left stick's y. Opposite directions held together cancel to 0 and leave the stick in
    // charge.
    const float crossY =
        static_cast<float>(held(SDL_CONTROLLER_BUTTON_DPAD_UP) - held(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    const float triggers[] = {lean(SDL_CONTROLLER_AXIS_TRIGGERLEFT), lean(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)};

    // The cross also moves the left stick, so that it steers with the default bindings.
    const float axes[] = {crossX != 0 ? crossX : lean(SDL_CONTROLLER_AXIS_LEFTX),
                          crossY != 0 ? -crossY : lean(SDL_CONTROLLER_AXIS_LEFTY),
                          lean(SDL_CONTROLLER_AXIS_RIGHTX),
                          triggers[0],
                          triggers[1],
                          lean(SDL_CONTROLLER_AXIS_RIGHTY),
                          crossX,
                          crossY};
    // Axes are numbered from 1 by their place in the array, so reordering it changes which number
    // carries which control.
    int number = 0;
    for (const float value : axes) Input::Feed::PadAxis(pad, ++number, value);

    number = 0;
    // Each gap in the table takes the next trigger, making button 7 the left and 8 the right,
    // pressed when past half way. The gaps must not outnumber the two triggers, or the pointer
    // runs off the array.
    const float* trigger = triggers;
    for (const SDL_GameControllerButton button : kPadButtons) {
        Input::Feed::PadButton(pad, ++number,
                               button == SDL_CONTROLLER_BUTTON_INVALID ? *trigger++ > 0.5f : held(button));
    }
}

/// One whose layout is unknown: its own numbering is all there is.
void FeedPad(int pad, SDL_Joystick* joystick) {
    for (int i = 0; i < Min(SDL_JoystickNumAxes(joystick), Input::kPadControls); ++i) {
        Input::Feed::PadAxis(pad, i + 1, Max(SDL_JoystickGetAxis(joystick, i) / 32767.0f, -1));
    }
    for (int i = 0; i < Min(SDL_JoystickNumButtons(joystick), Input::kPadControls); ++i) {
        Input::Feed::PadButton(pad, i + 1, SDL_JoystickGetButton(joystick, i) != 0);
    }
}

}  // namespace

// Keeps controllers in fixed slots, so unplugging one leaves the numbers of the others alone, and
// the next to arrive takes the first free slot.
class Devices::Pads {
public:
    void Connect(int deviceIndex) {
        const auto slot = std::ranges::find_if(slots, [](const Slot& each) { return !each.joystick; });
        if (slot == slots.end()) return;
        slot->joystick.reset(SDL_JoystickOpen(deviceIndex));
        if (!slot->joystick) return;
        // If this fails, the slot holds a joystick alone and Feed falls back on its raw numbering.
        if (SDL_IsGameController(deviceIndex)) slot->controller.reset(SDL_GameControllerOpen(deviceIndex));
        Input::Feed::PadConnected(NumberOf(*slot), true);
    }

    void Disconnect(SDL_JoystickID id) {
        for (Slot& slot : slots) {
            if (!slot.joystick || SDL_JoystickInstanceID(slot.joystick.get()) != id) continue;
            slot = {};
            // The slot is empty by now, but its number comes from its place in the array, not from
            // its contents.
            Input::Feed::PadConnected(NumberOf(slot), false);
        }
    }

    void Feed() const {
        for (const Slot& slot : slots) {
            if (slot.controller) {
                FeedPad(NumberOf(slot), slot.controller.get());
            } else if (slot.joystick) {
                FeedPad(NumberOf(slot), slot.joystick.get());
            }
        }
    }

private:
    struct Closer {
        void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
        void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
    };
    struct Slot {
        std::unique_ptr<SDL_Joystick, Closer> joystick;
        std::unique_ptr<SDL_GameController, Closer> controller;
    };

    // Works only on a reference into the array, not on a copy of a slot; the first slot is pad 1.
    int NumberOf(const Slot& slot) const { return static_cast<int>(&slot - slots.data()) + 1; }

    std::array<Slot, Input::kPadCount> slots;
};

Devices::Devices() : pads(std::make_unique<Pads>()) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::Warning("Controllers will not work: {}", SDL_GetError());
}

Devices::~Devices() {
    // Closing the handles needs SDL's subsystem still running, and members are destroyed only
    // after this body has ended.
    pads.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Devices::Poll() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: Program::Quit(); break;
            case SDL_WINDOWEVENT: FeedWindowEvent(event.window); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: Input::Feed::Key(KeyOf(event.key.keysym), event.type == SDL_KEYDOWN); break;
            case SDL_MOUSEMOTION:
                Input::Feed::MouseMove({event.motion.x, Display::Height() - event.motion.y});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                Input::Feed::Key(MouseKeyOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL: Input::Feed::MouseWheel(static_cast<float>(event.wheel.y)); break;
            case SDL_FINGERDOWN: FeedFinger(event.tfinger, Phase::Down); break;
            case SDL_FINGERMOTION: FeedFinger(event.tfinger, Phase::Move); break;
            case SDL_FINGERUP: FeedFinger(event.tfinger, Phase::Up); break;
            // SDL sends a device index when a joystick is added but an instance id when one is
            // removed, so the two calls take different kinds of number.
            case SDL_JOYDEVICEADDED: pads->Connect(event.jdevice.which); break;
            case SDL_JOYDEVICEREMOVED: pads->Disconnect(event.jdevice.which); break;
            default: break;
        }
    }
    // Comes last, so that a controller connected by an event above is read in the same frame.
    pads->Feed();
}

}  // namespace headlong
