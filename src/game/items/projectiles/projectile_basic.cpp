/*
 * Runs the plain shot from spawn to ending. SpawnShot spawns one and writes the caller's settings
 * over the reset state. Tick then moves it, lets it meet terrain, players, shields and rockets,
 * and ages it; once it is stuck on terrain, a short countdown replaces all of that. Hits on
 * enemies come in through the damage check registered at startup, which raises the same collision
 * flag as a rocket does, and ReactToHit turns that flag into an explosion or a short pause of the
 * touch box.
 */
#include "game/items/projectiles/projectile_basic.hpp"

#include <utility>

#include "engine/base/log.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/projectiles/projectile_helpers.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/items/projectiles/shot_shield.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/event_hiding.hpp"

namespace headlong {
namespace {

constexpr int kSortingOrder = 2;
constexpr float kGraceTicks = 0.5f;
constexpr float kPierceTicks = 5;
constexpr float kFramesOnTerrain = 3;

constexpr float kReboundPause = 6;
constexpr HXHitBox kFloorProbe = HXHitBox::Around(1, 12);
constexpr HXHitBox kWallProbe = HXHitBox::Around(12, 1);

constexpr float kKnockbackShare = 0.5f;
/// Invincibility above this has only just begun, and holds even against shots that ignore it.
constexpr float kFreshInvincibility = 57;

DamageResult DamageCheck_ProjectileBasic(HXBaseEnemy& enemy, ProjectileBasic& shot) {
    const Contact contact = shot.Strike(enemy);
    if (!contact) return NO_DAMAGE;

    const Ref<HXPlayer> player = shot.parentObject.As<HXPlayer>();
    // The badge counts the bare attackPower, before ShotModifier changes the damage.
    if (contact == ON_WEAKPOINT && !enemy.isHarmless && player && player->characterID == HXCharacterID::RERIR)
        player->damageToBadgeUnlock += shot.attackPower;

    Hit hit = shot.HitOnEnemy();
    hit.damage *= player ? player->ShotModifier() : 1;
    hit.drain = ElementDrain::By(player);
    return enemy.TakeHit(contact, hit);
}

const FillsDamageSlot<ProjectileBasic> check(DamageSlot::ProjectileBasic, DamageCheck_ProjectileBasic);

const Breaks<ProjectileBasic> breaks(Breaker::ProjectileBasic, [](ProjectileBasic& shot, BreakTarget target) {
    return Blow{.box = target == BreakTarget::Wall ? HXHitBox() : shot.hbTouch,
                .credit = shot.parentObject,
                .sparkSpread = 10,
                .hitFlag = &shot.collision};
});

}  // namespace

DESCRIBE_CLASS(ProjectileBasic, Projectile) {
    FIELDS(destroyOnHit, ignoreInvincibility, gravityStrength, terminalVelocity, sineWaveLength,
           sineWaveSpeed, moveWithParent, numberOfRebounds, destroyWhenOffscreenFor);
}

Ref<ProjectileBasic> SpawnShot(const Shot& shot) {
    const Ref<ProjectileBasic> copy = ProjectileBasic::Spawn(shot.at);
    if (!copy) return copy;
    copy->velocity = shot.velocity;
    copy->direction = shot.direction;
    copy->scale.x = copy->Facing();
    copy->angle = shot.angle;
    // Vanish empties the animator of a shot that explodes, so even without a new look the shot's
    // own must be set again on reuse.
    copy->SetLook(shot.look ? shot.look : copy->animatorController);
    copy->explodeType = shot.ending;
    copy->sfxExplode = shot.sfxExplode;
    // A ridden object takes the owner's place as parentObject, and so is the one that the shot
    // spares.
    copy->parentObject = shot.rides ? shot.rides : shot.owner;
    copy->moveWithParent = static_cast<bool>(shot.rides);
    if (shot.rides) copy->initPos = shot.at - shot.rides->position;
    copy->faction = shot.faction;
    copy->damageElementType = shot.element;
    copy->attackPower = shot.attackPower.value_or(copy->attackPower);
    copy->destroyOnHit = shot.destroyOnHit.value_or(copy->destroyOnHit);
    copy->ignoreTerrain = shot.ignoreTerrain.value_or(copy->ignoreTerrain);
    copy->timeBeforeCollisions = shot.graceTicks.value_or(copy->timeBeforeCollisions);
    copy->explodeTimer = shot.lifeTicks.value_or(copy->explodeTimer);
    copy->onExplodeAction = shot.onExplode;
    return copy;
}

void ProjectileBasic::ObjectCreated() {
    Projectile::ObjectCreated();
    object->SetPosition(Vec3(position, 0));
    object->Get<SpriteRenderer>()->sortingOrder = kSortingOrder;
    // Must follow the base reset, which sets it to 0. Even half a tick keeps the shot from
    // colliding on its first tick.
    timeBeforeCollisions = kGraceTicks;
    sfxExplode = {};
    sfxEnemyHit = kDefaultHitSfx;
    ignoreInvincibility = longSpecials = false;
    gravityStrength = terminalVelocity = 0;
    targetWaterSurface = nullptr;
    sineWaveLength = sineWaveSpeed = sineWaveOffset = 0;
    start = position;
    initPos = {};
    numberOfRebounds = currentRebound = 0;
    terrainDelay = 0;
    terrainDelayCollisionActivated = false;
    destroyWhenOffscreenFor = offScreenTimer = 0;
    hitstunDisabledHitbox = false;
}

void ProjectileBasic::Tick() {
    if (terrainDelayCollisionActivated) {
        CountDownOnTerrain();
        return;
    }
    Move();
    scale.x = Facing();
    if (CanCollide() && Collide()) return;
    // Set after Collide, so an explosion in there goes by the answer of an earlier tick.
    playSounds = IsInEarshot(position, soundRange);
    if (destroyWhenOffscreenFor > 0 && HasLeftTheView(*this, offScreenTimer)) return Despawn();
    Age();
}

void ProjectileBasic::AddSmokeTrail() {
    Projectile::AddSmokeTrail();
    log::Info("Adding Smoke Trail");
}

void ProjectileBasic::CreateExplosion() {
    Vanish();
    // Taken out before the call, so the action runs once and a later use of the shot does not
    // inherit it.
    std::exchange(onExplodeAction, {})(*this);
    SpawnEnding({.longIceWall = longSpecials, .splashSpread = 2});
}

void ProjectileBasic::Move() {
    const float ticks = StageTime::deltaTime;
    if (!targetWaterSurface) {
        velocity.y += gravityStrength * ticks;
        // A terminalVelocity of 0 means no limit; otherwise it bounds rising as well as falling.
        if (terminalVelocity != 0) velocity.y = Clamp(velocity.y, -terminalVelocity, terminalVelocity);
    }
    position += velocity * ticks;
    if (sineWaveLength != 0) {
        start.y += velocity.y * ticks;
        // The wave is laid over a straight path kept in start.y and does not add up: with a
        // sineWaveLength of 10, an offset of 90 degrees puts the shot at start.y + 10.
        position.y = start.y + SinDeg(sineWaveOffset) * sineWaveLength;
        sineWaveOffset += sineWaveSpeed * ticks;
    }
    if (moveWithParent && parentObject) {
        initPos += velocity * ticks;
        // Replaces the position worked out above, the wave included. Once the parent is gone, the
        // shot flies on by itself.
        position = parentObject->position + initPos;
    }
}

// The order matters. Terrain comes first and also stops shots without power, shields come before
// rockets so that a reflected shot meets them under its new faction, and ReactToHit comes last to
// take up whatever raised collision. True means that the shot has exploded and despawned.
bool ProjectileBasic::Collide() {
    if (MeetTerrain()) return true;
    if (attackPower <= 0) return false;
    if (HitPlayers()) return true;
    MeetShields();
    MeetRockets();
    return ReactToHit();
}

bool ProjectileBasic::MeetTerrain() {
    if (currentRebound < numberOfRebounds) {
        Rebound();
        return false;
    }
    if (collision || ignoreTerrain) return false;
    // After its last rebound it still overlaps the surface that it is leaving.
    const bool hasRebounded = currentRebound > 0;
    terrainDelayCollisionActivated =
        HXCollision::CheckTerrainCircleThroughPlatforms(*this, kTerrainRadius, hasRebounded);
    return terrainDelayCollisionActivated && CountDownOnTerrain();
}

// By frames rather than ticks, so that slow motion does not leave shots hanging on walls.
bool ProjectileBasic::CountDownOnTerrain() {
    velocity = {};
    // Counted from 0, three calls let the shot hang and the fourth explodes it. The first is made
    // on the tick of contact.
    if (++terrainDelay <= kFramesOnTerrain) return false;
    Explode(EndSound::Overlapping);
    return true;
}

void ProjectileBasic::Rebound() {
    if (ProbeTerrain(kFloorProbe)) velocity.y = -velocity.y;
    // A floor hit starts the pause at once, so in a corner this probe is skipped and one rebound
    // turns one axis.
    if (ProbeTerrain(kWallProbe)) velocity.x = -velocity.x;
    // The pause runs from -6 up to 0; at a deltaTime of 1 the sixth tick after a bounce probes
    // again.
    if (terrainDelay < 0) terrainDelay = Min(terrainDelay + StageTime::deltaTime, 0);
}

bool ProjectileBasic::ProbeTerrain(const HXHitBox& probe) {
    if (terrainDelay < 0) return false;
    // The probe must lie square to the world however the shot is turned, so the angle is put aside
    // for the test and restored before either return.
    const float shownAngle = std::exchange(angle, 0);
    const bool hits = HXCollision::CheckTerrainOOBB(*this, probe);
    angle = shownAngle;
    if (!hits) return false;
    terrainDelay = -kReboundPause;
    ++currentRebound;
    return true;
}

bool ProjectileBasic::HitPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!Touches(player)) continue;
        if (ignoreInvincibility) {
            HurtThroughInvincibility(player);
        } else {
            Hurt(player, velocity.x * kKnockbackShare);
        }
        // A guarding player does not stop the shot. An invincible one does, although Hurt leaves
        // that player alone.
        if (destroyOnHit && !player.IsGuarding()) {
            Explode(EndSound::Static);
            return true;
        }
    }
    return false;
}

void ProjectileBasic::HurtThroughInvincibility(HXPlayer& player) {
    HazardHit{.box = hbTouch,
              .hurt = {.damage = attackPower * kPlayerDamageShare},
              .rehitRule = PendingHurt::RAISE,
              .rehitWindow = kFreshInvincibility,
              .velocityShare = kKnockbackShare}
        .On(player, *this);
}

void ProjectileBasic::MeetShields() {
    for (const ShotShield& shield : ShotShield::ActiveShields()) {
        // The faction is read again for each shield, as a bounce off the one before may have
        // changed it.
        const std::optional<Reflector> reflector = shield.ReflectorAgainst(faction);
        if (reflector && shield.Blocks(*this, hbTouch)) BounceOff(shield, *reflector);
    }
}

// Shots of one owner fly through each other whatever sides they were given: the water machine's small
// bubbles, thrown up where it climbs, leave its big ones, which fly through the heroes, to burst where they
// are signed.
void ProjectileBasic::MeetRockets() {
    for (ProjectileRocket& rocket : ProjectileRocket::Active()) {
        // Two shots without an owner do not count as having the same one.
        const bool sameOwner = parentObject && rocket.parentObject.Get() == parentObject.Get();
        if (rocket.faction != faction && !sameOwner &&
            HXCollision::CheckOOBB(*this, hbTouch, rocket, rocket.hbTouch))
            collision = rocket.collision = true;
    }
}

bool ProjectileBasic::ReactToHit() {
    if (collision && destroyOnHit) {
        Explode(EndSound::Overlapping);
        return true;
    }
    if (std::exchange(collision, false)) {
        // A piercing shot stops touching for a while. At a deltaTime of 1, hitstun falls from 5 to
        // 0 over five calls, this one included, and the sixth turns the box back on.
        hbTouch.enabled = false;
        hitstun = kPierceTicks;
        hitstunDisabledHitbox = true;
    }
    if (hitstun > 0) {
        hitstun -= StageTime::deltaTime;
    } else if (std::exchange(hitstunDisabledHitbox, false)) {
        hbTouch.enabled = true;
    }
    return false;
}

// The bool is there for its initialiser, which joins at startup; nothing here reads it.
[[maybe_unused]] static const bool shotJoinsEventHiding = EventHiding::Join(
    {.order = 20, .classID = &ProjectileBasic::classID, .belongsTo = EventHiding::ParentIs<ProjectileBasic>});

}  // namespace headlong
