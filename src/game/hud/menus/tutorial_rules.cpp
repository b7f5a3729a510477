/*
 * Finds the tutorial's manager by its object name and weighs its no-damage flag against the saved
 * tutorial target.
 */
#include "game/hud/menus/tutorial_rules.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr int kToNextScene = 0;
constexpr int kToPalace = 2;

}  // namespace

DESCRIBE_CLASS(TutorialRules, Component) {
    FIELDS(noDamage);
}

// Inactive objects are searched too, so a manager that is switched off still marks the scene as a
// tutorial.
Ref<TutorialRules> TutorialRules::OfScene() {
    return FindObject<TutorialRules>(kObjectName, Inactive::Include);
}

bool TutorialRules::LeavesForMainMenu() {
    const Ref<TutorialRules> tutorial = OfScene();
    const int target = HXSaveManager::tutorialTarget;
    return tutorial && tutorial->noDamage && (target == kToNextScene || target == kToPalace);
}

}  // namespace headlong
