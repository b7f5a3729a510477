/*
 * Create keeps the object only in a scene with the cutscene prefix and looks up what it carries to
 * fade; Tick then writes the same sine wave into the opacity of each one found.
 */
#include "game/hud/notices/flashing_text.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/time.hpp"
#include "engine/text/rich_text.hpp"

namespace headlong {
namespace {

constexpr float kByte = 255;

void SetAlpha(Renderer& renderer, float alpha) {
    renderer.color.a = alpha;
}

}  // namespace

DESCRIBE_CLASS(FlashingText, Component) {
    FIELDS(flashSpeed, minAlpha, maxAlpha);
}

void FlashingText::Create() {
    if (!Scenes::CurrentName().starts_with(kCutscenePrefix)) {
        object->SetActive(false);
        return;
    }
    richText = object->Get<RichText>();
    mSpriteRenderer = object->Get<SpriteRenderer>();
    // A rich text is a text mesh too, and takes its alpha in whole steps of a byte.
    if (!richText) mTextMesh = object->Get<TextMesh>();
}

void FlashingText::Tick() {
    const float t = static_cast<float>(Time::unscaledTime);
    // The sine's -1 to 1 is brought to 0 to 1, then stretched over the range: with 0.2 and 1, a
    // sine of 0 gives 0.6. A speed of 2 repeats about every 3.14 seconds.
    const float alpha = minAlpha + (maxAlpha - minAlpha) * (0.5f + 0.5f * std::sin(t * flashSpeed));
    if (richText) SetAlpha(*richText, Round(kByte * alpha) / kByte);
    if (mSpriteRenderer) SetAlpha(*mSpriteRenderer, alpha);
    if (mTextMesh) SetAlpha(*mTextMesh, alpha);
}

}  // namespace headlong
