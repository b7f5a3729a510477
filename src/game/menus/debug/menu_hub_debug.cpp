/*
 * Fills in the shared debug menu for a hub: the value to change is the number of a story flag, and
 * confirming can raise that flag before returning to the adventure menu. Two fixed tables, both
 * counted from 1, give the flag to start with for each hub and the text that explains a flag. The
 * chosen number also indexes the save's flags directly, so it has to stay within their range.
 */
#include "game/menus/debug/menu_hub_debug.hpp"

#include <array>

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// By hub ID, from 1.
constexpr std::array kHubStoryFlags = {2, 4, 14, 12, 23, 25, 32, 39, 41};

// By flag number, from 1.
// clang-format off
constexpr std::array<std::string_view, 51> kStoryFlagDescriptions = {
    "Valley cleared", "Temple, heroines recuited", "Park cleared", "Palace, mission briefing",
    "Palace, museum path selected (8)", "Palace, Rerovazozera path selected (10)",
    "Palace, Zediduri path selected (13)", "Museum cleared (opens paths to Gallery and Zerazed)",
    "Zerazed cleared (activates cutscene at Palace which sets this to 3)", "Highway cleared", "Zaz Edud cleared",
    "Rerovazozera, Monday Circuit cleared (activates cutscene at Palace which sets this to 3)", "Falls cleared",
    "Zediduri, talked to King Vezu", "Graveyard cleared", "Armory cleared",
    "Snowfields cleared (activates cutscene at Palace which sets this to 3)", "Royal Palace, Opera briefing",
    "Opera 1 cleared", "Opera 2 cleared", "Auditorium cleared (locks Palace until 39 is cleared)",
    "Courtyard cleared", "City Hall dinner", "Gate cleared", "Square, Sodaz met",
    "Square, jungle path selected (29)", "Square, beacon path selected (31)", "Square, volcano path selected (34)",
    "Jungle cleared", "Lake cleared (activates cutscene at Square which sets this to 3)", "Bridge cleared",
    "Paradise Port, unlock Tower", "Tower cleared (activates cutscene at Square which sets this to 3)",
    "Forge cleared", "Starscape cleared", "Diamond cleared (activates cutscene at Square which sets this to 3)",
    "Square, meeting discussion", "Bubble cleared",
    "Meeting Point, schmup section cleared (will automatically warp player to Palace)", "Finale 1 cleared",
    "Rest Area visited", "Refinery Room cleared", "Finale 2 cleared",
    "Engineering cleared (will automatically warp player to Rest Area if Vadod)", "Finale 3 cleared",
    "Ending achieved", "Warship Core unlocked", "Rerovazozera, Mayhem Monday circuit opened",
    "Ship ready to fly to Zazivire", "4th time capsule found", "VIP!",
};
// clang-format on

}  // namespace

DESCRIBE_CLASS(MenuHubDebug, DebugMenu) {
    FIELDS(textStoryFlag, textDescription);
}

// IDs count from 1 and the table from 0, so hub 3 reads element 2 and gets flag 14. IDs below 1 or
// above 9 give 0.
int MenuHubDebug::GetHubStoryFlag(int id) {
    return id >= 1 && id <= static_cast<int>(kHubStoryFlags.size()) ? kHubStoryFlags[id - 1] : 0;
}

// Flag 1 gives "Valley cleared". Both ends are checked because the menu can select 0, and also
// numbers past the table if the save holds more flags than there are descriptions.
std::string_view MenuHubDebug::GetStoryFlagDescription(int id) {
    return id >= 1 && id <= static_cast<int>(kStoryFlagDescriptions.size()) ? kStoryFlagDescriptions[id - 1]
                                                                            : std::string_view();
}

// The base has to run first, as it puts the chosen hub's ID into the stage that is read here. Hub
// 4 starts the menu at flag 12.
void MenuHubDebug::Begin() {
    DebugMenu::Begin();
    storyFlagToEdit = GetHubStoryFlag(HXStage::currentStage->stageID);
}

void MenuHubDebug::ShowValues() {
    textStoryFlag->SetText(fmt::format("Story Flag: < {} >", storyFlagToEdit));
    textDescription->SetText(HXStage::WrapText(GetStoryFlagDescription(storyFlagToEdit), kWrapColumns));
}

void MenuHubDebug::Adjust(int direction) {
    // The number is an index into the save's flags.
    if (menuSelection == ENTRY_FLAG) {
        // The number stops at either end instead of wrapping round. Leave uses it as an index
        // without another check, so this range has to match the save's flags.
        storyFlagToEdit = Clamp(storyFlagToEdit + direction, 0, HXSaveManager::storyFlag.Count() - 1);
    }
}

// Entries after ENTRY_RAISE can be confirmed too; they leave by the same way without touching a
// flag.
std::string_view MenuHubDebug::Leave(int entry) {
    if (entry == ENTRY_RAISE) {
        auto& flag = HXSaveManager::storyFlag[storyFlagToEdit];
        // Only ever raises: a flag at 3 becomes 9, while one at 12 stays 12.
        flag = static_cast<std::uint8_t>(Max(flag, kRaisedFlag));
    }
    HXSaveManager::menuToLoad = HXSaveManager::MENU_BOOTUP;
    return "AdventureMenu";
}

}  // namespace headlong
