#pragma once

#include <string_view>

#include "game/menus/debug/debug_menu.hpp"

namespace headlong {

class TextMesh;

/// Stands in for a hub that a tester picked on the world map: it raises one story flag, which left and
/// right choose and whose meaning it shows, and goes back to the map.
class MenuHubDebug final : public DebugMenu {
public:
    static constexpr int ENTRY_FLAG = 0;
    static constexpr int ENTRY_RAISE = 1;

    static constexpr int kRaisedFlag = 9;    ///< What the chosen flag is raised to, at least.
    static constexpr int kWrapColumns = 36;  ///< Characters in a line of the description.

    Ref<TextMesh> textStoryFlag;
    Ref<TextMesh> textDescription;
    int storyFlagToEdit = 0;

    static void Describe(Description<MenuHubDebug>& type);

    void Begin() override;

    /// The flag that a hub's story has reached, by hub ID; 0 for an ID without one.
    static int GetHubStoryFlag(int id);
    /// Empty for a flag that means nothing yet.
    static std::string_view GetStoryFlagDescription(int id);

private:
    void ShowValues() override;
    void Adjust(int direction) override;
    bool CanConfirm(int entry) const override { return entry >= ENTRY_RAISE; }
    std::string_view Leave(int entry) override;
};

}  // namespace headlong
