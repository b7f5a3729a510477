#pragma once

#include <string_view>

namespace headlong {

class Object;
class RichText;
class TextMesh;

/// Shows an input, given by its text form, as an icon with a label. Part of `HXStage`.
/// `Icon` is a component that shows a frame of the button icons through `SetDigitValue`.
struct ButtonPrompts {
    /// In the controller's own symbols, when the settings ask for those.
    template <class Icon>
    static void ButtonGraphic(Icon& icon, Object& label, TextMesh& textMesh, std::string_view name) {
        icon.SetDigitValue(WriteLabel(label, textMesh, name));
    }

    /// For the controls menu, which spells every input out.
    template <class Icon>
    static void ButtonGraphic(Icon& icon, Object& label, RichText& textMesh, std::string_view name) {
        icon.SetDigitValue(WriteLabel(*icon.object, label, textMesh, name));
    }

private:
    // Both return the icon's frame.
    static int WriteLabel(Object& label, TextMesh& textMesh, std::string_view name);
    static int WriteLabel(const Object& icon, Object& label, RichText& textMesh, std::string_view name);
};

}  // namespace headlong
