/*
 * Drives a walker in a parallax layer that keeps near the middle of the view, fires by a clock and
 * knocks over the trees it passes. `State_Default` walks and picks an attack, `State_Attack` waits
 * for the clip to end, and each tick then tilts the trees whatever the state. `treeHit` and
 * `treeAngle` run parallel to `trees`, with one entry per tree. `moveTimer` serves both states: it
 * spaces out the walk's new goals and measures how long an attack has run.
 */
#include "game/bosses/titan_armor/background_dezur_oriru.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/bosses/titan_armor/missile_rain.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

constexpr float kPulledInFromLeft = 320;  ///< Pixels into the view.
constexpr float kReAimTicks = 60;
constexpr float kCalmBand = 80;  ///< A goal this near the view's middle stands.
constexpr float kLeastStride = 100;
constexpr float kWalkSpeed = 3;  ///< Pixels per tick.
constexpr float kScale = 0.5f;
// The attack clock runs while walking and stands still during an attack. The hand goes off just
// past 180 and puts the clock at 300, outside its own window; the cannon follows once it passes
// 480 and puts it back to 0.
constexpr float kHandFrom = 180;  ///< Ticks of the attack clock between which it fires its hand.
constexpr float kHandTo = 300;
constexpr float kCannonAfter = 480;
constexpr float kTreeMargin = 200;   ///< Out of view by this much, a fallen tree stands up.
constexpr float kPunchMargin = 100;  ///< It punches only trees within this of the view.
constexpr float kPunchReach = 140;
constexpr float kPunchLands = 150;
// Growth multiplies the angle, so the fall has to start from something other than 0. From 3
// degrees, at 1.05 times a tick, a tree lies flat after about 70 ticks.
constexpr float kFallStart = 3;  ///< Degrees, growing by a twentieth a tick.
constexpr float kFallGrowth = 0.05f;
constexpr float kFlat = 90;
constexpr float kClipStarted = 5;  ///< Ticks after which its clip's time is its attack's.
constexpr float kUppercutLands = 15.0f / 38;
constexpr float kPunchLandsAt = 0.4375f;

bool CallsEvent(const AnimatorState& state, std::string_view method) {
    return std::ranges::any_of(state.events, [&](const ClipEvent& event) { return event.method == method; });
}

}  // namespace

DESCRIBE_CLASS(BackgroundDezurOriru, HXBaseObject) {
    FIELDS(currentLayer, trees, dialog, sfxTreeFall, startOfStageCheck);
    EVENTS(Action_ShootSparks, Action_PunchStart);
}

void BackgroundDezurOriru::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (currentLayer == StageLayerIDs::FG_PLANE)
        where.ReportAt("currentLayer",
                       "the walker stands far off: give it the parallax layer of its `currentLayer`");
    const Ref<Animator> clips = object->Get<Animator>();
    const Asset<AnimatorController>& controller = clips ? clips->Controller() : Asset<AnimatorController>();
    // The checks below look up clips in the controller, so nothing more can be tested without one.
    if (!controller) return where.Report("the walker needs an animator with its clips");
    for (const char* clip : {"Walk", "Default", "FireHand", "Cannon", "Punch", "Uppercut"}) {
        if (controller->FindState(clip) < 0)
            where.Report(fmt::format("the walker's animator needs \"{}\"", clip));
    }
    const int cannon = controller->FindState("Cannon");
    if (object->Get<MissileRain>() && cannon >= 0 && !CallsEvent(controller->states[cannon], "FireMissiles"))
        where.Report("its \"Cannon\" must call `FireMissiles`, which alone starts its barrage");
}

void BackgroundDezurOriru::Begin() {
    animator = object->Get<Animator>();
    missileRain = object->Get<MissileRain>();
    targetX = object->Position().x;
    // Both lists are sized once, here; a tree added to `trees` later would have no entry in them.
    treeHit.assign(trees.size(), 0);
    treeAngle.assign(trees.size(), 0);
    state = &BackgroundDezurOriru::State_Default;
    const auto& layers = HXCamera::stageCamera->parallaxLayers;
    for (int i = 1; i < layers.Count(); ++i) {
        if (layers[i].layerMask != currentLayer) continue;
        // The first layer after index 0 with a matching mask gives the factor; if none matches,
        // `r` keeps the value it had.
        r = layers[i].xFactor;
        break;
    }
    StageObject::Begin();
}

float BackgroundDezurOriru::ViewLeft() const {
    // The camera's edge in this layer's own coordinates: with the camera at 1000 and a factor of
    // 0.25, the view starts at 250. Trees and walker are compared with this, not with the camera
    // itself.
    return HXCamera::stageCamera->left * r;
}

void BackgroundDezurOriru::Tick() {
    if (HXStage::IsPaused()) return;
    // Until the stage's objects are registered the walker takes no step, but it can already be
    // pulled into view.
    if (HXStage::objectsRegistered && state) state.Run(*this);
    PullIntoView();
    SwayTrees();
}

void BackgroundDezurOriru::PullIntoView() {
    if (startOfStageCheck <= 0) return;
    // This counts calls, not scaled time, so the check lasts for a fixed number of unpaused ticks.
    --startOfStageCheck;
    if (object->Position().x >= ViewLeft()) return;
    position.x = ViewLeft() + kPulledInFromLeft;
    object->SetPosition(Floor(position));
}

void BackgroundDezurOriru::SwayTrees() {
    const float left = ViewLeft();
    const float right = left + HXCamera::stageCamera->xSize;
    for (int i = 0; i < trees.Count(); ++i) {
        // The angle is applied before it grows, so a change made below shows on the next tick.
        trees[i]->SetAngle(treeAngle[i]);
        const float x = trees[i]->Position().x;
        const bool nearView = x > left - kTreeMargin && x < right + kTreeMargin;
        if (treeHit[i] == 0) continue;
        const float grown = treeAngle[i] * (1 + kFallGrowth * HXStage::deltaTime);
        treeAngle[i] = treeHit[i] == 2 ? Max(grown, -kFlat) : Min(grown, kFlat);
        // A tree stands up again only when it is flat and more than 200 pixels outside the view,
        // where the jump back to upright goes unseen. It can then be punched again.
        if (!nearView && Abs(treeAngle[i]) >= kFlat) {
            treeAngle[i] = 0;
            treeHit[i] = 0;
        }
    }
}

void BackgroundDezurOriru::State_Default() {
    moveTimer += HXStage::deltaTime;
    attackTimer += HXStage::deltaTime;
    if (moveTimer > kReAimTicks) ReAim();
    Walk();
    ChooseAttack();
    PunchTrees();
}

void BackgroundDezurOriru::ReAim() {
    moveTimer = 0;
    const float centre = ViewLeft() + HXCamera::stageCamera->xSize * 0.5f;
    // The old goal is tested, not the walker's position, so small camera moves do not make it turn
    // about.
    if (targetX >= centre - kCalmBand && targetX <= centre + kCalmBand) return;
    targetX = centre;
    const float gap = Abs(centre - position.x);
    if (gap >= kLeastStride) return;
    // The goal is pushed past the middle until the walk is at least 100 long. With the middle at
    // 500 and the walker at 460, the gap is 40 and the goal becomes 560.
    targetX += centre > position.x ? kLeastStride - gap : -(kLeastStride - gap);
}

void BackgroundDezurOriru::Walk() {
    const float step = kWalkSpeed * HXStage::deltaTime;
    if (position.x < targetX) {
        animator->Play("Walk");
        // Clamping to the goal makes the two equal on arrival, which is what lets the last branch
        // bring it to rest.
        position.x = Min(object->Position().x + step, targetX);
        direction = FACING_RIGHT;
        object->SetLocalScale(-kScale, kScale, 1);
    } else if (position.x > targetX) {
        animator->Play("Walk");
        position.x = Max(object->Position().x - step, targetX);
        direction = FACING_LEFT;
        object->SetLocalScale(kScale, kScale, 1);
    } else {
        animator->Play("Default");
    }
}

void BackgroundDezurOriru::ChooseAttack() {
    if (attackTimer > kHandFrom && attackTimer < kHandTo) return StartAttack("FireHand", kHandTo);
    if (attackTimer <= kCannonAfter) return;
    if (!missileRain) return StartAttack("Cannon", 0);
    missileRain->SetTarget();
    // The clock is left alone here, so a barrage that is held back is tried again each tick until
    // it can start.
    if (missileRain->IsPlayerInSafeZone() || missileRain->cantFire) return;
    StartAttack("Cannon", 0);
    if (!dialog.empty() && missileRain->targetX > missileRain->minXForHoming) SpeakOfTheBarrage();
}

void BackgroundDezurOriru::StartAttack(const char* clip, float clock) {
    moveTimer = 0;
    attackTimer = clock;
    animator->Play(clip);
    // True means that no punch is pending, so `State_Attack` fells no trees during a hand or
    // cannon clip.
    punchFlag = true;
    state = &BackgroundDezurOriru::State_Attack;
}

void BackgroundDezurOriru::SpeakOfTheBarrage() {
    if (const Ref<PlayerDialogZone>& zone = dialog[currentDialog]) {
        zone->Reset();
        zone->SetRange(9999, 9999);
    }
    // The index moves on even past an empty entry and wraps at the end. The caller makes sure that
    // `dialog` is not empty, as the remainder needs a count above 0.
    currentDialog = (currentDialog + 1) % dialog.Count();
}

// Each tree in reach starts the punch again, so that the last decides the clip.
void BackgroundDezurOriru::PunchTrees() {
    const float left = ViewLeft();
    const float right = left + HXCamera::stageCamera->xSize;
    for (int i = 0; i < trees.Count(); ++i) {
        const float x = trees[i]->Position().x;
        if (x <= left - kPunchMargin || x >= right + kPunchMargin || treeHit[i] != 0) continue;
        if (Abs(position.x - x) >= kPunchReach) continue;
        moveTimer = 0;
        if (nextAttack != 0) {
            animator->Play("Uppercut");
            punchFrame = kUppercutLands;
            nextAttack = 0;
        } else {
            animator->Play("Punch");
            punchFrame = kPunchLandsAt;
            nextAttack = 1;
        }
        punchFlag = false;
        state = &BackgroundDezurOriru::State_Attack;
    }
}

void BackgroundDezurOriru::State_Attack() {
    moveTimer += HXStage::deltaTime;
    // For the first ticks the animator may still give the time of the clip before, which could
    // land the punch or end the attack at once.
    if (moveTimer <= kClipStarted) return;
    if (!punchFlag && animator->NormalizedTime() >= punchFrame) {
        punchFlag = true;
        LandPunch();
    }
    if (animator->NormalizedTime() >= 1) {
        // Any value over 60 would do: the walker picks a new goal on its first tick back in
        // `State_Default`.
        moveTimer = 999;
        state = &BackgroundDezurOriru::State_Default;
    }
}

void BackgroundDezurOriru::LandPunch() {
    for (int i = 0; i < trees.Count(); ++i) {
        // Landing reaches 150 where starting needs 140, so a tree at the edge of the starting
        // reach is still hit. Every standing tree within it falls, on either side of the walker,
        // and all fall the way it faces.
        if (treeHit[i] != 0 || Abs(trees[i]->Position().x - position.x) >= kPunchLands) continue;
        const bool right = direction == FACING_RIGHT;
        treeHit[i] = right ? 2 : 1;
        treeAngle[i] = right ? -kFallStart : kFallStart;
        HXAudio::PlaySfx(sfxTreeFall);
    }
}

}  // namespace headlong
