/*
 * Holds at most one request for a scene, and the description of the current one. `Load` and
 * `LoadInBackground` only file the request; `FinishLoading` counts it down by one a call, then
 * clears the world and builds the new tree.
 */
#include "engine/scene/scenes.hpp"

#include <fmt/format.h>

#include <future>
#include <optional>

#include "engine/content/catalog.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/scene/tree_builder.hpp"
#include "engine/scene/world_state.hpp"

namespace headlong::Scenes {
namespace {

constexpr int kBackgroundFrames = 3;

struct Request {
    Asset<SceneFile> scene;
    std::future<Node> objects;
    int framesToWait = 0;
};

std::optional<Request> request;
SceneFile current;

void Ask(std::string_view name, std::launch policy, int framesToWait) {
    const Asset<SceneFile> scene = FindAsset<SceneFile>(name);
    if (!scene) Fail(fmt::format("unknown scene '{}'", name));
    // A pending `Load` is kept when the same scene is asked for in the background, as 0 <= 3; the
    // other way round the request is replaced.
    if (request && request->scene == scene && request->framesToWait <= framesToWait) return;
    request = {scene, std::async(policy, scene->read), framesToWait};
}

}  // namespace

bool Exists(std::string_view name) {
    return Catalog::Has<SceneFile>(name);
}
std::vector<std::string> Names() {
    return Catalog::Names<SceneFile>();
}
void Load(std::string_view name) {
    Ask(name, std::launch::deferred, 0);
}
void LoadInBackground(std::string_view name) {
    Ask(name, std::launch::async, kBackgroundFrames);
}
bool IsLoading() {
    return request.has_value();
}
const std::string& CurrentName() {
    return current.name;
}
const std::string& CurrentPath() {
    return current.path;
}

bool FinishLoading() {
    // With 3 to wait, three calls return false and the fourth loads.
    if (!request || request->framesToWait-- > 0) return false;
    Request due = std::move(*request);
    // Emptied first, so that a load asked for while the new scene awakens is kept for a later
    // call.
    request.reset();

    World& world = World::Current();
    world.Clear();
    current = *due.scene;
    ReportingFaults([&] { world.Awaken(TreeBuilder::BuildScene(due.objects.get()), true); });
    return true;
}

void Reset() {
    request.reset();
    current = {};
}

}  // namespace headlong::Scenes
