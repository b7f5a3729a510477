#pragma once

#include "game/menus/framework/menu_prompt.hpp"

namespace headlong {

class MenuText;

/// Asks whether to play the tutorial before a game whose first stage has not been cleared: the tutorial,
/// the game without it, or back. The guard variant, which the map opens, offers the guard lesson.
class MenuTutorialPrompt final : public MenuPrompt {
public:
    static constexpr float kLeaveTicks = 30;
    static constexpr float kMusicFade = 0.03f;
    static constexpr float kWipeSpeed = 48;
    static constexpr int OPTION_TUTORIAL = 0;
    static constexpr int OPTION_BACK = 2;
    static constexpr int kTutorialLeadsToMap = 0;
    static constexpr int kTutorialLeadsToClassic = 2;

    bool toGuardTutorial = false;
    Ref<MenuText> pfText;  ///< The question.
    bool goingToTutorial = false;

    static void Describe(Description<MenuTutorialPrompt>& type);

    void Begin() override;

    void State_Default();
    void State_Transition();
    void State_Move();

private:
    void Start();
    std::string_view TutorialOf() const;
};

}  // namespace headlong
