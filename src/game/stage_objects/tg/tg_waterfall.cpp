/*
 * Traces a stream from its top down over the terrain, draws the trace as a line and carries one
 * hero at a time along it. SetUpLinePositions2 collects the traced points, SetUpWaypoints reduces
 * them to the checkpoints that are ridden, with one touch box for each stretch between two of
 * them, and SetActivationBounds centres the object on the course. Tick scrolls the texture and
 * runs State_Idle, which catches, or State_Active, which moves the rider. currentSegment indexes
 * the touch boxes and the stretches alike, and currentProgress is the share of the present stretch
 * already covered.
 */
#include "game/stage_objects/tg/tg_waterfall.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kCastLength = 2048;
constexpr float kStep = 32;           ///< Pixels along the ground between traced points, on the level.
constexpr float kLeastSlope = 0.01f;  ///< Of the step's width, on the steepest slope.
// The casts start 1 pixel above the ground, so level ground already reads as a distance of 1 and
// only more than that is a drop.
constexpr float kFallsAway = 1;       ///< A drop of more than this, in pixels, turns the course.
constexpr float kFarDrop = 64;        ///< A drop of more than this is poured from beyond its edge.
constexpr float kWallCast = 64;
constexpr float kMostCornerCut = 64;  ///< Pixels either side of a corner over which the rider is eased.
constexpr float kCornerShare = 1.5f;  ///< Of a stretch's length, at most its part of the corner.
constexpr float kPaddingX = 160;      ///< Beyond the course, in which it stays active.
constexpr float kPaddingY = 320;

/// A cast that meets nothing ends at its full length: a course that ran on would otherwise run to the
/// origin.
CastHit CastOrEnd(Vec2 from, Vec2 direction, float length, std::uint32_t mask) {
    CastHit hit = Physics::RayCast(from, direction, length, mask);
    if (!hit) hit.point = from + Normalized(direction) * length;
    return hit;
}

}  // namespace

DESCRIBE_CLASS(TGWaterfall, HXBaseObject) {
    FIELDS(waterScrollSpeed, terrainMask, startSpeed, finalSpeed, acceleration, streamWidth);
}

void TGWaterfall::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (object->ChildCount() < 1) where.Report("a stream needs a first child, the top where it pours from");
    const Ref<LineRenderer> drawn = object->Get<LineRenderer>();
    if (!drawn) {
        where.Report("a stream is drawn as a line: it needs a LineRenderer");
    } else if (!drawn->material || !drawn->material->mainTexture) {
        where.Report("a stream's line needs a material with a texture to scroll");
    }
    if (streamWidth <= 0) where.ReportAt("streamWidth", "a stream needs a width");
    if (startSpeed <= 0 || finalSpeed < startSpeed)
        where.ReportAt("finalSpeed", "a stream's speed starts above 0 and rises to its final speed");
}

void TGWaterfall::Begin() {
    line = object->Get<LineRenderer>();
    SetUpLinePositions2();
    state = &TGWaterfall::State_Idle;
    StageObject::Begin();
    object->SetActive(false);
}

// Clears what it fills, so it can be run again. It needs the first child, whose position is the
// top. With no ground below, the top stays the only point: that gives no stretch and no touch box,
// so the stream catches nobody.
void TGWaterfall::SetUpLinePositions2() {
    points.clear();
    ignoreLastPoint = false;
    const Vec2 top = Vec2(object->Child(0)->Position());
    points.push_back(top);
    const CastHit ground = Physics::RayCast(top, {0, -1}, kCastLength, terrainMask);
    if (!ground) {
        log::Warning("{}: no ground under the top of the stream, so it has no course", object->Path());
    } else {
        AppendOffGround(ground.point, ground.normal);
        GetNextPosition(true, ground.point, false, 1);
    }
    if (!line) line = object->Get<LineRenderer>();
    if (line) {
        line->SetWidth(streamWidth);
        line->useWorldSpace = true;
        line->points.clear();
        for (const Vec2 p : points) line->points.push_back(Vec3(p, 0));
    }
    SetUpWaypoints();
    SetActivationBounds();
}

// Lifts the point off the ground by half the stream's width, so that the lower edge of the drawn
// line lies on the terrain.
void TGWaterfall::AppendOffGround(Vec2 point, Vec2 normal) {
    points.push_back(point + normal * (streamWidth / 2));
}

// Follows the ground one step at a time, each pass starting from the origin, side and slope that
// the last one left. kMostPoints bounds a course that finds no end.
void TGWaterfall::GetNextPosition(bool first, Vec2 origin, bool right, float normalx) {
    const Vec2 down{0, -1};
    while (points.Count() < kMostPoints) {
        // normalx is the upward part of the last ground normal, and its square shortens the step
        // on a slope: level ground gives 1 and a step of 32 pixels, a slope of 45 degrees 0.5 and
        // a step of 16. kLeastSlope keeps the step above 0 where the ground is almost upright.
        const float k = std::max(kLeastSlope, normalx * normalx);
        // No flow has a side yet, so the first step goes the way that the object faces; later ones
        // follow the drop.
        if (first) {
            const Vec2 probe = origin + Vec2(direction == FACING_RIGHT ? kStep * k : -kStep * k, 0);
            const CastHit hit = Physics::RayCast(probe, down, kCastLength, terrainMask);
            if (!hit) return;
            AppendOffGround(hit.point, hit.normal);
            first = false;
            origin = hit.point;
            right = direction == FACING_RIGHT;
            normalx = hit.normal.y;
            continue;
        }
        const CastHit left = Physics::RayCast(origin + Vec2(-kStep * k, 1), down, kCastLength, terrainMask);
        const CastHit rightHit =
            Physics::RayCast(origin + Vec2(kStep * k, 1), down, kCastLength, terrainMask);
        const float dL = left.distance;
        const float dR = rightHit.distance;
        // Where the drop is long, the stream pours from beyond the edge, back towards where it came from.
        const float shift = dL > kFarDrop ? (right ? -streamWidth / 2 : streamWidth / 2) : 0;
        // The side with the longer drop wins whichever way the stream ran before, so the course
        // can double back on itself.
        if (dL > dR && dL > kFallsAway) {
            AppendOffGround(left.point, left.normal);
            origin = left.point + Vec2(shift, 0);
            right = false;
            normalx = left.normal.y;
            continue;
        }
        if (dR > dL && dR > kFallsAway) {
            AppendOffGround(rightHit.point, rightHit.normal);
            origin = rightHit.point + Vec2(shift, 0);
            right = true;
            normalx = rightHit.normal.y;
            continue;
        }
        // Level ground: it runs on unless a wall stands close ahead.
        const Vec2 ahead{right ? 1.0f : -1.0f, 0};
        const float reach = k * streamWidth;
        const float clearance = Physics::RayCast(origin, ahead, reach, terrainMask).distance;
        if (clearance < kStep * k) {
            // This point only carries the drawn line on to the wall: ignoreLastPoint makes
            // SetUpWaypoints end the ride short of it.
            points.push_back(CastOrEnd(origin + Vec2(0, 1), ahead, kWallCast, terrainMask).point);
            ignoreLastPoint = true;
            return;
        }
        if (left.normal.y != 1 || rightHit.normal.y != 1) return;
        const CastHit& next = right ? left : rightHit;
        AppendOffGround(next.point, next.normal);
        origin = next.point + Vec2(shift, 0);
        normalx = 1;
    }
}

void TGWaterfall::SetUpWaypoints() {
    distCheckPoints.clear();
    hbTouch.clear();
    lineDistance = 0;
    const int n = points.Count();
    if (n == 0) return;
    distCheckPoints.push_back(points[0]);
    const int last = ignoreLastPoint ? n - 3 : n - 1;
    float a = kCheckSpacing;
    for (int i = 1; i - 1 < last; ++i) {
        const float d = Distance(points[i - 1], points[i]);
        lineDistance += d;
        // A piece longer than the spacing is not divided: its far end becomes a checkpoint and the
        // count of the spacing starts again from there.
        if (d > kCheckSpacing) {
            distCheckPoints.push_back(points[i]);
            a = kCheckSpacing;
        } else if (d > a) {
            distCheckPoints.push_back(points[i - 1] + (points[i] - points[i - 1]) * (a / d));
            a += kCheckSpacing;
        } else {
            a -= d;
        }
    }
    for (int j = 0; j + 1 < distCheckPoints.Count(); ++j) {
        const Vec2 from = distCheckPoints[j];
        const Vec2 to = distCheckPoints[j + 1];
        const float length = Distance(from, to);
        // The box is long in its own y, and the 90 lays that along the stretch: one that falls
        // straight down has a direction of -90 and so an angle of 0, one that runs to the right an
        // angle of 90.
        hbTouch.push_back({.hb = {-streamWidth / 2, length / 2, streamWidth / 2, -length / 2, true},
                           .angle = Atan2Deg(to.y - from.y, to.x - from.x) + 90,
                           .position = (from + to) / 2.0f});
    }
}

void TGWaterfall::SetActivationBounds() {
    const Ref<Object> top = object->Child(0);
    const Vec3 topAt = top->Position();
    Vec2 low{1000000, 1000000};
    Vec2 high{-1000000, -1000000};
    for (const Vec2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // The points stay where they are, as the line is drawn in world space; only the object moves
    // to their middle. A course 400 wide and 300 high is then active over 560 by 620.
    position = (low + high) / 2.0f;
    object->SetPosition(position);
    activationMode = XY_RANGE;
    activationRange = {high.x - low.x + kPaddingX, high.y - low.y + kPaddingY};
    // The top is a child and moved along with the object, so it is put back where the stream pours
    // from.
    top->SetPosition(topAt);
}

void TGWaterfall::Tick() {
    waterOffset.x += waterScrollSpeed * HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (line) line->OwnMaterial().textureOffset = waterOffset;
    state.Run(*this);
}

bool TGWaterfall::Touches(const HXPlayer& player, const RotatedHitBox& box) const {
    // The boxes already lie in world space, each at its own angle, so a pose is made for each in
    // place of the object's.
    const BoxPose stream{.position = box.position,
                         .angle = box.angle,
                         .useRotation = true,
                         .collisionLayer = player.collisionLayer};
    BoxPose hero = BoxPose::Of(player);
    return HXCollision::CheckOOBB(hero, player.hbTouch, stream, box.hb,
                                  {.checkLayers = false, .ignoreScaleA = true, .ignoreScaleB = true});
}

void TGWaterfall::State_Idle() {
    waitTime -= HXStage::deltaTime;
    if (waitTime > 0) return;
    // The first hero to touch it rides; a second in the same tick is left its own.
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        // The boxes run in the order of the flow, so a hero who touches two at once starts on the
        // upstream one.
        for (int j = 0; j < hbTouch.Count(); ++j) {
            if (!Touches(player, hbTouch[j])) continue;
            hold.Take(player, &HXPlayer::State_Ball);
            player.SetPlayerAnimation("Rolling");
            currentSegment = j;
            currentProgress = 0;
            PlacePlayerAlongPath();
            state = &TGWaterfall::State_Active;
            speed = startSpeed;
            return;
        }
    }
}

// The rider is projected onto its stretch, which holds for a stretch at any angle.
void TGWaterfall::PlacePlayerAlongPath() {
    HXPlayer* const rider = hold.Rider();
    if (!rider) return;
    const Vec2 from = Checkpoint(currentSegment);
    const Vec2 along = Checkpoint(currentSegment + 1) - from;
    const float lengthSquared = Dot(along, along);
    // A hero level with a point 40 pixels along a stretch of 100 starts at 0.4, and one beyond
    // either end is held to that end. A stretch without length gives 0 and avoids the division.
    currentProgress = lengthSquared > 0 ? Clamp01(Dot(rider->position - from, along) / lengthSquared) : 0;
    proxyPos = from + along * currentProgress;
    // The hero is not moved yet: State_Active eases the way from this spot to the stream as
    // smoothGrab goes from 0 to 1.
    smoothGrab = 0;
    fromPos = rider->position;
}

void TGWaterfall::State_Active() {
    HXPlayer* const rider = hold.Rider();
    if (!rider || !hold.InHeldState()) return Dismount();
    const int m = distCheckPoints.Count();
    const float dt = HXStage::deltaTime;
    // An empty vector marks a ride that has just begun, since Dismount clears it; from here on it
    // changes only at corners.
    if (currMoveVector == Vec2() && currentSegment < m - 1)
        currMoveVector = Normalized(Checkpoint(currentSegment + 1) - Checkpoint(currentSegment));
    const float length = Distance(Checkpoint(currentSegment), Checkpoint(currentSegment + 1));
    speed += dt / 60 * acceleration;
    if (speed >= finalSpeed) speed = finalSpeed;
    // The share is turned into pixels, moved on and turned back: 0.5 of a stretch of 100 at a
    // speed of 10 becomes 0.6 after one tick.
    currentProgress = (length * currentProgress + speed * dt) / length;
    if (currentProgress > 1) {
        currentProgress = 0;
        const Vec2 was = currMoveVector;
        ++currentSegment;
        // Leaves before currMoveVector is renewed, so the hero is thrown off along the last
        // stretch.
        if (currentSegment >= m - 1) return Dismount();
        const Vec2 next = Checkpoint(currentSegment + 1) - Checkpoint(currentSegment);
        currMoveVector = Normalized(next);
        // The rider cuts the corner, eased from before it on the old stretch to a point into the new.
        const float before = std::min(length / kCornerShare, kMostCornerCut);
        const float after = std::min(Length(next) / kCornerShare, kMostCornerCut);
        currentProgress = after / Length(next);
        fromPos = Checkpoint(currentSegment) - was * before;
        smoothGrab = before / (before + after);
    }
    if (rider->input.jumpPress && !rider->IsKOdOrRecovering()) return Dismount();
    const Vec2 from = Checkpoint(currentSegment);
    proxyPos = from + (Checkpoint(currentSegment + 1) - from) * Clamp01(currentProgress);
    if (smoothGrab < 1) {
        const float gap = Distance(fromPos, proxyPos);
        // proxyPos moves on each tick, so the gap is measured afresh and the rider gains speed *
        // dt pixels of it: with 50 to cover at a speed of 10, smoothGrab rises by 0.2.
        smoothGrab = gap > 0 ? (gap * smoothGrab + speed * dt) / gap : 1;
    }
    smoothGrab = Clamp01(smoothGrab);
    hold.Place(fromPos + (proxyPos - fromPos) * smoothGrab);
}

void TGWaterfall::Dismount() {
    if (HXPlayer* const rider = hold.Rider()) {
        rider->angle = 0;
        rider->SetPlayerAnimation("Rolling");
        // Worked out before speed and currMoveVector are reset below. If the hold was lost before
        // the first move, currMoveVector is still empty and the hero only pops upward.
        const Vec2 throwOff{currMoveVector.x * speed, kDismountLift};
        if (hold.InHeldState() || rider->IsKOdOrRecovering()) {
            hold.Release({.velocity = throwOff, .onGround = false});
        } else {
            // Taken by something else: it keeps that state, and only the pop is the stream's.
            hold.LetGoIfTaken();
        }
        rider->velocity = throwOff;
        rider->onGround = false;
    }
    hold.LetGoIfTaken();
    waitTime = kRecatchTicks;
    state = &TGWaterfall::State_Idle;
    speed = startSpeed;
    currMoveVector = {};
}

// A stream ends where it lets go; a leap off on the way would land short of its foot.
RideHint TGWaterfall::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    return {.holds = TargetPlayer() == &hero};
}

}  // namespace headlong
