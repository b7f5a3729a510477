#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.hpp"

namespace headlong {

class TextMesh;

/// Lays a text out on its object's plain text mesh in lines that fit a width, breaking words that are too
/// long by themselves. An owner sets `UnwrappedText` and `NeedsLayout` to show a new text.
class SmartTextMesh final : public Component {
public:
    Ref<TextMesh> TheMesh;
    std::string UnwrappedText;
    /// The widest line allowed, as half the width of the text in the world; 0 for no wrapping.
    float MaxWidth = 0;
    bool NeedsLayout = true;
    bool ConvertNewLines = false;  ///< Turns each backslash followed by n into a line break when it starts.

    static void Describe(Description<SmartTextMesh>& type);

    void Begin() override;
    void Tick() override;

    /// The part broken into lines that each fit, each at least one character long.
    std::string BreakPartIfNeeded(std::string_view part);

private:
    void Layout();
    bool Fits(std::string_view text);
};

}  // namespace headlong
