/*
 * Drives a spitter whose life is that of its weakpoint: State_Default copies the weakpoint's
 * health and starts the death when it runs out, and ShaderUpdate copies its flash. Turning,
 * warning and spitting are exposed as events and not called by the state. The weakpoint also
 * places the mouth, so it must be set before the first State_Default or gas shot.
 */
#include "game/enemies/turrets/bonespitter.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Vec2 kWarningBox{64, 64};
constexpr float kSpitWarningTicks = 40;
constexpr float kGasWarningTicks = 200;
constexpr float kFaceRange = 1000;

}  // namespace

DESCRIBE_CLASS(Bonespitter, EnemyBase) {
    FIELDS(projectileAnimator, weakpoint, sfxGas, sfxGasHit);
    EVENTS(FaceTarget, Action_Warning, Action_PoisonGas);
}

void Bonespitter::State_Default() {
    // Damage is taken by the weakpoint, so this copy is overwritten on each tick of the state.
    health = weakpoint->health;
    if (health <= 0) {
        flash.Hit();
        HXAudio::PlaySfx(sfxKO);
        state = &Bonespitter::State_Death;
        activationMode = ALWAYS_ACTIVE;
        // Set before InteractWithObjects, so the dying body already has its death invincibility
        // when hits are checked this tick. The option must hold a value, as it is read unchecked.
        invincibility = *kEnemy.killInvincibility;
        genericTimer = 0;
    }
    InteractWithObjects();
}

void Bonespitter::ShaderUpdate() {
    // The copy goes before the base update, which then draws the body's flash in time with the
    // weakpoint's.
    if (weakpoint) flash.time = weakpoint->flash.time;
    RegularEnemy::ShaderUpdate();
}

void Bonespitter::FaceTarget() {
    if (const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kFaceRange)) {
        // A player exactly level in x counts as being to the left.
        direction = position.x < player->position.x ? FACING_RIGHT : FACING_LEFT;
    }
}

void Bonespitter::Action_Warning() {
    AttackWarning{.parent = object, .size = kWarningBox, .ticks = kSpitWarningTicks, .everyEdge = true}
        .Show();
}

void Bonespitter::Action_PoisonGas() {
    // As an event this can arrive outside the state's own tick, so it checks for registration
    // itself.
    if (!HXStage::objectsRegistered) return;
    const Vec2 mouth = Vec2(weakpoint->object->Position()) - Vec2(0, kMouthBelow);
    // With terrain at the mouth the shot is dropped without a sound, so gas does not start inside
    // a wall.
    if (HXCollision::CheckTerrainCircle(mouth, collisionLayer, kMouthReach)) return;
    const float facing = SignOf(direction);
    const Ref<ProjectileBasic> gas = SpawnShot({.at = mouth + Vec2(kMouthReach * facing, 0),
                                                .velocity = {kGasSpeed * facing, -kGasSpeed},
                                                .direction = direction,
                                                .look = projectileAnimator,
                                                .ending = HXExplodeType::SMOKEBLAST,
                                                .sfxExplode = sfxGasHit,
                                                .owner = this,
                                                .faction = faction,
                                                .element = HXResources::ELEMENT_WOOD});
    if (gas) {
        gas->numberOfRebounds = kGasRebounds;
        // This warning is attached to the gas and travels with it, unlike the one before the spit,
        // which stays on the body.
        AttackWarning{.parent = gas->object, .size = kWarningBox, .ticks = kGasWarningTicks}.Show();
    }
    HXAudio::PlaySfx(sfxGas);
}

void Bonespitter::EndDeath() {
    animator->SetEnabled(false);
    // The parts are dismantled while the object still exists; destroying it comes last.
    HXStage::DismantleBoss(*object);
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
