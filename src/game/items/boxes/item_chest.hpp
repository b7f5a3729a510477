#pragma once

#include <string>

#include "engine/base/enum.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {

class Animator;
class AudioClip;
class BoxCollider;
class HXChildSprite;
class HXPlayer;
class ItemNameLabel;
class Sprite;
class SpriteRenderer;

enum class HXItemChestContent { CRYSTALS, PETALS, GOLD_GEM, POWERUP, MUSIC, CORES, RANDOM, TRAIL_MIX };
DESCRIBE_ENUM(HXItemChestContent, CRYSTALS, PETALS, GOLD_GEM, POWERUP, MUSIC, CORES, RANDOM, TRAIL_MIX)

/// How a chest looks, and so how it opens.
enum class HXItemChestTypes { CHEST_COMMON, CHEST_FANCY, CHEST_OLD };
DESCRIBE_ENUM(HXItemChestTypes, CHEST_COMMON, CHEST_FANCY, CHEST_OLD)

/// A treasure chest, opened by pressing up at it or by a blow. It pours out crystals, petals or cores, or
/// holds a gold gem, an item or a vinyl. Those three are the stage's collectables: once the save has them,
/// the chest gives `contentsIfCollected` instead.
class ItemChest final : public StageObject<ItemChest> {
public:
    HXItemChestTypes chestType = HXItemChestTypes::CHEST_COMMON;
    HXItemChestContent contents = HXItemChestContent::CRYSTALS;
    /// Only a shower of things: crystals, petals, cores, random or trail mix. Anything else counts as random.
    HXItemChestContent contentsIfCollected = HXItemChestContent::RANDOM;
    HXPowerup powerupType = HXPowerup::NONE;
    int musicID = 0;           ///< An `HXMusicTrack`.
    Ref<HXChildSprite> item;   ///< The template of what is held up, then what is shown.
    Asset<Sprite> itemSprite;  ///< What it shows.
    Ref<ItemNameLabel> label;  ///< The template of the label that names a vinyl.
    Asset<AudioClip> sfxOpen;

    HXObjectState state = &ItemChest::State_Idle;
    Ref<ItemNameLabel> labelObj;
    std::string labelMessage;  ///< What the label will say, if anything.
    int collectableID = 0;     ///< Its number among the stage's collectables, from 1; 0 for none.
    HXHitBox hbSolid;          ///< Its body.
    HXHitBox hbTouch;          ///< Where a player can open it.
    Ref<BoxCollider> boxCollider;
    Ref<Animator> animator;
    float timer = 0;  ///< Ticks since it opened, then since it gave what it held.
    Ref<HXPlayer> targetPlayer;
    Vec2 targetOffset;  ///< Where what is held up floats to, from the chest.
    int crystals = 0;   ///< Still to come out.
    int petals = 0;
    int cores = 0;
    float sparkleTimer = 0;
    float itemAddTimer = 0;

    static void Describe(Description<ItemChest>& type);

    void Begin() override;
    void Tick() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    void State_Idle();
    void State_Open();
    void State_Done();

    /// Opens it for that player, if it is still shut.
    void BoxHit(Ref<HXPlayer> player);
    void Action_PlaySound(Asset<AudioClip> clip);
    void OnItemLabelExpired(ItemNameLabel& expired);

private:
    bool IsHeldUp() const;
    int FindCollectableID() const;
    void SettleWhatItHolds();
    void OfferToPlayers();
    void InteractWithObjects();
    void ShowItem();
    void HoldItemUp();
    void GiveItem();
    void RecordAsFound() const;
    void NameItem();
    void PourOut();
    void HandOut();
    void ShowLabel(bool shown) const;
    Ref<SpriteRenderer> ItemRenderer() const;
};

}  // namespace headlong
