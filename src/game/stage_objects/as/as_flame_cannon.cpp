/*
 * Drives a flame cannon round a loop of three states: it slides down and waits, runs along its
 * track burning, then slides back up and returns to its start. `start` holds the hidden position,
 * and the states measure their heights and distances from it. In a run the flame is cut against
 * blockers before players are tested, so the shortened hit box decides who burns. After the state
 * has moved the body, the tick hands that movement to the solid body, which deals with players
 * touching it.
 */
#include "game/stage_objects/as/as_flame_cannon.hpp"

#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/solid_body.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/as/as_block_door_key.hpp"

namespace headlong {
namespace {

constexpr float kSlide = 3;           ///< Pixels per tick, down out of the ceiling and back.
constexpr float kShortenedWait = 60;  ///< Ticks of `offset` that shorten the first wait.
constexpr float kPuffEvery = 2;       ///< Ticks, of smoke and of sparks.
constexpr float kShake = 4;
constexpr float kKeyClearance = 32;  ///< Pixels between a key's top and the cut flame's end.
constexpr float kShieldClearance = 16;
constexpr float kBurnKnock = 5;
constexpr float kBurnLift = 3;
constexpr float kBurnStun = 3;
constexpr float kRehitWindow =
    54;  ///< Ticks of invincibility left at most, when a reeling player burns again.

}  // namespace

DESCRIBE_CLASS(ASFlameCannon, HXBaseObject) {
    FIELDS(hbTouch, startDelay, offset, moveSpeed, distance, particle, flameSprites, deactivateAtEnd,
           soundRange, sfxCannon);
}

void ASFlameCannon::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    // The end of a run is tested on the side that `distance` points to, so a `distance` of -256
    // needs a negative `moveSpeed` to get there.
    if (distance == 0)
        where.ReportAt("distance", "a `distance` of 0 burns on for ever, and never goes back up");
    else if ((distance > 0) != (moveSpeed > 0))
        where.ReportAt("distance", "`distance` runs against `moveSpeed`: the run never ends");
}

void ASFlameCannon::Begin() {
    audioChannel = AudioCheck::CreateSource("ASFlameCannonAudioSource", object);
    audioChannel->clip = sfxCannon;
    audioChannel->playOnEnable = false;
    if (flameSprites) flameSprites->SetActive(false);
    // The full length has to be kept apart, because CutTheFlame overwrites `hbTouch.bottom` on the
    // ticks of a run.
    flameHeight = hbTouch.bottom;
    const Vec3 placed = object->Position();
    // The authored height is where it burns; it begins 96 pixels above that.
    start = {placed.x, placed.y + kRise};
    position = start;
    state = &ASFlameCannon::State_Appear;
    colliderPlatform = object->Get<Collider>();
    hbSolid = SolidBody::SolidBoxOf(*object);
    // An `offset` of 90 with a `moveSpeed` of 2 takes 60 ticks off the first wait and puts the
    // cannon 30 * 2 = 60 pixels along its track. `start.x` is left alone, so the run still ends at
    // the same place and later rounds begin at the track's start.
    genericTimer += Min(offset, kShortenedWait);
    position.x += Max(offset - kShortenedWait, 0.0f) * moveSpeed;
    object->SetPosition({position.x, position.y, placed.z});
    StageObject::Begin();
}

void ASFlameCannon::Tick() {
    if (HXStage::IsPaused() || !HXStage::objectsRegistered) return;
    playSounds = IsHeard();
    audioChannel->volume = HXSaveManager::volumeSfx;
    // Taken before the state runs, so that the difference below is the whole movement of this
    // tick.
    const Vec2 old = position;
    state.Run(*this);
    UpdateTransform();
    SolidBody{.body = *this, .platform = colliderPlatform, .solid = hbSolid}.MeetPlayers(position - old);
}

bool ASFlameCannon::IsHeard() const {
    const Ref<HXCamera>& camera = HXCamera::stageCamera;
    if (!camera) return false;
    const float r = soundRange;
    return camera->left - r <= position.x && position.x <= camera->right + r &&
           camera->bottom - r <= position.y && position.y <= camera->top + r;
}

void ASFlameCannon::SmokeParticles() {
    particleTimer += HXStage::deltaTime;
    if (particleTimer < kPuffEvery) return;
    particleTimer = 0;
    Dust::Blow(
        {.at = {position.x + Random::Float(-8, 8), position.y}, .velocity = {0, Random::Float(-8, -5)}});
}

void ASFlameCannon::State_Appear() {
    SmokeParticles();
    position.y = Max(position.y - kSlide * HXStage::deltaTime, start.y - kRise);
    genericTimer += HXStage::deltaTime;
    if (genericTimer < startDelay) return;
    genericTimer = 0;
    hbTouch.enabled = true;
    // The slide needs 96 / 3 = 32 ticks, but a short `startDelay` or a large `offset` can end the
    // wait sooner. This puts the burner at its burning height in either case.
    position.y = start.y - kRise;
    state = &ASFlameCannon::State_Move;
}

void ASFlameCannon::State_Move() {
    position.x += moveSpeed * HXStage::deltaTime;
    // Leaves before the flame is tested, so no one burns on the tick that ends the run.
    if (RunIsOver()) return EndRun();
    ThrowSparks();
    Roar();
    CutTheFlame();
    for (HXPlayer& player : HXPlayer::Active()) {
        // A player whose wall is this cannon's own body is spared. The first test matters when the
        // cannon has no collider: two empty references would match and spare everyone who touches
        // no wall.
        if (player.colliderWall && player.colliderWall == colliderPlatform) continue;
        if (player.IsKOdUnrecoverably()) continue;
        if (HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) Burn(player);
    }
}

bool ASFlameCannon::RunIsOver() const {
    return (distance > 0 && position.x >= start.x + distance) ||
           (distance < 0 && position.x <= start.x + distance);
}

void ASFlameCannon::EndRun() {
    // Removes the overshoot of the last step, so the cannon goes up at exactly the same spot each
    // round.
    position.x = start.x + distance;
    particleTimer = genericTimer = soundTimer = 0;
    if (flameSprites) flameSprites->SetActive(false);
    hbTouch.enabled = false;
    state = &ASFlameCannon::State_Hide;
}

// From the end of the flame as it was cut on the last tick.
void ASFlameCannon::ThrowSparks() {
    particleTimer += HXStage::deltaTime;
    if (particleTimer < kPuffEvery) return;
    particleTimer = 0;
    const float turn = object->Angle();
    const Vec2 at{position.x, position.y + hbTouch.bottom};
    for (const auto [speed, heading] : {std::pair{4.0f, 45.0f}, std::pair{8.0f, 135.0f}}) {
        const Ref<Glass> spark = Glass::Spawn(at);
        if (!spark) continue;
        spark->velocity = HXCommon::CleanDirection(turn + heading) * speed + Scatter(3);
        spark->gravityStrength = -0.7f;
        spark->debrisSprite = particle;
    }
}

// The roar is played again as each one ends, while it is near.
void ASFlameCannon::Roar() {
    // Out of earshot or while the stage isn't running, the timer stands still and the camera isn't
    // shaken.
    if (!playSounds || HXStage::state != HXStageState::STATE_RUNNING) return;
    HXCamera::Shake(kShake);
    soundTimer += HXStage::frame;
    if (soundTimer < 0) return;
    // Set to minus the clip's length in ticks, so the next play comes when the timer has climbed
    // back to 0. EndRun sets it to 0, which lets the next run roar at once.
    soundTimer = sfxCannon ? -StageTime::kTicksPerSecond * sfxCannon->Length() : 0;
    audioChannel->Play();
}

void ASFlameCannon::CutTheFlame() {
    flameOffset = 0;
    // Back to full length before the tests, so that the flame grows again once a blocker has left
    // and a blocker under the cut part is still found.
    hbTouch.bottom = flameHeight;
    for (const ASBlockDoorKey& key : ASBlockDoorKey::Active()) {
        // The cut comes out negative. With the cannon at y 500, a `flameHeight` of -300 and a
        // key's top at 266, it is 200 - 266 - 32 = -98. The hit box's bottom becomes -202, so the
        // flame ends at y 298, 32 pixels over the key, and the sprite moves up by 98.
        if (HXCollision::CheckOOBB(*this, hbTouch, key, key.hbSolid))
            flameOffset = (position.y + flameHeight) - (key.position.y + key.hbSolid.top) - kKeyClearance;
    }
    for (const DadazShield& shield : DadazShield::Active()) {
        if (HXCollision::CheckOOBB(*this, hbTouch, shield, shield.hbBlock))
            flameOffset =
                (position.y + flameHeight) - (shield.position.y + shield.hbBlock.top) - kShieldClearance;
    }
    hbTouch.bottom = flameHeight - flameOffset;
    if (!flameSprites) return;
    const Vec3 at = flameSprites->LocalPosition();
    flameSprites->SetLocalPosition({at.x, -flameOffset, at.z});
    flameSprites->SetActive(true);
}

void ASFlameCannon::Burn(HXPlayer& player) const {
    const Vec2 to = player.position - position;
    // Dropping the sign treats a player below like one above, so the sine is never negative and
    // `knockbackY` stays between -2 and 3. Straight below gives a knockback of (0, -2); level and
    // to the right gives (-5, 3).
    const float a = std::abs(std::atan2(to.y, to.x));
    HazardHit{.box = hbTouch,
              .hurt = {.damage = 1,
                       .element = HXResources::ELEMENT_FIRE,
                       .knockbackX = -kBurnKnock * std::cos(a),
                       .knockbackY = kBurnLift - kBurnKnock * std::sin(a)},
              .rehitWindow = kRehitWindow,
              .rehitsOnlyWhileHurt = true,
              .velocityShare = std::nullopt,
              .breaksSuperArmor = false,
              .hitStun = kBurnStun}
        .On(player, *this);
}

void ASFlameCannon::State_Hide() {
    SmokeParticles();
    audioChannel->Stop();
    position.y = Min(position.y + kSlide * HXStage::deltaTime, start.y);
    // Min lands exactly on `start.y`, so this comparison is sure to end the climb. The jump back
    // to `start.x` waits until then, when the cannon is hidden.
    if (position.y < start.y) return;
    position.x = start.x;
    state = &ASFlameCannon::State_Appear;
    if (!deactivateAtEnd) return;
    // Without this mode, switching the object off would not mark it as gone for good.
    activationMode = NEVER_ACTIVE;
    object->SetActive(false);
}

}  // namespace headlong
