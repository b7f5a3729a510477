#include "engine/animation/animator.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"

namespace headlong {
namespace {

constexpr int kLight = HXAudio::SFX_HIT_LIGHT;
constexpr int kMedium = HXAudio::SFX_HIT_MEDIUM;
constexpr int kHeavy = HXAudio::SFX_HIT_HEAVY;
constexpr int kDeep = HXAudio::SFX_HIT_DEEP;

}  // namespace

void HXPlayer::SetAttack(const AttackValues& values) {
    attackHitstun = values.hitstun;
    attackPower = values.power * GetAttackModifier();
    attackEnemyInvTime = values.enemyInvTime;
    attackKnockback = values.knockback;
    attackSfx = values.sfx;
}

Vec2 HXPlayer::Knockback(float speedFactor, float least, float extra) const {
    return {Facing() * Max(Abs(speedFactor * prevVelocity.x) + extra, least), prevVelocity.y / 2};
}

// Each row: her own hit stun, power, the enemy's invincibility, knockback and sound.
// clang-format off
void HXPlayer::AttackStats_Idle()              { SetAttack({4, 2, 5 / animator->speed, {}, kMedium}); }

void HXPlayer::AttackStats_HairWhip()          { SetAttack({4, 3, 5 / animator->speed, Knockback(1.5f, 4.5f), kMedium}); }
void HXPlayer::AttackStats_Dragonboost()       { SetAttack({4, 4, 6, Knockback(1.5f, 4.5f), kHeavy}); }
void HXPlayer::AttackStats_Divekick()          { SetAttack({4, 2, 6 / animator->speed, prevVelocity * Vec2(0.5f, 1), kMedium}); }
void HXPlayer::AttackStats_Blink()             { SetAttack({0, 8, 10, Knockback(0.375f, 4.5f), kMedium}); }

void HXPlayer::AttackStats_VadodPunch()        { SetAttack({4, 3, 5 / animator->speed, Knockback(1.5f, 4.5f), kMedium}); }
void HXPlayer::AttackStats_VadodWildClaw()     { SetAttack({5, 5, 6 / animator->speed, Knockback(1.5f, 4.5f, 1.5f), kMedium}); }
void HXPlayer::AttackStats_VadodAttackUp()     { SetAttack({4, 5, 20 / animator->speed, Knockback(1.5f, 4.5f) + Vec2(0, 2), kMedium}); }
void HXPlayer::AttackStats_VadodAttackDown()   { SetAttack({5, 5, 20 / animator->speed, Knockback(1.5f, 4.5f, 3), kDeep}); }
void HXPlayer::AttackStats_VadodRoll()         { SetAttack({3, 2, 6, Knockback(1.5f, 6), kDeep}); }

void HXPlayer::AttackStats_DadazGroundAttack() { SetAttack({4, 4, 5 / animator->speed, Knockback(1.5f, 4.5f), kMedium}); }
void HXPlayer::AttackStats_DadazAirAttack()    { SetAttack({2, 2, 2, Knockback(1.5f, 4.5f), kDeep}); }

void HXPlayer::AttackStats_RerirNeutral()      { SetAttack({4, 4, 5 / animator->speed, Knockback(1.5f, 4.5f), kMedium}); }
void HXPlayer::AttackStats_RerirForward()      { SetAttack({4, 6, 5 / animator->speed, Knockback(1.5f, 7), kMedium}); }
void HXPlayer::AttackStats_RerirUp()           { SetAttack({3, 3, 4 / animator->speed, Knockback(1, 4.5f) + Vec2(0, 7), kLight}); }
void HXPlayer::AttackStats_RerirDown()         { SetAttack({5, 10, 10 / animator->speed, Knockback(1, 4.5f) - Vec2(0, 10), kHeavy}); }
// clang-format on

/// It throws the way that she moves, not the way that she faces.
void HXPlayer::AttackStats_Cyclone() {
    const Vec2 knockback = Knockback(1.5f, 1.5f);
    SetAttack({3, 2, 6, {Abs(knockback.x) * Sign(velocity.x), onGround ? 0 : knockback.y}, kLight});
}

}  // namespace headlong
