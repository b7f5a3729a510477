#pragma once

#include <cstdint>

#include "game/input/kinds/custom_input.hpp"

namespace headlong {

/// An input that the on-screen controls and gestures press. A press or release waits until someone looks,
/// and then shows to everyone for the rest of that frame.
class TouchInput final : public CustomInput {
public:
    void SetPressed(bool value);
    /// Presses it now and lets go after that many frames, at least one.
    void Pulse(int frames);

    float Read(Reading reading, const InputQuery& query) override;
    bool Equals(const CustomInput& other) const override { return this == &other; }

private:
    struct Edge {
        bool isPending = false;
        std::optional<std::int64_t> observedFrame;

        bool Consume();
    };

    std::string Name() const override { return "Touch"; }
    void UpdatePulse();

    bool isPressed = false;
    Edge down;
    Edge up;
    std::optional<std::int64_t> pulseReleaseFrame;
};

}  // namespace headlong
