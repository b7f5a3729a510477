#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

class AudioClip;
class HXMovingPlatform;
class SASwitch;

/// A Dovedu imp that hides beside a push switch or a weighted platform. Once a hero has pushed the switch or
/// ridden the platform down far enough, it teleports in, shakes with effort and drives it back to where it
/// started, then vanishes to wait for the next time. It can be struck only while it is out, and leaves
/// nothing when beaten.
class DoveduMischief final : public RegularEnemy<DoveduMischief> {
public:
    static constexpr EnemyOptions kEnemy{.flashesParts = true,
                                         .killInvincibility = 60,
                                         .killKeepsTimer = true,
                                         .death = DeathForm::Own,
                                         .reward = Reward::None,
                                         .ignoresFreeze = true};
    /// As its owner sends it out, for the sweep of every enemy.
    static void SendOut(EnemyBase& enemy);
    /// Harmless: it only heaves back what a hero has ridden down, and teleports away when beaten.
    static constexpr EnemyTraits kTraits{
        .harmless = true, .traceless = true, .sendOut = &DoveduMischief::SendOut};
    /// A weighted platform rests at this phase and sinks towards 0 while ridden.
    static constexpr float kPlatformRest = 180;
    static constexpr float kPlatformTrigger = 150;  ///< Thirty units of sinking.
    static constexpr float kPushRamp = 0.05f;       ///< Of the push factor, per tick.
    static constexpr float kPushFactorMax = 1.1f;   ///< Against a rider it wins by a tenth of the sinking.
    static constexpr float kShakeSpeed = 70;        ///< Degrees per tick.
    static constexpr float kTeleportTicks = 10;     ///< To appear and to vanish.
    static constexpr float kBlinkEvery = 4;
    static constexpr float kDeathTeleport = 40;
    static constexpr float kDeathEnd = 50;
    static constexpr float kSwitchRest = 30;       ///< Ticks with the switch home before it leaves.
    static constexpr float kSwitchSoundEvery = 8;  ///< Ticks of pushing between the switch's grinds.
    static constexpr float kSwitchShake = 5;

    Ref<HXBaseObject> targetObject;
    Ref<Object> body;     ///< Shown only while it is out.
    Vec2 shakeIntensity;  ///< Half the shake either way, pixels.
    Asset<AudioClip> sfxTeleport;
    float switchMoveDistance = 32;    ///< Pixels a switch is pushed from its start before it comes out.
    float switchMoveVelocity = 1.5f;  ///< Pixels per tick at which it pushes the switch home.

    Ref<SASwitch> targetSwitch;  ///< Watched before any platform.
    Ref<HXMovingPlatform> targetPlatform;
    Vec2 startOffset;          ///< Local; the middle of the shake.
    float shakeOffset = 0;     ///< Degrees.
    bool genericFlag = false;  ///< Its death's last teleport has gone out.

    static void Describe(Description<DoveduMischief>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;

    void State_Default();
    void State_Appear();
    void State_Active();
    void State_Retreat();

    void Teleport();
    void Shake();

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;

private:
    bool Triggered() const;
    void ComeOut();
    void PushBack();
    void DriveBack();
    void Depart();
    void Show(bool out);
};

}  // namespace headlong
