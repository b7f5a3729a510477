/*
 * Keeps an endless run going by sliding the stage left past the hero while the arena's own box
 * stays put. Begin sets State_Default, which waits for the clock and for a player in the box, then
 * hands over to State_Go, which works out one `step` per tick for its helpers. `step` is negative
 * while `distanceTraveled` grows, and Scroll has to run first because the crumbling zone, the
 * hazards, the goal and the bar read the distance it updates. A knocked-out hero or an active goal
 * leads to State_Done, which does nothing.
 */
#include "game/stage_objects/bs/bs_autoscroller.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/launchers/pinball.hpp"
#include "game/hud/elements/character_marker.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/endings/item_goal_line.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Vec2 kWarningBox{64, 64};
constexpr float kWarningTicks = 120;

}  // namespace

DESCRIBE_CLASS(BSAutoscroller, Component) {
    FIELDS(arenaWidth, arenaHeight, fallingThreshold, maximumThreshold, rubberBandingIntensity,
           collapsingBlocks, objectSpawnList, distanceToGoal, goal, pfHudDistance, pfHudDistanceMarker,
           distanceScale, distancePerSpawn);
}

void BSAutoscroller::CheckContent(const Node& where) const {
    if (arenaWidth <= 0 || arenaHeight <= 0)
        where.ReportAt("arenaWidth", "a scrolling arena needs an `arenaWidth` and an `arenaHeight` above 0");
    // Without a race distance the spawn list, the goal and the bar may stay empty, so the rest is
    // not checked.
    if (distanceToGoal <= 0) return;
    if (objectSpawnList.empty())
        where.ReportAt("objectSpawnList", "a race to a goal needs hazards in its `objectSpawnList`");
    if (!goal) where.ReportAt("goal", "a race to a goal needs its `goal`");
    if (goal && !goal->object->Parent())
        where.ReportAt("goal", "the goal line must stand under a parent, which the scroller moves");
    if (!pfHudDistance || !pfHudDistanceMarker)
        where.ReportAt("pfHudDistance", "a race to a goal needs its bar and its marker");
}

void BSAutoscroller::Begin() {
    // Matches `objectSpawnList` index for index, so that list must keep its size from here on.
    activeSpawns.assign(objectSpawnList.size(), false);
    // The first block's height serves the whole ring: Crumble places every block relative to it.
    if (!collapsingBlocks.empty()) startY = collapsingBlocks[0]->object->Position().y;
    targetPlayer = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    state = &BSAutoscroller::State_Default;
}

void BSAutoscroller::Tick() {
    if (HXStage::IsPaused()) return;
    state.Run(*this);
}

float BSAutoscroller::LeftEdge() const {
    return object->Position().x - arenaWidth;
}

// Whichever active player is inside the box starts the run, though the scroll speed then follows
// `targetPlayer` alone. The box reaches `arenaWidth` to either side, so a width of 400 covers 800
// pixels.
void BSAutoscroller::State_Default() {
    if (!HXStage::timeEnabled) return;
    const Vec2 at(object->Position());
    for (StagePlayer& player : StagePlayer::Active()) {
        if (!HXStage::IsStageObjectInZone(player, LeftEdge(), at.x + arenaWidth, at.y - arenaHeight,
                                          at.y + arenaHeight))
            continue;
        if (distanceToGoal > 0 && pfHudDistance && pfHudDistanceMarker) {
            hudDistance = Instantiate(pfHudDistance);
            hudDistanceMarker = Instantiate(pfHudDistanceMarker, {.parent = hudDistance});
            hudDistanceMarker->object->SetLocalPosition(0, 0, CharacterMarker::kPlayerDepth);
        }
        state = &BSAutoscroller::State_Go;
        return;
    }
}

void BSAutoscroller::State_Go() {
    if (!targetPlayer) targetPlayer = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    if (!targetPlayer) return;
    // Leftward speeds are negative, so Min picks the faster one. With an intensity of -0.01, a
    // lead of 600 pixels gives -6, while a lead of 200 gives -2 and is held to -3.
    const float target =
        Min(kMinimumScroll, (targetPlayer->position.x - LeftEdge()) * rubberBandingIntensity);
    // The speed changes by at most 0.2 a tick at a `deltaTime` of 1, so reaching -3 from rest
    // takes 15 ticks.
    moveSpeed = MoveTowards(moveSpeed, target, kScrollEase * HXStage::deltaTime);
    const float step = moveSpeed * HXStage::deltaTime;
    Scroll(step);
    Crumble(step);
    SendHazards(step);
    MoveHazards(step);
    BringTheGoal();
    ShowProgress();
    if (targetPlayer->IsKOd()) {
        // Layers go on scrolling at the speed they were last given, so both ways out of the run
        // must set it to 0. This one leaves the bar in place; End destroys it.
        UpdateBackgroundScrollSpeed(0);
        state = &BSAutoscroller::State_Done;
    } else if (goal && goal->active) {
        End();
    }
}

// Every stage object moves, wherever it is: only those whose pose leads their position are left alone.
void BSAutoscroller::Scroll(float step) {
    HXStage::PushAllObjectsInZone({step, 0});
    UpdateBackgroundScrollSpeed(-step);
    distanceTraveled -= step;
}

void BSAutoscroller::UpdateBackgroundScrollSpeed(float amount) const {
    if (!HXCamera::stageCamera) return;
    Array<ParallaxLayer>& layers = HXCamera::stageCamera->parallaxLayers;
    for (int i = 1; i < layers.Count(); ++i) {
        const float speed = layers[i].xFactor * amount;
        if (layers[i].xMoveSpeed != speed) layers[i].xMoveSpeed = speed;
    }
}

// A block that has gone off the left edge comes back at the right; over the crumbling zone each sinks the
// further left it is, and lets go of whoever stands on it.
void BSAutoscroller::Crumble(float step) {
    const float left = LeftEdge();
    // With a threshold of 100, a scale of 0.02 and 5000 pixels run, the zone is 100 + 100 = 200
    // pixels wide, if `maximumThreshold` allows it.
    const float zone = Min(fallingThreshold + distanceTraveled * distanceScale, maximumThreshold);
    for (const Ref<Collider>& block : collapsingBlocks) {
        Object& piece = *block->object;
        piece.Translate({step, 0});
        float x = piece.Position().x;
        if (x <= left) {
            // Adding the full width, rather than setting the right edge, keeps the overshoot and
            // with it the gaps between blocks.
            x += 2 * arenaWidth;
            piece.SetPosition(x, piece.Position().y);
            block->SetEnabled(true);
        }
        if (x <= left + zone) {
            // In a zone of 200, a block 50 pixels from the left edge sits 150 below `startY`. Its
            // collider stays off until the block wraps round to the right.
            piece.SetPosition(x, startY - (left + zone - x));
            block->SetEnabled(false);
        } else {
            piece.SetPosition(x, startY);
        }
    }
}

void BSAutoscroller::SendHazards(float step) {
    // A `distanceToGoal` of 0 or less stops here as well, so a run without a goal sends no
    // hazards.
    if (distanceTraveled >= distanceToGoal || objectSpawnList.empty()) return;
    toNextSpawn -= step;
    if (toNextSpawn < distancePerSpawn) return;
    // Subtracting instead of resetting keeps the remainder: at 503 of 500 pixels, the next hazard
    // is already 3 pixels nearer.
    toNextSpawn -= distancePerSpawn;
    activeSpawns[currentSpawn] = true;
    // An empty entry still uses up its turn, and MoveHazards skips it.
    if (const Ref<HXBaseObject>& hazard = objectSpawnList[currentSpawn]) {
        // From the left edge, three half-widths lead to one half-width beyond the right edge. A
        // hazard still on its way when its turn comes round again is not moved back.
        if (hazard->object->Position().x <= LeftEdge()) hazard->object->Translate({3 * arenaWidth, 0});
        hazard->UpdateTransform();
        if (hazard->object->Get<HXBumper>() && Warning::IsRegistered()) {
            if (const Ref<Warning> sign = Warning::Spawn(Vec2(hazard->object->Position()))) {
                sign->parentObject = hazard->object;
                sign->warningBoxSize = kWarningBox;
                sign->duration = kWarningTicks;
                sign->snapToParent = true;
                sign->parentOffset = {};
                sign->right = true;
            }
        }
    }
    currentSpawn = (currentSpawn + 1) % objectSpawnList.Count();
}

void BSAutoscroller::MoveHazards(float step) {
    for (int i = 0; i < objectSpawnList.Count(); ++i) {
        const Ref<HXBaseObject>& hazard = objectSpawnList[i];
        if (!activeSpawns[i] || !hazard) continue;
        hazard->object->Translate({step, 0});
        hazard->UpdateTransform();
        // Clearing the flag parks the hazard at the left until SendHazards reaches it again.
        if (hazard->object->Position().x <= LeftEdge()) activeSpawns[i] = false;
    }
}

// It comes in from twice the lead and passes the lead when the distance has been run.
void BSAutoscroller::BringTheGoal() {
    if (distanceToGoal <= 0 || !goal || distanceTraveled < distanceToGoal - kGoalLead) return;
    const Ref<Object> holder = goal->object->Parent();
    if (!holder) return;
    const Vec3 at = holder->Position();
    // With the goal at 10000, the holder stands 2560 pixels right of the scroller at 8720 run and
    // 1280 right of it at 10000. The place is computed afresh from the distance, so no error
    // builds up.
    holder->SetPosition(object->Position().x + kGoalLead - (distanceTraveled - distanceToGoal), at.y, at.z);
    goal->UpdateTransform();
}

// Relies on State_Go having returned early when there is no `targetPlayer`.
void BSAutoscroller::ShowProgress() {
    if (distanceToGoal <= 0 || !hudDistanceMarker) return;
    hudDistanceMarker->SetDigitValue(CharacterMarker::DigitFor(targetPlayer->characterID));
    // The goal's offset under its parent counts towards the full length: with 10000 to run and an
    // offset of 0, 5000 run puts the marker at 0.5.
    const float goalX = goal ? goal->object->LocalPosition().x : 0;
    CharacterMarker::PlaceOnBar(*hudDistanceMarker->object, distanceTraveled / (distanceToGoal + goalX),
                                CharacterMarker::kPlayerDepth);
}

void BSAutoscroller::End() {
    UpdateBackgroundScrollSpeed(0);
    Destroy(hudDistance);
    hudDistance = nullptr;
    hudDistanceMarker = nullptr;
    state = &BSAutoscroller::State_Done;
}

}  // namespace headlong
