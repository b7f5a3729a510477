#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

class RichText;
class SpriteRenderer;
class TextMesh;

/// Makes a text or a picture of a cutscene pulse in opacity, in real time, whatever the game's speed. Outside
/// a cutscene scene it switches its object off.
class FlashingText final : public Component {
public:
    static constexpr std::string_view kCutscenePrefix = "Cutscene_";

    float flashSpeed = 2;  ///< Radians per second.
    float minAlpha = 0.2f;
    float maxAlpha = 1;

    static void Describe(Description<FlashingText>& type);

    void Create() override;
    void Tick() override;

private:
    Ref<RichText> richText;
    Ref<SpriteRenderer> mSpriteRenderer;
    Ref<TextMesh> mTextMesh;
};

}  // namespace headlong
