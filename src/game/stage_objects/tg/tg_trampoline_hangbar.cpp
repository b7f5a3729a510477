/*
 * Runs a bar on two ropes as a spring with three states called from Tick: State_Default catches a
 * falling hero, State_Firing sinks and rises with the rider until Throw, and State_Twang lets the
 * empty bar bounce back to rest. They share `pullDist`, counted downwards from rest and negative
 * above it, and `pullSpeed`, its change per tick. UpdatePositions turns `pullDist` into the places
 * of the bar and rope pieces before each state changes it, so what is drawn is the last tick's
 * result.
 */
#include "game/stage_objects/tg/tg_trampoline_hangbar.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSettle = 0.1f;  ///< Of the way back to rest, each tick, while nobody hangs on it.
constexpr Color kBackRope{0.7f, 0.7f, 0.7f, 1};

}  // namespace

DESCRIBE_CLASS(TGTrampolineHangbar, HXBaseObject) {
    FIELDS(objBar, objSegment, barWidth, hbBar, numSegments, segmentWidth, maxPullDist, elasticity,
           minLaunchVelocity, barYOffset, hbPlayerOffset, sfxGrab, sfxFling);
}

void TGTrampolineHangbar::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!objBar || !objSegment) where.Report("a hang bar needs the templates of its bar and rope piece");
    // UpdatePositions divides by `2 * numSegments - 2`, which is 0 for a single piece.
    if (numSegments < 2) where.ReportAt("numSegments", "a hang bar's ropes need at least two pieces a side");
    if (elasticity <= 0) where.ReportAt("elasticity", "a bar without spring sinks for ever");
    if (maxPullDist <= 0) where.ReportAt("maxPullDist", "a bar must be able to sink");
    if (!hbBar.enabled) where.ReportAt("hbBar", "a hang bar needs a catch box");
}

void TGTrampolineHangbar::Begin() {
    const Vec2 at = Vec2(object->Position());
    if (objBar) bar = Instantiate(objBar, {.at = at, .angle = object->Angle(), .parent = object});
    segmentsLeft.clear();
    segmentsRight.clear();
    const Vec2 left = at - Vec2(barWidth / 2, 0);
    const Vec2 right = at + Vec2(barWidth / 2, 0);
    // However many pieces RopePieces gives, their starts are spread over `segmentWidth *
    // numSegments`; more pieces than `numSegments` therefore overlap.
    const float step = segmentWidth * static_cast<float>(numSegments) / static_cast<float>(RopePieces());
    for (int i = 0; objSegment && i < RopePieces(); ++i) {
        const float r = step * static_cast<float>(i);
        const Ref<Object> l = Instantiate(objSegment, {.at = Vec2(left.x - (r + segmentWidth / 2), left.y),
                                                       .angle = object->Angle(),
                                                       .parent = object});
        const Ref<Object> rr = Instantiate(objSegment, {.at = Vec2(right.x + r + segmentWidth / 2, right.y),
                                                        .angle = object->Angle(),
                                                        .parent = object});
        // Every other piece lies behind and in shade, so that the overlaps read as twisted rope.
        if (i % 2 == 1) {
            for (const Ref<Object>& piece : {l, rr}) {
                if (const Ref<Renderer> drawn = piece->Get<Renderer>()) {
                    drawn->color = kBackRope;
                    --drawn->sortingOrder;
                }
            }
        }
        segmentsLeft.push_back(l);
        segmentsRight.push_back(rr);
    }
    // Gives State_Twang a limit should the first rider leave before the lowest point, where
    // State_Firing sets a new one.
    targetRecoilDist = maxPullDist * 0.5f;
    state = &TGTrampolineHangbar::State_Default;
    StageObject::Begin();
    object->SetActive(false);
}

void TGTrampolineHangbar::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
}

void TGTrampolineHangbar::UpdatePositions() {
    // A hard catch can carry the distance past the limit; the bar then stays at its lowest until
    // the spring has used up the speed.
    pullDist = std::min(pullDist, maxPullDist);
    if (bar) {
        const Vec3 at = bar->LocalPosition();
        bar->SetLocalPosition(at.x, -pullDist + barYOffset, at.z);
    }
    // The pieces next to the bar sink in full and each one further out a step less: with 4
    // segments and a pull of 60 the heights run -60, -50 and so on, up to 0 at index 6.
    const float sag = pullDist / static_cast<float>(2 * numSegments - 2);
    for (int i = 0; i < segmentsLeft.Count(); ++i) {
        const float y = sag * static_cast<float>(i) - pullDist;
        for (const Ref<Object>& piece : {segmentsLeft[i], segmentsRight[i]}) {
            const Vec3 at = piece->LocalPosition();
            piece->SetLocalPosition(at.x, y, at.z);
        }
    }
}

// Only the first hero to drop onto the bar hangs from it; a second in the same tick is left its own.
void TGTrampolineHangbar::State_Default() {
    UpdatePositions();
    pullDist = Lerp(pullDist, 0.0f, kSettle);
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || player.velocity.y >= 0) continue;
        if (!HXCollision::CheckOOBB(*this, hbBar, player, player.hbTouch) || player.IsKOdOrRecovering())
            continue;
        pullSpeed = std::max(Abs(player.velocity.y), minLaunchVelocity);
        hold.Take(player, HXPlayer::HoldFor::Ride);
        state = &TGTrampolineHangbar::State_Firing;
        activationMode = ALWAYS_ACTIVE;
        HXAudio::PlaySfx(sfxGrab);
        return;
    }
}

void TGTrampolineHangbar::State_Firing() {
    const float dt = HXStage::deltaTime;
    UpdatePositions();
    pullDist += pullSpeed * dt;
    HXPlayer* const rider = hold.Rider();
    if (!rider) {
        state = &TGTrampolineHangbar::State_Twang;
        activationMode = XY_RANGE;
        return;
    }
    if (!hold.InHeldState()) {
        if (rider->IsKOdOrRecovering()) rider->ReturnToGeneralState();
        hold.LetGoIfTaken();
        return;
    }
    pullSpeed -= elasticity * dt;
    // With an elasticity of 0.5 and a `dt` of 1, a catch at 10 from rest sinks 105 in 20 ticks if
    // `maxPullDist` allows it; the throw then waits for -105, and the later recoil turns at 52.5.
    if (pullSpeed <= 0 && !reachedApex) {
        // It rises as far above its rest as it sank below it.
        reachedApex = true;
        targetLaunchDist = -pullDist;
        targetRecoilDist = pullDist * 0.5f;
    }
    rider->SetPlayerAnimation("Hanging");
    const Vec2 from = bar ? Vec2(bar->Position()) : position;
    // Takes out the offset that UpdatePositions gave the bar, so the hero hangs by
    // `hbPlayerOffset` from the point that is pulled.
    hold.Place(from + Vec2(0, -barYOffset + hbPlayerOffset));
    if (pullDist <= targetLaunchDist) Throw(*rider);
}

void TGTrampolineHangbar::Throw(HXPlayer& rider) {
    rider.angle = 0;
    rider.SetPlayerAnimation("Rolling");
    if (-pullSpeed < minLaunchVelocity) pullSpeed = -minLaunchVelocity;
    hold.Release({.velocity = Vec2(rider.velocity.x, -pullSpeed), .onGround = false});
    reachedApex = false;
    // The empty bar starts back down at half the throw's speed: a throw at 15 leaves 7.5.
    // State_Firing hands over to State_Twang on the next tick, when it finds no rider.
    pullSpeed = -pullSpeed * 0.5f;
    HXAudio::PlaySfx(sfxFling);
}

void TGTrampolineHangbar::State_Twang() {
    const float dt = HXStage::deltaTime;
    UpdatePositions();
    if (pullDist > targetRecoilDist) {
        pullSpeed = 0;
        recoiled = true;
    }
    if (!recoiled) {
        pullSpeed += elasticity * dt;
    } else {
        pullSpeed -= elasticity * dt;
        if (pullDist <= 0) {
            recoiled = false;
            pullDist = 0;
            state = &TGTrampolineHangbar::State_Default;
        }
    }
    // On the tick that ends the bounce this still adds the upward speed to the 0 set above;
    // State_Default eases the remainder away.
    pullDist += pullSpeed * dt;
}

// It throws by itself at the top of its spring.
RideHint TGTrampolineHangbar::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    return {.holds = TargetPlayer() == &hero};
}

}  // namespace headlong
