#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/array.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

template <class T>
class Description;

enum class HXGameMode { DEMO, ADVENTURE, CLASSIC, CINEMATIC };
DESCRIBE_ENUM(HXGameMode, DEMO, ADVENTURE, CLASSIC, CINEMATIC)

/// What a file held that could not be taken as it stood, and was set right: a note a field, at most a few,
/// for one message that names the file.
class SetRight {
public:
    static constexpr int kShownNotes = 6;

    void Note(std::string_view field, std::string_view problem);
    bool Empty() const { return count == 0; }
    /// "'timeCapsules' has 1000000 entries, of which the first 13 are kept; ..."
    std::string ToString() const;

private:
    std::vector<std::string> notes;
    int count = 0;
};

/// How long the arrays of a save are. Those of a file are widened to these, and cut to them.
struct SaveSizes {
    static constexpr int MAX_TIME_CAPSULES = 13;
    static constexpr int MAX_MUSIC_TRACKS = 91;
    static constexpr int MAX_MAP_TILES = 99;
    static constexpr int MAX_STAGES = 40;
    static constexpr int MAX_CHALLENGES = 99;
    static constexpr int MAX_BADGES = 99;
    static constexpr int MAX_ITEMS = 50;
    static constexpr int MAX_SLOT_UPGRADES = 2;
    static constexpr int MAX_POTION_UPGRADES = 2;
    static constexpr int MAX_STORY_FLAGS = 52;
    static constexpr int MAX_NPCS = 125;
    static constexpr int MAX_ARENA_UNLOCK = 30;
    static constexpr int MAX_GALLERY_UNLOCK = 150;
    static constexpr int MAX_ITEM_SETS = 4;
    static constexpr int MAX_HOMERUN_MAPS = 3;
};

/// Lengthens an array with empty entries. One that is long enough stays as it is.
template <class T>
void Widen(Array<T>& array, int length) {
    if (array.Count() < length) array.resize(length);
}

/// What the player wears.
struct HXItemSet {
    static constexpr int kPowerupSlots = 4;
    static constexpr int kPotionKinds = 9;

    Array<HXPowerup> powerups = Array<HXPowerup>(kPowerupSlots);
    Array<std::uint8_t> activePotions = Array<std::uint8_t>(kPotionKinds);  ///< Units of each.

    static void Describe(Description<HXItemSet>& type);
};

struct HXStageCollectables {
    int length = 1;
    Array<std::uint8_t> status =
        Array<std::uint8_t>(1);  ///< By collectable number minus one; non-zero when taken.
};

struct HXDialogHistory {
    Array<bool> dialog;  ///< Which of a character's dialogues have been read.
};

/// One game, as a slot's file holds it. These fields are the file's keys, in its order.
struct PlayerData : SaveSizes {
    float versionID = 0;
    HXGameMode gameMode = HXGameMode::DEMO;
    HXCharacterID character = HXCharacterID::ZERIV;
    int totalCrystals = 0;
    int totalCores = 0;
    int totalGoldGems = 0;
    int totalTiks = 0;
    int totalShades = 0;
    int totalFlowers = 0;
    Array<std::uint8_t> timeCapsules;
    Array<bool> musicTracks;
    double playTime = 0;  ///< Ticks.
    Array<bool> mapTileReveal;
    Array<int> timeRecord;         ///< By stage, in hundredths of a second; 0 until it is cleared.
    Array<std::uint8_t> timeRank;  ///< 1 to 5; 0 for none.
    Array<int> challengeRecord;
    Array<std::uint8_t> challengeRank;
    Array<HXStageCollectables> stageCollectables;
    Array<std::uint8_t> inventory;  ///< By `HXPowerup`; non-zero when owned.
    std::uint8_t itemSlotExpansionLevel = 0;
    std::uint8_t potionSlotExpansionLevel = 0;
    int lastMap = 0;
    int lastMapLocation = 0;
    std::string lastEventScene;
    Array<std::uint8_t> storyFlag;
    Array<std::uint8_t> npcFlag;  ///< Non-zero for a character that has been met.
    Array<HXDialogHistory> npcDialogHistory;
    Array<bool> arenaUnlock;
    Array<bool> galleryUnlock;
    Array<HXItemSet> itemSets;
    int activeItemSet = 0;
    std::uint8_t assistGuard = 0;
    std::uint8_t assistKnockback = 0;
    std::uint8_t assistRevive = 0;
    std::uint8_t assistContinue = 0;
    bool guardTutorialSeen = false;
    // When it was saved; -1 for what the clock could not tell.
    int fileDateYear = 0;
    int fileDateMonth = 0;
    int fileDateDay = 0;
    int fileDateHour = 0;
    int fileDateMinute = 0;
    int fileDateSecond = 0;

    /// Empty, with every array at its size.
    PlayerData() { WidenArrays(); }

    /// Throws for a text that is no slot, or holds a value that would index past a table, naming the field.
    /// What is too long, too large, null or empty where the game writes entries is set right in `notes`.
    static PlayerData FromJson(std::string_view text, SetRight& notes);
    static PlayerData FromJson(std::string_view text);
    std::string ToJson() const;

private:
    void SetRightArrays(SetRight& notes);
    void WidenArrays();
};

/// What all slots share, as "global.json" holds it.
struct GlobalData {
    Array<std::uint8_t> badges;

    static GlobalData FromJson(std::string_view text, SetRight& notes);
    static GlobalData FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace headlong
