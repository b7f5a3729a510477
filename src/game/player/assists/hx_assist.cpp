/*
 * Gives assists their common life: the setup of animator, tail and sound channels, a tick that
 * runs the current state and then the attack values, and the moves for entering and leaving the
 * arena. A subclass starts a call with Join(), which clears what an earlier use left, and then
 * changes `state` as her move proceeds. JumpIn(), FallOntoFloor() and JumpDown() work together
 * through `terrainCollision`, which lets her pass the floor both ways.
 */
#include "game/player/assists/hx_assist.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/player/assists/assist_caller.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/fighter_blow.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSlopePull = 0.115722f;

}  // namespace

DESCRIBE_CLASS(HXAssist, HXBaseObject) {
    FIELDS(characterID, childSprite, hbAttack, directionLock, sfxJump, sfxSkid);
    FIELDS(topSpeed, acceleration, deceleration, skidDeceleration, skidThreshold, gravityStrength);
    EVENTS(Action_FaceX, Action_PlaySound, Action_PlaySoundUninterruptable, Action_StopVoice);
}

HXAssist::HXAssist()
    : CharacterBody(static_cast<HXBaseObject&>(*this)), MoveOwner(static_cast<HXBaseObject&>(*this)) {
    slopePull = kSlopePull;
    attackSfx = HXAudio::SFX_HIT_MEDIUM;
}

void HXAssist::Begin() {
    HXBaseObject::Begin();
    animator = object->Get<Animator>();
    if (childSprite) MakeTail();
    CreateAudioChannels(CHANNEL_SFX + 1, "PlayerAudioSource");
    for (const Ref<AudioSource>& channel : audioChannel) channel->object->Add<AudioCheck>();
}

void HXAssist::MakeTail() {
    tail = Instantiate(childSprite, {.parent = object});
    tail->InitializeChildSprite();
    tail->parentObject = this;
    childAnimator = tail->object->Get<Animator>();
}

void HXAssist::Tick() {
    if (!HXStage::objectsRegistered) return;
    // The state goes first: it may switch `attackStats` or turn her, and the values and the
    // mirroring below then fit the same tick.
    state.Run(*this);
    attackStats.Run(*this);
    scale.x = Facing();
    // As a child of her object the tail is mirrored with her, so its own scale stays 1.
    if (tail) tail->object->SetLocalScale(Vec3(1));
}

void HXAssist::Action_FaceX(float x) {
    if (x != position.x) direction = x > position.x ? FACING_RIGHT : FACING_LEFT;
}

AssistCaller& HXAssist::Caller() const {
    // `targetBoss` must be set, as Join() does; a boss that is no AssistCaller makes the cast
    // throw std::bad_cast.
    return dynamic_cast<AssistCaller&>(*targetBoss);
}

bool HXAssist::KeepsBoostFlame() const {
    return Shows({"Dragonboost", "Wings_Loop"}) || (Shows({"Rolling"}) && energy >= HXPlayer::kFullEnergy);
}

void HXAssist::Join(AssistCaller& boss, HXObjectState firstState) {
    targetBoss = boss.Body();
    faction = boss.AssistedPlayer().faction;
    exitHeight = boss.minY - AssistCaller::kEntryDepth;
    activationMode = ALWAYS_ACTIVE;

    // Velocity is not reset here: JumpIn() or the first state has to set it.
    state = firstState;
    attackStats = nullptr;
    input = {};
    onGround = false;
    genericTimer = hitStun = angle = groundVel = 0;
    currentAnimation.clear();
}

void HXAssist::JumpIn(Vec2 leap) {
    velocity = leap;
    terrainCollision = false;
    SetPlayerAnimation("Jumping", kRestarted);
    Action_PlaySoundUninterruptable(sfxJump);
}

void HXAssist::Fall() {
    Process360Movement();
    MoveInAir(Steering::Ignored);
}

bool HXAssist::FallOntoFloor() {
    Fall();
    // Set after this tick's fall, so she can land on the next tick at the earliest.
    if (velocity.y <= 0) terrainCollision = true;
    return onGround;
}

void HXAssist::JumpDown(HXObjectState fallingState) {
    state = fallingState;
    onGround = terrainCollision = false;
    SetPlayerAnimation("Jumping", kFromStart);
}

void HXAssist::LeaveIfBelowArena() {
    if (position.y <= exitHeight) Despawn();
}

void HXAssist::ApplyGroundForces() {
    // Read before the call, so that a lock set during it is not shortened in the same tick.
    const bool wasLocked = inputLock > 0;
    CharacterBody::ApplyGroundForces(Steering::Obeyed);
    if (wasLocked) inputLock -= HXStage::deltaTime;
}

void HXAssist::ApplyGroundAnimation() {
    if (groundVel == 0) return SetPlayerAnimation("FightStance");
    const bool holdsOnlyBack = input.Sideways() && !HoldsForward();
    // She slides backwards and holds only that way: at a `groundVel` of -3, facing right with left
    // held, she turns left.
    if (groundVel * Facing() < 0 && holdsOnlyBack) {
        direction = Opposite(direction);
    } else {
        ShowStride(characterID != BossCharacterID::DIZIRADAV);
    }
}

void HXAssist::SetAttackValues(const AttackValues& values) {
    attackHitstun = values.hitstun;
    attackPower = values.power;
    attackEnemyInvTime = values.enemyInvTime;
    attackSfx = values.sfx;
    attackKnockback = {};
    if (!values.leastKnockback) return;
    // With a least of 6, a speed of 2 gives 3 and is raised to 6, while 12 gives 18. The sign
    // comes from her facing, and the least does not apply to y.
    attackKnockback = {Facing() * Max(Abs(prevVelocity.x * 1.5f), *values.leastKnockback),
                       prevVelocity.y / 2};
}

DamageResult HXAssist::DamageCheck_Assist(HXBaseEnemy& enemy, HXAssist& assist) {
    return DamageCheck_Fighter(enemy, assist);
}

}  // namespace headlong
