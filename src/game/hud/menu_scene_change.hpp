#pragma once

#include "engine/content/scene_file.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// Wipes to another scene half a second after it starts, provided that there is a player.
class MenuSceneChange final : public Component {
public:
    SceneName sceneToLoad;  ///< Empty for the world map.

    static void Describe(Description<MenuSceneChange>& type);

    void Tick() override;

private:
    float timer = 0;
    bool startTransition = false;
};

}  // namespace headlong
