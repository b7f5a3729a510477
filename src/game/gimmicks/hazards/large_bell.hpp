#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

class AudioClip;
class AudioSource;

/// A great hanging bell. A hit or a blast rings it and swings it; the first ring shakes loose the crystals
/// or petals caught inside it.
class LargeBell final : public StageObject<LargeBell, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kWidestSwing = 60;  ///< Degrees.

    bool containsCrystals = false;
    bool containsPetals = false;
    Asset<AudioClip> sfxHit;
    Ref<AudioSource> audioChannel;

    static void Describe(Description<LargeBell>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

    void Action_ReleaseCrystals();
    void Action_ReleasePetals();

private:
    void Ring();
    void Swing();
    void CheckExplosions();
};

}  // namespace headlong
