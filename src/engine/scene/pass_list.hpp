#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/class_info.hpp"

namespace headlong {

/// The components that take part in one pass, in the order in which they are stepped. Only those that are
/// switched on stay in it, so the others cost nothing.
class PassList {
public:
    explicit PassList(Pass listedPass) : pass(static_cast<int>(listedPass)) {}

    /// The component joins before the next run, if its class takes part.
    void Add(Component& component);

    /// Steps every component but those that started stepping during this very run.
    void Run(std::uint64_t passSerial, void (Component::*hook)());

    /// Must be called before a listed component is freed.
    void DropStopped();

private:
    struct Entry {
        int order;
        std::uint64_t serial;
        Component* component;

        auto operator<=>(const Entry&) const = default;
    };

    void MergeArrivals();

    int pass;
    std::vector<Entry> entries;
    std::vector<Entry> arrivals;
    std::vector<Entry> merged;
};

}  // namespace headlong
