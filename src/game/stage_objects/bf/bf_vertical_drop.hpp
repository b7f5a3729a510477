#pragma once

#include <cstdint>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class Animator;
class AudioClip;
class Collider;
class HXLighting;
class SpikeTerrain;
class SpriteRenderer;

/// A stretch of the stage built as a lift shaft: on its timer the whole section drops away under the backdrop
/// while speed lines stream past, so that whoever stands on it seems to shoot upward; it rests at the bottom,
/// then sinks back to the top. The lightning terrain of the scene charges and strikes in step with it: walls
/// crackle on the way, floors once it has slammed to a stop. A boss may hold it shut as its jaws.
class BFVerticalDrop final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_WARNING = 1;
    static constexpr int STATE_RISE = 2;
    static constexpr int STATE_STOP = 3;
    static constexpr int STATE_FALL = 4;
    static constexpr int STATE_CANNON_CHARGE = 5;
    static constexpr int STATE_CANNON_STANDBY = 6;
    static constexpr float kWarningTicks = 120;
    static constexpr float kAcceleration = 0.375f;  ///< Pixels per tick per tick, rising and falling.
    static constexpr float kLightsUpAt = 0.8f;      ///< Of the rise.
    static constexpr float kLightsUpSeconds = 0.5f;
    static constexpr float kLightsDownSeconds = 1;
    static constexpr float kWallsChargeAfter = 60;    ///< Pixels into a fall.
    static constexpr float kStrideCountdown = 0.15f;  ///< Ticks of countdown per pixel that the hero moves,
    static constexpr float kFastestCountdown = 2;     ///< and at most this many a tick.

    /// Lightning modes.
    static constexpr std::uint8_t kLightningOff = 1;
    static constexpr std::uint8_t kLightningWalls = 2;
    static constexpr std::uint8_t kLightningFloors = 3;

    float startX = 0;            ///< Past this the hero may set it off.
    float stopX = 0;             ///< From here on it warns at once, and once down it stays down.
    float timeToRise = 1200;     ///< Ticks of countdown after each fall, while the hero moves.
    float timeToDrop = 600;      ///< Ticks at the bottom.
    float riseDistance = 1280;   ///< Pixels.
    float bgRiseDistance = 320;  ///< Of `bgObject`, in its parent's space.
    float riseSpeed = 20;        ///< Pixels per tick, at most.
    float dropSpeed = 8;
    Ref<Object> bgObject;
    Array<Ref<Object>> parallax;
    Array<float> parallaxYDepth;  ///< One for each of `parallax`: how far it slides, of `riseDistance`.
    Ref<HXLighting> lighting;
    Array<Ref<SpriteRenderer>> speedLines;
    Asset<AudioClip> sfxWarning;
    Asset<AudioClip> sfxRise;
    Asset<AudioClip> sfxSlam;
    Asset<AudioClip> sfxFall;
    Ref<Object> playerLight;  ///< Follows the hero whom the camera follows.

    std::uint8_t lightningDirection = kLightningWalls;
    Array<Ref<Animator>> lightningTerrain;
    Array<Ref<SpikeTerrain>> lightningSpikes;
    Array<Ref<Collider>> colliders;
    Vec3 start;    ///< Its top, in the world.
    Vec3 bgStart;  ///< Of `bgObject`, local.
    int state = STATE_IDLE;
    float timer = 600;  ///< Ticks while it waits; pixels travelled while it moves.
    float velocity = 0;
    bool lightCheck = false;

    static void Describe(Description<BFVerticalDrop>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;
    void LateTick() override;

    /// Shuts the jaws: it rises at once and rests at the bottom.
    void Close();
    /// Opens them: it goes back up and stands there until closed again.
    void Open();
    /// Down and resting.
    bool IsClosed() const { return state == STATE_STOP; }

    void OnLightningTerrainDelayActivated(SpikeTerrain& lightningTerrain);

private:
    void DriveLightning();
    void State_Idle();
    void State_Warning();
    void State_Rise();
    void State_Stop();
    void State_Fall();
    /// Puts the section, its backdrop and its layers at `t` of the way down.
    void PlaceAt(float t);
    void CarryRiders(Vec2 displacement);
    float Progress() const;
    float PlayerX() const;
    float PlayerStride();

    Vec2 lastPlayerPosition;
    bool hadPlayer = false;
    float stride = -1;  ///< Pixels that the hero moved since the last frame; below 0 without one.
};

}  // namespace headlong
