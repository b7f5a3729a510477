#pragma once

#include <string_view>

namespace headlong {

struct PlayerData;

/// A story sequence whose flag goes back to 0 when it is left half-way.
struct StoryFlagResetValues {
    int storyResetFlagIndex;
    int storyResetFlagValue;                  ///< Of the flag when the sequence is complete.
    std::string_view storyResetFlagLocation;  ///< The name of its stage.
};

/// What stages and challenges are worth, and how far the game has come. Part of `HXSaveManager`.
struct Progress {
    static constexpr int REQUIRED_HUB_CHALLENGE = 4;
    static constexpr int HOMERUN_CHALLENGE_OFFSET = 80;
    static constexpr int INTERMISSION_STAR_CARDS = 11;
    static constexpr int INTERMISSION_STAR_CARDS_2 = 23;
    static constexpr int INTERMISSION_STORY_FLAG = 18;
    static constexpr int INTERMISSION_STORY_FLAG_2 = 37;
    static constexpr int INTERMISSION_STAGE_ID = 11;

    static constexpr StoryFlagResetValues storyFlagResetConditions[] = {
        {4, 2, "Royal Palace"}, {14, 2, "Zediduri"}, {23, 2, "City Hall"}};

    /// In hundredths of a second.
    static int GetStageParTime(int stage);
    static int GetStoryFlag(int stage);
    /// In crystals.
    static int GetChallengeReward(int challenge);
    /// What clearing `challenge` pays now: `reward` in full the first time, a quarter on every clear after.
    static int ChallengePayout(int challenge, int reward);

    /// The stage ids of the stages made so far run from 1 to this, with a few made ahead of their turn.
    static constexpr int kLastBuiltStage = 14;
    /// The same, unless a test stands for a later game.
    static inline int lastBuiltStage = kLastBuiltStage;
    /// Whether a stage of this id has been made; a record of any other id is no card.
    static bool IsBuiltStage(int stage);
    /// One for each built stage cleared, and one for the hub's challenge.
    static int TotalStarCards();
    static int TotalStarCards(const PlayerData& game);
    static int TotalLogs();

    /// Raises the story flags that later ones imply.
    static void TrimStoryFlags();
};

}  // namespace headlong
