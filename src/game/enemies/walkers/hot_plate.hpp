#pragma once

#include "engine/base/array.hpp"
#include "game/enemies/base/contact_delay.hpp"
#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class BoxCollider;
class HXChildSprite;

/// A walking stack of iron plates with a flame burning on top. It paces to and fro about where it was placed;
/// players can ride on it, and one tagged "Terrain Solid" is a block that they cannot walk through. Its flame
/// burns whoever touches it. Each plate must be beaten in turn: the stack drops one shorter, wakes and walks
/// on, until the last one falls.
class HotPlate final : public RegularEnemy<HotPlate> {
public:
    static constexpr EnemyOptions kEnemy{
        .flashesParts = true,
        .resetsSensors = true,
        .ice = {.scale = Vec2(1, 0.5f)},
    };
    /// Harmless: it walks its range whatever a hero does, and burns only over its stack.
    static constexpr EnemyTraits kTraits{.harmless = true};
    static constexpr float kGravity = 0.375f;
    static constexpr float kTopFallSpeed = 24;       ///< Pixels per tick.
    static constexpr float kFlameHeight = 96;        ///< Pixels of the flame's box above the stack.
    static constexpr float kFlameDamage = 0.5f;      ///< Petals, of a touch.
    static constexpr float kLingeringDamage = 0.3f;  ///< Petals, of staying in it.

    Ref<HXChildSprite> flame;          ///< A template, replaced by its copy on top of the stack.
    HXHitBox hbFlame;                  ///< Its left and right; the rest follows the stack.
    Ref<HXChildSprite> dummyHotPlate;  ///< A template of each plate above the first.
    int stackHeight = 1;               ///< Plates.
    float moveSpd = 0;                 ///< Pixels per tick, at most.
    float accel = 0;                   ///< Pixels per tick, per tick.
    float amplitudeX = 0;              ///< Pixels to either side of where it was placed.
    float damageDelayMax = 4;          ///< Ticks in the flame after which it burns.
    bool animationFlag = false;        ///< Set by its "Appear" clip as it ends.

    Array<Ref<HXChildSprite>> dummyHotPlates;  ///< Lowest first.
    Vec2 start;
    bool isStarting = true;
    float startHealth = 0;
    Vec2 platformDelta;  ///< Its position as the tick starts, then its move.
    HXHitBox hbSolid;
    ContactDelay contact;  ///< In the flame.
    Ref<BoxCollider> collider;

    static void Describe(Description<HotPlate>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_WakeUp();
    void State_Move();
    void State_FakeDeath();

protected:
    void OnHit(DamageResult result) override;
    void DropReward() override;

private:
    bool React();
    void LingeringFlame();
    void Fall();
    void Walk();
    void MoveAndCarry();
    void CollisionCheck();
    void LayOutTheStack();
    float HalfStep() const { return halfHeight; }
};

}  // namespace headlong
