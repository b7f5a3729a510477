#pragma once

#include "engine/base/event.hpp"
#include "engine/text/text_mesh.hpp"

namespace headlong {

/// Text that can type itself out, with tags: `<br>` for a new line, `<c=name>` to `</c>` for a palette
/// colour, `<w>` to `</w>` for a wave, `<j>` to `</j>` for a shake, and `<e=name>` for an event.
class RichText final : public TextMesh {
public:
    bool typesOut = false;
    float lettersPerSecond = 40;
    bool useUnscaledTime = true;
    bool disableAnimation = false;  ///< No typing, waving or shaking, whatever else is asked for.

    Event<const std::string&> reachedEvent;
    Event<> finishedTyping;

    static void Describe(Description<RichText>& type);

    void LateTick() override;
    void CheckContent(const Node& where) const override;

    /// Starts typing it out, also when it is the same text.
    void SetText(std::string_view newText) override;

    bool IsTyping() const { return ShownLetters() < TextMesh::ShownLetters(); }
    void SkipToEnd();

private:
    bool ReadsTags() const override { return true; }
    int ShownLetters() const override;
    Vec2 Sway(const TextLayout::Letter& letter, int index) const override;
    bool Types() const { return typesOut && !disableAnimation; }
    void TypeUpTo(float letters);

    float typed = 0;
};

}  // namespace headlong
