#pragma once

#include "game/runtime/character_body.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/stage/hx_object_pool.hpp"
#include "game/save/hx_character_id.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

enum class HXPlayerKOStatus { ALIVE, RECOVERING, KO, KO_CRUSH, KO_FALL, KO_PSEUDOCRUSH };

/// The part of a player that the runtime, the camera and the saves work with. The playable character
/// derives from it, so they need not know that class.
class StagePlayer : public HXBase360, public CharacterBody {
public:
    static constexpr int SHIELD_FIRE = 3;
    static constexpr std::string_view kFirstPlayerName = "Player 1";

    HXCharacterID characterID = HXCharacterID::ZERIV;
    HXPlayerKOStatus koStatus = HXPlayerKOStatus::ALIVE;
    float health = 0;  ///< In petals.
    float healthMax = 0;
    float energy = 0;  ///< Up to 100.
    float energyRecoverRate = 0;
    std::uint8_t lives = 0;
    int crystals = 0;       ///< Still needed for the next life.
    int extraLifeCost = 0;  ///< What `crystals` starts from.
    int totalCrystals = 0;
    int crystalsToPetalDrop = 0;
    int cores = 0;
    std::uint8_t shieldID = 0;  ///< Its element.
    int shieldHealth = 0;       ///< 0 for no shield.
    bool hasSpecialItem = false;
    Array<HXPowerup> powerups;

    HXHitBox hbTouch;           ///< What zones, items and gimmicks test against.
    bool manualCamera = false;  ///< Something else is steering the camera's look, so it does not look ahead.

    static void Describe(Description<StagePlayer>& type);

    StagePlayer() : CharacterBody(static_cast<HXBaseObject&>(*this)) {}

    /// The active players, whatever their class.
    static ActiveRange<StagePlayer> Active();

    bool IsKOd(bool excludePseudoStates = false) const;
    bool IsKOdOrRecovering(bool excludePseudoStates = false) const;
    bool IsKOdUnrecoverably(bool excludePseudoStates = false) const;
    bool IsPowerupActive(HXPowerup powerup) const { return powerups.Contains(powerup); }

    /// It reads the first player's bindings again, after something else has steered it.
    virtual void RestoreInput() = 0;
    /// The reward of a fire shield: a petal that flies to it.
    virtual void DropPetal() = 0;
    /// The bonus on the HUD, and the two stars.
    virtual void ShowExtraLife() = 0;
    virtual std::string_view CurrentAnimation() const = 0;
};

}  // namespace headlong
