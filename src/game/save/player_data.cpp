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

constexpr size_t kLargestFile = 4 << 20;
constexpr int kDeepestNesting = 8;

#define KEY(name) visit(#name, record.name);
#define KEYS(Record, ...)                                     \
    template <class R, class Visitor>                         \
        requires std::same_as<std::remove_const_t<R>, Record> \
    void ForEachKey(R& record, Visitor visit) {               \
        HEADLONG_FOR_EACH(KEY, __VA_ARGS__)                   \
    }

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

template <class T>
concept List = std::same_as<T, Array<typename T::value_type>>;

void Require(bool holds, std::string_view problem) {
    if (!holds) throw std::invalid_argument(std::string(problem));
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

/// What is absent or null keeps its default. Unlike the library, this refuses a number that does not fit.
template <class T>
T Decoded(const ReadJson& json, T value = {}) {
    if (json.is_null()) return value;
    if constexpr (Record<T>) {
        Require(json.is_object(), "expected an object");
        ForEachKey(value, [&]<class Field>(const char* key, Field& field) {
            if (json.contains(key)) field = Decoded<Field>(json[key], field);
        });
    } else if constexpr (List<T>) {
        Require(json.is_array(), "expected an array");
        value.clear();
        for (const ReadJson& item : json) value.push_back(Decoded<typename T::value_type>(item));
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(Decoded<int>(json));
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        Require(std::is_floating_point_v<T> ? json.is_number() : json.is_number_integer(),
                "expected a number");
        const double number = json.get<double>();
        Require(number >= std::numeric_limits<T>::lowest() && number <= std::numeric_limits<T>::max(),
                "a number is out of range");
        value = static_cast<T>(number);
    } else {
        value = json.get<T>();
    }
    return value;
}

bool NestsWithin(const ReadJson& json, int levels) {
    if (!json.is_structured()) return true;
    return levels > 0 && std::all_of(json.begin(), json.end(),
                                     [&](const ReadJson& item) { return NestsWithin(item, levels - 1); });
}

/// `mainKey` tells the record from any other JSON.
template <class T>
T Parsed(std::string_view text, const char* mainKey) {
    Require(text.size() <= kLargestFile, "the file is far too large");
    const ReadJson json = ReadJson::parse(text);
    Require(NestsWithin(json, kDeepestNesting), "the file is nested too deeply");
    Require(json.is_object() && json.contains(mainKey) && !json[mainKey].is_null(),
            fmt::format("'{}' is missing", mainKey));
    return Decoded<T>(json);
}

template <class T>
std::string Written(const T& record) {
    return Encoded(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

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
    for (HXStageCollectables& collectables : stageCollectables) Widen(collectables.status, 1);
    for (HXItemSet& set : itemSets) {
        Widen(set.powerups, HXItemSet::kPowerupSlots);
        Widen(set.activePotions, HXItemSet::kPotionKinds);
    }
}

PlayerData PlayerData::FromJson(std::string_view text) {
    PlayerData data = Parsed<PlayerData>(text, "versionID");
    data.WidenArrays();
    // The game writes only a game that it has begun, whose version is above 0; it would never save one read
    // with any other, and the progress made in it would be lost.
    Require(data.versionID > 0, "'versionID' is not above 0");
    // Only an adventure or a classic game is ever saved; a slot of any other mode would open the wrong map.
    Require(data.gameMode == HXGameMode::ADVENTURE || data.gameMode == HXGameMode::CLASSIC,
            "'gameMode' is out of range");
    Require(HeroIndex(data.character) >= 0, "'character' is out of range");
    Require(data.activeItemSet >= 0 && data.activeItemSet < MAX_ITEM_SETS, "'activeItemSet' is out of range");
    return data;
}

std::string PlayerData::ToJson() const {
    return Written(*this);
}

GlobalData GlobalData::FromJson(std::string_view text) {
    GlobalData data = Parsed<GlobalData>(text, "badges");
    Widen(data.badges, SaveSizes::MAX_BADGES);
    return data;
}

std::string GlobalData::ToJson() const {
    return Written(*this);
}

}  // namespace headlong
