#pragma once

#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class BossWeakpoint;
class VazizaRorirav;
class Warning;
struct AnimatorController;

/// What the bar does not: a pilot of the golmech as a person, who throws boulders, drops shock bombs and
/// speaks on voice channels of its own, ducking the music as it does. It sits beside the `BossWeakpoint` of
/// the same object, which is where blows land, and which gives it its health, its flinches and its bar.
class VazizaRoriravPilot final : public Component {
public:
    static constexpr int CHANNEL_VOICE = 0;
    static constexpr int CHANNEL_ATTACKSFX = 1;
    static constexpr int CHANNEL_SFX = 2;
    static constexpr int kChannels = 3;
    static constexpr float kThrowSpeed = 12;    ///< Pixels a tick, of each of three thrown boulders,
    static constexpr float kThrowSpread = 30;   ///< degrees apart.
    static constexpr int kBurst = 6;            ///< Boulders of a burst from the crystal,
    static constexpr float kBurstSpacing = 60;  ///< degrees apart,
    static constexpr float kBurstSpeed = 20;    ///< pixels a tick.
    static constexpr float kLeaveAt = 40;       ///< Pixels out from where they leave.
    static constexpr float kBombAbove = 12;     ///< Over its feet, where its shock bomb goes off.

    bool silent = false;
    Asset<AnimatorController> rockAnimator;  ///< The look of its boulders.
    Asset<AudioClip> sfxProjectileHit;
    Ref<VazizaRorirav> golmech;
    Array<Asset<AudioClip>> vaAttack;
    Array<Asset<AudioClip>> vaHardAttack;
    Array<Asset<AudioClip>> vaSpecialA;
    Array<Asset<AudioClip>> vaSpecialB;
    Array<Asset<AudioClip>> vaHit;
    Array<Asset<AudioClip>> vaSmallHit;
    Asset<AudioClip> vaKO;
    /// What `Action_ThrowRocks` does: 0 three boulders, 1 a shock bomb, 2 nothing.
    int rockType = 0;
    Ref<Warning> boulderSign;  ///< Shown as its combo begins; down once the boulders leave.
    Array<Ref<AudioSource>> audioChannel;

    static void Describe(Description<VazizaRoriravPilot>& type);
    void CheckContent(const Node& where) const override;
    void Begin() override;
    void Tick() override;

    /// The weak point of its object, where it is hurt.
    BossWeakpoint& Weakpoint() const;

    // For its clips.
    void Action_PlayVoice(Asset<AudioClip> clip);
    void Action_PlayVoiceArray(const std::string& name);
    void Action_PlaySound(Asset<AudioClip> clip);
    void Action_PlaySoundUninterruptable(Asset<AudioClip> clip);
    void Action_Shake() {}
    void Action_WarnSparkle() {}
    void Action_ThrowRocks(int amount);
    /// Six boulders out from `source`, the first at `a` + 90 degrees.
    void Action_RaiseRocks(float a, Vec2 source);

private:
    bool Heard() const;
    void PlayOn(int channel, Asset<AudioClip> clip);
    void Throw(Vec2 from, float degrees, float speed, Asset<AudioClip> burst);
};

}  // namespace headlong
