#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class Bubblorbiter;

/// A ball of water that circles its orbiter, and bursts on a hero or on the ground. Flung free, it flies on
/// until it bursts by itself.
class BubblorbiterOrb final : public StageObject<BubblorbiterOrb> {
public:
    static constexpr int kPoolSize = 64;
    static constexpr float kBurstDecay = 400;

    std::string faction;
    HXHitBox hbTouch;
    Ref<HXBaseObject> parentObject;  ///< The orbiter; empty once flung free.
    float xOffset = 0;               ///< From the orbiter.
    float yOffset = 0;
    float zOffset = 0;  ///< Depth.
    Asset<Sprite> debrisSprite;
    bool ignoreTerrain = false;
    float decay = 0;  ///< It grows in free flight.
    bool collision = false;
    Array<Asset<AudioClip>> sfxExplode;

    static void Describe(Description<BubblorbiterOrb>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void State_Default();
    /// A burst, and back to its pool.
    void CreateExplosion();
    void PlayBurstSound() const;

private:
    HXObjectState state = &BubblorbiterOrb::State_Default;
};

/// A hovering water sprite that bobs over where it was placed, inside a ring of orbs that widens and narrows
/// with the bob. Beaten, it flings its orbs outward.
class Bubblorbiter final : public RegularEnemy<Bubblorbiter> {
public:
    // Its wobble goes on inside the ice.
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::WholeTick, .stopsAnimatorWhenFrozen = false, .ice = {.frontOrder = 5}};
    /// Met as high as it flies: its ring passes at its placed height less 20, which must clear the floor.
    static constexpr EnemyTraits kTraits{.above = 28};

    Ref<BubblorbiterOrb> pfOrb;
    int numberOfOrbs = 0;
    float bounceHeight = 24;  ///< Pixels.
    float orbRadius = 100;    ///< Pixels, on average.

    float startY = 0;
    Array<Ref<BubblorbiterOrb>> orbs;  ///< An entry is emptied as its orb is flung free.
    bool orbsCreated = false;
    float bounceTimer = 0;  ///< Degrees.

    static void Describe(Description<Bubblorbiter>& type);

    void Begin() override;
    void Tick() override;
    void OnActivation() override;
    void OnDeactivation() override;

    void State_Default();

protected:
    void OnHit(DamageResult result) override;

private:
    void SpawnOrbs();
    void ReleaseOrbs();

    OwnedObjects owned;
};

}  // namespace headlong
