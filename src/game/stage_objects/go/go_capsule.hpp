#pragma once

#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// Where a capsule throws its rider out.
enum class GOCapsuleDirection { LEFT, RIGHT, DOWN, UP };
DESCRIBE_ENUM(GOCapsuleDirection, LEFT, RIGHT, DOWN, UP)

/// A chandelier capsule on an arm. A hero who runs or flies into it against its exit direction is rolled up
/// inside, swung half a turn about the arm's centre and thrown out, the faster the faster the hero came in;
/// then the empty capsule swings back to rest. A jump leaves it early.
class GOCapsule final : public StageObject<GOCapsule> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kHalfTurn = 180;
    static constexpr float kArmFactor = 0.015f;  ///< Per pixel of the arm's length.

    HXObjectState state;
    GOCapsuleDirection dir = GOCapsuleDirection::LEFT;
    int rotateDirection = 1;  ///< 1 or -1: the sense of the swing.
    HXHitBox hbTouch;
    Ref<Object> capsuleSprite;    ///< On the arm; its local y is the arm's length.
    float capsuleStartAngle = 0;  ///< Degrees at which the capsule hangs upright.
    float gravity = -0.25f;
    Asset<AudioClip> sfxEnter;
    Asset<AudioClip> sfxExit;
    float moveSpeed = 0;  ///< Degrees per tick.
    float startAngle = 0;
    float angleOffset = 0;  ///< Degrees swung from rest, 0 .. 180.
    float distanceFromCenter = 0;

    static void Describe(Description<GOCapsule>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// The hero inside, if any.
    HXPlayer* Rider() { return hold.Rider(); }

    void State_Default();
    void State_Spin();
    void State_End();

private:
    /// The entry speed when it points against the exit, else 0.
    float EntrySpeed(const HXPlayer& player) const;
    bool HeldByACapsule(const HXPlayer& player) const;
    void KeepUpright();
    void ThrowOut(HXPlayer& player);

    RideHold hold;
};

}  // namespace headlong
