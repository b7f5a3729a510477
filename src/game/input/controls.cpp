/*
 * Sets up the game's bindings the first time one is needed, and turns on-screen touches into
 * presses of them. `init` hands the defaults to BindingRouter, points the handles in `buttons` and
 * `axes` at what it returns, and then lets the bindings file and the console layout change them in
 * that order. Touches are kept by action name in `touchInputs`, where KeyMapping looks them up
 * whenever it is read. `load` and `save` build their file keys with the same function, so what one
 * writes the other finds.
 */
#include "game/input/controls.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/base/log.hpp"
#include "engine/base/startup.hpp"
#include "game/input/kinds/joystick_input.hpp"
#include "game/input/kinds/keyboard_input.hpp"
#include "game/input/kinds/touch_input.hpp"
#include "game/save/ini_file.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

using enum JoystickAxis;

constexpr const char* kFileName = "controls";
constexpr std::string_view kSlotNames[KeyMapping::kSlotCount] = {"primary", "secondary", "third"};

bool isSetUp = false;
std::map<std::string, TouchInput, std::less<>> touchInputs;

// Clearing the flag makes the next use run `init` again. The handles need no reset, because they
// call `init` before giving out their target and so get a new one first.
const OnStartup forgetControls([] {
    isSetUp = false;
    touchInputs.clear();
});

SharedInput Key(KeyCode key) {
    return std::make_shared<KeyboardInput>(key);
}
SharedInput Stick(JoystickAxis axis) {
    return std::make_shared<JoystickInput>(axis);
}
SharedInput PadButton(int number) {
    return std::make_shared<JoystickInput>(JoystickButtonNumbered(number));
}

constexpr std::string_view kBindingPrefix = "Controls.";
/// Of a text from the file, as much as a message shows.
constexpr size_t kShownLetters = 40;

/// Combinations that the system takes for itself before any program sees them.
const struct {
    KeyModifier modifiers;
    KeyCode key;
} kKeptBySystem[] = {{KeyModifier::CtrlAlt, KeyCode::Delete}};

// For the second slot of "Jump" this gives "Controls.Jump.secondary". Renaming an action or a slot
// therefore orphans the lines that players already have in their files.
std::string FileKey(const KeyMapping& binding, int slot) {
    return fmt::format("{}{}.{}", kBindingPrefix, binding.name(), kSlotNames[slot]);
}

// The modifiers must match exactly: Ctrl+Alt+Delete is refused, while Delete alone or with Shift
// added is not. An input that is no keyboard key fails the cast and is never refused.
bool IsKeptBySystem(const CustomInput& input) {
    const auto* key = dynamic_cast<const KeyboardInput*>(&input);
    return key && std::ranges::any_of(kKeptBySystem, [&](const auto& kept) {
               return key->key() == kept.key && key->modifiers() == kept.modifiers;
           });
}

/// A text of the file in quotes, or as much of it as one line of the log shows, cut where a letter begins.
std::string Quoted(std::string_view text) {
    if (text.size() <= kShownLetters) return fmt::format("\"{}\"", text);
    // The text is longer than the limit here, so `text[cut]` exists. Bytes of the form 10xxxxxx
    // continue a UTF-8 letter: if a two-byte letter fills bytes 39 and 40, the cut moves back from
    // 40 to 39 and the letter is dropped whole.
    size_t cut = kShownLetters;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("\"{}...\" ({} bytes)", text.substr(0, cut), text.size());
}

void Touch(const KeyMapping& binding, bool pressed) {
    if (TouchInput* input = Controls::GetMobileTouchInput(binding.name())) input->SetPressed(pressed);
}

}  // namespace

Controls::Buttons Controls::buttons;
Controls::Axes Controls::axes;

std::vector<KeyMapping> Controls::DefaultBindings() {
    return {
        KeyMapping("Up", Key(KeyCode::UpArrow), Stick(Axis2Negative), Key(KeyCode::W)),
        KeyMapping("Down", Key(KeyCode::DownArrow), Stick(Axis2Positive), Key(KeyCode::S)),
        KeyMapping("Left", Key(KeyCode::LeftArrow), Stick(Axis1Negative), Key(KeyCode::A)),
        KeyMapping("Right", Key(KeyCode::RightArrow), Stick(Axis1Positive), Key(KeyCode::D)),
        KeyMapping("Jump", Key(KeyCode::Z), PadButton(2)),
        KeyMapping("Attack", Key(KeyCode::X), PadButton(1)),
        KeyMapping("Special", Key(KeyCode::C), PadButton(3)),
        KeyMapping("Guard", Key(KeyCode::Space), PadButton(4)),
        KeyMapping("Pause", Key(KeyCode::Return), PadButton(10)),
    };
}

void Controls::init() {
    // The flag is set before any work because the steps below come back here:
    // RegisterMobileTouchInput calls `init`, and so does each handle that is passed to `setAxis`.
    // Setting it at the end would recurse without end.
    if (std::exchange(isSetUp, true)) return;

    const std::vector<KeyMapping> defaults = DefaultBindings();
    auto binding = defaults.begin();
    for (Handle<KeyMapping>* button :
         {&buttons.up, &buttons.down, &buttons.left, &buttons.right, &buttons.jump, &buttons.attack,
          &buttons.special, &buttons.guard, &buttons.pause}) {
        // The handles above stand in the order of DefaultBindings, and the iterator moves along
        // with them, so a new action needs the same place in both lists. Only the address is kept,
        // so the router's binding must stay where it is while the handle is in use.
        button->target = &BindingRouter::setKey(*binding++);
        RegisterMobileTouchInput(button->target->name());
    }
    axes.vertical.target = &BindingRouter::setAxis("Vertical", buttons.down, buttons.up);
    axes.horizontal.target = &BindingRouter::setAxis("Horizontal", buttons.left, buttons.right);

    load();
    LoadConsoleControls();
}

// Goes through the bindings already registered, so the defaults must be in place first. A slot
// without a line in the file keeps its present input, and so does one with an empty text. A text
// that can't be used unbinds the slot instead.
void Controls::load() {
    const IniFile file(kFileName);
    std::set<std::string, std::less<>> known;
    for (KeyMapping* binding : BindingRouter::getKeysList()) {
        for (int slot = 0; slot < KeyMapping::kSlotCount; ++slot) {
            const std::string key = FileKey(*binding, slot);
            known.insert(key);
            if (!file.ContainsKey(key)) continue;
            const std::string text = file.Get(key);
            const std::string where =
                fmt::format("{}: {} ({})", file.WhereIs(key), binding->name(), kSlotNames[slot]);
            if (text.empty()) {
                log::Warning("{}: no input is given, so it keeps {}", where, binding->Item(slot)->ToString());
                continue;
            }
            SharedInput input = customInputFromString(text);
            if (input && IsKeptBySystem(*input)) {
                log::Error("{}: {} is kept by the system and never reaches the game, so it is left unbound",
                           where, Quoted(text));
                input = nullptr;
            } else if (!input) {
                log::Error("{}: {} is no key, button or axis, so it is left unbound", where, Quoted(text));
            }
            // A null input is turned into the key `None` by SetItem, so the slot can still be read
            // and written back.
            binding->SetItem(slot, std::move(input));
        }
    }
    // `known` holds the keys of all registered slots by now, so a leftover such as
    // "Controls.Jump.fourth" is reported here, while entries without the prefix are passed over.
    for (const std::string& key : file.keys()) {
        if (key.starts_with(kBindingPrefix) && !known.contains(key))
            log::Warning("{}: {} names no action, and is left as it is", file.WhereIs(key), Quoted(key));
    }
}

// Writes each slot, bound or not. A slot that `load` left unbound is written as the key `None`,
// which replaces the text that could not be used.
void Controls::save() {
    IniFile file(kFileName);
    for (const KeyMapping* binding : BindingRouter::getKeysList()) {
        for (int slot = 0; slot < KeyMapping::kSlotCount; ++slot) {
            file.Set(FileKey(*binding, slot), binding->Item(slot)->ToString());
        }
    }
    file.Save(kFileName);
}

// Runs after `load`, so on a console these five bindings override the file. Jump, Attack, Special
// and Guard are not touched here.
void Controls::LoadConsoleControls() {
    if (Settings::consoleMode == HXConsoleMode::PC) return;
    BindingRouter::setKey("Up", Stick(Axis2Negative), Stick(Axis8Positive), KeyCode::UpArrow);
    BindingRouter::setKey("Down", Stick(Axis2Positive), Stick(Axis8Negative), KeyCode::DownArrow);
    BindingRouter::setKey("Left", Stick(Axis1Negative), Stick(Axis7Negative), KeyCode::LeftArrow);
    BindingRouter::setKey("Right", Stick(Axis1Positive), Stick(Axis7Positive), KeyCode::RightArrow);
    BindingRouter::setKey("Pause", PadButton(10), KeyCode::None, KeyCode::Return);
}

// The order matters, since the table of key names has entries such as "Joystick Button 3" too.
// Asking JoystickInput first makes that text a pad button rather than a key code.
SharedInput Controls::customInputFromString(std::string_view value) {
    if (SharedInput input = JoystickInput::FromString(value)) return input;
    if (SharedInput input = MouseInput::FromString(value)) return input;
    return KeyboardInput::FromString(value);
}

void Controls::RegisterMobileTouchInput(std::string_view buttonName) {
    init();
    // Registering a name again puts a fresh input in the same map node, so pointers from
    // GetMobileTouchInput stay valid until the map is cleared.
    touchInputs[std::string(buttonName)] = {};
}

TouchInput* Controls::GetMobileTouchInput(std::string_view buttonName) {
    init();
    const auto found = touchInputs.find(buttonName);
    return found == touchInputs.end() ? nullptr : &found->second;
}

void Controls::SetPausePressed(bool pressed) {
    Touch(buttons.pause, pressed);
}

void Controls::SetMobileButton(MobileInputButton button, bool pressed) {
    switch (button) {
        case MobileInputButton::Jump: return Touch(buttons.jump, pressed);
        case MobileInputButton::Attack: return Touch(buttons.attack, pressed);
        case MobileInputButton::Special: return Touch(buttons.special, pressed);
        case MobileInputButton::Guard: return Touch(buttons.guard, pressed);
        case MobileInputButton::Pause: return Touch(buttons.pause, pressed);
    }
}

// Both directions are set on each call, so swinging from one side to the other also releases the
// first. At 0.5 right is pressed and left is not; at exactly 0.35 neither is.
void Controls::SetMobileHorizontal(float value) {
    Touch(buttons.left, value < -MobileAxisDeadzone);
    Touch(buttons.right, value > MobileAxisDeadzone);
}

void Controls::SetMobileVertical(float value) {
    Touch(buttons.up, value > MobileAxisDeadzone);
    Touch(buttons.down, value < -MobileAxisDeadzone);
}

}  // namespace headlong
