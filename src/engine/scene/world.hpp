#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string_view>

#include "engine/scene/object.hpp"

namespace headlong {

/// An empty object at the origin of its parent, or of the world.
Ref<Object> CreateObject(std::string_view name, Ref<Object> parent = {});

/// Where a copy goes. With nothing given it is a root of the scene, where the original is.
struct CopyOptions {
    std::optional<Vec2> at;        ///< In the world, keeping its z.
    std::optional<Vec3> position;  ///< In the world.
    std::optional<float> angle;
    Ref<Object> parent;
    Keep keep = Keep::LocalPose;       ///< Which pose of the original it has under `parent`.
    bool leaveOutMadeInBegin = false;  ///< For a copy whose own `Begin` will make those parts again.
};

/// A deep copy of a template or of an object of the scene. `Create` has run on it; `Begin` comes later.
Ref<Object> Instantiate(Ref<Object> original, const CopyOptions& options = {});

/// Copies the component's whole object, and returns the component's counterpart.
Component& InstantiateComponent(const Component& original, const CopyOptions& options);

template <std::derived_from<Component> T>
Ref<T> Instantiate(const Ref<T>& original, const CopyOptions& options = {}) {
    return static_cast<T*>(&InstantiateComponent(*original, options));
}

/// At the end of the frame, with its children. An empty reference is ignored.
void Destroy(Ref<Object> object);
void DestroyComponent(Ref<Component> component);

/// Whether objects are being destroyed because their whole scene is going.
bool IsSceneClosing();

/// Makes the object a root that stays when another scene is loaded.
void KeepAcrossLoads(Ref<Object> object);

/// Empty when there is no template of that name.
Ref<Object> FindTemplate(std::string_view name);

/// The `T` on the root of a template, or empty.
template <class T>
Ref<T> FindTemplate(std::string_view name) {
    const Ref<Object> root = FindTemplate(name);
    return root ? root->Get<T>() : Ref<T>();
}

/// The first object of that name in the scene, preferring those that are not part of a copy.
Ref<Object> FindObject(std::string_view name, Inactive inactive = Inactive::Skip);

/// The `T` on the object of that name, or empty.
template <class T>
Ref<T> FindObject(std::string_view name, Inactive inactive = Inactive::Skip) {
    const Ref<Object> object = FindObject(name, inactive);
    return object ? object->Get<T>() : Ref<T>();
}

/// A view that adding or removing a root makes invalid.
std::span<Object* const> SceneRoots();

/// Calls `visit(T&)` for every component of the scene that is a `T`, which may be an interface.
/// It walks the whole scene, so it is for start-up and rare events.
template <class T, class Visitor>
void VisitAll(Visitor&& visit, Inactive inactive = Inactive::Skip) {
    for (size_t i = 0; i < SceneRoots().size(); ++i) {
        const Object& root = *SceneRoots()[i];
        if (root.IsActive() || inactive == Inactive::Include) root.VisitInChildren<T>(visit, inactive);
    }
}

template <class T>
Array<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
    Array<Ref<T>> matches;
    VisitAll<T>([&](T& match) { matches.push_back(&match); }, inactive);
    return matches;
}

template <class T>
Ref<T> FindFirst(Inactive inactive = Inactive::Skip) {
    const Array<Ref<T>> matches = FindAll<T>(inactive);
    return matches.empty() ? Ref<T>() : matches.front();
}

}  // namespace headlong
