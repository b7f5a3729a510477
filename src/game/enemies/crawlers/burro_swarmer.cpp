#include "game/enemies/crawlers/burro_swarmer.hpp"

#include "engine/content/description.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/collision/hx_collision.hpp"

namespace headlong {

DESCRIBE_CLASS(BurroSwarmer, EnemyBase) {
    FIELDS(hbTouch, multiHit);
}

void BurroSwarmer::Begin() {
    startHealth = health;
    RegularEnemy::Begin();
}

void BurroSwarmer::State_Fly() {
    if (HXPlayer::IsRegistered()) {
        for (HXPlayer& player : HXPlayer::Active()) {
            if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
            if (player.invincibilityTime <= 0) {
                Grind(player, kDamage);
            } else if (CanGrind(player)) {
                Grind(player, kGrindDamage);
                player.invincibilityTime = 0;  // so that its damage step takes this hit
            }
        }
    }
    InteractWithObjects();
}

bool BurroSwarmer::CanGrind(const HXPlayer& player) const {
    const bool standingOrHurt = player.state == &HXPlayer::State_Hurt ||
                                player.state == &HXPlayer::State_Ground ||
                                player.state == &HXPlayer::State_InAir;
    return multiHit && player.invincibilityTime <= kGrindWindow && player.health > 0 && standingOrHurt;
}

void BurroSwarmer::Grind(HXPlayer& player, float damage) const {
    player.superArmor = false;
    player.superArmorTimer = 0;
    if (!player.IsGuarding()) player.hitStun = kHitStun;
    const Vec2 push = Direction(angle) * kKnockback;
    PendingHurt{.damage = damage,
                .rule = PendingHurt::ADD,
                .element = HXResources::ELEMENT_METAL,
                .knockbackX = push.x,
                .knockbackY = push.y}
        .On(player);
    player.Action_HitSpark(*this);
}

// Parked rather than pooled, since its owner keeps it; whole again, since its owner may send it straight out,
// and a parked drill never ticks to heal itself.
void BurroSwarmer::EndDeath() {
    activationMode = NEVER_ACTIVE;
    position.x = kParkedX;
    health = startHealth;
    state = &BurroSwarmer::State_Default;
}

}  // namespace headlong
