#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class Collider;
class HXPlayer;

/// A solid block that drives itself back and forth on two jets of flame at its trailing side, resting with
/// its flames out at each end. The jets burn heroes and break boxes; the top carries whoever stands there.
class BSFlameWall final : public StageObject<BSFlameWall> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int FIRE_TOPLEFT = 0;
    static constexpr int FIRE_BOTTOMLEFT = 1;
    static constexpr int FIRE_TOPRIGHT = 2;
    static constexpr int FIRE_BOTTOMRIGHT = 3;
    static constexpr int kFlames = 4;
    static constexpr float kBurn = 0.5f;       ///< Petals.
    static constexpr float kDustSpacing = 5;   ///< Ticks.
    static constexpr float kDustSlowdown = 5;  ///< Pixels per tick slower than the wall.

    HXHitBox walkRange;  ///< From where it starts; only its left and right count.
    Array<HXHitBox> hbFire{kFlames};
    Array<Ref<Animator>> fireAnimator{kFlames};
    float moveSpeed = 0;   ///< Pixels per tick.
    float pauseDelay = 0;  ///< Ticks of rest at each end.
    Asset<AudioClip> sfxStart, sfxStop;

    Vec2 start;
    float dustTimer = 0;
    float pauseTimer = 0;
    HXHitBox hbSolid;

    static void Describe(Description<BSFlameWall>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    /// The two flames at its back as it moves `way`.
    static std::pair<int, int> FlamesFor(HXDirection way);

private:
    void Drive();
    void Rest();
    void Light(HXDirection way);
    void Puff(int flame, float speed) const;
    void Burn(HXPlayer& player) const;
    void BreakBoxes();

    Ref<Collider> colliderPlatform;
};

}  // namespace headlong
