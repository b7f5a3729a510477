/*
 * Writes text into menu lines and marks the chosen option, passing over texts and options that are
 * absent.
 */
#include "game/arena/arena_menu_text.hpp"

#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"

namespace headlong {

void SetMenuText(const Ref<MenuText>& text, std::string_view shown) {
    if (!text) return;
    if (const Ref<TextMesh> mesh = text->GetTextMesh()) mesh->SetText(shown);
}

void SetObjectText(Object& line, std::string_view shown) {
    // Looks at switched-off children too, so a hidden line can be filled before it is shown.
    if (const Ref<TextMesh> mesh = line.GetInChildren<TextMesh>(Inactive::Include)) mesh->SetText(shown);
}

void MarkOptions(const Array<Ref<MenuOption>>& options, bool choosing, int chosen) {
    for (int i = 0; i < options.Count(); ++i)
        if (options[i]) options[i]->selected = choosing && i == chosen;
}

}  // namespace headlong
