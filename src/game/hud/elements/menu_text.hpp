#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class TextMesh;

/// The alternative texts of one text field. Its owner picks one, by index, and writes it.
class MenuText final : public Component {
public:
    Array<std::string> paragraph;

    static void Describe(Description<MenuText>& type);

    void Begin() override { GetTextMesh(); }

    /// Owners call this themselves when they need the mesh before the text has begun.
    Ref<TextMesh> GetTextMesh();
    /// Writes paragraph `index` into the mesh. An index past the end is a fault.
    void Show(int index);

    Ref<TextMesh> textMesh;
};

}  // namespace headlong
