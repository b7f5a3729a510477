/*
 * Drives the fight as a cycle of four states: stand, roll, surf and throw, then stand again. They
 * share `genericTimer`, so the value one state leaves in it sets how long the next one waits, and
 * a negative value lengthens the wait. `hasShield` picks clips and decides whether a roll leads
 * into a surf, while `nextAttack` carries a pending throw from the wall to the landing. The throw
 * comes from a clip event, and the shield itself sets `hasShield` again when it is back. Each
 * state ends its tick early, before advancing the timer, when `InteractWithObjects` returns true.
 */
#include "game/rivals/gudor/player_boss_gudor.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/vadod/warp_effects.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kThinkTicks = 60;  ///< Standing, before the next roll.
constexpr float kRollWindUp = 30;
constexpr float kRollSpeed = 8;
constexpr float kBounceSpeed = 8;
constexpr float kRollTicks = 240;
constexpr float kSlamShake = 15;
constexpr float kSurfPush = 0.05f;  ///< Of ground speed a tick, up to `kSurfTop`.
constexpr float kSurfTop = 15;
constexpr float kSurfTurnsFor = 30;  ///< Ticks in which a wall only turns the surf; after, it throws him.
constexpr float kThrownOffRise = 8;
constexpr float kAfterSurf = -40;
constexpr float kThrowLeast = 5;
constexpr float kRestAfterThrow = -30;  ///< While he is above `phaseBHealth`; below it, none.
constexpr float kShieldAhead = 24;
constexpr float kFirstShieldTicks = 60;  ///< Of bouncing, before `phaseBHealth`.
constexpr float kAllyReach = 5000;

}  // namespace

DESCRIBE_CLASS(PlayerBossGudor, PlayerBoss) {
    FIELDS(shotVelocityX, shotDuration, phaseBHealth, sfxSlam, sfxRoll, sfxWallBounce, sfxWallBounceBig);
    EVENTS(Action_ThrowShield);
}

void PlayerBossGudor::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    CheckClips(where, {"ShieldFightStance", "FightStance", "ShieldRolling", "Rolling", "TopSpeed"}, false);
    CheckClips(where, {"ShieldThrow_Start"}, true);
    const Ref<Animator> clips = object->Get<Animator>();
    const AnimatorController* controller = clips ? clips->Controller().Get() : nullptr;
    const int throwing = controller ? controller->FindState("ShieldThrow_Start") : -1;
    // A missing state gives -1, which must not be used as an index. The event matters because
    // nothing else here clears `hasShield`.
    if (throwing >= 0) {
        const std::vector<ClipEvent>& events = controller->states[throwing].events;
        const bool throws = std::any_of(events.begin(), events.end(), [](const ClipEvent& event) {
            return event.method == "Action_ThrowShield";
        });
        if (!throws)
            where.Report("\"ShieldThrow_Start\" needs an `Action_ThrowShield` event, or he keeps his shield");
    }
    if (shotVelocityX <= 0)
        where.Report("`shotVelocityX` must be above 0, or his shield drops where he stands");
    if (shotDuration <= 0) where.Report("`shotDuration` must be above 0");
}

void PlayerBossGudor::Begin() {
    hasShield = true;
    Rival::Begin();
}

void PlayerBossGudor::OnActivation(bool /*byTheHero*/) {
    hasShield = true;
    onGround = true;
}

void PlayerBossGudor::OnBlocked() {
    HXAudio::PlaySfx(sfxShieldBlock);
}

void PlayerBossGudor::Action_FacePlayer() {
    Ref<HXBaseObject> target = targetPlayer.Get();
    if (Role() == RivalRole::Ally) {
        target = targetToPursue ? targetToPursue
                                : Ref<HXBaseObject>(HXStage::FindNearestEnemy(*this, kAllyReach, "Player"));
    }
    // Directly above or below the target he keeps his facing; the comparison after it would
    // otherwise turn him right.
    if (!target || target->position.x == position.x) return;
    direction = target->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
}

// He stands behind his shield, facing the hero, and then rolls; after a surf, he throws the shield instead.
void PlayerBossGudor::State_SelectAttack() {
    if (InteractWithObjects()) return;
    Process360Movement();
    Action_FacePlayer();
    // Released before `ApplyGroundForces` is told to obey steering, so that no held direction
    // moves him while he stands.
    input.left = input.right = false;
    if (onGround) {
        groundVel = 0;
        ApplyGroundForces(Steering::Obeyed);
        angle = groundAngle;
        SetPlayerAnimation(hasShield ? "ShieldFightStance" : "FightStance");
        // Tested on the ground, so a throw ordered at the wall waits until he has landed.
        // `genericTimer` is not reset here and runs on into the throw.
        if (nextAttack == 1) {
            state = &PlayerBossGudor::State_ShieldThrow;
            Action_PlayVoiceArray("Attack");
            nextAttack = 0;
        } else if (genericTimer > kThinkTicks) {
            genericTimer = 0;
            state = &PlayerBossGudor::State_Bouncing;
            HXAudio::PlaySfx(sfxRoll);
            // Leaves before the increment at the end, so the wind-up starts from exactly 0.
            return;
        }
    } else {
        MoveInAir(Steering::Ignored);
        SetPlayerAnimation("ShieldRolling");
    }
    genericTimer += HXStage::deltaTime;
}

// Curled up, he winds up on the spot, then bounds forward, shaking the ground at each landing.
void PlayerBossGudor::State_Bouncing() {
    if (InteractWithObjects()) return;
    SetPlayerAnimation(hasShield ? "ShieldRolling" : "Rolling");
    // Wind-up ticks return before any movement, which holds him in place. The timer is not reset
    // when he sets off, so the 240 ticks of a roll include these 30.
    if (genericTimer < kRollWindUp) {
        genericTimer += HXStage::deltaTime;
        if (genericTimer >= kRollWindUp) Roll();
        return;
    }
    Process360Movement();
    genericTimer += HXStage::deltaTime;
    if (onGround) return BounceOnLanding();
    ApplyGravityForce();
    // One rebound a hop: the flag stays up until he lands. `direction` turns along with the speed,
    // as the next hop is launched from `Facing()`.
    if (colliderWall && !wallBounceFlag) {
        velocity.x = -prevVelocity.x;
        direction = Opposite(direction);
        HXAudio::PlaySfx(sfxWallBounce);
        wallBounceFlag = true;
    }
}

void PlayerBossGudor::Roll() {
    onGround = false;
    velocity = {Facing() * kRollSpeed, kBounceSpeed};
    if (const Ref<VadodSpin> spin = VadodSpin::Spawn(-100, -100)) spin->parentObject = this;
}

void PlayerBossGudor::BounceOnLanding() {
    wallBounceFlag = false;
    // Checked on landing, so a roll cannot end in mid-air and may outlast its 240 ticks by part of
    // a hop. The last landing makes no shockwave.
    if (genericTimer >= kRollTicks) {
        // Gives a surf its full spell of harmless walls, or a stand its full wait.
        genericTimer = 0;
        // Read at this moment: a shield that came back during the roll leads straight into a surf.
        state = hasShield ? HXObjectState(&PlayerBossGudor::State_ShieldSurf)
                          : HXObjectState(&PlayerBossGudor::State_SelectAttack);
        return;
    }
    onGround = false;
    velocity = {Facing() * kRollSpeed, kBounceSpeed};
    Slam();
}

void PlayerBossGudor::Slam() {
    // Placed at his feet, half his height below his centre. The shake and the sound follow even if
    // no wave could be spawned.
    if (const Ref<SmallShockwave> wave = SmallShockwave::Spawn(position.x, position.y - halfHeight)) {
        wave->angle = angle;
        wave->SetScale({Facing(), 1, 1});
        wave->faction = faction;
    }
    HXCamera::Shake(kSlamShake);
    HXAudio::PlaySfx(sfxSlam);
}

// Riding his shield, faster and faster: a wall turns him early on, and later throws him off.
void PlayerBossGudor::State_ShieldSurf() {
    if (InteractWithObjects()) return;
    Process360Movement();
    genericTimer += HXStage::deltaTime;
    SetPlayerAnimation("TopSpeed");
    // Speed grows by 0.05 a tick towards the side he faces, so going from rest to 15 takes 300
    // ticks. No time limit ends the surf; a wall does.
    groundVel = direction == FACING_RIGHT ? Min(groundVel + kSurfPush * HXStage::deltaTime, kSurfTop)
                                          : Max(groundVel - kSurfPush * HXStage::deltaTime, -kSurfTop);
    if (!colliderWall) return;
    // The timer keeps running through a turn, so all the turns must fall within the same first 30
    // ticks.
    if (genericTimer <= kSurfTurnsFor) {
        groundVel = -prevGroundVel;
        direction = Opposite(direction);
        return;
    }
    SurfIntoWall();
}

void PlayerBossGudor::SurfIntoWall() {
    onGround = false;
    // Thrown back at half the speed he came in with: surfing right at 10, he leaves at -5, rising
    // at 8.
    velocity = {prevGroundVel * -0.5f, kThrownOffRise};
    SetPlayerAnimation("ShieldRolling");
    state = &PlayerBossGudor::State_SelectAttack;
    nextAttack = 1;
    // Starting at -40, the count needs 46 ticks at one a tick to pass `kThrowLeast`. His fall uses
    // up part of that, so a long fall shortens the least time spent throwing.
    genericTimer = kAfterSurf;
    HXAudio::PlaySfx(sfxWallBounceBig);
}

void PlayerBossGudor::State_ShieldThrow() {
    if (InteractWithObjects()) return;
    Process360Movement();
    SetPlayerAnimation("ShieldThrow_Start");
    genericTimer += HXStage::deltaTime;
    // Both must hold: enough time on the shared timer, and the clip at the point that `ClipAt(1)`
    // asks for.
    if (genericTimer <= kThrowLeast || !ClipAt(1)) return;
    state = &PlayerBossGudor::State_SelectAttack;
    // From -30 he stands for about 90 ticks before rolling, from 0 about 60. Health equal to
    // `phaseBHealth` already counts as the later phase.
    genericTimer = health > phaseBHealth ? kRestAfterThrow : 0;
}

// Called by the event in "ShieldThrow_Start". If no shield can be spawned he keeps `hasShield`,
// and his next roll leads to a surf again.
void PlayerBossGudor::Action_ThrowShield() {
    const Ref<GudorShield> shield = GudorShield::Spawn(position + Vec2(Facing() * kShieldAhead, 0));
    if (!shield) return;
    shield->parentObject = this;
    // Sent off level; its own gravity then brings it down to the first bounce.
    shield->velocity = {Facing() * shotVelocityX, 0};
    shield->explodeTimer = health > phaseBHealth ? kFirstShieldTicks : shotDuration;
    shield->collisionLayer = collisionLayer;
    hasShield = false;
}

}  // namespace headlong
