/*
 * Builds a stalk of segments, each parented to the one below, with the platform on top, and bends
 * it by a single `angle` shared out along the stalk. `Begin` works out the tip's reach at full
 * bend, which `Tick` uses to turn a horizontal offset into a bend rate. A rider's offset bends the
 * stalk, and without a rider the platform's own offset straightens it. The rider is carried last,
 * by the distance the platform has moved.
 */
#include "game/gimmicks/platforms/bendy_platform.hpp"

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRestoreShare = -0.5f;   ///< Of the bend rate, while nobody stands on it.
constexpr float kCreakShare = 1.0f / 3;  ///< Of `maxAngle`, beyond which it creaks.

}  // namespace

DESCRIBE_CLASS(BendyPlatform, HXBaseObject) {
    FIELDS(objSegment, objPlatform, numSegments, segmentHeight, maxAngle, maxSpeed, type, sfxCreak);
}

void BendyPlatform::Begin() {
    const Vec3 base = object->Position();
    const Vec3 up = object->Rotation() * Vec3(0, 1, 0);
    segments.clear();
    Ref<Object> below = object;
    for (int i = 0; i < numSegments; ++i) {
        below = Instantiate(objSegment, {.position = base + up * segmentHeight * static_cast<float>(i),
                                         .angle = object->Angle(),
                                         .parent = below,
                                         .keep = Keep::WorldPose});
        segments.push_back(below);
    }
    if (const Ref<SpriteRenderer> own = object->Get<SpriteRenderer>()) own->SetEnabled(false);
    platform =
        Instantiate(objPlatform, {.position = base + up * segmentHeight * static_cast<float>(numSegments),
                                  .angle = object->Angle(),
                                  .parent = below,
                                  .keep = Keep::WorldPose});
    platformCollider = platform->Get<Collider>();
    // Keeps the divisor at 1 when there are fewer than two segments.
    const int steps = std::max(numSegments - 1, 1);
    maxX = 0;
    // Segment k leans by k / `steps` of `maxAngle`, as in `Tick`: two segments of 48 pixels at 15
    // degrees give 0 + 48 * cos 105, about -12.4.
    for (int k = 0; k < numSegments; ++k)
        maxX += CosDeg(90 + static_cast<float>(k) * maxAngle / static_cast<float>(steps)) * segmentHeight;
    StageObject::Begin();
}

void BendyPlatform::Tick() {
    const float dt = HXStage::deltaTime;
    const float bx = object->Position().x;
    const Vec2 old(platform->Position());

    for (HXPlayer& player : HXPlayer::Active())
        targetPlayer = player.colliderGround == platformCollider ? &player : nullptr;

    if (maxX != 0) {
        if (targetPlayer) {
            // Dividing by the negative `maxX` makes a rider on the right raise `angle`: at a
            // `maxX` of -12.4, standing 12.4 pixels out bends it by `maxSpeed` per tick.
            angle += (bx - targetPlayer->position.x) / maxX * dt * maxSpeed;
        } else {
            angle += (bx - old.x) / maxX * dt * maxSpeed * kRestoreShare;
        }
    }
    if (type == BendyTypes::RIGHT) angle = Clamp(angle, -maxAngle, 0.0f);
    if (type == BendyTypes::LEFT) angle = Clamp(angle, 0.0f, maxAngle);
    angle = Clamp(angle, -maxAngle, maxAngle);

    const int steps = std::max(numSegments - 1, 1);
    for (int i = 0; i < static_cast<int>(segments.size()); ++i)
        segments[i]->SetAngle(-angle * static_cast<float>(i) / static_cast<float>(steps));
    platform->SetAngle(0);

    // `creaked` holds until the bend is back to a third or less, so each far bend creaks once;
    // with a `maxAngle` of 15 the line is at 5 degrees.
    if (Abs(angle) > maxAngle * kCreakShare) {
        if (!creaked) HXAudio::PlaySfx(sfxCreak);
        creaked = true;
    } else {
        creaked = false;
    }
    if (targetPlayer) Riders::CarryRider(*targetPlayer, Vec2(platform->Position()) - old);
}

}  // namespace headlong
