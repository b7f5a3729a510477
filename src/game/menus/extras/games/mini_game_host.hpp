#pragma once

#include "engine/content/scene_file.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// The cabinet's screen: what a hub character's `shopMenu` opens to show one of the table games. It keeps
/// the stage's pause menu shut while a game is up, and closes, handing the hero back, when its game is gone:
/// when the game quits by itself, or, for a game without a way out of its own, at the special button.
class MiniGameHost final : public Component {
public:
    Ref<Object> game;            ///< The game it shows, below it.
    bool leaveBySpecial = true;  ///< The special button closes the cabinet; off for a game that quits itself.
    SceneName exitScene;         ///< Where a cabinet that no one opened goes when it closes; empty to stay.

    static void Describe(Description<MiniGameHost>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// Takes the game away, and the cabinet with it, at the end of the frame.
    void Close();

private:
    bool closing = false;
};

}  // namespace headlong
