/*
 * Makes a deep copy of a tree and brings it to life in the scene. The `Copier` first makes the
 * objects and components, noting the counterpart of each original, and copies fields only when
 * that record is complete. `World::Copy` then names, links and poses the result before it wakes
 * it.
 */
#include "engine/scene/world.hpp"
#include "engine/scene/world_state.hpp"

namespace headlong {

/// Copies a tree in two steps, its shape and then its fields, so that references can be remapped.
class World::Copier {
public:
    Copier(const Object& originalTree, bool leaveOutMadeInBegin)
        : root(originalTree), leavesOut(leaveOutMadeInBegin) {}

    Object& Copy() {
        Object& copy = CopyShape(root);
        for (const auto& [original, component] : components) {
            component->Class().fields.Copy(component, original, &copies);
        }
        return copy;
    }

private:
    bool IsLeftOut(const Ref<Component>& maker) const {
        // A part is left out only if its maker is in the tree being copied, because the maker's
        // copy will run `Begin` too. What a component elsewhere made is copied, as nothing would
        // make it again.
        return leavesOut && maker && maker->object->IsWithin(root);
    }

    Object& CopyShape(const Object& original) {
        Object& copy = *new Object(original.name, Object::Home::Scene);
        copies[&original] = &copy;
        copy.tag = original.tag;
        copy.layer = original.layer;
        copy.SetOwnFlag(original.isActive);
        copy.localPosition = original.localPosition;
        copy.localTurn = original.localTurn;
        copy.localScale = original.localScale;

        for (const auto& component : original.components) CopyShape(*component, copy);
        for (const Object* child : original.children) {
            if (IsLeftOut(child->madeInBeginOf)) {
                Forget(*child);
            } else {
                CopyShape(*child).Link(&copy);
            }
        }
        return copy;
    }

    void CopyShape(const Component& original, Object& owner) {
        Component* copy = IsLeftOut(original.madeInBeginOf) ? nullptr : &owner.Attach(original.Class());
        copies[&original] = copy;
        if (!copy) return;
        // Written directly, as the copy is not awake yet; `Awaken` works out later whether it is
        // on.
        copy->isEnabled = original.isEnabled;
        components.emplace_back(&original, copy);
    }

    /// References to what is left out come out empty, instead of pointing into the original.
    void Forget(const Object& original) {
        copies[&original] = nullptr;
        for (const auto& component : original.components) copies[component.get()] = nullptr;
        // Goes all the way down, since a reference may point at any part of the tree left out.
        for (const Object* child : original.children) Forget(*child);
    }

    const Object& root;
    bool leavesOut;
    CopyMap copies;
    std::vector<std::pair<const Component*, Component*>> components;
};

Object& World::Copy(const Object& original, const CopyOptions& options) {
    if (options.parent && options.parent->IsTemplate()) Fail("a copy cannot be put under a template");
    Object* copy = &Copier(original, options.leaveOutMadeInBegin).Copy();
    copy->name += " (copy)";
    copy->isCopy = true;
    // Null unless a `Begin` is running. Marking the root is enough, since a later copy that leaves
    // it out forgets everything below it.
    copy->madeInBeginOf = beginning;
    copy->Link(options.parent.Get());
    // The original's local pose is relative to its own parent, so a copy without a parent takes
    // the world pose instead. This and the settings below come after `Link`, because a world pose
    // depends on the parent.
    if (!options.parent || options.keep == Keep::WorldPose) copy->SetWorldPose(original.WorldPose());
    if (options.angle) copy->SetAngle(*options.angle);
    if (options.position) copy->SetPosition(*options.position);
    // Comes after `position`, so with both given x and y are from `at` and z is from `position`.
    if (options.at) copy->SetPosition(*options.at);
    // Last, so that `Create` already finds the copy's name, parent and pose in place.
    Awaken({&copy, 1}, false);
    return *copy;
}

}  // namespace headlong
