/*
 * Runs the shield from being raised to its burst and removal. While deployed it follows its
 * owner's aim and position each tick; once a burst is requested the angle is frozen and it follows
 * the position alone. A plain shield fires a shot, a charged one blasts and pushes its owner back.
 * Enemies are hurt through the registered damage check, while hostile players are looked for here
 * during the burst. Owner and shield refer to each other, so removal has to clear both sides, and
 * what a burst does depends on the kind of owner.
 */
#include "game/player/moves/dadaz/dadaz_shield.hpp"

#include <utility>
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_cubes.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/save/hx_powerup.hpp"

namespace headlong {
namespace {

using enum MoveOwner::Kind;

constexpr float kBurstPush = 8;

// Has no flag for a hit already made, unlike the fired cube: the invincibility time passed to
// TakeHit is what spaces out repeated hits on one enemy.
DamageResult DamageCheck_DadazShield(HXBaseEnemy& enemy, DadazShield& shield) {
    if (shield.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(shield, shield.hbAttack);
    if (!contact) return NO_DAMAGE;
    const Ref<HXPlayer> player = shield.parentObject.As<HXPlayer>();
    // Counted before TakeHit, while the health is still that from before the blow. The count is
    // capped by it: a power of 13 against 4 health adds 4. ShotModifier is not part of this sum.
    if (player && contact == ON_WEAKPOINT && !enemy.noLifesteal)
        player->damageInflicted += Min(shield.attackPower, enemy.health);
    const bool isSuper = shield.IsSuperShield();
    return enemy.TakeHit(contact, {.from = shield.position,
                                   .damage = shield.attackPower * (player ? player->ShotModifier() : 1),
                                   .invincibility = shield.attackEnemyInvTime,
                                   .knockback = shield.attackKnockback,
                                   .spinsByFacing = true,
                                   .earnsFirstHitBonus = static_cast<bool>(player),
                                   .drain = ElementDrain::By(player),
                                   .endsPacifism = true,
                                   .finishBadge = isSuper ? &HXBaseEnemy::badgeDadaz : nullptr,
                                   .sparkSpread = 20,
                                   .hitSfx = isSuper ? HXAudio::SFX_HIT_HEAVY : HXAudio::SFX_HIT_MEDIUM});
}

const FillsDamageSlot<DadazShield> check(DamageSlot::DadazShield, DamageCheck_DadazShield);
/// Only the super shield breaks walls, and with a smaller spark.
const Breaks<DadazShield> breaks(Breaker::DadazShield, [](DadazShield& shield, BreakTarget target) {
    if (target != BreakTarget::Wall) return Blow{.box = shield.hbAttack, .credit = shield.parentObject};
    return Blow{.box = shield.IsSuperShield() ? shield.hbAttack : HXHitBox(),
                .credit = shield.parentObject,
                .sparkSpread = 10};
});

}  // namespace

DESCRIBE_CLASS(DadazShield, ShotShield) {
    FIELDS(xOffset, yOffset, distanceFromOrigin, hbAttack, shotVelocity, sfxCube, sfxBurst,
           animationFinished);
    EVENTS(Action_PlaySound);
}

// The owner must be a MoveOwner, since the reference cast throws otherwise. A charge that is zero,
// negative or not finite leaves a plain shield. Aiming comes last because ObjectCreated leaves
// parentObject empty, and without a parent SetAngle and SetPosition do nothing.
Ref<DadazShield> DadazShield::Raise(HXBaseObject& owner, std::string_view side, std::optional<float> charge) {
    const Ref<DadazShield> shield = Spawn(owner.position);
    dynamic_cast<MoveOwner&>(owner).SetDadazShieldCurrent(shield);
    shield->faction = side;
    if (charge && shield->SetSuperShield(*charge)) {
        // Uses the same steps as EnergySize, and a bound belongs to the lower step: a charge of 50
        // gives power 10 and the 0.75 size.
        shield->attackPower = *charge > 50 ? 13 : *charge > 25 ? 10 : 7;
        shield->attackEnemyInvTime = SINGLE_SuperShield_AttackEnemyInvTime;
    }
    shield->SetAngleAndPosition();
    return shield;
}

void DadazShield::Begin() {
    animator = object->Get<Animator>();
    spriteRenderer = object->Get<SpriteRenderer>();
    StageObject::Begin();
}

void DadazShield::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    superShield = animationFinished = false;
    superShieldEnergy = 0;
    parentObject = nullptr;
    // These are the plain shield's values; Raise overwrites them after the spawn if there is a
    // charge.
    attackPower = 2;
    attackEnemyInvTime = SINGLE_Shield_AttackEnemyInvTime;
    state = State::Deployed;
    object->SetPosition(Vec3(position, 0));
    scale = Vec3(1);
    animator->Play("Spawn", 0);
    DisableShadowColors();
}

void DadazShield::Tick() {
    if (const MoveOwner* owner = MoveOwner::Of(parentObject)) {
        // A player's shield that has been replaced removes itself here, for instance the plain one
        // when a super shield is raised over it.
        if (owner->OwnerKind() == Player && owner->dadazShieldCurrent.Get() != this) return RequestDestroy();
        if (state == State::Deployed) {
            if (!owner->KeepsShieldUp(superShield)) return RequestDestroy();
            SetAngleAndPosition();
        } else if (state == State::Bursting) {
            // Moves without aiming again, so the burst keeps the direction in which it was fired
            // even if the owner turns.
            SetPosition();
            if (superShield && owner->IsStaggered()) return RequestDestroy();
            CheckPlayerCollision();
        }
    }
    // Outside the owner test, so that a burst whose owner is gone still ends with its animation.
    if (animationFinished && animator->NormalizedTime() >= 0.95f) RequestDestroy();
}

// Shots of the shield's own faction get no reflector, nor does anything once the shield has no
// owner.
std::optional<Reflector> DadazShield::ReflectorAgainst(std::string_view shotFaction) const {
    if (!parentObject || faction == shotFaction) return std::nullopt;
    return Reflector{parentObject, faction};
}

std::optional<Reflector> DadazShield::PlayerOwner() const {
    if (MoveOwner::KindOf(parentObject) != Player) return std::nullopt;
    return Reflector{parentObject, faction};
}

bool DadazShield::SetSuperShield(float energy) {
    if (!std::isfinite(energy) || energy <= 0) return false;
    superShieldEnergy = Min(energy, 100);
    superShield = true;
    animator->Play("SuperShield");
    // This also puts scale.y back to 1, so a shield facing left has to be aimed again afterwards,
    // as Raise does.
    scale = {EnergySize(superShieldEnergy), 1, 1};
    return true;
}

// Returns true just when there was a charge to drop, and leaves the animation alone otherwise.
bool DadazShield::ResetSuperShield() {
    if (!std::exchange(superShield, false)) return false;
    superShieldEnergy = 0;
    animator->Play("Spawn", 1);
    scale = Vec3(1);
    return true;
}

void DadazShield::SetAngle(std::optional<MoveOwner::Aim> customAim) {
    const MoveOwner* owner = MoveOwner::Of(parentObject);
    if (!owner) return;
    const MoveOwner::Aim aim = customAim.value_or(owner->ShieldAim());
    originAngleSelf = aim.bodyAngle;
    // Aims are measured from straight ahead, so facing left mirrors them: 45 degrees becomes 180 -
    // 45 = 135, plus the body's angle. The negative scale.y below keeps the sprite from appearing
    // upside down after that turn.
    angle = aim.bodyAngle + (aim.direction == FACING_RIGHT ? aim.degrees : 180 - aim.degrees);
    scale.y = SignOf(aim.direction);
    UpdateTransform();
}

void DadazShield::SetPosition() {
    if (!parentObject) return;
    // The pivot offset turns with the owner's body, and the shield then sits distanceFromOrigin
    // further out along its aim. originAngleSelf comes from SetAngle, so aim before placing.
    position = parentObject->position + Rotated({xOffset, yOffset}, originAngleSelf) +
               Direction(angle) * distanceFromOrigin;
    UpdateTransform();
}

void DadazShield::SetAngleAndPosition(std::optional<MoveOwner::Aim> customAim) {
    SetAngle(customAim);
    SetPosition();
}

void DadazShield::EnableShadowColors() {
    spriteRenderer->material = HXResources::material[HXResources::MATERIAL_OUTLINE];
    spriteRenderer->color = kBlack;
}

void DadazShield::DisableShadowColors() {
    spriteRenderer->material = nullptr;
    spriteRenderer->color = kWhite;
}

// The state changes before the owner is looked up, so the request is used up even without an
// owner. The knockback is taken from the final angle and must be set before Blast, since Recoil
// subtracts it from the owner's velocity. The collision check at the end lets the burst hit a
// player at once instead of a tick later.
void DadazShield::RequestBurst() {
    if (state != State::Deployed) return;
    state = State::Bursting;
    MoveOwner* owner = MoveOwner::Of(parentObject);
    if (!owner) return;
    SetAngleAndPosition();
    attackKnockback = Direction(angle) * kBurstPush;
    if (owner->OwnerKind() == Shadow) EnableShadowColors();
    superShield ? Blast(*owner) : FireShot(*owner);
    CheckPlayerCollision();
}

/// Only a player's or a rival's shield really fires.
void DadazShield::FireShot(MoveOwner& owner) {
    // Other owners get an energy of 0, so they show the plain shot, spawn nothing and spend
    // nothing.
    const bool fires = owner.OwnerKind() == Player || owner.OwnerKind() == Rival;
    const float cubeEnergy = fires ? owner.GetDadazCubeCurrentEnergy() : 0;
    animator->Play(cubeEnergy > 0 ? "ShootBlaster" : "Shoot");
    if (fires) ShootCube(cubeEnergy);
    if (cubeEnergy <= 0) return;
    HXAudio::PlaySfx(sfxCube);
    const Ref<HXPlayer> player = parentObject.As<HXPlayer>();
    // A full cube of 100 gives ten shots at 10 each, or twenty at 5.
    owner.ChangeDadazCubeCurrentEnergy(player && player->IsPowerupActive(HXPowerup::LONG_SPECIALS) ? -5
                                                                                                   : -10);
}

void DadazShield::ShootCube(float cubeEnergy) {
    const Ref<DadazCube> shot = DadazCube::Spawn(position);
    shot->parentObject = parentObject;
    // Mirrored by facing for the same reason as the shield, whose angle it takes over.
    shot->scale = {1, parentObject->Facing(), 1};
    shot->angle = angle;
    shot->faction = faction;
    shot->velocity = Direction(angle) * shotVelocity;
    shot->falloffDamage = cubeEnergy <= 0;
    // Draining by 10 from 100, the shots at 100 to 60 have full damage, those at 50 to 30 lose 1,
    // and those at 20 and 10 lose 2, but none falls below 1. Without energy the shot is a laser
    // with the shield's own power.
    const float weakening = cubeEnergy > 50 ? 0 : cubeEnergy > 25 ? 1 : 2;
    shot->attackPower = shot->falloffDamage ? attackPower : Max(shot->damage - weakening, 1);
    shot->animator->Play(shot->falloffDamage ? "Laser" : "Cube");
}

void DadazShield::Blast(const MoveOwner& owner) {
    const MoveOwner::Kind kind = owner.OwnerKind();
    animator->Play("SuperShieldBurst");
    // Both axes get the positive size, which drops the mirroring from SetAngle. It lasts, as a
    // bursting shield is not aimed again by its tick.
    if (kind == Player || kind == Shadow) scale.x = scale.y = EnergySize(superShieldEnergy);
    // A shadow's blast goes off along with the player's, so it adds no sound, shake or recoil of
    // its own.
    if (kind != Shadow) HXAudio::PlaySfx(sfxBurst);
    if (kind == Player) HXCamera::Shake(10);
    if (kind == Player || kind == Rival) Recoil(owner.ShieldAim());
}

// On the ground, aiming level or up, the push becomes a slide: 8 at 0 degrees, about 5.7 at 45 and
// none at 90. Aiming down, or in the air, she is thrown against the shot instead, so 45 degrees
// down lifts her by about 5.7.
void DadazShield::Recoil(const MoveOwner::Aim& aim) {
    HXBaseObject& body = *parentObject;
    if (body.onGround && aim.degrees >= 0) {
        body.groundVel -= body.Facing() * CosDeg(aim.degrees) * kBurstPush;
        return;
    }
    // Ground speed is turned into air velocity before the push, so that her run carries over into
    // the jump.
    if (std::exchange(body.onGround, false)) body.EqualizeAirVelocityToGroundVelocity();
    body.velocity -= attackKnockback;
}

void DadazShield::CheckPlayerCollision() {
    const MoveOwner::Kind kind = MoveOwner::KindOf(parentObject);
    if (kind == Player || kind == Shadow) return;
    ForEachFoeTouching(*this, hbAttack, faction, [&](HXPlayer& player) {
        // Players take a fifth of the power: 2.6 from a blast of 13, 0.4 from a plain shield of 2.
        if (player.invincibilityTime <= 0)
            player.AddHit(attackPower * 0.2f, attackKnockback, HurtSource::Box(*this, hbAttack));
    });
}

void DadazShield::RequestDestroy() {
    MoveOwner* owner = MoveOwner::Of(std::exchange(parentObject, nullptr));
    // Cleared just when it still points here; a shield that was replaced must not wipe out its
    // successor.
    if (owner && owner->dadazShieldCurrent.Get() == this) owner->dadazShieldCurrent = nullptr;
    DisableShadowColors();
    Despawn();
}

void DadazShield::Action_PlaySound(Asset<AudioClip> clip) {
    HXAudio::PlaySfx(clip);
}

// The player's shield goes, and so does one its shadow double holds out.
[[maybe_unused]] static const bool shieldJoinsEventHiding = EventHiding::Join(
    {.order = 15,
     .classID = &DadazShield::classID,
     .belongsTo =
         [](const HXBaseObject& o, const HXBaseObject& p) {
             const Ref<HXBaseObject>& holder = static_cast<const DadazShield&>(o).parentObject;
             // The test for an empty holder comes first, since an ownerless shield could otherwise
             // match a player who has no shadow double.
             return holder &&
                    (holder.Get() == &p || holder == static_cast<const HXPlayer&>(p).playerShadowCurrent);
         },
     .release = EventHiding::ForgetParent<DadazShield>});

}  // namespace headlong
