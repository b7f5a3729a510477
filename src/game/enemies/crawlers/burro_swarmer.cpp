#include "game/enemies/crawlers/burro_swarmer.hpp"

#include "engine/content/description.hpp"
#include "game/player/hazard_hit.hpp"

namespace headlong {

DESCRIBE_CLASS(BurroSwarmer, EnemyBase) {
    FIELDS(hbTouch, multiHit);
}

void BurroSwarmer::Begin() {
    startHealth = health;
    RegularEnemy::Begin();
}

void BurroSwarmer::SendOut(EnemyBase& enemy) {
    enemy.activationMode = ALWAYS_ACTIVE;
    enemy.state = &BurroSwarmer::State_Fly;
}

void BurroSwarmer::State_Fly() {
    const Vec2 push = Direction(angle) * kKnockback;
    HazardHit{.box = hbTouch,
              .hurt = {.damage = kDamage,
                       .rule = PendingHurt::ADD,
                       .element = HXResources::ELEMENT_METAL,
                       .knockbackX = push.x,
                       .knockbackY = push.y},
              .rehitWindow = multiHit ? std::optional(kGrindWindow) : std::nullopt,
              .velocityShare = std::nullopt}
        .Strike(*this);
    InteractWithObjects();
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
