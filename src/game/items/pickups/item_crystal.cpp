/*
 * Counts a crystal for the player who takes it and lets a red one restore a little health.
 * ObjectCreated clears a pooled copy and picks its colour, Release may then send it falling, and
 * the shared states of MagnetPickup call back into Idle, Take, Visited and Collected. Take does
 * the counting and healing, then passes to Action_Get, which starts the effect that Collected runs
 * until the crystal despawns.
 */
#include "game/items/pickups/item_crystal.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/heart.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

using enum HXPowerup;

constexpr float kRedHeal = 0.1f;
constexpr float kHeartScatter = 24;

bool TurnsCrystalsRed(const HXPlayer& player) {
    return player.IsPowerupActive(MORE_PETALS) && player.IsPowerupActive(NO_PETALS);
}

}  // namespace

DESCRIBE_CLASS(ItemCrystal, MagnetPickup) {
    FIELDS(redCrystal, sfxCrystalGet);
}

Ref<ItemCrystal> ItemCrystal::Release(Vec2 at, Vec2 velocity) {
    const Ref<ItemCrystal> crystal = Spawn(at);
    if (!crystal) return nullptr;
    // ObjectCreated zeroes the velocity and sets the idle state, so both are written once Spawn
    // has handed the copy out.
    crystal->velocity = velocity;
    crystal->state = velocity == Vec2() ? &ItemCrystal::State_ReleasedInAir : &ItemCrystal::State_Released;
    return crystal;
}

void ItemCrystal::Begin() {
    spinAngle = 0;
    isValidatedInObjectList = false;
    StageObject::Begin();
}

void ItemCrystal::ObjectCreated() {
    velocity = platformVelocity = {};
    ResetMagnet();
    spinAngle = spinVelocity = spinTimer = 0;
    state = &ItemCrystal::State_Idle;
    activationMode = ALWAYS_ACTIVE;
    allowFloatPositions = false;
    if (object->Parent()) object->SetParent(nullptr);
    const Ref<HXPlayer> player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    redCrystal = player && TurnsCrystalsRed(*player);
    ShowColour();
}

void ItemCrystal::Tick() {
    // Asked again each tick until the check succeeds; Begin clears the flag for the next use.
    if (!isValidatedInObjectList && HXStage::objectsRegistered)
        isValidatedInObjectList = HXStage::ValidateStageListPos(this);
    state.Run(*this);
}

void ItemCrystal::Idle() {
    if (redCrystal) animator->Play("RedCrystal");
    CheckPlayers();
}

void ItemCrystal::Take(HXPlayer& player) {
    HXSaveManager::AddCrystal(player);
    if (redCrystal && player.health < player.healthMax && !player.IsPowerupActive(ONE_HIT_KO)) {
        player.health += kRedHeal;
        Heart::Spawn(position + Scatter(kHeartScatter));
    }
    Action_Get();
}

void ItemCrystal::Visited(HXPlayer& player) {
    // Turning red is one-way: the colour stays, even if the powerups end, until ObjectCreated
    // chooses again.
    if (redCrystal || !TurnsCrystalsRed(player)) return;
    redCrystal = true;
    ShowColour();
}

void ItemCrystal::Action_Get() {
    constexpr float kSpinTicks = 15;
    constexpr float kSpinSpeed = 8;
    activationMode = ALWAYS_ACTIVE;
    Detach();
    Sparkle::Spawn(position);
    spinTimer = kSpinTicks;
    spinAngle = Random::Float(0, 180);
    spinVelocity = kSpinSpeed;
    animator->Play("CrystalBit");
    HXAudio::PlayCollectibleSfx(sfxCrystalGet);
    state = &ItemCrystal::State_Collected;
}

void ItemCrystal::Collected() {
    constexpr float kSpinSlowing = 0.075f;
    constexpr float kSpinTurn = 24;
    // At a deltaTime of 1 the heading turns 24 degrees a tick for 15 ticks, 360 in all, so the
    // crystal flies one loop from a random heading while its speed drops from 8 to about 6.9.
    velocity = Vec2(SinDeg(spinAngle), -CosDeg(spinAngle)) * spinVelocity;
    if (spinVelocity > 0) spinVelocity -= kSpinSlowing * HXStage::deltaTime;
    position += velocity * HXStage::deltaTime;
    spinAngle += kSpinTurn * HXStage::deltaTime;
    spinTimer -= HXStage::deltaTime;
    if (spinTimer > 0) return;
    Sparkle::Spawn(position);
    Despawn();
}

void ItemCrystal::ShowColour() {
    animator->Play(redCrystal ? "RedCrystal" : "Crystal");
}

}  // namespace headlong
