/*
 * Flies the view along a path of nodes and runs the fight around it. After a pause on the first
 * node, State_Moving slides the camera proxy from node to node until it idles at the last. Tick
 * moves the proxy first, because waking enemies compares its last position with the new one and
 * hull warnings measure from the view. Enemies and their shots reach the segment through current,
 * and ProxyPosition is the origin of the enemies' view coordinates.
 */
#include "game/shooter/hx_schmup_manager.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/camera/camera_proxy.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/shooter_view.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/shooter/hx_schmup_enemy.hpp"
#include "game/shooter/player_ship.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

constexpr float kStartPause = 2;  ///< Seconds on the first node before the flight.
constexpr float kSpeedlineAlphaIn = 0.1f;
constexpr float kSpeedlineAlphaOut = 0.05f;
constexpr float kSpeedlineAlphaMax = 0.4f;

constexpr float kHullWarningWidth = 40;  ///< Pixels.
constexpr float kLeastHullWarningHeight = 32;
/// Ticks a hull's warning outlasts its lead, for a flight slowed at a node on the way.
constexpr float kHullWarningSlackTicks = 60;

constexpr float kShotGraceTicks = 0.2f;
constexpr float kShotLifeTicks = 600;

/// Whether the view, moving from `before` to `now` along one axis, has been inside the open band (low, high):
/// a fast view that steps over a band in one frame still wakes its enemies.
bool Crossed(float before, float now, float low, float high) {
    // Tests whether the span travelled overlaps the band. Going from 90 to 140 over the band (100,
    // 130) counts, since 140 is above 100 and 90 is below 130. For a view at rest it is a plain
    // inside test.
    return Max(before, now) > low && Min(before, now) < high;
}

}  // namespace

DESCRIBE_RECORD(SchmupNode) {
    FIELDS(position, speed, stopped);
}

DESCRIBE_CLASS(HXSchmupManager, Component) {
    FIELDS(nodes, dialogZones, screenBuffer, defaultProjectile, defaultProjectileClip, speedlines);
}

void HXSchmupManager::CheckContent(const Node& where) const {
    // A template leaves the path to the scene that places it.
    if (!object->IsTemplate() && nodes.Count() < 2)
        where.ReportAt("nodes", "a flight needs at least two nodes");
    if (speedlines && !speedlines->GetInChildren<SpriteRenderer>(Inactive::Include))
        where.ReportAt("speedlines", "the speed lines need a sprite renderer under them");
}

void HXSchmupManager::Create() {
    // Enemies look this up in their Begin to join inactiveEnemies, so it has to be set by then.
    current = this;
    const Vec2 start = nodes.Count() > 0 ? nodes[0].position : Vec2(object->Position());
    cameraProxyRef = MakeCameraProxy(start);
    cameraProxy = cameraProxyRef->object;
    // Starts level with the proxy, so the first activation check does not sweep from some other
    // place and wake enemies along the way.
    lastProxyPosition = start;
    state = &HXSchmupManager::State_TimedStop;
    timer = kStartPause;
    // The last node is left out, as no stretch starts from it.
    for (int i = 0; i + 1 < nodes.Count(); ++i) nodes[i].CalcDistanceTo(nodes[i + 1]);
    // The airship's small guns fire only into this view; the proxy goes with the scene, and the view with it.
    shooterView = {.manager = cameraProxyRef, .isOnScreen = [](const HXBaseObject& /*proxy*/, Vec2 at) {
                       const Ref<HXSchmupManager> segment = current;
                       return segment && segment->IsOnScreen(at);
                   }};
    // Here rather than at the start, where a zone that has already seen its flag would stay silent.
    HXSaveManager::activatedDialogZones.Fill(false);
}

// Things placed under the manager are handed to the camera proxy and so travel with the view. Each
// SetParent takes the first child away, which is what ends the loop.
void HXSchmupManager::Begin() {
    HXCamera::SetCameraTarget(cameraProxy);
    while (object->ChildCount() > 0) object->Child(0)->SetParent(cameraProxy, Keep::LocalPose);
    for (const Ref<PlayerDialogZone>& zone : dialogZones) zone->checkForShips = true;
    if (speedlines) speedlineSprites = speedlines->GetAllInChildren<SpriteRenderer>(Inactive::Include);
}

void HXSchmupManager::Tick() {
    state.Run(*this);
    if (speedlines) speedlines->SetPosition(Vec2(cameraProxy->Position()));
    CheckEnemyActivation();
    WarnOfHullsAhead();
}

void HXSchmupManager::WarnOfHullsAhead() {
    if (state != &HXSchmupManager::State_Moving || !HXCamera::stageCamera) return;
    const HXCamera& view = *HXCamera::stageCamera;
    // The lead is a distance worked out from the present speed, so a boost brings the warning on
    // from further away. Standing still it is 0.
    const float lead = FlightSpeed() * kHullWarningSeconds;
    // Kept parallel to damageTerrain, which may have grown since the last frame; new hulls start
    // unwarned.
    hullWarned.resize(damageTerrain.size(), false);
    for (size_t i = 0; i < damageTerrain.size(); ++i) {
        const Ref<SpikeTerrain>& hull = damageTerrain[i];
        if (hullWarned[i] || !hull) continue;
        const Vec2 at(hull->object->Position());
        // A hull flipped by a negative x scale has its box mirrored too, so that box.left is the
        // edge the view meets first.
        const HXHitBox box = hull->hbTouch.MirroredIf(hull->object->LocalScale().x < 0);
        const float ahead = at.x + box.left - view.right;
        // One already in view, or riding it, needs no warning.
        if (ahead <= 0) hullWarned[i] = true;
        if (hullWarned[i] || ahead > lead) continue;
        // The sign covers only the part of the hull's height that the view can show, less the band
        // of the gauges at the top.
        const float top = Min(at.y + box.top, view.top - Warning::kGaugesBand);
        const float bottom = Max(at.y + box.bottom, view.bottom);
        // The hull lies wholly above or below the view. It is not marked as warned, so it is tried
        // again should the view change height before reaching it.
        if (top <= bottom) continue;
        hullWarned[i] = true;
        const Ref<Warning> sign =
            AttackWarning{.parent = hull->object,
                          .size = {kHullWarningWidth, Max(top - bottom, kLeastHullWarningHeight)},
                          .ticks = kHullWarningSeconds * StageTime::kTicksPerSecond + kHullWarningSlackTicks,
                          .snap = true,
                          .right = true,
                          .top = true,
                          .bottom = true}
                .Show();
        // The offset is from the hull's position: its left edge across, and the middle of the
        // visible part up, hence the subtraction of at.y.
        if (sign) sign->parentOffset = Vec2(box.left, (top + bottom) / 2 - at.y);
    }
}

void HXSchmupManager::State_TimedStop() {
    timer -= HXStage::deltaTime / StageTime::kTicksPerSecond;
    if (timer >= 0) return;
    // State_Moving reads the node after nodeIndex, so with fewer than two nodes the segment must
    // idle instead.
    state = nodes.Count() >= 2 ? &HXSchmupManager::State_Moving : &HXSchmupManager::State_Idle;
    // A step of -1 takes the alpha straight down to its limit of 0.
    ShowSpeedlines(-1, 0);
    SetUpEnemies();
}

void HXSchmupManager::State_Moving() {
    float factor = 1;
    if (boostTimer > 0) {
        boostTimer -= HXStage::deltaTime;
        ShowSpeedlines(kSpeedlineAlphaIn * HXStage::deltaTime, kSpeedlineAlphaMax);
        // The boost still applies on the frame in which its timer runs out.
        factor = kBoostFactor;
    } else {
        ShowSpeedlines(-kSpeedlineAlphaOut * HXStage::deltaTime, 0);
        boostTimer = 0;
    }

    const SchmupNode& from = nodes[nodeIndex];
    const SchmupNode& to = nodes[nodeIndex + 1];
    // A stretch of no length is crossed at once; dividing by it would leave the view nowhere.
    const float progress =
        from.dist > 0 ? HXStage::deltaTime / StageTime::kTicksPerSecond * factor * from.speed / from.dist : 1;
    // A fraction of the stretch, not a distance: half a second at speed 100 over a length of 400
    // adds 0.125. Anything beyond 1 is dropped, so the next stretch starts exactly on its node.
    nodeTimer = Min(nodeTimer + progress, 1);
    cameraProxyRef->position = Lerp(from.position, to.position, nodeTimer);
    cameraProxyRef->UpdateTransform();

    if (nodeTimer < 1) return;
    nodeTimer = 0;
    // With four nodes the last stretch starts at index 2, and 2 + 2 ends the flight. nodeIndex
    // stays there, so it never points past the last pair.
    if (nodeIndex + 2 == nodes.Count()) {
        state = &HXSchmupManager::State_Idle;
    } else {
        ++nodeIndex;
    }
}

void HXSchmupManager::ShowSpeedlines(float alphaStep, float alphaLimit) {
    if (speedlineSprites.Count() == 0) return;
    Color shown = speedlineSprites[0]->color;
    // A positive step climbs to the limit as a ceiling, a negative one sinks to it as a floor:
    // 0.35 plus 0.1 stops at 0.4. The first sprite's colour is the base for all, so the lines
    // share one tint.
    shown.a = alphaStep > 0 ? Min(shown.a + alphaStep, alphaLimit) : Max(shown.a + alphaStep, alphaLimit);
    for (const Ref<SpriteRenderer>& line : speedlineSprites) line->color = shown;
}

void HXSchmupManager::SetUpEnemies() {
    for (const Ref<HXSchmupEnemy>& enemy : inactiveEnemies) {
        // Waiting enemies stay parked during the flight until ActivateEnemy sets them to
        // ALWAYS_ACTIVE.
        if (enemy) enemy->activationMode = NEVER_ACTIVE;
    }
}

void HXSchmupManager::RemoveThis(HXSchmupEnemy& enemy) {
    std::erase(activeEnemies, Ref<HXSchmupEnemy>(&enemy));
}

Vec2 HXSchmupManager::ProxyPosition() const {
    return cameraProxyRef->position;
}

float HXSchmupManager::FlightSpeed() const {
    // Zero in the opening pause and after the last node, when the view stands still.
    if (state != &HXSchmupManager::State_Moving) return 0;
    return nodes[nodeIndex].speed * (boostTimer > 0 ? kBoostFactor : 1);
}

bool HXSchmupManager::IsOnScreen(Vec2 at) const {
    const Vec2 middle = ProxyPosition();
    // The bounds are open, so a point exactly on the edge counts as off the screen.
    return Abs(at.x - middle.x) < kHalfView.x && Abs(at.y - middle.y) < kHalfView.y;
}

void HXSchmupManager::CheckEnemyActivation() {
    // Enemies woken last frame leave the waiting list here, before the scan. ActivateEnemy only
    // notes them, since erasing there would shift the list under the loop below and skip an enemy.
    for (const Ref<HXSchmupEnemy>& woken : activatedLastFrame) std::erase(inactiveEnemies, woken);
    activatedLastFrame.clear();

    const Vec2 was = lastProxyPosition;
    const Vec2 now = ProxyPosition();
    lastProxyPosition = now;
    for (size_t i = 0; i < inactiveEnemies.size(); ++i) {
        const Ref<HXSchmupEnemy> enemy = inactiveEnemies[i];
        if (!enemy) continue;
        // These enemies are still waiting, so this is a position in the world and can be compared
        // with the view's path.
        const Vec2 s = enemy->screenPosition;
        bool wakes = false;
        switch (enemy->screenActivationMode) {
            case HXSchmupActivationMode::UP:
                // The bands are stated as places for the view's middle, not for the enemy. One
                // that enters at the top wakes while the middle is between kUpBandStart and
                // kUpBandEnd below it; the other sides mirror this.
                wakes = Crossed(was.y, now.y, s.y - kUpBandEnd, s.y - kUpBandStart);
                break;
            case HXSchmupActivationMode::DOWN:
                wakes = Crossed(was.y, now.y, s.y + kUpBandStart, s.y + kUpBandEnd);
                break;
            case HXSchmupActivationMode::LEFT:
                wakes = Crossed(was.x, now.x, s.x + kBandStart, s.x + kBandEnd);
                break;
            case HXSchmupActivationMode::RIGHT:
                wakes = Crossed(was.x, now.x, s.x - kBandEnd, s.x - kBandStart);
                break;
        }
        if (wakes) enemy->ActivateEnemy();
    }
}

Ref<ProjectileBasic> HXSchmupManager::SpawnProjectile(Vec2 at, Vec2 velocity) {
    return SpawnShot({.at = at,
                      .velocity = velocity,
                      .look = defaultProjectile,
                      .ending = HXExplodeType::WHITEBURST,
                      .sfxExplode = defaultProjectileClip,
                      .rides = cameraProxyRef,
                      .faction = "Enemy",
                      .attackPower = Projectile::kDefaultPower,
                      .destroyOnHit = true,
                      .ignoreTerrain = false,
                      .graceTicks = kShotGraceTicks,
                      .lifeTicks = kShotLifeTicks});
}

Ref<ProjectileBasic> HXSchmupManager::ShootAtPlayer(Vec2 at, float speed) {
    // Without a ship there is nothing to aim at, so callers must expect a null result.
    if (!player) return nullptr;
    return ShootAtPoint(at, player->position, speed);
}

Ref<ProjectileBasic> HXSchmupManager::ShootAtPoint(Vec2 at, Vec2 target, float speed) {
    // The test is on the muzzle, not the target, so an enemy outside the view holds its fire.
    if (!IsOnScreen(at)) return nullptr;
    // Normalizing makes the speed independent of the distance: from (0, 0) at (30, 40) with speed
    // 3, the velocity is (1.8, 2.4).
    return SpawnProjectile(at, Normalized(target - at) * speed);
}

Ref<ProjectileBasic> HXSchmupManager::ShootAtAngle(Vec2 at, float speed, float angle) {
    // Unlike ShootAtPoint, this fires from outside the view as well.
    return SpawnProjectile(at, Direction(angle) * speed);
}

float HXSchmupManager::GetYatX(float x) const {
    for (int i = 0; i + 1 < nodes.Count(); ++i) {
        const Vec2 a = nodes[i].position;
        const Vec2 b = nodes[i + 1].position;
        // Takes the first stretch that runs rightwards over x: from (100, 0) to (300, 50), x 200
        // gives 25. Vertical and leftward stretches fail the test, which also keeps the divisor
        // above zero.
        if (a.x < x && x <= b.x) return Lerp(a.y, b.y, (x - a.x) / (b.x - a.x));
    }
    // No stretch covers x. On a path that only runs right, this includes the first node's own x,
    // because the left end of a stretch is left out.
    return 0;
}

}  // namespace headlong
