#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/gimmicks/respawn_watch.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class HXPlayer;

/// A bar that sags under whoever hangs from it, creaks, sheds dust, and after its fall time breaks away and
/// falls. It comes back once its start has been out of sight.
class FragileHangBar final : public StageObject<FragileHangBar> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kRegrabTicks = 50;
    static constexpr float kDustEvery = 5;

    HXObjectState state;
    HXHitBox hbBar;
    HXHitBox hbBackup;
    float hbPlayerOffset = 0;  ///< Of the hanging player below the bar.
    float fallTime = 100;      ///< Ticks of hanging, over all grabs, before it breaks.
    float fallTimeStart = 0;
    float maxMoveDist = 32;  ///< Of the sag, in pixels.
    float fallSpeed = 5;
    float fallAngleSpeed = 15;
    Array<Vec2> dustPoints;  ///< From the bar.
    Vec2 startPos;
    Ref<HXPlayer> targetPlayer;
    float dustTimer = 50;
    bool respawnEnabled = true;
    Asset<AudioClip> sfxGrab;
    Asset<AudioClip> sfxFall;
    Asset<AudioClip> sfxCreak;
    bool creaked = false;
    float dismountTime = 0;

    static void Describe(Description<FragileHangBar>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Fall();
    void State_Inactive();
    void Action_Dismount(bool jumped);

private:
    void Grab();
    void Sag(HXPlayer& rider);
    void ShedDust();
    void Reappear();

    RespawnWatch respawn;
};

}  // namespace headlong
