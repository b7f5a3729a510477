/*
 * Flies a rocket in two stages, a start-up that depends on its type and then a powered flight that
 * can steer to a target. Tick moves it by the current stage, then tests players, shields and
 * terrain, and does nothing more once one of these has ended it. The two stages read velocity
 * differently, as Motion shows, so a change of stage also changes what its x means. An ending goes
 * through CreateExplosion, which can still hurt players.
 */
#include "game/items/projectiles/projectile_rocket.hpp"

#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/projectiles/projectile_helpers.hpp"
#include "game/items/projectiles/shot_shield.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {
namespace {

constexpr float kEndlessDrop = 16'777'215;
constexpr float kDropRadius = 24;
// At a fifth of the remaining way per tick, about a thousandth of it is left after 30 ticks.
constexpr float kGlideTicks = 30;
constexpr float kGlideLag = 5;  ///< It covers one part in this many of the way in each tick.
constexpr int kFramesOnTerrain = 4;

// Without a contact the enemy isn't asked to take anything, and the answer is no damage.
DamageResult DamageCheck_ProjectileRocket(HXBaseEnemy& enemy, ProjectileRocket& rocket) {
    const Contact contact = rocket.Strike(enemy);
    return contact ? enemy.TakeHit(contact, rocket.HitOnEnemy()) : NO_DAMAGE;
}

// Building this constant is what ties the check to its slot.
const FillsDamageSlot<ProjectileRocket> check(DamageSlot::ProjectileRocket, DamageCheck_ProjectileRocket);

}  // namespace

DESCRIBE_CLASS(ProjectileRocket, Projectile) {
    FIELDS(rocketType, startOffset, launchAnimationName, sfxLaunch, addSmokeTrail);
    FIELDS(dropGravity, terminalVelocity, dropMinTravelDistance, dropMaxTravelDistance,
           dropDelayBeforeActivation);
    FIELDS(mainGravity, acceleration, topSpeed, targetObject, targetTrackSpeed, destroyOnPlatforms);
    EVENTS(DustTrail);
}

// Clears what the last use may have left, such as the drop delay, which is counted down in place.
// The type, startOffset and the flight speeds are not reset here, so whoever fires the rocket has
// to set those that matter.
void ProjectileRocket::ObjectCreated() {
    Projectile::ObjectCreated();
    attackPower = kDefaultPower;
    startupSequence = true;
    startupTimer = 0;
    dropMinTravelDistance = dropDelayBeforeActivation = dropTravelDistance = 0;
    // With this limit a drop ends by reaching its level or by terrain, unless a shorter one is
    // written.
    dropMaxTravelDistance = kEndlessDrop;
    dropPositionReached = false;
    targetObject = nullptr;
    targetPoint.reset();
    destroyOnPlatforms = isAgainstTerrain = false;
    trail = nullptr;
    addSmokeTrail = false;
}

void ProjectileRocket::Tick() {
    if (startupSequence) {
        StartUp();
    } else {
        Fly();
    }
    scale.x = Facing();
    if (CanCollide() && Collide()) return;
    playSounds = IsInEarshot(position, soundRange);
    Age();
}

void ProjectileRocket::StartUp() {
    switch (rocketType) {
        case HXRocketType::NORMAL:
            // A NORMAL rocket coasts at its first velocity until its grace time is over. It skips
            // Launch, and with it the animation and the sound.
            if (timeBeforeCollisions <= 0) EndStartUp();
            break;
        case HXRocketType::DROP: dropPositionReached ? WaitToLaunch() : Drop(); break;
        case HXRocketType::SMOOTH: Glide(); break;
    }
    // Adds nothing for a gliding rocket, since Glide moves the position itself and clears the
    // velocity.
    position += velocity * StageTime::deltaTime;
}

void ProjectileRocket::Glide() {
    // Despite its name, startOffset is used as a position in the stage, the one that the glide
    // ends at.
    position = Lerp(position, startOffset, 1 / (kGlideLag * StageTime::frameScale));
    velocity = {};
    startupTimer += StageTime::deltaTime;
    if (startupTimer > kGlideTicks) Launch();
}

void ProjectileRocket::Drop() {
    velocity.y = Clamp(velocity.y + dropGravity * StageTime::deltaTime, -terminalVelocity, terminalVelocity);
    if (HasDroppedFarEnough()) EndDrop();
    dropTravelDistance += Abs(velocity.y) * StageTime::deltaTime;
}

// The sign of dropGravity gives the way, up for positive, and without any the drop is over at
// once. The least distance comes before the level test, so a rocket that starts beyond its level
// still drops that far.
bool ProjectileRocket::HasDroppedFarEnough() const {
    if (dropGravity == 0) return true;
    if (dropTravelDistance < dropMinTravelDistance) return false;
    const float level = targetObject ? targetObject->Position().y : startOffset.y;
    const bool isLevel = dropGravity > 0 ? position.y >= level : position.y <= level;
    return isLevel || dropTravelDistance >= dropMaxTravelDistance;
}

void ProjectileRocket::EndDrop() {
    // The target only gave the drop its level. Once it is forgotten, just a targetPoint, if there
    // is one, steers the flight.
    targetObject = nullptr;
    dropPositionReached = true;
    velocity = {};
}

void ProjectileRocket::WaitToLaunch() {
    if (dropDelayBeforeActivation > 0) {
        dropDelayBeforeActivation -= StageTime::deltaTime;
    } else {
        // The touch box is on from here, whatever it was during the drop.
        hbTouch.enabled = true;
        Launch();
    }
}

void ProjectileRocket::EndStartUp() {
    startupSequence = false;
    // The request is cleared as it is read, so the trail is added once.
    if (std::exchange(addSmokeTrail, false)) AddSmokeTrail();
}

void ProjectileRocket::Launch() {
    EndStartUp();
    if (!launchAnimationName.empty()) animator->Play(launchAnimationName);
    if (playSounds) HXAudio::PlaySfx(sfxLaunch);
}

void ProjectileRocket::Fly() {
    const float ticks = StageTime::deltaTime;
    velocity.y += mainGravity * ticks;
    // In flight, velocity.x is the speed along the heading, and only its upper side is capped.
    velocity.x = Min(velocity.x + acceleration * ticks, topSpeed);
    const std::optional<Vec2> aim = targetObject ? Vec2(targetObject->Position()) : targetPoint;
    if (aim) {
        const float turn = DeltaAngle(Heading(), AngleOf(*aim - position));
        // Turns the shorter way by a limited step: a target 90 degrees off with a targetTrackSpeed
        // of 3 takes about 30 ticks to face if it stays in that direction.
        angle += Clamp(turn, -targetTrackSpeed, targetTrackSpeed) * ticks;
    }
    position += Motion() * ticks;
}

bool ProjectileRocket::Collide() {
    if (PlayerCollisionCheck()) return true;
    MeetShields();
    // A collision ends the rocket even if it ignores terrain.
    if (!collision) return !ignoreTerrain && MeetTerrain();
    Explode(EndSound::Overlapping);
    return true;
}

bool ProjectileRocket::PlayerCollisionCheck() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!Touches(player)) continue;
        Hurt(player, KnockbackX());
        // A guarding player is dealt the hit but doesn't stop the rocket, which goes on to the
        // others.
        if (!player.IsGuarding()) {
            Explode(EndSound::Overlapping);
            return true;
        }
    }
    return false;
}

void ProjectileRocket::MeetShields() {
    for (const ShotShield& shield : ShotShield::ActiveShields()) {
        const std::optional<Reflector> player = shield.PlayerOwner();
        // Shields without a player behind them, or of the rocket's own faction, let it through.
        if (player && player->faction != faction && shield.Blocks(*this, hbTouch)) BounceOff(shield, *player);
    }
}

bool ProjectileRocket::MeetTerrain() {
    // Terrain cuts a drop short instead of blowing the rocket up, and a rocket without a delay
    // launches at once.
    if (rocketType == HXRocketType::DROP && startupSequence) {
        if (FeelTerrain(kDropRadius)) {
            EndDrop();
            WaitToLaunch();
        }
        return false;
    }
    if (!FeelTerrain(kTerrainRadius)) return false;
    velocity = {};
    // Counts calls, not time: the rocket is held still against the terrain and bursts on the
    // fourth touch.
    if (++terrainDelay < kFramesOnTerrain) return false;
    Explode(EndSound::Overlapping);
    return true;
}

// It may leave a wall that it starts in, so a contact begins only by running into something.
bool ProjectileRocket::FeelTerrain(float radius) {
    // Once it has hit something, its velocity is cleared, so the contact is kept up by plain
    // overlap, which takes no motion. With destroyOnPlatforms, overlap is the test from the start.
    isAgainstTerrain = destroyOnPlatforms || isAgainstTerrain
                           ? HXCollision::CheckTerrainCircle(*this, radius)
                           : HXCollision::CheckTerrainCircleThroughPlatforms(position, Motion(),
                                                                             collisionLayer, radius, true);
    return isAgainstTerrain;
}

Vec2 ProjectileRocket::Motion() const {
    // Heading 90 degrees with a velocity of (5, -1), it moves by (0, 5) + (0, -1) = (0, 4) per
    // tick. During start-up the same velocity is simply (5, -1).
    return startupSequence ? velocity : Direction(Heading()) * velocity.x + Vec2(0, velocity.y);
}

void ProjectileRocket::CreateExplosion() {
    Vanish();
    SpawnEnding({.splashScale = 2});
    if (explodeType != HXExplodeType::SPLASHBOMB || faction != "Player") return;

    // A splash spares nobody, not even the hero who sent it back.
    faction = "SplashBomb";
    for (HXPlayer& player : HXPlayer::Active()) {
        if (Touches(player)) Hurt(player, KnockbackX());
    }
}

void ProjectileRocket::DustTrail() const {
    Dust::Blow({.at = position});
}

}  // namespace headlong
