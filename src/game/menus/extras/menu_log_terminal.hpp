#pragma once

#include "engine/content/scene_file.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// The archive's terminal, as a hub character opens it: the first time in, while the archive's own capsule
/// still lies unopened, it plays the scene that opens it; after that it opens the log machine in its place
/// and goes once the machine has.
class MenuLogTerminal final : public Component {
public:
    static constexpr int kArchiveCapsule = 3;
    static constexpr float kWipeSpeed = 48;

    Ref<Object> logMachine;  ///< A template.
    SceneName firstVisitScene;

    Ref<Object> targetMenu;

    static void Describe(Description<MenuLogTerminal>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// The archive's own capsule has not been found: its scene comes first.
    static bool FirstVisit();

private:
    /// The scene goes back to the hall: the hero returns to where they stood, by the terminal.
    static void ComeBackHere();

    bool leaving = false;
};

}  // namespace headlong
