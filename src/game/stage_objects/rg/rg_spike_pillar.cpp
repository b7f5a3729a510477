/*
 * Moves a pillar between two ends on either side of its start, in two modes: while grindTimer runs
 * it stands still and throws scraps, otherwise it travels. Travel sets grindTimer on reaching an
 * end and Grind counts it down, so that one value picks the mode. Travel also hands its
 * displacement to Carry, which moves the heroes in contact and steers the optional pusher. Hurt
 * runs after either mode, so the spikes still hurt during a pause.
 */
#include "game/stage_objects/rg/rg_spike_pillar.hpp"
#include "game/player/pending_hurt.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/items/effects/debris.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kActivationWidening = 1.2f;

}  // namespace

DESCRIBE_CLASS(RGSpikePillar, HXBaseObject) {
    FIELDS(amplitudeX, amplitudeY, moveSpeed, startOffset, createPusher, hbTouch, grindStartLength,
           grindEndLength, debrisFrequency, debrisSprites);
}

void RGSpikePillar::CheckContent(const Node& where) const {
    if (debrisSprites.empty())
        where.ReportAt("debrisSprites", "a spike pillar needs a sprite for its scraps");
    // Travel divides by the distance between the ends, which is zero when both amplitudes are.
    if (amplitudeX == 0 && amplitudeY == 0)
        where.ReportAt("amplitudeX", "a spike pillar with no amplitude has nowhere to travel");
}

void RGSpikePillar::Begin() {
    start = position;
    movementTimer = startOffset;
    // Colliders of inactive children are gathered too, so one that is switched on later is already
    // known to Carry.
    colliderPlatform = object->GetAllInChildren<Collider>(Inactive::Include);
    if (createPusher) CreatePusher();
    StageObject::Begin();
    object->SetActive(false);
}

void RGSpikePillar::CreatePusher() {
    pusher = CreateObject("PUSHER", object)->Add<HXPusher>();
    pusher->hbTouch = hbTouch;
    pusher->hbActivationZone = hbTouch;
    // Only the sides are scaled: a box from -20 to 20 becomes -24 to 24, while top and bottom
    // stay.
    pusher->hbActivationZone.left *= kActivationWidening;
    pusher->hbActivationZone.right *= kActivationWidening;
    pusher->pusherActivated = true;
    pusher->instantEjection = true;
    // Stays off until Carry finds a hero on kEjectedLayer.
    pusher->SetEnabled(false);
}

void RGSpikePillar::Tick() {
    if (pusher) pusher->position = position;
    if (grindTimer > 0) {
        Grind();
    } else {
        Travel();
    }
    Hurt();
}

void RGSpikePillar::Grind() {
    grindTimer -= HXStage::deltaTime;
    debrisTimer += HXStage::deltaTime;
    // debrisFrequency is an interval, so a larger value means fewer scraps: 4 gives about ten in a
    // pause of 40 ticks.
    if (debrisTimer < debrisFrequency) return;
    debrisTimer = 0;
    // The last picture is never drawn: a pair of pictures sheds only the first.
    const int pick = Random::Int(0, debrisSprites.Count() - 1);
    if (!debrisSprites.HasIndex(pick)) return;
    const Vec2 at{position.x + Random::Float(hbTouch.left, hbTouch.right), position.y + hbTouch.bottom};
    const Vec2 flight{Random::Float(-8, 8), Random::Float(6, 8)};
    Glass::Throw(at, flight, debrisSprites[pick]);
}

void RGSpikePillar::Travel() {
    const Vec2 was = position;
    // The fraction is 0 at the near end and 1 at the far end. With amplitudeX 100 and amplitudeY 0
    // the ends are 200 pixels apart, so a speed of 4 adds 0.02 per tick and a crossing takes 50
    // ticks. A negative speed runs it back.
    movementTimer =
        Clamp(movementTimer + moveSpeed / Length(NearEnd() - FarEnd()) * HXStage::deltaTime, 0.0f, 1.0f);
    position = NearEnd() * (1 - movementTimer) + FarEnd() * movementTimer;
    // The sign test prevents a second turn at the same end: after the turn the timer still reads
    // 1, but the speed already points away.
    if (movementTimer >= 1 && moveSpeed > 0) {
        moveSpeed = -moveSpeed;
        grindTimer = grindEndLength;
    } else if (movementTimer <= 0 && moveSpeed < 0) {
        moveSpeed = -moveSpeed;
        grindTimer = grindStartLength;
    }
    // Measured from the positions, so a step cut short by the clamp carries riders only as far as
    // the pillar went.
    if (HXPlayer::IsRegistered()) Carry(position - was);
}

void RGSpikePillar::Carry(Vec2 displacement) {
    for (const Ref<Collider>& collider : colliderPlatform) {
        if (!collider) continue;
        for (HXPlayer& player : HXPlayer::Active()) {
            if (pusher) {
                pusher->SetEnabled(player.collisionLayer == kEjectedLayer);
                // The push goes towards the side the hero is on; at an equal x it goes left.
                pusher->pushVelocity.x = player.position.x > position.x ? kEjectSpeed : -kEjectSpeed;
            }
            if (player.colliderGround == collider) {
                Riders::CarryRider(player, displacement);
            } else if (player.colliderWall == collider) {
                // A hero against the side gets only the horizontal part. As an else branch, it
                // cannot move him twice when the same collider is also his ground.
                player.position.x += displacement.x;
            }
        }
    }
}

void RGSpikePillar::Hurt() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // Passed over before the box test, so contact gives an invincible hero neither hurt nor
        // spark.
        if (player.invincibilityTime > 0) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch, {.checkLayers = true})) continue;
        PendingHurt{.damage = kSpikeDamage, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_METAL}
            .On(player, HurtSource::Box(*this, hbTouch, {.checkLayers = true}));
        player.Action_HitSpark(*this);
    }
}

}  // namespace headlong
