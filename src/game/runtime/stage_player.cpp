/*
 * Lists a player's fields for the class description, finds the active players and answers the
 * knock-out queries. The queries nest: IsKOdOrRecovering adds one status to IsKOd, which adds one
 * to IsKOdUnrecoverably, so a status added to the last counts in all three.
 */
#include "game/runtime/stage_player.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/stage/stage_registry.hpp"

namespace headlong {

DESCRIBE_CLASS(StagePlayer, HXBase360) {
    FIELDS(hbTouch, characterID, health, healthMax, energy, energyRecoverRate, lives, crystals,
           extraLifeCost);
    FIELDS(shieldID, shieldHealth, hasSpecialItem, powerups, topSpeed);
}

ActiveRange<StagePlayer> StagePlayer::Active() {
    static const ClassInfo& playerClass = ClassInfo::Of(typeid(StagePlayer));
    // Kept between calls and handed to FindDerivedType each time.
    static int classID = -1;
    return StageRegistry::ForEach<StagePlayer>(StageRegistry::FindDerivedType(playerClass, classID));
}

bool StagePlayer::IsKOd(bool excludePseudoStates) const {
    return koStatus == HXPlayerKOStatus::KO || IsKOdUnrecoverably(excludePseudoStates);
}

bool StagePlayer::IsKOdOrRecovering(bool excludePseudoStates) const {
    return koStatus == HXPlayerKOStatus::RECOVERING || IsKOd(excludePseudoStates);
}

bool StagePlayer::IsKOdUnrecoverably(bool excludePseudoStates) const {
    using enum HXPlayerKOStatus;
    return koStatus == KO_CRUSH || koStatus == KO_FALL ||
           (koStatus == KO_PSEUDOCRUSH && !excludePseudoStates);
}

}  // namespace headlong
