/*
 * Ties the map records' fields to the engine's descriptions and answers what the map asks of them
 * at run time: whether a road's gate is open, and whether a cutscene is due. The answers are
 * worked out afresh from the story flags and map position in `HXSaveManager`, so nothing is cached
 * here and a changed flag counts at the next call.
 */
#include "game/hub/map/map_records.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// An index outside the flag array reads as 0, an unset flag, so a gate or a list entry of -1 needs
// no check of its own.
int FlagAt(int index) {
    return index >= 0 && index < HXSaveManager::storyFlag.Count() ? HXSaveManager::storyFlag[index] : 0;
}

}  // namespace

DESCRIBE_RECORD(HXMapRequirement) {
    FIELDS(self, up, down, left, right, skipIfLocked, skipUp, skipDown, skipLeft, skipRight, dontDrawCorners);
}

DESCRIBE_RECORD(HXMapPointer) {
    FIELDS(stageID, mapID, locationID, hudVinylID, hudChestItem);
}

DESCRIBE_RECORD(HXMapLocation) {
    FIELDS(icon, type, up, down, left, right, requirements, pointers);
}

DESCRIBE_RECORD(HXMap) {
    FIELDS(mapObj, mapHeight, music, roadDot, roadCorner, locations, vehicle, vehicleLocations, waterVehicle);
    FIELDS(sfxVehicle, unparentIfActive);
}

DESCRIBE_CLASS(HXMapScreen, Component) {
    FIELDS(parentMenu, parentID, map);
}

DESCRIBE_RECORD(HXMapRequirementChanger) {
    FIELDS(name, storyFlag, storyFlagValue, mapToChange, locationToChange, newRequirements);
}

DESCRIBE_RECORD(HXMapDialog) {
    FIELDS(sceneID, disableAtStoryFlag, storyFlagValue, dialogSequence);
}

DESCRIBE_RECORD(HXCutscene) {
    FIELDS(name, sceneID, dialogSequence, requiredStoryFlags, deactivateAtFlag, requiredMap,
           requiredLocation);
}

bool HXMapRequirement::Walkable(int gate) {
    return gate >= 0 && Opens(FlagAt(gate));
}

bool HXMapRequirement::Drawn(int gate) {
    return gate >= 1 && Opens(FlagAt(gate));
}

// The empty list needs its own test, since `all_of` is true of no elements. Any non-zero flag
// counts here, so a flag of 1 satisfies a cutscene though it does not yet open a gate.
bool HXCutscene::Due() const {
    if (requiredStoryFlags.empty()) return false;
    if (!std::ranges::all_of(requiredStoryFlags, [](int flag) { return FlagAt(flag) != 0; })) return false;
    if (std::ranges::any_of(deactivateAtFlag, [](int flag) { return FlagAt(flag) != 0; })) return false;
    if (requiredMap >= 0 && HXSaveManager::lastMap != requiredMap) return false;
    return requiredLocation < 0 || HXSaveManager::lastMapLocation == requiredLocation;
}

}  // namespace headlong
