#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/content/node.hpp"

namespace headlong {

struct ContentFile;

/// A scene as content holds it: a file below content/Scenes, which is read only when the scene is loaded.
struct SceneFile {
    static constexpr std::string_view kFolder = "Scenes";

    static void Offer(const ContentFile& file, const std::string& path);

    std::string name;
    std::string path;            ///< Such as "content/Scenes/Menu/MainMenu.yaml".
    std::function<Node()> read;  ///< Gives the list of objects. Safe to call from any thread.
};

/// A text field that names a scene, or is empty. Content that names an unknown one is reported.
struct SceneName : std::string {
    /// Stands for leaving the program wherever a scene may be named.
    static constexpr std::string_view kQuit = "Quit";

    SceneName() = default;
    SceneName(const char* name) : std::string(name) {}
    SceneName(std::string_view name) : std::string(name) {}
    SceneName(const std::string& name) : std::string(name) {}
};

}  // namespace headlong
