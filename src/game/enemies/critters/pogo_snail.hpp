#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXWaterSurface;

/// A snail that bounces along on a pogo stick, back and forth over its stretch of ground, and fires a charged
/// beam from its shell at a steady beat, turning to the hero before each. Beaten, its stick flies apart
/// before the shell falls.
class PogoSnail final : public RegularEnemy<PogoSnail> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .facing = Facing::Reversed,
        .flashesParts = true,
        .resetsSensors = true,
        .killAnimation = "KO",
        .ice = {.offset = {0, -24}, .scale = Vec2(1, 2), .frontOrder = std::nullopt},
        .reward = Reward::Shade,
        .debrisShakes = true,
    };
    static constexpr float kStickLength = 72;  ///< Pixels under it, where the stick's foot meets the ground.

    HXHitBox walkRange;          ///< Its left and right, from where it was placed, bound its hopping.
    float jumpSpeed = 3;         ///< Pixels per tick sideways, of a hop.
    float jumpHeight = 8;        ///< Pixels per tick up, at the start of a hop.
    float laserFrequency = 120;  ///< Ticks between beams.
    Ref<HXWaterSurface> targetWaterSurface;
    Array<Asset<Sprite>> pogoSprites{5};  ///< The stick's pieces, each thrown from the place of its part.
    Asset<AudioClip> sfxBounce;
    Asset<AudioClip> sfxShoot;

    Vec2 start;
    int jumpDirection = 1;  ///< The way of its next hop.
    float laserTimer = 0;   ///< Ticks.
    bool inWater = false;

    static void Describe(Description<PogoSnail>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Jumping();

    void Action_PogoDebris(int piece);

protected:
    void OnHit(DamageResult result) override;

private:
    /// The damage check, then a beam when one is due, whatever the check did.
    bool React();
    void FireBeam();
    /// The terrain met at the foot of its stick.
    void OnStick();
};

}  // namespace headlong
