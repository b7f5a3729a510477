/*
 * Drives a swimming boss: a head that steers, a chain of segments trailing along its path, and
 * weak points on the segments that carry blades. It comes out of the terrain, then roams in
 * State_Move between a cannon attack and a blade attack that opens, chases and closes in three
 * states. The states steer by moveAngle and swim through Move, which also pulls the chain along.
 * Beside them Tick tends the pods, whose condition shuts or opens the head and helps choose the
 * next attack through nextAction. genericTimer is shared, so each attack state clears it when it
 * hands over.
 */
#include "game/bosses/rosebud/rosebud.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/base/mech_blow.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kEmergeRadius = 40;  ///< Clear of terrain by this much, it has come out of its bed.
constexpr float kMuzzleBelow = 48;   ///< Of the cannon's mouth under the head.
constexpr float kMouthRest = -24;
constexpr float kMouthTravel = 16;
constexpr float kCannonRest = -8;
constexpr float kCannonTravel = 32;
constexpr float kMouthDepth = 2;
constexpr float kCannonDepth = 1;
constexpr float kPodDepth = -1;  ///< The pod behind its segment, the blade in front of it.
constexpr float kBladeDepth = 1;
constexpr float kStraightDown = 270;
constexpr float kPodOpenFlash = 10;
constexpr float kBladeSoundSpacing = 5;
constexpr float kBladePitchLow = 0.9f;
constexpr float kBladePitchHigh = 1.1f;
constexpr float kOnScreenMargin = 20;

constexpr float kHitFlash = 2;
constexpr float kBurstFlash = 4;
constexpr float kBurstSpacing = 7;
constexpr float kBurstShake = 10;
constexpr float kLastBurstHold = 280;
constexpr float kClimaxShake = 40;
constexpr float kDyingDrift = 3;  ///< Px per tick, of its last swim.

// A blade throws a hero off and away from its pod, and a mech's shell harder.
constexpr float kBladeThrow = 5;
constexpr float kBladeLift = 3;
constexpr float kMechBladeDamage = 2.5f;
constexpr float kMechBladeInvincibility = 6;
constexpr float kMechSparkScatter = 20;

constexpr Vec2 kWarningSize{64, 200};
constexpr float kWarningTicks = 120;
constexpr float kFloorGravity = 0.375f;

// 0 degrees points right and 270 straight down, so y grows upwards.
Vec2 Heading(float degrees) {
    return {CosDeg(degrees), SinDeg(degrees)};
}

// The blade's throw along the unsigned angle from the pod to whoever it cuts: away from it, and up.
Vec2 BladeThrow(Vec2 pod, Vec2 struck) {
    const Vec2 away = struck - pod;
    // Dropping the sign turns a throw from below into one from above. Someone 10 left of and 10
    // under the pod is at -135 degrees, taken as 135, and flies off at about -3.5 across and 6.5
    // up.
    const float a = std::abs(Atan2Deg(away.y, away.x));
    return {kBladeThrow * CosDeg(a), kBladeLift + kBladeThrow * SinDeg(a)};
}

}  // namespace

DESCRIBE_CLASS(Rosebud, BossBase) {
    FIELDS(moveSpeed, moveSpeedCharging, moveSpeedBlade, turnSpeed, dirChangeTimeClockwise,
           dirChangeTimeCounterClockwise, startAngle, followTarget, spriteAngleOffset, noTurnZoneRange,
           noTurnZoneOffset, spawnStarCard, starCardSpawnOffset, segments, weakpoints, segmentRotation,
           pfBlade, mouth, mouthCannon, headTop, segmentSpacing, bulletAnimator, shotVelocity, shotSpread,
           sfxBladeOpen, sfxBladeLoop, sfxShoot, sfxProjectileHit, sfxBlock);
    EVENTS(CreateWarning, FloorCheck);
}

void Rosebud::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    // Move divides by this spacing.
    if (segmentSpacing <= 0) where.Report("`segmentSpacing` must be above 0, or the chain never moves on");
    if (weakpoints.Count() < segments.Count())
        where.Report(fmt::format("`weakpoints` needs an entry for each of the {} segments, empty for none",
                                 segments.Count()));
    if (segmentRotation.Count() < segments.Count())
        where.Report("`segmentRotation` needs an entry for each segment");
    for (int i = 0; i < weakpoints.Count(); ++i) {
        const Ref<BossWeakpoint>& pod = weakpoints[i];
        if (!pod) continue;
        // A pod that passed its blows on would hurt the shut head through its armour.
        if (pod->parentObject)
            where.Report(fmt::format("weak point {} must have no `parentObject`: its blows are its own", i));
        // TendThePods takes health at or below 0 as broken, so a pod without health would blow up
        // the first time it is tended.
        if (pod->health <= 0) where.Report(fmt::format("weak point {} needs health of its own", i));
    }
    bool anyPod = false;
    for (const Ref<BossWeakpoint>& pod : weakpoints) anyPod = anyPod || pod;
    if (anyPod && !pfBlade) where.Report("its pods need a `pfBlade` to spin");
    if (!headTop) where.Report("it needs a `headTop`, the plate that shows the head is shut");
}

void Rosebud::SetUp() {
    flinch.next = health - Options().flinchStep;
    hbAttack.enabled = true;
    moveAngle = startAngle;
    MakeSegments();
    // The zone is a box around the place where it is set up, with noTurnZoneRange as half its
    // size. At x = 100 with a range of 50 and an offset of 10 it runs from 60 to 160. It stays
    // there while the boss swims.
    edgeLeft = position.x - noTurnZoneRange.x + noTurnZoneOffset.x;
    edgeRight = position.x + noTurnZoneRange.x + noTurnZoneOffset.x;
    edgeBottom = position.y - noTurnZoneRange.y + noTurnZoneOffset.y;
    edgeTop = position.y + noTurnZoneRange.y + noTurnZoneOffset.y;
    audioChannel = AudioCheck::CreateSource("RosebudAudioSource", object);
    audioChannel->clip = sfxBladeLoop;
}

// All the segments start stacked on the head, and unfold as it swims off.
void Rosebud::MakeSegments() {
    const int n = segments.Count();
    // There may be more weak point slots than segments. Slots past the chain, and slots with an
    // empty entry, stay null in w, which is why the loops over the pods test each one.
    const int slots = weakpoints.Count();
    const Vec2 here = Vec2(object->Position());
    s.assign(n, nullptr);
    // Both ends of each segment's path start at the head, so a segment does not stir until the
    // steps in Move have handed a new point down to it.
    segmentStartPoint.assign(n, here);
    segmentEndPoint.assign(n, here);
    w.assign(slots, nullptr);
    weakpointKO.assign(slots, false);
    blades.assign(slots, nullptr);
    bladeScale.assign(slots, 0);
    parts.clear();
    // The head's renderers are gathered before the segments are hung under it. Afterwards this
    // walk would find the segments' renderers too, and the loop below would add them a second
    // time.
    object->VisitInChildren<Renderer>([&](Renderer& part) { parts.push_back(&part); });
    for (int i = 0; i < n; ++i) {
        s[i] = Instantiate(segments[i], {.at = here, .parent = object, .keep = Keep::WorldPose});
        if (i < slots && weakpoints[i]) {
            w[i] = HXStage::InstantiateHXBaseObject(
                weakpoints[i], {.position = Vec3(0, 0, kPodDepth), .parent = s[i], .keep = Keep::LocalPose});
            w[i]->object->SetLocalPosition({0, 0, kPodDepth});
            // The pod hangs from its segment by a local pose, while its position is in the world,
            // so the two are set separately.
            w[i]->position = here;
            w[i]->faction = faction;
            if (pfBlade) {
                blades[i] = Instantiate(pfBlade, {.parent = s[i]});
                blades[i]->SetLocalPosition({0, 0, kBladeDepth});
                // The blade exists from the start at no size. GrowBlades changes bladeScale, and
                // TendThePods puts it on the object.
                blades[i]->SetLocalScale({0, 0, 1});
            }
        }
        s[i]->VisitInChildren<Renderer>([&](Renderer& part) { parts.push_back(&part); });
    }
}

void Rosebud::WhileWaiting() {
    // Keeps the mode that stood while it waited, for EnterFight to put back.
    authoredActivation = activationMode;
}

bool Rosebud::ReadyToFight() const {
    // Without a star card to leave, it does not wait for the base class's condition and is ready
    // at once.
    return !spawnStarCard || BossBase::ReadyToFight();
}

// Woken by a hero near it, it stays on wherever the fight goes; the variant that starts by itself keeps its
// own activation. Its pods are its copies, and they stay on with it.
void Rosebud::EnterFight() {
    // The base condition is asked again here because the variant without a star card gets this far
    // without it.
    const bool near = targetPlayer && BossBase::ReadyToFight();
    if (!near) activationMode = authoredActivation;
    for (const Ref<BossWeakpoint>& pod : w) {
        if (pod) pod->activationMode = ALWAYS_ACTIVE;
    }
    state = &Rosebud::State_Initialize;
}

void Rosebud::ReactToDamage(DamageResult result) {
    // The larger value is kept so that a hit does not cut a longer flash short. Stunned reads this
    // time as well, so shortening it would change when the boss is held.
    if (result == DAMAGED || result == KILLED) flash.time = std::max(flash.time, kHitFlash);
    if (result == BLOCKED && sfxBlock) HXAudio::PlaySfx(sfxBlock);
}

// Leaves a request that TendThePods carries out and clears on its next pass, and makes the cannon
// the next attack.
void Rosebud::OnFlinch() {
    resetWeakpoints = true;
    nextAction = 0;
}

void Rosebud::Tick() {
    BossBase::Tick();
    if (!HXStage::objectsRegistered) return;
    // Set on each tick, so a change of the setting is heard during the fight.
    if (audioChannel) audioChannel->volume = Settings::volumeSfx;
    TendThePods();
}

// While any pod stands the head is shut under its plate; the last one broken opens it.
void Rosebud::TendThePods() {
    // When it is dying the pods are skipped and none counts as standing, so the head is left open.
    const bool dying = state == &BossBase::State_Death;
    bool standing = false;
    for (int i = 0; !dying && i < w.Count(); ++i) {
        const Ref<BossWeakpoint>& pod = w[i];
        if (!pod) continue;
        // The pod is carried by its segment, so its own position has to be brought after the
        // object on each tick.
        pod->position = Vec2(pod->object->Position());
        if (blades[i]) {
            blades[i]->SetLocalScale({bladeScale[i], bladeScale[i], 1});
            blades[i]->SetLocalAngle(bladeRotation);
        }
        const Ref<SpriteRenderer> look = pod->object->Get<SpriteRenderer>();
        // weakpointKO remembers that the break has been dealt with, so the explosion comes once
        // although health stays at 0.
        if (pod->health <= 0 && !weakpointKO[i]) {
            weakpointKO[i] = true;
            if (look) look->SetEnabled(false);
            Explosion::Spawn(pod->position);
        }
        // Comes after the test for a break, so a pod broken on the tick of a flinch blows up and
        // is restored in the same pass. Standing pods keep the damage they have. With the boss's
        // own health gone nothing is restored.
        if (weakpointKO[i] && resetWeakpoints && health > 0) {
            weakpointKO[i] = false;
            pod->KO = false;
            pod->health = pod->initialHealth;
            if (look) look->SetEnabled(true);
        }
        if (!weakpointKO[i]) standing = true;
        if (state == &Rosebud::State_BladeChase) CutWithBlade(i);
    }
    // Cleared after the loop, so that each pod has seen the request.
    resetWeakpoints = false;
    // The shut head is set again on each tick, but the opening below runs just on the change, as
    // hbWeakpoint.enabled tells. That matters for nextAction: set to 1 on each tick, it would undo
    // the alternation in StartAttack. Without pods the head opens on the first pass.
    if (standing) {
        if (headTop) headTop->SetEnabled(true);
        hbBlock.enabled = true;
        hbWeakpoint.enabled = false;
        RemoveHealthDrain();
    } else if (!hbWeakpoint.enabled) {
        if (headTop) headTop->SetEnabled(false);
        hbBlock.enabled = false;
        hbWeakpoint.enabled = true;
        nextAction = 1;
    }
}

int Rosebud::StandingPods() const {
    int n = 0;
    for (int i = 0; i < w.Count(); ++i) n += w[i] && !weakpointKO[i] ? 1 : 0;
    return n;
}

void Rosebud::CutWithBlade(int slot) {
    const Vec2 pod = Vec2(w[slot]->object->Position());
    // The attack box is held relative to the head, so the pod's place is turned into an offset.
    // The one box is moved from pod to pod, and each cut has to be made before the next slot moves
    // it again.
    const Vec2 offset = pod - position;
    hbAttack = {offset.x - kBladeReach, offset.y + kBladeReach, offset.x + kBladeReach,
                offset.y - kBladeReach, true};
    CutHeroes(pod);
    CutMechs(pod);
}

void Rosebud::CutHeroes(Vec2 pod) {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // The invincibility test comes first and spares the box test for a hero who could not be
        // hurt.
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch))
            continue;
        // Thrown away from the pod that cut him, not from the head, which may be far along the
        // chain.
        const Vec2 throwOff = BladeThrow(pod, player.position);
        HazardHit::Touch(hbAttack,
                         {.damage = kBladeDamage, .knockbackX = throwOff.x, .knockbackY = throwOff.y})
            .On(player, *this);
    }
}

void Rosebud::CutMechs(Vec2 pod) {
    if (!PlayerZEV2000::IsRegistered()) return;
    for (PlayerZEV2000& mech : PlayerZEV2000::Active()) {
        if (!mech.CanRegisterCustomDamageInstances()) continue;
        // The throw is reckoned from the mech's weak point if it has one, else from the mech
        // itself.
        const Vec2 shell = mech.weakPoint ? mech.weakPoint->position : mech.position;
        const MechBlow blow{.box = hbAttack,
                            .damage = kMechBladeDamage,
                            .invincibility = kMechBladeInvincibility,
                            .knockback = BladeThrow(pod, shell),
                            .priority = CustomDamageValues::Priority_High,
                            .sparkScatter = kMechSparkScatter};
        // There is no overlap test here as there is for the heroes: the mech is handed the box
        // along with the blow.
        mech.RegisterCustomDamageInstance(blow.For(*this));
    }
}

// Out of its bed: it swims on through the terrain until it is clear of it.
void Rosebud::State_Initialize() {
    // Collision is off until the circle is clear, or it could not swim out. It does not steer
    // meanwhile, so it leaves along startAngle, which SetUp put in moveAngle.
    terrainCollision = false;
    Move(moveSpeed);
    if (!HXCollision::CheckTerrainCircle(*this, kEmergeRadius)) {
        terrainCollision = true;
        state = &Rosebud::State_Move;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void Rosebud::State_Move() {
    const bool stunned = Stunned();
    if (!stunned) {
        SteerOnTheMove();
        CountTowardsTheTurn();
    }
    // A follower without a target stops here: it does not swim, count towards an attack or deal
    // with other objects until it has one.
    if (followTarget && !targetPlayer) return;
    if (!stunned) Move(moveSpeed);
    // The clock runs on while it is stunned, so blows hold it in place but do not put off its next
    // attack.
    genericTimer += HXStage::deltaTime;
    if (ReadyToAttack()) StartAttack();
    SlideMouth(false);
    InteractWithObjects();
    ShaderUpdate();
}

// A follower must be on screen and above the hero, since the cannon fires downwards.
bool Rosebud::ReadyToAttack() const {
    if (genericTimer <= kAttackAfter) return false;
    if (followTarget) {
        return targetPlayer &&
               OnScreen(kOnScreenMargin, -kOnScreenMargin, kOnScreenMargin, -kOnScreenMargin) &&
               position.y > targetPlayer->position.y;
    }
    // The wanderer attacks from the upper half of its zone while it is not sinking. With edges at
    // 100 and 300 it must be above 200.
    return position.y > (edgeBottom + edgeTop) / 2 && velocity.y >= 0;
}

// With the head open, nextAction flips between 0 for the cannon and 1 for the blades. With it shut
// the value is left as it is, so the same attack comes again until a flinch or the last broken pod
// changes it.
void Rosebud::StartAttack() {
    genericTimer = 0;
    genericFlag = false;
    const bool open = HeadOpen();
    if (nextAction == 1) {
        if (open) nextAction = 0;
        state = &Rosebud::State_BladeOpen;
        return;
    }
    if (followTarget && WhiteBurst::IsRegistered()) WhiteBurst::Spawn(position - Vec2(0, kMuzzleBelow));
    if (open) nextAction = 1;
    state = &Rosebud::State_Cannon;
}

// Following, it swims at a point over the hero while the hero is in its zone, and back to its place once
// both have left it. Wandering, it circles outside its zone and crosses it straight.
void Rosebud::SteerOnTheMove() {
    const bool headInZone = HXStage::IsStageObjectInZone(*this, edgeLeft, edgeRight, edgeBottom, edgeTop);
    if (followTarget) {
        if (!targetPlayer) return;
        // If the hero is outside and the head still inside, neither branch runs and it keeps its
        // heading.
        if (TargetInZone()) {
            RotateTowards(AngleToTarget(true), turnSpeed);
        } else if (!headInZone) {
            const Vec2 home = start - position;
            RotateTowards(Atan2Deg(home.y, home.x), turnSpeed);
        }
        return;
    }
    // Inside the zone the angle is left alone, which is what carries it straight across.
    if (!headInZone) moveAngle += turnSpeed * static_cast<float>(turnDirection) * HXStage::deltaTime;
}

void Rosebud::SteerInAnAttack(bool aimAbove) {
    if (Stunned()) return;
    if (followTarget && targetPlayer) {
        // Without someone to follow it holds its heading in an attack, and turns just while it
        // touches terrain, which brings it round from a wall.
        RotateTowards(AngleToTarget(aimAbove), turnSpeed);
    } else if (TouchingTerrain()) {
        moveAngle += turnSpeed * static_cast<float>(turnDirection) * HXStage::deltaTime;
    }
}

void Rosebud::CountTowardsTheTurn() {
    // Contact with terrain pauses the count, so the direction does not flip while it is turning
    // away from a wall.
    if (TouchingTerrain()) return;
    turnTimer += HXStage::deltaTime;
    const float limit = turnDirection == 1 ? dirChangeTimeCounterClockwise : dirChangeTimeClockwise;
    if (turnTimer > limit) {
        // The excess is carried into the next count. With a limit of 120 and the timer at 121.5,
        // the new count starts at 1.5.
        turnTimer -= limit;
        turnDirection = -turnDirection;
    }
}

// Held by a blow: its own invincibility is up and no flinch's long flash says that it swims on.
bool Rosebud::Stunned() const {
    return HeldByAHit(invincibility, flash.time);
}

bool Rosebud::TouchingTerrain() const {
    return colliderWall || colliderRoof || onGround;
}

bool Rosebud::TargetInZone() const {
    // Reads targetPlayer without a test, as AngleToTarget does, so the caller must have made sure
    // there is one.
    const Vec2 at = targetPlayer->position;
    return edgeLeft < at.x && at.x < edgeRight && edgeBottom < at.y && at.y < edgeTop;
}

float Rosebud::AngleToTarget(bool aimAbove) const {
    const Vec2 aim = targetPlayer->position + Vec2(0, aimAbove ? kAimAbove : 0.0f);
    return AimAngle(position, aim);
}

void Rosebud::RotateTowards(float targetAngle, float s) {
    if (!targetPlayer) return;
    // s is in degrees a tick. Wrapping keeps moveAngle within one turn however long it circles.
    moveAngle = WrapAngle(MoveTowardsAngle(moveAngle, targetAngle, s * HXStage::deltaTime));
}

// The head leads; each segment moves from the point it left towards the one the segment ahead has just left,
// a spacing at a time.
void Rosebud::Move(float moveAmount) {
    const float t = HXStage::deltaTime;
    velocity = Heading(moveAngle) * moveAmount;
    // Cleared before the movement, so that a floor touched earlier does not linger in
    // TouchingTerrain.
    onGround = false;
    Process360Movement();
    // The chain hangs under the head's object: that must stand where the head now is before they are placed.
    UpdateTransform();
    // The share of one spacing covered so far. At a speed of 4 and a spacing of 32 it gains 0.125
    // a tick, so the chain takes a step every 8 ticks and speeds up and slows down with the head.
    movementTimer = Clamp(movementTimer + moveAmount / segmentSpacing * t, 0.0f, 2.0f);
    const float m = movementTimer;
    const bool stepped = m >= 1;
    for (int j = 0; j < s.Count(); ++j) {
        // On the tick of a step m may be a little over 1, which carries the segment just past its
        // end point along the same line.
        const Vec2 at = segmentStartPoint[j] * (1 - m) + segmentEndPoint[j] * m;
        const float z = s[j]->Position().z;
        s[j]->SetPosition(Vec3(at.x, at.y, z));
        if (j < segmentRotation.Count() && segmentRotation[j]) {
            const Vec2 path = segmentEndPoint[j] - segmentStartPoint[j];
            const float heading = Atan2Deg(path.y, path.x) + spriteAngleOffset;
            // The sprite turns towards its path at turnSpeed instead of snapping to it when the
            // path bends at a step.
            s[j]->SetAngle(MoveTowardsAngle(s[j]->Angle(), heading, turnSpeed * t));
        }
    }
    if (!stepped) return;
    // Each segment's old start is saved before it is overwritten, because the next segment heads
    // for it. Say the head is at P4, the first segment goes from P2 to P3 and the second from P0
    // to P1. After the step the first goes from P3 to P4 and the second from P1 to P2, so
    // neighbours stay two spacings apart.
    Vec2 aheadLeft;
    for (int j = 0; j < s.Count(); ++j) {
        const Vec2 left = segmentStartPoint[j];
        segmentStartPoint[j] = segmentEndPoint[j];
        segmentEndPoint[j] = j == 0 ? position : aheadLeft;
        aheadLeft = left;
    }
    // Takes off the whole step and keeps the rest, 1.125 becoming 0.125, so the chain does not
    // jerk.
    movementTimer -= std::floor(movementTimer);
}

void Rosebud::SlideMouth(bool out) {
    const float t = genericTimer;
    if (out) {
        // Going out, the place follows from the timer: the mouth goes from -24 to -40 and the
        // cannon, at twice the speed, from -8 to -40, both in 16 ticks.
        if (mouth) mouth->SetLocalPosition({0, kMouthRest - std::min(t, kMouthTravel), kMouthDepth});
        if (mouthCannon)
            mouthCannon->SetLocalPosition({0, kCannonRest - std::min(2 * t, kCannonTravel), kCannonDepth});
        return;
    }
    // Going back, the timer itself is added on each tick, so they speed up: 1, 2, 3 and so on
    // close the mouth's 16 pixels on the sixth tick. This relies on genericTimer starting from 0
    // when State_Move takes over.
    if (mouth) mouth->SetLocalPosition({0, std::min(mouth->LocalPosition().y + t, kMouthRest), kMouthDepth});
    if (mouthCannon)
        mouthCannon->SetLocalPosition(
            {0, std::min(mouthCannon->LocalPosition().y + 2 * t, kCannonRest), kMouthDepth});
}

void Rosebud::State_Cannon() {
    if (!Stunned()) {
        SteerInAnAttack(true);
        Move(moveSpeedCharging);
    }
    SlideMouth(true);
    genericTimer += HXStage::deltaTime;
    // genericFlag, cleared in StartAttack, lets the fan go once. The clock runs while it is
    // stunned, so a blow does not stop the shot.
    if (!genericFlag && genericTimer >= (followTarget ? kCannonFiresAtFollowing : kCannonFiresAt)) {
        genericFlag = true;
        FireFan();
    }
    if (genericTimer > kCannonTicks) {
        genericTimer = 0;
        state = &Rosebud::State_Move;
    }
    InteractWithObjects();
    ShaderUpdate();
}

// Five shots from straight down-left to straight down-right, `shotSpread` either side of straight down.
void Rosebud::FireFan() {
    const Vec2 muzzle = position - Vec2(0, kMuzzleBelow);
    for (int k = 0; k < kFanShots; ++k) {
        // Neighbouring shots are half of shotSpread apart. With a spread of 40 the five angles are
        // 230, 250, 270, 290 and 310.
        const float a = kStraightDown - shotSpread + static_cast<float>(k) * shotSpread / 2;
        SpawnShot({.at = muzzle,
                   .velocity = Heading(a) * shotVelocity,
                   .direction = FACING_RIGHT,
                   .angle = a,
                   .look = bulletAnimator,
                   .ending = HXExplodeType::METALBURST,
                   .sfxExplode = sfxProjectileHit,
                   .owner = this,
                   .faction = faction,
                   .attackPower = Projectile::kDefaultPower,
                   .destroyOnHit = true,
                   .ignoreTerrain = false});
        if (WhiteBurst::IsRegistered()) WhiteBurst::Spawn(muzzle);
    }
    HXAudio::PlaySfx(sfxShoot);
}

// Each pod's blade starts `stagger` ticks after the one before and grows or shrinks by `by` a tick to
// `toward`; a blade fully open flashes its pod.
void Rosebud::GrowBlades(float stagger, float by, float toward) {
    for (int i = 0; i < w.Count(); ++i) {
        // A blade already at its target is skipped, so the flash and the sound below come on the
        // one tick it reaches full size. Shrinking blades do not get that far, since toward is
        // then 0.
        if (!w[i] || genericTimer < stagger * static_cast<float>(i) || bladeScale[i] == toward) continue;
        bladeScale[i] = MoveTowards(bladeScale[i], toward, by * HXStage::deltaTime);
        if (bladeScale[i] < 1 || toward < 1) continue;
        w[i]->flash.time = kPodOpenFlash;
        HXAudio::PlaySfx(sfxBladeOpen);
    }
}

void Rosebud::State_BladeOpen() {
    if (!Stunned()) {
        SteerInAnAttack(false);
        Move(moveSpeedCharging);
    }
    genericTimer += HXStage::deltaTime;
    GrowBlades(kBladeOpenStagger, kBladeGrowth, 1);
    const float slots = static_cast<float>(w.Count());
    // Empty slots count too, so the length depends on the number of slots. With three, the last
    // blade starts after two staggers and has one more and the settling time to finish.
    if (genericTimer >= kBladeOpenStagger * slots + kBladeSettle) {
        genericTimer = 0;
        state = &Rosebud::State_BladeChase;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void Rosebud::State_BladeChase() {
    const float t = HXStage::deltaTime;
    if (!Stunned()) {
        SteerInAnAttack(false);
        Move(moveSpeedBlade);
    }
    bladeRotation = WrapAngle(bladeRotation + kBladeSpin * t);
    bladeAudioTimer += t;
    // The sound is stopped and started again every 5 ticks or so at a new random pitch, which
    // keeps the repeats from sounding alike.
    if (bladeAudioTimer >= kBladeSoundSpacing && audioChannel) {
        bladeAudioTimer = 0;
        audioChannel->Stop();
        audioChannel->pitch = Random::Float(kBladePitchLow, kBladePitchHigh);
        audioChannel->Play();
    }
    genericTimer += t;
    if (genericTimer > kChaseTicks) {
        genericTimer = 0;
        genericFlag = false;
        state = &Rosebud::State_BladeClose;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void Rosebud::State_BladeClose() {
    if (!Stunned()) {
        SteerInAnAttack(false);
        Move(moveSpeedCharging);
    }
    // Not wrapped here, since the angle goes back to 0 when the blades have closed.
    bladeRotation += kBladeSpinClosing * HXStage::deltaTime;
    genericTimer += HXStage::deltaTime;
    GrowBlades(kBladeCloseStagger, kBladeGrowth, 0);
    const float slots = static_cast<float>(w.Count());
    if (genericTimer >= kBladeCloseStagger * slots + kBladeSettle) {
        genericTimer = 0;
        bladeRotation = 0;
        state = &Rosebud::State_Move;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void Rosebud::OnKnockOut() {
    activationMode = ALWAYS_ACTIVE;
    genericFlag = false;
    // Counts down from the tail; below 0 it tells WhileDying that no segment is left.
    segmentToDestroy = s.Count() - 1;
    explodeTimer = 0;
    // Left to itself, it skips the small blasts and bursts at once.
    if (!spawnStarCard) genericTimer = kBoss.marks.bigBlasts;
    if (audioChannel) audioChannel->Stop();
}

// It swims on slowly under small blasts, bursts from its tail to its head a segment every 8 ticks, and
// the head goes last.
void Rosebud::WhileDying() {
    const DeathMarks& marks = kBoss.marks;
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    if (t < marks.bigBlasts) {
        Move(kDyingDrift);
        SmallBlasts(t);
        return;
    }
    // The return inside this block holds the head's own end back until the last segment has gone,
    // whatever the clock says. genericFlag ends the slow motion once, and staying set it then lets
    // the climax through.
    if (segmentToDestroy >= 0) {
        if (!genericFlag) {
            slowMotion.End();
            genericFlag = true;
        }
        explodeTimer += HXStage::deltaTime;
        if (explodeTimer > kBurstSpacing) BurstNextSegment();
        return;
    }
    // The climax is tested first and clears genericFlag, so it runs once and comes before the
    // reward even if the clock is already past both marks.
    if (t >= marks.climax && genericFlag) {
        Climax();
    } else if (t >= marks.reward) {
        LeaveReward();
    }
}

void Rosebud::BurstNextSegment() {
    explodeTimer = 0;
    flash.time = kBurstFlash;
    if (const Ref<Object> segment = s[segmentToDestroy]) {
        Explosion::Spawn(Vec2(segment->Position()));
        HXStage::DismantleBoss(*segment);
    }
    HXAudio::PlayStaticSfx(sfxBigExplode);
    HXCamera::Shake(kBurstShake);
    segmentToDestroy -= 1;
    // The clock runs on while the chain bursts, 8 ticks a segment, so ten segments use 80. It is
    // pulled back to at most 280 when the last one goes, so that a long chain does not use up the
    // pause before the head.
    if (segmentToDestroy < 0) genericTimer = std::min(genericTimer, kLastBurstHold);
}

void Rosebud::Climax() {
    HXCamera::Shake(kClimaxShake);
    genericFlag = false;
    if (deathExplosion) deathExplosion = Instantiate(deathExplosion, {.at = Vec2(object->Position())});
    HXStage::DismantleBoss(*object);
    HXAudio::PlaySfx(sfxBossExplode);
    velocity = {};
    // Setting the clock to the mark itself gives the same wait until the reward, even if the
    // climax came late.
    genericTimer = kBoss.marks.climax;
}

void Rosebud::LeaveReward() {
    if (spawnStarCard && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        // The card appears where the head ended but makes for a place set from the boss's start,
        // so it ends up at the same spot wherever the fight finished.
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position))
            card->targetPosition = start + starCardSpawnOffset;
    }
    Shade::Spawn(position);
    // Comes last, after the position has been used for the card and the shade. Both this and the
    // shade happen without a card too.
    HXStage::DestroyStageObject(this);
}

void Rosebud::CreateWarning() {
    WarnBehind(kWarningSize, kWarningTicks);
}

void Rosebud::FloorCheck() {
    SinkUnlessGrounded(kFloorGravity);
}

}  // namespace headlong
