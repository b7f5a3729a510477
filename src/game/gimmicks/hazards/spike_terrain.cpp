/*
 * Hurts players who touch certain faces of a piece of terrain, either on contact or through a trap
 * that arms, hurts for a window and resets. Begin builds edge tables from the terrain's outlines.
 * Tick then tests the players, by a plain box if one is enabled, else by the sensors whose nearest
 * hit is this terrain. Such a hit is traced to the outline edge beneath it and on to the facing
 * given for that stretch, which the three no-check flags filter. Timer and flags belong to the
 * terrain, so one player's touch arms it for all.
 */
#include "game/gimmicks/hazards/spike_terrain.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/path_terrain.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/items/effects/dust.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTouchFlash = 6;
constexpr float kTouchStun = 4;
constexpr float kDustEvery = 2;
constexpr float kDiagonalTolerance = 0.001f;
// Sensors 0 to 4 look at the floor, 5 to 10 at walls and 11 to 13 at the roof. Odd wall sensors
// serve the left side, even ones the right.
constexpr int kFirstWallSensor = 5;
constexpr int kFirstRoofSensor = 11;

bool SamePoint(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

/// The way an edge from `a` to `b` faces: that of its left normal.
TerrainFacing EdgeFacing(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    return FacingOf(Vec2(-d.y, d.x));
}

/// The normal that a sensor's cast would have met, for one that began inside the terrain.
Vec2 NominalNormal(const HXPlayer& player, int sensor) {
    // In the air a floor sensor casts at 270, and the half turn below gives a normal of 90; sensor
    // 5 goes from 180 to 0, and a roof sensor from 90 to -90. On the ground the whole set turns
    // with sensorAngle, read as a signed angle, so 350 counts as -10.
    float angle = 0;
    if (player.onGround) angle = player.sensorAngle >= 180 ? player.sensorAngle - 360 : player.sensorAngle;
    if (sensor < kFirstWallSensor) {
        angle += 270;
    } else if (sensor < kFirstRoofSensor) {
        angle += sensor % 2 == 1 ? 180 : 0;
    } else {
        angle += 90;
    }
    angle += angle > 0 ? -180 : 180;
    return Direction(angle);
}

}  // namespace

DESCRIBE_CLASS(SpikeTerrain, Component) {
    FIELDS(hbTouch, noWallCheck, noCeilingCheck, noFloorCheck, damage, element, damageDelay,
           damageDelayCooldown, disintegratePlayer, textureScroll, textureScrollSpeed, sfxTouch,
           sfxDamageStart, delayTimer, isDelayActivated);
    EVENTS(ForceDelayActivation);
}

void SpikeTerrain::Begin() {
    collider = object->Get<Collider>();
    if (const Ref<MeshRenderer> mesh = object->Get<MeshRenderer>()) {
        for (int i = 0; i < mesh->MaterialCount(); ++i) textureMaterial.push_back(&mesh->OwnMaterial(i));
    }
    DelayActivated.Subscribe(this, &SpikeTerrain::OnDelayActivated_Self);
    pathTerrain = object->Get<PathTerrain>();
    if (!pathTerrain) return;
    pathSegments = pathTerrain->path.segments;
    pathSegDirections = pathTerrain->path.segmentFacings;
    colliderVerts = pathTerrain->ColliderOutlines();
    BuildColliderTables();
}

// Needs colliderVerts loaded first. Each vertex gets the facings of the edge that starts there,
// and each outline is cut into runs of edges. For vertices A, B, B, C the edges are 0 to 3; edge 1
// has no length and closes the first run, so the runs are {0, 1} and {2, 3}, the last edge
// wrapping from C to A.
void SpikeTerrain::BuildColliderTables() {
    colliderSegments.clear();
    colliderNominalDirections.clear();
    for (int p = 0; p < colliderVerts.Count(); ++p) {
        const Array<Vec2>& verts = colliderVerts[p];
        const int n = verts.Count();
        colliderSegments.emplace_back();
        auto& facings = colliderNominalDirections.emplace_back();
        for (int i = 0; i < n; ++i) {
            const Vec2 here = verts[i];
            const Vec2 next = verts[(i + 1) % n];
            colliderSegments.back().push_back({p, i});
            // A vertex that comes twice is where one authored segment gives way to the next.
            if (SamePoint(here, next)) {
                colliderSegments.emplace_back();
                // A placeholder, so that facings and vertices keep the same numbering, which
                // EdgeUnder relies on.
                facings.push_back({TerrainFacing::None});
                continue;
            }
            std::vector<TerrainFacing>& edge = facings.emplace_back(1, EdgeFacing(here, next));
            const Vec2 u = Normalized(next - here);
            // A diagonal counts both as a wall and as a floor or a ceiling.
            if (std::abs(std::abs(u.x) - std::abs(u.y)) < kDiagonalTolerance) {
                const TerrainFacing level = u.x >= 0 ? TerrainFacing::Top : TerrainFacing::Bottom;
                if (std::ranges::find(edge, level) == edge.end()) edge.push_back(level);
            }
        }
    }
    // An outline whose last vertex repeats its first ends with a run that got no edges. FaceOf
    // matches runs to pathSegDirections by index, so an empty one left here would shift the
    // facings of those after it.
    std::erase_if(colliderSegments, [](const auto& run) { return run.empty(); });
}

void SpikeTerrain::Tick() {
    if (HXStage::IsPaused()) return;
    if (textureScroll) {
        for (Material* material : textureMaterial)
            material->textureOffset += textureScrollSpeed * HXStage::deltaTime;
    }
    if (isDelayActivated) delayTimer += HXStage::deltaTime;

    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably(false) || !Touches(player)) continue;
        DamageStage(player);
    }

    if (isDelayActivated) {
        // With a delay of 60 and a cooldown of 30 the end is 60 + 30 + 30 = 120: the window runs
        // from 60 to 90, and the trap rests until the timer passes 120. With no cooldown the rest
        // is dropped too, and the end is 60.
        const float end =
            damageDelay + (damageDelayCooldown > 0 ? damageDelayCooldown + damageDelayCooldownPeriod : 0);
        if (delayTimer > end) ResetTrap();
    }
    if (!soundPlayed && delayTimer >= damageDelay) {
        soundPlayed = true;
        HXAudio::PlaySfx(sfxDamageStart);
    }
}

void SpikeTerrain::ResetTrap() {
    delayTimer = 0;
    soundPlayed = false;
    isDelayActivated = false;
}

bool SpikeTerrain::Touches(HXPlayer& player) {
    if (!hbTouch.enabled) return TouchesAFace(player);
    const Vec3 s = object->LocalScale();
    const HXHitBox box{hbTouch.left * s.x, hbTouch.top * s.y, hbTouch.right * s.x, hbTouch.bottom * s.y,
                       true};
    const Vec2 at(object->Position());
    const BoxPose pose{.position = at, .collisionLayer = player.collisionLayer};
    return HXCollision::CheckOOBB(pose, box, BoxPose::Of(player), player.hbTouch, {.ignoreScaleA = true});
}

// Stops at the first sensor on a hurting face. The touch effects need a delayed trap that is still
// unarmed; DamageStage arms it right afterwards, so they don't come again until it resets.
bool SpikeTerrain::TouchesAFace(HXPlayer& player) {
    if (noFloorCheck && noWallCheck && noCeilingCheck) return false;
    std::vector<int> touching;
    if (player.colliderGround) CollectGroup(player, 0, player.onGround ? 4 : 2, 1, touching);
    if (player.colliderWall) {
        const int first = player.direction == FACING_LEFT ? 5 : 6;
        CollectGroup(player, first, first + 4, 2, touching);
    }
    if (player.colliderRoof) CollectGroup(player, 11, 13, 1, touching);

    for (const int sensor : touching) {
        if (!Hurts(FaceOf(player, sensor))) continue;
        if (damageDelay > 0 && !isDelayActivated) TouchEffects(player);
        return true;
    }
    return false;
}

// Adds sensors only if no other collider in the group is nearer. Hits at 4 on another collider and
// at 6 on this one add nothing, while a tie at 4 counts as ours. For a grounded player, hits at
// fraction 0 don't compete for the nearest place.
void SpikeTerrain::CollectGroup(const HXPlayer& player, int first, int last, int step,
                                std::vector<int>& touching) const {
    const bool restrict = player.onGround;
    const auto hits = [&](const HXSensor& sensor) { return sensor.collision && sensor.result; };
    float nearest = std::numeric_limits<float>::infinity();
    bool nearestIsOurs = false;
    for (int i = first; i <= last; i += step) {
        const HXSensor& sensor = player.collisionSensors[i];
        if (!hits(sensor) || (restrict && !(sensor.result.fraction > 0))) continue;
        const bool ours = sensor.result.collider == collider;
        if (sensor.result.distance < nearest) {
            nearest = sensor.result.distance;
            nearestIsOurs = ours;
        } else if (sensor.result.distance == nearest) {
            nearestIsOurs |= ours;
        }
    }
    if (!nearestIsOurs) return;
    // Only where this terrain is the nearest that the group sees.
    for (int i = first; i <= last; i += step) {
        const HXSensor& sensor = player.collisionSensors[i];
        if (hits(sensor) && sensor.result.collider == collider && sensor.result.distance == nearest)
            touching.push_back(i);
    }
}

// The edge under the hit names a run, and the run's index picks the entry in pathSegDirections
// that overrides the hit's own normal. With no edge or no entry, the normal's facing stands.
TerrainFacing SpikeTerrain::FaceOf(const HXPlayer& player, int sensor) const {
    const CastHit& hit = player.collisionSensors[sensor].result;
    const Vec2 point = hit.point - Vec2(object->Position());
    const bool inside = hit.normal.x == 0 && hit.normal.y == 0;
    const TerrainFacing face = FacingOf(inside ? NominalNormal(player, sensor) : hit.normal);
    if (!pathTerrain) return face;

    // At a corner the point lies on both edges, so one that shares the hit's facing is tried
    // first, and any edge after that.
    std::optional<EdgeRef> edge = EdgeUnder(point, face);
    if (!edge) edge = EdgeUnder(point, std::nullopt);
    if (!edge) return face;
    for (int r = 0; r < static_cast<int>(colliderSegments.size()); ++r) {
        const auto& run = colliderSegments[r];
        if (run.front().polyline > edge->polyline || run.back().polyline < edge->polyline) continue;
        if (std::ranges::find(run, *edge) == run.end()) continue;
        return r < pathSegDirections.Count() ? pathSegDirections[r] : face;
    }
    return face;
}

std::optional<SpikeTerrain::EdgeRef> SpikeTerrain::EdgeUnder(Vec2 point,
                                                             std::optional<TerrainFacing> facing) const {
    for (int p = 0; p < colliderVerts.Count(); ++p) {
        const Array<Vec2>& verts = colliderVerts[p];
        for (int i = 0; i < verts.Count(); ++i) {
            const auto& facings = colliderNominalDirections[p][i];
            if (facing && std::ranges::find(facings, *facing) == facings.end()) continue;
            if (PointOnEdge(point, verts[i], verts[(i + 1) % verts.Count()])) return EdgeRef{p, i};
        }
    }
    return std::nullopt;
}

// The point must lie in the edge's box, widened by the threshold, and in line with the edge as
// seen from both ends. For an edge from (0, 0) to (100, 100), the point (50, 60) is inside the
// box, but its direction matches by only about 0.996, so it is refused.
bool SpikeTerrain::PointOnEdge(Vec2 q, Vec2 a, Vec2 b) {
    constexpr float t = SINGLE_DotEqualityDistanceThreshold;
    if (SamePoint(a, b)) return SamePoint(q, a);
    if (SamePoint(q, a) || SamePoint(q, b)) return true;
    if (q.x < Min(a.x, b.x) - t || q.x > Max(a.x, b.x) + t || q.y < Min(a.y, b.y) - t ||
        q.y > Max(a.y, b.y) + t)
        return false;
    const Vec2 u = Normalized(a - b);
    const auto near = [&](float dot, Vec2 end) {
        return dot > 0.999f || (dot > 0 && std::abs(q.x - end.x) <= t && std::abs(q.y - end.y) <= t);
    };
    return near(Dot(u, Normalized(a - q)), a) && near(Dot(u, Normalized(q - b)), b);
}

bool SpikeTerrain::Hurts(TerrainFacing face) const {
    switch (face) {
        case TerrainFacing::Top: return !noFloorCheck;
        case TerrainFacing::Left:
        case TerrainFacing::Right: return !noWallCheck;
        case TerrainFacing::Bottom: return !noCeilingCheck;
        case TerrainFacing::None: return false;
    }
    return false;
}

void SpikeTerrain::TouchEffects(HXPlayer& player) {
    player.blueFlashTimer = kTouchFlash;
    player.hitStun = Max(player.hitStun, kTouchStun);
    HXAudio::PlaySfx(sfxTouch);
}

// Undelayed terrain hurts on contact once invincibilityTime has run out. A delayed trap spends the
// first touch on arming, without damage, and later touches hurt only inside the window.
void SpikeTerrain::DamageStage(HXPlayer& player) {
    if (damageDelay <= 0) {
        if (player.invincibilityTime <= 0) Damage(player);
        return;
    }
    ThrowDust(player);
    if (!isDelayActivated) {
        isDelayActivated = true;
        DelayActivated.Fire(*this);
        return;
    }
    if (DamageState() == 2) Damage(player);
}

void SpikeTerrain::ThrowDust(HXPlayer& player) {
    // One timer serves all the players who touch, so two at once make dust twice as fast.
    // Subtracting keeps the remainder: for one player at one per tick, dust comes at 3, leaving 1,
    // and then every second tick.
    particleTimer += HXStage::deltaTime;
    if (particleTimer <= kDustEvery) return;
    particleTimer -= kDustEvery;
    const float x = Random::Float(-24, 24);
    const Vec2 offset(x, Random::Float(-32, 32));
    Dust::Blow({.at = player.position + offset, .velocity = {0, 3}, .offset = offset});
}

// Doesn't raise DelayActivated, unlike a touch. With a delay of 60, a forced value of 50 opens the
// window ten ticks later.
void SpikeTerrain::ForceDelayActivation(float delayTimerForcedValue) {
    if (isDelayActivated) return;
    isDelayActivated = true;
    delayTimer = delayTimerForcedValue;
}

unsigned char SpikeTerrain::DamageState() const {
    if (!isDelayActivated) return 0;
    return delayTimer >= damageDelay && delayTimer <= damageDelay + damageDelayCooldown ? 2 : 1;
}

void SpikeTerrain::Damage(HXPlayer& player) {
    if (damage <= 0) return;
    PendingHurt{.damage = damage, .rule = PendingHurt::ADD, .element = element}.On(player,
                                                                                   HurtSource::Surface());
    // A crush needs a spent shield, no health and at most 15 of guard left. Terrain without damage
    // has already returned and can't crush.
    const bool crushes =
        disintegratePlayer && player.shieldHealth < 1 && player.health <= 0 && player.guardTime <= 15;
    if (crushes) player.Action_Crush();
}

}  // namespace headlong
