#pragma once

#include <string_view>

#include "engine/scene/component.hpp"

namespace headlong {

/// What the menus need of a tutorial's manager, which derives from it. It lies on "Tutorial Manager",
/// which only tutorial stages have.
class TutorialRules : public Component {
public:
    static constexpr std::string_view kObjectName = "Tutorial Manager";

    bool noDamage = false;  ///< The player keeps full health throughout.

    static void Describe(Description<TutorialRules>& type);

    /// Empty outside a tutorial.
    static Ref<TutorialRules> OfScene();
    /// Leaving a no-damage tutorial that leads on to its next scene, or to the palace, leads to the menus.
    static bool LeavesForMainMenu();
};

}  // namespace headlong
