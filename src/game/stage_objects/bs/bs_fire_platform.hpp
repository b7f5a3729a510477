#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AnimatorController;
class AudioClip;
class Collider;
class SpriteRenderer;

/// A solid platform on a screw that rides up and down between two ends. At each end it puffs smoke from two
/// nozzles, a warning, then blasts flames out of them; whoever stands on it rides along.
class BSFirePlatform final : public StageObject<BSFirePlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kNozzleX = 76;       ///< Pixels to each side, in its own frame.
    static constexpr float kNozzleY = 40;       ///< Pixels above it.
    static constexpr float kShotSpacing = 3;    ///< Ticks between two pairs.
    static constexpr float kWarningTicks = 30;  ///< Of smoke only, before the flames.
    static constexpr float kBurstTicks = 40;

    std::string faction;
    float moveHeight = 0;  ///< Pixels from the middle to each end.
    float moveSpeed = 0;   ///< Pixels per tick.
    bool rising = false;   ///< Towards +`moveHeight`.
    Array<Ref<Object>> pillars;
    Array<Ref<SpriteRenderer>> pillarSprites;  ///< Two for each pillar.
    float pillarWidth = 0;                     ///< The radius they turn round.
    float movementDelay = 100;                 ///< Ticks between two reversals.
    Asset<AnimatorController> flameAnimator;
    Asset<AudioClip> sfxShoot;

    bool pivotReceived = false;
    Vec2 start;
    float genericTimer = 0;
    float shootTimer = 0;
    float shootTimerCurrent = 0;
    HXHitBox hbSolid;
    float offset = 0;  ///< From `start` along its axis.
    bool soundPlayed = false;

    static void Describe(Description<BSFirePlatform>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    /// A puff from the nozzle at (`offsetX`, `offsetY`) in its own frame, and late in the burst a flame.
    void Action_Shoot(float offsetX, float offsetY);

private:
    void Travel();
    void Burst();
    void TurnPillars();

    Ref<Collider> colliderPlatform;
};

}  // namespace headlong
