#pragma once

#include "game/save/player_data.hpp"

namespace headlong {

/// The game that is being played, and the slots that it is saved to. Part of `HXSaveManager`.
/// A file operation logs its failure and returns false, and one that fails has changed nothing.
struct SlotData : SaveSizes {
    static constexpr float CURRENT_VERSION = 1;

    static PlayerData game;

    // The fields of `game`, under the names that the rest of the game uses.
    static constexpr auto& versionID = game.versionID;
    static constexpr auto& gameMode = game.gameMode;
    static constexpr auto& character = game.character;
    static constexpr auto& totalCrystals = game.totalCrystals;
    static constexpr auto& totalCores = game.totalCores;
    static constexpr auto& totalGoldGems = game.totalGoldGems;
    static constexpr auto& totalTiks = game.totalTiks;
    static constexpr auto& totalShades = game.totalShades;
    static constexpr auto& totalFlowers = game.totalFlowers;
    static constexpr auto& timeCapsules = game.timeCapsules;
    static constexpr auto& musicTracks = game.musicTracks;
    static constexpr auto& playTime = game.playTime;
    static constexpr auto& mapTileReveal = game.mapTileReveal;
    static constexpr auto& timeRecord = game.timeRecord;
    static constexpr auto& timeRank = game.timeRank;
    static constexpr auto& challengeRecord = game.challengeRecord;
    static constexpr auto& challengeRank = game.challengeRank;
    static constexpr auto& stageCollectables = game.stageCollectables;
    static constexpr auto& inventory = game.inventory;
    static constexpr auto& itemSlotExpansionLevel = game.itemSlotExpansionLevel;
    static constexpr auto& potionSlotExpansionLevel = game.potionSlotExpansionLevel;
    static constexpr auto& lastMap = game.lastMap;
    static constexpr auto& lastMapLocation = game.lastMapLocation;
    static constexpr auto& lastEventScene = game.lastEventScene;
    static constexpr auto& storyFlag = game.storyFlag;
    static constexpr auto& npcFlag = game.npcFlag;
    static constexpr auto& npcDialogHistory = game.npcDialogHistory;
    static constexpr auto& arenaUnlock = game.arenaUnlock;
    static constexpr auto& galleryUnlock = game.galleryUnlock;
    static constexpr auto& itemSets = game.itemSets;
    static constexpr auto& activeItemSet = game.activeItemSet;
    static constexpr auto& assistGuard = game.assistGuard;
    static constexpr auto& assistKnockback = game.assistKnockback;
    static constexpr auto& assistRevive = game.assistRevive;
    static constexpr auto& assistContinue = game.assistContinue;
    static constexpr auto& guardTutorialSeen = game.guardTutorialSeen;

    static inline std::uint8_t fileSlot = 1;  ///< Slot 0 is never written.
    static inline bool demoMode = false;      ///< A demonstration build: no badges, and no saving of a demo.
    static inline bool playTimeRunning = false;
    /// A save of the slot or of the badges has failed, the last save has not put it right, and no notice has
    /// told the player yet.
    static inline bool unsavedProgress = false;

    /// Writes nothing. The assist options stay as they are.
    static void NewGame(std::uint8_t f);
    /// Writes the global record too, and returns whether both were written.
    static bool SaveToFile(int f);
    /// `fileSlot` is the caller's to set.
    static bool LoadFromFile(int f);
    static bool FileExists(int f);
    /// False when there was none.
    static bool DeleteFile(int f);

    /// Such as "2024/2/3 09:05'07".
    static std::string CurrentDate();
};

}  // namespace headlong
