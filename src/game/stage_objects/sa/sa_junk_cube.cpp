/*
 * Takes junk cubes from spawning to bursting, and their debris on from there. The generator counts
 * ticks and spawns a cube where it stands; the cube moves as a push block through State_Default,
 * and once it has stood still long enough Action_Destroy scatters up to one piece for each debris
 * sprite. The pieces fall under their own gravity, settle on terrain and despawn below the
 * camera's lower boundary. Cubes and debris right themselves through TurnUpright. Timers and
 * turning are scaled by HXStage::deltaTime, so they count ticks rather than calls.
 */
#include "game/stage_objects/sa/sa_junk_cube.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kDebrisSpreadX = 3;
constexpr float kDebrisLiftLow = 2;
constexpr float kDebrisLiftHigh = 8;
constexpr float kDebrisGravity = -0.375f;
constexpr float kDebrisTerminal = -30;
constexpr float kDebrisUpright = 3;  ///< Degrees per tick.

}  // namespace

DESCRIBE_CLASS(SAJunkCube, HXPushBlockBase) {
    FIELDS(debrisSprites, destroyOnStop, destroyTimerDuration, aerialAngleCorrectionRate, sfxDestroy);
}

DESCRIBE_CLASS(SAJunkCubeDebris, HXBaseObject) {
    FIELDS(hbTouch);
}

DESCRIBE_CLASS(SAJunkCubeGenerator, Component) {
    FIELDS(frequency);
}

void SAJunkCube::CheckContent(const Node& where) const {
    HXPushBlockBase::CheckContent(where);
    if (object->tag != HXResources::STR_TAG_TERRAINSOLID)
        where.Report("a cube not tagged \"Terrain Solid\" can be neither stood on nor pushed");
}

void SAJunkCubeDebris::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!hbTouch.enabled) where.ReportAt("hbTouch", "debris needs `hbTouch`, or no compressor swallows it");
}

// Below 180 the angle falls to 0, from 180 it climbs to 360, so a piece turns the shorter way.
// With a step of 3, an angle of 2 gives 0 and 359 overshoots to `topLimit`, by which the caller
// picks how upright reads when reached from that side.
float TurnUpright(float angle, float rate, float topLimit) {
    const float step = rate * HXStage::deltaTime;
    if (angle < 180) {
        if (angle > 0) angle -= step;
        return angle < 0 ? 0 : angle;
    }
    if (angle < 360) angle += step;
    return angle > 360 ? topLimit : angle;
}

// A push block whose boxes are solid only when it is tagged so, and which turns as it tumbles.
void SAJunkCube::SetupProperties() {
    HXPushBlockBase::SetupProperties();
    // The base has already run, so this has the last word on both boxes.
    if (object->tag != HXResources::STR_TAG_TERRAINSOLID) hbSolid.enabled = hbPush.enabled = false;
    mustRotate = true;
    state = &SAJunkCube::State_Default;
}

void SAJunkCube::ObjectCreated() {
    angle = groundAngle = 0;
    velocity = {};
    destroyTimer = 0;
    activationMode = ALWAYS_ACTIVE;
    mustRotate = true;
    state = &SAJunkCube::State_Default;
    UpdateTransform();
    ResetSensorsDebugCollision();
}

void SAJunkCube::State_Default() {
    UpdateInvincibilityTimer();
    if (isKickable) InteractWithObjects();
    UpdateWallReboundDirectionLockTimer();
    // The place before the move is kept because UpdateDestroyTimer judges stillness by `deltaPos`.
    prevPos = position;
    UpdateOwnMovement();
    deltaPos = position - prevPos;
    UpdateDestroyTimer();
    // The timer may just have burst and despawned the cube, which must then neither meet players
    // nor sound a landing.
    if (state == &SAJunkCube::State_Destroyed) return;
    InteractWithPlayer();
    PlaySfxOnLanding();
}

// It tumbles as it falls, and rights itself again.
void SAJunkCube::WhileAirborne() {
    angle = TurnUpright(angle, aerialAngleCorrectionRate, 0);
}

void SAJunkCube::UpdateDestroyTimer() {
    if (!destroyOnStop) return;
    // The tick of landing does not count, and the slightest movement starts the count again. With
    // a duration of 2 and a deltaTime of 1, the second still tick bursts it.
    if (onGround && onGroundLastFrame && deltaPos == Vec2(0)) {
        destroyTimer += HXStage::deltaTime;
        if (destroyTimerDuration <= destroyTimer) Action_Destroy();
    } else {
        destroyTimer = 0;
    }
}

void SAJunkCube::Action_Destroy() {
    SmokeBlast::Spawn(position);
    for (const Asset<Sprite>& sprite : debrisSprites) {
        const Ref<SAJunkCubeDebris> piece = SAJunkCubeDebris::Spawn(position);
        // A piece that could not be spawned is passed over, and the cube bursts all the same.
        if (!piece) continue;
        if (const Ref<SpriteRenderer> picture = piece->object->Get<SpriteRenderer>())
            picture->sprite = sprite;
        piece->velocity = {Random::Float(-kDebrisSpreadX, kDebrisSpreadX),
                           Random::Float(kDebrisLiftLow, kDebrisLiftHigh)};
    }
    HXAudio::PlaySfx(sfxDestroy);
    Despawn();
    state = &SAJunkCube::State_Destroyed;
}

void SAJunkCubeDebris::ObjectCreated() {
    angle = 0;
    activationMode = ALWAYS_ACTIVE;
    velocity = {};
    restingOn = nullptr;
}

bool SAJunkCubeDebris::AtRest() const {
    // `restingOn` is tested before it is followed, as it is null until the piece first lands. The
    // position must match exactly, so ground that shifts at all wakes the piece.
    return onGround && groundVel == 0 && velocity.y == 0 && restingOn && restingOn == colliderGround &&
           restingOn->IsActiveAndEnabled() && restingOn->object->Position() == restingOnAt;
}

void SAJunkCubeDebris::Tick() {
    if (!HXStage::objectsRegistered || HXStage::IsPaused()) return;
    // A stage keeps dozens of pieces lying about, which need no terrain step until their ground moves.
    if (!AtRest()) Process360Movement();
    if (onGround) {
        // Stopping dead keeps a piece from sliding on, and leaves the zeros that AtRest looks for
        // on the next tick.
        groundVel = velocity.y = 0;
        angle = groundAngle;
        restingOn = colliderGround;
        if (restingOn) restingOnAt = restingOn->object->Position();
    } else {
        // Falling is negative, so Max caps the speed: -29.8 would become -30.175 and is held at
        // -30.
        velocity.y = Max(velocity.y + kDebrisGravity * HXStage::deltaTime, kDebrisTerminal);
        angle = TurnUpright(angle, kDebrisUpright, 360);
    }
    // Half its height is allowed for, so the piece goes only once it is wholly below the boundary.
    if (HXCamera::stageCamera && position.y < HXCamera::stageCamera->newYboundaryB - halfHeight) Despawn();
}

void SAJunkCubeGenerator::CheckContent(const Node& where) const {
    if (frequency <= 0) where.ReportAt("frequency", "a generator needs some ticks between its cubes");
}

void SAJunkCubeGenerator::Tick() {
    if (HXStage::IsPaused()) return;
    spawnTimer += HXStage::deltaTime;
    if (spawnTimer < frequency) return;
    // Any excess is dropped: at 1.1 a tick, a `frequency` of 120 is passed at about 121, and the
    // next count starts from 0.
    spawnTimer = 0;
    // Until a cube has registered its class, this gets nothing, and tries again next time.
    SAJunkCube::Spawn(Vec2(object->Position()));
}

}  // namespace headlong
