/*
 * Takes a stalactite through hanging, falling, floating as a raft, sinking and regrowing, then
 * back to hanging. The body moves through position, while the raft is a child collider that
 * PlaceRaft shifts about its authored place for the shake and the bob. The floating and sinking
 * states compare the raft's place before and after the tick to carry riders. All phases share
 * genericTimer, so each must hand it over at zero.
 */
#include "game/stage_objects/ms/ms_stalactite.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/platforms/platform_riders.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/terrain/placed_terrain.hpp"

namespace headlong {

DESCRIBE_CLASS(MSStalactite, HXBaseObject) {
    FIELDS(hbActivate, hbSpike, playerActivation, activateNearbyStalactites, floatDuration, moveSpeed,
           gravity, slopeGravity, sfxFall, sfxHitGround);
}

void MSStalactite::CheckContent(const Node& where) const {
    const Ref<BoxCollider> raft = object->GetInChildren<BoxCollider>(Inactive::Include);
    // The box must not sit on the stalactite itself, since PlaceRaft moves the box's object and
    // would drag the whole body along.
    if (!raft || raft->object == object)
        where.Report("a stalactite needs a box collider in a child, the raft that it becomes");
    if (!hbSpike.enabled) where.ReportAt("hbSpike", "a stalactite's point needs an enabled box");
    if (playerActivation && !hbActivate.enabled)
        where.ReportAt("hbActivate", "a stalactite that heroes set off needs an enabled activation box");
    if (halfHeight <= 0) where.ReportAt("halfHeight", "a stalactite needs a body to land with");
    if (!object->IsTemplate() && !PlacedTerrain::Below(Vec2(object->Position()), kDeepestDrop))
        where.Report(
            fmt::format("nothing lies under the stalactite at {:.0f}, {:.0f}: it needs ground or lava "
                        "below it to land on, or it falls for ever",
                        object->Position().x, object->Position().y));
}

void MSStalactite::Begin() {
    start = position;
    b = object->GetInChildren<BoxCollider>(Inactive::Include);
    if (b) {
        b->SetEnabled(false);
        // PlaceRaft adds every offset to this authored place, so shakes and bobs never pile up.
        platformOffset = b->object->LocalPosition();
        colliderBody = b;
    }
    chainActivation = activateNearbyStalactites;
    state = &MSStalactite::State_Default;
    StageObject::Begin();
}

void MSStalactite::Tick() {
    if (StageTime::objectsRegistered) state.Run(*this);
}

void MSStalactite::StartFall() {
    // Leaves genericTimer alone: it is already 0, from its initial value or from State_Emerge.
    state = &MSStalactite::State_Fall;
    // Stays in force until the new spike is back in place, so that the fall, float and regrowth
    // run on with no hero in range.
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxFall);
}

void MSStalactite::State_Default() {
    // Without playerActivation, only a falling neighbour can set this one off, through
    // SetOffNeighbours.
    if (!playerActivation) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (HXCollision::CheckOOBB(*this, hbActivate, player, player.hbTouch)) {
            StartFall();
            return;
        }
    }
}

void MSStalactite::State_Fall() {
    const float dt = HXStage::deltaTime;
    genericTimer += dt;
    if (genericTimer > kChainDelay && chainActivation) SetOffNeighbours();
    if (genericTimer < kShakeTicks) {
        PlaceRaft({kShakeWidth * std::sin(genericTimer), 0});
        return;
    }
    PlaceRaft({0, 0});
    // With a delta of 1, the speed grows by 0.375 a tick and reaches the limit of -30 after 80
    // ticks.
    velocity.y = std::max(velocity.y - kFallGravity * dt, kFastestFall);
    // Out of the roof it falls free; only below its own length does it meet the ground.
    const float clear = b ? b->Size().y + b->Offset().y : 0;
    if (position.y > start.y - clear) {
        position.y += velocity.y * dt;
        SpikeCheck();
        return;
    }
    terrainCollision = true;
    Process360Movement();
    SpikeCheck();
    if (!onGround) return;
    genericTimer = 0;
    state = &MSStalactite::State_Ground;
    // Solid only from the landing, so on its first fall nobody can stand on it; neither sinking
    // nor regrowing turns it off.
    if (b) b->SetEnabled(true);
    HXAudio::PlaySfx(sfxHitGround);
}

void MSStalactite::SetOffNeighbours() {
    for (MSStalactite& other : Active()) {
        // Taking only hanging ones keeps this call, repeated each tick of the fall, from
        // restarting a neighbour already on its way.
        if (&other == this || other.state != &MSStalactite::State_Default) continue;
        if (!HXCollision::CheckOOBB(*this, hbActivate, other, other.hbActivate)) continue;
        // Passes the chain on even where the neighbour's own activateNearbyStalactites is off;
        // State_Sink restores the authored choice.
        other.chainActivation = true;
        other.StartFall();
    }
}

void MSStalactite::SpikeCheck() {
    HazardHit::Touch(hbSpike, {.damage = kSpikeDamage}).Strike(*this);
}

void MSStalactite::State_Ground() {
    const float dt = HXStage::deltaTime;
    const Vec2 was = RaftAt();
    // Once true it is not tested again until State_Sink clears it, so a later overlap does not
    // stop a sliding raft.
    if (!canMove) canMove = !OverlapsAFallingOne();
    if (moveSpeed != 0 && canMove) Slide();
    if (onGround) {
        animTimer += kBobSpeed * dt;
        if (animTimer >= 360) animTimer -= 360;
        if (floatDuration > 0) genericTimer += dt;
    }
    // The body's new position must reach the transform before the raft is read below, or the
    // riders would miss the slide.
    UpdateTransform();
    PlaceRaft({0, -kBobHeight * SinDeg(animTimer)});
    platformDelta = was - RaftAt();
    PlatformCheck();
    if (floatDuration > 0 && genericTimer >= floatDuration) {
        genericTimer = 0;
        terrainCollision = false;
        state = &MSStalactite::State_Sink;
    }
}

bool MSStalactite::OverlapsAFallingOne() const {
    for (const MSStalactite& other : Active()) {
        // Counts any active stalactite outside State_Ground, so hanging, sinking and regrowing
        // ones hold the raft back too.
        if (&other == this || other.state == &MSStalactite::State_Ground) continue;
        if (HXCollision::CheckOOBB(*this, hbActivate, other, other.hbActivate)) return true;
    }
    return false;
}

void MSStalactite::Slide() {
    const float dt = HXStage::deltaTime;
    if (onGround) {
        const float toward = kSlideAcceleration * dt;
        // At 0.1 a tick, a moveSpeed of 4 takes 40 ticks from rest on level ground. The slope's
        // pull is added after this limit, so it does not build up: with groundAngle -30 and the
        // default slopeGravity, 4 becomes 4.1.
        groundVel =
            moveSpeed > 0 ? std::min(groundVel + toward, moveSpeed) : std::max(groundVel - toward, moveSpeed);
        const bool forward = groundVel > 0;
        groundVel += SinDeg(groundAngle) * slopeGravity * dt;
        groundVel = forward ? std::min(groundVel, kFastestSlide) : std::max(groundVel, -kFastestSlide);
    } else {
        // Here gravity is authored negative and added, whereas State_Fall subtracts the positive
        // kFallGravity.
        velocity.y = std::max(velocity.y + gravity * dt, kFastestAirFall);
    }
    Process360Movement();
}

void MSStalactite::PlatformCheck() {
    // platformDelta is old place minus new, hence the sign: a raft going from x 100 to 103 stores
    // -3 and carries its riders by +3.
    if (b && HXPlayer::IsRegistered()) CarryGroundRiders(b, -platformDelta);
}

void MSStalactite::State_Sink() {
    const float dt = HXStage::deltaTime;
    const Vec2 was = RaftAt();
    position.y -= kSinkSpeed * dt;
    genericTimer += dt;
    if (genericTimer > kSinkTicks) {
        onGround = canMove = false;
        groundVel = 0;
        chainActivation = activateNearbyStalactites;
        velocity = {0, 0};
        genericTimer = animTimer = 0;
        position = start + Vec2(0, kRegrowHeight);
        state = &MSStalactite::State_Emerge;
    }
    UpdateTransform();
    platformDelta = was - RaftAt();
    PlatformCheck();
}

void MSStalactite::State_Emerge() {
    const float dt = HXStage::deltaTime;
    position.y -= kRegrowSpeed * dt;
    genericTimer += dt;
    // The regrowth constants must agree: 160 pixels at 2 a tick take 80 ticks. The tick after that
    // ends the phase, and setting position to start removes the overshoot.
    if (genericTimer <= kRegrowTicks) return;
    genericTimer = 0;
    position = start;
    state = &MSStalactite::State_Default;
    activationMode = XY_RANGE;
}

Vec2 MSStalactite::RaftAt() const {
    return b ? Vec2(b->object->Position()) : position;
}

void MSStalactite::PlaceRaft(Vec2 offset) {
    if (b) b->object->SetLocalPosition(platformOffset + Vec3(offset.x, offset.y, 0));
}

}  // namespace headlong
