/*
 * Turns a move into the values that a hero's next blow carries. The `AttackStats_` methods each
 * name a move, whose row is worked out from the hero's motion at that moment and then stored in
 * the attack fields. Later changes of speed or direction have no effect until one of them is
 * called again.
 */
#include "engine/animation/animator.hpp"
#include "game/player/hx_player.hpp"

namespace headlong {

void HXPlayer::SetAttack(const AttackValues& values) {
    attackHitstun = values.hitstun;
    // Only the power is scaled, with the modifier as it stands at this call.
    attackPower = values.power * GetAttackModifier();
    attackEnemyInvTime = values.enemyInvTime;
    attackKnockback = values.knockback;
    attackSfx = values.sfx;
}

// For the hair whip, a last-frame speed of 4 throws at 6, while 2 would give 3 and is raised to
// the least of 4.5. A clip speed of 2 cuts its invincibility of 5 to 2.5, so that speed must not
// be 0.
void HXPlayer::SetAttack(AttackMove move) {
    SetAttack(AttackRow(move, Striker::Hero,
                        {.prevVelocity = prevVelocity,
                         .velocityX = velocity.x,
                         .direction = direction,
                         .onGround = onGround,
                         .clipSpeed = animator->speed}));
}

// The rows themselves are shared with the rivals.
void HXPlayer::AttackStats_Idle() {
    SetAttack(AttackMove::Idle);
}
void HXPlayer::AttackStats_HairWhip() {
    SetAttack(AttackMove::HairWhip);
}
void HXPlayer::AttackStats_Dragonboost() {
    SetAttack(AttackMove::Dragonboost);
}
void HXPlayer::AttackStats_Divekick() {
    // Last frame's velocity of (6, -8) becomes a throw of (3, -8), with no least speed.
    SetAttack(AttackMove::Divekick);
}
void HXPlayer::AttackStats_Blink() {
    // The factor is so small that the least of 4.5 holds up to a speed of 12; 16 gives 6.
    SetAttack(AttackMove::Blink);
}
void HXPlayer::AttackStats_VadodPunch() {
    SetAttack(AttackMove::VadodPunch);
}
void HXPlayer::AttackStats_VadodWildClaw() {
    SetAttack(AttackMove::VadodWildClaw);
}
void HXPlayer::AttackStats_VadodAttackUp() {
    SetAttack(AttackMove::VadodAttackUp);
}
void HXPlayer::AttackStats_VadodAttackDown() {
    SetAttack(AttackMove::VadodAttackDown);
}
void HXPlayer::AttackStats_VadodRoll() {
    SetAttack(AttackMove::VadodRoll);
}
void HXPlayer::AttackStats_DadazGroundAttack() {
    SetAttack(AttackMove::DadazGroundAttack);
}
void HXPlayer::AttackStats_DadazAirAttack() {
    SetAttack(AttackMove::DadazAirAttack);
}
void HXPlayer::AttackStats_RerirNeutral() {
    SetAttack(AttackMove::RerirNeutral);
}
void HXPlayer::AttackStats_RerirForward() {
    SetAttack(AttackMove::RerirForward);
}
void HXPlayer::AttackStats_RerirUp() {
    // The lift joins the halved rise: 4 gives 2 + 7 = 9.
    SetAttack(AttackMove::RerirUp);
}
void HXPlayer::AttackStats_RerirDown() {
    SetAttack(AttackMove::RerirDown);
}
void HXPlayer::AttackStats_Cyclone() {
    // The strength comes from last frame's speed, but the side from the current one.
    SetAttack(AttackMove::Cyclone);
}

}  // namespace headlong
