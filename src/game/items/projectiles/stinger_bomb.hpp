#pragma once

#include <optional>
#include <string>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXChildSprite;

enum class StingerBombType { SHOCKWAVE, BOSSICICLE };
DESCRIBE_ENUM(StingerBombType, SHOCKWAVE, BOSSICICLE)

/// A thrown bomb that sticks where it lands, charges, and sends a row of shockwaves or icicles out to each
/// side. Only those hurt.
class StingerBomb final : public StageObject<StingerBomb> {
public:
    static constexpr int kPoolSize = 32;
    /// An `explodeTimer` that skips the flight and the charge.
    static constexpr float kInstant = 999;
    /// The highest step, up or down, that a row of waves gets over.
    static constexpr float waveMaxCurve = 96;

    HXObjectState state = &StingerBomb::State_Default;
    std::string faction;
    StingerBombType type = StingerBombType::SHOCKWAVE;
    float explodeTimer = 0;
    float gravityStrength = 0;        ///< Added to the vertical speed, so negative pulls down.
    HXHitBox hbTouch;                 ///< What shields turn back.
    Ref<HXChildSprite> chargeSprite;  ///< The template of the glow.
    bool ignoreTerrain = false;       ///< The waves keep their height.

    float soundRange = 0;
    Asset<AudioClip> sfxHitGround;
    Asset<AudioClip> sfxExplode;
    Asset<AudioClip> sfxIce;

    static void Describe(Description<StingerBomb>& type);

    void ObjectCreated() override;
    void Tick() override;

    void State_Default();
    void State_Countdown();
    void State_Explode();

    /// Its waves run out only to one side: `side` 1 to the right, -1 to the left.
    void SendWavesOnlyTo(float side);

private:
    /// The waves on one side.
    struct Row {
        float side;
        float offset = 0;  ///< How far the ground has risen along it.
        bool isCancelled = false;
    };

    void MeetShields();
    bool TouchesTerrain() const;
    void Land();
    void Detonate();
    void RemoveGlow();
    void Extend(Row& row);
    /// How far up the ground lies from a point. Empty when it is out of reach.
    std::optional<float> FindGround(Vec2 from) const;

    Ref<HXChildSprite> glow;
    Row rightRow{1};
    Row leftRow{-1};
    float waveTimer = 0;
    int waveCount = 0;
    bool playSounds = false;
};

}  // namespace headlong
