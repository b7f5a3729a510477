/*
 * Runs two state machines that meet in Launch. The tube goes from idle to smoking to open and
 * back, and while smoking it spawns a missile as its lid swings through a set range of angles. It
 * then watches the missile's `launchedDistance` to know when to let go of it. The missile coasts
 * on an arc while turning to its target, then drops its head and flies along its nose under power.
 * Missiles are reused, so Setup and OnDeactivation between them must undo whatever a flight
 * changed.
 */
#include "game/stage_objects/bf/bf_missile_tube.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/projectiles/smoke_trail.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// The missile mixes its units: `vel` is per tick, while `speed`, the turn rates and `trackTimer`
// go by the second and are converted with this.
constexpr float kTicksPerSecond = 60;
constexpr float kUpTurn = -90;  ///< Of the line to a target, so that the nose, its up, points along it.
constexpr Vec2 kWarningSize{24, 24};
constexpr float kWarningTicks = 300;

/// The local z angle of `part` turned the shorter way toward `toward` by at most `step` degrees.
void TurnPart(Object& part, float toward, float step) {
    part.SetLocalAngle(WrapAngle(MoveTowardsAngle(part.LocalAngle(), toward, step)));
}

/// A blast the way that `at` points, as a vent's or an exhaust's.
void ShapedBlastAt(const Object& at, float extraTurn = 0) {
    const Ref<ShapedExplosion> blast = ShapedExplosion::Spawn(Vec2(at.Position()));
    if (!blast) return;
    blast->object->SetAngle(at.Angle() + extraTurn);
    blast->angle = at.Angle() + extraTurn;
}

}  // namespace

DESCRIBE_CLASS(VLSMissile, HXBaseObject) {
    FIELDS(thrusterMain, thrusterTurnLeft, thrusterTurnRight, thrusterDetachHead, wingLeft, wingRight, head,
           lifeTimeMax, initialLaunchSpeed, gravity, verticalTargetTime, trackSpeedVertical, maxSpeed,
           acceleration, headGimbalLimit, trackSpeedBooster, hbTouch, sfxBigExplode, sfxSmallExplode, matMask,
           matNormal);
}

void VLSMissile::CheckContent(const Node& where) const {
    HXBaseObject::CheckContent(where);
    if (!thrusterMain || !thrusterTurnLeft || !thrusterTurnRight || !thrusterDetachHead)
        where.ReportAt("thrusterMain", "a missile needs its main, turning and detaching thrusters");
    if (!wingLeft || !wingRight || !head) where.ReportAt("head", "a missile needs its head and both wings");
    if (!hbTouch.enabled)
        where.ReportAt("hbTouch", "a missile whose `hbTouch` is off never meets its target");
    if (maxSpeed <= 0) where.ReportAt("maxSpeed", "a missile needs a `maxSpeed` above 0");
}

void VLSMissile::Begin() {
    sprites.clear();
    // Inactive parts are included because the thrusters are switched off between uses. Keeping the
    // list also lets SetMaterial reach the head after it has been detached.
    for (const Ref<SpriteRenderer>& sprite : object->GetAllInChildren<SpriteRenderer>(Inactive::Include))
        sprites.push_back(sprite);
    SetMaterial(matMask);
    if (head) headInit = head->LocalPosition();
    state = &VLSMissile::State_Launch;
    StageObject::Begin();
}

void VLSMissile::SetMaterial(const Asset<Material>& material) {
    for (const Ref<SpriteRenderer>& sprite : sprites) sprite->material = material;
}

Vec2 VLSMissile::Up() const {
    return Direction(object->Angle() + 90);
}

// Puts back what Boost and State_Boost changed: the head is fastened on again, the wings folded,
// the thrusters put out. `vel` is not touched here; Launch gives it.
void VLSMissile::Setup() {
    for (const Ref<Object>& thruster :
         {thrusterMain, thrusterTurnLeft, thrusterTurnRight, thrusterDetachHead})
        thruster->SetActive(false);
    head->SetActive(true);
    head->SetParent(object, Keep::LocalPose);
    head->SetLocalPosition(headInit);
    head->SetLocalAngle(0);
    wingLeft->SetLocalAngle(90);
    wingRight->SetLocalAngle(-90);
    trackTimer = kTrackDelay;
    lifeTimer = 0;
    launchedDistance = 0;
    initPos = position;
    target = nullptr;
    speed = 0;
    SetMaterial(matMask);
    state = &VLSMissile::State_Launch;
    activationMode = XY_RANGE;
    activationRange = {1000, 1000};
}

// A detached head is no longer a child of the missile, so it has to be hidden by itself. The trail
// is cut and let go, so that the next flight does not drag it along.
void VLSMissile::OnDeactivation() {
    trackTimer = kTrackDelay;
    state = &VLSMissile::State_Launch;
    if (head) head->SetActive(false);
    if (t) t->CutTrail();
    t = nullptr;
}

void VLSMissile::Explode(bool nodamage) {
    if (const Ref<BigExplosion> blast = BigExplosion::Spawn(position)) blast->isNonDamaging = nodamage;
    HXAudio::PlaySfx(sfxBigExplode);
    HXStage::DestroyStageObject(this);
}

bool VLSMissile::CheckViewCone(const HXBaseObject& aim, float degrees) const {
    // A wider cone has a smaller cosine: for 30 degrees the limit is about 0.87, and a target 20
    // degrees off the nose scores about 0.94, so it is inside.
    return CosDeg(degrees) < Dot(Up(), Normalized(aim.position - position));
}

void VLSMissile::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
    // State_Boost may just have blown it up, and it must not explode a second time below.
    if (!IsObjectActive()) return;
    if (t) t->position = Vec2(thrusterMain->Position());
    // Until it is clear of the tube, the walls around it do not set it off and its life does not
    // run.
    if (launchedDistance > kOutOfTheTube) {
        lifeTimer += HXStage::deltaTime;
        if (HXCollision::CheckTerrainCircleThroughPlatforms(*this, kTerrainRadius) ||
            lifeTimer >= lifeTimeMax)
            return Explode(true);
    }
    // SetMaterial changes all the sprites together, so the first one speaks for the rest.
    if (launchedDistance > kUnmasked && !sprites.empty() && sprites[0]->material != matNormal)
        SetMaterial(matNormal);
}

void VLSMissile::TurnToward(float degreesPerSecond) {
    const float turned = HXCommon::RotateTowards_AngleDegrees(
        position, target->position, object->Angle(), degreesPerSecond * HXStage::deltaTime / kTicksPerSecond,
        kUpTurn);
    object->SetAngle(turned);
    angle = turned;
}

void VLSMissile::State_Launch() {
    const float dt = HXStage::deltaTime;
    vel += Vec2(0, gravity) * dt / kTicksPerSecond;
    trackTimer += dt / kTicksPerSecond;
    // Keeps the farthest value, so a missile that sinks back toward its start does not count as
    // inside the tube again.
    launchedDistance = Max(launchedDistance, Distance(initPos, Vec2(object->Position())));
    position += vel * dt;
    if (trackTimer >= 0 && target) {
        const Vec2 upBefore = Up();
        TurnToward(trackSpeedVertical);
        const Vec2 upAfter = Up();
        // The cross product of the nose before and after: positive for a counterclockwise turn,
        // which lights the left thruster. A tick without any turn leaves both as they were.
        const float turn = upBefore.x * upAfter.y - upBefore.y * upAfter.x;
        if (turn != 0) {
            thrusterTurnLeft->SetActive(turn > 0);
            thrusterTurnRight->SetActive(turn < 0);
        }
    }
    const bool onTarget = trackTimer > 0 && target && CheckViewCone(*target, kBoostCone);
    // The timer starts at -0.5, so with a `verticalTargetTime` of 1 the boost comes after 1.5
    // seconds at the latest, even with no target.
    if (trackTimer >= verticalTargetTime || onTarget) Boost();
}

void VLSMissile::Boost() {
    state = &VLSMissile::State_Boost;
    // Let go in its world pose, so it does not jump; from here State_Boost moves it by hand.
    head->SetParent(nullptr, Keep::WorldPose);
    thrusterMain->SetActive(true);
    thrusterDetachHead->SetActive(true);
    thrusterTurnLeft->SetActive(false);
    thrusterTurnRight->SetActive(false);
    HXAudio::PlaySfx(sfxSmallExplode);
    t = SmokeTrail::Spawn(Vec2(thrusterMain->Position()));
    // The arc's motion is dropped, and `speed` builds up from 0 along the nose instead.
    vel = {};
    ShapedBlastAt(*thrusterMain, 90);
    if (!sprites.empty() && sprites[0]->material != matNormal) SetMaterial(matNormal);
}

void VLSMissile::State_Boost() {
    const float dt = HXStage::deltaTime;
    speed = Min(speed + acceleration * dt / kTicksPerSecond, maxSpeed);
    // Once the target is outside the cone the missile flies straight on, and steers again only if
    // the target comes back into it.
    if (target && CheckViewCone(*target, headGimbalLimit)) TurnToward(trackSpeedBooster);
    position += Up() * speed * dt / kTicksPerSecond;
    TurnPart(*wingLeft, 0, kWingSwing * dt);
    TurnPart(*wingRight, 0, kWingSwing * dt);
    // The head coasts on along its own nose at the missile's top speed and sinks at a steady rate,
    // without gathering speed.
    head->SetPosition(Vec2(head->Position()) +
                      Direction(head->Angle() + 90) * maxSpeed * dt / kTicksPerSecond +
                      Vec2(0, gravity * dt));
    const auto* player = dynamic_cast<const HXPlayer*>(target.Get());
    if (player && HXCollision::CheckOOBB(*this, hbTouch, *player, player->hbTouch)) Explode(false);
}

DESCRIBE_CLASS(BFMissileTube, HXBaseObject) {
    FIELDS(launchPos, exhaust, lid, targetPlayerRadius, sfxLaunch);
}

void BFMissileTube::CheckContent(const Node& where) const {
    HXBaseObject::CheckContent(where);
    if (!launchPos) where.ReportAt("launchPos", "a missile tube needs the point its missile leaves from");
    if (!lid) where.ReportAt("lid", "a missile tube needs its lid");
    if (targetPlayerRadius <= 0) where.ReportAt("targetPlayerRadius", "a tube that sees nobody never fires");
}

void BFMissileTube::Begin() {
    state = &BFMissileTube::State_Idle;
    StageObject::Begin();
}

void BFMissileTube::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void BFMissileTube::TurnLid(float toward, float speed) {
    TurnPart(*lid, toward, speed * HXStage::deltaTime);
}

void BFMissileTube::State_Idle() {
    TurnLid(0, kClosingSpeed);
    // Looked up only while there is none, so the tube keeps watching the same hero.
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, 100000);
    if (!targetPlayer) return;
    // Time near it adds up, however often the hero comes and goes.
    const float r = targetPlayerRadius;
    if (Distance(Vec2(object->Position()), Vec2(targetPlayer->object->Position())) < r &&
        OnScreen(kScreenMargin, kScreenMargin, r, r))
        timer += HXStage::deltaTime / HXStage::kTicksPerSecond;
    // A `smoking` flag that is already up sets it off without any lingering.
    if (timer > kLingerSeconds || smoking) Vent();
}

// The launch sound belongs to this moment, before the missile appears. The trails are kept so that
// State_Smoking can cut them later.
void BFMissileTube::Vent() {
    smoking = true;
    for (const Ref<Object>& vent : exhaust) {
        ShapedBlastAt(*vent);
        const Ref<SmokeTrail> trail = SmokeTrail::Spawn(Vec2(vent->Position()));
        if (!trail) continue;
        trail->object->SetAngle(vent->Angle());
        trail->fixedVector = Direction(vent->Angle() + 90);
        trail->speed = kSmokeSpeed;
        trails.push_back(trail);
    }
    timer = 0;
    state = &BFMissileTube::State_Smoking;
    HXAudio::PlaySfx(sfxLaunch);
}

void BFMissileTube::State_Smoking() {
    const float lidAngle = lid->LocalAngle();
    // Read on a scale of 0 to 360, the open lid's -135 is 225, inside the range. If no missile
    // could be spawned, the next tick therefore tries again, even with the lid at rest.
    if (!currentMissile && lidAngle > kLaunchFrom && lidAngle < kLaunchTo) Launch();
    // The tube lets go at 64 pixels, short of the 72 past which terrain can end the missile.
    if ((currentMissile && currentMissile->launchedDistance > kMissileClear) || !smoking) {
        state = &BFMissileTube::State_Open;
        for (const Ref<SmokeTrail>& trail : trails) {
            if (!trail) continue;
            trail->CutTrail();
            trail->speed = 0;
        }
        trails.clear();
        timer = 0;
        smoking = false;
        currentMissile = nullptr;
    }
    TurnLid(kOpen, kOpeningSpeed);
}

void BFMissileTube::Launch() {
    const Vec2 at(launchPos->Position());
    currentMissile = VLSMissile::Spawn(at);
    if (!currentMissile) return;
    currentMissile->object->SetAngle(object->Angle());
    // Chosen anew, so it may be another hero than the one who lingered. With nobody in range the
    // missile flies without a target.
    currentMissile->target = HXStage::FindNearestPlayer(*this, kTargetRange);
    // Up reads the object's angle, so the angle has to be set before this.
    currentMissile->vel = currentMissile->Up() * currentMissile->initialLaunchSpeed;
    AttackWarning{.parent = currentMissile->object,
                  .size = kWarningSize,
                  .ticks = kWarningTicks,
                  .everyEdge = true,
                  .at = at}
        .Show();
}

// Holds the lid open for half a second; State_Idle then closes it at 3 degrees a tick, 45 ticks
// for the full 135, and already counts lingering meanwhile.
void BFMissileTube::State_Open() {
    timer += HXStage::deltaTime / HXStage::kTicksPerSecond;
    TurnLid(kOpen, kOpeningSpeed);
    if (timer >= kOpenSeconds) {
        timer = 0;
        state = &BFMissileTube::State_Idle;
    }
}

}  // namespace headlong
