#include "game/stage_objects/nl/nl_rising_bubble.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBob = 8;         ///< Pixels up and down, in step with the platforms.
constexpr float kCatchGuard = 5;  ///< Ticks of invincibility, renewed while it carries.
constexpr float kDrift = 5;       ///< The rider drifts to its middle by a fifth of the way a tick.
constexpr float kLetGoLift = 5;   ///< Over its own speed, as it lets the rider go.
constexpr int kBurstBubbles = 15;
constexpr float kBurstStep = 24;  ///< Degrees between them.
constexpr float kBurstRing = 24;  ///< Pixels out from its middle.
constexpr float kBurstSway = 4;
constexpr float kBurstWidth = 40;
constexpr float kBurstReach = 64;     ///< How far they rise or sink before they vanish,
constexpr float kBurstAbove = 32;     ///< and how much higher.
constexpr float kRegrowRate = 0.05f;  ///< Of its scale a tick.

}  // namespace

DESCRIBE_CLASS(NLRisingBubble, HXBaseObject) {
    FIELDS(hbTouch, accel, maxSpeed, maxHeight, particleSprite, sfxStart, sfxBurst);
}

void NLRisingBubble::CheckContent(const Node& where) const {
    if (accel <= 0) where.ReportAt("accel", "a bubble rises by `accel`, which must be above 0");
    if (maxSpeed <= 0) where.ReportAt("maxSpeed", "`maxSpeed` must be above 0, or it never rises");
    if (maxHeight <= 0) where.ReportAt("maxHeight", "`maxHeight` must be above 0, or it bursts at once");
}

void NLRisingBubble::Begin() {
    start = position;
    state = &NLRisingBubble::State_Default;
    StageObject::Begin();
}

void NLRisingBubble::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void NLRisingBubble::State_Default() {
    position.y = start.y + kBob * SinDeg(HXStage::platformTimer);
    if (HXPlayer::IsRegistered()) {
        for (HXPlayer& player : HXPlayer::Active()) {
            // The first hero it touches rides; one already rolled up, as its rider is, is not taken.
            if (state != &NLRisingBubble::State_Default) break;
            if (player.IsKOdOrRecovering(false) || player.IsIn(&HXPlayer::State_Ball)) continue;
            if (HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) TakeIn(player);
        }
    }
    if (!HXStage::ConfirmClassWithPoolTypeID(typeid(PlayerZEV2000), PlayerZEV2000::classID)) return;
    for (PlayerZEV2000& mech : PlayerZEV2000::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbTouch, mech, mech.collisionBox)) continue;
        Burst();
        animTimer = -kMechPause;
        break;
    }
}

void NLRisingBubble::TakeIn(HXPlayer& player) {
    hold.Take(player);
    player.SetPlayerAnimation("Rolling");
    player.jumpReleaseFlag = false;
    velocity.y = player.velocity.y / 2;
    player.velocity = {};
    player.jumpAbilityFlag = false;
    player.boostCount = 0;
    player.invincibilityTime = Max(player.invincibilityTime, kCatchGuard);
    playerOffset = player.position - position;
    activationMode = ALWAYS_ACTIVE;
    state = &NLRisingBubble::State_Rise;
    HXAudio::PlaySfx(sfxStart);
}

void NLRisingBubble::State_Rise() {
    // A rider that something else has taken out of the bubble, a hurt say, is gone from it: it pops.
    hold.LetGoIfTaken();
    HXPlayer* const rider = hold.Rider();
    if (!rider) return Burst();
    Float();
    rider->invincibilityTime = Max(rider->invincibilityTime, kCatchGuard);
    hold.Place(position + playerOffset);
    const float c = HXStage::frameScale * kDrift;
    playerOffset = playerOffset * ((c - 1) / c);
    if (RideIsOver(*rider)) Burst();
}

// A bubble that a falling hero dropped into sinks first, and brakes twice as hard until it rises.
void NLRisingBubble::Float() {
    const float dt = HXStage::deltaTime;
    velocity.y = Min(velocity.y + accel * dt, maxSpeed);
    if (velocity.y < 0) velocity.y = Min(velocity.y + accel * dt, maxSpeed);
    position.y += velocity.y * dt;
}

bool NLRisingBubble::RideIsOver(HXPlayer& rider) const {
    return position.y >= start.y + maxHeight || rider.input.jumpPress || rider.input.attackPress ||
           rider.colliderGround || rider.colliderRoof;
}

void NLRisingBubble::Burst() {
    // Whoever it holds goes free, upward, in any state: a mech that pops it frees its rider too.
    if (HXPlayer* const rider = hold.Rider())
        hold.Release({.velocity = Vec2(rider->velocity.x, velocity.y + kLetGoLift), .onGround = false});
    if (HXStage::ConfirmClassWithPoolTypeID(typeid(Bubble), Bubble::classID)) {
        for (int i = 0; i < kBurstBubbles; ++i) {
            const float t = kBurstStep * static_cast<float>(i);
            const Ref<Bubble> bubble = Bubble::Spawn(position + kBurstRing * Vec2(CosDeg(t), SinDeg(t)));
            if (!bubble) continue;
            bubble->splashBubble = true;
            bubble->xSpeed = kBurstSway * CosDeg(t);
            bubble->ySpeed = kBurstSway * SinDeg(t);
            bubble->width = kBurstWidth + kBurstSway * SinDeg(t);
            bubble->waterSurfaceY = position.y + kBurstReach * SinDeg(t) + kBurstAbove;
            bubble->SetSprite(particleSprite);
        }
    }
    if (const Ref<GuardFlash> flash = GuardFlash::Spawn(position)) flash->parentObject = this;
    SetScale({0, 0, 1});
    state = &NLRisingBubble::State_Burst;
    HXAudio::PlaySfx(sfxBurst);
}

void NLRisingBubble::State_Burst() {
    animTimer += HXStage::deltaTime;
    if (animTimer <= kRegrowAfter) return;
    position = start;
    const float grown = Min(scale.x + kRegrowRate * HXStage::deltaTime, 1.0f);
    SetScale({grown, grown, 1});
    if (grown < 1) return;
    animTimer = 0;
    activationMode = XY_RANGE;
    state = &NLRisingBubble::State_Default;
}

}  // namespace headlong
