/*
 * Carries a hero on a wavy rail round a turning cylinder by keeping a piece of rail under the
 * hero. State_Waiting arms the rail and mounts a hero, State_Spinning speeds the tower up,
 * StopTower begins the slowdown, and Stop swaps the rail for fixed ground. Turn does the work of a
 * tick in both moving states: it advances rotAngle, sets the carriers on the wave, measures the
 * slope and only then moves the rider. angleOffset is the rider's place in degrees from the front,
 * and rotAngle shifts the wave under it.
 */
#include "game/stage_objects/lt/lt_spin_tower.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/base/log.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/spark.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"
#include "game/stage_objects/lt/lt_rail_mine.hpp"

namespace headlong {
namespace {

constexpr float kSlopeSpread = 2;      ///< Degrees either side of the rider where the slope is measured.
constexpr float kMountBelow = 30;      ///< Pixels above the rail within which a falling hero is taken.
constexpr float kAboveRail = 32;       ///< Pixels above the rail that a hero must have risen first.
constexpr float kSpanDepth = 700;      ///< Pixels under the tower within which its span holds a hero.
constexpr float kOvershootPace = 20;   ///< Pixels past an edge that double the rider's turning.
constexpr float kLevelSpeed = 90;      ///< Degrees per second, the turn's base over a sloped floor.
constexpr float kSlopeSpeed = 10;      ///< Degrees per second more on a level one.
constexpr float kBoostSpeed = 45;      ///< Degrees per second while a boost dash leans on the edge.
constexpr float kSparkTicks = 2;       ///< Between grind sparks.
constexpr float kGroundLift = 5;       ///< Pixels the stopped tower's ground lies above the rail.
constexpr float kDiscAboveRail = 32;   ///< Pixels.
constexpr float kCylinderHeight = 64;  ///< The cylinder's y scale.

// Gives null for a missing or childless parent, so callers can test the result in one step.
Ref<Object> FirstChild(const Ref<Object>& parent) {
    return parent && parent->ChildCount() > 0 ? parent->Child(0) : nullptr;
}

}  // namespace

DESCRIBE_RECORD(MinePosition) {
    FIELDS(obj, child, angle, inUse);
}

DESCRIBE_CLASS(LTSpinTower, HXBaseObject) {
    FIELDS(floorObj, floorObjLeft, floorObjRight, spin, rotAngle, rotSpeed, amplitude, frequency,
           floorOffset2, radius, targetDirection, speedUp, minePositions, sfxRailStart, sfxRailLoop,
           activateOnStop);
    EVENTS(SpawnMineAtRotation);
}

void LTSpinTower::CheckContent(const Node& where) const {
    for (const auto& [carrier, name] :
         {std::pair{floorObj, "floorObj"}, std::pair{floorObjLeft, "floorObjLeft"},
          std::pair{floorObjRight, "floorObjRight"}}) {
        if (!carrier || carrier->ChildCount() == 0)
            where.ReportAt(name, "a carrier of the rail needs a first child, which sits on the tower's face");
    }
    if (floorObj && floorObj->ChildCount() > 0 && !floorObj->Child(0)->Get<Collider>())
        where.ReportAt("floorObj", "the floor carrier's first child needs the rail's collider");
    if (spin.empty()) where.ReportAt("spin", "the tower needs its cylinder as the first of what it turns");
    if (rotSpeed <= 0) where.ReportAt("rotSpeed", "a tower that never turns needs a rotSpeed above 0");
    if (radius <= 0) where.ReportAt("radius", "the tower's radius must be above 0");
    for (const MinePosition& mount : minePositions) {
        // Stops at the first bad mount, which also keeps the depth test below from following an
        // empty reference.
        if (!mount.obj || !mount.child || !mount.child->IsWithin(*mount.obj)) {
            where.ReportAt("minePositions", "each mount point needs a pivot and a point under it");
            break;
        }
        // Turned half round, the point must pass from in front of the tower to behind it.
        const float front = mount.child->Position().z;
        // Mirrors the point's depth through its pivot: a pivot at 250 with its point at 50 gives
        // 450, and the limit of 250 lies between the two.
        const float back = 2 * mount.obj->Position().z - front;
        if (front >= LTRailMine::kBehindTower || back <= LTRailMine::kBehindTower) {
            where.ReportAt("minePositions",
                           "each mount point must lie in front of depth 250, its turn behind it");
            break;
        }
    }
}

void LTSpinTower::Begin() {
    floorPos = floorObj->LocalScale().y;
    if (const Ref<Object> rail = FirstChild(floorObj)) floorCollider = rail->Get<Collider>();
    // Stays off until State_Waiting has seen a hero above the rail, so it does not block one who
    // comes from below.
    if (floorCollider) floorCollider->SetEnabled(false);
    spin[0]->SetLocalScale(2 * radius, kCylinderHeight, 2 * radius);
    for (const Ref<Object>& carrier : {floorObj, floorObjLeft, floorObjRight}) {
        // Each face sits one radius in front of its carrier's axis, so turning the carrier about y
        // slides the face along the cylinder.
        if (const Ref<Object> face = FirstChild(carrier)) face->SetLocalPosition(0, 0, -radius);
    }
    const float reach = getXAtAngle(kRideLimit);
    minX = object->Position().x - reach;
    maxX = object->Position().x + reach;
    state = &LTSpinTower::State_Waiting;
    StageObject::Begin();
}

// The right edge is 0, the front 90 and the left edge 180. With a radius of 200, a point 100 to
// the right gives acos(0.5) = 60; callers take off 90 to get an angleOffset, here -30.
float LTSpinTower::ArcAtX(float x) const {
    // Beyond the tower's edge a point is at the edge: the arc cosine has no value there.
    return kRadToDeg * std::acos(Clamp((x - position.x) / radius, -1.0f, 1.0f));
}

// A growing rotAngle carries the wave round. A point whose degrees grow at the same rate keeps its
// height, which is why a mine can hold a fixed y while the tower runs at rotSpeed.
float LTSpinTower::WaveAt(float degrees) const {
    return amplitude * SinDeg(frequency * (rotAngle - degrees));
}

// Like the two methods after it, this also overwrites the shared angle field. Its degrees are half
// a turn on from the angleOffset of the same x, so both give the same height where frequency is an
// even whole number: 2 * 180 is a full 360.
float LTSpinTower::GetOffsetAtX(float x) {
    angle = ArcAtX(x) + 90;
    return WaveAt(angle);
}

float LTSpinTower::GetAngleAtX(float x) {
    angle = ArcAtX(x);
    return amplitude * CosDeg(frequency * (rotAngle - angle));
}

float LTSpinTower::GetPlatformAngleAtX(float x) {
    angle = ArcAtX(x);
    return angle;
}

// Counted from the front, so 0 is the centre and 30 is half the radius. The result is an offset
// from the tower, not a stage position.
float LTSpinTower::getXAtAngle(float degrees) const {
    return SinDeg(degrees) * radius;
}

void LTSpinTower::State_Waiting() {
    if (targetPlayer) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // Both flags are set further down and stay set, so a clamp or a mount begins on a later
        // pass than the one that earns it.
        if (clampPlayerPos) player.position.x = Clamp(player.position.x, minX, maxX);
        if (playerAboveRail) {
            // The carrier already follows the hero before the mount, so the rail lies under them
            // wherever they come down.
            angleOffset = GetPlatformAngleAtX(player.position.x) - 90;
            FollowRider();
            floorObj->SetLocalEulerAngles({0, angleOffset, 0});
            if (player.position.y <= floorObj->Position().y + kMountBelow ||
                (floorCollider && player.colliderGround == floorCollider))
                MountPlayer(player);
        }
        // Arming takes more than 32 pixels above the carrier and mounting 30 or less, so a hero
        // who has just risen has to fall again before being taken.
        if (player.position.y > floorObj->Position().y + kAboveRail) {
            playerAboveRail = true;
            if (floorCollider) floorCollider->SetEnabled(true);
        }
        if (player.position.y > object->Position().y - kSpanDepth && player.position.x > minX &&
            player.position.x < maxX)
            clampPlayerPos = true;
    }
}

void LTSpinTower::MountPlayer(HXPlayer& player) {
    targetPlayer = &player;
    // Stays on for the whole ride, until Stop clears it.
    player.disablePositionSnap = true;
    state = &LTSpinTower::State_Spinning;
    HXAudio::PlaySfx(sfxRailStart);
}

// Sets the height alone; the callers turn the carrier to angleOffset themselves.
void LTSpinTower::FollowRider() {
    floorOffset = WaveAt(angleOffset);
    const Vec3 at = floorObj->LocalPosition();
    floorObj->SetLocalPosition(at.x, floorPos + floorOffset + floorOffset2, at.z);
}

void LTSpinTower::State_Spinning() {
    const float dt = HXStage::deltaTime;
    // rotSpeed2 is the real speed and rotSpeed its target. A rise takes a tick for each degree per
    // second, while a lower target, such as that of a boost dash, is taken over at once.
    rotSpeed2 = rotSpeed2 + dt > rotSpeed ? rotSpeed : rotSpeed2 + dt;
    Turn();
}

void LTSpinTower::Turn() {
    const float dt = HXStage::deltaTime;
    // Turns ticks into seconds: at 90 degrees a second, a tick adds 1.5 degrees.
    rotAngle += dt / 60 * rotSpeed2;
    for (const Ref<Object>& part : spin) {
        if (part) part->SetRotation(glm::angleAxis(rotAngle * kDegToRad, Vec3(0, 1, 0)));
    }
    ScrollBackground();
    FollowRider();
    const Vec3 at = floorObj->LocalPosition();
    // The side carriers sample the same wave a little to each side of the rider, to give two
    // points for the slope.
    for (const auto& [side, turn] : {std::pair{floorObjLeft, angleOffset - kSlopeSpread},
                                     std::pair{floorObjRight, angleOffset + kSlopeSpread}}) {
        side->SetLocalPosition(at.x, floorPos + WaveAt(turn) + floorOffset2, at.z);
        side->SetLocalEulerAngles({0, turn, 0});
    }
    // Smaller degrees lie further right, so left minus right points along positive x and a level
    // rail gives a slope of 0, not 180.
    const Vec2 across =
        Vec2(FirstChild(floorObjLeft)->Position()) - Vec2(FirstChild(floorObjRight)->Position());
    const float slope = Atan2Deg(across.y, across.x);
    floorObj->SetLocalEulerAngles({0, angleOffset, 0});
    const Ref<Object> rail = FirstChild(floorObj);
    rail->SetAngle(slope);
    playerAngle = rail->Angle();
    PlayerMovement();
    // Sets the target that the next spinning tick works towards: 100 on a level rail, 95 on a
    // slope of 60 degrees.
    rotSpeed = kLevelSpeed + kSlopeSpeed * CosDeg(playerAngle);
    if (targetPlayer && targetPlayer->IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2) && angleOffset == 30)
        rotSpeed = kBoostSpeed;
}

void LTSpinTower::PlayerMovement() {
    HandleJumpDisc();
    if (!targetPlayer) return;
    HXPlayer& rider = *targetPlayer;
    const float dt = HXStage::deltaTime;
    const float railY = floorObj->Position().y;
    // Lifts a hero whose feet have sunk under the rail; one who is above it is not pulled down.
    if (railY > rider.position.y - rider.halfHeight) rider.position.y = railY + rider.halfHeight;

    float pace = speedUp;
    // Pushing past an edge turns the rider faster instead of carrying them further: 10 pixels over
    // gives 1.5 times the pace. The overshoot has to be read before x is set back to the edge.
    if (rider.position.x > maxX) {
        pace *= 1 + (rider.position.x - maxX) / kOvershootPace;
        rider.position.x = maxX;
    } else if (rider.position.x < minX) {
        pace *= 1 + (minX - rider.position.x) / kOvershootPace;
        rider.position.x = minX;
    }
    const bool down = rider.IsKOdOrRecovering(false);
    if (!down) {
        if (rider.input.left) angleOffset += pace * dt / 60;
        if (rider.input.right) angleOffset -= pace * dt / 60;
    }
    angleOffset = Clamp(angleOffset, -kRideLimit, kRideLimit);
    // On the ground angleOffset leads and x follows the rail's face. In the air x leads and the
    // angle is worked out from it, which keeps the rail under the hero for the landing.
    if (rider.onGround) {
        rider.position.x = FirstChild(floorObj)->Position().x;
    } else {
        rider.position.x = Clamp(rider.position.x, minX, maxX);
        angleOffset = GetPlatformAngleAtX(rider.position.x) - 90;
    }

    const bool onRail = floorCollider && rider.colliderGround == floorCollider;
    if (onRail && rider.grindrailCooldownTimer <= 0 && !rider.IsIn(&HXPlayer::State_GrindRail)) {
        if (!down) {
            // These attack and freeze states are left running on the rail, but the sound and the
            // resets below still apply to them.
            if (!rider.IsIn(&HXPlayer::State_Rerir_AttackNeutral, &HXPlayer::State_Rerir_AttackNeutralPt2,
                            &HXPlayer::State_Rerir_Freeze, &HXPlayer::State_Rerir_AttackForward)) {
                rider.state = &HXPlayer::State_GrindRail;
                rider.direction = targetDirection;
            }
            AudioSource& channel = *rider.audioChannel[HXPlayer::CHANNEL_GRINDRAIL];
            if (!channel.IsPlaying()) {
                channel.clip = sfxRailLoop;
                channel.loop = true;
                channel.Play();
            }
            rider.jumpReleaseFlag = rider.jumpAbilityFlag = false;
            rider.boostCount = 0;
        }
        // Holds for a hero who is down as well, so they stay on the rail.
        rider.onGround = true;
    }
    if (onRail) {
        // The rail's angle moves a grounded rider, so speed of their own must not add to it.
        rider.groundVel = 0;
        rider.velocity.x = 0;
        rider.onGrindRail = true;
        if (rider.grindrailCooldownTimer <= 0) {
            // Spends all the time that has passed, so a long tick throws several: from 0, a tick
            // of 5 throws two and leaves 1 over.
            for (genericTimer += dt; genericTimer >= kSparkTicks; genericTimer -= kSparkTicks)
                ThrowGrindSpark(rider.position, rider.angle);
        }
    }
    if (!down && rider.input.jumpPress) rider.velocity.x = 0;
    if (!rider.onGround && rider.onGroundLastFrame) rider.velocity.x = 0;
    if (rider.onGround && !rider.onGroundLastFrame && rider.grindrailCooldownTimer <= 0)
        HXAudio::PlaySfx(sfxRailStart);
}

void LTSpinTower::ThrowGrindSpark(Vec2 at, float degrees) {
    const float speed = Random::Float(5, 10);
    const float heading = Random::Float(130, 170);
    const float along = Random::Float(-12, -8);
    const float a = degrees * kDegToRad;
    // Turns the point (along, -28) by the given angle, so a spark starts under the hero on a slope
    // as it does on the level.
    const Vec2 from =
        at + Vec2(along * std::cos(a) + 28 * std::sin(a), along * std::sin(a) - 28 * std::cos(a));
    // On the level, headings of 130 to 170 degrees fly up and to the left; the slope is added to
    // them.
    const float flight = (degrees + heading) * kDegToRad;
    Spark::Launch(from, Vec2(std::cos(flight), std::sin(flight)) * speed, Spark::kGrinding);
}

void LTSpinTower::HandleJumpDisc() {
    if (!targetPlayer || !VadodJumpDisc::IsRegistered()) return;
    if (HXSaveManager::character != HXCharacterID::VADOD &&
        HXSaveManager::character != HXCharacterID::DIZIRADAV)
        return;
    const float cylinderY = spin[0]->LocalPosition().y;
    for (VadodJumpDisc& disc : VadodJumpDisc::Active()) {
        if (disc.parentObject != targetPlayer) continue;
        disc.position.x = Clamp(disc.position.x, minX, maxX);
        // A disc is only raised, to 32 pixels above the wave at its own x; one that is higher
        // keeps its height.
        disc.position.y = std::max(disc.position.y, object->Position().y + GetOffsetAtX(disc.position.x) +
                                                        cylinderY + kDiscAboveRail);
    }
}

void LTSpinTower::ScrollBackground() {
    if (!HXCamera::stageCamera) return;
    Array<ParallaxLayer>& layers = HXCamera::stageCamera->parallaxLayers;
    for (int i = 1; i < layers.Count(); ++i) {
        ParallaxLayer& layer = layers[i];
        if (layer.layerMask == StageLayerIDs::LIGHTING) continue;
        // A full turn scrolls a layer by one xSize. At 90 degrees a second that takes 4 seconds,
        // or 240 ticks, so an xSize of 960 gives -4 a tick. The test for 0 comes first because the
        // speed is a divisor.
        layer.xMoveSpeed =
            Settings::bgEffects < 2 || rotSpeed2 == 0 ? 0 : -layer.xSize / (360 / rotSpeed2 * 60);
    }
}

void LTSpinTower::StopTower() {
    state = &LTSpinTower::State_Stopping;
}

void LTSpinTower::State_Stopping() {
    rotSpeed2 -= HXStage::deltaTime;
    // The subtraction can go below 0. Stop sets the speed back to exactly 0 before Turn reads it,
    // so the last turn leaves rotAngle where it is.
    if (rotSpeed2 <= 0) Stop();
    Turn();
}

void LTSpinTower::Stop() {
    if (floorCollider) floorCollider->SetEnabled(false);
    const Ref<Object> ground = CreateObject("Tower Ground", object);
    ground->SetLocalPosition(0, 0, 0);
    ground->SetAngle(0);
    ground->tag = HXResources::STR_TAG_TERRAINSOLID;
    ground->SetLayer(object->Layer());
    const int count = static_cast<int>(std::nearbyint(radius));
    const float cylinderY = spin[0]->LocalPosition().y;
    Array<Vec2> points;
    // Samples the wave as it stands at the final rotAngle, at steps of about 2 pixels. A radius of
    // 200 gives 200 points, from -200 to 198.
    for (int i = 0; i < count; ++i) {
        const float across = -radius + 2 * radius * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({across, cylinderY + GetOffsetAtX(object->Position().x + across) + kGroundLift});
    }
    ground->Add<EdgeCollider>()->SetPoints(std::move(points));
    // The rider gets position snapping back but stays in targetPlayer, because State_Stopped goes
    // on holding them between minX and maxX.
    if (targetPlayer) {
        targetPlayer->velocity.x = 0;
        targetPlayer->groundVel = 0;
        targetPlayer->disablePositionSnap = false;
    }
    rotSpeed2 = 0;
    for (const Ref<Object>& part : activateOnStop) {
        if (part) part->SetActive(true);
    }
    state = &LTSpinTower::State_Stopped;
}

void LTSpinTower::State_Stopped() {
    HandleJumpDisc();
    if (targetPlayer) targetPlayer->position.x = Clamp(targetPlayer->position.x, minX, maxX);
    ScrollBackground();
}

MinePosition* LTSpinTower::GetFreeRoot() {
    for (MinePosition& mount : minePositions) {
        if (!mount.inUse) return &mount;
    }
    return nullptr;
}

// Here y is degrees round the tower, not a height. With each mount taken, or no mine to be had,
// nothing changes.
void LTSpinTower::SpawnMineAtRotation(float y) {
    MinePosition* mount = GetFreeRoot();
    if (!mount) return;
    const Ref<LTRailMine> mine = LTRailMine::Spawn(Vec2(mount->child->Position()));
    if (!mine) return;
    mine->tower = this;
    mine->root = mount->child;
    // The mount's index in minePositions, by which Explode finds it again.
    mine->mp = static_cast<int>(mount - minePositions.data());
    // Marked only once the mine exists; a mount taken without one would have nothing to free it.
    mount->inUse = true;
    mount->obj->SetRotation(glm::angleAxis(y * kDegToRad, Vec3(0, 1, 0)));
    mine->currentAngle = y;
    // Read after the pivot has been turned, since that moves the mount point.
    mine->position.x = mount->child->Position().x;
    mine->position.y = WaveAt(y) + floorPos + floorOffset2 + object->Position().y;
    log::Info("Spawned mine");
}

}  // namespace headlong
