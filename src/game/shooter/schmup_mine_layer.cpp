#include "game/shooter/schmup_mine_layer.hpp"

#include "engine/content/description.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/shooter/schmup_mine.hpp"

namespace headlong {

DESCRIBE_CLASS(SchmupMineLayer, Component) {
    FIELDS(layAt, from, spacing, speed, wiggle, wiggleSpeed);
}

void SchmupMineLayer::Tick() {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    const Vec2 view = segment->ProxyPosition();
    for (; laid < layAt.Count() && view.x > layAt[laid]; ++laid) {
        // Three by three they come in as a line across the view: above, on and below `from`.
        const Vec2 row = spacing * static_cast<float>(laid % 3 - 1);
        SchmupMine::Lay(
            {.at = view + from + row, .speed = speed, .wiggle = wiggle, .wiggleSpeed = wiggleSpeed});
    }
}

}  // namespace headlong
