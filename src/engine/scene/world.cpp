/*
 * Gives game code free functions over the one running world, to which they pass their work;
 * templates come from `TreeBuilder`. Destroying only puts a reference in a queue, which
 * `World::DestroyDoomed` works through later.
 */
#include "engine/scene/world.hpp"

#include "engine/scene/tree_builder.hpp"
#include "engine/scene/world_state.hpp"

namespace headlong {

Ref<Object> CreateObject(std::string_view name, Ref<Object> parent) {
    // A template is a pattern for copies, so its tree is closed to objects of the scene.
    if (parent && parent->IsTemplate()) Fail("an object cannot be put under a template");
    return World::Current().NewObject(name, parent.Get());
}

Ref<Object> Instantiate(Ref<Object> original, const CopyOptions& options) {
    return World::Current().Copy(*original, options);
}

Component& InstantiateComponent(const Component& original, const CopyOptions& options) {
    // Counted among its own class, since the copy may have left other components out.
    int earlierOfClass = 0;
    // Ends at the original, which is on its own object. For a light, a body and a second light as
    // the original, this counts 1, and the search below passes over one light before it returns.
    for (int i = 0; &original.object->ComponentAt(i) != &original; ++i) {
        earlierOfClass += &original.object->ComponentAt(i).Class() == &original.Class();
    }
    const Object& copy = World::Current().Copy(*original.object, options);
    for (int i = 0;; ++i) {
        Component& candidate = copy.ComponentAt(i);
        if (&candidate.Class() == &original.Class() && earlierOfClass-- == 0) return candidate;
    }
}

void Destroy(Ref<Object> object) {
    if (!object) return;
    if (object->IsTemplate()) Fail("the template " + object->Path() + " cannot be destroyed");
    // An object may be queued twice: the queue holds references, and the second is empty once the
    // first has been freed.
    World::Current().doomedObjects.push_back(object);
}

void DestroyComponent(Ref<Component> component) {
    if (!component) return;
    if (component->object->IsTemplate()) Fail("a component of a template cannot be destroyed");
    World::Current().doomedComponents.push_back(component);
}

bool IsSceneClosing() {
    return World::Current().IsClearing();
}

void KeepAcrossLoads(Ref<Object> object) {
    World::Current().KeepAcrossLoads(*object);
}

Ref<Object> FindTemplate(std::string_view name) {
    return TreeBuilder::Template(name);
}

Ref<Object> FindObject(std::string_view name, Inactive inactive) {
    return World::Current().Find(name, inactive);
}

std::span<Object* const> SceneRoots() {
    return World::Current().roots;
}

}  // namespace headlong
