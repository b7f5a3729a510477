#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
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

    // The rider's own sorting orders, given back when it leaves.
    int riderOrder = 0;
    int riderChildOrder = 0;
};

}  // namespace headlong
