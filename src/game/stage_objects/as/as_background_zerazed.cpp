/*
 * Runs a background giant through a fixed chain each tick: the hero's progress, the move, the
 * volley timer, the firing, and last the head, placed from the offset that the firing worked out.
 * The steps talk through fields: FollowTheHero pushes targetX on and Advance chases it,
 * TimeTheVolleys fills shootTimer and Fire spends it. Until a player is found it still moves and
 * fires, but takes no new step.
 */
#include "game/stage_objects/as/as_background_zerazed.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/as/as_background_laser.hpp"

namespace headlong {
namespace {

constexpr float kSteadyBend = 0.01f;  ///< Of the first bolt of a pair, at most; the second bends more.
constexpr float kWildBend = 0.2f;

}  // namespace

DESCRIBE_CLASS(ASBackgroundZerazed, Component) {
    FIELDS(head, laserSpawnLocation, laser, laserSpeedMin, laserSpeedMax, stageTimer, moveLocations);
}

void ASBackgroundZerazed::Begin() {
    targetX = object->LocalPosition().x;
}

void ASBackgroundZerazed::Tick() {
    if (StageTime::state == HXStageState::STATE_RUNNING) State_Default();
}

void ASBackgroundZerazed::State_Default() {
    if (!targetPlayer && HXStage::currentStage)
        targetPlayer = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    if (targetPlayer && !FollowTheHero()) return;
    Advance();
    TimeTheVolleys();
    Fire();
    if (head) head->SetLocalPosition(Vec2(0, headOffset));
}

// Whether it is still there.
bool ASBackgroundZerazed::FollowTheHero() {
    // Tested before the marks are read, so the index stays in range. The end comes on the tick
    // after the last mark was passed; with no marks at all, on the first tick that has a player.
    if (currentLocation >= moveLocations.Count()) {
        Destroy(object);
        return false;
    }
    if (targetPlayer->position.x > moveLocations[currentLocation]) {
        ++currentLocation;
        targetX += kStep;
    }
    return true;
}

// Its pace is in pixels per tick, so that it crosses the sky as fast at any frame rate.
void ASBackgroundZerazed::Advance() {
    const Vec3 at = object->LocalPosition();
    // It never backs up: past targetX it just loses speed, and from 2 pixels per tick, at 0.05 a
    // tick, it rolls on for about 40 pixels.
    if (at.x < targetX) {
        velocity = Min(velocity + kSpeedUp * HXStage::deltaTime, kTopSpeed);
    } else {
        velocity = Max(velocity - kSpeedUp * HXStage::deltaTime, 0.0f);
    }
    object->SetLocalPosition(Vec3(at.x + velocity * HXStage::deltaTime, at.y, at.z));
}

void ASBackgroundZerazed::TimeTheVolleys() {
    if (stageTimer && shootTimer <= 0 && HXStage::currentStage &&
        HXStage::currentStage->seconds % kVolleyEvery == 0)
        shootTimer = kVolleyTicks;
    if (shootTimer <= 0 && !oneShot) {
        shootTimer = kVolleyTicks;
        oneShot = true;
    }
}

// It raises its head, then sweeps bolts across the sky two at a time.
void ASBackgroundZerazed::Fire() {
    if (shootTimer <= 0) {
        headOffset = Max(headOffset - kHeadSpeed * HXStage::deltaTime, 0.0f);
        return;
    }
    headOffset = Min(headOffset + kHeadSpeed * HXStage::deltaTime, kHeadRaised);
    // The volley is not spent while the head rises: 25 pixels at 0.3 take 84 ticks, then 200 ticks
    // give 66 pairs of bolts.
    if (headOffset < kHeadRaised) return;
    laserSpawnTimer += HXStage::deltaTime;
    if (laserSpawnTimer >= kBoltSpacing) {
        laserSpawnTimer = 0;
        FireBolt(kSteadyBend);
        FireBolt(kWildBend);
    }
    shootTimer -= HXStage::deltaTime;
}

void ASBackgroundZerazed::FireBolt(float bend) const {
    if (!laser || !laserSpawnLocation) return;
    // Bolts hang beside the giant under its parent, so its own steps do not drag them along.
    const Ref<ASBackgroundLaser> bolt = Instantiate(
        laser,
        {.position = laserSpawnLocation->Position(), .parent = object->Parent(), .keep = Keep::WorldPose});
    bolt->velocity = {Random::Float(laserSpeedMin, laserSpeedMax), 0};
    bolt->accel = Random::Float(-bend, bend);
}

}  // namespace headlong
