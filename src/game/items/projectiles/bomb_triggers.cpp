/*
 * Keeps the attacks that set off gliding bombs in one list, sorted as they are added.
 */
#include "game/items/projectiles/bomb_triggers.hpp"

#include <algorithm>
#include <vector>

namespace headlong {
namespace {

std::vector<BombTriggerEntry>& Entries() {
    // Built on first use, since static objects in other files may add to it before main.
    static std::vector<BombTriggerEntry> entries;
    return entries;
}

}  // namespace

void BombTriggerEntry::Add(BombTriggerEntry entry) {
    const auto place = std::ranges::upper_bound(Entries(), entry.order, {}, &BombTriggerEntry::order);
    Entries().insert(place, std::move(entry));
}

// A later Add may move the entries, which leaves an earlier span dangling.
std::span<const BombTriggerEntry> BombTriggerEntry::All() {
    return Entries();
}

}  // namespace headlong
