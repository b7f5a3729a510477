/*
 * Keeps a double in step with its hero. Summon spawns or renews one, and each Tick slides it
 * sideways, copies the hero's pose and place in its clip, mirrors the tail and takes over the
 * hero's attack values. shadowTimer and xOffset drive its life: it moves out while time is left,
 * comes back once the time is up, and goes at offset zero. Hero and double hold each other through
 * playerShadowCurrent and parentObject, and RequestDestroy undoes both links.
 */
#include "game/rivals/shadow/player_shadow.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/player/player_seams.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBehindTheHero = 2;  ///< Of depth.

const FillsDamageSlot<PlayerShadow> check(DamageSlot::PlayerBosses, PlayerBoss::DamageCheck_PlayerBosses,
                                          SlotRank::Shadow);

// The lambda runs for its side effect during static initialisation, which hooks Summon into
// playerSeams; the bool only gives it something to initialise.
const bool plugsIn = [] {
    playerSeams.summonShadow = PlayerShadow::Summon;
    return true;
}();

}  // namespace

DESCRIBE_CLASS(PlayerShadow, PlayerBoss) {
    FIELDS(spawnTime, distance);
}

void PlayerShadow::Summon(HXPlayer& player) {
    if (const Ref<PlayerShadow> shadow = player.playerShadowCurrent.As<PlayerShadow>()) {
        // Only the clock restarts. xOffset stays as it is, so a double already on its way back
        // turns outward again from where it stands.
        shadow->shadowTimer = 0;
        return;
    }
    const Ref<PlayerShadow> shadow = Spawn(player.position);
    if (!shadow) return;
    shadow->animator->SetController(player.animator->Controller());
    shadow->currentAnimation.clear();
    shadow->faction = player.faction;
    shadow->parentObject = &player;
    player.playerShadowCurrent = shadow;
}

// Its one child part copies the hero's: the base makes it, and it is both the tail and what shows the hero's.
void PlayerShadow::Begin() {
    Rival<PlayerShadow>::Begin();
    if (tail) childSpriteRenderer = tail->object->Get<SpriteRenderer>();
}

void PlayerShadow::ObjectCreated() {
    PlayerBoss::ObjectCreated();
    shadowTimer = xOffset = 0;
    parentObject = nullptr;
    hbAttack.enabled = false;
    activationMode = ALWAYS_ACTIVE;
    if (childSpriteRenderer) childSpriteRenderer->sprite = nullptr;
}

void PlayerShadow::RequestDestroy() {
    if (dadazShieldCurrent) dadazShieldCurrent->RequestDestroy();
    // The hero's link is cleared only if it still names this double, so a newer one is not
    // dropped.
    if (parentObject && parentObject->playerShadowCurrent.Get() == this)
        parentObject->playerShadowCurrent = nullptr;
    parentObject = nullptr;
    Despawn();
}

void PlayerShadow::Tick() {
    invincibility = kHeldInvincibility;
    if (!parentObject) {
        hbAttack.enabled = false;
        return RequestDestroy();
    }
    // MoveTowards stops exactly on its target, so this equality is reached. A fresh double is at
    // offset 0 too, but its timer is still below spawnTime.
    if (shadowTimer >= spawnTime && xOffset == 0) {
        hbAttack.enabled = false;
        return RequestDestroy();
    }
    Slide();
    FollowHero();
    MirrorTail();
    const HXPlayer& hero = *parentObject;
    attackHitstun = hero.attackHitstun;
    attackEnemyInvTime = hero.attackEnemyInvTime;
    attackKnockback = hero.attackKnockback;
    attackPower = hero.attackPower;
}

void PlayerShadow::LateTick() {
    HXBaseObject::LateTick();
}

// Out to the side that the hero faces, and through the hero when it turns; back in once its time is up.
void PlayerShadow::Slide() {
    const float step = kSlideSpeed * HXStage::deltaTime;
    if (shadowTimer < spawnTime) {
        shadowTimer += HXStage::deltaTime;
        // If the hero turns while the double is 64 out, the target flips to -64: 128 pixels at 8 a
        // tick, so 16 ticks to cross.
        xOffset = MoveTowards(xOffset, parentObject->Facing() * distance, step);
    } else {
        xOffset = MoveTowards(xOffset, 0, step);
    }
}

void PlayerShadow::FollowHero() {
    const HXPlayer& hero = *parentObject;
    scale.x = xOffset >= 0 ? 1 : -1;
    object->SetLocalScale({scale.x, scale.y, 1});
    angle = hero.angle;
    position = hero.position + Direction(hero.angle) * xOffset;
    object->SetPosition(Vec3(position, hero.object->Position().z + kBehindTheHero));

    // A move starts where the hero is in it, so the double is never a step behind.
    const float at = hero.animator->NormalizedTime();
    SetPlayerAnimation(hero.animator->StateName(), {at, at});
    animator->speed = hero.animator->speed;
    if (spriteRenderer && hero.render) spriteRenderer->sortingOrder = hero.render->sortingOrder;
}

void PlayerShadow::MirrorTail() {
    const HXPlayer& hero = *parentObject;
    if (!tail || !childSpriteRenderer || !hero.childSprite) return;
    const Object& heroTail = *hero.childSprite->object;
    const Ref<SpriteRenderer> heroTailLook = heroTail.Get<SpriteRenderer>();
    // With the hero's tail hidden or without a renderer the sprite is cleared, or the last one
    // copied would stay on show.
    childSpriteRenderer->sprite = heroTail.IsActive() && heroTailLook ? heroTailLook->sprite : nullptr;
    const Vec3 at = heroTail.LocalPosition();
    tail->xOffset = at.x;
    tail->yOffset = at.y;
    tail->zOffset = at.z;
    tail->angle = heroTail.LocalAngle();
}

}  // namespace headlong
