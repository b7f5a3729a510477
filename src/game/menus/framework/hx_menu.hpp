#pragma once

#include "engine/scene/component.hpp"
#include "game/runtime/stage/menu_input.hpp"

namespace headlong {

/// The controller of a menu scene. It sets the frame rate when the scene starts and keeps a menu input
/// of its own, read from fixed keys and the first controller; the menus themselves read
/// `HXStage::menuInput`.
class HXMenu final : public Component {
public:
    static constexpr float kRepeatFrames = 16;  ///< A held direction presses again this often.
    static constexpr float kAxisThreshold = 0.5f;

    static inline Ref<HXMenu> currentMenu;
    static inline float deltaTime = 1;          ///< Per rendered frame, at any rate.
    static inline float frameTime = 1.0f / 60;  ///< Seconds.
    static inline HXMenuInput menuInput;

    void Begin() override;
    void Tick() override { UpdateMenuInput(); }

    static void UpdateMenuInput();
};

}  // namespace headlong
