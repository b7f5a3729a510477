#pragma once

#include "game/bosses/diravid/diravid_base.hpp"

namespace headlong {

/// The train machine's door, on a ramp halfway along the road: it rolls up and down the slope, fires its
/// laser at a hero well below it and rockets at one nearer, and holds its drill ready to send down the ramp.
/// It leaves no card; whatever is authored to pass it breaks it at once, its panels flying apart with it.
class DiravidDoor final : public Boss<DiravidDoor, DiravidBase> {
public:
    static constexpr DeathMarks kMarks{.start = 70, .bigBlasts = 70, .climax = 180, .reward = 270};
    static constexpr BossOptions kBoss{.name = "DiravidDoor",
                                       .facing = BossFacing::None,
                                       .flinchStep = 25,
                                       .flinchFlash = 60,
                                       .marks = kMarks,
                                       .leavesShade = true,
                                       .hurtsByTouch = false,
                                       .slowsOnKnockOut = false,
                                       .freezesWhileHeld = true,
                                       .blinks = false};
    static constexpr FoeTraits kFoe{.leavesStarCard = false};  ///< The stage goes on past it.
    static constexpr float kDrillDamage = 40;
    static constexpr float kKOReach = 100;     ///< Behind its start, where what passes breaks it.
    static constexpr float kLaserReach = 100;  ///< A hero further below it than this draws the laser.

    float moveRange = 0;  ///< Half its patrol, along the ramp.
    Ref<Object> instantKOObject;
    Ref<Object> drillHotspot;         ///< Where it holds its drill.
    Array<Ref<Object>> doorSegments;  ///< Its panels, solid until it breaks.

    static void Describe(Description<DiravidDoor>& type);
    void CheckContent(const Node& where) const override;

    void State_Patrol();
    void State_Laser();
    void State_Missile();

protected:
    float DrillDamage() const override { return kDrillDamage; }
    float RecoilSign() const override { return 1; }
    void MoveParts() override;
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void FightStep();
    bool Passed() const;
    void HoldDrill();
    void LaunchDrill();
    void Patrol();
};

}  // namespace headlong
