/*
 * Moves a pickup through its states: waiting, falling after a release, flying to a player, and
 * being collected. CheckPlayers is the hub, run from waiting and from flight: it lets each player
 * catch the pickup, take it, or change it through the hooks of the derived class. FlyTo records
 * the target and starting point that State_Magnet then blends between. Rules supplies the numbers
 * by class, and ResetMagnet must run for each reuse so that no old target or progress remains.
 */
#include "game/items/pickups/magnet_pickup.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kAccelPerTick = 0.005f;
constexpr float kMostAccel = 0.1f;
constexpr float kStepPerPixel = 0.01f;  ///< The nearer the player, the longer the step.

constexpr float kSpinOutTicks = 20;
constexpr float kSpinOutTurn = 50;
constexpr float kSpinOutSparkles[] = {16, 20, 24};  ///< How far each may land.

}  // namespace

DESCRIBE_CLASS(MagnetPickup, HXBaseObject) {
    FIELDS(isMagnetic, magnetRange, start, magnetPos, magnetAccel, hbItem);
}

void MagnetPickup::Create() {
    HXBaseObject::Create();
    animator = object->Get<Animator>();
}

void MagnetPickup::Begin() {
    state = &MagnetPickup::State_Idle;
    hbItem = HXHitBox::Around(16, 16);
    HXBaseObject::Begin();
}

void MagnetPickup::SetMagnetic(Ref<HXPlayer> player) {
    // A pickup in flight keeps its first target, so repeated calls neither redirect it nor restart
    // its path.
    if (!player || targetPlayer || IsCollected()) return;
    isMagnetic = true;
    FlyTo(*player);
}

void MagnetPickup::State_Released() {
    const MagnetRules& rules = Rules();
    // CheckPlayers is not called while falling, so a player can't catch or touch the pickup until
    // it lands; SetMagnetic can still pull it out of the fall.
    velocity.y -= rules.gravity * HXStage::deltaTime;
    position += velocity * HXStage::deltaTime;
    // Its spawner may have moved it to another plane.
    const std::uint32_t plane = object->LayerMask();
    if (!HXCollision::CheckTerrainCircleThroughPlatforms(position, velocity, plane, rules.landingRadius))
        return;
    if (rules.rangeOnLanding) {
        isMagnetic = true;
        magnetRange = *rules.rangeOnLanding;
    }
    state = &MagnetPickup::State_Idle;
}

void MagnetPickup::State_ReleasedInAir() {
    if (const std::optional<Vec2> range = Rules().rangeInAir) {
        isMagnetic = true;
        magnetRange = *range;
    }
    state = &MagnetPickup::State_Idle;
}

void MagnetPickup::State_Magnet() {
    const Vec2 target = targetPlayer->position;
    // Drops any speed left from a fall, since the blend alone now sets the position.
    velocity = {};
    position = start * (1 - magnetPos) + target * magnetPos;
    const float distance = Distance(position, target);
    magnetAccel = Min(magnetAccel + kAccelPerTick * HXStage::deltaTime, kMostAccel);
    if (distance > 0) {
        // The step is a share of the whole path, divided by the remaining distance: at the top
        // acceleration of 0.1 it is 0.05 from 200 pixels away and 0.2 from 50. The acceleration
        // gets there in 20 ticks at a deltaTime of 1. At distance 0 the division is skipped and
        // the flight counts as finished.
        magnetPos += magnetAccel / (kStepPerPixel * distance) * HXStage::deltaTime;
    } else {
        magnetPos = Max(magnetPos, 1.0f);
    }
    CheckPlayers();
}

void MagnetPickup::ResetMagnet() {
    isMagnetic = false;
    magnetPos = magnetAccel = 0;
    targetPlayer = nullptr;
    magnetRange = Rules().range;
}

void MagnetPickup::Detach() {
    // Does nothing once the flag is off, so callers may repeat it; the classes' ObjectCreated
    // drops a parent by itself for that reason.
    if (!allowFloatPositions) return;
    allowFloatPositions = false;
    if (object->Parent()) object->SetParent(nullptr);
}

void MagnetPickup::CheckPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (LeavesBefore(player)) return;
        if (state == &MagnetPickup::State_Idle && Catches(player)) FlyTo(player);
        // Read afresh for each player, as a catch just above may have begun the flight, and a Take
        // by an earlier player ends the waiting. Take must therefore leave both of these states,
        // or the next player could take the pickup again.
        const bool waiting = state == &MagnetPickup::State_Idle || state == &MagnetPickup::State_Magnet;
        if (waiting && IsTakenBy(player)) Take(player);
        Visited(player);
    }
}

bool MagnetPickup::Catches(const HXPlayer& player) const {
    const MagnetRules& rules = Rules();
    const bool wearsShield = player.shieldID == rules.shieldElement;
    if (!isMagnetic && !(wearsShield && player.shieldHealth > 0)) return false;
    const Vec2 range = rules.shieldDoublesRange && wearsShield ? magnetRange * 2.0f : magnetRange;
    const Vec2 offset = player.position - position;
    // The edge is outside: with a range of 100, a player exactly 100 pixels away is not caught.
    return Abs(offset.x) < range.x && Abs(offset.y) < range.y;
}

bool MagnetPickup::IsTakenBy(const HXPlayer& player) const {
    // A finished flight needs no touch and comes before the rules below, so a knockout on the way
    // does not strand the pickup.
    if (magnetPos >= 1) return true;
    const MagnetRules& rules = Rules();
    if (!rules.knockedOutMayTouch && player.IsKOd()) return false;
    if (!rules.anyoneMayTouch && targetPlayer && targetPlayer.Get() != &player) return false;
    return HXCollision::CheckOOBB(*this, PickupBox(), player, player.hbTouch);
}

void MagnetPickup::FlyTo(HXPlayer& player) {
    targetPlayer = &player;
    Detach();
    start = position;
    state = &MagnetPickup::State_Magnet;
}

void MagnetPickup::StartSpinOut(Animator& animator, std::string_view look, const Asset<AudioClip>& sound) {
    activationMode = ALWAYS_ACTIVE;
    Detach();
    Sparkle::Spawn(position);
    spinTimer = kSpinOutTicks;
    angle = Random::Float(0, 360);
    animator.Play(look);
    HXAudio::PlaySfx(sound);
    state = &MagnetPickup::State_Collected;
}

void MagnetPickup::SpinOut(const Asset<AudioClip>& sound) {
    // At 50 degrees a tick for 20 ticks the pickup turns 1000 degrees, nearly three times round,
    // before it bursts.
    angle += kSpinOutTurn * HXStage::deltaTime;
    spinTimer -= HXStage::deltaTime;
    if (spinTimer > 0) return;
    for (const float reach : kSpinOutSparkles) Sparkle::Spawn(position + Scatter(reach));
    Despawn();
    HXAudio::PlaySfx(sound);
}

}  // namespace headlong
