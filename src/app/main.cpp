#include <fmt/format.h>

#include <malloc.h>

#include <algorithm>
#include <random>

#include "app/game_loop.hpp"
#include "engine/base/fault.hpp"
#include "engine/content/catalog.hpp"
#include "engine/platform/user_files.hpp"
#include "engine/scene/scenes.hpp"
#include "game/save/slot_data.hpp"

namespace headlong {
namespace {

/// The game opens on the first of these that the content has.
constexpr std::string_view kOpeningScenes[] = {"MainMenu", "TrainingCourse", "PhysicsCourse", "EngineCourse"};
/// Blocks from this size up get pages of their own, which go back to the system as soon as they are freed.
constexpr int kOwnPagesFrom = 128 * 1024;

/// By default the allocator raises the size that gets pages of its own to that of each such block freed, so
/// after a texture is replaced its like come from the shared heap, whose holes no later piece may fit. A
/// fixed size keeps the peak down.
void KeepLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
}

std::string_view FirstScene(const Options& options) {
    if (!options.scene.empty()) {
        if (!Scenes::Exists(options.scene))
            Fail(fmt::format("unknown scene '{}' (see --list-scenes)", options.scene));
        return options.scene;
    }
    const auto scene = std::ranges::find_if(kOpeningScenes, Scenes::Exists);
    if (scene != std::end(kOpeningScenes)) return *scene;
    Fail(fmt::format("the content in {} has no scene '{}'", Catalog::Folder().string(), kOpeningScenes[0]));
}

void StartDemo(const Options& options) {
    SlotData::NewGame(0);
    SlotData::gameMode = HXGameMode::DEMO;
    SlotData::character = static_cast<HXCharacterID>(options.character.value_or(0));
}

/// The game's own content has a use for every class; another, such as a test's, need not.
bool CheckContent(Engine& engine, const Options& options) {
    engine.CheckContent({.everyClassPlaced = options.content.empty()});
    if (Scenes::Names().empty())
        ReportFault(fmt::format("the content in {} has no scenes", Catalog::Folder().string()));
    fmt::print("{} scenes checked, {} mistakes\n", Scenes::Names().size(), ReportedFaults().size());
    return ReportedFaults().empty();
}

bool Run(const Options& options) {
    KeepLargeBlocksApart();
    UserFiles::SetFolder(options.dataFolder);
    Engine engine(
        {.content = options.content, .seed = options.seed ? *options.seed : std::random_device()()});
    if (options.checkContent) return CheckContent(engine, options);
    if (options.listScenes) {
        for (const std::string& name : Scenes::Names()) fmt::print("{}\n", name);
        return true;
    }
    if (!options.scene.empty() || options.character) StartDemo(options);
    Scenes::Load(FirstScene(options));
    return GameLoop(engine, options).Run();
}

}  // namespace
}  // namespace headlong

int main(int argc, char** argv) {
    try {
        const auto options = headlong::Options::Parse(argc, argv);
        return !options || headlong::Run(*options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "headlong: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
