/*
 * Answers from the save's records alone, counting a value above zero as done and an index outside
 * them as not done.
 */
#include "game/arena/arena_unlock.hpp"

#include "game/save/hx_save_manager.hpp"

namespace headlong {

bool ArenaUnlock::IsOpen(int requirement, ArenaList list) {
    if (requirement == kAlwaysOpen) return true;
    // Among battles, 32 stays shut even if stage 32 has a time; elsewhere 31 is a plain stage id.
    if (list == ArenaList::BATTLES && requirement >= kAfterBattle19)
        return requirement == kAfterBattle19 && Record(kBattle19) > 0;
    return StageCleared(requirement);
}

bool ArenaUnlock::StageCleared(int stage) {
    const auto& times = HXSaveManager::timeRecord;
    return stage >= 0 && stage < times.Count() && times[stage] > 0;
}

int ArenaUnlock::Record(int id) {
    const auto& records = HXSaveManager::challengeRecord;
    return id >= 0 && id < records.Count() ? records[id] : 0;
}

}  // namespace headlong
