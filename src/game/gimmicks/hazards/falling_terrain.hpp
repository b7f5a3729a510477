#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXPlayer;

/// A ledge that gives way a moment after a player lands on it, and sinks a set distance, carrying whoever
/// stays on it, in a spray of dust and grinding sparks.
class FallingTerrain final : public StageObject<FallingTerrain> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float fallSpeed = 0;         ///< Most pixels per frame.
    float fallAcceleration = 0;  ///< Pixels per tick per tick.
    float fallTimer = 20;        ///< Ticks between the landing and the fall.
    float fallDistance = 1024;   ///< Pixels.
    float platformWidth = 64;    ///< Over which the dust spreads.
    Asset<AudioClip> sfxStartFall;
    Asset<AudioClip> sfxHitBottom;

    HXObjectState state = &FallingTerrain::State_Waiting;
    Ref<Collider> coll;
    Ref<HXPlayer> targetPlayer;
    float distanceTravelled = 0;
    Vec2 dustPos;  ///< Where the dust and sparks come from: the first child.
    float dustTimer = 0.1f;
    float genericTimer = 0;

    static void Describe(Description<FallingTerrain>& type);

    void Begin() override;
    void Tick() override { state.Run(*this); }
    void ResetStaticVars() override { classID = -1; }

    void State_Waiting();
    void State_Falling();
    void State_Fallen() {}

    /// One spark from the dust point, at a speed from 5 to 10.
    void Spawn_Dust2();

private:
    void ThrowDust();
    void ThrowSparks();
    float SparkAngle() const;
};

}  // namespace headlong
