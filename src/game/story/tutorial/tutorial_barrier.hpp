#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BoxCollider;
class Material;
class SpriteRenderer;
class TutorialManager;

/// A wall across a tutorial stage that stands until its lesson is learnt, then bursts open and thins away.
/// Attacks pass through it.
class TutorialBarrier final : public StageObject<TutorialBarrier, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kSparkles = 5;
    static constexpr float kSparkleSpread = 16;
    static constexpr float kSparkleSpeed = 6;
    static constexpr float kSparkleDecel = 0.1f;
    static constexpr float kShrinkPerTick = 0.1f;

    Ref<TutorialManager> tutMan;
    int barrierFlag = 0;  ///< Negative for one that never opens.
    Asset<Material> flashMat;
    Asset<AudioClip> sfxBlock;
    Asset<AudioClip> sfxDestroy;
    Ref<BoxCollider> collider;
    Ref<SpriteRenderer> spriteRenderer;
    float animTimer = 0;
    int currentFrame = 0;
    HXHitBox hbSolid;
    bool soundState = false;

    static void Describe(Description<TutorialBarrier>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override;

private:
    bool IsOpen() const;
    void BurstOpen();
};

}  // namespace headlong
