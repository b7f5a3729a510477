#pragma once

#include "engine/base/array.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class SpriteScroller;

/// A moving floor: whatever runs on the ground inside it is carried along its `angle`. On a fast belt in
/// chase mode the player runs against it on the spot.
class HXConveyor final : public StageObject<HXConveyor> {
public:
    static constexpr float kChaseSpeed = 6;  ///< A belt must run faster than this to drive a player.

    HXHitBox hbTouch;
    float pushSpeed = 0;  ///< Pixels per tick along `angle`; negative runs back.
    bool chaseMode = false;

    static void Describe(Description<HXConveyor>& type);

    void Begin() override;

    /// Carries `body`, whose box is `box`, along each belt that it is in.
    static void Carry(HXBaseObject& body, const HXHitBox& box);
};

/// A zone that pushes players out of itself one way, gradually or at once, once a player has entered its
/// activation box. Its scrolling art starts with the first push.
class HXPusher final : public StageObject<HXPusher> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;
    HXHitBox hbActivationZone;  ///< When enabled, nothing is pushed until a player enters it.
    Vec2 pushVelocity;          ///< Pixels per tick, before `pushMultiplier`.
    bool instantEjection = false;
    bool insideWallOnly = false;  ///< Only a body against a wall and on the ground at once is pushed.
    bool resetJumpFlags = false;
    Array<Ref<SpriteScroller>> spriteScrollers;
    bool pusherActivated = false;  ///< It has pushed at least once.
    bool pusherEnabled = false;
    float pushMultiplier = 2;

    static void Describe(Description<HXPusher>& type);

    void Tick() override;

    float GetPushMultiplier() const { return pushMultiplier; }
    /// Stops the art and, with `pushPlayer`, throws the stage's player back out; it never pushes again.
    void StopScrollingAndDeactivate(bool pushPlayer);

    /// Whether this pusher acts on a body with these contacts.
    bool Reaches(const HXBaseObject& body, const HXHitBox& box) const;
    /// Moves `body` towards the edge it is pushed to, never back against the push. With
    /// `stopsAgainstEjection`, an instant ejection also stops its motion against the push.
    void Push(HXBaseObject& body, bool stopsAgainstEjection) const;
};

/// A zone that gives those who enter it some invincibility: once per entry into the empty zone, or on
/// every tick.
class HXImmunityZone final : public StageObject<HXImmunityZone> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;
    float invincibilityBuffer = 30;  ///< Ticks, at least.
    bool constantEffect = false;
    bool enabled = false;  ///< Somebody is inside, and has been served.

    static void Describe(Description<HXImmunityZone>& type);

    void Tick() override;
};

}  // namespace headlong
