#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class HXPlayer;

/// A pool of thin air, or of a light liquid: a hero in the air inside it is borne up by a force that grows
/// with the speed of the fall, flutters no faster than 6, and goes in and out with a jolt, a splash and a
/// spray of sparkles.
class BFLowGravityZone final : public StageObject<BFLowGravityZone> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kJoltStun = 4;        ///< Ticks, of the hero crossing its surface,
    static constexpr float kJoltFlash = 6;       ///< and of its flash.
    static constexpr float kFallForDouble = 15;  ///< Px per tick of falling at which the force is doubled.
    static constexpr float kFlutterLimit = 6;    ///< Px per tick, of a flutter inside.
    static constexpr int kSprayCount = 8;
    static constexpr Vec2 kSprayScatter{32, 24};
    static constexpr float kSprayJitter = 4;    ///< Px per tick, either way.
    static constexpr float kSprayCarry = 1.5f;  ///< Of the hero's x speed.
    static constexpr float kSprayFallLimit = -2;
    static constexpr float kSprayDecel = 0.2f;

    HXHitBox hbTouch;
    float gravityForce = 0;  ///< Px per tick per tick, upward.
    Asset<AudioClip> sfxSplash;
    Asset<AudioClip> sfxCrashIn;
    Asset<AudioClip> sfxCrashOut;
    Asset<AudioClip> sfxLoop;  ///< Hums while a hero is inside.
    bool beenHere = false;     ///< A hero was inside at the last look: one flag for the zone.
    Ref<AudioSource> audioChannel;

    static void Describe(Description<BFLowGravityZone>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// Whether `player` counts as inside: neither rolled up nor hanging, and touching it.
    bool Holds(const HXPlayer& player) const;

private:
    void Enter(HXPlayer& player);
    void Leave(HXPlayer& player);
    void BearUp(HXPlayer& player) const;
    void Spray(const HXPlayer& player) const;
    void Hum(bool someoneInside);
};

}  // namespace headlong
