#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class SpriteRenderer;

/// A shutter that the circuit charges: each spark at its node fills its light bar, and at 95 percent it
/// slides open. A timed door drains once open, warns, and slams shut when empty; one that cuts the circuit
/// stops every spark at its node while it is shut, but the spark that completes its charge.
class LTPoweredDoor final : public StageObject<LTPoweredDoor> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr double kOpensAt = 0.95;
    static constexpr float kPanelPassing = -16;  ///< The panel's local y between open and shut.

    HXObjectState state;
    int lightHeight = 108;  ///< Pixels, of the full bar.
    bool timedOpen = false;
    float power = 1;      ///< The charge, 0 to 1.
    float tempPower = 1;  ///< The charge shown.
    bool doorOpened = false;
    float powerPerSpark = 0.5f;
    float timeToLoseEnergy = 1;  ///< Seconds that an open timed door takes to drain in full.
    float powerLossRate = 0;     ///< A tick.
    bool CutCircuitWhenClosed = false;
    bool verticle = true;  ///< Its slam raises dust at its foot.
    float steamTimer = 5;
    bool steaming = false;
    bool canLosePower = false;
    Array<Ref<Object>> dustSpawnPos;  ///< Its steam vents.
    Asset<AudioClip> sfxOpen;
    Asset<AudioClip> sfxClose;
    Asset<AudioClip> sfxSlam;
    float timer = 0;  ///< Ticks: in its state while shut or open, left to open or to shut otherwise.
    bool canForceOpen = true;
    float delayTimer = 0;  ///< Ticks in which a fresh charge neither drains nor lets it close.

    static void Describe(Description<LTPoweredDoor>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    void State_Closed();
    void State_Opening();
    void State_Open();
    void State_Closing();

    void AddPower();
    void SetLightSize();

    void SpawnDustClouds();
    void CloseSfx();
    void OpenSfx();

private:
    float PanelY() const;
    void Steam();

    Ref<SpriteRenderer> childLight;
    Ref<Animator> anim;
};

}  // namespace headlong
