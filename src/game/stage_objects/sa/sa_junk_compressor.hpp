#pragma once

#include "engine/base/asset.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;

/// The junk line's compressor: it catches a hero who touches it, rolls them into a ball, shakes, and shoots
/// them straight down. It swallows any debris that falls into it.
class SAJunkCompressor final : public StageObject<SAJunkCompressor> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;  ///< Where it catches.
    Asset<AudioClip> sfxTouch;
    Asset<AudioClip> sfxLaunch;
    Vec2 start;
    float shakeTimer = 0;        ///< Ticks of shaking left.
    Ref<HXPlayer> targetPlayer;  ///< Caught, and not yet out of its box.

    static void Describe(Description<SAJunkCompressor>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

private:
    void CatchPlayers();
    void Shake();
    void Launch();
    void SwallowDebris();

    RideHold hold;
};

}  // namespace headlong
