/*
 * Runs effects that live as long as one animation clip. ObjectCreated rewinds the clip, and each
 * Tick lets the subclass move the effect before checking whether the clip has ended. The anchored
 * kind works out its position from a stored origin and an offset, as long as it has a parent.
 */
#include "game/items/effects/one_shot_effect.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(OneShotEffect, HXBaseObject) {
    FIELDS(animationFinished);
}

DESCRIBE_CLASS(AnchoredEffect, OneShotEffect) {
    FIELDS(xOffset, yOffset);
}

void OneShotEffect::Create() {
    HXBaseObject::Create();
    animator = object->Get<Animator>();
    spriteRenderer = object->Get<SpriteRenderer>();
}

void OneShotEffect::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    velocity = {};
    const AnimatorController& controller = *animator->Controller();
    Restart(controller.states[controller.defaultState].name);
}

void OneShotEffect::Tick() {
    Move();
    if (animationFinished) Despawn();
}

void OneShotEffect::Restart(std::string_view stateName) {
    animator->Play(stateName, 0);
    animator->Update(0);
    animationFinished = false;
}

void OneShotEffect::Drift() {
    position += velocity * HXStage::deltaTime;
}

void OneShotEffect::TurnByRandomQuarters() {
    // Rounding gives 0 to 40 quarter turns. The two ends come up half as often as the rest, but
    // both are the same angle, so the four directions are equally likely.
    object->SetAngle(90 * Round(Random::Float(0, 40)));
}

void AnchoredEffect::ObjectCreated() {
    OneShotEffect::ObjectCreated();
    origin = position;
    parentObject = nullptr;
}

void AnchoredEffect::SetParentObject(Ref<HXBaseObject> parent) {
    parentObject = parent;
    if (parent) originAngle = parent->angle;
}

void AnchoredEffect::Move() {
    if (!parentObject) return;
    const Vec2 offset(xOffset, yOffset);
    // The parent's present angle decides whether the offset is turned, but the angle kept by
    // SetParentObject decides how far.
    const bool isTurned = parentObject->useRotation && parentObject->angle != 0;
    position = Floor(origin + (isTurned ? Rotated(offset, originAngle) : offset));
}

void AnchoredEffect::DriftAnchored() {
    if (!parentObject) return Drift();
    xOffset += velocity.x * HXStage::deltaTime;
    yOffset += velocity.y * HXStage::deltaTime;
    // The qualified name avoids virtual dispatch: an override of Move that calls DriftAnchored
    // would otherwise recurse without end.
    AnchoredEffect::Move();
}

}  // namespace headlong
