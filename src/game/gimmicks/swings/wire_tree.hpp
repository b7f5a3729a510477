#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXBreakable;
class HXPlayer;
class Sprite;

enum class WireTreeTypes { BALL, BAR_SWING };
DESCRIBE_ENUM(WireTreeTypes, BALL, BAR_SWING)

/// A trunk, seen from the side, that a player flying past catches on: it whirls round the trunk on a wire, in
/// front and behind, spiralling slowly down, and flies off along the whirl when it jumps, lands or leaves
/// the trunk's height. It rolls round as a ball, or swings from a handle.
class WireTree final : public StageObject<WireTree> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXObjectState state;
    WireTreeTypes type = WireTreeTypes::BALL;
    Array<Ref<Object>> wireSprites;  ///< Templates of the links; the last is the handle.
    Asset<Sprite> leafSprite;
    HXHitBox hbTouch;  ///< Its width sets the wire's reach, its height the climbing range.
    float launchSpeed = 1;
    float detachPointOffsetTop = 0;     ///< Added to the box's top: above it the rider flies off.
    float detachPointOffsetBottom = 0;  ///< Added to the box's bottom: below it the rider flies off.
    Asset<AudioClip> sfxSwingA;
    Asset<AudioClip> sfxSwingB;

    float touchTimer = 0;
    Ref<HXPlayer> targetPlayer;
    float targetPlayerAngleOffset = 0;
    float playerY = 0;
    Vec2 swingSpeed;       ///< x: of the whirl. y: the rider's rise or fall.
    float swingAngle = 0;  ///< Round the trunk; its cosine is positive in front of it.
    HXActivationMode previousActivationMode = XY_RANGE;
    float audioAngleA = 0;
    float audioAngleB = 0;

    static void Describe(Description<WireTree>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Swing();
    void Action_Dismount();
    /// Throws the rider off and is gone for good, in a shower of leaves.
    void Action_KnockOff();

private:
    void Catch(HXPlayer& player);
    void Whirl(HXPlayer& rider);
    /// Whether the rider has left.
    bool Leave(HXPlayer& rider);
    void Turn();
    void LayOutWire();
    void ShowWire(bool shown);
    float FlingSpeed() const;
    float Width() const { return hbTouch.right - hbTouch.left; }
};

/// A standing trunk that topples over into a bridge: when a player walks into it, when something heavy that
/// rolls strikes it, or, held up by a breakable block, once that block is gone: it drops, then topples.
class FallingLog final : public StageObject<FallingLog> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXObjectState state;
    bool scriptedFallOnly = false;  ///< Only a heavy thing's `Strike` fells it.
    Ref<WireTree> parentTree;       ///< Knocked down with it.
    HXHitBox hbTouch;
    float fallSpeed = 0.0375f;  ///< Degrees per tick per tick.
    float endAngle = 0;
    Asset<AudioClip> sfxFall;
    Asset<AudioClip> sfxSlam;
    float rotationSpeed = 0;  ///< Degrees per tick; while it drops, pixels per tick.
    bool treeMode = false;
    Ref<HXBreakable> parentBreakable;
    float fallDistance = 0;  ///< Of the drop; negative is down.

    static void Describe(Description<FallingLog>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_TreeHit();
    void State_Fall();
    void State_Ground() {}

    /// What rolls into the log fells it if its `box` touches the log's: true when it did, and the striker
    /// then takes its own stun. Only a log that waits for it answers.
    bool Strike(const HXBaseObject& striker, const HXHitBox& box);

private:
    void ShrinkToWalkway(float offsetY);
    void StartFall();
    bool NearView() const;

    Ref<Collider> colliderSeesaw;
    float startY = 0;
};

}  // namespace headlong
