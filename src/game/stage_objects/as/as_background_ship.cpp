/*
 * Bobs a background ship around a slowly advancing `start` and, when it carries a figure, plays
 * that figure's leap away and return in step with the boss. StepTheFigure only goes forward, from
 * state 0 to 4, on cues read from `ruvudeBoss`; without a boss it stays at 0. FollowPlayer and the
 * final sailing change `start.x`, and Bob, which must come last, turns it into the position shown.
 * A ship with no figure just follows and bobs.
 */
#include "game/stage_objects/as/as_background_ship.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/bosses/ruvude/ruvude.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(ASBackgroundShip, Component) {
    FIELDS(moveRange, moveSpeed, ruvude, ruvudeTargetX, ruvudeBoss, missiles);
}

void ASBackgroundShip::Begin() {
    start = Vec2(object->LocalPosition());
    // Ships in different places bob out of step.
    moveOffset = {Remainder(2 * start.x, 360.0f), Remainder(2 * start.y, 360.0f)};
    if (ruvude) {
        ruvudeAnimator = ruvude->Get<Animator>();
        // The resting height, which the leap and the fall are measured from and the landing
        // returns to.
        ruvudeOffset = FigureHeight();
    }
    for (const Ref<Object>& missile : missiles) {
        if (missile) missile->SetActive(false);
    }
}

void ASBackgroundShip::Tick() {
    if (StageTime::IsPaused()) return;
    if (ruvude) {
        StepTheFigure();
    } else {
        FollowPlayer();
    }
    Bob();
}

float ASBackgroundShip::FigureHeight() const {
    return ruvude->LocalPosition().y;
}

void ASBackgroundShip::SetFigureHeight(float y) const {
    const Vec3 at = ruvude->LocalPosition();
    ruvude->SetLocalPosition(Vec3(at.x, y, at.z));
}

void ASBackgroundShip::StepTheFigure() {
    const float dt = HXStage::deltaTime;
    switch (state) {
        case 0:
            FollowPlayer();
            if (ruvudeBoss && ruvudeBoss->state == &Ruvude::State_Falling) {
                if (ruvudeAnimator) ruvudeAnimator->Play("BG_Launch");
                state = 1;
            }
            break;
        case 1:
            FollowPlayer();
            // The clip that it stood in is still reported until the leap has begun.
            if (!ruvudeAnimator ||
                (ruvudeAnimator->IsPlaying("BG_Launch") && ruvudeAnimator->NormalizedTime() >= kLeapAt)) {
                SetFigureHeight(FigureHeight() + kLeapSpeed * dt);
                if (FigureHeight() > ruvudeOffset + kOutOfSight) {
                    SetFigureHeight(kHidden);
                    state = 2;
                }
            }
            break;
        case 2:
            FollowPlayer();
            // The figure comes back only when the retreating boss has climbed close to its exit
            // height.
            if (ruvudeBoss && ruvudeBoss->state == &Ruvude::State_Retreat &&
                ruvudeBoss->position.y >= ruvudeBoss->start.y + ruvudeBoss->startYOffset - kNearItsExit) {
                if (ruvudeAnimator) ruvudeAnimator->Play("BG_Fall");
                SetFigureHeight(ruvudeOffset + kFallFrom);
                state = 3;
            }
            break;
        case 3:
            FollowPlayer();
            SetFigureHeight(FigureHeight() - kFallSpeed * dt);
            if (FigureHeight() <= ruvudeOffset) {
                // The last step may overshoot, so the figure is set exactly on its resting height.
                SetFigureHeight(ruvudeOffset);
                if (ruvudeAnimator) ruvudeAnimator->Play("BG_Land");
                for (const Ref<Object>& missile : missiles) {
                    if (missile) missile->SetActive(true);
                }
                state = 4;
            }
            break;
        default:
            // FollowPlayer is no longer called here, so the ship sails on whatever the hero does.
            start.x += kSailSpeed * dt;
            for (const Ref<Object>& missile : missiles) {
                if (missile) missile->Translate({-kMissileSpeed * dt, 0});
            }
            break;
    }
}

// It drifts after half the hero's progress, never back and never past half of `ruvudeTargetX`.
void ASBackgroundShip::FollowPlayer() {
    if (HXStage::currentStage) {
        // With no hero present, the last known x stays in use.
        if (const Ref<HXBaseObject> hero = HXStage::currentStage->GetPlayerInstance())
            lastPlayerPositionX = hero->position.x;
    }
    // With `ruvudeTargetX` at 1000, `start.x` at 200 and the hero at 600, the target is min(500,
    // 300) = 300. If the hero then returns to 300, half of that is below `start.x`, and the ship
    // holds its place.
    const float target =
        Max(start.x, Min(ruvudeTargetX * kFollowsHalfTheHero, lastPlayerPositionX * kFollowsHalfTheHero));
    start.x = EaseToward(start.x, target, kFollowShare * StageTime::frameScale);
}

void ASBackgroundShip::Bob() {
    const float dt = HXStage::deltaTime;
    moveOffset += moveSpeed * dt;
    if (moveOffset.x >= 360) moveOffset.x -= 360;
    if (moveOffset.y >= 360) moveOffset.y -= 360;
    const Vec3 at = object->LocalPosition();
    // Only the shown position is rounded down to whole pixels; `start` keeps its fractions, so a
    // slow drift is not lost.
    object->SetLocalPosition(Vec3(Floor(start.x + CosDeg(moveOffset.x) * moveRange.x),
                                  Floor(start.y + SinDeg(moveOffset.y) * moveRange.y), at.z));
}

}  // namespace headlong
