/*
 * Keeps the tree of objects in order: who owns whom, which objects are active in the scene, and
 * which components sit on them. A change of flag or parent ends in `RefreshActivity`, which first
 * settles the cached activity of the subtree and then lets the components react. Links run both
 * ways, so `Link` and `Unlink` change the parent pointer together with the list of children or
 * roots.
 */
#include "engine/scene/object.hpp"

#include <fmt/format.h>

#include "engine/content/class_info.hpp"
#include "engine/scene/world_state.hpp"

namespace headlong {

Object::Object(std::string_view objectName, Home objectHome) : name(objectName), home(objectHome) {}

Object::~Object() {
    // Nothing here takes the object out of its parent's list or the roots; that must be done
    // before it is deleted.
    for (const Object* child : children) delete child;
}

std::string Object::Path() const {
    return parent ? parent->Path() + '/' + name : name;
}

void Object::SetLayer(int newLayer) {
    // `LayerMask` shifts a 32-bit one by this number, so 31 is the highest that fits.
    if (newLayer < 0 || newLayer >= kLayerCount) Fail(fmt::format("there is no layer {}", newLayer));
    layer = static_cast<std::uint8_t>(newLayer);
}

void Object::SetActive(bool active) {
    if (isActive == active) return;
    SetOwnFlag(active);
    RefreshActivity();
}

void Object::SetOwnFlag(bool active) {
    isActive = active;
    for (const std::unique_ptr<Component>& component : components) component->isObjectActive = active;
}

// All flags are settled before any hook runs, so that a hook sees the whole tree as it will be.
void Object::RefreshActivity() {
    const bool wasActiveInScene = isActiveInScene;
    RefreshActiveFlags();
    if (isActiveInScene != wasActiveInScene) RefreshComponents();
}

void Object::RefreshActiveFlags() {
    const bool active = isActive && (parent ? parent->isActiveInScene : home == Home::Scene);
    // Children depend on this object only through `isActiveInScene`, so when it stays the same the
    // whole subtree is already right.
    if (isActiveInScene == active) return;
    isActiveInScene = active;
    for (Object* child : children) child->RefreshActiveFlags();
}

// Children come first, which is the order in which they begin. Hooks may add to either list.
void Object::RefreshComponents() {
    for (size_t i = 0; i < children.size(); ++i) children[i]->RefreshComponents();
    for (size_t i = 0; i < components.size(); ++i) components[i]->RefreshOnState();
}

void Object::SetParent(Ref<Object> newParent, Keep keep) {
    if (newParent == parent) return;
    if (IsTemplate() || (newParent && newParent->IsTemplate())) Fail("a template cannot be rearranged");
    if (newParent && newParent->IsWithin(*this)) Fail(fmt::format("{} cannot be put under itself", Path()));

    // Taken while the old parent is still linked. Reading it also clears the stale mark, which
    // matters because `MarkMoved` below returns at once on a stale object.
    const Pose pose = WorldPose();
    Unlink();
    Link(newParent.Get());
    MarkMoved();
    if (keep == Keep::WorldPose) SetWorldPose(pose);
    RefreshActivity();
}

void Object::Link(Object* newParent) {
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
    } else if (home == Home::Scene) {
        World::Current().roots.push_back(this);
    }
}

void Object::Unlink() {
    std::erase(parent ? parent->children : World::Current().roots, this);
    parent = nullptr;
}

bool Object::IsWithin(const Object& ancestorOrSelf) const {
    return this == &ancestorOrSelf || (parent && parent->IsWithin(ancestorOrSelf));
}

Ref<Object> Object::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (Object* child : children) {
        if (child->name != path.substr(0, slash)) continue;
        // The first child with a matching name decides: for "Arm/Hand", `slash` is 3 and "Hand" is
        // sought in the first "Arm" alone, even if a second "Arm" has one.
        return slash == std::string_view::npos ? child : child->FindChild(path.substr(slash + 1));
    }
    return {};
}

Ref<Object> Object::FindDescendant(std::string_view descendantName) {
    if (name == descendantName) return this;
    for (Object* child : children) {
        if (const Ref<Object> match = child->FindDescendant(descendantName)) return match;
    }
    return {};
}

Component& Object::Add(const std::type_info& type) {
    if (IsTemplate()) Fail("a template cannot be given a component");
    Component& component = Attach(ClassInfo::Of(type));
    World::Current().Awaken(component);
    return component;
}

Component& Object::Attach(const ClassInfo& type) {
    if (!type.make) Fail(fmt::format("{} is only a base for other classes", type.name));
    Component& component = *components.emplace_back(type.make());
    component.object = this;
    component.classInfo = &type;
    component.isObjectActive = isActive;
    // Lets `MarkMoved` skip the loop over components where no class watches moves.
    hasMoveWatchers |= type.watchesMoves;
    return component;
}

}  // namespace headlong
