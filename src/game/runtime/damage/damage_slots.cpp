/*
 * Keeps one list of attacker checks, sorted by slot and then rank as each is added, which enemies
 * walk in order.
 */
#include "game/runtime/damage/damage_slots.hpp"

namespace headlong {
namespace {

// Built on first use, because static objects in other files may add entries before this file's own
// statics exist.
std::vector<DamageCheckEntry>& Entries() {
    static std::vector<DamageCheckEntry> entries;
    return entries;
}

}  // namespace

void DamageCheckEntry::Add(DamageCheckEntry entry) {
    const auto place = [](const DamageCheckEntry& each) { return std::pair(each.slot, each.rank); };
    // Entries with equal slot and rank stay in the order they were added.
    const auto after = std::ranges::upper_bound(Entries(), place(entry), {}, place);
    Entries().insert(after, std::move(entry));
}

std::span<const DamageCheckEntry> DamageCheckEntry::All() {
    return Entries();
}

}  // namespace headlong
