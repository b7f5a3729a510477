#include <span>

#include "engine/math/scalar.hpp"
#include "game/bosses/hundred_drillion/hundred_drillion.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

// The drill worm's waves: which drills fly which path, and when.
namespace headlong {
namespace {

constexpr float kRainFallTop = 800;            ///< Pixels above its start, where a falling column begins.
constexpr float kRainFallBottom = -64;         ///< Where it digs in.
constexpr float kRainHeadStart = 50.0f / 864;  ///< Of the fall, that a column's drills start along it.
constexpr float kRainColumnsApart = 30;        ///< Ticks.
constexpr float kLaneSpeed = 20;               ///< Pixels per tick.
constexpr float kLowLanes = 96;                ///< Pixels above its start, of the second flight's lanes.
constexpr float kHighLanes = 260;              ///< Of the third's.
constexpr float kFloorLane = 360;
constexpr float kFlatArch = 0.35f;
constexpr float kLaneHeights[] = {kLowLanes, kHighLanes, kFloorLane};

/// The first drill of each quarter of the swarm.
int QuarterStart(int quarter, int n) {
    const int starts[] = {0, n / 4, n / 2, n - n / 4, n};
    return starts[quarter];
}

}  // namespace

/// One quarter's flight round one of its four circles.
struct HundredDrillion::SwarmArc {
    int circle;
    float speed;  ///< Degrees per tick; positive turns counter-clockwise.
    float startAngle;
    float stopAngle;
    Vec2 squash{1, 1};
};

namespace {

using SwarmArc = HundredDrillion::SwarmArc;

// The first flight: two flat arches after two tall ones, from the sides of the crater.
constexpr SwarmArc kArchesLow[] = {{0, 1.5f, -12, 95, {1, kFlatArch}}, {1, -1.5f, 192, 85, {1, kFlatArch}}};
constexpr SwarmArc kArchesTall[] = {{0, 1.8f, -12, 95}, {1, -1.8f, 192, 85}};
// The loops: two wide ones out of the lower walls, then two from the floor.
constexpr SwarmArc kLoopsWide[] = {{2, -2.5f, 145, -150}, {3, 2.5f, 35, 330}};
constexpr SwarmArc kLoopsLate[] = {{1, 1.8f, 90, 185}, {0, -1.8f, 90, -5}};
// The signs where a fountain of drills comes down onto the floor.
constexpr float kArcSignStep = 2;  ///< Degrees back along the arc, searching for the open air.
constexpr float kArcSignProbe = 8;
constexpr Vec2 kArcSign{128, 96};
// A falling column is signed at the hero's height too, where the rain's own sign lies under the floor.
constexpr Vec2 kColumnSign{64, 128};

}  // namespace

// Walks the arc back from where it ends in the ground to where it comes out of it, and signs that spot for
// `ticks`: where the drills pour down onto the floor.
void HundredDrillion::SignWhereArcComesDown(const SwarmArc& arc, float ticks) {
    if (!drillPivot.HasIndex(arc.circle) || !drillRadius.HasIndex(arc.circle)) return;
    const float way = arc.startAngle < arc.stopAngle ? -kArcSignStep : kArcSignStep;
    for (float a = arc.stopAngle; (a - arc.startAngle) * way < 0; a += way) {
        const Vec2 at = Circle(arc.circle) + Direction(a) * drillRadius[arc.circle];
        if (HXCollision::CheckTerrainCircle(at, collisionLayer, kArcSignProbe)) continue;
        AttackWarning{.parent = object, .size = kArcSign, .ticks = ticks, .snap = false, .at = at}.Show();
        return;
    }
}

const FoeTraits& HundredDrillion::Traits() const {
    static constexpr FoeTraits kHoldsNoCard{.leavesStarCard = false};
    return spawnStarCard ? kFoe : kHoldsNoCard;
}

Vec2 HundredDrillion::Circle(int id) const {
    return start + (drillPivot.HasIndex(id) ? drillPivot[id] : Vec2(0, 0));
}

void HundredDrillion::StartBurrow() {
    swarm.Launch(position, sfxBurrow);
}

void HundredDrillion::StopBurrow() {
    swarm.Park();
}

void HundredDrillion::MoveDrillSwarm(int id, int first, int end, float speed, float startAngle,
                                     float stopAngle, Vec2 squash, float delay) {
    const float radius = drillRadius.HasIndex(id) ? drillRadius[id] : 1;
    swarm.Fly(first, end,
              BurroSwarm::Arc{.centre = Circle(id),
                              .radius = radius,
                              .speed = speed,
                              .startAngle = startAngle,
                              .stopAngle = stopAngle,
                              .squash = squash,
                              .released = BurroSwarm::kReleaseApart + delay},
              drillTimer, sfxBurrow);
}

void HundredDrillion::FlyArc(const SwarmArc& arc, int quarter, float delay) {
    const int n = swarm.drills.Count();
    MoveDrillSwarm(arc.circle, QuarterStart(quarter, n), QuarterStart(quarter + 1, n), arc.speed,
                   arc.startAngle, arc.stopAngle, arc.squash, delay);
}

Array<Vec2> HundredDrillion::SwarmPathEnds(Vec2 at) const {
    Array<Vec2> ends;
    for (const std::span<const SwarmArc> arcs :
         {std::span(kArchesLow), std::span(kArchesTall), std::span(kLoopsWide), std::span(kLoopsLate)}) {
        for (const SwarmArc& arc : arcs) {
            if (!drillPivot.HasIndex(arc.circle) || !drillRadius.HasIndex(arc.circle)) continue;
            const Vec2 centre = at + drillPivot[arc.circle];
            for (const float lane : {-1.0f, 0.0f, 1.0f}) {
                const float r = drillRadius[arc.circle] + lane * radialSpacing;
                for (const float a : {arc.startAngle, arc.stopAngle})
                    ends.push_back(centre + Vec2(r * CosDeg(a) * arc.squash.x, r * SinDeg(a) * arc.squash.y));
            }
        }
    }
    if (drillPivot.Count() >= 2) {
        for (const float height : kLaneHeights) {
            ends.push_back(at + Vec2(drillPivot[0].x, height));
            ends.push_back(at + Vec2(drillPivot[1].x, height));
        }
    }
    return ends;
}

void HundredDrillion::MoveDrillSwarmLinear(int first, int end, float speed, Vec2 from, Vec2 to, bool spaced,
                                           float delay) {
    swarm.Fly(first, end,
              BurroSwarm::Lane{.from = from,
                               .to = to,
                               .speed = speed,
                               .spaced = spaced,
                               .released = BurroSwarm::kReleaseApart + delay},
              drillTimer, sfxBurrow);
}

void HundredDrillion::UpdateDrillAudio_First() {
    const int n = swarm.drills.Count();
    swarm.Listen({0, n / 4, n / 2, n - n / 4});
}

// Each flight sends its wave a while after it sets off: arches from the sides in the first, lanes across the
// crater in the other two.
void HundredDrillion::FlightWave() {
    const float dt = HXStage::deltaTime;
    const int n = swarm.drills.Count();
    const Vec2 p0 = drillPivot.HasIndex(0) ? drillPivot[0] : Vec2(0, 0);
    const Vec2 p1 = drillPivot.HasIndex(1) ? drillPivot[1] : Vec2(0, 0);
    const float r0 = drillRadius.HasIndex(0) ? drillRadius[0] : 0;
    if (genericTimer < kWaveAfter) {
        genericTimer += dt;
        if (genericTimer < kWaveAfter) return;
        StartBurrow();
        if (attackPhase == 0) {
            for (const float height : {r0, 0.35f * r0}) {
                SpawnWarning(start + Vec2(p0.x + 100, p0.y + height), {200, 64});
                SpawnWarning(start + Vec2(p1.x - 100, p0.y + height), {200, 64});
            }
            SpawnWarning(start + Vec2(0, 100), {200, 200});
        } else {
            const float low = attackPhase == 1 ? kLowLanes : kHighLanes;
            for (const float height : {low, kFloorLane})
                SpawnWarning(start + Vec2(0, height), {p1.x - p0.x, 48});
        }
        return;
    }
    drillTimer += dt;
    UpdateDrillAudio_First();
    if (attackPhase == 0) {
        if (drillTimer > 60) {
            FlyArc(kArchesLow[0], 0, 60);
            FlyArc(kArchesLow[1], 1, 60);
        }
        FlyArc(kArchesTall[0], 2, 0);
        FlyArc(kArchesTall[1], 3, 0);
    } else {
        const float h = attackPhase == 1 ? kLowLanes : kHighLanes;
        const bool right = direction == FACING_RIGHT;
        const Vec2 a = start + Vec2(p0.x, h), b = start + Vec2(p1.x, h);
        const Vec2 c = start + Vec2(p0.x, kFloorLane), d = start + Vec2(p1.x, kFloorLane);
        MoveDrillSwarmLinear(0, n / 4, kLaneSpeed, right ? a : b, right ? b : a, true, 0);
        MoveDrillSwarmLinear(n / 2, n - n / 4, kLaneSpeed, right ? d : c, right ? c : d, true, 0);
    }
    UpdateDrillAudio_Last();
    if (drillTimer > kWaveEnd) EndFlight();
}

void HundredDrillion::State_DrillRain() {
    if (cameraHotspot) cameraHotspot->cameraTarget = nullptr;
    if (bgmBoss)
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
    drillTimer += HXStage::deltaTime;
    UpdateDrillAudio_First();
    const int n = swarm.drills.Count();
    const int column = n / kRainColumns;
    for (int i = 1; i <= 8; ++i) {
        if (drillTimer <= kRainColumnsApart * static_cast<float>(i)) continue;
        // A hero at exactly x 0 leaves the column unchosen, and it picks again.
        if (drillRainTargetX[i] == 0 && targetPlayer) {
            drillRainTargetX[i] = targetPlayer->position.x;
            for (int j = i * column; j < (i + 1) * column; ++j) swarm.drillAngle[j] = kRainHeadStart;
            SpawnWarning({drillRainTargetX[i], start.y + kSurfaceHeight}, {64, 64});
            SpawnWarning({drillRainTargetX[i], targetPlayer->position.y}, kColumnSign);
        }
        const float x = drillRainTargetX[i];
        MoveDrillSwarmLinear(i * column, (i + 1) * column, kLaneSpeed, {x, start.y + kRainFallTop},
                             {x, start.y + kRainFallBottom}, true, kRainColumnsApart * static_cast<float>(i));
    }
    UpdateDrillAudio_Last();
    if (drillTimer <= kRainEnd) return;
    drillRainTargetX.assign(kRainColumns, 0);
    EndUndergroundAttack();
    if (cameraHotspot) cameraHotspot->cameraTarget = object;
    FaceTheCrater();
    WaitInTheWall();
}

void HundredDrillion::SignTheFountains(float ticks) {
    for (const SwarmArc& arc : kLoopsLate) SignWhereArcComesDown(arc, ticks);
}

// Each wide loop sweeps the whole round of its circle, floor to sky, beside its wall: signed over all of it
// for as long as the loops fly.
void HundredDrillion::SignTheWideLoops() {
    for (const SwarmArc& arc : kLoopsWide) {
        if (!drillRadius.HasIndex(arc.circle)) continue;
        const float across = 2 * (drillRadius[arc.circle] + radialSpacing);
        AttackWarning{.parent = object,
                      .size = {across, across},
                      .ticks = kLoopsEnd,
                      .snap = false,
                      .at = Circle(arc.circle)}
            .Show();
    }
}

void HundredDrillion::State_DrillSwarmOnly() {
    if (bgmBoss)
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
    drillTimer += HXStage::deltaTime;
    UpdateDrillAudio_First();
    if (drillTimer <= HXStage::deltaTime) SignTheWideLoops();
    FlyArc(kLoopsWide[0], 0, 0);
    FlyArc(kLoopsWide[1], 1, 0);
    if (drillTimer > 100) {
        FlyArc(kLoopsLate[0], 2, 100);
        FlyArc(kLoopsLate[1], 3, 110);
    }
    UpdateDrillAudio_Last();
    if (drillTimer <= kLoopsEnd) return;
    EndUndergroundAttack();
    WaitInTheWall();
}

}  // namespace headlong
