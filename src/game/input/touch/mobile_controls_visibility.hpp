#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

class ElementGroup;

/// Fades the on-screen controls out during a pause or a cutscene, and keeps them from a player who has not
/// touched the screen. Only a control that is fully shown can be pressed.
class MobileControlsVisibility final : public Component {
public:
    Array<Ref<Object>> controls;  ///< Entries may be empty.
    float fadeDuration = 0.25f;   ///< Seconds of real time.

    static void Describe(Description<MobileControlsVisibility>& type);

    void Create() override;
    void Begin() override;
    void Tick() override;

private:
    void Fade(float step);

    Array<Ref<ElementGroup>> groups;
};

}  // namespace headlong
