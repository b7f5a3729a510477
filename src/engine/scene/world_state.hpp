#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/guard.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/pass_list.hpp"

namespace headlong {

struct CopyOptions;

/// Owns every object and takes components through their lives. There is one, inside the `Engine`; game
/// code reaches it through the functions of world.hpp.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    /// Begins whatever is waiting, then steps every component that takes part.
    void Run(Pass pass);
    void BeginWaiting();
    void DestroyDoomed();

    /// Destroys, at once, everything that is not kept across loads.
    void Clear();
    bool IsClearing() const { return isClearing; }

    Object& NewObject(std::string_view name, Object* parent);
    Object& Copy(const Object& original, const CopyOptions& options);
    Object* Find(std::string_view name, Inactive inactive) const;
    void KeepAcrossLoads(Object& object);

    /// Brings finished trees to life: `Create` for all their components, which are then switched on.
    /// With `atLoad`, those begin even if they are switched off again before their turn.
    void Awaken(std::span<Object* const> trees, bool atLoad);
    void Awaken(Component& component);

    void AwaitBegin(Component& component);
    void StartStepping(Component& component);

    std::vector<Object*> roots;  ///< Owned.
    std::vector<Ref<Object>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> templates;

private:
    class Copier;

    struct Waiting {
        Ref<Component> component;
        bool evenIfOff = false;
    };

    void Create(Component& component);
    void Begin(const Waiting& entry);
    void End(Component& component);
    void End(Object& object);
    void DropStopped();
    static Object* Find(std::span<Object* const> objects, std::string_view name, Inactive inactive,
                        bool copies);

    PassList passes[kPassCount] = {PassList(Pass::FixedTick), PassList(Pass::Tick), PassList(Pass::Animate),
                                   PassList(Pass::LateTick)};
    std::vector<Waiting> waiting;
    std::vector<Waiting> beginningNow;
    Component* beginning = nullptr;
    bool isClearing = false;
    std::uint64_t passSerial = 1;
    std::uint64_t componentSerial = 0;
};

}  // namespace headlong
