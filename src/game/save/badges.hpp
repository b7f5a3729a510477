#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/array.hpp"
#include "engine/base/ref.hpp"
#include "game/save/badge_ids.hpp"

namespace headlong {

class BadgeNotice;

/// Achievements, which all slots share in "global.json". Part of `HXSaveManager`.
struct Badges : BadgeIds {
    static inline Array<std::uint8_t> badges;  ///< 1 when earned, 2 once its notice has been shown.
    static inline int lastBadgeObtained = 0;   ///< Since the slot was loaded.
    static inline Array<Ref<BadgeNotice>> currentBadgeMessages;

    /// Awards the badge if it is not yet earned and its condition holds. Some conditions test `variable`.
    static void BadgeCheck(int badgeID, int variable = 0);
    static void GameClearBadgeCheck();

    /// Awards and announces it whatever its condition. It reaches the file with the next save.
    static void BadgeMessage(int badgeID);
    static void ForceBadgeUnlock(int badgeID) { BadgeMessage(badgeID); }

    static bool GetGameClearStatus();
    /// Whether a badge earned now reaches the file: not in a demonstration, nor in a scene played on its own.
    static bool AreKept();

    static std::string_view GetBadgeName(int id);
    static std::string_view GetBadgeDescription(int id);
    /// Which blank icon stands for it until it is earned.
    static int GetBadgeCategory(int id);
    /// 0 when its description is hidden until the game is cleared.
    static int GetBadgeVisibility(int id);

    static bool LoadGlobalData();
    /// Never in a demo. A file that could not be read is first kept as "global.json.bad".
    static bool SaveGlobalData();

private:
    static bool IsConditionMet(int badgeID, int variable);
};

}  // namespace headlong
