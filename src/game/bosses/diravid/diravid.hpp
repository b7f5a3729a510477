#pragma once

#include "game/bosses/diravid/diravid_base.hpp"

namespace headlong {

class BGScrollTrigger;
class HXConveyor;
class SpriteScroller;

/// The train machine, fought on the racing road: the scenery streams past, the belt of the road drags the
/// hero back, and the machine rolls after, blowing flames out behind it, firing its laser and its rockets in
/// turn, and launching its drill from its jaw for the hero to catch and ride back into it. Each flinch makes
/// it fall back by the length of the train, or catch up again and set the roadside guns firing. A hero who
/// lands on its roof is thrown on over its face, to the road where its drill comes. Its card flies ahead of
/// where it stood, to the road where the hero fights.
class Diravid final : public Boss<Diravid, DiravidBase> {
public:
    static constexpr BossOptions kBoss{.name = "Diravid",
                                       .facing = BossFacing::DrawnRight,
                                       .flinchInvincibility = 210,
                                       .flinchFlash = 210,
                                       .starCardOffset = {600, -40},
                                       .hurtsByTouch = false,
                                       .freezesWhileHeld = true,
                                       .blinks = false};
    static constexpr float kDrillDamage = 25;
    static constexpr float kAhead = 1000;  ///< How far ahead of it the hero starts the fight.
    static constexpr float kBehind = 320;  ///< And behind, beyond the train.
    static constexpr float kAttackReach = 200;

    float trainLength = 0;  ///< How far it falls back at a flinch.
    Ref<BGScrollTrigger> backgroundScroller;
    Array<Ref<SpriteScroller>> spriteScrollers;
    Ref<HXConveyor> conveyor;
    float spriteScrollSpeed = -15;  ///< Pixels per tick, of the scenery in the fight.
    float conveyorSpeed = -12;
    int nextAttack = 0;  ///< 0 for the laser.

    static void Describe(Description<Diravid>& type);

    void State_Intro();
    void State_SelectAttack();
    void State_Laser();
    void State_Missile();

protected:
    float DrillDamage() const override { return kDrillDamage; }
    float RecoilSign() const override { return -1; }
    void MoveParts() override;
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void OnFlinch() override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;

private:
    void FightStep();
    void LaunchDrill();
    void RollAlong();
};

}  // namespace headlong
