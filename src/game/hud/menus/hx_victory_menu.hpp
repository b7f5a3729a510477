#pragma once

#include "engine/content/scene_file.hpp"
#include "engine/render/sprite.hpp"
#include "game/hud/elements/option_column.hpp"

namespace headlong {

class MenuCursor;

/// The closing menu of a challenge that is won: its buttons all lead out of the stage, to the arena's menu
/// or to the main menu. It moves a fifth of the way every rendered frame.
class HXVictoryMenu final : public Component {
public:
    static constexpr float kLeaveTicks = 50;

    bool challengeMode = false;  ///< It leads to the arena's menu.
    SceneName timeCapsuleScene;  ///< Opens a capsule that the challenge has revealed.
    Ref<MenuCursor> cursor;
    Array<Ref<Object>> pfButtons;
    Ref<Object> pfTextBox;  ///< Beside the highlighted button.
    Array<Asset<Sprite>> menuSpritesRegular;
    Array<Asset<Sprite>> menuSpritesSelected;
    float xOffsetRegular = 0;  ///< From the middle of the screen.
    float xOffsetSelected = 0;

    int menuSelection = 0;
    int buttonCount = 0;
    int animationStep = 0;  ///< Setting up, choosing, leaving, gone.
    float genericTimer = 0;

    static void Describe(Description<HXVictoryMenu>& type);

    void Tick() override;

    void UpdateMenuPosition();

private:
    void SetUp();
    void Choose();
    void Leave();

    OptionColumn column;
};

}  // namespace headlong
