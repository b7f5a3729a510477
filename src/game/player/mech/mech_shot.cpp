#include "game/player/mech/mech_shot.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kTerrainRadius = 10;
constexpr float kEnemyInvincibility = 2;

}  // namespace

DESCRIBE_CLASS(MechShot, HXBaseObject) {
    FIELDS(hbTouch, sfxExplode);
}

void MechShot::ObjectCreated() {
    HXBaseObject::ObjectCreated();
    activationMode = ALWAYS_ACTIVE;
    collision = enemyCollision = ignoreTerrain = false;
}

void MechShot::Advance() {
    position += velocity * StageTime::deltaTime;
    attackKnockback = velocity / 2.0f;
}

bool MechShot::BurnFuse() {
    if (explodeTimer <= -1) return false;
    explodeTimer -= StageTime::deltaTime;
    return explodeTimer < 0;
}

bool MechShot::HasStruckSomething() const {
    return enemyCollision ||
           (!ignoreTerrain && HXCollision::CheckTerrainCircleThroughPlatforms(*this, kTerrainRadius));
}

DamageResult MechShot::Strike(HXBaseEnemy& enemy) {
    if (enemyCollision || faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(*this, hbTouch);
    if (!contact) return NO_DAMAGE;
    enemyCollision = true;
    if (contact == ON_WEAKPOINT) ignoreTerrain = true;
    return enemy.TakeHit(contact, {.from = position,
                                   .damage = attackPower,
                                   .invincibility = kEnemyInvincibility,
                                   .knockback = attackKnockback,
                                   .endsPacifism = true,
                                   .hitSfx = HXAudio::SFX_HIT_MEDIUM});
}

}  // namespace headlong
