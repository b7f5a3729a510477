#include "game/runtime/damage/boss_weakpoint.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/render/renderer.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kLongestFlash = 3;
constexpr float kFreezeDamage = 10;  ///< What it takes instead of freezing.
/// Ticks of invincibility above which it shows shut: a flinch's, not the few ticks after each blow.
constexpr float kShutAbove = 30;

}  // namespace

DESCRIBE_CLASS(BossWeakpoint, HXBaseEnemy) {
    FIELDS(parentObject, sfxBlock, sfxKO, glow);
}

void BossWeakpoint::Begin() {
    initialHealth = health;
    render = object->GetInParents<Renderer>();
    StageObject::Begin();
}

void BossWeakpoint::Tick() {
    if (!StageTime::objectsRegistered || StageTime::IsPaused()) return;
    if (invincibility > 0) invincibility -= StageTime::deltaTime;
    if (!KO) {
        React(DamageCheck());
        health = Max(health, 0);
        TransferDamageToParentObject();
    }
    UpdateFlash();
    if (glow) glow->SetActive(IsOpen());
}

bool BossWeakpoint::IsOpen() const {
    return !KO && hbWeakpoint.enabled && invincibility <= kShutAbove;
}

void BossWeakpoint::React(DamageResult result) {
    switch (result) {
        case DAMAGED:
            flash.Hit();
            // By index, since an action may add or remove actions.
            for (size_t i = 0; i < damageActions.size(); ++i) HXObjectState(damageActions[i]).Run(*this);
            break;
        case KILLED: KnockOut(); break;
        // Armour of its own clinks as a boss's does, unless it has a sound of its own.
        case BLOCKED: HXAudio::PlaySfx(sfxBlock ? sfxBlock : HXAudio::GetSfx(HXAudio::SFX_BLOCK)); break;
        case FROZEN:
            health -= kFreezeDamage;
            if (health <= 0) {
                badgeRerir = true;
                KnockOut();
            }
            HXAudio::PlaySfx(HXAudio::SFX_HIT_DEEP);
            break;
        case NO_DAMAGE: break;
    }
}

void BossWeakpoint::KnockOut() {
    flash.Hit();
    HXAudio::PlaySfx(sfxKO);
    KO = true;
}

DamageResult BossWeakpoint::ApplyDamageDirectly(const DirectDamage& direct) {
    if (KO) return NO_DAMAGE;
    const DamageResult result = HXBaseEnemy::ApplyDamageDirectly(direct);
    if (!badgePacifist && parentObject) parentObject->badgePacifist = false;
    if (result == KILLED) KnockOut();
    if (result == DAMAGED) flash.Hit();
    health = Max(health, 0);
    if (result) TransferDamageToParentObject();
    return result;
}

void BossWeakpoint::TransferDamageToParentObject() {
    if (!parentObject || parentObject == this) return;
    if (!badgePacifist) parentObject->badgePacifist = false;
    if (health < initialHealth) {
        parentObject->health -= initialHealth - health;
        initialHealth = health;
    }
    // Down, its boss takes nothing more from it, however much it had left over its boss's health.
    if (parentObject->health <= 0) health = initialHealth = 0;
}

// A flinch's long flash tells its boss that it fights on (`BossBase::HeldByAHit`); on the weak point itself
// only a blow's shows, and the long one waits there for the next blow.
void BossWeakpoint::UpdateFlash() {
    if (!render) return;
    flash.Step(render, HXResources::material[HXResources::MATERIAL_LOWFLASH], flash.time < kLongestFlash);
}

}  // namespace headlong
