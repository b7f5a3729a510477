#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;
class BossWeakpoint;
class Renderer;
class SpriteRenderer;

/// A thief in a bubble that lurks out of sight. When a hero comes to its post it drops in (or pops up),
/// laughs at them and makes off: one that came down lands on what it steals, bounces once with it and carries
/// it off for good; one that came from elsewhere only gloats, until it is struck or grows bored. Gone, it
/// opens one way and shuts another, and never comes back.
class RedadiLockMischief final : public StageObject<RedadiLockMischief> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kLurkGuard = 10;  ///< Ticks of invincibility its weak point is kept at while away.
    static constexpr float kLandPause = 10;  ///< Ticks before it gloats, having come up or across.
    static constexpr float kBounceSpeed = 4;   ///< Degrees of the bounce per tick.
    static constexpr float kBoredAfter = 100;  ///< Ticks of gloating.
    static constexpr float kHitFlash = 10;

    HXObjectState state;
    HitFlash flash;
    Array<Ref<Renderer>> parts;
    Ref<SpriteRenderer> bubble;
    Ref<BossWeakpoint> childWeakpoint;
    float bubbleSize = 150;
    HXHitBox hbAppear;  ///< Around its post.
    Vec2 startOffset;   ///< From its post to where it lurks; above when y is positive.
    float moveSpeed = 0;
    float screenShakeAmount = 0;
    Ref<BossWeakpoint> weakpoint;
    Array<Ref<HXBaseObject>> activateOnAppear;
    Array<Ref<HXBaseObject>> activateOnTrap;
    Array<Ref<HXBaseObject>> deactivateOnTrap;
    Ref<HXBaseObject> objectToSteal;
    Asset<AudioClip> sfxAppear;
    Asset<AudioClip> sfxBounce;
    Asset<AudioClip> sfxLaugh;
    Asset<AudioClip> sfxHit;
    Asset<AudioClip> sfxRetreat;
    Vec2 start;
    float movementTimer = 0;
    Ref<Animator> animator;
    Ref<AudioSource> audioChannel;
    bool bounce = false;
    float bounceOffset = -360;  ///< Degrees, -360 to -180.
    float childWeakpointStartY = 0;

    static void Describe(Description<RedadiLockMischief>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Appear();
    void State_Appear2();
    void State_Gloat();
    void State_Hide();

    void BubbleReset();
    Vec2 Post() const { return start - startOffset; }
    /// Whether it has gone for good.
    bool Gone() const { return !hbAppear.enabled; }

private:
    void GuardWeakpoint();
    void Travel(float direction);
    void Laugh();
    void BubbleStretch();
    void Leave(bool hit);
    void SpringTheTrap();
};

}  // namespace headlong
