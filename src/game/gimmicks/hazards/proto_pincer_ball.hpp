#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class SpriteRenderer;

/// A huge ball that appears when a player comes near and rolls after it at a steady speed, over floors,
/// slopes and loops, smashing what breaks. At the end of its course it may swing once around a wire, and
/// then rolls on and is gone once nobody can see it.
class ProtoPincerBall final : public StageObject<ProtoPincerBall, HXBase360> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kWireRadius = 160;

    Ref<Object> childSprite;  ///< Its picture, which turns as it rolls.
    HXHitBox hbTouch;
    bool hideOnStart = true;
    Vec2 detectionRange;   ///< Half the size of the box that wakes it; a y of 0 wakes it at once.
    Vec2 detectionOffset;  ///< Of that box, from where it is placed.
    Vec2 startVelocity;    ///< Its x is also its rolling speed.
    float endX = 0;        ///< Where its course ends.
    Asset<AudioClip> sfxRolling;
    bool enableWire = false;
    Array<Ref<Object>> wireSegment;  ///< Models of the wire's links.
    Array<Ref<HXBaseObject>> activateOnDetection;

    HXObjectState state = &ProtoPincerBall::State_Default;
    float edgeLeft = 0;
    float edgeRight = 0;
    float edgeTop = 0;
    float edgeBottom = 0;
    bool isSpriteHidden = false;
    Ref<SpriteRenderer> sprite;
    bool readyToDestroy = false;
    float destroyTimer = 120;  ///< Ticks.
    float hitStun = 0;         ///< Ticks that it stops after a smash; a falling log sets it too.
    float childAngle = 0;
    Vec2 wireAnchorPoint;
    float wireAngle = 0;
    bool wirePassed = false;

    static void Describe(Description<ProtoPincerBall>& type);

    void Begin() override;
    void Tick() override { state.Run(*this); }
    void ResetStaticVars() override { classID = -1; }

    void State_Default();
    void State_Rolling();
    void State_Wire();

private:
    void Start();
    void SmashThrough();
    void Roll();
    void AtTheEnd();
    void HangOnTheWire();
    void TurnPicture();
    bool FarFromEveryPlayer() const;
};

}  // namespace headlong
