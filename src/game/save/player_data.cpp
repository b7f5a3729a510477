/*
 * Turns a saved game and the global badge record into JSON text and back. One list of field names
 * per record drives both directions through ForEachKey, so Encoded and Decoded stay in step.
 * Reading checks the size, parses, checks the nesting and the main key, and decodes; then lists
 * are cut, clamped and widened, and for a game the key fields are validated last. Damage that can
 * be repaired is collected in a SetRight, while anything else throws and yields no record.
 */
#include "game/save/player_data.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/macros.hpp"

namespace headlong {
namespace {

using Json = nlohmann::ordered_json;
/// Keeping the order would make reading a file with very many keys take minutes.
using ReadJson = nlohmann::json;

// 4 MiB, compared with the length of the text before any parsing is done.
constexpr size_t kLargestFile = 4 << 20;
// A save needs four levels: the game, its itemSets, one set, and that set's powerups.
constexpr int kDeepestNesting = 8;

// The largest values that mean something in a save's byte fields.
constexpr int kLastCapsuleState = 4;  ///< Found, ..., played.
constexpr int kBestRank = 5;
constexpr int kMet = 1;
constexpr int kAnnounced = 2;  ///< A badge earned whose notice has been shown.

// Works only inside ForEachKey, whose parameters it names. The field's own name becomes the key in
// the file, so renaming a field makes older files lose its value: the old key is ignored and the
// default stays.
#define KEY(name) visit(#name, record.name);
// Making R a template parameter lets one definition serve a const record for writing and a mutable
// one for reading.
#define KEYS(Record, ...)                                     \
    template <class R, class Visitor>                         \
        requires std::same_as<std::remove_const_t<R>, Record> \
    void ForEachKey(R& record, Visitor visit) {               \
        HEADLONG_FOR_EACH(KEY, __VA_ARGS__)                   \
    }

// A field left out of its list is neither written nor read. The order of the names is the order of
// the keys in the written file.
KEYS(HXItemSet, powerups, activePotions)
KEYS(HXStageCollectables, length, status)
KEYS(HXDialogHistory, dialog)
KEYS(GlobalData, badges)
KEYS(PlayerData, versionID, gameMode, character, totalCrystals, totalCores, totalGoldGems, totalTiks,
     totalShades, totalFlowers, timeCapsules, musicTracks, playTime, mapTileReveal, timeRecord, timeRank,
     challengeRecord, challengeRank, stageCollectables, inventory, itemSlotExpansionLevel,
     potionSlotExpansionLevel, lastMap, lastMapLocation, lastEventScene, storyFlag, npcFlag, npcDialogHistory,
     arenaUnlock, galleryUnlock, itemSets, activeItemSet, assistGuard, assistKnockback, assistRevive,
     assistContinue, guardTutorialSeen, fileDateYear, fileDateMonth, fileDateDay, fileDateHour,
     fileDateMinute, fileDateSecond)

template <class T>
concept Record = requires(T& record) {
    ForEachKey(record, [](auto&&...) {});
};

// Matches Array alone. A std::string also has a value_type, but it fails this test and so is
// handled as a single value.
template <class T>
concept List = std::same_as<T, Array<typename T::value_type>>;

void Require(bool holds, std::string_view problem) {
    if (!holds) throw std::invalid_argument(std::string(problem));
}

/// A value that does not fit its field, with the field's place in the message: "'itemSets[2].powerups': ...".
class Misfit : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

std::string Joined(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

template <class T>
Json Encoded(const T& value) {
    if constexpr (Record<T>) {
        Json object = Json::object();
        ForEachKey(value, [&](const char* key, const auto& field) { object[key] = Encoded(field); });
        return object;
    } else if constexpr (List<T>) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(Encoded<typename T::value_type>(item));
        return array;
    } else {
        return value;
    }
}

/// What is absent keeps its default; what is null or empty where the game always writes entries keeps it too,
/// with a note. Unlike the library, this refuses a number that does not fit.
template <class T>
T Decoded(const ReadJson& json, const std::string& path, SetRight& notes, T value = {}) {
    // The path is empty only for the whole document, which Parsed has already checked to be an
    // object.
    if (json.is_null()) {
        if (!path.empty()) notes.Note(path, "is null, and is taken as new");
        return value;
    }
    try {
        if constexpr (Record<T>) {
            Require(json.is_object(), "expected an object");
            ForEachKey(value, [&]<class Field>(const char* key, Field& field) {
                // The field's present value goes in as the default, so a nested record also keeps
                // whatever its own object leaves out. The contains test has to come first, as
                // operator[] on a const JSON object requires the key to exist.
                if (json.contains(key)) field = Decoded<Field>(json[key], Joined(path, key), notes, field);
            });
        } else if constexpr (List<T>) {
            Require(json.is_array(), "expected an array");
            if (json.empty() && !value.empty()) notes.Note(path, "is empty, and is taken as new");
            // An empty list whose default is empty too comes back without a note, since nothing is
            // replaced.
            if (json.empty()) return value;
            // The defaults must go before the file's entries are added, or the entries would land
            // behind them. It also makes value.size() the index of the item being read, as in
            // "itemSets[2]".
            value.clear();
            for (const ReadJson& item : json)
                value.push_back(
                    Decoded<typename T::value_type>(item, fmt::format("{}[{}]", path, value.size()), notes));
        } else if constexpr (std::is_enum_v<T>) {
            // Checks only that the number fits an int, not that it names an enumerator. FromJson
            // tests the game mode and the character itself.
            value = static_cast<T>(Decoded<int>(json, path, notes));
        } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            // A whole-number field refuses 3.0 as well as 3.5, while a floating-point field
            // accepts 3.
            Require(std::is_floating_point_v<T> ? json.is_number() : json.is_number_integer(),
                    "expected a number");
            const double number = json.get<double>();
            // Has to precede the cast, because converting a double that the target can't hold is
            // undefined. A byte field refuses 300 here instead of wrapping it to 44. lowest() is
            // used because min() of a floating-point type is its smallest positive value.
            Require(number >= std::numeric_limits<T>::lowest() && number <= std::numeric_limits<T>::max(),
                    "a number is out of range");
            value = static_cast<T>(number);
        } else {
            value = json.get<T>();
        }
    } catch (const Misfit&) {
        // A Misfit already carries the innermost place. Without this handler, which must stand
        // before the general one, each enclosing level would wrap the message again with its own
        // shorter path.
        throw;
    } catch (const std::exception& problem) {
        throw Misfit(fmt::format("'{}': {}", path, problem.what()));
    }
    return value;
}

/// Keeps the first `length` entries of a list that the game never writes longer.
template <class T>
void Cut(Array<T>& array, int length, std::string_view field, SetRight& notes) {
    if (array.Count() <= length) return;
    notes.Note(field, fmt::format("has {} entries, of which the first {} are kept", array.Count(), length));
    array.resize(length);
}

/// Takes every entry above `largest` as `largest`.
void Clamp(Array<std::uint8_t>& array, int largest, std::string_view field, SetRight& notes) {
    // Counts first so that the whole list gets one note: ranks {7, 3, 9} with a largest of 5
    // become {5, 3, 5} and are reported as 2 values above 5.
    const auto above = std::ranges::count_if(array, [&](std::uint8_t value) { return value > largest; });
    if (above == 0) return;
    notes.Note(field, fmt::format("has {} {} above {}, taken as {}", above, above == 1 ? "value" : "values",
                                  largest, largest));
    for (std::uint8_t& value : array) value = std::min<std::uint8_t>(value, largest);
}

void Clamp(std::uint8_t& value, int largest, std::string_view field, SetRight& notes) {
    if (value <= largest) return;
    notes.Note(field, fmt::format("is {}, above {}, and is taken as {}", value, largest, largest));
    value = static_cast<std::uint8_t>(largest);
}

// A plain value passes at any depth, while an object or array uses up one level, even when it is
// empty. The recursion stops once the levels run out, however deep the data goes.
bool NestsWithin(const ReadJson& json, int levels) {
    if (!json.is_structured()) return true;
    return levels > 0 && std::all_of(json.begin(), json.end(),
                                     [&](const ReadJson& item) { return NestsWithin(item, levels - 1); });
}

/// `mainKey` tells the record from any other JSON.
template <class T>
T Parsed(std::string_view text, const char* mainKey, SetRight& notes) {
    // The order matters: the size is checked before parsing, and the depth before Decoded walks
    // the tree. Malformed text makes parse throw the library's own exception, which is not an
    // invalid_argument, so a caller that wants to catch each failure needs std::exception.
    Require(text.size() <= kLargestFile, "the file is far too large");
    const ReadJson json = ReadJson::parse(text);
    Require(NestsWithin(json, kDeepestNesting), "the file is nested too deeply");
    Require(json.is_object() && json.contains(mainKey) && !json[mainKey].is_null(),
            fmt::format("'{}' is missing", mainKey));
    return Decoded<T>(json, "", notes);
}

template <class T>
std::string Written(const T& record) {
    // Writes compact text with non-ASCII characters left as they are. The replace handler puts a
    // substitute character in place of invalid UTF-8, where the default would throw and the save
    // would fail.
    return Encoded(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void SetRight::Note(std::string_view field, std::string_view problem) {
    // The count goes up even when the note is not stored, which is how ToString knows how many to
    // report as "more".
    if (++count <= kShownNotes) notes.push_back(fmt::format("'{}' {}", field, problem));
}

std::string SetRight::ToString() const {
    const int more = count - static_cast<int>(notes.size());
    return fmt::format("{}{}", fmt::join(notes, "; "), more > 0 ? fmt::format("; and {} more", more) : "");
}

void PlayerData::WidenArrays() {
    Widen(timeCapsules, MAX_TIME_CAPSULES);
    Widen(musicTracks, MAX_MUSIC_TRACKS);
    Widen(mapTileReveal, MAX_MAP_TILES);
    Widen(timeRecord, MAX_STAGES);
    Widen(timeRank, MAX_STAGES);
    Widen(challengeRecord, MAX_CHALLENGES);
    Widen(challengeRank, MAX_CHALLENGES);
    Widen(stageCollectables, MAX_STAGES);
    Widen(inventory, MAX_ITEMS);
    Widen(storyFlag, MAX_STORY_FLAGS);
    Widen(npcFlag, MAX_NPCS);
    Widen(npcDialogHistory, MAX_NPCS);
    Widen(arenaUnlock, MAX_ARENA_UNLOCK);
    Widen(galleryUnlock, MAX_GALLERY_UNLOCK);
    Widen(itemSets, MAX_ITEM_SETS);
    // These loops come after the outer lists, so that entries just added to those lists get their
    // inner lists filled as well.
    for (HXStageCollectables& collectables : stageCollectables) Widen(collectables.status, 1);
    for (HXItemSet& set : itemSets) {
        Widen(set.powerups, HXItemSet::kPowerupSlots);
        Widen(set.activePotions, HXItemSet::kPotionKinds);
    }
}

void PlayerData::SetRightArrays(SetRight& notes) {
    // Longer lists than the game's tables would be counted and kept as if they meant something.
    Cut(timeCapsules, MAX_TIME_CAPSULES, "timeCapsules", notes);
    Cut(musicTracks, MAX_MUSIC_TRACKS, "musicTracks", notes);
    Cut(mapTileReveal, MAX_MAP_TILES, "mapTileReveal", notes);
    Cut(timeRecord, MAX_STAGES, "timeRecord", notes);
    Cut(timeRank, MAX_STAGES, "timeRank", notes);
    Cut(challengeRecord, MAX_CHALLENGES, "challengeRecord", notes);
    Cut(challengeRank, MAX_CHALLENGES, "challengeRank", notes);
    Cut(stageCollectables, MAX_STAGES, "stageCollectables", notes);
    Cut(inventory, MAX_ITEMS, "inventory", notes);
    Cut(storyFlag, MAX_STORY_FLAGS, "storyFlag", notes);
    Cut(npcFlag, MAX_NPCS, "npcFlag", notes);
    Cut(npcDialogHistory, MAX_NPCS, "npcDialogHistory", notes);
    Cut(arenaUnlock, MAX_ARENA_UNLOCK, "arenaUnlock", notes);
    Cut(galleryUnlock, MAX_GALLERY_UNLOCK, "galleryUnlock", notes);
    Cut(itemSets, MAX_ITEM_SETS, "itemSets", notes);
    // Clamping follows the cuts, so the notes count only values in entries that are kept.
    Clamp(timeCapsules, kLastCapsuleState, "timeCapsules", notes);
    Clamp(timeRank, kBestRank, "timeRank", notes);
    Clamp(challengeRank, kBestRank, "challengeRank", notes);
    Clamp(npcFlag, kMet, "npcFlag", notes);
    Clamp(itemSlotExpansionLevel, MAX_SLOT_UPGRADES, "itemSlotExpansionLevel", notes);
    Clamp(potionSlotExpansionLevel, MAX_POTION_UPGRADES, "potionSlotExpansionLevel", notes);
}

PlayerData PlayerData::FromJson(std::string_view text, SetRight& notes) {
    PlayerData data = Parsed<PlayerData>(text, "versionID", notes);
    data.SetRightArrays(notes);
    data.WidenArrays();
    // The game writes only a game that it has begun, whose version is above 0; it would never save one read
    // with any other, and the progress made in it would be lost.
    Require(data.versionID > 0, "'versionID' is not above 0");
    // Only an adventure or a classic game is ever saved; a slot of any other mode would open the wrong map.
    Require(data.gameMode == HXGameMode::ADVENTURE || data.gameMode == HXGameMode::CLASSIC,
            "'gameMode' is out of range");
    Require(HeroIndex(data.character) >= 0, "'character' is out of range");
    // A set number outside this range would index past the item sets. It is refused, not replaced
    // by a default.
    Require(data.activeItemSet >= 0 && data.activeItemSet < MAX_ITEM_SETS, "'activeItemSet' is out of range");
    return data;
}

std::string PlayerData::ToJson() const {
    return Written(*this);
}

// Repairs are made just the same, but their notes are dropped. Failures still throw.
PlayerData PlayerData::FromJson(std::string_view text) {
    SetRight notes;
    return FromJson(text, notes);
}

GlobalData GlobalData::FromJson(std::string_view text, SetRight& notes) {
    GlobalData data = Parsed<GlobalData>(text, "badges", notes);
    // The same order as for a game: cut, clamp, then widen. A badge value above 2 becomes 2, which
    // means its notice counts as shown.
    Cut(data.badges, SaveSizes::MAX_BADGES, "badges", notes);
    Clamp(data.badges, kAnnounced, "badges", notes);
    Widen(data.badges, SaveSizes::MAX_BADGES);
    return data;
}

GlobalData GlobalData::FromJson(std::string_view text) {
    SetRight notes;
    return FromJson(text, notes);
}

std::string GlobalData::ToJson() const {
    return Written(*this);
}

}  // namespace headlong
