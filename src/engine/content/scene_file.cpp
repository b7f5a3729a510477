/*
 * Offers scenes to the catalog, from the `scenes` section and from files of their own; each
 * becomes a `SceneFile` whose `read` gives the objects on demand.
 */
#include "engine/content/scene_file.hpp"

#include "engine/content/catalog.hpp"

namespace headlong {
namespace {

const Catalog::Section smallScenes("scenes", [](const std::string& name, const Node& objects) {
    Catalog::Offer<SceneFile>(name, objects, [name, &objects] {
        return MakeAsset<SceneFile>(SceneFile{name, objects.Where(), [&objects] { return objects; }});
    });
});

}  // namespace

void SceneFile::Offer(const ContentFile& file, const std::string& path) {
    // The lambda owns copies of `file` and `path`, so each `read` can parse the file anew after
    // this call has returned.
    const SceneFile scene{file.name, path, [file, path] { return Node::Parse(file.Read(), path); }};
    Catalog::Offer<SceneFile>(file.name, file.where, [scene] { return MakeAsset<SceneFile>(scene); });
}

}  // namespace headlong
