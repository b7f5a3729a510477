/*
 * Keeps the game's named key bindings and axes and answers queries about them. Bindings and axes
 * live in two registries, reached through Keys and Axes, which call Controls::init first. Button
 * queries go to a KeyMapping with the preferred device; axis queries go through GetAxisRaw, which
 * applies the mouse sensitivity, and GetAxis then smooths the result. The registries, smoothed
 * values and tuning are shared by the whole program and have no locking.
 */
#include "game/input/binding_router.hpp"

#include <deque>
#include <map>

#include "engine/base/log.hpp"
#include "engine/base/startup.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/time.hpp"
#include "game/input/controls.hpp"
#include "game/input/kinds/keyboard_input.hpp"

namespace headlong {
namespace {

constexpr float kSlowestSmoothing = 0.0001f;

/// What has been removed is only unlisted, since others may still refer to it.
template <class T>
struct Registry {
    // A deque, because adding at its end leaves existing entries where they are. The pointers in
    // `listed`, the references handed out and the key pointers inside each Axis depend on that.
    std::deque<T> storage;
    std::vector<T*> listed;

    T* Find(std::string_view name) const {
        const auto found = std::ranges::find(listed, name, &T::name);
        return found == listed.end() ? nullptr : *found;
    }
    // Does not look for duplicates; setKey and setAxis search for the name first.
    T& Add(T entry) { return *listed.emplace_back(&storage.emplace_back(std::move(entry))); }
    // For an unknown name Find gives null, which is never listed, so nothing is erased.
    void Remove(std::string_view name) { std::erase(listed, Find(name)); }
};

struct Tuning {
    float smoothCoefficient = BindingRouter::NO_SMOOTH;
    float joystickThreshold = 0.5f;
    float mouseSensitivity = 1;
};

Registry<KeyMapping> keyRegistry;
Registry<Axis> axisRegistry;
std::map<std::string, float, std::less<>> smoothedAxes;
Tuning tuning;

// Replacing the registries destroys their entries, including removed ones, so no reference or
// pointer to a binding or axis may be kept across this.
const OnStartup forgetBindings([] {
    axisRegistry = {};
    keyRegistry = {};
    smoothedAxes.clear();
    tuning = {};
    BindingRouter::invertMouseY = false;
    BindingRouter::preferredInputDevice = BindingRouter::lastInputDevice = InputDevice::Any;
});

// Controls::init runs on each access, so it has to bear repeated calls, and nested ones if it
// registers bindings through this class.
Registry<KeyMapping>& Keys() {
    Controls::init();
    return keyRegistry;
}

Registry<Axis>& Axes() {
    Controls::init();
    return axisRegistry;
}

const KeyMapping* KeyOrError(std::string_view name) {
    const KeyMapping* mapping = Keys().Find(name);
    if (!mapping) log::Error("Key \"{}\" not found", name);
    return mapping;
}

InputQuery ButtonQuery(bool exactKeyModifiers) {
    return {.exactKeyModifiers = exactKeyModifiers, .device = BindingRouter::preferredInputDevice};
}

// Goes by name alone, so a registered axis called "Mouse X" or "Mouse Y" is scaled too. Other
// axes, the scroll wheel among them, keep a factor of 1.
float SensitivityOf(std::string_view axisName) {
    if (axisName == "Mouse X") return tuning.mouseSensitivity;
    if (axisName != "Mouse Y") return 1;
    return BindingRouter::invertMouseY ? -tuning.mouseSensitivity : tuning.mouseSensitivity;
}

// The state belongs to the name, so both forms of GetAxis share it, and a new name starts at 0.
// With a coefficient of 30 and a frame of 1/60 second the step is half the distance: a raw value
// of 1 gives 0.5, then 0.75.
float Smoothed(std::string_view axisName, float raw) {
    auto entry = smoothedAxes.find(axisName);
    if (entry == smoothedAxes.end()) entry = smoothedAxes.emplace(axisName, 0).first;
    // Scaled time all but stops during a pause or a hit stop, which would leave the axis lagging behind.
    return entry->second = Lerp(entry->second, raw, tuning.smoothCoefficient * Time::unscaledDeltaTime);
}

}  // namespace

float BindingRouter::smoothCoefficient() {
    return tuning.smoothCoefficient;
}
float BindingRouter::joystickThreshold() {
    return tuning.joystickThreshold;
}
float BindingRouter::mouseSensitivity() {
    return tuning.mouseSensitivity;
}
void BindingRouter::SetSmoothCoefficient(float value) {
    // The lower bound stays above 0, at which a smoothed axis would never move.
    tuning.smoothCoefficient = Clamp(value, kSlowestSmoothing, NO_SMOOTH);
}
void BindingRouter::SetJoystickThreshold(float value) {
    tuning.joystickThreshold = Clamp01(value);
}
void BindingRouter::SetMouseSensitivity(float value) {
    // Negative values become 0, which silences both mouse axes; direction is the business of
    // invertMouseY. There is no upper limit.
    tuning.mouseSensitivity = Max(value, 0);
}

// A listed binding is changed in place, so axes and callers that hold it see the new inputs. After
// removeKey the same name gets a new object, while old holders keep the removed one.
KeyMapping& BindingRouter::setKey(const KeyMapping& mapping) {
    KeyMapping* known = key(mapping.name());
    if (!known) return Keys().Add(mapping);
    known->set(mapping);
    return *known;
}

void BindingRouter::removeKey(std::string_view name) {
    Keys().Remove(name);
}
KeyMapping* BindingRouter::key(std::string_view name) {
    return Keys().Find(name);
}
std::span<KeyMapping* const> BindingRouter::getKeysList() {
    // A view of the live list: adding or removing a key can invalidate it, so don't do either
    // while iterating.
    return Keys().listed;
}

SharedInput BindingRouter::argToInput(KeyCode key) {
    return std::make_shared<KeyboardInput>(key);
}
SharedInput BindingRouter::argToInput(MouseAxis axis) {
    return std::make_shared<MouseInput>(axis);
}
SharedInput BindingRouter::argToInput(MouseButton button) {
    return std::make_shared<MouseInput>(button);
}

Axis& BindingRouter::setAxis(std::string_view name, const KeyMapping& negative, const KeyMapping& positive) {
    Axis* known = axis(name);
    if (!known) return Axes().Add({name, negative, positive});
    known->set(negative, positive);
    return *known;
}

Axis* BindingRouter::setAxis(std::string_view name, std::string_view negativeName,
                             std::string_view positiveName) {
    // The axis will point at these registry entries. It keeps reading them even after removeKey,
    // which only takes them off the list.
    const KeyMapping* negative = key(negativeName);
    const KeyMapping* positive = key(positiveName);
    if (negative && positive) return &setAxis(name, *negative, *positive);
    // With both keys missing, only the negative one is logged.
    if (!negative) {
        log::Error("Negative key \"{}\" not found for axis {}", negativeName, name);
    } else {
        log::Error("Positive key \"{}\" not found for axis {}", positiveName, name);
    }
    return nullptr;
}

void BindingRouter::removeAxis(std::string_view name) {
    Axes().Remove(name);
}
Axis* BindingRouter::axis(std::string_view name) {
    return Axes().Find(name);
}
std::span<Axis* const> BindingRouter::getAxesList() {
    return Axes().listed;
}

bool BindingRouter::GetButton(const KeyMapping& button, bool exactKeyModifiers) {
    return button.isPressed(ButtonQuery(exactKeyModifiers));
}
bool BindingRouter::GetButtonDown(const KeyMapping& button, bool exactKeyModifiers) {
    return button.isPressedDown(ButtonQuery(exactKeyModifiers));
}
bool BindingRouter::GetButtonUp(const KeyMapping& button, bool exactKeyModifiers) {
    return button.isPressedUp(ButtonQuery(exactKeyModifiers));
}

bool BindingRouter::GetButton(std::string_view name, bool exactKeyModifiers) {
    const KeyMapping* button = KeyOrError(name);
    // An unknown name counts as not pressed, and logs an error on each call.
    return button && GetButton(*button, exactKeyModifiers);
}
bool BindingRouter::GetButtonDown(std::string_view name, bool exactKeyModifiers) {
    const KeyMapping* button = KeyOrError(name);
    return button && GetButtonDown(*button, exactKeyModifiers);
}
bool BindingRouter::GetButtonUp(std::string_view name, bool exactKeyModifiers) {
    const KeyMapping* button = KeyOrError(name);
    return button && GetButtonUp(*button, exactKeyModifiers);
}

float BindingRouter::GetAxisRaw(const Axis& axis, bool exactKeyModifiers) {
    return SensitivityOf(axis.name()) * axis.getValue(exactKeyModifiers, preferredInputDevice);
}

float BindingRouter::GetAxisRaw(std::string_view name, bool exactKeyModifiers) {
    // A registered axis takes precedence over the engine's axis of the same name.
    if (const Axis* known = axis(name)) return GetAxisRaw(*known, exactKeyModifiers);
    // The three mouse names are expected to reach the engine's axes and pass quietly. Any other
    // name is logged but still read. Neither the key modifiers nor the preferred device plays a
    // part on this path.
    if (name != "Mouse X" && name != "Mouse Y" && name != "Mouse ScrollWheel")
        log::Error("Axis \"{}\" not found; the engine's axis of that name is used instead", name);
    return SensitivityOf(name) * Input::NamedAxis(name);
}

float BindingRouter::GetAxis(const Axis& axis, bool exactKeyModifiers) {
    return Smoothed(axis.name(), GetAxisRaw(axis, exactKeyModifiers));
}
float BindingRouter::GetAxis(std::string_view name, bool exactKeyModifiers) {
    return Smoothed(name, GetAxisRaw(name, exactKeyModifiers));
}

void BindingRouter::UpdateLastInputDevice(const CustomInput* input) {
    // Null resets the device to Any.
    lastInputDevice = input ? input->PromptDevice() : InputDevice::Any;
}

}  // namespace headlong
