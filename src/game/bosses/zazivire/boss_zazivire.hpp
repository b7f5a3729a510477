#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/bosses/base/background_beam.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;
class HXPlayer;
class PlayerDialogZone;
class SpriteRenderer;

/// Zazivire far behind the shore, chasing the hero: its crosshairs spiral in on the hero's path, and its
/// beam sweeps through it from the backdrop, burning whoever it catches and whatever breakable wall stands
/// there. Out in the open it rises from the sea with a tidal wave and a roar, and watches the hero leave on
/// a rocket. The object stands in the hero's plane: its position is where the beam aims. It is authored
/// switched on and starts once the stage switches it on again, when the view comes within its range.
class BossZazivire final : public StageObject<BossZazivire> {
public:
    static constexpr float kPlayerSearch = 100000;  ///< Pixels.
    static constexpr float kAimEasing = 30;         ///< Ticks over which the aim closes most of its gap.
    static constexpr float kOutdoorDelay = 50;      ///< Ticks past the line before the sea rises.
    static constexpr float kModelRise = 0.2f;       ///< Pixels a tick, outdoors.
    static constexpr float kModelRiseAtVictory = 0.4f;
    static constexpr float kWaveRise = 0.02f;  ///< Pixels a tick of the wave, outdoors.
    static constexpr float kWaveGrowth = 0.002f;
    static constexpr float kWaveFall = 0.1f;       ///< Pixels a frame, as the hero leaves.
    static constexpr float kWaveFallBelow = 200;   ///< Pixels under its lowest, where it stops falling.
    static constexpr float kRocketThrust = 0.04f;  ///< Pixels a tick per tick.
    static constexpr float kRocketTopSpeed = 20;   ///< Pixels a tick.
    static constexpr float kRocketRange = 2000;    ///< Pixels left of the line that it flies at most.
    static constexpr float kAirshipDelay = 300;    ///< Ticks after the victory.
    static constexpr float kAirshipSpeed = 2;      ///< Pixels a tick.
    static constexpr float kAirshipBeyond = 400;   ///< Pixels past the outdoor scene where it stops.
    static constexpr float kDialogueDelay = 320;   ///< Ticks after the victory.
    static constexpr float kDialogueEverywhere = 99999;

    int waypointsNumber = 200;
    Ref<Object> pfWaypoint;  ///< Templates of a lit and an unlit beam sprite.
    Ref<Object> pfWaypointUnlit;
    float waypointsUnlitToLitRatio = 0;
    int maxLitWaypoints = 200;
    Ref<Object> endPoint;  ///< Its mouth, in a backdrop layer that moves by `parallax` of the view.
    Vec2 parallax;
    Ref<SpriteRenderer> crosshairA;  ///< Its children.
    Ref<SpriteRenderer> crosshairB;
    Ref<Animator> backgroundModel;
    float outdoorChangeX = 0;  ///< Where the shore opens out.
    float outdoorWidth = 640;
    Ref<Object> outdoorModel;
    Ref<Object> tidalWave;
    float tidalWaveMinHeight = -100;  ///< Of its lowest, from where it was placed.
    Ref<Object> airship;
    Ref<Object> frontRocket;  ///< Which carries the hero away.
    Ref<Object> backRockets;
    Array<Ref<HXBaseObject>> deactivateOnVictory;
    Ref<PlayerDialogZone> dialogZone;  ///< Placed at range 0: it speaks once the hero is away.
    Asset<AudioClip> bgmBoss;
    Asset<AudioClip> sfxLaserCharge;
    Asset<AudioClip> sfxWarning;
    Asset<AudioClip> sfxLaserFire;
    Asset<AudioClip> sfxRoar;

    HXObjectState state;
    BackgroundBeam beam;  ///< Its timers are the chase's.
    Ref<HXPlayer> targetPlayer;
    bool warning = false;  ///< The first shot has been announced; outdoors, the roar has sounded.
    float tidalWaveStartY = 0;
    Ref<AudioSource> audioChannel;

    static constexpr BackgroundBeam::Look kLook{.shake = 15, .turnPerSprite = 5, .sparesTheFallen = true};

    static void Describe(Description<BossZazivire>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;
    void LateTick() override;

    void State_Start();
    void State_Default();
    void State_Laser();
    void State_Retreat();
    void State_Outdoor();
    void State_Victory();

    void CollisionCheck() { BackgroundBeam::Burn(*this, kLook); }

private:
    /// Whether it has gone outdoors, the hero being past the line.
    bool LeaveForTheOutdoors();
    void EaseAim();
    void Play(const Asset<AudioClip>& clip);
};

/// Puts every renderer of the model that it sits on, and of its active children, into one sorting order, so
/// that the chaser's many pieces sort among the stage's sprites as one.
class SetZazivireRenderOrder final : public Component {
public:
    int layer = 0;

    static void Describe(Description<SetZazivireRenderOrder>& type);

    void Begin() override;
};

}  // namespace headlong
