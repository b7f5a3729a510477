#include "game/story/menu_globe_commercial.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuGlobeCommercial, Component) {
    FIELDS(window, scene);
}

void MenuGlobeCommercial::CheckContent(const Node& where) const {
    if (!window) where.ReportAt("window", "the picture needs its window to open");
    if (!scene) where.ReportAt("scene", "the window needs what it shows, switched on once it is open");
}

void MenuGlobeCommercial::Begin() {
    if (window) window->SetLocalScale(Vec3(0, 0, 1));
}

void MenuGlobeCommercial::Tick() {
    if (!HXStage::objectsRegistered || !window) return;
    const Vec3 size = window->LocalScale();
    if (size.x >= 1) return;
    const float grown = HXStage::deltaTime * kGrowth;
    window->SetLocalScale(Vec3(Min(size.x + grown, 1), Min(size.y + grown, 1), 1));
    if (window->LocalScale().x >= 1 && scene) scene->SetActive(true);
}

}  // namespace headlong
