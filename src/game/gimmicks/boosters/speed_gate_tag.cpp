/*
 * Waits where it was dropped while its parent's bonus runs, then flies back and pays out as a
 * crystal. Until bonusBarTimer runs out, State_Default refreshes the start point and the wait;
 * after that Return counts returnDelay up and glides to the parent. AddCrystal hands over to
 * State_Collected, which swirls the crystal away and despawns it.
 */
#include "game/gimmicks/boosters/speed_gate_tag.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(SpeedGateTag, HXBaseObject) {
    FIELDS(tagLimitPerPlayer, sfxTag, sfxCrystalGet);
}

void SpeedGateTag::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    object->SetAngle(90 * Round(Random::Float(0, 40)));
    object->Get<Animator>()->Play("Default");
    isReturning = false;
    genericTimer = 0;
    state = &SpeedGateTag::State_Default;
    HXAudio::PlaySfx(sfxTag);
}

void SpeedGateTag::State_Default() {
    // Return and AddCrystal read the parent without a check of their own, so this one has to come
    // first.
    if (!parentObject) return Despawn();
    if (isReturning) return Return();
    start = Vec2(object->Position());
    returnThreshold = 2.0f * parentObject->bonusTags;
    isReturning = parentObject->bonusBarTimer <= 0;
    // With a limit of 100 and 103 tags out, numbers 1 and 2 cash in here (2 + 100 < 103) and
    // number 3 stays.
    if (returnDelay / 2 + tagLimitPerPlayer < parentObject->bonusTags) AddCrystal();
}

void SpeedGateTag::Return() {
    // With 10 tags out the threshold is 20: number 10 starts at once, number 1 has 18 ticks to
    // wait.
    if (returnDelay < returnThreshold) {
        returnDelay += HXStage::deltaTime;
        return;
    }
    genericTimer += 0.1f * HXStage::deltaTime;
    // The goal is read afresh each tick, so it follows a moving parent and arrives after about ten
    // ticks.
    position = Lerp(start, parentObject->position, genericTimer);
    if (genericTimer < 1) return;
    --parentObject->bonusTags;
    AddCrystal();
}

void SpeedGateTag::AddCrystal() {
    position = parentObject->position + Scatter(16);
    HXSaveManager::AddCrystal(*parentObject);
    parentObject->energy -=
        5 * parentObject->energyRecoverRate;  // It counts as a crystal, but gives no energy.
    spinTimer = 15;
    spinAngle = Random::Float(0, 180);
    spinVelocity = 8;
    object->Get<Animator>()->Play("CrystalBit");
    HXAudio::PlaySfx(sfxCrystalGet);
    state = &SpeedGateTag::State_Collected;
}

// Over its 15 ticks the heading turns 15 * 24 = 360 degrees while the speed falls from 8 to about
// 6.9, so it flies one loop that tightens slightly.
void SpeedGateTag::State_Collected() {
    velocity = Direction(spinAngle - 90) * spinVelocity;
    if (spinVelocity > 0) spinVelocity -= 0.075f * HXStage::deltaTime;
    position += velocity * HXStage::deltaTime;
    spinAngle += 24 * HXStage::deltaTime;
    spinTimer -= HXStage::deltaTime;
    if (spinTimer > 0) return;
    Sparkle::Spawn(position);
    Despawn();
}

}  // namespace headlong
