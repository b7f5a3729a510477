#include "game/items/effects/hit_sparks.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "game/runtime/damage/damage_effects.hpp"

namespace headlong {
namespace {

const OnStartup showHits([] {
    damageEffects.hitSpark = [](Vec2 at) { HitSpark::Spawn(at); };
    damageEffects.hitBlock = [](Vec2 at) { HitBlock::Spawn(at); };
});

}  // namespace

REGISTER_CLASS(HitSpark, AnchoredEffect);
REGISTER_CLASS(HitBlock, AnchoredEffect);

void HitSpark::ObjectCreated() {
    StageObject::ObjectCreated();
    TurnByRandomQuarters();
}

void HitBlock::ObjectCreated() {
    StageObject::ObjectCreated();
    TurnByRandomQuarters();
}

}  // namespace headlong
