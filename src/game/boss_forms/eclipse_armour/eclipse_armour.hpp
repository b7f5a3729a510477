#pragma once

#include "game/bosses/base/boss.hpp"

namespace headlong {

/// Dizuz's empty armour, fought last: a suit that turns on the hero, lunges and slams the floor, hurting
/// whoever it meets as it strikes. Between its slams it stands, a still suit that a hero can walk up to: only
/// the core in its chest, its weak point, takes blows; every other blow clinks off.
/// It flinches every 50 of its health. Beaten, it blows apart and leaves the stage's star card where it was
/// placed. Woken by the fight before it, it turns on the hero at once, wherever they stand; placed alone, it
/// waits for a hero within `activationRange`. Either way it first rises for `kRiseTicks` under a warning the
/// size of its body, its touch harmless, so that a hero who stands at it as it wakes has time to step away.
class EclipseArmour final : public Boss<EclipseArmour> {
public:
    static constexpr BossOptions kBoss{.name = "ArmoredDizuz",
                                       .activationRange = 400,
                                       .flinchStep = 50,
                                       .weakpointTakesFlinch = true,
                                       .fallsWhileDying = true};
    /// Its clips give it its lunges and slams; it has no attack states.
    static constexpr FoeTraits kFoe{.attacks = false, .statesLeftAlone = 1};

    static constexpr float kLungeBraking = 0.4f;  ///< Pixels a tick, a tick.
    static constexpr float kSlamShake = 12;
    static constexpr float kLungeLength = 80;    ///< Pixels, of a lunge at 8 a tick braking to a stop.
    static constexpr float kGauntletReach = 64;  ///< Pixels before it, that its slam strikes.
    static constexpr float kSlamSignHeight = 96;
    /// From its wake to its first blow and the first touch that hurts.
    static constexpr float kRiseTicks = 60;

    float lungeRange = 320;  ///< Pixels to either side of where it was placed that its lunges reach.
    Asset<AudioClip> sfxSlam;

    static void Describe(Description<EclipseArmour>& type);
    void CheckContent(const Node& where) const override;

    /// Stands still under its warning, its touch harmless, then fights; its core takes blows meanwhile.
    void State_Rise();
    void State_Fight();

    // For its clips.
    void Action_FaceTarget();
    /// As its gauntlet rears: a warning on the floor that its lunge and slam will strike, for `ticks`.
    void Action_WarnSlam(float ticks);
    /// Throws itself forward at `speed` pixels a tick, braking to a stop; its touch hurts from here
    void Action_Lunge(float speed);
    void Action_Slam();
    /// until it stands again.
    void Action_Stand() { striking = false; }

protected:
    void SetUp() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    bool TouchHurts() const override { return state != &EclipseArmour::State_Rise && striking; }

private:
    bool handedOver = false;  ///< Parked until the fight before it ends.
    bool striking = false;    ///< From its lunge until it stands again.
};

}  // namespace headlong
