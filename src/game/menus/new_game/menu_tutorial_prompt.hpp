#pragma once

#include "engine/scene/component.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;
class MenuText;

/// Asks whether to play the tutorial before a game whose first stage has not been cleared: the tutorial,
/// the game without it, or back. The guard variant, which the map opens, offers the guard lesson.
class MenuTutorialPrompt final : public Component {
public:
    static constexpr int kTickOrder = -1;
    static constexpr float kLeaveTicks = 30;
    static constexpr float kMusicFade = 0.03f;
    static constexpr float kWipeSpeed = 48;
    static constexpr int OPTION_TUTORIAL = 0;
    static constexpr int OPTION_BACK = 2;
    static constexpr int kTutorialLeadsToMap = 0;
    static constexpr int kTutorialLeadsToClassic = 2;

    HXObjectState state;
    bool toGuardTutorial = false;
    Ref<MenuCursor> cursor;
    Ref<MenuText> pfText;  ///< The question.
    Array<Ref<MenuOption>> menuOptions;
    int menuSelection = 0;
    float genericTimer = 10;  ///< Ticks of input lock, then of leaving.
    bool goingToTutorial = false;
    int buttonCount = 0;

    static void Describe(Description<MenuTutorialPrompt>& type);

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();

    void State_Default();
    void State_Transition();
    void State_Move();

private:
    void Start();
    std::string_view TutorialOf() const;

    OptionList list;
};

}  // namespace headlong
