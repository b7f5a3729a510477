/*
 * Runs a solid head that slides sideways at a fixed height, with a bubble curtain hanging from it
 * to the first terrain found. In State_Default each tick takes hits, resizes the `wall` collider,
 * lays the bubbles over it, moves the head, then carries and blocks players. A hit that would kill
 * only shoves it. Water ends that state through Burst, which frees the bubbles, turns the
 * colliders off and hands over to State_Death, where the head sinks until it lands and breaks up.
 */
#include "game/stage_objects/gb/gb_bubble_wall.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/lighting/water/hx_water_square.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFlowSpeed = 4;     ///< Pixels per tick down the curtain.
constexpr float kFlowCycle = 2160;  ///< Where the flow's phase wraps.
constexpr float kWobbleStep = 45;   ///< Degrees of wobble from one bubble to the next.
constexpr float kWobbleWidth = 8;   ///< Pixels either side.
constexpr float kSecondColumnLift = 4;
constexpr float kGroundProbe = 6;  ///< Pixels of the circle that finds the curtain's floor.
constexpr float kSinkGravity = 0.3f;
constexpr float kLandingRadius = 24;
constexpr float kBurstBubbleWidth = 40;
constexpr float kSmallestKnock = 0.1f;
constexpr float kLightKnock = 7;  ///< Below this, a knock only nudges it.

}  // namespace

DESCRIBE_CLASS(GBBubbleWall, HXBaseEnemy) {
    FIELDS(pfBubble, wall, maxWallRange, sfxHit, sfxExplode, debrisSprites);
}

DESCRIBE_CLASS(GBWhirlpool, Component) {
    FIELDS(initalWaterSquare, targetWaterSquare, exitAngle);
}

void GBBubbleWall::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!wall) where.ReportAt("wall", "a bubble wall needs the box collider of its curtain as `wall`");
    if (!pfBubble) where.ReportAt("pfBubble", "a bubble wall needs a bubble template for its curtain");
    if (object->tag != HXResources::STR_TAG_TERRAINSOLID)
        where.ReportAt("tag", "a bubble wall's head is tagged \"Terrain Solid\", or heroes pass through it");
    if (maxWallRange < kBubbleSpacing)
        where.ReportAt("maxWallRange", "a curtain shorter than one bubble bars nothing");
}

void GBBubbleWall::ResetStaticVars() {
    HXBaseEnemy::ResetStaticVars();
    classID = -1;
}

bool GBBubbleWall::IsSolid() const {
    return object->tag == HXResources::STR_TAG_TERRAINSOLID;
}

void GBBubbleWall::Begin() {
    noLifesteal = true;
    // Slide puts the head back at this height after every move, so it is taken before any
    // movement.
    startY = object->Position().y;
    state = &GBBubbleWall::State_Default;
    colliderPlatform = object->Get<Collider>();
    colliderBody = colliderPlatform;
    if (IsSolid()) {
        if (const Ref<BoxCollider> box = object->Get<BoxCollider>()) {
            const Vec2 size = box->Size();
            const Vec2 offset = box->Offset();
            // Turns the collider's centre and size into edges relative to the head: a size of 64
            // by 48 at offset (0, 10) gives left -32, right 32, top 34 and bottom -14.
            hbSolid = {.left = offset.x - size.x / 2,
                       .top = offset.y + size.y / 2,
                       .right = offset.x + size.x / 2,
                       .bottom = offset.y - size.y / 2,
                       .enabled = true};
        }
    }
    bubbles1.clear();
    bubbles2.clear();
    if (pfBubble && wall) {
        for (int i = 0; i < BubblesPerColumn(); ++i) {
            const Vec3 at{0, -kBubbleSpacing * static_cast<float>(i), 1};
            bubbles1.push_back(Instantiate(pfBubble, {.position = at, .parent = wall->object}));
            bubbles2.push_back(Instantiate(pfBubble, {.position = at, .parent = wall->object}));
        }
    }
    StageObject::Begin();
    object->SetActive(false);
}

void GBBubbleWall::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
}

// The order matters. Hits come first so that a knock moves the head in the same tick, the curtain
// is measured before the bubbles read its height, `from` is kept from before the slide so that
// riders get the distance moved, and the burst comes last because it turns off colliders the other
// steps use.
void GBBubbleWall::State_Default() {
    const Vec2 from = position;
    InteractWithObjects();
    GrowCurtain();
    MoveBubbles();
    Slide();
    CarryRiders(from);
    BlockPlayers();
    BurstIfInWater();
}

void GBBubbleWall::InteractWithObjects() {
    // A killing hit becomes a shove: health goes back to 1, so the head survives to be knocked
    // again.
    if (DamageCheck() != KILLED) return;
    Knock();
    health = 1;
    activationMode = XY_RANGE;
}

void GBBubbleWall::Knock() {
    const Ref<HXPlayer> nearest = HXStage::FindNearestPlayer(*this, 10000);
    if (nearest) {
        const bool facingAway = (nearest->position.x < position.x && nearest->direction == FACING_LEFT) ||
                                (nearest->position.x > position.x && nearest->direction == FACING_RIGHT);
        // A hero pressed against it and turned away is not shoved by his own back-swing.
        if (facingAway && Length(nearest->position - position) <= kStayingDistance) {
            velocity.x = 0;
            return;
        }
    }
    HXAudio::PlaySfx(sfxHit);
    velocity.x *= 0.5f;
    // A slow knock is raised to the nudge speed and a fast one keeps its halved value: 10 becomes
    // 5 and then kNudgeSpeed, while 16 becomes 8 and stays. Below 0.1 either way it is left to
    // friction.
    if (velocity.x >= kSmallestKnock && velocity.x < kLightKnock) velocity.x = kNudgeSpeed;
    if (velocity.x <= -kSmallestKnock && velocity.x > -kLightKnock) velocity.x = -kNudgeSpeed;
}

float GBBubbleWall::WallHeight() const {
    return wall ? wall->Size().y : 0;
}

void GBBubbleWall::GrowCurtain() {
    if (!wall) return;
    Vec2 size{wall->Size().x, 0};
    Vec2 offset{wall->Offset().x, 0};
    const Vec2 down{CosDeg(angle), SinDeg(angle)};
    const Vec2 top(wall->object->Position());
    PassThroughItself([&] {
        for (float e = 0; e < maxWallRange; e += kBubbleSpacing) {
            // The height grows before the probe, so the step that meets the floor still counts.
            // Lowering the offset by half of each added spacing holds the top edge still: if the
            // third probe hits, the height is 3 spacings, the offset is -1.5 spacings and the top
            // edge remains at 0.
            size.y += kBubbleSpacing;
            offset.y -= kBubbleSpacing / 2;
            if (HXCollision::CheckTerrainCircle(top + e * down, collisionLayer, kGroundProbe)) break;
        }
    });
    wall->SetSize(size);
    wall->SetOffset(offset);
}

// Its own head and curtain are terrain to the heroes, not to its own probes and sensors.
template <class Step>
void GBBubbleWall::PassThroughItself(const Step& step) {
    // Remembers which colliders were on, so that one already off is not switched on afterwards.
    const bool curtain = wall && wall->IsEnabled();
    const bool head = colliderPlatform && colliderPlatform->IsEnabled();
    if (curtain) wall->SetEnabled(false);
    if (head) colliderPlatform->SetEnabled(false);
    step();
    if (curtain) wall->SetEnabled(true);
    if (head) colliderPlatform->SetEnabled(true);
}

void GBBubbleWall::MoveBubbles() {
    bubbleOffset += kFlowSpeed * HXStage::deltaTime;
    if (bubbleOffset >= kFlowCycle) bubbleOffset -= kFlowCycle;
    const float flow = std::fmod(bubbleOffset, kBubbleSpacing);
    // `flow` falls back to 0 after each spacing, which puts bubble i where bubble i - 1 had just
    // sunk to. The phase drops by 45 degrees at the same moment and cancels the 45 degrees between
    // neighbours, so bubble i takes over that wobble too and the column flows on without a visible
    // jump.
    const float phase = bubbleOffset - kWobbleStep * std::floor(bubbleOffset / kBubbleSpacing);
    const float height = WallHeight();
    for (int i = 0; i < bubbles1.Count() && i < bubbles2.Count(); ++i) {
        const float fi = static_cast<float>(i);
        const bool shown = kBubbleSpacing * fi <= height;
        bubbles1[i]->SetActive(shown);
        bubbles2[i]->SetActive(shown);
        if (!shown) continue;
        const float wobble = SinDeg(kWobbleStep * fi + phase) * kWobbleWidth;
        const float y = -kBubbleSpacing * fi - flow;
        bubbles1[i]->SetLocalPosition(wobble, y, bubbles1[i]->LocalPosition().z);
        bubbles2[i]->SetLocalPosition(-wobble, y + kSecondColumnLift, bubbles2[i]->LocalPosition().z);
    }
}

void GBBubbleWall::Slide() {
    const float dt = HXStage::deltaTime;
    onGround = false;
    velocity.y = 0;
    velocity.x = MoveTowards(velocity.x, 0.0f, kFriction * dt);
    // The guard time keeps a head that still touches the wall from turning round again on the next
    // tick. A bounce slower than kBounceSpeed is raised to it, but a head at rest stays at rest.
    if (wallCollisionTimer > 0) {
        wallCollisionTimer -= dt;
    } else if (colliderWall) {
        velocity.x = -velocity.x;
        if (velocity.x != 0 && Abs(velocity.x) < kBounceSpeed) velocity.x = Sign(velocity.x) * kBounceSpeed;
        wallCollisionTimer = kBounceGuard;
    }
    PassThroughItself([&] { Process360Movement(); });
    position.y = startY;
}

void GBBubbleWall::CarryRiders(Vec2 from) {
    if (!HXPlayer::IsRegistered() || !colliderPlatform) return;
    const Vec2 moved{position.x - from.x, startY - from.y};
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround == colliderPlatform) {
            Riders::CarryRider(player, moved);
        } else if (player.colliderWall == colliderPlatform) {
            // A player at its side is pushed only when the head moves toward him: if he is on its
            // right, a move of +3 shifts him by 3 and a move of -3 leaves him where he is.
            const bool ahead = (player.position.x > position.x && moved.x > 0) ||
                               (player.position.x < position.x && moved.x < 0);
            if (ahead) player.position.x += moved.x;
        } else if (player.colliderRoof == colliderPlatform) {
            player.position.y += moved.y;
        }
    }
}

void GBBubbleWall::BlockPlayers() {
    if (!IsSolid() || !hbSolid.enabled || !HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!player.IsKOd()) Riders::SolidBoxResponse(*this, hbSolid, player);
    }
}

void GBBubbleWall::BurstIfInWater() {
    // Burst uses `wall` without testing it, so the test here must stay.
    if (!HXWaterSquare::IsRegistered() || !wall) return;
    for (const HXWaterSquare& water : HXWaterSquare::Active()) {
        if (!water.ObjectIsInside(*this)) continue;
        Burst();
        return;
    }
}

void GBBubbleWall::Burst() {
    state = &GBBubbleWall::State_Death;
    for (int i = 0; i < bubbles1.Count(); ++i) {
        Object& bubble = *bubbles1[i];
        if (!bubble.IsActive()) continue;
        if (const Ref<Bubble> free = Bubble::Spawn(Vec2(bubble.Position()))) {
            free->splashBubble = true;
            free->xSpeed = Random::Float(2, 4) * (i % 2 == 1 ? -1.0f : 1.0f);
            free->ySpeed = Random::Float(-6, -1);
            free->width = kBurstBubbleWidth;
            free->waterSurfaceY = position.y;
        }
        bubble.SetActive(false);
    }
    for (const Ref<Object>& bubble : bubbles2) bubble->SetActive(false);
    hbSolid.enabled = false;
    // State_Death probes for ground without PassThroughItself, so the head's own colliders have to
    // be off by then.
    wall->SetEnabled(false);
    if (colliderPlatform) colliderPlatform->SetEnabled(false);
}

void GBBubbleWall::State_Death() {
    const float dt = HXStage::deltaTime;
    // Gravity is added before the move: from rest with a dt of 1, ten ticks give a speed of -3 and
    // a fall of 16.5 pixels. No friction acts here, so sideways speed carries on.
    velocity.y -= kSinkGravity * dt;
    position += velocity * dt;
    if (!HXCollision::CheckTerrainCircleThroughPlatforms(*this, kLandingRadius)) return;
    // The index picks both the flight and the sprite of a piece, so shuffling first varies which
    // sprite flies where.
    Random::Shuffle(debrisSprites);
    for (int i = 0; i < debrisSprites.Count(); ++i) Action_Debris(i);
    ItemCore::Drop(position, velocity);
    Explosion::Spawn(position);
    Despawn();
    HXAudio::PlaySfx(sfxExplode);
}

void GBBubbleWall::Action_Debris(int sprite) {
    Debris::Throw(position, DebrisFanFlight(sprite, debrisSprites.Count()), debrisSprites[sprite]);
}

}  // namespace headlong
