/*
 * Looks up what a stage or challenge is worth in tables indexed by id, and works out from the
 * saved records how far the game has come. The counts are made afresh on each call, from
 * `SlotData` or from a save that is handed in. `TrimStoryFlags` alone writes to the save.
 */
#include "game/save/progress.hpp"

#include <algorithm>
#include <array>

#include "engine/base/startup.hpp"
#include "game/save/slot_data.hpp"
#include "game/save/table.hpp"

namespace headlong {
namespace {

constexpr int kDefaultParTime = 60000;
/// A file can hold a time under any stage id, and one that no stage has would count as a card and open story
/// that the game does not yet have.
constexpr int kFirstBuiltStage = 1;
const OnStartup forgetLaterStages([] { Progress::lastBuiltStage = Progress::kLastBuiltStage; });
/// Stages made ahead of some that come before them, beyond `lastBuiltStage`.
constexpr std::array kBuiltAhead{18, 19, 20, 21, 22, 23, 29, 32};

bool BuiltAhead(int stage) {
    // Leaves out the ids that the run up to `lastBuiltStage` already covers. With that at 20,
    // stage 19 is no longer ahead and 21 still is, so `TotalStarCards` does not count 19 in both
    // of its loops.
    return stage > Progress::lastBuiltStage && std::ranges::find(kBuiltAhead, stage) != std::end(kBuiltAhead);
}

// clang-format off
constexpr int kParTimes[] = {
    0, 30000, 36000, 42000, 45000, 45000, 30000, 48000, 18000, 33000, 39000, 36000, 60000, 27000, 24000,
    36000, 36000, 30000, 45000, 60000, 90000, 42000, 18000, 45000, 48000, 24000, 60000, 60000, 42000, 36000,
    48000, 6000, 18000,
};
// By stage id. The flags do not rise with the stages: stage 8 has flag 17 and stage 9 has flag 10.
constexpr int kStoryFlags[] = {
    0, 1, 3, 8, 9, 13, 15, 16, 17, 10, 11, 19, 20, 21, 22, 24, 29, 30, 31, 33, 34, 35, 36, 38, 40, 42, 43,
    44, 45, 0, 46, 0, 39,
};
constexpr int kChallengeRewards[] = {
    0, 200, 200, 200, 200, 200, 300, 500, 400, 400, 400, 500, 500, 500, 500, 800, 600, 600, 700, 1000, 2000,
    80, 80, 80, 80, 1000, 200, 200, 200, 0, 40, 160, 100, 80, 80, 100, 160, 100, 100, 100, 100, 100, 100,
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 200,
    200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 500, 200,
};
// clang-format on

/// A story flag that has come this far means that an earlier one has come that far.
struct Implication {
    int flag;
    std::uint8_t atLeast;
    int impliedFlag;
    std::uint8_t impliedValue;
};

constexpr Implication kImplications[] = {
    {4, 1, 1, 1},  {4, 1, 2, 1},   {4, 1, 3, 1},   {9, 3, 5, 1},   {9, 3, 8, 1},
    {12, 3, 6, 1}, {12, 3, 10, 1}, {12, 3, 11, 1}, {12, 3, 48, 3},
};

}  // namespace

int Progress::GetStageParTime(int stage) {
    return RowOr(kParTimes, stage, kDefaultParTime);
}
int Progress::GetStoryFlag(int stage) {
    return RowOr(kStoryFlags, stage);
}
int Progress::GetChallengeReward(int challenge) {
    return RowOr(kChallengeRewards, challenge);
}

int Progress::ChallengePayout(int challenge, int reward) {
    constexpr int kRepeatShare = 4;
    const auto& records = SlotData::challengeRecord;
    // The payout has to be asked for before the new record is stored, or a first clear would
    // already pass for a repeat. The division drops the remainder: 500 pays 125 on a repeat, 30
    // pays 7.
    const bool clearedBefore = challenge >= 0 && challenge < records.Count() && records[challenge] >= 1;
    return clearedBefore ? reward / kRepeatShare : reward;
}

bool Progress::IsBuiltStage(int stage) {
    return (stage >= kFirstBuiltStage && stage <= lastBuiltStage) || BuiltAhead(stage);
}

int Progress::TotalStarCards() {
    return TotalStarCards(SlotData::game);
}

int Progress::TotalStarCards(const PlayerData& game) {
    int cards = 0;
    for (int stage = kFirstBuiltStage; stage <= lastBuiltStage && stage < game.timeRecord.Count(); ++stage)
        cards += game.timeRecord[stage] > 0;
    for (const int stage : kBuiltAhead)
        cards += BuiltAhead(stage) && game.timeRecord.HasIndex(stage) && game.timeRecord[stage] > 0;
    const bool hubChallengeWon = REQUIRED_HUB_CHALLENGE < game.challengeRecord.Count() &&
                                 game.challengeRecord[REQUIRED_HUB_CHALLENGE] > 0;
    return cards + hubChallengeWon;
}

int Progress::TotalLogs() {
    return CountAbove(SlotData::timeCapsules, 0);
}

void Progress::TrimStoryFlags() {
    for (const Implication& rule : kImplications) {
        // Flag 12 at 3 lifts flag 48 to 3 and flag 6 to 1, while a flag 6 that is at 2 stays
        // there. No implied flag is itself the condition of another rule, so one pass in any order
        // is enough; a chained rule would have to come after the one that feeds it.
        std::uint8_t& implied = SlotData::storyFlag[rule.impliedFlag];
        if (SlotData::storyFlag[rule.flag] >= rule.atLeast) implied = std::max(implied, rule.impliedValue);
    }
}

}  // namespace headlong
