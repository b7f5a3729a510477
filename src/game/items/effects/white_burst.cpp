/*
 * Shows a small burst whose look is picked by type, as an animation state of that name. At startup
 * it also gives the damage effects a function that spawns a burst for an element.
 */
#include "game/items/effects/white_burst.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/damage/damage_effects.hpp"
#include "game/runtime/event_hiding.hpp"

namespace headlong {
namespace {

constexpr FixedArray<std::string_view, 6> kLooks{{"WhiteBurst", "Wood", "Earth", "Water", "Fire", "Metal"}};

const OnStartup showDrains([] {
    damageEffects.drainBurst = [](Vec2 at, int element) {
        if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(at)) burst->SetType(BurstOfElement(element));
    };
});

}  // namespace

REGISTER_CLASS(WhiteBurst, AnchoredEffect);

void WhiteBurst::ObjectCreated() {
    StageObject::ObjectCreated();
    spriteRenderer->color = kWhite;
    scale = Vec3(1);
}

void WhiteBurst::SetType(HXExplodeType type) {
    scale.x = scale.y = 1;
    // The list must keep the order of the enum from WHITEBURST on, as the difference is the index.
    // WHITEBURST itself gives 0.
    const int look = static_cast<int>(type) - static_cast<int>(HXExplodeType::WHITEBURST);
    if (kLooks.HasIndex(look)) Restart(kLooks[look]);
}

[[maybe_unused]] static const bool whiteBurstJoinsEventHiding = EventHiding::Join(
    {.order = 25, .classID = &WhiteBurst::classID, .belongsTo = EventHiding::ParentIs<WhiteBurst>});

}  // namespace headlong
