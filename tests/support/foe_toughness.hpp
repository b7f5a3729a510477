#pragma once

#include <map>
#include <string>
#include <typeindex>

#include "engine/base/ref.hpp"

namespace headlong {

class HXBaseEnemy;

/// How tough a foe is as placed, and how its bar and its turns read against that: what a newcomer who has won
/// its own fight must find again wherever the fight is fought once more.
struct FoeToughness {
    std::type_index type = typeid(void);
    float health = 0;
    std::map<std::string, float> weakPoints;  ///< By name, those of its own that pass their damage on to it.
    /// Its own described fields that name a health at which it changes its ways (`desperationAttackHealth`,
    /// `phaseCHealth`), by name.
    std::map<std::string, float> thresholds;
    float barFull = 0;  ///< 0 with no bar of its own.
    int petals = 0;

    static FoeToughness Of(const HXBaseEnemy& foe);
};

/// The first foe of the kind in the scene, switched on or not.
Ref<HXBaseEnemy> FindFoeOfKind(std::type_index type);

/// A copy of a fight is no tougher than its own, its turns come at the same share of its health, and its bar
/// reads the same: full at the start, and with as many petals where it is as tough (a lighter copy may have
/// fewer, never more).
void ExpectNoTougherThanItsOwn(const FoeToughness& copy, const FoeToughness& own);

}  // namespace headlong
