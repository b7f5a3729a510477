/*
 * Moves one bolt through four states in a row: travel, grow, sweep and shrink, each of which hands
 * over by changing the state that Tick runs. The spawner's velocity and targets decide when each
 * state ends. All changes of length go through Stretch, which keeps the picture, the caps and the
 * hit box in step. Players are hurt from growth onwards, but not in travel.
 */
#include "game/items/effects/lightning_bolt.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kUnitHeight = 64;
constexpr float kHalfWidth = 16;

}  // namespace

DESCRIBE_CLASS(LightningBolt, HXBaseObject) {
    FIELDS(lightningHeight, sfxStart, sfxElectricity);
}

void LightningBolt::Begin() {
    audioChannel = AudioCheck::CreateSource("LightningBoltAudioSource", object);
    audioChannel->clip = sfxElectricity;
    audioChannel->loop = true;
    StageObject::Begin();
}

void LightningBolt::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    invertOnStart = false;
    state = &LightningBolt::State_Travel;
    Stretch(0);
    HXAudio::PlaySfx(sfxStart);
}

void LightningBolt::Tick() {
    state.Run(*this);
    audioChannel->volume = HXSaveManager::volumeSfx;
}

void LightningBolt::State_Travel() {
    // The inverted approach has a fixed speed of 8 and leaves velocity.x alone, so the sweep still
    // goes the spawner's way.
    const float backwards = velocity.x == 0 ? 0 : -8 * Sign(velocity.x);
    position += Vec2(invertOnStart ? backwards : velocity.x, velocity.y) * HXStage::deltaTime;
    const float level = targetY - lightningHeight;
    // The product turns from negative to zero or more once the bolt reaches the level, whether it
    // flies up or down. Going up at 5 towards 100, a height of 98 gives -10 and 103 gives 15.
    if (velocity.y == 0 || (position.y - level) * velocity.y < 0) return;
    position.y = level;
    state = &LightningBolt::State_Grow;
    // Every active bolt falls silent before this one plays, so the loops don't pile up.
    for (const LightningBolt& bolt : Active()) bolt.audioChannel->Stop();
    audioChannel->Play();
}

void LightningBolt::State_Grow() {
    const float fullLength = lightningHeight / kUnitHeight;
    Stretch(Min(length + 0.05f * HXStage::deltaTime, fullLength));
    // The exact comparison holds because Min returns fullLength itself at the end.
    if (length == fullLength) state = &LightningBolt::State_Sweep;
    HurtPlayers();
}

void LightningBolt::State_Sweep() {
    position.x += velocity.x * HXStage::deltaTime;
    if ((position.x - targetX) * velocity.x > 0) state = &LightningBolt::State_Shrink;
    HurtPlayers();
}

void LightningBolt::State_Shrink() {
    Stretch(Max(length - 0.03f * HXStage::deltaTime, 0));
    position.x += velocity.x * HXStage::deltaTime;
    if (length > 0) return HurtPlayers();
    audioChannel->Stop();
    Despawn();
}

void LightningBolt::Stretch(float newLength) {
    length = newLength;
    // At length 1 the caps sit 72 from the middle and the box reaches 88.
    const float capHeight = length > 0 ? kUnitHeight * length + 8 : 0;
    object->Child(0)->SetLocalScale(1, length, 1);
    object->Child(1)->SetLocalPosition(0, capHeight, -1);
    object->Child(2)->SetLocalPosition(0, -capHeight, -1);
    hbLightning = HXHitBox::Around(kHalfWidth, capHeight + kHalfWidth);
}

void LightningBolt::HurtPlayers() {
    ForEachVulnerableTouching(*this, hbLightning, [&](HXPlayer& player) {
        PendingHurt{.damage = 1, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_METAL}.On(
            player, HurtSource::Box(*this, hbLightning));
        player.Action_HitSpark(*this);
        HXSaveManager::previousBoss = "StormSlider";
    });
}

}  // namespace headlong
