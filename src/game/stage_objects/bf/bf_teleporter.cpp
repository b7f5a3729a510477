/*
 * Carries a hero between two paired gates as a small state machine, and moves enemies across
 * without one. State_Default looks for a hero that enters; TakeIn stores and clears its motion,
 * then puts this gate in State_Teleport and the partner in State_Wait; State_Teleport moves the
 * hero until Arrive gives the motion back. The partner waits so that it does not take the hero
 * straight back in. The gates of a pair thus change each other's state, and what TakeIn switches
 * off on the hero has to be restored by Arrive.
 */
#include "game/stage_objects/bf/bf_teleporter.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kHeldForEver = 999;  ///< Ticks of the held ball, which so never ends by itself.
constexpr float kFullEnergy = 100;
constexpr float kFastAirSpeed = 12;  ///< Pixels per tick above which Zeriv comes out in its fast pose.

/// Whether a body on the left of a wall gate moves right into it (or, from the right, left).
bool MovesAcross(const HXBaseObject& body, bool fromLeft) {
    // On the ground the speed that counts is `groundVel`; `velocity.x` is read only in the air. A
    // speed of 0 crosses from neither side.
    const float speed = body.onGround ? body.groundVel : body.velocity.x;
    return fromLeft ? speed > 0 : speed < 0;
}

}  // namespace

DESCRIBE_CLASS(BFTeleporter, HXBaseObject) {
    FIELDS(hbTouch, destinationTeleporter, fixedOffset, offset, moveSpeed, sfxStart, sfxStop, boost, boostMin,
           boostFollowsPlayerVelocity, teleporterReversesPlayerXVelocity, teleporterReversesPlayerYVelocity,
           ignoreCameraHotspotsWhenTeleporting, priorityForCameraHotspotIgnoreRequest,
           hasDurationForCameraHotspotIgnoreRequest, durationForCameraHotspotIgnoreRequest);
}

void BFTeleporter::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (moveSpeed <= 0) where.ReportAt("moveSpeed", "a `moveSpeed` of 0 or less never arrives");
    // The pair is checked on placed gates alone, so a template may leave its partner unset.
    if (object->IsTemplate()) return;
    if (!destinationTeleporter) {
        where.Report("a gate without a `destinationTeleporter` leads nowhere: place its partner and name it");
    } else if (destinationTeleporter.Get() == this) {
        where.ReportAt("destinationTeleporter", "a gate cannot lead to itself");
    } else if (destinationTeleporter->destinationTeleporter.Get() != this) {
        where.ReportAt("destinationTeleporter", "gates come in pairs: its partner must name it back");
    } else if (destinationTeleporter->object->Position() == object->Position()) {
        where.ReportAt("destinationTeleporter", "the two gates of a pair stand apart");
    }
}

void BFTeleporter::Begin() {
    state = &BFTeleporter::State_Default;
    StageObject::Begin();
}

HXPlayer* BFTeleporter::TargetPlayer() {
    if (HXPlayer* const carried = hold.Rider()) return carried;
    return guest.Get();
}

void BFTeleporter::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
    MoveEnemiesAcross();
}

// Tells whether the hero moves towards the gate's middle from the side it is on, and lifts a slow
// crossing to `kLeastCrossing`: a hero rising into a floor gate at 0.5 goes on at 2, while one at
// 7 is left as it is. Exactly on the middle line it counts as being on neither side. This happens
// before TakeIn, so the raised speed is the one that gets saved.
bool BFTeleporter::Enters(HXPlayer& player) const {
    if (IsFloorGate()) {
        if (player.position.y < position.y && player.velocity.y > 0) {
            player.velocity.y = Max(player.velocity.y, kLeastCrossing);
            return true;
        }
        if (player.position.y > position.y && player.velocity.y < 0) {
            player.velocity.y = Min(player.velocity.y, -kLeastCrossing);
            return true;
        }
        return false;
    }
    const bool fromLeft = player.position.x < position.x;
    if ((fromLeft || player.position.x > position.x) && MovesAcross(player, fromLeft)) {
        float& speed = player.onGround ? player.groundVel : player.velocity.x;
        speed = fromLeft ? Max(speed, kLeastCrossing) : Min(speed, -kLeastCrossing);
        return true;
    }
    return false;
}

void BFTeleporter::State_Default() {
    if (!HXPlayer::IsRegistered() || !destinationTeleporter) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably(false) || player.IsIn(&HXPlayer::State_Ball_Inert)) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        // One hero at a time: the hold and the saved speeds have room for a single one.
        if (Enters(player)) return TakeIn(player);
    }
}

void BFTeleporter::TakeIn(HXPlayer& player) {
    // Saved before the zeroing below, so that Arrive can hand the speeds back.
    savedVelocity = player.velocity;
    savedGroundVel = player.groundVel;
    hold.Take(player, HXPlayer::HoldFor::Throw);
    player.genericTimer = kHeldForEver;
    player.hbTouch.enabled = false;
    // The hero's own setting is remembered rather than assumed to be on. Terrain is off for the
    // ride because the straight path takes no account of walls.
    targetPlayerTerrainCollision = player.terrainCollision;
    player.terrainCollision = false;
    player.velocity = {};
    player.groundVel = 0;
    player.jumpReleaseFlag = false;
    player.jumpAbilityFlag = false;
    player.boostCount = 0;
    if (player.Is(HXCharacterID::DADAZ)) player.energy = kFullEnergy;
    GuardFlash::Spawn(player.position);

    BFTeleporter& other = *destinationTeleporter;
    // Both gates have to keep running through the ride, however far apart they stand.
    // State_Teleport puts both back to `XY_RANGE` at the end.
    activationMode = ALWAYS_ACTIVE;
    other.activationMode = ALWAYS_ACTIVE;
    start = player.position;
    if (fixedOffset) {
        end = other.position;
    } else if (IsFloorGate()) {
        end = {other.position.x + (player.position.x - position.x), other.position.y};
    } else {
        // For gates at (100, 300) and (900, 500), a hero entering at height 280 comes out at (900,
        // 480), before `offset` is added.
        end = {other.position.x, other.position.y + (player.position.y - position.y)};
    }
    end += offset;
    HXAudio::PlaySfx(sfxStart);
    state = &BFTeleporter::State_Teleport;
    other.state = &BFTeleporter::State_Wait;
    other.guest = &player;

    // An earlier request goes first, because its handle may be overwritten below and could not be
    // withdrawn afterwards.
    WithdrawHotspotRequest();
    if (ignoreCameraHotspotsWhenTeleporting && HXCamera::stageCamera) {
        const std::optional<float> duration = hasDurationForCameraHotspotIgnoreRequest
                                                  ? std::optional(durationForCameraHotspotIgnoreRequest)
                                                  : std::nullopt;
        chirOnTeleportation = HXCamera::stageCamera->SetRequestIgnoreCameraHotspots(
            Ref<Component>(this), priorityForCameraHotspotIgnoreRequest, duration, true);
    }
}

void BFTeleporter::State_Teleport() {
    HXPlayer* const player = hold.Rider();
    // This is the way out after an arrival as well as when the hold loses its hero: Arrive leaves
    // the state alone, and the next run finds no rider. Clearing `movementTimer` lets the next
    // ride start at the beginning of its path.
    if (!player) {
        movementTimer = 0;
        activationMode = XY_RANGE;
        if (destinationTeleporter) destinationTeleporter->activationMode = XY_RANGE;
        WithdrawHotspotRequest();
        state = &BFTeleporter::State_Default;
        return;
    }
    player->SetPlayerAnimation("Hide");
    if (hold.CarryAlong(start, end, moveSpeed, movementTimer)) Arrive(*player);
}

// Releases first, then reverses, then boosts. The boost works on the speed as it is after the
// reversal, so a fixed boost points the same way whether or not the gate reverses.
void BFTeleporter::Arrive(HXPlayer& player) {
    hold.ReleaseWithSpeed(savedVelocity, savedGroundVel);
    savedVelocity = {};
    savedGroundVel = 0;
    player.genericTimer = 0;
    player.hbTouch.enabled = true;
    // A hero that is knocked out or recovering gets its speed back, but is not put into a guard.
    if (!player.IsKOdOrRecovering(false)) {
        if (player.onGround) {
            player.SetPlayerAnimation("GuardRun");
        } else {
            const bool fast = player.Is(HXCharacterID::ZERIV) && Abs(player.velocity.x) > kFastAirSpeed;
            player.SetPlayerAnimation(fast ? "GuardAirFast" : "GuardAir");
        }
        player.Action_Guard(0, true);
    }
    if (teleporterReversesPlayerXVelocity) {
        player.velocity.x = -player.velocity.x;
        player.groundVel = -player.groundVel;
    }
    if (teleporterReversesPlayerYVelocity) player.velocity.y = -player.velocity.y;
    ApplyBoost(player);
    player.terrainCollision = targetPlayerTerrainCollision;
    HXAudio::PlaySfx(sfxStop);
    WithdrawHotspotRequest();
}

void BFTeleporter::ApplyBoost(HXPlayer& player) {
    // A least speed of 0 is filled in from the boost and stays in the field from then on.
    if (boostMin.x == 0) boostMin.x = boost.x;
    if (boostMin.y == 0) boostMin.y = boost.y;
    // The boost takes the sign of each speed here, so -6 with a boost of 4 becomes -10, and
    // `boostMin` plays no part.
    if (boostFollowsPlayerVelocity) {
        player.velocity.x += boost.x * Sign(player.velocity.x);
        player.groundVel += boost.x * Sign(player.groundVel);
        player.velocity.y += boost.y * Sign(player.velocity.y);
        return;
    }
    // The least speed works in the direction of the boost. With both at 10, a hero at 5 leaves at
    // 15, and one at -4 reaches 6 and is raised to 10. A boost of 0 changes nothing.
    const auto push = [](float& speed, float add, float least) {
        if (add > 0) speed = Max(speed + add, least);
        if (add < 0) speed = Min(speed + add, least);
    };
    push(player.velocity.x, boost.x, boostMin.x);
    push(player.groundVel, boost.x, boostMin.x);
    push(player.velocity.y, boost.y, boostMin.y);
}

void BFTeleporter::WithdrawHotspotRequest() {
    if (chirOnTeleportation && HXCamera::stageCamera)
        HXCamera::stageCamera->ResetRequestIgnoreCameraHotspots(chirOnTeleportation);
    // Cleared even without a camera, so that the same request is not withdrawn twice.
    chirOnTeleportation = nullptr;
}

// Keeps this gate shut until the partner has left State_Teleport and the guest is out of the box.
// Otherwise a hero who turns round inside the box could be taken in again at once.
void BFTeleporter::State_Wait() {
    if (destinationTeleporter && destinationTeleporter->state == &BFTeleporter::State_Teleport) return;
    HXPlayer* const arriving = guest.Get();
    if (arriving && HXCollision::CheckOOBB(*this, hbTouch, *arriving, arriving->hbTouch)) return;
    guest = nullptr;
    state = &BFTeleporter::State_Default;
}

// The same test of side and direction as in Enters, but the enemy's speed is left as it is.
bool BFTeleporter::EnemyCrosses(const HXBaseEnemy& enemy) const {
    if (IsFloorGate()) {
        return (enemy.position.y < position.y && enemy.velocity.y > 0) ||
               (enemy.position.y > position.y && enemy.velocity.y < 0);
    }
    return (enemy.position.x < position.x && MovesAcross(enemy, true)) ||
           (enemy.position.x > position.x && MovesAcross(enemy, false));
}

// Enemies cross whenever the gate is on, paused or not, even before the stage's objects are registered.
void BFTeleporter::MoveEnemiesAcross() {
    if (!destinationTeleporter) return;
    useableEnemies.clear();
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        if (enemy && enemy->position.x > 0 && enemy->enablePhysics && enemy->health > 0)
            useableEnemies.push_back(enemy);
    }
    const BFTeleporter& other = *destinationTeleporter;
    for (const Ref<HXBaseEnemy>& ref : useableEnemies) {
        HXBaseEnemy& enemy = *ref;
        if (!HXCollision::CheckOOBB(enemy, enemy.hbWeakpoint, *this, hbTouch) || !EnemyCrosses(enemy))
            continue;
        GuardFlash::Spawn(enemy.position);
        // The enemy keeps its speed and its place along the gate, and lands on the partner's
        // middle line. Moving on from there it heads away from the middle, so the partner does not
        // send it back. `fixedOffset` and `offset` have no say here.
        if (IsFloorGate()) {
            enemy.position = {enemy.position.x + (other.position.x - position.x), other.position.y};
        } else {
            enemy.position = {other.position.x, enemy.position.y + (other.position.y - position.y)};
        }
        GuardFlash::Spawn(enemy.position);
        HXAudio::PlaySfx(sfxStart);
    }
}

}  // namespace headlong
