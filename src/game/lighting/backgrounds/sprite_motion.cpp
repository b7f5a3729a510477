/*
 * Moves, reorders, turns, resizes and repaints scenery through six components that do not call one
 * another. The scroller, switcher and growing sprite work from values set up in `Begin`, and the
 * terrain from a list of renderers gathered there. The wavy texture is built in `Begin` and again
 * when `init` is raised. The scroller, growing sprite and terrain stand still while the stage is
 * paused.
 */
#include "game/lighting/backgrounds/sprite_motion.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(SpriteScroller, HXBaseObject) {
    FIELDS(speed, distance, solid, randomizeAtStart);
}

void SpriteScroller::Begin() {
    // The start is kept in the same space that `Scroll` moves in, local or world, and is taken
    // before the random offset so that the wrap points stay put.
    start = allowFloatPositions ? Vec2(object->LocalPosition()) : Vec2(object->Position());
    StageObject::Begin();
    if (randomizeAtStart) Scroll({Random::Float(0, distance.x), Random::Float(0, distance.y)});
}

void SpriteScroller::Tick() {
    if (!HXStage::IsPaused()) Scroll(speed);
}

void SpriteScroller::StopAtStart() {
    speed = {};
    if (allowFloatPositions) {
        object->SetLocalPosition(start);
    } else {
        position = start;
    }
}

// The length carries the sign of the movement. From 100 with a length of -64, moving left wraps at
// 36, and subtracting -64 leads back to 100. An amount of 0 never wraps.
bool SpriteScroller::Wraps(float amount, float at, float from, float length) const {
    return (amount > 0 && at >= from + length) || (amount < 0 && at <= from + length);
}

void SpriteScroller::Scroll(Vec2 amount) {
    const float dt = HXStage::deltaTime;
    if (allowFloatPositions) {
        Vec3 local = object->LocalPosition() + Vec3(amount * dt, 0);
        // Subtracting the distance, not resetting to the start, keeps the overshoot: with a start
        // of 100 and a distance of 64, 166 becomes 102.
        if (Wraps(amount.x, local.x, start.x, distance.x)) local.x -= distance.x;
        if (Wraps(amount.y, local.y, start.y, distance.y)) local.y -= distance.y;
        object->SetLocalPosition(local);
        return;
    }
    const Vec2 old = position;
    position += amount * dt;
    if (solid && HXPlayer::IsRegistered()) {
        // Riders are moved before the wrap below, so they get this step only and are not pulled
        // along by the jump back.
        for (HXPlayer& player : HXPlayer::Active()) {
            if (player.colliderGround != solid) continue;
            player.position += position - old;
            player.platformVelocity = (position - old) * 0.5f;
        }
    }
    // On a diagonal path, a wrap on one axis takes the other with it, which keeps the object on
    // its line. With a distance of 64 on both axes, reaching the end in x drops both by 64, and
    // the y test then no longer holds. `amount` is compared as well as `speed` because the random
    // start passes a different amount.
    const bool diagonal = Abs(amount.x) == Abs(amount.y) && Abs(speed.x) == Abs(speed.y);
    if (Wraps(amount.x, position.x, start.x, distance.x)) {
        position.x -= distance.x;
        if (diagonal) position.y -= distance.y;
    }
    if (Wraps(amount.y, position.y, start.y, distance.y)) {
        position.y -= distance.y;
        if (diagonal) position.x -= distance.x;
    }
}

DESCRIBE_CLASS(SpriteLayerSwitcher, HXBaseObject) {
    FIELDS(xsize, ysize, topLeftPlane, topRightPlane, bottomLeftPlane, bottomRightPlane, affectedObjects,
           playerControlOnly);
}

void SpriteLayerSwitcher::Begin() {
    cRect = HXHitBox::Around(xsize / 2, ysize / 2);
    hbStandard = HXHitBox::Around(1, 1);
    StageObject::Begin();
}

void SpriteLayerSwitcher::Tick() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (playerControlOnly && player.state == &HXPlayer::State_Ball) continue;
        // The order is set again on each tick of contact and is not restored on leaving, so the
        // last quarter touched decides it.
        if (HXCollision::CheckAABB(*this, cRect, player, player.hbTouch)) Apply(player);
    }
    for (const Ref<HXBaseObject>& listed : affectedObjects) {
        if (listed && HXCollision::CheckAABB(*this, cRect, *listed, hbStandard)) Apply(*listed);
    }
}

void SpriteLayerSwitcher::Apply(HXBaseObject& target) const {
    // Both tests are strict, so a target exactly at the centre uses `bottomRightPlane`.
    const bool above = target.position.y > position.y;
    const bool left = target.position.x < position.x;
    const int plane =
        above ? (left ? topLeftPlane : topRightPlane) : (left ? bottomLeftPlane : bottomRightPlane);
    if (plane <= kUnchanged) return;
    // Every renderer under the target gets the same number, inactive ones included.
    target.object->VisitInChildren<SpriteRenderer>(
        [plane](SpriteRenderer& renderer) { renderer.sortingOrder = plane; }, Inactive::Include);
}

DESCRIBE_CLASS(SpriteBillboard, Component) {
    FIELDS(worldUp, tUp);
}

void SpriteBillboard::LateTick() {
    const Vec3 up = tUp ? tUp->Rotation() * Vec3(0, 1, 0) : worldUp;
    // The point looked at moves with the object, so only the up vector can alter the result.
    object->LookAt(object->Position() + Vec3(0, 0, -1), up);
}

DESCRIBE_CLASS(GrowingSprite, Component) {
    FIELDS(startScale, endScale, speed, duration);
}

void GrowingSprite::Begin() {
    object->SetLocalScale(startScale.x, startScale.y, object->LocalScale().z);
}

void GrowingSprite::Tick() {
    if (!HXStage::objectsRegistered || HXStage::IsPaused()) return;
    const float dt = HXStage::deltaTime;
    Vec3 scale = object->LocalScale();
    for (int axis = 0; axis < 2; ++axis) {
        // Each axis picks its own direction, so one can grow while the other shrinks, and each
        // stops at its end.
        scale[axis] = endScale[axis] > startScale[axis] ? Min(scale[axis] + speed[axis] * dt, endScale[axis])
                                                        : Max(scale[axis] - speed[axis] * dt, endScale[axis]);
    }
    object->SetLocalScale(scale.x, scale.y, 1);
    if (duration <= 0 || timer >= duration) return;
    timer += dt;
    // Swapping the scales makes the same code run backwards. The timer stays at or above
    // `duration`, so this happens once. The time counts from the start: going from 1 to 2 at 0.05
    // takes 20 ticks, and a duration of 60 leaves 40 of rest.
    if (timer >= duration) std::swap(startScale, endScale);
}

DESCRIBE_CLASS(AnimatedTerrain, Component) {
    FIELDS(frames, speed, thisObjectOnly, activationRange);
}

void AnimatedTerrain::Begin() {
    activationQueue.clear();
    if (thisObjectOnly) {
        if (const Ref<SpriteRenderer> own = object->Get<SpriteRenderer>()) activationQueue.push_back(own);
    } else {
        activationQueue = object->GetAllInChildren<SpriteRenderer>(Inactive::Include);
    }
}

void AnimatedTerrain::Tick() {
    // A speed of 0 or less would never use up the time: such terrain keeps its picture.
    if (HXStage::IsPaused() || speed <= 0 || frames.empty()) return;
    timer += HXStage::deltaTime;
    if (timer >= speed) {
        // The remainder carries over, so 8.5 at a speed of 8 leaves 0.5. A long tick still
        // advances one frame only.
        timer = std::fmod(timer, speed);
        currentFrame = (currentFrame + 1) % frames.Count();
    }
    const HXCamera& camera = *HXCamera::stageCamera;
    for (const Ref<SpriteRenderer>& renderer : activationQueue) {
        const Vec3 at = renderer->object->Position();
        const bool isNear = camera.left - activationRange.x < at.x &&
                            at.x < camera.right + activationRange.x &&
                            camera.bottom - activationRange.y < at.y && at.y < camera.top + activationRange.y;
        // The frame counter runs on regardless of distance, so terrain that comes into range joins
        // in step with the rest.
        if (isNear) renderer->sprite = frames[currentFrame];
    }
}

DESCRIBE_CLASS(WigglyTexture, Component) {
    FIELDS(sampleTex, texX, texY, tex, amplitude, frequency, init, flip);
}

void WigglyTexture::Begin() {
    const Ref<MeshRenderer> renderer = object->Get<MeshRenderer>();
    if (flip && renderer && renderer->mesh) {
        for (Array<int>& triangles : renderer->mesh->parts) {
            // Swapping two corners of a triangle reverses its winding. It is done only in `Begin`,
            // so a later rebuild does not turn the mesh back.
            for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i], triangles[i + 1]);
        }
    }
    MakeTexture();
}

void WigglyTexture::Tick() {
    if (!init) return;
    MakeTexture();
    init = false;
}

void WigglyTexture::MakeTexture() {
    if (!sampleTex || texX < 1 || texY < 1) return;
    const Image source = sampleTex->Pixels();
    const int w = source.Width();
    const int h = source.Height();
    if (w < 1 || h < 1) return;
    Image wavy(texX, texY);
    int c = 0;
    for (int j = 0; j < texX; ++j) {
        if (c == w) c = 0;
        const int shift = RoundToInt(SinDeg(static_cast<float>(j) * 0.33f * frequency) * amplitude);
        // Rows repeat through `k % h`, but the shift is clamped at the picture's edge: with 32
        // rows, row 31 shifted by 2 reads row 31 again. Columns repeat through `c`.
        for (int k = 0; k < texY; ++k) wavy.At(j, k) = source.At(c, Clamp(k % h + shift, 0, h - 1));
        ++c;
    }
    // A texture that is already set is refilled, and a new one is made only when there is none.
    if (!tex) tex = MakeAsset<Texture>(texX, texY);
    tex->SetPixels(std::move(wavy));
    tex->filter = Filter::Point;
    if (const Ref<MeshRenderer> renderer = object->Get<MeshRenderer>())
        renderer->OwnMaterial().mainTexture = tex;
}

}  // namespace headlong
