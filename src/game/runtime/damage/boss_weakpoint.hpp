#pragma once

#include "game/runtime/damage/hit_flash.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

class Renderer;

/// The part of a boss or a machine that can be hurt. What it loses, its parent loses too, but no more than
/// the weak point had: once knocked out, it takes and passes on nothing.
class BossWeakpoint final : public StageObject<BossWeakpoint, HXBaseEnemy> {
public:
    Ref<HXBaseEnemy> parentObject;
    Asset<AudioClip> sfxBlock;
    Asset<AudioClip> sfxKO;
    /// Its glow, which shows the player where to strike: shown while a blow would hurt it, hidden while it is
    /// shut, stunned after a flinch or knocked out.
    Ref<Object> glow;

    /// Run for each attack that it survives. A parent adds `{this, &Boss::Action_Flinch}`.
    std::vector<HXObjectState> damageActions;

    bool KO = false;
    float initialHealth = 0;  ///< Its health when it last passed damage on.
    HitFlash flash;  ///< Its own blows'; a flash longer than a blow's is a flinch's, which it does not show.
    Ref<Renderer> render;  ///< What flashes: the nearest renderer on or above its object.

    static void Describe(Description<BossWeakpoint>& type);

    void Begin() override;
    void Tick() override;

    DamageResult ApplyDamageDirectly(const DirectDamage& direct) override;
    bool CheckCustomDamageInstanceRegisteringConditions(const CustomDamageInstance&) const override {
        return invincibility <= 0;
    }

    void TransferDamageToParentObject();
    /// A blow would hurt it now.
    bool IsOpen() const;

private:
    void React(DamageResult result);
    void KnockOut();
    void UpdateFlash();
};

}  // namespace headlong
