#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class Sprite;
class SpriteRenderer;

/// A great spinning drill bit hidden in a wall, floor or ceiling. On its cycle it creeps out throwing up
/// grit as a warning, shoots out along its heading, stays while its spin runs down and draws back. A player
/// who stays on its point for a few ticks is hurt; one who stands on it while it spins fast skids.
class PHDrillbit final : public StageObject<PHDrillbit> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kWarningSpin = 2;  ///< Frames of its spin per tick while it moves.
    static constexpr float kSkidSpin = 1;     ///< Faster than this, it makes who stands on it skid.

    HXObjectState state = &PHDrillbit::State_Default;
    float delay = 0;        ///< Ticks of waiting in each cycle.
    float delayOffset = 0;  ///< Where its first cycle starts, against other bits.
    float holdLength = 0;   ///< Ticks out.
    float distance = -300;  ///< How far back in the wall it hides.
    float outSpeed = 10;    ///< Pixels per tick.
    float inSpeed = 8;
    Array<Asset<Sprite>> frames;  ///< Of the spin.
    Asset<Sprite> digSprite;
    float digOffset = 0;  ///< From home along its heading, where the grit flies from.
    HXHitBox hbSpike;
    int element = HXResources::ELEMENT_METAL;
    float soundRange = 0;  ///< Beyond the view, where it is still heard.
    Asset<AudioClip> sfxOut;
    Asset<AudioClip> sfxIn;
    float warningOffset = 30;  ///< Ticks of the creeping warning.
    float damageDelayMax = 4;  ///< Ticks of touching before it hurts.

    bool playSounds = false;
    Vec2 start;
    float offset = 0;  ///< How far out it is along its heading.
    float turnSpeed = 0;
    float turnOffset = 0;
    float genericTimer = 0;
    float digTimer = 0;
    float damageDelay = 0;
    bool soundPlayed = false;

    static void Describe(Description<PHDrillbit>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();

private:
    void Spin();
    void Place();
    void TouchPlayers();
    void Warn();
    void ThrowGrit();
    void ComeOut();
    void DrawBack();

    Array<Ref<SpriteRenderer>> childRenderer;
    Ref<Collider> colliderDrill;
};

}  // namespace headlong
