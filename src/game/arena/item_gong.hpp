#pragma once

#include "engine/math/color.hpp"
#include "game/enemies/base/regular_enemy.hpp"
#include "game/items/effects/harmless_target.hpp"

namespace headlong {

class ArenaHomeRun;

/// A gong on the home-run field. Struck by the flying hero it scores a tenth of its points and is knocked
/// spinning; where it lands it scores the rest and bursts into confetti, then waits off the field until the
/// next round sets it up again. It keeps moving while the game is paused.
class ItemGong final : public RegularEnemy<ItemGong> {
public:
    static constexpr EnemyOptions kEnemy{
        .flashMaterial = HarmlessTarget::kFlashMaterial,
        .death = DeathForm::Own,
        .reward = Reward::None,
    };
    /// Harmless: the home run's targets only hang there to be knocked down.
    static constexpr EnemyTraits kTraits{.harmless = true};
    static constexpr int kKnockShare = 10;  ///< The knock scores this fraction of `pointsToGive`.

    Ref<ArenaHomeRun> homeRunParent;
    int pointsToGive = 0;
    Asset<Sprite> confettiSprite;
    Color confettiColor = kWhite;

    bool readyToReset = false;

    static void Describe(Description<ItemGong>& type);

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }

    void State_Default() { InteractWithObjects(); }
    /// Off the field, until `readyToReset`.
    void State_Inactive();

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;

private:
    void Land();

    HarmlessTarget home;
};

}  // namespace headlong
