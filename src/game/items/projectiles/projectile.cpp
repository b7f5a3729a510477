/*
 * Gives projectiles their shared life: reset, look, smoke trail, contact, ageing and ending. A
 * subclass such as ProjectileBasic calls CanCollide, Touches, Hurt and Age from its own tick,
 * while its damage check calls Strike and then HitOnEnemy. Contact with an enemy is passed on
 * through the collision flag, to which the subclass reacts. Explode leaves the ending behind first
 * and then despawns.
 */
#include "game/items/projectiles/projectile.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/projectiles/projectile_helpers.hpp"
#include "game/items/projectiles/shot_shield.hpp"
#include "game/items/projectiles/smoke_trail.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_effects.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {
namespace {

constexpr float kBlockSparkSpread = 10;

}  // namespace

DESCRIBE_CLASS(Projectile, HXBaseObject) {
    FIELDS(faction, parentObject, attackPower, damageElementType, hbTouch, ignoreTerrain,
           timeBeforeCollisions);
    FIELDS(explodeType, explodeTimer, animatorController, soundRange, sfxExplode, sfxEnemyHit);
}

void Projectile::Create() {
    HXBaseObject::Create();
    animator = object->Get<Animator>();
}

void Projectile::Begin() {
    HXBaseObject::Begin();
    SetLook(animatorController);
}

void Projectile::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    velocity = {};
    faction.clear();
    damageElementType = -1;
    hbTouch.enabled = true;
    collision = false;
    timeBeforeCollisions = 0;
    explodeType = HXExplodeType::NONE;
    explodeTimer = -1;
    timeToExplode = 0;
}

void Projectile::SetLook(Asset<AnimatorController> controller) {
    animatorController = std::move(controller);
    animator->SetController(animatorController);
}

void Projectile::AddSmokeTrail() {
    trail = SmokeTrail::Spawn(position);
    if (trail) trail->parentObject = this;
}

// The trail is released before it is cut, so it no longer refers to this projectile.
void Projectile::CutSmokeTrail() {
    if (trail) {
        trail->parentObject = nullptr;
        trail->CutTrail();
    }
    trail = nullptr;
}

// Facing left, the picture is mirrored, so a shot flying straight left gets 180 + 180 = 360
// degrees and is shown unrotated.
void Projectile::UpdateAngle(float offset) {
    angle = AngleOf(velocity) + (direction == FACING_RIGHT ? -offset : offset + 180);
}

// The owner is spared whatever its faction. During the grace period no contact is made and
// collision stays as it was.
Contact Projectile::Strike(const HXBaseEnemy& enemy) {
    if (faction == enemy.faction || parentObject == &enemy || timeBeforeCollisions > 0) return NO_CONTACT;
    const Contact contact = enemy.ContactWith(*this, hbTouch);
    if (contact) collision = true;
    return contact;
}

Hit Projectile::HitOnEnemy() const {
    return {.from = position,
            .damage = attackPower,
            .invincibility = 3,
            .blockInvincibility = 5,
            .knockback = velocity * 0.5f,
            .spin = Abs(velocity.x),
            .earnsFirstHitBonus = static_cast<bool>(parentObject.As<HXPlayer>()),
            .sfxClip = HXAudio::GetSfx(sfxEnemyHit)};
}

void Projectile::Vanish() {
    CutSmokeTrail();
    animator->SetController({});
    object->Get<SpriteRenderer>()->sprite = {};
}

// CreateExplosion needs the projectile's place and settings, so it runs before Despawn. With
// playSounds off the ending is still spawned, just without this sound.
void Projectile::Explode(EndSound sound) {
    CreateExplosion();
    Despawn();
    if (!playSounds) return;
    if (sound == EndSound::Overlapping) HXAudio::PlaySfx(sfxExplode);
    if (sound == EndSound::Static) HXAudio::PlayStaticSfx(sfxExplode);
}

// A grace of 0.5 at a deltaTime of 1 blocks exactly one tick: the first call leaves -0.5 and says
// false, the second says true.
bool Projectile::CanCollide() {
    if (timeBeforeCollisions <= 0) return true;
    timeBeforeCollisions -= StageTime::deltaTime;
    return false;
}

// An explodeTimer of 0 ends it on the first call, since only -1 and below mean no limit.
void Projectile::Age() {
    if (explodeTimer <= -1) return;
    timeToExplode += StageTime::deltaTime;
    if (timeToExplode >= explodeTimer) Explode(EndSound::None);
}

bool Projectile::Touches(const HXPlayer& player) const {
    return !player.IsKOdUnrecoverably() && player.faction != faction &&
           HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch);
}

// The default power of 5 asks for 0.5 damage.
void Projectile::Hurt(HXPlayer& player, float knockbackX) const {
    if (player.invincibilityTime > 0) return;
    PendingHurt{
        .damage = attackPower * kPlayerDamageShare, .element = damageElementType, .knockbackX = knockbackX}
        .On(player, HurtSource::Box(*this, hbTouch));
}

// The shot changes owner and side along with its course, so it can now hurt the side it came from.
void Projectile::BounceOff(const ShotShield& shield, const Reflector& reflector) {
    HXAudio::PlaySfx(shield.sfxBlock);
    parentObject = reflector.owner;
    faction = reflector.faction;
    velocity = -velocity;
    damageEffects.hitBlock((shield.position + position) / 2.0f + Scatter(kBlockSparkSpread));
}

}  // namespace headlong
