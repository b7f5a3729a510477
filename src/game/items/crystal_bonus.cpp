/*
 * Shows a pooled pop-up that stands still for its duration, then climbs while its alpha falls to
 * zero over 20 ticks, and despawns.
 */
#include "game/items/crystal_bonus.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

REGISTER_CLASS(CrystalBonus, HXBaseObject);

void CrystalBonus::ShowLifeChange(std::string_view look) {
    const Ref<CrystalBonus> popUp = Spawn(292, -64);
    if (!popUp) return;
    // Replaces the animation that ObjectCreated starts, so it has to come after the spawn.
    popUp->animator->Play(look);
    popUp->duration = 40;
}

void CrystalBonus::Create() {
    StageObject::Create();
    animator = object->Get<Animator>();
    spriteRenderer = object->Get<SpriteRenderer>();
}

void CrystalBonus::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    genericTimer = 0;
    // The last use faded the alpha away, so a reused pop-up needs its colour back.
    spriteRenderer->color = kWhite;
    animator->Play("CrystalBonus");
}

void CrystalBonus::Tick() {
    constexpr float kFadeTicks = 20;
    genericTimer += HXStage::deltaTime;
    // Leaving first keeps the alpha below from going negative. With a duration of 40, it is 0.5 at
    // tick 50 and 0 at tick 60.
    if (genericTimer > duration + kFadeTicks) return Despawn();
    if (genericTimer <= duration) return;
    position.y += 1;
    spriteRenderer->color.a = 1 - (genericTimer - duration) / kFadeTicks;
}

}  // namespace headlong
