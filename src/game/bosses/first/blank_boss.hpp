#pragma once

#include "game/bosses/base/boss.hpp"

namespace headlong {

/// A sparring machine: it waits for the hero, then stands and takes blows on its core, flinching every
/// fifty, and hurts whoever runs into its armour. Beaten, it blows up and leaves its star card.
class BlankBoss final : public Boss<BlankBoss> {
public:
    static constexpr BossOptions kBoss{
        .name = "BlankBoss",
        .flinchFlash = std::nullopt,
        .weakpointTakesFlinch = true,
        .fallsWhileDying = true,
    };
    static constexpr FoeTraits kFoe{.attacks = false};  ///< It only takes blows.

    /// The fight: it only takes hits.
    void State_Intro();

protected:
    void EnterFight() override { state = &BlankBoss::State_Intro; }
};

}  // namespace headlong
