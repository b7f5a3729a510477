#pragma once

#include <string_view>

#include "engine/base/enum.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

class Animator;
class AudioClip;
class BoxCollider;
class HXPlayer;
class Sprite;
class StagePlayer;

// clang-format off
/// What an item box holds. The five shields run in the order of the elements.
enum class HXItemBoxTypes {
    BOX_PETALS, BOX_CRYSTALS, BOX_CRYSTALRING, BOX_CRATE, BOX_CRATE_PETALS, BOX_WOODSHIELD, BOX_EARTHSHIELD,
    BOX_WATERSHIELD, BOX_FIRESHIELD, BOX_METALSHIELD, BOX_INVINCIBILITY, BOX_1UP, BOX_BOMB, BOX_REDCRYSTALS,
    BOX_REDCRYSTALRING, BOX_GOLDGEM,
};
DESCRIBE_ENUM(HXItemBoxTypes,
    BOX_PETALS, BOX_CRYSTALS, BOX_CRYSTALRING, BOX_CRATE, BOX_CRATE_PETALS, BOX_WOODSHIELD, BOX_EARTHSHIELD,
    BOX_WATERSHIELD, BOX_FIRESHIELD, BOX_METALSHIELD, BOX_INVINCIBILITY, BOX_1UP, BOX_BOMB, BOX_REDCRYSTALS,
    BOX_REDCRYSTALRING, BOX_GOLDGEM)
// clang-format on

/// A glass box of petals, crystals, a shield or a gold gem, which a blow breaks open. What the players wear
/// may change what it holds. A bomb box is set off by a touch instead, and blows up after a countdown.
class ItemBox final : public StageObject<ItemBox> {
public:
    HXItemBoxTypes itemType = HXItemBoxTypes::BOX_CRYSTALS;
    bool isShield = false;                        ///< A charm that a player wears chooses the element, once.
    HXPowerup requiredPowerup = HXPowerup::NONE;  ///< It is there only for a player who wears this.
    bool removeIfBomb = false;                    ///< When items turn into bombs, it goes instead.
    bool resetAnimation = false;                  ///< The next tick shows what it holds again.
    Asset<AudioClip> sfxItemBoxGet;
    Asset<AudioClip> sfxGlass;
    Asset<AudioClip> sfxBombActivate;
    Asset<AudioClip> sfxExplode;
    Array<Asset<AudioClip>> sfxShield;  ///< By element.
    Asset<Sprite> debrisSprites;        ///< Without it, no glass is thrown.

    HXObjectState state = &ItemBox::State_Idle;
    int collectableID = 0;  ///< Its number among the stage's collectables, from 1; 0 for none.
    bool requiredPowerupValidationPass = false;
    Ref<BoxCollider> boxCollider;
    Ref<Animator> animator;
    HXHitBox hbSolid;  ///< What breaks it, and what sets a bomb off, must touch this.
    float timer = 0;   ///< Ticks since it opened.
    float effectTimer = 0;
    Ref<HXBaseObject> targetObject;  ///< Who broke it, if anyone is known to have.
    float originX = 0;
    float originY = 0;
    float shakeTimer = 0;

    static void Describe(Description<ItemBox>& type);

    void Begin() override;
    void Tick() override;
    void OnActivation() override;

    void State_Idle();
    void State_Open();
    void State_Countdown();
    void State_Done();

    /// Breaks it open, whatever it is doing.
    void BoxHit();
    void Action_PlaySound(Asset<AudioClip> clip);
    /// Shows what it holds.
    void Action_SetAnimation();
    /// Who broke it, or failing that the first player within reach.
    Ref<HXPlayer> GetPlayerFromTargetObject() const;

private:
    static bool IsShieldBox(HXItemBoxTypes type);

    void CheckRequiredPowerups();
    void Twinkle();
    /// Returns false once it has gone.
    bool RewriteFor(const StagePlayer& player);
    bool WasCollectedBefore() const;
    void Become(HXItemBoxTypes type, std::string_view look);
    void ChooseShield(const StagePlayer& player);
    void InteractWithObjects();
    bool Release();
    void GrantShield();
    void SleepWhenOutOfView();
    void Shake();

    void ReleasePetals(int count, float glassSpeed);
    void ReleaseCrystals(int count, float speed);
    void ReleaseCrystalRing();
    void ReleaseShield();
    void ReleaseInvincibility();
    void ReleaseBomb();
    void ReleaseGoldGem();
};

}  // namespace headlong
