/*
 * Lets a player climb by a pair of platforms that swing over each other in turn. Standing on the
 * upper one sets its partner moving in a half circle around it, from below to above, and the
 * player then steps over to repeat this from there. Each platform therefore writes its partner's
 * state as well as its own, and relies on the partner naming it back. While one swings, the other
 * is its fixed centre.
 */
#include "game/stage_objects/rg/rg_cliff_platform.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kHalfCircle = 180;
constexpr float kChainDepthStep = 0.1f;

}  // namespace

DESCRIBE_CLASS(RGCliffPlatform, HXBaseObject) {
    FIELDS(partner, segments, maxHeight, acceleration, respawnEnabled, sfxMove, sfxCliff);
}

void RGCliffPlatform::CheckContent(const Node& where) const {
    if (acceleration <= 0) where.ReportAt("acceleration", "a cliff platform needs an acceleration above 0");
    if (object->tag == HXResources::STR_TAG_TERRAINSOLID && !object->Get<BoxCollider>())
        where.ReportAt("tag", "a solid cliff platform needs a box collider for its solid box");
    if (partner && partner->partner.Get() != this)
        where.ReportAt("partner", "a cliff platform's partner must name it as its own partner");
}

void RGCliffPlatform::Begin() {
    // Read from the scene objects, so both get the same distance whichever begins first.
    if (partner) travelDistance = Abs(partner->object->Position().y - object->Position().y);
    start = position;
    colliderPlatform = object->Get<Collider>();
    state = &RGCliffPlatform::State_Default;
    if (object->tag == HXResources::STR_TAG_TERRAINSOLID) {
        if (const Ref<BoxCollider> box = object->Get<BoxCollider>()) {
            const Vec2 half = box->Size() / 2.0f;
            const Vec2 at = box->Offset();
            // In the order left, top, right, bottom: a box of 100 by 20 with no offset gives -50,
            // 10, 50, -10.
            hbSolid = {at.x - half.x, at.y + half.y, at.x + half.x, at.y - half.y, true};
        }
    }
    ChildSpritesOf(segments, *this);
    StageObject::Begin();
    object->SetActive(false);
}

void RGCliffPlatform::Tick() {
    state.Run(*this);
    // A platform without segments stops here and never tests for a respawn itself; it goes home
    // when its partner resets both.
    if (segments.empty() || !partner) return;
    LayChain();
    if (respawnEnabled) Respawn();
}

void RGCliffPlatform::LayChain() {
    const Vec2 d = partner->position - position;
    const float n = static_cast<float>(segments.Count());
    for (int i = 0; i < segments.Count(); ++i) {
        if (!segments[i]) continue;
        // The last segment stops one share short of the partner: 4 segments lie at 0, 0.25, 0.5
        // and 0.75 of the way.
        const float share = static_cast<float>(i) / n;
        segments[i]->xOffset = share * d.x;
        segments[i]->yOffset = share * d.y;
        segments[i]->zOffset = kChainDepthStep * static_cast<float>(i);
    }
}

// Only the left edge waits for the pair to have been out of view, so that a hero who turns back finds the
// pair where he left it until he has gone past it.
void RGCliffPlatform::Respawn() {
    const HXCamera& camera = *HXCamera::stageCamera;
    const float left = camera.left - activationRange.x + kRespawnMargin;
    const float right = camera.right + activationRange.x - kRespawnMargin;
    const float top = camera.top + activationRange.y - kRespawnMargin;
    const float bottom = camera.bottom - activationRange.y + kRespawnMargin;
    if (position.x < left || position.x > right || position.y > top || position.y < bottom) {
        readyToReset = true;
        return;
    }
    // The platform is within the bounds here, and goes home only if its home is outside them.
    if ((readyToReset && start.x < left) || start.x > right || start.y > top || start.y < bottom) {
        ResetToStart();
        partner->ResetToStart();
    }
}

void RGCliffPlatform::ResetToStart() {
    readyToReset = false;
    position = start;
    moveTimer = currentSpeed = 0;
    // A reset may come in mid-swing, when the collider is off.
    if (colliderPlatform) colliderPlatform->SetEnabled(true);
    state = &RGCliffPlatform::State_Default;
}

void RGCliffPlatform::State_Default() {
    // Needed at rest too, since this call is what notices a player standing here and starts the
    // partner.
    PlatformCollision({0, 0});
}

void RGCliffPlatform::State_Moving() {
    const float dt = HXStage::deltaTime;
    currentSpeed += acceleration * dt;
    // moveTimer is an angle in degrees, and currentSpeed its growth. With an acceleration of 0.1
    // and steps of one tick, the swing ends after 60 ticks at a speed of 6.
    moveTimer = std::min(moveTimer + currentSpeed * dt, kHalfCircle);
    const Vec2 was = position;
    if (partner) {
        // With a distance of 200, the platform is 200 below its partner at 0 degrees, level and
        // 200 to the side at 90, and 200 above at 180. The arc starts straight below, so a pair
        // set at different x would jump sideways on the first step.
        position.y = partner->position.y - travelDistance * CosDeg(moveTimer);
        position.x = partner->position.x + Facing() * travelDistance * SinDeg(moveTimer);
    }
    PlatformCollision(was - position);
    if (moveTimer >= kHalfCircle) Land();
}

void RGCliffPlatform::Land() {
    // The shake takes the final speed, so it has to come before the reset.
    HXCamera::Shake(currentSpeed);
    moveTimer = currentSpeed = 0;
    state = &RGCliffPlatform::State_Default;
    HXAudio::PlaySfx(sfxCliff);
    if (colliderPlatform) colliderPlatform->SetEnabled(true);
}

void RGCliffPlatform::PlatformCollision(Vec2 platformDelta) {
    if (!colliderPlatform) return;
    const bool solid = object->tag == HXResources::STR_TAG_TERRAINSOLID;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround == colliderPlatform) {
            // platformDelta is the old position minus the new one, so its negative is the way the
            // platform moved.
            Riders::CarryRider(player, -platformDelta);
            const bool belowLimit = position.y < start.y + maxHeight;
            // The partner must be at rest, so that the swing and its sound start once and not on
            // every tick of standing. The height test leaves the lower platform without effect.
            if (belowLimit && partner && partner->state == &RGCliffPlatform::State_Default &&
                position.y > partner->position.y) {
                partner->state = &RGCliffPlatform::State_Moving;
                // Off until Land or a reset, so the swinging platform gives no footing on its way.
                if (partner->colliderPlatform) partner->colliderPlatform->SetEnabled(false);
                HXAudio::PlaySfx(sfxMove);
            }
        }
        if (solid && !player.IsKOd(false)) Riders::SolidBoxResponse(*this, hbSolid, player);
    }
}

}  // namespace headlong
