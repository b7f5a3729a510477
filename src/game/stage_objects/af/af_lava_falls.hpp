#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class AudioClip;
class MeshRenderer;
class Object;

/// A fall of lava that a lock soaks: over a second it cools to harmless mud, its glow scrolling away and
/// going out, and it flows hot again when the lock gives up its fish.
class AFLavaFalls final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kTurnTicks = 60;

    Ref<Object> lavaTerrain;  ///< Burns through its `SpikeTerrain`.
    Array<Ref<MeshRenderer>> lightSources;
    Ref<Object> mudTerrain;
    bool waterAbsorbed = false;  ///< Set by the lock that soaks it.
    Asset<AudioClip> sfxAbsorb;
    Asset<AudioClip> sfxEvaporate;
    float waterTimer = 0;  ///< Ticks, 0 lava to 60 mud.

    static void Describe(Description<AFLavaFalls>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    bool Harmful() const;

private:
    void Absorb();
    void Evaporate();
    void MudScroll();
    void SetLights(bool on);
};

}  // namespace headlong
