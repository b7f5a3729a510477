#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BoxCollider;

/// A row of spikes that slides out of a floor, a wall or a ceiling and back in, on the clock that all the
/// stage's platforms share. Its tips peek out first; it hurts only while it is out or coming out.
class RetractibleSpikes final : public StageObject<RetractibleSpikes> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float peekDuration = 60;  ///< Degrees of phase before the open phase.
    static constexpr int CLOSED = 0;
    static constexpr int PEEKING = 1;
    static constexpr int OPEN = 2;

    float height = 64;         ///< Pixels that the spikes travel.
    float retractSpeed = 3;    ///< Phase per tick of the shared clock.
    float retractOffset = 0;   ///< Degrees.
    float openDuration = 180;  ///< Degrees of the 360 of a cycle.
    Asset<AudioClip> sfxOpen;
    Asset<AudioClip> sfxClose;

    Vec2 start;
    HXHitBox hbSolid;
    Ref<BoxCollider> boxCollider;
    float spikeOffset = 0;  ///< From -`height`, hidden, to 0, all the way out.
    int openState = CLOSED;
    float spikeTimer = 0;  ///< Degrees.

    static void Describe(Description<RetractibleSpikes>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

private:
    void Retract();
    void Peek();
    void Open();
    bool TouchesSpikedFace(const class HXPlayer& player) const;
    void Sparkles(bool small) const;
};

}  // namespace headlong
