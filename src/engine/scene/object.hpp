#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/tag.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class World;

/// Whether a search looks at objects that are switched off.
enum class Inactive { Skip, Include };

/// Which pose an object keeps when it gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// A node of a scene or a template: a name, a pose, children and components. See world.hpp for making,
/// finding and destroying objects. Searches go depth-first, self first, in authored order.
class Object final : public Referent {
public:
    static constexpr int kLayerCount = 32;

    ~Object() override;

    std::string name;
    Tag tag;

    /// Such as "Stage Kit/Stage Camera".
    std::string Path() const;
    bool IsTemplate() const { return home == Home::Template; }

    int Layer() const { return layer; }
    std::uint32_t LayerMask() const { return 1u << layer; }
    void SetLayer(int newLayer);

    /// Its own flag. It is active in the scene when its flag and those of all its parents are set.
    bool IsActive() const { return isActive; }
    bool IsActiveInScene() const { return isActiveInScene; }
    void SetActive(bool active);

    // Hierarchy.

    Ref<Object> Parent() const { return parent; }
    void SetParent(Ref<Object> newParent, Keep keep = Keep::WorldPose);
    bool IsWithin(const Object& ancestorOrSelf) const;

    /// A view that adding or removing a child makes invalid.
    std::span<Object* const> Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Ref<Object> Child(int index) const { return children[CheckedIndex(index, children.size())]; }

    /// By a path of names such as "Arm/Hand", active or not.
    Ref<Object> FindChild(std::string_view path) const;
    /// At any depth, itself included, active or not.
    Ref<Object> FindDescendant(std::string_view descendantName);

    // Components.

    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component& ComponentAt(int index) const { return *components[CheckedIndex(index, components.size())]; }

    template <class T>
    Ref<T> Add() {
        return static_cast<T*>(&Add(typeid(T)));
    }

    /// The first component that is a `T`, or empty.
    template <class T>
    Ref<T> Get() const {
        return GetInterface<T>();
    }

    /// The same for any base class, also one that is no `Component`. Null when there is none.
    template <class T>
    T* GetInterface() const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    Ref<T> GetInParents() const {
        const Ref<T> own = Get<T>();
        return own || !parent ? own : parent->GetInParents<T>();
    }

    /// Its own components count whether it is active or not.
    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
        if (const Ref<T> own = Get<T>()) return own;
        for (const Object* child : children) {
            if (!child->IsSearched(inactive)) continue;
            if (const Ref<T> match = child->GetInChildren<T>(inactive)) return match;
        }
        return {};
    }

    template <class T>
    Array<Ref<T>> GetAll() const {
        Array<Ref<T>> matches;
        VisitOwn<T>([&](T& match) { matches.push_back(&match); });
        return matches;
    }

    template <class T>
    Array<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        Array<Ref<T>> matches;
        VisitInChildren<T>([&](T& match) { matches.push_back(&match); }, inactive);
        return matches;
    }

    /// Calls `visit(T&)` for each of what `GetAllInChildren` finds, without allocating. `T` may be an
    /// interface.
    template <class T, class Visitor>
    void VisitInChildren(Visitor&& visit, Inactive inactive = Inactive::Skip) const {
        VisitOwn<T>(visit);
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i]->IsSearched(inactive)) children[i]->VisitInChildren<T>(visit, inactive);
        }
    }

    // Pose. Angles are degrees about z, counter-clockwise, and read back in [0, 360). A world angle is the
    // one seen on screen, so under a mirrored parent it runs against the local one.
    // The two-dimensional setters keep z.

    Vec3 Position() const { return WorldPose().matrix.origin; }
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position) { SetPosition(Vec3(position, Position().z)); }
    void SetPosition(float x, float y) { SetPosition(Vec2(x, y)); }
    void SetPosition(float x, float y, float z) { SetPosition(Vec3(x, y, z)); }
    void Translate(Vec2 offset) { SetPosition(Vec2(Position()) + offset); }

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 position);
    void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, localPosition.z)); }
    void SetLocalPosition(float x, float y) { SetLocalPosition(Vec2(x, y)); }
    void SetLocalPosition(float x, float y, float z) { SetLocalPosition(Vec3(x, y, z)); }

    float Angle() const { return WorldPose().turn.angle; }
    void SetAngle(float degrees) { SetWorldTurn(Turn::AboutZ(degrees)); }
    float LocalAngle() const { return localTurn.angle; }
    void SetLocalAngle(float degrees) { SetLocalTurn(Turn::AboutZ(degrees)); }

    Quat Rotation() const { return WorldPose().turn.rotation; }
    void SetRotation(Quat rotation) { SetWorldTurn(Turn::From(rotation)); }
    Quat LocalRotation() const { return localTurn.rotation; }
    void SetLocalRotation(Quat rotation) { SetLocalTurn(Turn::From(rotation)); }
    /// Degrees about z, then x, then y.
    void SetLocalEulerAngles(Vec3 degrees);

    /// Swings the object round a point of the world, turning it as it goes.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    /// Points its z axis at `target`.
    void LookAt(Vec3 target, Vec3 up = {0, 1, 0});

    /// The product of its own scale and its parents'.
    Vec3 Scale() const { return WorldPose().scale; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float x, float y) { SetLocalScale(Vec3(x, y, localScale.z)); }
    void SetLocalScale(float x, float y, float z) { SetLocalScale(Vec3(x, y, z)); }

    /// From its own space to the world.
    const Affine& World() const { return WorldPose().matrix; }
    /// A point of the world in its own space. An axis that is scaled to nothing gives 0.
    Vec3 ToLocal(Vec3 worldPoint) const;

private:
    friend class headlong::World;
    friend class TreeBuilder;

    enum class Home : std::uint8_t { Scene, Template };

    /// A rotation. One about z alone is exact in `angle`, so that it reads back as it was set.
    struct Turn {
        Quat rotation{1, 0, 0, 0};
        float angle = 0;
        bool isFlat = true;

        static Turn AboutZ(float degrees);
        static Turn From(Quat rotation);
        Turn After(const Turn& inner) const;
        Turn Inverse() const;
        Turn MirroredBy(Vec3 scale) const;
        Mat3 Matrix() const;
    };

    struct Pose {
        Affine matrix;
        Turn turn;
        Vec3 scale{1};
    };

    Object(std::string_view objectName, Home objectHome);

    template <class T, class Visitor>
    void VisitOwn(Visitor&& visit) const {
        for (size_t i = 0; i < components.size(); ++i) {
            if (T* match = dynamic_cast<T*>(components[i].get())) visit(*match);
        }
    }

    bool IsSearched(Inactive inactive) const { return isActive || inactive == Inactive::Include; }
    Component& Add(const std::type_info& type);
    Component& Attach(const ClassInfo& type);
    void Link(Object* newParent);
    void Unlink();
    /// Only its own flag, and the components' copies of it.
    void SetOwnFlag(bool active);
    void RefreshActivity();
    void RefreshActiveFlags();
    void RefreshComponents();

    const Pose& WorldPose() const {
        if (isPoseStale) UpdateWorldPose();
        return worldPose;
    }
    void UpdateWorldPose() const;
    void MarkMoved();
    void SetWorldPose(const Pose& pose);
    void SetWorldTurn(const Turn& turn);
    void SetLocalTurn(const Turn& turn);

    Object* parent = nullptr;
    std::vector<Object*> children;  ///< Owned.
    std::vector<std::unique_ptr<Component>> components;
    Ref<Component> madeInBeginOf;

    Vec3 localPosition;
    Turn localTurn;
    Vec3 localScale{1};
    mutable Pose worldPose;
    mutable bool isPoseStale = true;

    Home home;
    std::uint8_t layer = 0;
    bool isActive = true;
    bool isActiveInScene = false;
    bool hasMoveWatchers = false;
    bool isCopy = false;
    bool survivesLoads = false;
};

}  // namespace headlong
