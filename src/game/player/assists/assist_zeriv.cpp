/*
 * Drives an assist who charges in place, then flies up a diagonal at the boss's eye, rebounding
 * from walls and roof, and bursts there. The boss's `waitingForAssist` is the shared state: the
 * burst clears it, or her deactivation does if she goes before that. Control passes from
 * State_DragonBoostPt1() to State_DragonBoostPt2() and State_Jumping(), and `genericTimer` times
 * first the charge and then the trail.
 */
#include "game/player/assists/assist_zeriv.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/player/assists/assist_caller.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kChargeTicks = 30;
constexpr float kBoostSpeed = 12;  ///< On each axis.
constexpr float kEnergyDrain = 3.4f;
constexpr float kBurstReach = 32;
constexpr int kInFrontOfBoss = 11;

const FillsDamageSlot<AssistZeriv> check(DamageSlot::Assist, HXAssist::DamageCheck_Assist,
                                         RankOf(BossCharacterID::ZERIV));

}  // namespace

DESCRIBE_CLASS(AssistZeriv, BoostingAssist) {
    FIELDS(sfxBoostCharge, sfxBoostRebound);
}

/// An event may take her away before her burst, which the boss would go on waiting for.
void AssistZeriv::OnDeactivation() {
    // In State_Jumping() the burst has already cleared the flag. `targetBoss` is tested first
    // because Caller() dereferences it.
    if (targetBoss && state != &AssistZeriv::State_Jumping) Caller().waitingForAssist = false;
}

void AssistZeriv::Activate(AssistCaller& boss) {
    Join(boss, &AssistZeriv::State_DragonBoostPt1);
    if (tail) tail->childSprite->sortingOrder = kInFrontOfBoss;
    Action_PlaySoundUninterruptable(sfxBoostCharge);
}

Vec2 AssistZeriv::Eye() const {
    return Caller().eyeLaserPos->Position();
}

void AssistZeriv::State_DragonBoostPt1() {
    velocity = {};
    direction = Eye().x < position.x ? FACING_LEFT : FACING_RIGHT;
    // Join() zeroed the timer, so at one tick a step she charges 30 times and launches on the
    // 31st. The return keeps the idle attack values from replacing those that Launch() picks.
    if (genericTimer >= kChargeTicks) return Launch();
    genericTimer += HXStage::deltaTime;
    ShowCharge();
    attackStats = &AssistZeriv::AttackStats_Idle;
}

void AssistZeriv::Launch() {
    // The facing was just set towards the eye: an eye to her left gives (-12, 12).
    velocity = {Facing() * kBoostSpeed, kBoostSpeed};
    flame = Ignite();
    flame->object->Get<SpriteRenderer>()->sortingOrder = kInFrontOfBoss;
    state = &AssistZeriv::State_DragonBoostPt2;
    attackStats = &AssistZeriv::AttackStats_Dragonboost;
    hbAttack.enabled = true;
}

void AssistZeriv::State_DragonBoostPt2() {
    Process360Movement();
    SetPlayerAnimation("Dragonboost");
    energy -= kEnergyDrain * HXStage::deltaTime;
    genericTimer += HXStage::deltaTime;
    // Precedes the lean, which reads the velocity and direction that a rebound changes.
    Rebound();
    LeanIntoFlight();
    // At one tick a step this leaves a trail on every second tick, and none once a hit has set
    // `hitStun`.
    if (hitStun <= 0 && Remainder(genericTimer, 2) < 1) LeaveTrail();

    // The boss waits for the burst, so it comes even when a long frame has carried her past the eye.
    const bool hasMissed = position.y > Eye().y + kBurstReach;
    if (hasMissed || Distance(position, Eye()) <= kBurstReach) BurstOnEye();
}

void AssistZeriv::Rebound() {
    // Flying at (12, 12), she leaves a wall with x at -12 and a roof at (12, -12). When she
    // touches both, the wall alone counts.
    if (colliderWall) {
        velocity.x = -prevVelocity.x;
        direction = Opposite(direction);
    } else if (colliderRoof) {
        velocity = {prevVelocity.x, -prevVelocity.y};
    } else {
        return;
    }
    Action_PlaySoundUninterruptable(sfxBoostRebound);
}

void AssistZeriv::LeaveTrail() {
    const Ref<BoostFlameTrail> trail = BoostFlameTrail::SpawnBehind(*this, position + Scatter(24));
    trail->object->Get<SpriteRenderer>()->sortingOrder = kInFrontOfBoss;
}

void AssistZeriv::BurstOnEye() {
    Burst(kInFrontOfBoss);
    // Sends her up a little before she falls, whichever way she was flying: 12 becomes 8, and -12
    // becomes 5.
    velocity.y = velocity.y <= 0 ? velocity.y / 4 + 8 : velocity.y - 4;
    hitStun = 0;
    if (flame) flame->Despawn();
    Action_StopVoice();
    SetPlayerAnimation("Jumping", kAfterBurst);
    state = &AssistZeriv::State_Jumping;
    Caller().waitingForAssist = false;
}

void AssistZeriv::State_Jumping() {
    MoveInAir(Steering::Ignored);
    Process360Movement();
    LeaveIfBelowArena();
}

void AssistZeriv::AttackStats_Idle() {
    SetAttackValues({.hitstun = 4, .power = 2, .enemyInvTime = 5, .sfx = HXAudio::SFX_HIT_MEDIUM});
}

void AssistZeriv::AttackStats_Dragonboost() {
    SetAttackValues(
        {.hitstun = 4, .power = 5, .enemyInvTime = 6, .leastKnockback = 4.5f, .sfx = HXAudio::SFX_HIT_HEAVY});
}

[[maybe_unused]] static const bool assistZerivJoinsEventHiding =
    EventHiding::Join({.order = 3, .classID = &AssistZeriv::classID});

}  // namespace headlong
