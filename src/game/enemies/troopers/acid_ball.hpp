#pragma once

#include <string>

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class HXWaterSurface;

/// A blob of acid that falls under its weight and bursts where it lands. A large one burns players of
/// another side as it flies and enemies of another side through their damage check, and splits into two
/// small ones as it bursts; a small one only bursts. A hero's shield sends either back as the hero's own.
/// Troopish lob them, and zombie troopers drop them.
class AcidBall final : public StageObject<AcidBall, HXBase360> {
public:
    static constexpr int kPoolSize = 128;
    static constexpr float kSplitTicks = 3;  ///< After it lands, the two small ones leave.
    static constexpr float kBurnDamage = 0.5f;
    static constexpr float kBurnsThroughInvincibility = -5;  ///< Ticks: it burns a player until here.

    HXObjectState state = &AcidBall::State_Default;
    std::string faction;        ///< Its thrower's: that side is never burnt.
    float explodeTimer = -1;    ///< Ticks since it burst.
    float gravityStrength = 0;  ///< Added to the vertical speed each tick, so negative pulls down.
    HXHitBox hbTouch;
    bool splitOnImpact = false;              ///< A large ball, which burns and splits.
    Ref<HXWaterSurface> targetWaterSurface;  ///< It bursts once it sinks below.
    bool checkLayersForAttacks = false;      ///< It burns and meets shields only on its own layer.
    Ref<HXBaseObject> parentObject;  ///< Who threw it, or whose shield sent it back: never hurt by it.
    bool collision = false;          ///< It has struck an enemy, or sunk, and bursts.
    Asset<AudioClip> sfxExplode;     ///< A large one's burst.

    static void Describe(Description<AcidBall>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void State_Default();
    void State_Explode();

private:
    void BurnPlayers();
    void MeetShields();

    Ref<Animator> animator;
};

}  // namespace headlong
