/*
 * Moves the cubes that trail an owner as stored shield energy, and flies the shots that a shield
 * fires. A stored cube follows a point near its owner, swings round it on appearing or when a
 * guard starts, and asks to be removed once its energy is gone. A shot has two phases told apart
 * by its collision flag: flying, where it can time out or hit something, and bursting, where it
 * waits for its animation and despawns. Enemy hits come from the damage check, which raises
 * enemyCollision for the shot's own tick to act on.
 */
#include "game/player/moves/dadaz/dadaz_cubes.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/move_owner.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/breakers.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kReturnTicks = 30;

// A shot damages one enemy at most: enemyCollision is raised before the damage is dealt and turns
// later checks away, and State_Default then bursts the cube. Without a player behind it, the shot
// deals its plain attackPower.
DamageResult DamageCheck_DadazCube(HXBaseEnemy& enemy, DadazCube& shot) {
    if (shot.faction == enemy.faction || shot.enemyCollision) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(shot, shot.hbTouch);
    if (!contact) return NO_DAMAGE;
    shot.enemyCollision = true;
    if (contact == ON_WEAKPOINT) shot.ignoreTerrain = true;
    const Ref<HXPlayer> player = shot.parentObject.As<HXPlayer>();
    return enemy.TakeHit(contact, {.from = shot.position,
                                   .damage = shot.attackPower * (player ? player->ShotModifier() : 1),
                                   .invincibility = 2,
                                   .knockback = shot.attackKnockback,
                                   .earnsFirstHitBonus = static_cast<bool>(player),
                                   .drain = ElementDrain::By(player),
                                   .endsPacifism = true,
                                   .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

const FillsDamageSlot<DadazCube> check(DamageSlot::DadazCube, DamageCheck_DadazCube);
const Breaks<DadazCube> breaks(Breaker::DadazCube, [](DadazCube& cube, BreakTarget) {
    return Blow{
        .box = cube.hbTouch, .credit = cube.parentObject, .sparkSpread = 10, .hitFlag = &cube.enemyCollision};
});

}  // namespace

REGISTER_CLASS(DadazMasterCube, HXBaseObject);

// Hidden while an event has its player out of play, and back afterwards.
[[maybe_unused]] static const bool joinsEventHiding = EventHiding::Join({
    .order = 1,
    .classID = &DadazMasterCube::classID,
    .action = EventHidingRow::Action::Fade,
    .belongsTo = EventHiding::ParentIs<DadazMasterCube>,
});

DESCRIBE_CLASS(DadazCube, HXBaseObject) {
    FIELDS(damage, gravityStrength, hbTouch, soundRange, sfxExplode, animationFinished);
}

void DadazMasterCube::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    floatStep = 0;
    cubeSpawnID = 0;
    parentObject = nullptr;
    returnTimer = kReturnTicks;
    SetEnergyFull();
    object->SetLocalScale(Vec3(1));
}

void DadazMasterCube::Tick() {
    constexpr float kLostDistance = 1000;
    const MoveOwner* owner = MoveOwner::Of(parentObject);
    if (!owner) return;
    const bool isPlayers = owner->OwnerKind() == MoveOwner::Kind::Player;
    const bool isSwinging = returnTimer > 0;
    const Vec2 target = NextTarget(*owner) + Vec2(0, isPlayers ? 24 * cubeSpawnID : 0);
    // isSwinging was read before NextTarget ran the timer down, so the last tick of a swing still
    // gets this extra step. At a frameScale of 1 the two steps leave 0.8 * 0.8 = 0.64 of the gap,
    // against 0.8 when the cube just floats.
    if (isSwinging) position += (target - position) / 5.0f;
    position += (target - position) / (isPlayers ? 5 * HXStage::frameScale : 5);
    if (Distance(parentObject->position, position) > kLostDistance) position = target;
    if (isPlayers) object->SetPosition(Vec3(position, 10 - cubeSpawnID));

    floatStep = WrapAngle(floatStep + 2 * HXStage::deltaTime);
    if (returnTimer <= 0 && owner->IsStartingGuard()) returnTimer = kReturnTicks;
    if (energy <= 0) return RequestDestroy();
    object->SetLocalScale(EnergySize(energy), EnergySize(energy));
}

// Runs the swing timer down as a side effect, so call it once a tick. From 30 with a deltaTime of
// 1, the first tick gives 29, an angle of 200 degrees and a point about 14 behind the owner and 7
// below. At 18 the angle is 90 and the point is 40 ahead; from 9 down it stays at the owner's x
// and climbs to the cap of 60.
Vec2 DadazMasterCube::NextTarget(const MoveOwner& owner) {
    const float facing = parentObject->Facing();
    if (returnTimer <= 0)
        return parentObject->position + Vec2(owner.IsCurledUp() ? 0 : -32 * facing, 4 * SinDeg(floatStep));
    returnTimer -= HXStage::deltaTime;
    return parentObject->position +
           Vec2(40 * facing * SinDeg(Max(10 * returnTimer - 90, 0)), Min(60, 80 - 3 * returnTimer));
}

void DadazMasterCube::ChangeEnergy(float deltaEnergy) {
    // Clamp returns the bound itself, so the exact comparison with 0 holds: 5 energy and a change
    // of -10 give 0.
    energy = Clamp(energy + deltaEnergy, 0, 100);
    if (energy == 0) RequestDestroy();
}

// The owner gets the first chance to take the cube out of its stack. The cube despawns itself when
// there is no owner or the owner answers false.
void DadazMasterCube::RequestDestroy() {
    energy = 0;
    MoveOwner* owner = MoveOwner::Of(parentObject);
    if (!owner || !owner->RemoveDadazCube(this)) Despawn();
}

void DadazCube::Begin() {
    animator = object->Get<Animator>();
    StageObject::Begin();
}

void DadazCube::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    animationFinished = collision = enemyCollision = ignoreTerrain = false;
    // With a deltaTime of 1 this reaches 0 on the 15th tick and drops below it on the 16th, which
    // bursts the cube.
    explodeTimer = 15;
    falloffTimer = 0;
}

void DadazCube::Tick() {
    if (!collision) return State_Default();
    if (animationFinished) Despawn();
}

void DadazCube::State_Default() {
    constexpr float kRadius = 10;
    constexpr float kFullPowerTicks = 3;
    velocity.y += gravityStrength * HXStage::deltaTime;
    position += velocity * HXStage::deltaTime;
    attackKnockback = velocity / 2.0f;
    if (explodeTimer > -1) {
        explodeTimer -= HXStage::deltaTime;
        if (explodeTimer < 0) return Burst();
    }
    ForEachFoeTouching(*this, hbTouch, faction, [&](HXPlayer& player) {
        if (player.invincibilityTime > 0) return;
        // Players take a fixed 0.5, whatever the attackPower. A guarding player is handed the hurt
        // too, but does not stop the shot.
        PendingHurt{.damage = 0.5f, .knockbackX = velocity.x * 0.6f}.On(player,
                                                                        HurtSource::Box(*this, hbTouch));
        if (!player.IsGuarding()) Collide();
    });
    if (enemyCollision || (!ignoreTerrain && HXCollision::CheckTerrainCircleThroughPlatforms(*this, kRadius)))
        Collide();

    if (!falloffDamage) return;
    // Tested before the timer grows, so at a deltaTime of 1 a laser keeps its full power for three
    // ticks and is capped at 1 from the fourth.
    if (falloffTimer >= kFullPowerTicks) attackPower = Min(attackPower, 1);
    falloffTimer += HXStage::deltaTime;
}

// Hits make a sound when near the view; a shot that times out goes straight to Burst and stays
// silent.
void DadazCube::Collide() {
    Burst();
    if (IsNearView(soundRange)) HXAudio::PlaySfx(sfxExplode);
}

void DadazCube::Burst() {
    animator->Play("Explode");
    collision = true;
}

}  // namespace headlong
