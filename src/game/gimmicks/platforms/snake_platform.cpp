/*
 * Moves a chain of blocks along the legs between waypoints, the last block in the array leading.
 * Begin builds blocks, fillers and rails and works out where each block comes to rest; Tick looks
 * for a rider, moves the chain and runs the cycle of shrinking, Reset and growing back. Each block
 * keeps its own leg, progress and waiting flag, and by those flags MoveSegments gathers the chain
 * at a corner and strings it out again. The path helpers index waypoints and divide by leg
 * lengths, so Tick stops early with fewer than two waypoints.
 */
#include "game/gimmicks/platforms/snake_platform.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kStandReach = 32;  ///< Pixels above a block's top that still count as standing on it.
constexpr float kBlockDepth = -3;

}  // namespace

DESCRIBE_RECORD(SnakePlatformBlock) {
    FIELDS(progress);
}

DESCRIBE_CLASS(SnakePlatform, HXBaseObject) {
    FIELDS(localWaypoints, speed, dismountTime, requirePlayerContact, cyclic, stopOnEachCorner, objSegment,
           objFiller, objRail, objNode, segmentHeight, segmentWidth, shrinkSpeed, railLength, blocks,
           initalTimer, offset);
}

void SnakePlatform::Begin() {
    globalWaypoints.clear();
    for (const Vec2 point : localWaypoints) globalWaypoints.push_back(point + position);
    // Set before any path helper runs, since NextWaypoint, and through it LegLength, reads cyclic.
    if (!requirePlayerContact) cyclic = true;

    numSegments = static_cast<int>(blocks.size());
    const int n = numSegments;
    const int count = WaypointCount();
    if (count >= 2) {
        const Vec2 d0 = FirstDirection();
        const Vec2 dE = Normalized(localWaypoints[count - 1] - localWaypoints[count - 2]);
        for (int i = 0; i < n; ++i) {
            SnakePlatformBlock& record = blocks[i];
            const Vec2 at = position + d0 * segmentWidth * static_cast<float>(i);
            record.block = Instantiate(
                objSegment, {.position = Vec3(at, kBlockDepth), .angle = object->Angle(), .parent = object});
            record.collider = record.block->Get<Collider>();
            std::tie(record.currentWaypoint, record.progress) =
                PlaceOnPath(segmentWidth * static_cast<float>(i) + offset);
            const Vec2 rest = globalWaypoints[count - 1] - dE * segmentWidth * static_cast<float>(n - 1 - i);
            // With three blocks spaced 48 apart and a last leg of 192, they rest at 0.5, 0.75 and
            // 1 of it, the leader at the end.
            record.finalProgress = Distance(globalWaypoints[count - 2], rest) / LegLength(count - 2);
            record.finalWaypoint = false;
            record.waiting = false;
        }
    }
    if (!requirePlayerContact) {
        moving = true;
        activationMode = ALWAYS_ACTIVE;
    }

    filler.clear();
    for (int i = 0; i + 1 < n; ++i) filler.push_back(Instantiate(objFiller, {.parent = object}));
    PlaceFillers();

    auto lay_rail = [&](Vec2 from, Vec2 to) {
        const Vec2 along = to - from;
        const Ref<Object> rail = Instantiate(
            objRail, {.at = (from + to) / 2.0f, .angle = Atan2Deg(along.y, along.x), .parent = object});
        rail->SetLocalScale(Length(along) / railLength, 1, 1);
    };
    for (int i = 1; i < count; ++i) lay_rail(globalWaypoints[i - 1], globalWaypoints[i]);
    if (cyclic && count >= 2) lay_rail(globalWaypoints[count - 1], globalWaypoints[0]);
    for (const Vec2 point : globalWaypoints) Instantiate(objNode, {.at = point, .parent = object});

    StageObject::Begin();
}

void SnakePlatform::Tick() {
    const float dt = HXStage::deltaTime;
    initalTimer -= dt;
    if (initalTimer > 0 || blocks.empty() || WaypointCount() < 2) return;

    // There is no search while shrinking or growing, so a player who steps on then can neither
    // stop the cycle nor set the chain moving.
    if (!shrinking && !growing) IsStandingOnAnySegment();
    if (moving) {
        MoveSegments();
        activationMode = ALWAYS_ACTIVE;
        if (requirePlayerContact) {
            if (!targetPlayer) {
                dismountTimer += dt;
                if (dismountTimer > dismountTime) shrinking = true;
            } else {
                dismountTimer = 0;
            }
        }
    } else if (!growing && !shrinking) {
        activationMode = XY_RANGE;
    }
    // Scale clamps, so both limits are met exactly; at 0.1 per tick a full shrink takes about ten
    // ticks. Reset moves the blocks back only once they have shrunk to 0, and growth starts in the
    // same tick.
    if (shrinking && Scale(-dt * shrinkSpeed) <= 0) Reset();
    if (growing && Scale(dt * shrinkSpeed) >= 1) growing = false;
}

void SnakePlatform::Reset() {
    moving = false;
    shrinking = false;
    growing = true;
    const Vec2 d0 = FirstDirection();
    for (int i = 0; i < numSegments; ++i) {
        SnakePlatformBlock& record = blocks[i];
        record.SetPos(position + d0 * segmentWidth * static_cast<float>(i));
        record.currentWaypoint = 0;
        record.progress = Distance(record.GetPos(), globalWaypoints[0]) / LegLength(0);
        record.waiting = false;
        record.finalWaypoint = false;
    }
    PlaceFillers();
}

int SnakePlatform::NextWaypoint(int waypoint) const {
    const int next = waypoint + 1;
    if (next < WaypointCount()) return next;
    // An open path's last waypoint is its own successor, so the leg from there has length 0 and
    // must not be divided by.
    return cyclic ? 0 : WaypointCount() - 1;
}

float SnakePlatform::LegLength(int waypoint) const {
    return Distance(globalWaypoints[waypoint], globalWaypoints[NextWaypoint(waypoint)]);
}

Vec2 SnakePlatform::FirstDirection() const {
    return Normalized(localWaypoints[1] - localWaypoints[0]);
}

std::pair<int, float> SnakePlatform::PlaceOnPath(float distance) const {
    const int legs = cyclic ? WaypointCount() : WaypointCount() - 1;
    int leg = 0;
    // The cap of four laps ends the walk even for a huge offset. With legs of 100, a distance of
    // 144 gives leg 1 and progress 0.44. On an open path the last leg takes whatever is left, so
    // progress can pass 1 there.
    for (int walked = 0; walked < legs * 4 && distance > LegLength(leg); ++walked) {
        const bool last = !cyclic && leg == WaypointCount() - 2;
        if (last) break;
        distance -= LegLength(leg);
        leg = NextWaypoint(leg);
    }
    return {leg, distance / LegLength(leg)};
}

void SnakePlatform::IsStandingOnAnySegment() {
    moveXOnly = false;
    for (HXPlayer& player : HXPlayer::Active()) {
        currentSegment = -1;
        targetPlayer = nullptr;
        if (player.IsKOdUnrecoverably()) continue;
        for (int i = numSegments - 1; i >= 0; --i) {
            const Vec2 at = blocks[i].GetPos();
            const float above = player.position.y - (at.y + segmentHeight / 2);
            const bool over =
                Abs(player.position.x - at.x) <= segmentWidth / 2 && above > 0 && above <= kStandReach;
            // A lone block also takes a player pressed against its side as its rider, but then
            // only shoves it along x.
            const bool pushing =
                numSegments == 1 && blocks[i].collider && player.colliderWall == blocks[i].collider;
            if (!over && !pushing) continue;
            moveXOnly = !over;
            currentSegment = i;
            targetPlayer = &player;
            moving = true;
            return;
        }
    }
}

// delta is old minus new, so the most negative y is the largest climb: -3, 0 and 2 give -3. If no
// block climbs, the result is 0.
Vec2 SnakePlatform::CollectRise(int from, int to) const {
    float rise = 0;
    for (int i = std::max(from, 0); i <= std::min(to, numSegments - 1); ++i)
        rise = std::min(rise, blocks[i].delta.y);
    return {0, rise};
}

void SnakePlatform::MoveSegments() {
    const float dt = HXStage::deltaTime;
    const int n = numSegments;
    const int rider = targetPlayer ? currentSegment : -1;
    int waitingCount = 0;
    bool riderHeld = false;
    bool nextHeld = false;
    float riseAfterRider = 0;
    float riseAfterNext = 0;

    // Runs from the tail to the leader, so a block measures its gap to the one ahead by where that
    // block was after the last tick.
    for (int i = 0; i < n; ++i) {
        SnakePlatformBlock& record = blocks[i];
        const Vec2 old = record.GetPos();
        record.delta = old;
        bool held = false;
        if (record.waiting && i != n - 1) {
            const SnakePlatformBlock& ahead = blocks[i + 1];
            // Blocks leave a corner one at a time: the one ahead must be under way and more than a
            // block's width off, which restores the spacing.
            if (!ahead.waiting && Distance(ahead.GetPos(), old) > segmentWidth) {
                record.waiting = false;
            } else {
                record.delta = {};
                ++waitingCount;
                held = true;
            }
        }
        if (!held) {
            // Divided by the leg's length so that the pixel speed is the same on long and short
            // legs: speed 2 on a leg of 200 adds 0.01 per tick.
            if (!record.waiting) record.progress += dt * speed / LegLength(record.currentWaypoint);
            if (record.finalWaypoint) {
                // Each block rests on its own place on the last leg, not beyond it.
                record.progress = std::min(record.progress, record.finalProgress);
            } else if (record.progress > 1) {
                record.currentWaypoint =
                    record.currentWaypoint + 1 < WaypointCount() ? record.currentWaypoint + 1 : 0;
                // The overshoot is dropped, which puts a waiting block exactly on the corner.
                record.progress = 0;
                if (n > 1) record.waiting = true;
            }
            if (record.waiting) ++waitingCount;
            if (!cyclic && record.currentWaypoint + 2 == WaypointCount()) record.finalWaypoint = true;

            const Vec2 from = globalWaypoints[record.currentWaypoint];
            const Vec2 to = globalWaypoints[NextWaypoint(record.currentWaypoint)];
            const Vec2 at = from + (to - from) * record.progress;
            // Only the object's position is rounded; progress keeps the fraction, so slow speeds
            // still advance.
            record.SetPos({Round(at.x), Round(at.y)});
            record.delta = old - record.GetPos();
        }
        // At this point the blocks up to the rider's have this tick's delta, and those ahead still
        // have the last tick's.
        if (i == rider) {
            riderHeld = held;
            riseAfterRider = CollectRise(rider - 2, rider + 2).y;
        } else if (i == rider + 1) {
            nextHeld = held;
            riseAfterNext = CollectRise(rider - 1, rider + 3).y;
        }
    }

    if (rider >= 0) {
        HXPlayer& player = *targetPlayer;
        const SnakePlatformBlock& under = blocks[rider];
        // Along x the rider follows its own block, but upwards the fastest climbing block near it,
        // so a neighbour that rises sooner does not overtake it.
        Vec2 motion{under.delta.x, rider == n - 1 || nextHeld ? riseAfterRider : riseAfterNext};
        if (riderHeld) motion = {};
        if (!moveXOnly) {
            Riders::CarryRider(player, -motion);
        } else {
            const float side = player.position.x - under.GetPos().x;
            // Shoves only when the block moves towards the player: one going right has a negative
            // motion.x and pushes a player on its right.
            if ((motion.x < 0 && side > 0) || (motion.x > 0 && side < 0)) player.position.x -= motion.x;
        }
    }
    PlaceFillers();

    SnakePlatformBlock& head = blocks[n - 1];
    if (stopOnEachCorner || n == 1) {
        // The leader sets off only when the whole chain, itself included, waits at the corner.
        if (waitingCount == n) head.waiting = false;
    } else if (n >= 2 && blocks[n - 2].waiting) {
        SnakePlatformBlock& second = blocks[n - 2];
        if (head.currentWaypoint == second.currentWaypoint) {
            head.waiting = false;
        } else {
            // Here the leader is already a corner further on. Both could otherwise wait for good,
            // as a block is not released while the one ahead waits and the leader waits for this
            // one to arrive.
            second.waiting = false;
        }
    }
}

void SnakePlatform::PlaceFillers() {
    for (int i = 0; i < static_cast<int>(filler.size()) && i + 1 < numSegments; ++i) {
        const Vec2 middle = (blocks[i].GetPos() + blocks[i + 1].GetPos()) / 2.0f;
        filler[i]->SetPosition(Vec3(middle, filler[i]->Position().z));
    }
}

float SnakePlatform::Scale(float by) {
    float reached = by < 0 ? 1.0f : 0.0f;
    auto scale = [&](Object& piece) {
        const float s = Clamp(piece.LocalScale().x + by, 0.0f, 1.0f);
        piece.SetLocalScale(s, s, 1);
        return s;
    };
    for (const SnakePlatformBlock& record : blocks) {
        const float s = scale(*record.block);
        reached = by < 0 ? std::min(reached, s) : std::max(reached, s);
    }
    for (const Ref<Object>& piece : filler) scale(*piece);
    return reached;
}

}  // namespace headlong
