#include <limits>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "game/bosses/dovedu_spider/dovedu_spider.hpp"
#include "game/gimmicks/creatures/vadav.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/delay_spark.hpp"
#include "game/items/effects/dovedu_teleport.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kTurnShare = 0.1f;  ///< Of the way to its target angle, a tick.
constexpr float kLongestAim = 120;  ///< Ticks of walking, after which it attacks wherever it points.
constexpr float kShortestAim = 30;  ///< Ticks of walking before it may attack.
constexpr float kOnTarget = 10;     ///< Degrees of aim error within which it attacks, and does not turn.
constexpr int kLunges = 2;          ///< Before each laser.
constexpr float kLungeSpeed = 0.7f;
constexpr float kLungeBites = 0.33f;  ///< Of the lunge's clip, after which its box hurts.
/// Where its head and fangs strike, as its clip "MoveForward" keys its attack box for the bite.
constexpr HXHitBox kLungeBite{-40, -150, 40, -330, true};
constexpr float kLungeBiteEnds = 86 / kLungeSpeed;  ///< Ticks after it rears back, when the bite is over.
constexpr float kAttackShake = 8;
constexpr float kLaserFires = 60;   ///< Ticks of burning in place,
constexpr float kLaserSweeps = 90;  ///< until its timer reaches this, a quarter as fast.
constexpr float kSweepSlowing = 0.75f;
constexpr float kSweepSpeed = 1.5f;  ///< Degrees a tick: 180 in the sweep's 120 ticks.
constexpr float kBurstScatter = 48;
constexpr float kWebTurns = 420;  ///< Ticks of its timer: one degree a tick for a whole turn after the 60.

constexpr float kFallAcceleration = 0.3f;
constexpr float kTopFallSpeed = -30;
constexpr float kFloorReach = 100;  ///< Of the terrain, below which it has landed.
constexpr float kPartStep = 2;      ///< Pixels a tick, of the sinking floor and the parting walls.
constexpr float kWallShake = 4;
constexpr float kDoveduArrives = 20;  ///< Ticks after the sinking, and after the parting.
constexpr float kRiseFrom = 40;
constexpr float kRiseUntil = 175;
constexpr float kRiseSpeed = 2;
constexpr float kSwingPhase = 3;  ///< Degrees a tick.
constexpr float kSwingGrows = 0.25f;
constexpr float kSwingFades = 0.5f;
constexpr float kWidestSwing = 40;  ///< Degrees.
constexpr float kSwingsFor = 300;   ///< Ticks, before it fades out for a volley.
constexpr float kSwingReach = 424;  ///< Across, at the full sine of its swing.
constexpr float kSwingDip = 0.5f;
constexpr float kBombBeyond = 136;  ///< Of the spider, toward the wall that it strikes.
constexpr float kWallImpactShake = 20;
constexpr float kSparkSpacing = 10;  ///< Ticks between the cells' sparks.
constexpr float kVolleyTicks = 120;
constexpr float kPatrolReach = 180;  ///< Either side of where it was placed.
constexpr float kPatrolStep = 120;
constexpr float kPatrolShare = 0.1f;
constexpr float kPatrolEvery = 180;    ///< Ticks of walking between lasers.
constexpr float kEase = 10;            ///< Ticks per share of its rise back to the top.
constexpr float kBeamSignLead = 45;    ///< Ticks of its patrol left when the sign of its laser comes up,
constexpr float kBeamSignTicks = 125;  ///< and how long it may stand: past the wind-up, until the beam shows.
constexpr float kBeamSignMargin = 16;  ///< Pixels beside the beam's box, so that the sign reads as a beam.
// After each turning laser of the third bar it lets itself down on its cable, still, until its cells hang at
// the sunk floor's height, where a hero strikes them standing as in the first bar, then climbs back.
constexpr float kRestDrop = 128;   ///< Pixels: the floor's sink, which the third bar's cells are over.
constexpr float kRestSpeed = 4;    ///< Pixels a tick, down and back up.
constexpr float kRestTicks = 150;  ///< Ticks that it hangs low and still.

}  // namespace

float DoveduSpider::AimError() const {
    const Vec2 to = position - targetPlayer->position;
    return DeltaAngle(Atan2Deg(to.y, to.x) + 270, angle);
}

void DoveduSpider::TurnToward(float target) {
    angle = LerpAngle(angle, target, kTurnShare * HXStage::deltaTime);
}

void DoveduSpider::SetTargetAngle() {
    if (!targetPlayer) return;
    const float error = AimError();
    const float most = maxAngleChange;
    float change = error;
    if (error > most) {
        change = most;
    } else if (error < -most) {
        change = -most;
    } else if (Abs(error) < kOnTarget) {
        change = 0;
    }
    targetAngle = angle - change;
    laserDirection = targetAngle > 0 ? -1 : 1;
    HXAudio::PlaySfx(sfxWalk);
}

void DoveduSpider::State_Walk() {
    if (animator) {
        animator->Play("Walk");
        animator->speed = 1;
    }
    genericTimer += HXStage::deltaTime;
    bool anyStanding = false;
    for (const Ref<BossWeakpoint>& cell : childWeakpoints) {
        if (cell && cell->health > 0) anyStanding = true;
    }
    if (!anyStanding) {
        genericTimer = 0;
        weakpointsExposed = false;
        state = &DoveduSpider::State_Fall;
        HXAudio::PlaySfx(sfxRetract);
        return;
    }
    // It turns only in the first half of each step, and once it has walked long enough, attacks there.
    const float step = animator ? Remainder(animator->NormalizedTime(), 1) : 0;
    bool force = false;
    if (step < 0.5f) {
        if (genericTimer <= kLongestAim) {
            TurnToward(targetAngle);
        } else {
            force = true;
        }
    }
    const bool aimed = genericTimer > kShortestAim && targetPlayer && Abs(AimError()) < kOnTarget;
    if (force || aimed) {
        genericTimer = 0;
        if (nextAttack < kLunges) {
            if (animator) animator->Play("MoveForward");
            state = &DoveduSpider::State_Lunge;
            ++nextAttack;
        } else {
            if (animator) animator->Play("MoveBack");
            state = &DoveduSpider::State_Laser;
            nextAttack = 0;
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

void DoveduSpider::State_Lunge() {
    if (animator) animator->speed = kLungeSpeed;
    // From the moment it rears back, a sign stands where its fangs will strike, until the bite is over.
    if (genericTimer <= kLungeBiteEnds) {
        HoldSign(lungeSign, SignAlongItsAim(kLungeBite));
    } else {
        DropSign(lungeSign, *object);
    }
    if (genericFlag) {
        // Where its fangs meet, a wave runs off to each side.
        const Vec2 at = AttackPoint();
        for (const float side : {1.0f, -1.0f}) {
            const Ref<SmallShockwave> wave = SmallShockwave::Spawn(at);
            if (!wave) continue;
            wave->angle = angle;
            wave->faction = faction;
            wave->scale = Vec3(side, 1, 1);
            wave->UpdateTransform();
        }
        genericFlag = false;
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kShortestState && (!animator || animator->Finished())) {
        genericTimer = 0;
        state = &DoveduSpider::State_Walk;
    }
    if (animator && animator->NormalizedTime() >= kLungeBites) LocalDamageCheck();
    InteractWithObjects();
    ShaderUpdate();
}

void DoveduSpider::LocalDamageCheck() {
    if (!HXPlayer::IsRegistered()) return;
    if (HazardHit::Touch(hbAttack, {.damage = 1, .rule = PendingHurt::ADD}).Strike(*this))
        HXSaveManager::previousBoss = kBoss.name;
}

void DoveduSpider::State_Laser() {
    genericTimer += HXStage::deltaTime;
    if (!animator || animator->Finished()) {
        const float t = genericTimer;
        if (t <= kLaserFires) {
            ScreenShake(kAttackShake);
            if (Remainder(t, 2) <= 1) {
                WhiteBurst::Spawn(AttackPoint() + Scatter(kBurstScatter));
            }
        } else if (t <= kLaserSweeps) {
            genericTimer -= kSweepSlowing * HXStage::deltaTime;
            angle += static_cast<float>(laserDirection) * kSweepSpeed * HXStage::deltaTime;
        } else {
            if (animator) animator->Play("MoveBack_End");
            genericTimer = 0;
            state = &DoveduSpider::State_LaserReturn;
        }
        LocalDamageCheck();
    }
    InteractWithObjects();
    ShaderUpdate();
}

void DoveduSpider::State_LaserReturn() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kShortestState && (!animator || animator->Finished())) {
        genericTimer = 0;
        state = &DoveduSpider::State_Walk;
    }
    InteractWithObjects();
    ShaderUpdate();
}

bool DoveduSpider::FallToTheFloor() {
    if (genericTimer > kTopFallSpeed) genericTimer -= kFallAcceleration * HXStage::deltaTime;
    position.y += genericTimer * HXStage::deltaTime;
    if (!HXCollision::CheckTerrainCircle(*this, kFloorReach)) return false;
    ScreenShake(kAttackShake);
    genericTimer = 0;
    HXAudio::PlaySfx(sfxShockwave);
    return true;
}

void DoveduSpider::State_Fall() {
    if (animator) animator->Play("Flinch");
    targetAngle = 180;
    TurnToward(targetAngle);
    if (FallToTheFloor()) {
        state = &DoveduSpider::State_LowerTerrain;
        if (cameraHotspot) cameraHotspot->cameraTarget = nullptr;
    }
    InteractWithObjects();
    ShaderUpdate();
}

float DoveduSpider::TrimmedStep(float ticks) const {
    const float dt = HXStage::deltaTime;
    return genericTimer >= ticks ? ticks - (genericTimer - dt) : dt;
}

void DoveduSpider::State_LowerTerrain() {
    targetAngle = 180;
    TurnToward(targetAngle);
    genericTimer += HXStage::deltaTime;
    const bool last = genericTimer >= kSinkTicks;
    const float s = TrimmedStep(kSinkTicks);
    const Vec2 sink(0, -kPartStep * s);
    position.y += sink.y;
    MoveTerrain(TERRAIN_LEFT, sink);
    MoveTerrain(TERRAIN_RIGHT, sink);
    if (last) {
        // Dovedu leaves his cockpit, to turn up in the tub underneath.
        if (eye) eye->SetActive(false);
        genericTimer = 0;
        Teleport(position);
        state = &DoveduSpider::State_SwingStart;
    }
    InteractWithObjects();
    ShaderUpdate();
}

const Array<Ref<Collider>>& DoveduSpider::SolidsOf(int id) const {
    switch (id) {
        case TERRAIN_LEFT: return terrainLeftSolids;
        case TERRAIN_RIGHT: return terrainRightSolids;
        case WALL_LEFT: return wallLeftSolids;
        default: return wallRightSolids;
    }
}

void DoveduSpider::MoveTerrain(int id, Vec2 amount) {
    if (!collapsingTerrain.HasIndex(id) || !collapsingTerrain[id]) return;
    Object& part = *collapsingTerrain[id];
    part.SetPosition(part.Position() + Vec3(amount, 0));
    ScreenShake(kWallShake);
    if (!HXPlayer::IsRegistered()) return;
    const Array<Ref<Collider>>& solids = SolidsOf(id);
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround && solids.Contains(player.colliderGround))
            Riders::CarryRider(player, amount);
    }
}

void DoveduSpider::State_SwingStart() {
    const float dt = HXStage::deltaTime;
    if (genericTimer < kDoveduArrives) {
        genericTimer += dt;
        if (genericTimer >= kDoveduArrives && doveduWeakpoint) {
            doveduWeakpoint->object->SetActive(true);
            doveduWeakpoint->activationMode = ALWAYS_ACTIVE;
            DoveduTeleport::Spawn(Vec2(doveduWeakpoint->object->Position()));
        }
    } else {
        genericTimer += dt;
    }
    if (genericTimer >= kRiseFrom) position.y += kRiseSpeed * dt;
    if (genericTimer >= kRiseUntil) {
        genericTimer = 0;
        state = &DoveduSpider::State_Swing;
        swingStart = position + Vec2(0, kSwingArm);
        if (cameraHotspot) cameraHotspot->zoomOut = true;
    }
    InteractWithObjects();
    ShaderUpdate();
}

bool DoveduSpider::DoveduKnockedOut() {
    if (!doveduWeakpoint || doveduWeakpoint->initialHealth > 0) return false;
    DropDovedu();
    return true;
}

// Knocked out of his tub, Dovedu takes to the wing where it hung.
void DoveduSpider::DropDovedu() {
    genericTimer = 0;
    flinch.next -= kBar;
    state = &DoveduSpider::State_SwingFall;
    doveduWeakpoint->activationMode = NEVER_ACTIVE;
    doveduWeakpoint->object->SetActive(false);
    if (!targetDovedu) return;
    targetDovedu->position = doveduWeakpoint->position;
    targetDovedu->activationMode = ALWAYS_ACTIVE;
}

void DoveduSpider::State_Swing() {
    if (DoveduKnockedOut()) return;
    const float dt = HXStage::deltaTime;
    swingOffset += kSwingPhase * dt;
    genericTimer += dt;
    if (genericTimer < kSwingsFor) {
        swingIntensity = Min(swingIntensity + kSwingGrows * dt, kWidestSwing);
    } else {
        swingIntensity = Max(swingIntensity - kSwingFades * dt, 0.0f);
        if (swingIntensity == 0) {
            genericTimer = 0;
            nextAttack = 0;
            state = &DoveduSpider::State_SwingProjectile;
        }
    }
    Swing();
    InteractWithObjects();
    ShaderUpdate();
}

void DoveduSpider::Swing() {
    const float tilt = SinDeg(swingOffset) * swingIntensity;
    const float low = swingStart.x - maxWidth;
    const float high = swingStart.x + maxWidth;
    const auto inBand = [&](float x) { return x > low && x < high; };
    if (inBand(position.x)) {
        swingImpact = false;
        position.y =
            swingStart.y - kSwingArm * CosDeg(tilt) - kSwingDip * swingIntensity * CosDeg(2 * swingOffset);
    } else if (!swingImpact) {
        // It strikes the wall at the band's edge, and a charge sticks there.
        swingImpact = true;
        const bool right = position.x >= swingStart.x;
        if (const Ref<StingerBomb> bomb =
                StingerBomb::Spawn(position + Vec2(right ? kBombBeyond : -kBombBeyond, 0))) {
            bomb->angle = right ? 90 : 270;
            bomb->explodeTimer = StingerBomb::kInstant;
            bomb->faction = faction;
            bomb->UpdateTransform();
        }
        ScreenShake(kWallImpactShake);
    }
    position.x = Clamp(swingStart.x - kSwingReach * SinDeg(tilt), low, high);
    if (inBand(position.x)) angle = 180 - tilt;
}

void DoveduSpider::State_SwingProjectile() {
    if (DoveduKnockedOut()) return;
    genericTimer += HXStage::deltaTime;
    if (nextAttack < childWeakpoints.Count() &&
        genericTimer / kSparkSpacing >= static_cast<float>(nextAttack)) {
        const Ref<BossWeakpoint>& cell = childWeakpoints[nextAttack];
        if (const Ref<DelaySpark> spark = DelaySpark::Spawn(cell ? cell->position : position)) {
            spark->parentObject = this;
            spark->targetThePlayer = true;
            spark->faction = faction;
            spark->launchCount = spark->subprojectileTotalCount - 1;
        }
        ++nextAttack;
    }
    if (genericTimer > kVolleyTicks) {
        genericTimer = 0;
        state = &DoveduSpider::State_Swing;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void DoveduSpider::State_SwingFall() {
    if (animator) animator->Play("Flinch");
    targetAngle = 0;
    TurnToward(targetAngle);
    if (FallToTheFloor()) {
        if (cameraHotspot) cameraHotspot->zoomOut = true;
        state = &DoveduSpider::State_MoveWalls;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void DoveduSpider::State_MoveWalls() {
    targetAngle = 0;
    genericTimer += HXStage::deltaTime;
    TurnToward(targetAngle);
    const bool last = genericTimer >= kPartTicks;
    const float s = kPartStep * TrimmedStep(kPartTicks);
    MoveTerrain(TERRAIN_LEFT, {-s, 0});
    MoveTerrain(TERRAIN_RIGHT, {s, 0});
    MoveTerrain(WALL_LEFT, {-s, 0});
    MoveTerrain(WALL_RIGHT, {s, 0});
    if (cameraHotspot) cameraHotspot->SetRange(cameraHotspot->range.x + s, cameraHotspot->range.y);
    position.x += position.x < swingStart.x ? -s : s;
    if (last) {
        genericTimer = 0;
        if (targetDovedu) {
            targetDovedu->activationMode = NEVER_ACTIVE;
            DoveduTeleport::Spawn(targetDovedu->position);
        }
        state = &DoveduSpider::State_WebStart;
        HXAudio::PlaySfx(sfxTeleport);
        resetWeakpoints = true;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Dovedu is back at the controls, and it climbs back to the top.
void DoveduSpider::State_WebStart() {
    const float dt = HXStage::deltaTime;
    if (genericTimer < kDoveduArrives) {
        genericTimer += dt;
        if (genericTimer >= kDoveduArrives && eye) {
            eye->SetActive(true);
            DoveduTeleport::Spawn(Vec2(eye->Position()));
        }
    } else {
        genericTimer += dt;
        if (animator) animator->Play("Flinch_End");
        position.y = EaseToward(position.y, start.y, kEase * HXStage::frameScale);
        if (genericTimer > kShortestState + kDoveduArrives && (!animator || animator->Finished())) {
            genericTimer = 0;
            position.y = start.y;
            swingStart.x = position.x;
            state = &DoveduSpider::State_Web;
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

void DoveduSpider::State_Web() {
    if (animator) animator->Play("Walk");
    const float was = genericTimer;
    genericTimer += HXStage::deltaTime;
    if (was <= kPatrolEvery - kBeamSignLead && genericTimer > kPatrolEvery - kBeamSignLead) ShowBeamSign();
    const float step = animator ? Remainder(animator->NormalizedTime(), 1) : 0;
    if (step < 0.5f) {
        if (genericTimer > kPatrolEvery) {
            genericTimer = 0;
            if (animator) animator->Play("MoveBack");
            state = &DoveduSpider::State_WebLaser;
        } else {
            position.x += (swingStart.x - position.x) * Min(1.0f, kPatrolShare * HXStage::deltaTime);
        }
    } else {
        if (direction == FACING_RIGHT) {
            swingStart.x = Min(start.x + kPatrolReach, position.x + kPatrolStep);
            if (swingStart.x >= start.x + kPatrolReach) direction = FACING_LEFT;
        } else {
            swingStart.x = Max(start.x - kPatrolReach, position.x - kPatrolStep);
            if (swingStart.x <= start.x - kPatrolReach) direction = FACING_RIGHT;
        }
        if (targetPlayer) webDirection = position.x < targetPlayer->position.x ? 1 : -1;
    }
    HoldBeamSignUnderIt();
    InteractWithObjects();
    ShaderUpdate();
}

// Unlike the first bar's, this laser burns while it is still winding up.
void DoveduSpider::State_WebLaser() {
    genericTimer += HXStage::deltaTime;
    HoldBeamSignUnderIt();
    if (!animator || animator->Finished()) {
        // The beam is drawn now, and tells where it burns.
        if (beamSign) beamSign->Despawn();
        const float t = genericTimer;
        if (t <= kLaserFires) {
            ScreenShake(kAttackShake);
        } else if (t <= kWebTurns) {
            angle += static_cast<float>(webDirection) * HXStage::deltaTime;
        } else {
            if (animator) animator->Play("MoveBack_End");
            genericTimer = 0;
            state = &DoveduSpider::State_WebLaserReturn;
        }
    }
    LocalDamageCheck();
    InteractWithObjects();
    ShaderUpdate();
}

AttackWarning DoveduSpider::SignAlongItsAim(const HXHitBox& box) const {
    // The box turned with the spider, bounded square to the view.
    const HXHitBox laid = box.MirroredIf(scale.x < 0);
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (const Vec2 corner : {Vec2(laid.left, laid.top), Vec2(laid.right, laid.top),
                              Vec2(laid.left, laid.bottom), Vec2(laid.right, laid.bottom)}) {
        const Vec2 at = Rotated(corner, angle);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return {.parent = object,
            .size = high - low + Vec2(2 * kBeamSignMargin, 0),
            .snap = false,
            .at = position + (low + high) * 0.5f};
}

void DoveduSpider::ShowBeamSign() {
    const Vec2 size(hbAttack.Width() + 2 * kBeamSignMargin, hbAttack.Height());
    beamSign = AttackWarning{.parent = object, .size = size, .ticks = kBeamSignTicks, .snap = false}.Show();
    HoldBeamSignUnderIt();
}

// Along its facing, where its beam will first burn, while it walks on and winds up.
void DoveduSpider::HoldBeamSignUnderIt() {
    if (!beamSign) return;
    const float middle = -(hbAttack.top + hbAttack.bottom) / 2;
    beamSign->position = position + middle * Vec2(CosDeg(angle - 90), SinDeg(angle - 90));
}

void DoveduSpider::State_WebLaserReturn() {
    targetAngle = 0;
    TurnToward(targetAngle);
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kShortestState && (!animator || animator->Finished())) {
        genericTimer = 0;
        state = &DoveduSpider::State_WebRest;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Spent by its laser, it hangs low and still over the sunk floor: the third bar's opening.
void DoveduSpider::State_WebRest() {
    targetAngle = 0;
    TurnToward(targetAngle);
    const float dt = HXStage::deltaTime;
    const float low = start.y - kRestDrop;
    const float down = kRestDrop / kRestSpeed;
    genericTimer += dt;
    if (genericTimer <= down + kRestTicks) {
        position.y = Max(position.y - kRestSpeed * dt, low);
    } else {
        position.y = Min(position.y + kRestSpeed * dt, start.y);
        if (position.y >= start.y) {
            genericTimer = 0;
            state = &DoveduSpider::State_Web;
        }
    }
    InteractWithObjects();
    ShaderUpdate();
}

}  // namespace headlong
