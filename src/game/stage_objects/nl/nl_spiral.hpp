#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BoxCollider;
class CircleCollider;
class HXPlayer;
class PlayerZEV2000;

/// A bridge of planks that lies rolled up in a coil. A hero who walks into the coil, or strikes it, sends it
/// unrolling into a straight bridge; after a moment it rolls itself up again and flings off whoever it
/// catches. Once the mech is boarded it becomes a one-way floor for the mech, which unrolls it by driving
/// into it and holds it open while it pushes.
class NLSpiral final : public StageObject<NLSpiral, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kHealth = 10;  ///< Every hit takes it back to this, and counts what it took off.

    bool playerCanPush = true;  ///< Walking into it pushes it; else only hits do, at a third.
    bool BFFMode = false;       ///< The mech's mode, once the mech is boarded.
    int numSegments = 16;
    float step = 10;           ///< Degrees between the first segments of the coil,
    float multiplier = 1.1f;   ///< which grows by this along the chain.
    float baseAngle = 0;       ///< Degrees added to every segment's angle.
    float unWrapAngle = -500;  ///< The base angle at which it is straight; worked out as it begins.
    float segmentLength = 16;  ///< Pixels.
    float unWrapProgress = 0;  ///< 0 rolled up, 1 straight.
    float recoilSpeed = 1;
    float recoilLaunchPower = 15;  ///< Pixels a tick, at which it flings a hero that it catches.
    Ref<Object> objSegment;        ///< The template of a segment.
    Array<Ref<Object>> segments;
    Ref<BoxCollider> bunchCollider;      ///< Round the foot of the coil.
    Ref<CircleCollider> circleCollider;  ///< Inside the coil.
    Ref<BoxCollider> bridgeCollider;     ///< The straight part, from its anchor to the coil.
    float unravelSpeed = 0;              ///< Of its progress, a second; negative rolls it up.
    float timeTillCurl = 0.5f;           ///< Seconds before it rolls up again.
    Asset<AudioClip> sfxBounce;
    Asset<AudioClip> sfxCurl;
    bool dead = false;  ///< It stays open once it has unrolled.

    static void Describe(Description<NLSpiral>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override {
        HXBaseEnemy::ResetStaticVars();
        classID = -1;
    }
    void Begin() override;
    void Tick() override;
    /// It never dies: a hit only unrolls it.
    void SetDeath(float, float) override {}

    /// Into the mech's mode, for good: its bridge becomes a floor that the mech lands on from above.
    void SwapToBFF();
    /// +1 where a push from `x` unrolls it, -1 where it winds it tighter.
    int getDirection(float x) const;
    int GetCurrentDirection() const { return direction == FACING_RIGHT ? 1 : -1; }

    void InteractWithObjects();
    void State_Idle();

private:
    float Facing() const { return direction == FACING_RIGHT ? 1.0f : -1.0f; }
    float SegmentAngle(int j) const;
    /// Lays the segments along the chain at the current base angle.
    void LayOutSegments();
    /// The box round the coil, from its first curled segment on; all zero when none is curled.
    struct Coil {
        float left = 0, right = 0, bottom = 0, top = 0;
    };
    Coil CoilBox() const;
    void ShapeColliders(const Coil& coil);
    void MeetPlayers();
    void MeetMechs();
    void Unroll();
    void KnockIntoTheAir(HXPlayer& player) const;

    bool touching = false;  ///< A mech pushes on it this frame.
};

}  // namespace headlong
