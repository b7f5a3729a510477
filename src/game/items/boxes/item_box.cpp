/*
 * Runs a box that is struck open and throws out what it holds, as a state machine advanced by
 * Tick(): idle, a countdown for bombs, open, done. While idle, the players' powerups may rewrite
 * itemType, which picks the look, the sounds and the contents. A blow or a burnt fuse leads to
 * BoxHit(), and Release() then throws the contents. The field timer counts from the opening and
 * also times a shield's delay; effectTimer serves the twinkle and then the fuse, so it is zeroed
 * in between. Rewards for a player go to targetObject or, failing that, to the nearest player.
 */
#include "game/items/boxes/item_box.hpp"

#include <cmath>
#include <string_view>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/invincibility_star.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_gold_gem.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/player/element_shield.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using enum HXItemBoxTypes;
using enum HXPowerup;

enum OpeningSound { kNoSound = 0, kGlass = 1, kGet = 2, kExplode = 4, kItemGet = 8 };

/// How a box shows what it holds, and how it sounds when it opens. An empty look leaves the animator be.
struct BoxLook {
    std::string_view idle;
    std::string_view opening;
    int sounds;
};

// Indexed by the value of HXItemBoxTypes, so the rows must keep that enum's order.
constexpr FixedArray<BoxLook, 16> kLooks{{
    {"BoxPetals", "BoxPetals_Open", kGet},
    {"BoxCrystals", "BoxCrystals_Open", kGlass | kGet},
    {"BoxCrystalRing", "BoxCrystalRing_Open", kGlass | kGet},
    {"BoxCrate", "BoxCrate_Open", kGlass},
    {"BoxCrate", "BoxCrate_Open", kGlass},
    {"BoxWoodShield", "BoxWoodShield_Open", kGlass | kGet},
    {"BoxEarthShield", "BoxEarthShield_Open", kGlass | kGet},
    {"BoxWaterShield", "BoxWaterShield_Open", kGlass | kGet},
    {"BoxFireShield", "BoxFireShield_Open", kGlass | kGet},
    {"BoxMetalShield", "BoxMetalShield_Open", kGlass | kGet},
    {"BoxInvincibility", "BoxInvincibility_Open", kGlass | kGet},
    {"", "", kNoSound},
    {"BoxBomb", "BoxBomb_Open", kExplode},
    {"", "BoxRedCrystals_Open", kGlass | kGet},
    {"", "BoxRedCrystalRing_Open", kGlass | kGet},
    {"BoxGoldGem", "BoxGoldGem_Open", kGlass | kItemGet},
}};

const BoxLook& LookOf(HXItemBoxTypes type) {
    return kLooks[static_cast<int>(type)];
}

constexpr std::pair<HXPowerup, HXItemBoxTypes> kCharms[] = {
    {WOOD_CHARM, BOX_WOODSHIELD}, {EARTH_CHARM, BOX_EARTHSHIELD}, {WATER_CHARM, BOX_WATERSHIELD},
    {FIRE_CHARM, BOX_FIRESHIELD}, {METAL_CHARM, BOX_METALSHIELD},
};

constexpr float kSparklePeriod = 8;  ///< Ticks.
constexpr float kSparkleReach = 18;
constexpr float kPetalWait = 4;
constexpr float kPetalSpeed = 4;
constexpr float kCrystalStart = 6;  ///< Pixels out from the middle.
constexpr float kShieldGlassSpeed = 6;
constexpr float kShieldDelay = 30;  ///< Ticks from the opening to the shield.
// Written to the timer as a mark that the shield has been dealt with; it must be above
// kShieldDelay, or no shield would be granted.
constexpr float kShieldGranted = 300;
constexpr float kShieldFlashTicks = 15;
constexpr float kInvincibleTicks = 1200;
constexpr float kFuseLength = 2;
constexpr float kFuseBurn = 0.03f;  ///< Per tick: the countdown lasts about 67 ticks.
constexpr float kFuseSlowest = 0.25f;
constexpr float kBombShake = 15;
constexpr float kRingShake = 15;
constexpr float kPlayerReach = 1600;

}  // namespace

DESCRIBE_CLASS(ItemBox, HXBaseObject) {
    FIELDS(itemType, isShield, requiredPowerup, removeIfBomb, resetAnimation);
    FIELDS(sfxItemBoxGet, sfxGlass, sfxBombActivate, sfxExplode, sfxShield, debrisSprites);
    EVENTS(Action_PlaySound, Action_SetAnimation);
}

void ItemBox::Begin() {
    state = &ItemBox::State_Idle;
    boxCollider = object->Get<BoxCollider>();
    hbSolid = HitBoxFromCollider(boxCollider.Get(), {.grow = {4, 4}, .otherwise = {-20, 16, 20, -24}});
    animator = object->Get<Animator>();
    requiredPowerupValidationPass = false;
    const Array<Ref<Object>>& listed = HXStage::currentStage->itemList;
    // IDs count from 1, as 0 stands for a box that is not in the stage's list: the first entry
    // gets 1. An ID already set is kept.
    for (int i = 0; i < listed.Count() && collectableID == 0; ++i) {
        if (listed[i] == object) collectableID = i + 1;
    }
    StageObject::Begin();
}

void ItemBox::OnActivation() {
    StageObject::OnActivation();
    CheckRequiredPowerups();
}

void ItemBox::Tick() {
    if (!HXStage::objectsRegistered) return;
    if (resetAnimation) {
        resetAnimation = false;
        Action_SetAnimation();
    }
    state.Run(*this);
}

// Takes the box out of play when none of the players found has requiredPowerup. The verdict is
// reached once; while there are no players yet the flag stays false, and State_Idle() asks again
// on its next tick.
void ItemBox::CheckRequiredPowerups() {
    if (requiredPowerupValidationPass) return;
    if (requiredPowerup == NONE) {
        requiredPowerupValidationPass = true;
        return;
    }
    const Array<Ref<StagePlayer>> players = HXStage::FindHXPlayers(true);
    if (players.empty()) return;
    requiredPowerupValidationPass = true;
    for (const Ref<StagePlayer>& player : players) {
        if (player->IsPowerupActive(requiredPowerup)) return;
    }
    activationMode = NEVER_ACTIVE;
    if (!object->IsActive()) return;
    object->SetActive(false);
    OnDeactivation();
}

void ItemBox::State_Idle() {
    if (!requiredPowerupValidationPass) {
        CheckRequiredPowerups();
        if (!object->IsActive()) return;
    }
    // Still in its start clip with no look asked for yet, it shows its own.
    if (animator->RequestedStateName().empty() && animator->StateName() == "Box_Start") Action_SetAnimation();
    Twinkle();
    for (StagePlayer& player : StagePlayer::Active()) {
        if (state != &ItemBox::State_Idle) break;
        if (itemType == BOX_BOMB && HXCollision::CheckOOBB(*this, hbSolid, player, player.hbTouch)) {
            effectTimer = 0;
            state = &ItemBox::State_Countdown;
            animator->Play("BoxBomb_Active");
            HXAudio::PlaySfx(sfxBombActivate);
        }
        // False means that the box has despawned, so the rest of the tick is skipped.
        if (!RewriteFor(player)) return;
    }
    InteractWithObjects();
}

void ItemBox::Twinkle() {
    if (itemType != BOX_CRYSTALS && itemType != BOX_CRYSTALRING) return;
    // The timer wraps at 8 and the box glints while it is below 1, so at a deltaTime of 1 that is
    // one tick in eight.
    effectTimer = std::fmod(effectTimer + HXStage::deltaTime, kSparklePeriod);
    if (effectTimer < 1) SmallSparkle(position, kSparkleReach);
}

// Changes the contents to suit one player's powerups, and returns false if the box is gone. The
// order of the tests is the rule: a box with a collectable ID is settled first and a crystal ring
// next, so neither turns into a bomb here, and ITEMS_TO_BOMBS then outranks the petal and shield
// rules.
bool ItemBox::RewriteFor(const StagePlayer& player) {
    const bool more = player.IsPowerupActive(MORE_PETALS);
    const bool none = player.IsPowerupActive(NO_PETALS);
    if (collectableID >= 1) {
        if (WasCollectedBefore()) Become(BOX_CRYSTALS, "BoxCrystals");
        return true;
    }
    if (itemType == BOX_CRYSTALRING) {
        if (more && none) Become(BOX_REDCRYSTALRING, "BoxRedCrystalRing");
        return true;
    }
    if (player.IsPowerupActive(ITEMS_TO_BOMBS)) {
        if (removeIfBomb) {
            Despawn();
            return false;
        }
        if (itemType != BOX_BOMB && itemType != BOX_REDCRYSTALRING) Become(BOX_BOMB, "BoxBomb");
        return true;
    }
    // With both MORE_PETALS and NO_PETALS, petals become red crystals; with NO_PETALS alone, plain
    // ones. Crystals of a lone player with both turn into petals first and into red crystals on
    // the next tick.
    if (itemType == BOX_PETALS && none) {
        more ? Become(BOX_REDCRYSTALS, "BoxRedCrystals") : Become(BOX_CRYSTALS, "BoxCrystals");
    } else if (itemType == BOX_CRYSTALS && more) {
        Become(BOX_PETALS, "BoxPetals");
    } else if (itemType == BOX_CRATE_PETALS && none) {
        Become(BOX_CRATE, "BoxCrate");
    } else if (itemType == BOX_CRATE && more && !none) {
        Become(BOX_CRATE_PETALS, "BoxCrate");
    } else if (isShield) {
        ChooseShield(player);
    }
    return true;
}

bool ItemBox::WasCollectedBefore() const {
    Array<HXStageCollectables>& stages = HXSaveManager::stageCollectables;
    const int stage = HXStage::currentStage->stageID;
    if (!stages.HasIndex(stage)) return false;
    Array<std::uint8_t>& status = stages[stage].status;
    // Widened before the read, so that the slot exists even if the list was shorter. ID 3 reads
    // slot 2.
    Widen(status, collectableID + 1);
    return status[collectableID - 1] != 0;
}

void ItemBox::Become(HXItemBoxTypes type, std::string_view look) {
    itemType = type;
    animator->Play(look);
}

void ItemBox::ChooseShield(const StagePlayer& player) {
    // Cleared at once, so the choice is made for the first player to get here and is not repeated,
    // charm or no charm.
    isShield = false;
    if (player.IsPowerupActive(RAINBOW_CHARM)) {
        const int pick = static_cast<int>(BOX_WOODSHIELD) + Random::Int(0, 6);
        itemType = static_cast<HXItemBoxTypes>(pick);
        return Action_SetAnimation();
    }
    // The first charm in table order wins when several are active; with none the box keeps its
    // type.
    for (const auto& [charm, shield] : kCharms) {
        if (!player.IsPowerupActive(charm)) continue;
        itemType = shield;
        return Action_SetAnimation();
    }
}

void ItemBox::InteractWithObjects() {
    ForEachBlow(BreakTarget::ItemBox, [&](HXBaseObject& attacker, const Blow& blow) {
        if (!blow.Lands(attacker, *this, hbSolid)) return false;
        // Stored before BoxHit() because the reward goes to whoever this names. A blow without
        // credit leaves it as it was.
        if (blow.credit) targetObject = *blow.credit;
        BoxHit();
        return false;
    });
}

void ItemBox::BoxHit() {
    if (boxCollider) boxCollider->SetEnabled(false);
    // Keeps the box running out of view while it opens; SleepWhenOutOfView() puts the range back.
    activationMode = ALWAYS_ACTIVE;
    const BoxLook& look = LookOf(itemType);
    if (!look.opening.empty()) animator->Play(look.opening);
    if (look.sounds & kGlass) HXAudio::PlaySfx(sfxGlass);
    if (look.sounds & kGet) HXAudio::PlaySfx(sfxItemBoxGet);
    if (look.sounds & kExplode) HXAudio::PlaySfx(sfxExplode);
    if (look.sounds & kItemGet) HXAudio::PlaySfx(HXAudio::SFX_ITEMGET);
    timer = 0;
    state = &ItemBox::State_Open;
}

void ItemBox::Action_PlaySound(Asset<AudioClip> clip) {
    HXAudio::PlaySfx(clip);
}

void ItemBox::Action_SetAnimation() {
    const BoxLook& look = LookOf(itemType);
    if (!look.idle.empty()) animator->Play(look.idle);
}

Ref<HXPlayer> ItemBox::GetPlayerFromTargetObject() const {
    if (const Ref<HXPlayer> player = targetObject.As<HXPlayer>()) return player;
    return HXStage::FindNearestPlayer(*this, kPlayerReach);
}

void ItemBox::State_Countdown() {
    if (effectTimer > kFuseLength) {
        animator->speed = 1;
        BoxHit();
        // Has to follow BoxHit(), which sets ALWAYS_ACTIVE.
        activationMode = XY_RANGE;
    } else {
        effectTimer += kFuseBurn * HXStage::deltaTime;
        // The clip speeds up as the fuse burns, from about 0.25 to about 2.25; when the fuse runs
        // out the speed goes back to 1 for the opening clip.
        animator->speed = effectTimer + kFuseSlowest;
    }
    InteractWithObjects();
}

void ItemBox::State_Open() {
    timer += HXStage::deltaTime;
    if (Release()) state = &ItemBox::State_Done;
}

// Throws out the contents and tells State_Open() whether to move on to State_Done. After false for
// petals, it is tried again on the next tick.
bool ItemBox::Release() {
    switch (itemType) {
        case BOX_PETALS:
            // BoxHit() set the timer to 0, so at a deltaTime of 1 the petals leave on the fifth
            // tick, at 5.
            if (timer <= kPetalWait) return false;
            ReleasePetals(7, 6);
            return true;
        case BOX_CRYSTALS:
        case BOX_REDCRYSTALS: ReleaseCrystals(7, 7); return true;
        case BOX_CRATE: ReleaseCrystals(4, 10); return true;
        case BOX_CRATE_PETALS: ReleasePetals(4, 10); return true;
        case BOX_CRYSTALRING:
        case BOX_REDCRYSTALRING: ReleaseCrystalRing(); return true;
        case BOX_WOODSHIELD:
        case BOX_EARTHSHIELD:
        case BOX_WATERSHIELD:
        case BOX_FIRESHIELD:
        case BOX_METALSHIELD: ReleaseShield(); return true;
        case BOX_INVINCIBILITY: ReleaseInvincibility(); return true;
        // ReleaseBomb() sets State_Done itself, so false here does not keep the box open.
        case BOX_BOMB: ReleaseBomb(); return false;
        case BOX_GOLDGEM: ReleaseGoldGem(); return true;
        case BOX_1UP: return false;
    }
    return false;
}

void ItemBox::ReleasePetals(int count, float glassSpeed) {
    const float turn = object->Angle();
    // Seven petals go 22.5 degrees apart, (157.5 - 22.5) / 6, and the four of a crate 45 apart.
    ReleaseFan<ItemPetal>({.count = count, .turn = turn},
                          {.at = position, .speed = Vec2(kPetalSpeed), .layer = object->Layer()});
    if (itemType == BOX_CRATE_PETALS)
        GlassFan({.turn = turn}, {.at = position, .speed = glassSpeed, .sprite = debrisSprites});
}

// Each crystal gets a pair of shards in its own direction, and a full fan of seven pairs comes on
// top: 7 crystals make 14 pairs, 4 make 11. The box's rotation turns them all alike.
void ItemBox::ReleaseCrystals(int count, float speed) {
    const float turn = object->Angle();
    ForEachFanAngle({.count = count, .turn = turn}, [&](float degrees) {
        ReleasePickup<ItemCrystal>(
            {.at = position, .angle = degrees, .outward = kCrystalStart, .speed = Vec2(speed)});
        GlassPair({.at = position, .angle = degrees, .speed = speed, .sprite = debrisSprites});
    });
    GlassFan({.turn = turn}, {.at = position, .speed = speed, .sprite = debrisSprites});
}

void ItemBox::ReleaseCrystalRing() {
    constexpr float kRingRadius = 120;
    constexpr float kRingWidth = 12;
    if (const Ref<LinePulse> pulse = LinePulse::Spawn(position)) {
        pulse->spawnCrystals = true;
        pulse->maxRadius = kRingRadius;
        pulse->line->SetWidth(kRingWidth);
    }
    shakeTimer = kRingShake;
    // The resting place that Shake() jolts around; without it the jolts would add up and the box
    // would drift.
    originX = position.x;
    originY = position.y;
}

void ItemBox::ReleaseShield() {
    // The orb goes out now, but the shield itself is granted from State_Done() after kShieldDelay.
    if (const Ref<HXPlayer> player = GetPlayerFromTargetObject())
        ShieldOrb::SpawnFor(*player, *this, static_cast<int>(itemType) - static_cast<int>(BOX_WOODSHIELD));
    GlassFan({.turn = object->Angle()},
             {.at = position, .speed = kShieldGlassSpeed, .sprite = debrisSprites});
}

void ItemBox::ReleaseInvincibility() {
    const Ref<HXPlayer> player = GetPlayerFromTargetObject();
    if (!player) return;
    // Max keeps a longer invincibility from being cut short: 300 ticks left become 1200, and 1500
    // stay 1500.
    player->invincibilityTime = Max(player->invincibilityTime, kInvincibleTicks);
    player->flash.AtLeast(kInvincibleTicks);
    InvincibilityStar::SpawnOn(*player, 0);
    InvincibilityStar::SpawnOn(*player, 180);
}

void ItemBox::ReleaseBomb() {
    constexpr float kBurstAngles[] = {45, 90, 135};
    constexpr float kCrystalSpeed = 6;
    BigExplosion::Spawn(position);
    effectTimer = 0;
    state = &ItemBox::State_Done;
    HXCamera::Shake(kBombShake);
    const float turn = object->Angle();
    for (const float burstAngle : kBurstAngles) {
        const float degrees = burstAngle + turn;
        ReleasePickup<ItemCrystal>(
            {.at = position, .angle = degrees, .outward = kCrystalStart, .speed = Vec2(kCrystalSpeed)});
        GlassPair({.at = position, .angle = degrees, .speed = kShieldGlassSpeed, .sprite = debrisSprites});
    }
}

void ItemBox::ReleaseGoldGem() {
    constexpr float kGemSpeed = 7;
    constexpr float kShardBase = 6;
    constexpr float kShardSpread = 3;
    const float turn = object->Angle();
    const Ref<ItemGoldGem> gem = ReleasePickup<ItemGoldGem>(
        {.at = position, .angle = 90 + turn, .outward = kCrystalStart, .speed = Vec2(kGemSpeed)});
    if (gem) gem->collectableID = collectableID;
    // 140 degrees in 7 steps puts the eight pairs 20 degrees apart, each with its own speed
    // between 6 and 9.
    ForEachFanAngle({.count = 8, .turn = turn, .first = 20, .last = 160}, [&](float degrees) {
        const float speed = kShardBase + Random::Float(0, kShardSpread);
        GlassPair({.at = position, .angle = degrees, .speed = speed, .sprite = debrisSprites});
    });
}

void ItemBox::State_Done() {
    SleepWhenOutOfView();
    Shake();
    if (!IsShieldBox(itemType)) return;
    if (timer < kShieldDelay) timer += HXStage::deltaTime;
    // Moving the timer to 300 closes this window, so the grant is tried once, even if no player is
    // found. At a deltaTime of 1 it comes on the 30th tick after the hit.
    if (timer >= kShieldDelay && timer < kShieldGranted) {
        timer = kShieldGranted;
        GrantShield();
    }
}

void ItemBox::SleepWhenOutOfView() {
    if (activationMode != ALWAYS_ACTIVE || HXStage::IsStageObjectInRange(*this)) return;
    // An opening clip still running is left to finish first.
    if (animator->IsEnabled() && !animator->Finished()) return;
    animator->SetEnabled(false);
    activationMode = XY_RANGE;
}

void ItemBox::Shake() {
    if (shakeTimer <= 0) return;
    shakeTimer -= HXStage::deltaTime;
    // Half the ticks that are left: from 15, at a deltaTime of 1, the first jolt reaches up to 7
    // pixels on each axis and the last 0, which leaves the box at its origin.
    const float reach = shakeTimer / 2;
    const Vec2 jolt{Random::Float(-reach, reach), Random::Float(-reach, reach)};
    position = Vec2(originX, originY) + jolt;
}

void ItemBox::GrantShield() {
    const Ref<HXPlayer> player = GetPlayerFromTargetObject();
    if (!player) return;
    player->AddShieldPoints();
    player->shieldID =
        static_cast<std::uint8_t>(static_cast<int>(itemType) - static_cast<int>(BOX_WOODSHIELD));
    ShieldHit::SpawnOn(*player, kShieldFlashTicks);
    HXAudio::PlaySfx(sfxShield[player->shieldID]);
}

bool ItemBox::IsShieldBox(HXItemBoxTypes type) {
    // Relies on the shield types being neighbours in the enum, wood first and metal last, as does
    // the shield number got by subtracting BOX_WOODSHIELD.
    return type >= BOX_WOODSHIELD && type <= BOX_METALSHIELD;
}

}  // namespace headlong
