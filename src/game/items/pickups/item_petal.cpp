/*
 * Carries a taken petal from the stage to the petal display and gives its reward on arrival, not
 * on touch. Take converts the position from stage to view coordinates and sets a fixed velocity;
 * Collected moves it until it passes the display's height; Arrive then heals, adds energy or gives
 * a crystal. Until it is taken, the states of MagnetPickup move it, and `magnetDelay` can start
 * its flight to a player.
 */
#include "game/items/pickups/item_petal.hpp"

#include <utility>

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/crystal_bonus.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/heart.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using enum HXPowerup;

constexpr int kStageLayer = 8;
constexpr float kHudPull = -0.046875f;  ///< Of the distance to the petal display, per tick.
constexpr float kLeastHudSpeed = 1.5f;
constexpr float kHeal = 0.5f;
constexpr float kEnergyPerRecovery = 10;
constexpr float kHeartScatter = 24;
constexpr float kNearestPlayerRange = 100000;

// A petal at full health becomes a crystal bonus, and those that come soon after one another stack downward.
constexpr float kBonusTicks = 40;
constexpr float kBonusShown = 20;
constexpr int kBonusRows = 14;
constexpr Vec2 kBonusTopRow{32, -64};
constexpr float kBonusRowHeight = 16;

}  // namespace

DESCRIBE_CLASS(ItemPetal, MagnetPickup) {
    FIELDS(petalFrames, pfCrystal, disappearIfNoPetals, sfxPetalGet1, sfxPetalGet2, magnetDelay);
}

void ItemPetal::Create() {
    StageObject::Create();
    petalRenderer = object->Get<SpriteRenderer>();
}

void ItemPetal::Begin() {
    // PickupBox returns this box in place of the base's `hbItem`, so touch is tested against it.
    hbTouch = HXHitBox::Around(20, 20);
    StageObject::Begin();
}

void ItemPetal::ObjectCreated() {
    activationMode = XY_RANGE;
    state = &ItemPetal::State_Idle;
    object->SetLayer(kStageLayer);
    collisionLayer = object->LayerMask();
    ResetMagnet();
    magnetDelay = 0;
    velocity = platformVelocity = {};
    allowFloatPositions = false;
    if (object->Parent()) object->SetParent(nullptr);
}

void ItemPetal::Tick() {
    // The frame number is shared by the whole stage, so `petalFrames` needs an entry for each
    // value it can take.
    if (petalRenderer) petalRenderer->sprite = petalFrames[static_cast<int>(HXStage::petalFrame)];
    if (magnetDelay > 0) {
        magnetDelay -= HXStage::deltaTime;
        // Runs once, on the tick that brings the delay to 0 or below, and before the state, so the
        // flight's first step falls in the same tick. SetMagnetic ignores the call if no player
        // was found or the petal already has a target.
        if (magnetDelay <= 0) SetMagnetic(HXStage::FindNearestPlayer(*this, kNearestPlayerRange));
    }
    state.Run(*this);
}

// A player who wears no petals never takes one: it turns into a crystal, or vanishes, before it can be taken.
bool ItemPetal::LeavesBefore(HXPlayer& player) {
    if (!player.IsPowerupActive(NO_PETALS)) return false;
    if (!disappearIfNoPetals) HXStage::InstantiateHXBaseObject(pfCrystal, {.at = position});
    Despawn();
    // Tells CheckPlayers to stop at once, since the petal has despawned and must not be offered to
    // further players.
    return true;
}

void ItemPetal::Take(HXPlayer& player) {
    const HXCamera& camera = *HXCamera::stageCamera;
    playerClassRef = player;
    Detach();
    // Both speeds are worked out before `position` is rewritten below, as they need its stage
    // coordinates. At zoom 1, a petal 320 pixels right of the display gets 320 * -0.046875 = -15 a
    // tick and arrives in about 21 ticks. The limits keep it moving left and up by at least 1.5,
    // so it passes the display's height wherever it was taken.
    velocity.x = Min((position.x - camera.left - kHudTarget.x) * kHudPull / camera.zoom, -kLeastHudSpeed);
    velocity.y = Max((position.y - camera.top - kHudTarget.y) * kHudPull / camera.zoom, kLeastHudSpeed);
    object->SetLayer(kHudLayer);
    position = Vec2(position.x - camera.left, position.y - camera.top) / camera.zoom;
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlayCollectibleSfx(sfxPetalGet1);
    state = &ItemPetal::State_Collected;
    // The action is emptied before it runs, so one that sets a new `collectAction` does not have
    // it wiped afterwards.
    if (collectAction) std::exchange(collectAction, nullptr).Run(*this);
}

void ItemPetal::Collected() {
    position += velocity * HXStage::deltaTime;
    // Height alone decides the arrival; the sideways position is not tested.
    if (position.y <= kHudTarget.y) return;
    Arrive(*playerClassRef);
}

void ItemPetal::Arrive(HXPlayer& player) {
    // Tested before the knockout: a player at full health, or under ONE_HIT_KO, gets a crystal and
    // no health. Otherwise a heal stops at the maximum, so 3.75 of 4 becomes 4 and not 4.25.
    if (player.health >= player.healthMax || player.IsPowerupActive(ONE_HIT_KO)) {
        GiveCrystal(player);
    } else if (player.IsKOd()) {
        player.energy += kEnergyPerRecovery * player.energyRecoverRate;
    } else {
        player.health = Min(player.health + kHeal, player.healthMax);
    }
    HXAudio::PlayCollectibleSfx(sfxPetalGet2);
    for (int i = 0; i < 2; ++i) {
        if (const Ref<Heart> heart = Heart::Spawn(position + Scatter(kHeartScatter)))
            heart->object->SetLayer(kHudLayer);
    }
    Despawn();
}

void ItemPetal::GiveCrystal(HXPlayer& player) {
    HXSaveManager::AddCrystal(player);
    player.crystalBonusTimer = kBonusTicks;
    // Row 0 sits at y -64 and row 13 at -64 - 16 * 13 = -272; the next bonus starts again at the
    // top.
    const Vec2 row = kBonusTopRow - Vec2(0, kBonusRowHeight * static_cast<float>(player.crystalBonus));
    if (const Ref<CrystalBonus> bonus = CrystalBonus::Spawn(row)) bonus->duration = kBonusShown;
    player.crystalBonus = (player.crystalBonus + 1) % kBonusRows;
}

}  // namespace headlong
