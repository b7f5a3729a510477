#include "game/items/effects/hit_sparks.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "game/runtime/damage/damage_effects.hpp"
#include "game/runtime/event_hiding.hpp"

namespace headlong {
namespace {

const OnStartup showHits([] {
    damageEffects.hitSpark = [](Vec2 at) { HitSpark::Spawn(at); };
    damageEffects.hitBlock = [](Vec2 at) { HitBlock::Spawn(at); };
});

}  // namespace

REGISTER_CLASS(HitSpark, AnchoredEffect);

// Every spark is cleared away when an event takes the player out of play.
[[maybe_unused]] static const bool joinsEventHiding =
    EventHiding::Join({.order = 24, .classID = &HitSpark::classID});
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
