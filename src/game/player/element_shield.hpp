#pragma once

#include <string>
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class HXPlayer;
class Material;
class SpriteRenderer;

/// The orb of an element shield. It flies in, then floats behind its owner until the shield is gone.
class ShieldOrb final : public StageObject<ShieldOrb> {
public:
    static constexpr int kPoolSize = 16;

    Ref<HXBaseObject> spawnLocation;  ///< It first hovers over this.
    Ref<HXPlayer> parentObject;
    Ref<HXBaseObject> parentNPC;  ///< An owner that is no player, whose orb never bursts.
    std::string startAnimation;   ///< For that owner.
    Ref<Animator> animator;

    static void Describe(Description<ShieldOrb>& type);

    static Ref<ShieldOrb> SpawnFor(HXPlayer& player, HXBaseObject& source, int element);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    void Follow(const HXBaseObject& owner, bool isCurledUp);
    void BurstIfSpent();

    float floatStep = 0;    ///< Degrees.
    float returnTimer = 0;  ///< Ticks of hovering left.
};

/// The bubble that shows round a player whose shield takes a hit.
class ShieldHit final : public StageObject<ShieldHit> {
public:
    static constexpr int kPoolSize = 32;

    float remainingDuration = 0;

    static Ref<ShieldHit> SpawnOn(HXPlayer& player, float ticks);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void SetParentObject(Ref<HXPlayer> player);
    Ref<HXPlayer> GetParentObject() const { return parentObject; }
    /// One of `HXResources`; any other number does nothing.
    void SetRendererMaterial(int index);

private:
    Ref<HXPlayer> parentObject;
    Ref<SpriteRenderer> spriteRenderer;
    Asset<Material> defaultMaterial;
    float fadeTime = 0;
};

}  // namespace headlong
