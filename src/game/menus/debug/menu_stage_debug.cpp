/*
 * Stands in for a played stage: it makes up a clear time and a crystal count, lets the tester
 * change them, and records them as a clear or a game over. The time is kept in the current stage's
 * own clock fields, the crystals in this menu. Leaving updates the save data first and then names
 * the menu scene to load, according to the entry and the game mode.
 */
#include "game/menus/debug/menu_stage_debug.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// A believable clear: five to seven minutes, and a few hundred crystals.
constexpr int kFewestMinutes = 5;
constexpr int kMostMinutes = 7;
constexpr int kFewestCrystals = 269;
constexpr int kMostCrystalsFound = 339;

}  // namespace

DESCRIBE_CLASS(MenuStageDebug, DebugMenu) {
    FIELDS(textTime, textCrystals);
}

void MenuStageDebug::Begin() {
    DebugMenu::Begin();
    HXStage& stage = *HXStage::currentStage;
    // The upper bound of the random range is exclusive, hence the added 1: the minutes come out as
    // 5, 6 or 7.
    stage.minutes = static_cast<std::uint8_t>(Random::Int(kFewestMinutes, kMostMinutes + 1));
    stage.seconds = static_cast<std::uint8_t>(Random::Int(0, 60));
    stage.milliSeconds = static_cast<std::uint8_t>(Random::Int(0, 100));
    crystalsToAdd = Random::Int(kFewestCrystals, kMostCrystalsFound + 1);
}

// The result is in hundredths of a second, which is also what milliSeconds holds, from 0 to 99. A
// time of 5:30.25 gives 30000 + 3000 + 25 = 33025.
int MenuStageDebug::ChosenTime() const {
    const HXStage& stage = *HXStage::currentStage;
    return stage.minutes * 6000 + stage.seconds * 100 + stage.milliSeconds;
}

void MenuStageDebug::ShowValues() {
    const HXStage& stage = *HXStage::currentStage;
    textTime->SetText(
        fmt::format("Time: < {} >", HXStage::TimeToString(stage.minutes, stage.seconds, stage.milliSeconds)));
    textCrystals->SetText(fmt::format("Crystals: < {} >", crystalsToAdd));
}

void MenuStageDebug::Adjust(int direction) {
    HXStage& stage = *HXStage::currentStage;
    if (menuSelection == ENTRY_TIME) {
        // Working in total seconds carries a step across the minute: 290 seconds become 4:50. The
        // hundredths stay as they are, and the lower limit keeps a negative value out of the
        // unsigned fields.
        const int seconds =
            Clamp(stage.minutes * 60 + stage.seconds + direction * kTimeStep, 0, kLongestTime);
        stage.minutes = static_cast<std::uint8_t>(seconds / 60);
        stage.seconds = static_cast<std::uint8_t>(seconds % 60);
    } else if (menuSelection == ENTRY_CRYSTALS) {
        crystalsToAdd = Clamp(crystalsToAdd + direction * kCrystalStep, 0, kMostCrystals);
    }
}

void MenuStageDebug::RecordClear() const {
    const int stageID = HXStage::currentStage->stageID;
    const int time = ChosenTime();
    int& record = HXSaveManager::timeRecord[stageID];
    // A record at or below kEmptyRecord counts as none, so any time replaces it; otherwise only a
    // shorter time does.
    if (record <= kEmptyRecord || time < record) record = time;
    HXSaveManager::totalCrystals += crystalsToAdd;
    auto& flag = HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(stageID)];
    // Marks the stage as cleared without lowering a flag that is already higher.
    flag = static_cast<std::uint8_t>(Max(flag, 1));
}

std::string_view MenuStageDebug::Leave(int entry) {
    // A game over still adds the crystals, but leaves the time record and the story flag alone.
    if (entry == ENTRY_GAME_OVER) {
        HXSaveManager::totalCrystals += crystalsToAdd;
        HXSaveManager::previousStage = Scenes::CurrentName();
        HXSaveManager::menuToLoad = HXSaveManager::MENU_CONTINUE;
        return "MainMenu";
    }
    RecordClear();
    switch (HXSaveManager::gameMode) {
        case HXGameMode::ADVENTURE:
            HXSaveManager::menuToLoad = HXSaveManager::MENU_WORLDMAP;
            return "AdventureMenu";
        case HXGameMode::CLASSIC:
            HXSaveManager::menuToLoad = HXSaveManager::MENU_CLASSIC;
            return "ClassicMenu";
        // In other modes the clear is recorded, but menuToLoad stays unchanged and no scene is
        // named.
        default: return {};
    }
}

}  // namespace headlong
