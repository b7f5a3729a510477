/*
 * Each beam runs through two states measured from endY, which is fixed at creation from the
 * position the caller gave. ObjectCreated sets up the fall, and Tick alone lands the beam, lifts
 * it and despawns it.
 */
#include "game/arena/arena_teleport_beam.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kLandingDrop = 40;  ///< Below where it was called: the foot of the foe it brings.
constexpr float kFallHeight = 1000;
constexpr float kFallSpeed = 20;
constexpr float kRiseSpeed = 3;
constexpr float kRiseHeight = 80;
constexpr float kLeftOfTheWorld = -50;

}  // namespace

DESCRIBE_CLASS(ArenaTeleportBeam, HXBaseObject) {
    FIELDS(sprites, sfxSpawn);
}

void ArenaTeleportBeam::CheckContent(const Node& where) const {
    // ObjectCreated and Tick index entries 0 and 1 without checking the count.
    if (sprites.Count() < 2)
        where.ReportAt("sprites", "a teleport beam needs two sprites: falling and landed");
}

void ArenaTeleportBeam::Create() {
    StageObject::Create();
    spriteRenderer = object->Get<SpriteRenderer>();
}

void ArenaTeleportBeam::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    spriteRenderer->sprite = sprites[0];
    state = STATE_FALLING;
    // endY must be taken before position.y is overwritten: called at y 200, the beam lands at 160
    // and starts at 1160, 50 ticks away at a deltaTime of 1.
    endY = position.y - kLandingDrop;
    position.y = endY + kFallHeight;
}

void ArenaTeleportBeam::Tick() {
    if (!HXStage::objectsRegistered || HXStage::IsPaused()) return;
    if (state == STATE_FALLING) {
        position.y -= kFallSpeed * HXStage::deltaTime;
        if (position.y <= endY) {
            // A step can overshoot, so the beam is put exactly on endY.
            position.y = endY;
            spriteRenderer->sprite = sprites[1];
            state = STATE_LANDED;
            HXAudio::PlaySfx(sfxSpawn);
        }
    } else {
        position.y += kRiseSpeed * HXStage::deltaTime;
        if (position.y >= endY + kRiseHeight) {
            Despawn();
            return;
        }
    }
    if (position.x < kLeftOfTheWorld) Despawn();
}

}  // namespace headlong
