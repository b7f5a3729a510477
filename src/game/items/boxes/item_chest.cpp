/*
 * Runs a treasure chest from its setup in the stage to the last pickup it throws. Begin checks the
 * contents against the save, then State_Idle waits for a player pressing up, an attack or a manned
 * mech, which all end in BoxHit. State_Open either fills the counters through PourOut, or holds an
 * item up until GiveItem writes it to the save and sets the crystal counter. Tick calls HandOut
 * after the current state, and HandOut empties those counters one pickup at a time, so the shower
 * goes on during State_Done.
 */
#include "game/items/boxes/item_chest.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/hud/item_name_label.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_gold_gem.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using enum HXItemChestContent;

constexpr float kOpenTicks = 30;  ///< Before a shower starts.
// Ticks from opening until what is held up goes into the save and its crystals start to come out.
constexpr float kUnlockAfter = 80;
constexpr float kRiseAt = 30;  ///< When what is held up moves over the hero's head.
constexpr float kLabelAt = 45;
constexpr float kItemRise = 80;
constexpr Vec2 kOverHead{16, 64};
constexpr Vec2 kLabelOffset{0, 120};  ///< Over what is held up.
constexpr float kSparkleEvery = 12;
constexpr float kSparkleReach = 16;
constexpr float kClearSpriteAfter = 20;
constexpr float kTopGroundSpeed = 4;  ///< A player running faster runs past.
constexpr float kPromptHeight = 100;
constexpr int kPrizeCrystals = 30;  ///< What follows an item or a vinyl.
constexpr float kSpawnOut = 6;

/// How many of each it pours out.
struct Shower {
    int crystals = 0;
    int petals = 0;
    int cores = 0;
};

constexpr Shower kTrailMix{.crystals = 10, .petals = 2, .cores = 1};
constexpr Shower kRandomShowers[] = {{.crystals = 50}, {.petals = 10}, {.cores = 5}, kTrailMix};

/// Every so many ticks, and how steeply, each kind comes out.
struct Pour {
    float interval;
    Vec2 speed;
};

// Intervals are in ticks. At a deltaTime of 1 the trail mix takes 2 * 3 + 1 * 4 + 10 * 2 = 30
// ticks.
constexpr Pour kPetalPour{3, {2, 6}};
constexpr Pour kCorePour{4, {3, 10}};
constexpr Pour kCrystalPour{2, {3, 12}};

// A gold gem is left out although PourOut handles it too: as contentsIfCollected it would be
// offered again after it was found.
bool IsShower(HXItemChestContent content) {
    return content == CRYSTALS || content == PETALS || content == CORES || content == RANDOM ||
           content == TRAIL_MIX;
}

}  // namespace

DESCRIBE_CLASS(ItemChest, HXBaseObject) {
    FIELDS(chestType, contents, contentsIfCollected, powerupType, musicID, item, itemSprite, label, sfxOpen);
    EVENTS(Action_PlaySound);
}

void ItemChest::Begin() {
    state = &ItemChest::State_Idle;
    boxCollider = object->Get<BoxCollider>();
    // The fallback touch box is the fallback solid box widened by the same 32 and 16 on each side,
    // so a player can open the chest from beside it.
    hbTouch = HitBoxFromCollider(boxCollider.Get(), {.grow = {32, 16}, .otherwise = {-64, 32, 64, -32}});
    hbSolid = HitBoxFromCollider(boxCollider.Get(), {.otherwise = {-32, 16, 32, -16}});
    animator = object->Get<Animator>();
    // This and the collectable number must be settled before SettleWhatItHolds, which may copy
    // contentsIfCollected into contents and looks the record up by that number.
    if (!IsShower(contentsIfCollected)) contentsIfCollected = RANDOM;
    collectableID = FindCollectableID();
    SettleWhatItHolds();
    StageObject::Begin();
    object->SetActive(false);
}

int ItemChest::FindCollectableID() const {
    const Array<Ref<Object>>& listed = HXStage::currentStage->itemList;
    for (int i = 0; i < listed.Count(); ++i) {
        if (listed[i] == object) return i + 1;
    }
    return 0;
}

// The record of the stage follows what the save really holds: an item that was found and lost since is
// offered again, and one that came by other means counts as found.
void ItemChest::SettleWhatItHolds() {
    Array<HXStageCollectables>& stages = HXSaveManager::stageCollectables;
    const int stage = HXStage::currentStage->stageID;
    if (!stages.HasIndex(stage)) return;
    Array<std::uint8_t>& status = stages[stage].status;
    // Comes before the lookup below, which needs an entry for each listed item: the third of three
    // reads index 2.
    Widen(status, HXStage::currentStage->itemList.Count());
    // A chest outside the list keeps the contents it was given, whatever the save holds.
    if (collectableID < 1) return;
    std::uint8_t& found = status[collectableID - 1];
    const auto vinyl = [&] { return fmt::format("Vinyl ({})", HXSaveManager::GetMusicTrackName(musicID)); };
    switch (contents) {
        case MUSIC:
        case POWERUP: {
            const bool owned = contents == MUSIC
                                   ? HXSaveManager::musicTracks[musicID]
                                   : HXSaveManager::inventory[static_cast<int>(powerupType)] != 0;
            if (owned) {
                found = 1;
                contents = contentsIfCollected;
            } else {
                found = 0;
                if (contents == MUSIC) labelMessage = vinyl();
            }
            break;
        }
        // The record itself is the only evidence for a gem, so it is read here and not rewritten.
        case GOLD_GEM:
            if (found) contents = contentsIfCollected;
            break;
        default: break;
    }
}

void ItemChest::Tick() {
    state.Run(*this);
    HandOut();
}

void ItemChest::State_Idle() {
    OfferToPlayers();
    InteractWithObjects();
}

void ItemChest::OfferToPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering()) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        player.buttonPromptAction = "Open";
        player.buttonPromptLocation = Vec3(position, 0) + Vec3(0, kPromptHeight, 0);
        player.buttonPromptTimer = 0;
        // The prompt also shows to a player in the air or running fast, but opening takes standing
        // on the ground at a speed under 4 in either direction.
        if (player.input.up && player.onGround && Abs(player.groundVel) < kTopGroundSpeed) BoxHit(&player);
    }
}

void ItemChest::InteractWithObjects() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (HXCollision::CheckOOBB(*this, hbSolid, player, player.hbAttack)) BoxHit(&player);
        // Called only while the chest is shut. With a collider, State_Open switches that off
        // instead, so an opened chest no longer blocks the way in either case.
        if (!boxCollider) Riders::SolidBoxResponse(*this, hbSolid, player);
    }
    // A mech with nobody in it opens nothing.
    for (PlayerZEV2000& mech : PlayerZEV2000::Active()) {
        if (!mech.targetPlayer || !HXCollision::CheckOOBB(mech, mech.collisionBox, *this, hbSolid)) continue;
        SparkBetween(position, mech.position, 20);
        BoxHit(mech.targetPlayer);
    }
}

// Up and a blow in one tick must not open it twice, which would leave a second display behind.
void ItemChest::BoxHit(Ref<HXPlayer> player) {
    if (state != &ItemChest::State_Idle) return;
    if (IsHeldUp()) {
        targetPlayer = player;
        if (player) {
            player->genericTimer = 0;
            player->Hold(HXPlayer::HoldFor::ItemGet);
        }
        ShowItem();
        // The first target, straight above the chest. It stays the target throughout if no player
        // is known.
        targetOffset.y = kItemRise;
    }
    // Indexed by chestType, so the order must match HXItemChestTypes: CHEST_OLD is 2 and plays
    // "Old_Open".
    constexpr std::string_view kOpenings[] = {"Common_Open", "Fancy_Open", "Old_Open"};
    animator->Play(kOpenings[static_cast<int>(chestType)]);
    state = &ItemChest::State_Open;
    HXAudio::PlaySfx(sfxOpen);
}

bool ItemChest::IsHeldUp() const {
    return contents == POWERUP || contents == MUSIC;
}

void ItemChest::ShowItem() {
    if (!item) return;
    // From here on `item` is the copy and no longer the template, so this must run only once for a
    // chest.
    item = Instantiate(item);
    item->parentObject = this;
    if (itemSprite) ItemRenderer()->sprite = itemSprite;
}

// Callers must check `item` first, as it is used here without a test.
Ref<SpriteRenderer> ItemChest::ItemRenderer() const {
    return item->childSprite ? item->childSprite : item->object->Get<SpriteRenderer>();
}

void ItemChest::Action_PlaySound(Asset<AudioClip> clip) {
    HXAudio::PlaySfx(clip);
}

void ItemChest::State_Open() {
    // The timer and the counters move only while Tick runs, so an opened chest asks to stay active
    // until it has finished.
    activationMode = ALWAYS_ACTIVE;
    if (boxCollider) boxCollider->SetEnabled(false);
    timer += HXStage::deltaTime;
    if (!IsHeldUp()) {
        if (timer > kOpenTicks) PourOut();
        return;
    }
    HoldItemUp();
    // Tested from the latest time to the earliest. With the rise first, a known player would
    // satisfy it on every tick from 30 on, and the label due at 45 would never appear.
    if (timer > kUnlockAfter) return GiveItem();
    if (timer >= kLabelAt && !labelMessage.empty()) return NameItem();
    if (timer >= kRiseAt && targetPlayer) targetOffset = targetPlayer->position - position + kOverHead;
}

void ItemChest::HoldItemUp() {
    if (!item) return;
    // Each tick covers a tenth of the remaining way, which gives a soft stop. From 0 towards 80
    // the offset goes 8, 15.2, 21.68. As the target is renewed each tick, the item also follows a
    // moving player.
    item->xOffset = (targetOffset.x + 9 * item->xOffset) / 10;
    item->yOffset = (targetOffset.y + 9 * item->yOffset) / 10;
    sparkleTimer += HXStage::deltaTime;
    if (sparkleTimer <= kSparkleEvery) return;
    sparkleTimer = 0;
    SmallSparkle(Vec2(item->object->Position()), kSparkleReach);
}

void ItemChest::GiveItem() {
    if (contents == POWERUP) {
        std::uint8_t& owned = HXSaveManager::inventory[static_cast<int>(powerupType)];
        // Raises 0 to 1 but leaves a higher count alone, so 3 stays 3.
        owned = Max(owned, 1);
    } else {
        HXSaveManager::musicTracks[musicID] = true;
    }
    crystals = kPrizeCrystals;
    RecordAsFound();
    timer = 0;
    state = &ItemChest::State_Done;
}

// Looked for again, and written only when found: a chest that is no collectable has no entry.
void ItemChest::RecordAsFound() const {
    Array<HXStageCollectables>& stages = HXSaveManager::stageCollectables;
    const int stage = HXStage::currentStage->stageID;
    const int listed = FindCollectableID();
    if (listed < 1 || !stages.HasIndex(stage)) return;
    Array<std::uint8_t>& status = stages[stage].status;
    if (!status.HasIndex(listed - 1)) return;
    if (status[listed - 1] == 0) status[listed - 1] = 1;
}

void ItemChest::NameItem() {
    if (labelObj) labelObj->RequestDestroy();
    if (label) {
        labelObj = Instantiate(label);
        labelObj->object->SetPosition(position + kLabelOffset);
        labelObj->itemName = labelMessage;
        labelObj->ItemLabelExpired.Subscribe(this, &ItemChest::OnItemLabelExpired);
    }
    // Cleared even without a label template. Otherwise State_Open would return here on every tick,
    // and the item would stop following the player.
    labelMessage.clear();
}

void ItemChest::OnItemLabelExpired(ItemNameLabel& expired) {
    expired.ItemLabelExpired.Unsubscribe(this);
    // Only the current label is forgotten, so an older one that expires late does not drop its
    // successor.
    if (labelObj == &expired) labelObj = nullptr;
}

void ItemChest::PourOut() {
    Shower shower;
    switch (contents) {
        case CRYSTALS: shower = {.crystals = 50}; break;
        case PETALS: shower = {.petals = 10}; break;
        case GOLD_GEM: {
            shower = {.crystals = kPrizeCrystals};
            const Ref<ItemGoldGem> gem = ReleasePickup<ItemGoldGem>(
                {.at = position, .angle = 90 + object->Angle(), .outward = kSpawnOut, .speed = Vec2(7)});
            // RecordAsFound is not called for a gem. The gem carries the chest's number instead.
            if (gem) gem->collectableID = collectableID;
            break;
        }
        case CORES: shower = {.cores = 5}; break;
        case RANDOM: shower = Random::Pick(kRandomShowers); break;
        case TRAIL_MIX: shower = kTrailMix; break;
        case POWERUP:
        // Not reached from State_Open, which sends these two to GiveItem.
        case MUSIC: break;
    }
    crystals = shower.crystals;
    petals = shower.petals;
    cores = shower.cores;
    timer = 0;
    state = &ItemChest::State_Done;
    HXAudio::PlaySfx(HXAudio::SFX_ITEMGET);
}

// Petals come first, then cores, then crystals, each kind at its own pace.
void ItemChest::HandOut() {
    // Checked on every tick while petals are left, so equipping it in mid-shower turns the rest
    // into crystals: 7 petals left and 10 crystals make 17.
    if (petals >= 1 && HXSaveManager::PowerupEquipped(HXPowerup::NO_PETALS)) {
        crystals += petals;
        petals = 0;
    }
    // Points at the counter to draw from, so one decrement below serves all three kinds. It is
    // null when nothing is left, and then the timer stands still too.
    int* pending = petals >= 1 ? &petals : cores >= 1 ? &cores : crystals >= 1 ? &crystals : nullptr;
    if (!pending) return;
    const Pour& pour = pending == &petals ? kPetalPour : pending == &cores ? kCorePour : kCrystalPour;
    itemAddTimer += HXStage::deltaTime;
    if (itemAddTimer < pour.interval) return;
    // Subtracts rather than resets, so the time left over counts towards the next pickup and the
    // pace holds when deltaTime is uneven.
    itemAddTimer -= pour.interval;
    --*pending;
    const Release release{.at = position,
                          .angle = Random::Float(22.5f, 157.5f) + object->Angle(),
                          .outward = kSpawnOut,
                          .speed = pour.speed};
    if (pending == &petals) {
        Release onLayer = release;
        onLayer.layer = object->Layer();
        ReleasePickup<ItemPetal>(onLayer);
    } else if (pending == &cores) {
        ReleasePickup<ItemCore>(release);
    } else {
        ReleasePickup<ItemCrystal>(release);
    }
}

void ItemChest::State_Done() {
    if (timer < kClearSpriteAfter) {
        timer += HXStage::deltaTime;
        return;
    }
    // For other contents `item` was never copied and may still be the template, whose sprite must
    // not be cleared.
    if (item && IsHeldUp()) ItemRenderer()->sprite = nullptr;
}

void ItemChest::WhenEnabled() {
    StageObject::WhenEnabled();
    ShowLabel(true);
}

void ItemChest::WhenDisabled() {
    StageObject::WhenDisabled();
    ShowLabel(false);
}

// The label is an object of its own, and its text another, so both have to be switched along with
// the chest.
void ItemChest::ShowLabel(bool shown) const {
    if (!labelObj) return;
    labelObj->object->SetActive(shown);
    if (labelObj->itemTextObj) labelObj->itemTextObj->SetActive(shown);
}

}  // namespace headlong
