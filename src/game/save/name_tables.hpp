#pragma once

#include <string_view>

namespace headlong {

/// The names of the game's numbered things: empty, or 0, for a number that has none. Part of `HXSaveManager`.
struct NameTables {
    static constexpr int kNPCCount = 120;

    static std::string_view GetStageName(int stage);
    /// By challenge ID minus one.
    static std::string_view GetChallengeName(int challenge);
    /// "0" for a number that has none.
    static std::string_view GetHubName(int hub);
    /// Where a rematch takes place, by challenge ID.
    static std::string_view GetBossHome(int challenge);
    static std::string_view GetMusicTrackName(int id);
    static std::string_view GetCollectableDescription(int item);
    static std::string_view GetTimeCapsuleName(int item);

    // The characters that can be met. Number 0 stands for nobody.
    static std::string_view GetNPCName(int id);
    static int GetNPCSpecies(int id);
    static int GetNPCHome(int id);
    static int GetNPCNumber(std::string_view name);
    static constexpr int GetNPCLength() { return kNPCCount; }
};

}  // namespace headlong
