#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class Renderer;

/// A floor panel that flips open and shut on the stage's shared platform clock, so that all of them keep
/// their phases to one another; it blinks for a moment before it drops open. Its "Open" and "Close" clips
/// carry what happens to its collision.
class SAFlipPlatform final : public StageObject<SAFlipPlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float retractSpeed = 3;      ///< Degrees of its cycle per unit of the platform clock.
    float retractOffset = 0;     ///< Degrees of its cycle.
    float openDuration = 180;    ///< Degrees of each cycle that it stands open.
    Array<Ref<Renderer>> parts;  ///< What blinks.
    Asset<AudioClip> sfxOpen;
    Asset<AudioClip> sfxClose;
    bool isOpen = false;
    float flipTimer = 0;   ///< Where it is in its cycle, in degrees.
    float flashTimer = 0;  ///< Ticks.

    static void Describe(Description<SAFlipPlatform>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

private:
    void Flip();
    void WarnBeforeOpening();
    void Paint(int material);

    Ref<Animator> animator;
};

}  // namespace headlong
