#include "game/boss_forms/eclipse_armour/eclipse_armour.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(EclipseArmour, BossBase) {
    FIELDS(lungeRange, sfxSlam);
    EVENTS(Action_FaceTarget, Action_WarnSlam, Action_Lunge, Action_Slam, Action_Stand);
}

void EclipseArmour::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (!childWeakpoint) {
        where.Report("the armour is hurt only through its weak point: it needs a `childWeakpoint`");
    } else if (childWeakpoint->health < health) {
        where.Report("its weak point's health must cover the armour's, or the armour cannot be beaten");
    }
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller() || clips->Controller()->FindState("KO") < 0)
        where.Report("its clips need \"KO\", which it shows as it blows apart");
    if (clips && clips->Controller() && clips->Controller()->FindState("Fight") < 0)
        where.Report("its clips need \"Fight\", whose events lunge and slam");
}

// Asleep it stands still: its clip would rear and slam at nobody, under its sign, before the hero has come
// near, and a newcomer would take its stir for her own.
void EclipseArmour::SetUp() {
    handedOver = activationMode == NEVER_ACTIVE;
    if (animator) animator->speed = 0;
}

// A hero who has just beaten the form before it may stand anywhere on the floor; it does not wait for them to
// come near.
bool EclipseArmour::ReadyToFight() const {
    return handedOver || BossBase::ReadyToFight();
}

// Woken by the form before it, it may wake with the hero inside it: the hero waiting where that form fell,
// for a card that does not come. So it holds its touch and its clip until it has risen, and then shows where
// it will hurt. Alone it wakes only for a hero who comes near, who stands clear of it.
void EclipseArmour::EnterFight() {
    Action_FaceTarget();
    if (animator) {
        animator->Play("Fight");
        animator->speed = 0;
    }
    genericTimer = 0;
    striking = false;
    state = &EclipseArmour::State_Rise;
    if (!handedOver) return;
    // Its body's box at rest, either way it faces.
    const float halfWidth = Max(-hbBlock.left, hbBlock.right);
    AttackWarning{.parent = object,
                  .size = {2 * halfWidth, hbBlock.Height()},
                  .ticks = kRiseTicks,
                  .snap = false,
                  .left = true,
                  .right = true,
                  .at = position + Vec2(0, (hbBlock.top + hbBlock.bottom) / 2)}
        .Show();
}

void EclipseArmour::State_Rise() {
    genericTimer += HXStage::deltaTime;
    InteractWithObjects();
    ShaderUpdate();
    if (IsKnockedOut()) return;
    UpdatePhysics();
    if (genericTimer < kRiseTicks) return;
    Action_FaceTarget();
    if (animator) {
        animator->speed = 1;
        animator->Play("Fight");
    }
    state = &EclipseArmour::State_Fight;
}

void EclipseArmour::State_Fight() {
    InteractWithObjects();
    ShaderUpdate();
    if (IsKnockedOut()) return;
    groundVel = MoveTowards(groundVel, 0, kLungeBraking * HXStage::deltaTime);
    UpdatePhysics();
    // It lunges no further than the floor of its fight.
    const float reach = Clamp(position.x, start.x - lungeRange, start.x + lungeRange);
    if (reach != position.x) {
        position.x = reach;
        groundVel = 0;
    }
}

void EclipseArmour::Action_FaceTarget() {
    if (targetPlayer) direction = targetPlayer->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
}

// The floor before it, from where it stands to where the lunge and the gauntlet end.
void EclipseArmour::Action_WarnSlam(float ticks) {
    const float reach = kLungeLength + kGauntletReach;
    AttackWarning{.parent = object,
                  .size = {reach, kSlamSignHeight},
                  .ticks = ticks,
                  .snap = false,
                  .left = true,
                  .right = true,
                  .at = position + Vec2(Facing() * reach / 2, 0)}
        .Show();
}

void EclipseArmour::Action_Lunge(float speed) {
    groundVel = Facing() * speed;
    striking = true;
}

void EclipseArmour::Action_Slam() {
    ScreenShake(kSlamShake);
    PlaySound(sfxSlam);
}

}  // namespace headlong
