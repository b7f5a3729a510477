#pragma once

#include <vector>

#include "engine/base/enum.hpp"
#include "game/input/binding_router.hpp"

namespace headlong {

class TouchInput;

enum class MobileInputButton { Jump, Attack, Special, Guard, Pause };
DESCRIBE_ENUM(MobileInputButton, Jump, Attack, Special, Guard, Pause)

/// The game's nine actions and two axes, and the file that keeps the player's bindings for them.
class Controls {
public:
    /// Stands for a registered binding or axis. The first use of any sets all of them up.
    template <class T>
    class Handle {
    public:
        T* operator->() const {
            init();
            return target;
        }
        T& operator*() const { return *operator->(); }
        operator T&() const { return **this; }

    private:
        friend class Controls;
        T* target = nullptr;
    };

    struct Buttons {
        Handle<KeyMapping> up, down, left, right, jump, attack, special, guard, pause;
    };
    struct Axes {
        Handle<Axis> vertical, horizontal;
    };

    /// How far the on-screen stick must lean to press a direction.
    static constexpr float MobileAxisDeadzone = 0.35f;

    static Buttons buttons;
    static Axes axes;

    /// Registers the defaults, then what the file says, then a console's fixed layout. Only once.
    static void init();

    /// Fresh copies, in the order of `Buttons`.
    static std::vector<KeyMapping> DefaultBindings();

    static void load();
    static void save();
    /// Does nothing on a PC.
    static void LoadConsoleControls();
    /// Null for a text that is no input.
    static SharedInput customInputFromString(std::string_view value);

    static void RegisterMobileTouchInput(std::string_view buttonName);
    static TouchInput* GetMobileTouchInput(std::string_view buttonName);

    static void SetPausePressed(bool pressed);
    static void SetMobileButton(MobileInputButton button, bool pressed);
    static void SetMobileHorizontal(float value);
    static void SetMobileVertical(float value);
};

}  // namespace headlong
