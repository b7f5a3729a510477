/*
 * Holds the hero's movement figures and what changes them: water, speed shoes, the penalty on
 * energy recovery and the attack modifiers. `DefaultStats` is the common base. Leaving water and
 * putting on speed shoes both start from it again, so repeated changes don't pile up.
 */
#include "game/player/hx_player.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"
#include "game/save/items.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

// Deceleration is left out because `Retune` doesn't copy it.
constexpr MoveStats kInWater{.topSpeed = 6,
                             .acceleration = 0.0853125f,
                             .airAceleration = 0.170625f,
                             .jumpStrength = 9,
                             .jumpRelease = 3};

/// The five stats that water changes.
void Retune(MoveStats& stats, const MoveStats& to) {
    stats.topSpeed = to.topSpeed;
    stats.acceleration = to.acceleration;
    stats.airAceleration = to.airAceleration;
    stats.jumpStrength = to.jumpStrength;
    stats.jumpRelease = to.jumpRelease;
}

}  // namespace

MoveStats HXPlayer::DefaultStats(HXCharacterID id) {
    const float acceleration = id == RERIR ? 0.09f : 0.110625f;
    return {.topSpeed = id == DIZIRADAV ? 15 : 7.5f,
            .acceleration = acceleration,
            .deceleration = id == DIZIRADAV ? 0.080625f : acceleration,
            .airAceleration = 0.22125f,
            .jumpStrength = id == VADOD ? 12 : 10.5f,
            .jumpRelease = 4.5f};
}

void HXPlayer::ApplyWaterForces() {
    jumpAbilityFlag = false;
    CharacterBody::ApplyWaterForces({.effort = state == &HXPlayer::State_Zeriv_Cyclone ? 0.5f : 1,
                                     .swims = state != &HXPlayer::State_Vadod_Wall});
}

void HXPlayer::Action_SetWaterFlag(Ref<HXBaseObject> surface, bool autoJump) {
    // A null or inactive surface means leaving the water.
    const bool enters = surface && surface->IsActiveAndEnabled();
    targetWaterSurface = surface;
    Retune(*this, enters ? kInWater : DefaultStats(characterID));
    // The waiting partner is retuned too, so that a swap brings in stats that fit the same
    // surroundings.
    if (hasSwapCharacter) Retune(swapStats, enters ? kInWater : DefaultStats(swapCharacterID));
    if (enters) velocity.y /= 2;
    if (enters || state != &HXPlayer::State_Swimming) return;

    if (onGround) {
        state = &HXPlayer::State_Ground;
        return;
    }
    // Holding up or jump leaves the water at 9 or more. Otherwise a rise above 2 loses 7 but keeps
    // at least 2: 10 becomes 3, and 5 becomes 2.
    if (autoJump && (input.up || input.jumpHold)) {
        velocity.y = Max(velocity.y, 9);
    } else if (autoJump && velocity.y > 2) {
        velocity.y = Max(velocity.y - 7, 2);
    }
    StartFalling({});
    jumpReleaseFlag = jumpAbilityFlag = false;
}

void HXPlayer::Action_SpeedShoes(float multiplier) {
    const MoveStats usual = DefaultStats(characterID);
    acceleration = usual.acceleration * multiplier;
    deceleration = usual.deceleration * multiplier;
    airAceleration = usual.airAceleration * multiplier;
    // The potion is added, not multiplied: a multiplier of 2 at level 3 gives 2.15.
    speedMultiplier = multiplier + 0.05f * PotionLevel(Items::POTION_SPEED_UP);
    Action_RerirEnergyReset(false);
    Action_RerirRune();
}

void HXPlayer::Energy_Restore(float amount) {
    // Returning at full energy keeps the sparkle to the moment of filling up.
    if (energy >= kFullEnergy) return;
    energy = Min(energy + amount, kFullEnergy);
    if (energy == kFullEnergy) Effect_Regen_Sparkle();
}

void HXPlayer::CalculateEnergyRecoverRateMultiplier() {
    constexpr float kHighPenaltyMultiplier = 0.7f;
    constexpr float SINGLE_EnergyRecoverPenaltyScore_PowerModifier = 0.75f;
    if (!Is(ZERIV) && !IsVadod(characterID)) return;
    // Zeriv recovers at the full rate up to a score of 8 and at 0.7 from 32. A score of 20 is
    // halfway, and 0.5 to the power 0.75 is about 0.59, which gives about 0.82.
    const float penalty = Is(ZERIV) ? InverseLerp(8, 32, energyRecoverPenaltyScore)
                                    : InverseLerp(6, 40, energyRecoverPenaltyScore);
    energyRecoverRateMultiplier =
        Lerp(1, kHighPenaltyMultiplier,
             std::pow(Clamp01(penalty), SINGLE_EnergyRecoverPenaltyScore_PowerModifier));
}

float HXPlayer::GetAttackModifier() const {
    // Bonuses add up before the armour halves them: 1.2 with potion level 2 is 1.28, or 0.64 under
    // armour.
    float modifier = IsPowerupActive(HXPowerup::ATTACK_UP) ? 1.2f : 1;
    modifier += 0.04f * PotionLevel(Items::POTION_ATTACK_UP);
    if (lives == 0 && IsPowerupActive(HXPowerup::PAYBACK_RING)) modifier += 0.25f;
    return IsPowerupActive(HXPowerup::ENEMY_ARMOR) ? modifier / 2 : modifier;
}

float HXPlayer::ShotModifier() const {
    // Armour halves a shot a second time, so 1.28 ends as 0.32.
    return GetAttackModifier() / (IsPowerupActive(HXPowerup::ENEMY_ARMOR) ? 2 : 1);
}

}  // namespace headlong
