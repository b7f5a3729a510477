#pragma once

#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class SpriteRenderer;

/// One picture out of a row of frames, chosen by number: a digit of a counter or a clock, an icon, a label
/// or a portrait.
class HXHudDigit final : public Component {
public:
    SpriteSequence digitFrames{Asset<Sprite>()};  ///< Indexed by value.
    int digitValue = 0;                           ///< Always one of the frames after `SetDigitValue`.

    static void Describe(Description<HXHudDigit>& type);

    /// Out-of-range values show the nearest frame. Without a renderer the value is only kept.
    void SetDigitValue(int value);
    /// Pass true after swapping the object's renderer.
    Ref<SpriteRenderer> GetRenderer(bool resetRenderer = false);

private:
    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace headlong
