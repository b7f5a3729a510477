/*
 * Lets a gem bob and glint in place until a player takes it, then records it in the save and spins
 * it away. Tick runs the shared MagnetPickup state and adds the glint; Idle looks for players
 * before it hovers. Taking leads to Action_Get, which marks the stage's list, raises the total and
 * starts the spin that Collected carries to its end.
 */
#include "game/items/pickups/item_gold_gem.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kHoverHeight = 8;
constexpr float kHoverTurn = 2;  ///< Degrees per tick.
constexpr float kGlintCycle = 8;
constexpr float kGlintScatter = 18;

}  // namespace

DESCRIBE_CLASS(ItemGoldGem, MagnetPickup) {
    FIELDS(collectableID, sfxGemCollect, sfxGemBlink);
    EVENTS(Action_Get);
}

void ItemGoldGem::ObjectCreated() {
    ResetMagnet();
    allowFloatPositions = false;
    if (object->Parent()) object->SetParent(nullptr);
    start = {};
    angle = floatTimer = 0;
    activationMode = ALWAYS_ACTIVE;
}

void ItemGoldGem::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
    Glint();
}

void ItemGoldGem::Idle() {
    CheckPlayers();
    // CheckPlayers may just have started a flight or the collect effect, and hovering then would
    // overwrite the height that the new state controls.
    if (state == &ItemGoldGem::State_Idle) Hover();
}

// The first still moment gives the middle of the hover.
void ItemGoldGem::Hover() {
    // A zero `start` means that no middle has been noted yet, which is why ObjectCreated clears
    // it.
    if (start == Vec2()) {
        start = Vec2(object->Position());
        return;
    }
    position.y = start.y + kHoverHeight * SinDeg(floatTimer);
    // At 2 degrees a tick, one full bob of 8 pixels up and down takes 180 ticks.
    floatTimer += kHoverTurn * HXStage::deltaTime;
    if (floatTimer >= 360) floatTimer -= 360;
}

void ItemGoldGem::Glint() {
    effectTimer = Wrap(effectTimer + HXStage::deltaTime, kGlintCycle);
    // The timer runs from 0 to 8 and sparkles below 1, so at a deltaTime of 1 that is one tick in
    // eight.
    if (effectTimer >= 1) return;
    Sparkle::SpawnSmall(position + Scatter(kGlintScatter));
}

// A gem of no listed number, from a box or chest that has none, still counts.
void ItemGoldGem::Action_Get() {
    if (collectableID > 0) {
        Array<std::uint8_t>& taken = HXSaveManager::stageCollectables[HXStage::currentStage->stageID].status;
        Widen(taken, collectableID);
        // Numbers start at 1 and entries at 0, so gem 3 marks entry 2. An entry that already holds
        // another status keeps it.
        if (taken[collectableID - 1] == 0) taken[collectableID - 1] = 1;
    }
    if (HXSaveManager::totalGoldGems < kMostGems) ++HXSaveManager::totalGoldGems;
    StartSpinOut(*animator, "GoldBit", sfxGemCollect);
}

void ItemGoldGem::Collected() {
    SpinOut(sfxGemBlink);
}

}  // namespace headlong
