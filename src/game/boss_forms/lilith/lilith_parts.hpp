#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class DizuzLilith;
class Renderer;
class Sprite;
class SpriteRenderer;

/// One flower of Lilith's shield: it waits where it was thrown out for its start delay, then circles the
/// point it left on a ring that grows toward `targetRadius`, turning with its form's common ring angle. It
/// hurts on touch and can be cut down; it bursts into petals, and may leave a petal for a hero on their last.
class LilithFlower final : public StageObject<LilithFlower, HXBaseEnemy> {
public:
    static constexpr int kPoolSize = 128;
    static constexpr float kHittableFrom = 16;  ///< Pixels of radius.
    static constexpr float kGoneAt = 800;

    Ref<DizuzLilith> parent;
    float flashTime = 0;
    bool flashing = false;
    Ref<SpriteRenderer> render;
    float timer = 0;  ///< The ring angle last read from its form.
    float radius = 0;
    float targetRadius = 0;
    float offset = 0;  ///< Degrees round the ring.
    float speed = 3;
    float minSpeed = 1.5f;
    float invincibilityMin = 6;  ///< It moves only once its invincibility is down to this.
    Asset<AudioClip> sfxKO;
    HXHitBox hbAttack;
    Array<Asset<Sprite>> petalSprites;
    Vec2 start;

    static void Describe(Description<LilithFlower>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override {
        classID = -1;
        HXBaseEnemy::ResetStaticVars();
    }
    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void State_Idle();
    void InteractWithObjects();
    void ShaderUpdate();
    void Die();
    void Ghost();
    Vec2 GetPositionAtAngle(float aangle) const;
};

/// One spike of Lilith's ground waves: it shoots up, hurts on touch, places the next 32 pixels along once it
/// is full height, and sinks back. A wave is 21 of them.
class LilithSpike final : public StageObject<LilithSpike> {
public:
    static constexpr int kPoolSize = 64;
    static constexpr int kLastId = 20;
    static constexpr float kStep = 32;

    HXHitBox hbAttack;
    float hbTop = 0;
    Asset<AudioClip> sfxAppear;
    int id = 0;
    int spawnDirection = 1;  ///< 0 while inert.
    float timer = 0;         ///< 0 to 1 as it grows, then 2 down to 0 as it stands and sinks.
    bool growing = true;

    static void Describe(Description<LilithSpike>& type);

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void State_Grow();
    void SpawnNext();
    void State_Shrink();
    /// A spike starting a wave from `at`, running `direction`.
    static Ref<LilithSpike> StartWave(Vec2 at, int direction, int id = 0);

private:
    void Stand(float height);
};

}  // namespace headlong
