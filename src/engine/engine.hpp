#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace headlong {

class World;

/// The running engine: making one puts every module into its starting state and opens the content.
/// There is one at a time.
class Engine {
public:
    struct Options {
        std::filesystem::path content;  ///< Empty for the program's own.
        std::uint64_t seed = 1;
    };

    /// Fails when the content folder is missing.
    explicit Engine(const Options& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame of logic, from input to destruction. Drawing is up to the caller.
    void Step(float seconds);

    struct ContentCheck {
        /// Whether each final class that code does not add must be in some template or scene.
        bool everyClassPlaced = false;
    };

    /// Makes every asset and builds every template and scene, so that every mistake is reported.
    void CheckContent(const ContentCheck& options);

    /// How long the last step spent on loading a scene, in seconds; 0 when it loaded none.
    double LoadTime() const { return loadTime; }

private:
    void LoadDueScene();

    std::unique_ptr<World> world;
    double loadTime = 0;
};

}  // namespace headlong
