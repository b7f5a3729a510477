#include "engine/base/ref.hpp"

#include <deque>

namespace headlong {

Referent::Slot* Referent::freeSlots = nullptr;

Referent::Referent() {
    // Never freed: references held in statics are still tested while the program exits.
    static auto& slots = *new std::deque<Slot>;
    if (freeSlots) {
        slot = freeSlots;
        freeSlots = slot->nextFree;
    } else {
        slot = &slots.emplace_back();
    }
    slot->occupant = this;
}

Referent::~Referent() {
    *slot = {.generation = slot->generation + 1, .nextFree = freeSlots};
    freeSlots = slot;
}

}  // namespace headlong
