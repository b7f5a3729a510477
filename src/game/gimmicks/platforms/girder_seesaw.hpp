#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;

/// A girder on a pivot that tilts under whoever stands on it, the faster the further out they stand, and
/// coasts to rest when left. With end stops it clanks against them.
class GirderSeesaw final : public StageObject<GirderSeesaw> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kMaxSpin = 3;        ///< Degrees per tick.
    static constexpr float kCoasting = 0.985f;  ///< Of its spin kept each frame with nobody on it.
    static constexpr float kRearmSpin = 0.2f;   ///< Degrees per tick above which the stop clanks again.

    Ref<Collider> colliderSeesaw;
    float rotationSpeed = 0;  ///< Degrees per tick.
    bool sound = false;       ///< The stop has clanked.
    float maxAngle = -1;      ///< Degrees either way; negative for no stops.
    float sensitivity = -0.0001f;
    Asset<AudioClip> sfxStop;

    static void Describe(Description<GirderSeesaw>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }
};

}  // namespace headlong
