#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
struct AnimatorController;
class AudioClip;
class BossWeakpoint;
class HXPlayer;
class SpriteRenderer;

/// A serpent's head hidden in a fountain basin: it rises when a hero comes near, spits for a while and sinks
/// back. Facing right it spits homing water, facing left fire that snakes along; given neither look, one
/// bolt of lightning. Heads of one group take turns, only one out at a time. It can be struck, never
/// destroyed.
class PCDualityMischief final : public StageObject<PCDualityMischief, HXBaseEnemy> {
public:
    static constexpr int kPoolSize = 0;
    static constexpr float kShootTicks = 120;  ///< Of a visit.
    static constexpr int kWater = 2;
    static constexpr int kFire = 3;

    HXHitBox hbActivate;    ///< About where it is placed, where a hero wakes it.
    Vec2 startOffset;       ///< From where it is placed, where it hides.
    float moveSpeed = 4;    ///< Rising and sinking, px per tick.
    float respawnTime = 0;  ///< Ticks of rest after a visit; 0 or less: it comes once.
    Array<Ref<PCDualityMischief>> linkedHeads;
    Ref<Animator> shootSource;                  ///< Its mouth, where shots leave.
    HXDirection shootDirection = FACING_RIGHT;  ///< Right chooses water.
    Asset<AnimatorController> fireAnimator;
    Asset<AnimatorController> waterAnimator;
    float waveVelocity = 5;
    float sineWaveLength = 128;
    float sineWaveSpeed = 4;
    Asset<AudioClip> sfxFireShoot;
    Asset<AudioClip> sfxWaterShoot;
    Asset<AudioClip> sfxFireHit;
    Asset<AudioClip> sfxWaterHit;

    HXObjectState state = &PCDualityMischief::State_Default;
    Vec2 start;  ///< Where it hides.
    float genericTimer = 0;
    float shootTimer = 0;
    bool genericFlag = false;  ///< This visit's first shot has sounded.
    Ref<HXPlayer> targetPlayer;
    float movementTimer = 0;
    Array<Ref<SpriteRenderer>> childSprites;
    Array<Ref<BossWeakpoint>> w;

    static void Describe(Description<PCDualityMischief>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Move();
    void State_Shoot();
    void State_Return();
    void State_Done();

    /// Out, or on its way, so that the rest of its group waits.
    bool IsOut() const;

private:
    Vec2 Placed() const { return start - startOffset; }
    bool HeroInReach() const;
    void Show(bool shown);
    void Hide();
    float Rise();
    void Shoot();
    void ThrowLightning(Vec2 from);
    void SpitWater(Vec2 from);
    void SpitFire(Vec2 from);
};

}  // namespace headlong
