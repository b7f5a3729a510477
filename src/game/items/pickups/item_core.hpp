/*
 * Declares a pickup that hands its magnet rules to MagnetPickup through Rules() and overrides Take
 * to add one to the player's cores. Drop gives it a fifth of the enemy's horizontal speed.
 */
#pragma once

#include "game/items/pickups/magnet_pickup.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;

/// What a defeated enemy leaves: the player counts them.
class ItemCore final : public StageObject<ItemCore, MagnetPickup> {
public:
    static constexpr int kPoolSize = 256;
    static constexpr MagnetRules kRules{
        .shieldElement = 4,  // Metal.
        .range = {100, 80},
        .gravity = 0.5f,
        .landingRadius = 12,
        .rangeOnLanding = Vec2(80, 80),
        .rangeInAir = Vec2(160, 160),
        .shieldDoublesRange = true,
    };

    Asset<AudioClip> sfxCoreGet;
    Asset<AudioClip> sfxCoreBlink;

    static void Describe(Description<ItemCore>& type);

    /// As an enemy with that velocity is defeated.
    static Ref<ItemCore> Drop(Vec2 at, Vec2 enemyVelocity);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    // Starts the spin-out with its sound but counts nothing; Take calls it and adds the core
    // itself.
    void Action_Get();

protected:
    const MagnetRules& Rules() const override { return kRules; }
    void Take(HXPlayer& player) override;
    void Collected() override;
};

}  // namespace headlong
