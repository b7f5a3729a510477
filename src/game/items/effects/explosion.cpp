/*
 * Sets up and moves several kinds of blast that play once. Explosion makes its shrapnel from the
 * templates in `Begin`, resets the same pieces in `ObjectCreated` and flings them outward in
 * `Move`, so a reused blast needs no new ones. SmokeBlast only picks a random quarter turn, while
 * FireworkExplosion drifts within its parent's space.
 */
#include "game/items/effects/explosion.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

const Breaks<Explosion> breaks(Breaker::Explosion, [](Explosion& blast, BreakTarget) {
    return Blow{.box = blast.hbTouch, .sparkSpread = std::nullopt, .cutsParachute = false};
});

}  // namespace

DESCRIBE_CLASS(Explosion, OneShotEffect) {
    FIELDS(childParticles, hbTouch);
}

REGISTER_CLASS(ShapedExplosion, OneShotEffect);
REGISTER_CLASS(SmokeBlast, OneShotEffect);

DESCRIBE_CLASS(FireworkExplosion, OneShotEffect) {
    EVENTS(FinishAnimation);
}

void Explosion::Begin() {
    for (const Ref<HXChildSprite>& model : childParticles) {
        shrapnel.push_back(Instantiate(model, {.parent = object}));
        shrapnel.back()->parentObject = this;
        shrapnel.back()->InitializeChildSprite();
    }
    StageObject::Begin();
}

// A blast that its last user shrank comes back full size.
void Explosion::ObjectCreated() {
    StageObject::ObjectCreated();
    SetScale(Vec3(1));
    object->SetLocalScale(Vec3(1));
    particleAngleOffset = Random::Float(0, 90);
    for (const Ref<HXChildSprite>& piece : shrapnel) {
        // `DisableChildren` may have hidden the pieces during the last use, and `Move` left them
        // far out, so each is shown again, centred and restarted.
        piece->childSprite->SetEnabled(true);
        piece->xOffset = piece->yOffset = 0;
        piece->object->Get<Animator>()->Play("ExplosionSmall", 0);
    }
}

void Explosion::DisableChildren() {
    for (const Ref<HXChildSprite>& piece : shrapnel) piece->childSprite->SetEnabled(false);
}

void Explosion::Move() {
    constexpr float kShrapnelSpeed = 8;
    for (int i = 0; i < shrapnel.Count(); ++i) {
        // Spreads the pieces evenly: four of them with an offset of 30 fly at 30, 120, 210 and 300
        // degrees. The offset stays fixed for the whole use, so each flies in a straight line.
        // Without shrapnel the loop never gets to the division.
        const float heading = particleAngleOffset + 360.0f / shrapnel.Count() * i;
        const Vec2 step = Direction(heading) * kShrapnelSpeed * HXStage::deltaTime;
        shrapnel[i]->xOffset += step.x;
        shrapnel[i]->yOffset += step.y;
    }
}

void SmokeBlast::ObjectCreated() {
    StageObject::ObjectCreated();
    angle = Random::Int(0, 3) * 90.0f;
}

void FireworkExplosion::ObjectCreated() {
    StageObject::ObjectCreated();
    allowFloatPositions = true;
}

void FireworkExplosion::Move() {
    // Steps the local position, so the parent's own motion comes on top. The velocity is per
    // second, hence `frameTime` where the shrapnel uses `deltaTime`.
    object->SetLocalPosition(Vec2(object->LocalPosition()) + velocity * HXStage::frameTime);
}

}  // namespace headlong
