#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;

/// A ball of lightning that flies to its height, stands up as a bolt, sweeps sideways and shrinks away.
/// Its children are the bolt, 128 pixels high, and its top and bottom caps.
class LightningBolt final : public StageObject<LightningBolt> {
public:
    static constexpr int kPoolSize = 8;

    float lightningHeight = 64;  ///< From its middle to either end.
    float targetY = 0;           ///< Of its top.
    float targetX = 0;
    bool invertOnStart = false;  ///< It first flies against the way that it will sweep.
    Asset<AudioClip> sfxStart;
    Asset<AudioClip> sfxElectricity;
    HXHitBox hbLightning;

    static void Describe(Description<LightningBolt>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    void State_Travel();
    void State_Grow();
    void State_Sweep();
    void State_Shrink();
    void Stretch(float newLength);
    void HurtPlayers();

    HXObjectState state;
    Ref<AudioSource> audioChannel;
    float length = 0;  ///< The scale of the bolt.
};

}  // namespace headlong
