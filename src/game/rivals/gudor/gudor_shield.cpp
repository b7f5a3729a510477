/*
 * Carries a thrown shield from the throw until its owner has it back. `Tick` deals with sound and
 * blocked blows, then runs one of two states. The bouncing state moves it under gravity, rebounds
 * it and strikes players, until a landing after its time is up, or the loss or defeat of its
 * owner, sends it home. The flight home is drawn along a line with no collision step, and ends by
 * setting the owner's `hasShield` and despawning. Whoever spawns it must fill in `parentObject`,
 * `velocity` and `explodeTimer`.
 */
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/shot_shield.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/gudor/player_boss_gudor.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kBounceSpeed = 10;  ///< Off any floor, along its normal.
constexpr float kWallHop = 6;       ///< A shield sliding along the floor into a wall hops off it.
constexpr float kLeastSpin = 2;     ///< Degrees a tick, and twice its fall speed more.
constexpr float kTouchDamage = 1;
constexpr float kTouchPush = 0.6f;  ///< Of its speed, given to whoever it strikes.
constexpr float kLeastPitch = 0.9f;
constexpr float kMostPitch = 1.1f;

}  // namespace

DESCRIBE_CLASS(GudorShield, HXBaseEnemy) {
    FIELDS(gravityStrength, soundRange, sfxBounce, sfxBlock);
}

void GudorShield::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    // Zero is reported as well. An expired timer takes effect in `Bounce`, so a shield that never
    // lands would not go home on time.
    if (gravityStrength >= 0)
        where.Report("`gravityStrength` must be below 0, or it never comes down to bounce");
    if (hbBlock.left >= hbBlock.right || hbBlock.bottom >= hbBlock.top)
        where.Report("it needs a `hbBlock` with size, which both blocks and strikes");
    if (faction.empty()) where.Report("it needs a `faction`, whose blows it lets through");
}

void GudorShield::Begin() {
    audioChannel = AudioCheck::CreateSource("GudorShieldAudioSource", object);
    audioChannel->clip = sfxBounce;
    state = &GudorShield::State_Bouncing;
    StageObject::Begin();
}

// Clears what an earlier flight left behind. Owner, velocity and layer are not touched here, and
// `explodeTimer` goes to 0, so `Action_ThrowShield` sets all four after `Spawn`.
void GudorShield::ObjectCreated() {
    collision = collisionX = false;
    hbBlock.enabled = false;
    activationMode = ALWAYS_ACTIVE;
    state = &GudorShield::State_Bouncing;
    movementTimer = explodeTimer = 0;
    angle = 0;
}

void GudorShield::Tick() {
    if (audioChannel) audioChannel->volume = HXSaveManager::volumeSfx;
    const Rect view = HXCamera::stageCamera ? HXCamera::stageCamera->View() : Rect{};
    // The view is widened by `soundRange` on its edges, so a bounce just outside the picture can
    // still be heard.
    playSounds = view.Grown(Vec2(soundRange)).Contains(position);
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    if (DamageCheck() == BLOCKED) HXAudio::PlaySfx(sfxBlock);
    if (HXStage::objectsRegistered) state.Run(*this);
}

// Thrown, it spins, bounces off floors along their slope and off walls, and strikes whoever it meets.
void GudorShield::State_Bouncing() {
    hbBlock.enabled = true;
    velocity.y += gravityStrength * HXStage::deltaTime;
    // Spin follows vertical speed: 2 degrees a tick at the top of an arc, 5 * 2 + 2 = 12 when it
    // falls at 5.
    angle = WrapAngle(angle + (Abs(velocity.y) * 2 + kLeastSpin) * HXStage::deltaTime);
    Process360Movement();
    if (onGround) Bounce();
    // `Bounce` may just have started the return. Going on would let a shield already on its way
    // home rebound and strike once more.
    if (state != &GudorShield::State_Bouncing) return;
    // A beaten owner still gets it back; with no owner at all, `State_Return` finishes it on its
    // first tick.
    if (!parentObject || parentObject->health <= 0) return StartReturn();
    ReboundFromWalls();
    // The count stops once it is at -1 or below. At one a tick, 60 falls below 0 on the 61st tick,
    // and the next landing then ends the bouncing.
    if (explodeTimer > -1) explodeTimer -= HXStage::deltaTime;
    StrikePlayers();
    MeetPlayersShields();
}

void GudorShield::Bounce() {
    onGround = false;
    float sin = 0;
    float cos = 1;
    HXCommon::GetCleanSinCos(groundAngle * kDegToRad, sin, cos);
    // Height is replaced but sideways speed is added to, so it keeps its run across flat ground.
    // At 0 degrees it leaves with y 10 and x unchanged; at 30 degrees, with y about 8.7 and x
    // lower by 5.
    velocity.y = kBounceSpeed * cos;
    velocity.x -= kBounceSpeed * sin;
    PlayBounce();
    if (explodeTimer < 0) StartReturn();
}

void GudorShield::ReboundFromWalls() {
    if (!colliderWall) {
        collisionX = false;
        return;
    }
    // `collisionX` stays up while the wall is touched. Without it the shield would reverse again
    // on each tick of one contact.
    if (collisionX) return;
    direction = Opposite(direction);
    velocity.x = -prevVelocity.x;
    if (velocity.y == 0) velocity.y = kWallHop;
    collisionX = true;
    PlayBounce();
}

void GudorShield::PlayBounce() {
    if (!playSounds || !audioChannel || !sfxBounce) return;
    audioChannel->pitch = Random::Float(kLeastPitch, kMostPitch);
    audioChannel->PlayOneShot(sfxBounce);
}

void GudorShield::StrikePlayers() {
    if (!HXPlayer::IsRegistered()) return;
    // Built after the rebounds, so the push follows its new course: at a sideways speed of 10 the
    // knockback is 6.
    HazardHit touch = HazardHit::Touch(hbBlock, {.damage = kTouchDamage,
                                                 .rule = PendingHurt::ADD,
                                                 .knockbackX = velocity.x * kTouchPush,
                                                 .knockbackY = velocity.y * kTouchPush});
    touch.sparks = false;
    ForEachFoeTouching(*this, hbBlock, faction, [&](HXPlayer& player) { touch.On(player, *this); });
}

// A hero's shield of another side sends it back the way it came; it stays Gudor's.
void GudorShield::MeetPlayersShields() {
    // Copies go in, not the members, so `parentObject` still says whose hands it flies back to.
    Ref<HXBaseObject> owner = parentObject;
    std::string side = faction;
    ShotShield::TurnBack({.body = *this, .box = hbBlock, .owner = owner, .faction = side});
}

void GudorShield::StartReturn() {
    start = position;
    movementTimer = 0;
    hbBlock.enabled = false;
    state = &GudorShield::State_Return;
}

// Back to Gudor's hands at 15 a tick, along the line to where he is now.
void GudorShield::State_Return() {
    if (!parentObject) return Finish();
    const Vec2 home = parentObject->position;
    // Progress is a fraction of the line from `start`, measured afresh as he moves. From 300
    // pixels away it gains 15 / 300 = 0.05 a tick and arrives in 20. At no distance it is done at
    // once, which avoids dividing by zero.
    const float apart = Distance(start, home);
    movementTimer = apart > 0 ? Clamp(movementTimer + kReturnSpeed / apart * HXStage::deltaTime, 0, 1) : 1;
    position = Lerp(start, home, movementTimer);
    UpdateTransform();
    if (movementTimer < 1) return;
    // Set on arrival and not in `Finish`, which also runs when there is no owner to give it to.
    parentObject->hasShield = true;
    Finish();
}

void GudorShield::Finish() {
    WhiteBurst::Spawn(position);
    parentObject = nullptr;
    Despawn();
}

}  // namespace headlong
