#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AFKeyfishMoveable;
class AudioClip;
class Collider;

/// A shutter of slats on a lift's cage: while the lift stands and a hero is near, it rolls up out of the way,
/// and while the lift travels it rolls down and holds whoever rides inside.
class BFLiftDoor final : public StageObject<BFLiftDoor> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRollSpeed = 12;  ///< Pixels per tick.
    static constexpr float kStandingMove =
        1;  ///< Pixels a frame, at most, of a lift that counts as standing.

    Ref<AFKeyfishMoveable> parentLift;
    Array<Ref<Object>> segments;  ///< Its slats, top first.
    float segmentHeight = 0;      ///< Pixels.
    float detectionRange = 0;     ///< Pixels either side within which a hero opens it.
    Asset<AudioClip> sfxOpen;
    bool lockDoor = false;  ///< It stays shut.
    bool isOpen = false;
    float doorOffset = 0;  ///< Pixels that the slats are rolled up.

    static void Describe(Description<BFLiftDoor>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    bool MayOpen() const;

private:
    Ref<Collider> colliderDoor;
};

}  // namespace headlong
