/*
 * Fills the shared asset arrays by looking up fixed names when the component is created; a startup
 * hook empties them. Readers then pick an entry by its enum index without searching by name.
 */
#include "game/runtime/hx_resources.hpp"

#include "engine/base/startup.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_child_sprite.hpp"

namespace headlong {
namespace {

// The order must match the enum in the header, because position is the only link: index 7,
// MATERIAL_STENCIL, receives "MatStencilDraw".
constexpr std::string_view kMaterials[] = {"MatDefault",    "MatFlash",       "MatPlayerHit",
                                           "MatPlayerHit2", "MatLowFlash",    "MatAdd",
                                           "MatOutline",    "MatStencilDraw", "MatFlashUI"};
// Index 1 is read as ANIMATOR_DIZIRADAV.
constexpr std::string_view kAnimators[] = {"Vadod Animator", "Vadod Bike Animator", "BigWave"};
constexpr std::string_view kChildSprites[] = {"IceBlock", "IceBlockBack", "Rune", "TalkBubble", "TalkNew"};

const OnStartup forgetResources([] {
    HXResources::material = {};
    HXResources::animator = {};
    HXResources::childSprite = {};
});

}  // namespace

REGISTER_CLASS(HXResources, Component);

void HXResources::Create() {
    // Nothing checks lengths here, so a name list must not outgrow its array.
    std::ranges::transform(kMaterials, material.begin(), FindAsset<Material>);
    std::ranges::transform(kAnimators, animator.begin(), FindAsset<AnimatorController>);
    std::ranges::transform(kChildSprites, childSprite.begin(), FindTemplate<HXChildSprite>);
}

}  // namespace headlong
