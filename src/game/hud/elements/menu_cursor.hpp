#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

class Animator;

/// The menus' selection cursor. Once an option is chosen it flashes for a while, slower and slower, and the
/// menu acts when `timer` has run out.
class MenuCursor final : public Component {
public:
    static constexpr float kSelectFrames = 30;

    bool optionSelected = false;  ///< Setting it starts a run of `kSelectFrames` on the next frame.
    float timer = 0;              ///< Rendered frames left of the selection.

    static void Describe(Description<MenuCursor>& type);

    void Begin() override;
    void Tick() override;

    /// A run of `frames` from now.
    void Refresh(float frames);

private:
    Ref<Animator> animator;
};

}  // namespace headlong
