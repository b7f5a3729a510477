#pragma once

#include <vector>

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;

/// A squat water creature that holds up a bubble ringed by spikes. The spikes circle the bubble without
/// pause, hurting whoever they touch; every few seconds it blows the bubble up, pushing the ring out, and the
/// next time lets it down again. Beaten, it flashes a moment and bursts, firing every spike outwards.
class WaterHopper final : public RegularEnemy<WaterHopper> {
public:
    static constexpr EnemyOptions kEnemy{
        .flashesParts = true,
        .death = DeathForm::Own,
        .reward = Reward::Shade,
    };
    /// It never falls, so it stands on the floor, and stays where it is, reaching no farther than its ring of
    /// spikes.
    static constexpr EnemyTraits kTraits{.above = -16, .ahead = 20};
    static constexpr float kSpikeDamage = 0.5f;

    Ref<Object> bubble;   ///< Its child, round which the spikes circle.
    Ref<Object> pfSpike;  ///< A template, copied once for each spike.
    int numberOfSpikes = 8;
    float bubbleGrowthAmount = 1;  ///< Of the bubble's scale, grown by a blow; and of the growing's speed.
    Asset<AnimatorController> projectileAnimator;  ///< Of the spikes it fires as it bursts.
    Asset<AudioClip> sfxProjectileHit;

    float bubbleScale = 1;
    float bubbleAngle = 0;  ///< Degrees, of the ring, in [0, 360).
    bool grow = false;      ///< The coming or current blow grows the bubble, else lets it down.
    std::vector<Ref<Object>> spikes;
    std::vector<HXHitBox> hbSpike;

    static void Describe(Description<WaterHopper>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_Grow();

    void SpikeUpdate();

protected:
    void DeathStep() override;

private:
    float SpikeAngle(int spike) const;
    void FireSpikes();
};

}  // namespace headlong
