/*
 * Finds the text mesh on its own object and writes the chosen paragraph into it.
 */
#include "game/hud/elements/menu_text.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/text_mesh.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuText, Component) {
    FIELDS(paragraph);
}

Ref<TextMesh> MenuText::GetTextMesh() {
    // Looked up anew on each call, which also picks up a replaced mesh.
    textMesh = object->Get<TextMesh>();
    return textMesh;
}

void MenuText::Show(int index) {
    if (!textMesh) GetTextMesh();
    textMesh->SetText(paragraph[index]);
}

}  // namespace headlong
