#pragma once

#include <cstdint>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"

namespace headlong {

class Node;
class Object;
struct ClassInfo;
template <class T>
class Description;

/// One behaviour or ability of an `Object`. The engine calls its hooks, which must stay public; a fault in
/// one ends that call and nothing else. Components of templates get no call but `CheckContent`.
class Component : public Referent {
public:
    // A class hides these with its own to run earlier (lower) or later than others.
    static constexpr int kBeginOrder = 0;
    static constexpr int kTickOrder = 0;
    static constexpr int kLateOrder = 0;
    /// A class that only code puts on objects says so, and needs no template. See `Engine::CheckContent`.
    static constexpr bool kAddedByCode = false;

    ~Component() override = default;

    /// At once on creation, active or not, with the authored fields set.
    virtual void Create() {}
    /// Once, between passes, after it has first been switched on.
    virtual void Begin() {}

    virtual void FixedTick() {}
    virtual void Tick() {}
    virtual void Animate() {}
    virtual void LateTick() {}

    /// When `IsActiveAndEnabled` changes.
    virtual void WhenEnabled() {}
    virtual void WhenDisabled() {}
    /// When the object's world pose has gone out of date. It is not called again until the pose has been
    /// read, and it must only take note: the move may still be on its way through the hierarchy.
    virtual void WhenMoved() {}
    /// After a clip has written described fields.
    virtual void WhenFieldsChanged() {}
    virtual void WhenDestroyed() {}

    /// Reports, through `where`, authored values that make no sense together. Runs as content loads.
    virtual void CheckContent(const Node& /*where*/) const {}

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool enable);
    bool IsActiveAndEnabled() const { return isOn; }
    /// Its object's own flag, `Object::IsActive`, kept here as well, so that a pass over many components
    /// need not visit their objects.
    bool IsObjectActive() const { return isObjectActive; }

    /// A paused component takes part in no pass, but is otherwise left as it is.
    bool IsPaused() const { return isPaused; }
    void SetPaused(bool pause);

    bool HasBegun() const { return stage == Stage::Begun; }
    const ClassInfo& Class() const { return *classInfo; }
    /// Counts up in order of creation.
    std::uint64_t Serial() const { return serial; }

    /// The object that it belongs to, and never outlives. Set before `Create`.
    Object* object = nullptr;

private:
    friend class Object;
    friend class PassList;
    friend class World;

    enum class Stage : std::uint8_t { Unborn, Created, AwaitingBegin, Begun, Ended };

    bool IsStepping() const { return isOn && !isPaused && stage == Stage::Begun; }
    void RefreshOnState();

    const ClassInfo* classInfo = nullptr;
    std::uint64_t serial = 0;
    std::uint64_t startedInPass = 0;  ///< The pass during which it last started stepping.
    Ref<Component> madeInBeginOf;
    Stage stage = Stage::Unborn;
    std::uint8_t listedPasses = 0;  ///< A bit for each `PassList` that holds it.
    bool isEnabled = true;
    bool isPaused = false;
    bool isOn = false;
    bool isObjectActive = true;
};

}  // namespace headlong
