/*
 * Keeps the rows that classes join with, sorted by `order`.
 */
#include "game/runtime/event_hiding.hpp"

#include <algorithm>
#include <vector>

namespace headlong {

namespace {

std::vector<EventHidingRow>& Table() {
    // Built on first use, so a class can join during static initialisation.
    static std::vector<EventHidingRow> rows;
    return rows;
}

}  // namespace

bool EventHiding::Join(const EventHidingRow& row) {
    std::vector<EventHidingRow>& rows = Table();
    // Rows of equal order stay in the order they joined.
    rows.insert(std::ranges::upper_bound(rows, row.order, {}, &EventHidingRow::order), row);
    return true;
}

std::span<const EventHidingRow> EventHiding::Rows() {
    return Table();
}

}  // namespace headlong
