#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class HXHudMaster;
class HXResultsMenu;
class PlayerDialogZone;
class PlayerShip;

/// The escape at the end of a chase flown in the ship: once the machine of the chase is beaten, the vessel
/// that carries the fight quakes, blasts burst along its deck as its great door slides open, its boosters
/// fire and it flies off to the right. Then the ship is taken out of the hero's hands, the ending is talked
/// over (the first time only, and never in classic mode) and the results come up. The vessel's body, door and
/// boosters lie under this object, which flies them away.
class ChaseEnd final : public Component {
public:
    static constexpr float kBob = 64;                 ///< Pixels of the body's bob, each way.
    static constexpr float kQuakeSeconds = 2;         ///< Of each shaking spell.
    static constexpr float kQuakeShake = 5;           ///< Ticks of camera shake, at least,
    static constexpr float kDoorShake = 7;            ///< while the door opens,
    static constexpr float kFlightShake = 10;         ///< and as the vessel leaves.
    static constexpr float kBlastTicks = 10;          ///< Between blasts on the door's line.
    static constexpr float kBlastScatter = 24;        ///< Pixels about the line.
    static constexpr float kDoorAcceleration = 150;   ///< Pixels per second, each second.
    static constexpr float kDoorTopSpeed = 2000;      ///< Pixels per second.
    static constexpr float kDoorSlant = 0.25f;        ///< Of its rise, to the right.
    static constexpr float kDoorOpen = 4000;          ///< Pixels of rise.
    static constexpr float kFlightAcceleration = 64;  ///< Pixels per second, each second.
    static constexpr float kGoneAt = 22112;           ///< World x at which the vessel is out of sight.
    static constexpr float kFlightFade = 0.001f;      ///< Of the quake's volume a tick.
    static constexpr float kLastFade = 0.005f;
    static constexpr float kTalkTicks = 600;
    static constexpr float kQuakeVolume = 0.5f;  ///< Of the effects volume.
    static constexpr float kQuakePitch = 0.5f;
    static constexpr float kEverywhere = 9999;  ///< Pixels of the dialogue zone's reach.

    Ref<Object> ship;  ///< Bobs, by its local height.
    Ref<Object> bigDoor;
    Ref<Object> e1;  ///< The line of blasts, from here
    Ref<Object> e2;  ///< to here.
    Ref<Object> boosters;
    Ref<PlayerShip> player;
    Asset<AudioClip> sfxQuake;
    Array<Asset<AudioClip>> sfxExplode;
    Asset<AudioClip> sfxBoosters;
    Ref<HXHudMaster> stageHud;
    Ref<HXResultsMenu> resultsMenu;  ///< A template.
    Ref<PlayerDialogZone> endingDialog;

    float explosionTimer = 0;  ///< Ticks.
    float timer = 0;           ///< Ticks.
    float timer2 = 0;          ///< Seconds.
    float bobTimer = 0;        ///< Seconds.
    float doorSpeed = 0;       ///< Pixels per second.
    float shipSpeed = 0;       ///< Pixels per second.
    HXObjectState state;
    bool activate = false;
    Ref<AudioSource> audioChannel;  ///< The quake's own loop.

    static void Describe(Description<ChaseEnd>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    /// Every frame, whatever the stage is doing.
    void Tick() override;

    /// The machine is beaten: the escape starts next frame. Once only.
    void Activate() { activate = true; }
    void SpawnExplosion();

    void State_Idle();
    void State_1();
    void State_2();
    void State_3();
    void State_4();
    void State_5() {}

private:
    void CountTime();
    void Shake(float ticks) const;
    void ResetTimers();
    void HandOver();
    bool SkipsTheTalk() const;
};

}  // namespace headlong
