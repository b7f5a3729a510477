/*
 * Sets the collision layer of each active player whose box meets the zone, again on every tick, by
 * comparing the two centres.
 */
#include "game/gimmicks/zones/plane_switcher.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/stage_player.hpp"

namespace headlong {

DESCRIBE_CLASS(PlaneSwitcher, HXBaseObject) {
    FIELDS(xsize, ysize, topLeftPlane, topRightPlane, bottomLeftPlane, bottomRightPlane);
}

void PlaneSwitcher::Begin() {
    constexpr float kMargin = 8;
    // Built once from the size fields: the default 32 by 32 reaches 16 + 8 = 24 from the centre
    // each way.
    cRect = HXHitBox::Around(xsize / 2 + kMargin, ysize / 2 + kMargin);
    StageObject::Begin();
}

void PlaneSwitcher::Tick() {
    for (StagePlayer& player : StagePlayer::Active()) Switch(player, player.hbTouch);
}

void PlaneSwitcher::Switch(HXBaseObject& body, const HXHitBox& hbTouch) const {
    if (!HXCollision::CheckAABB(*this, cRect, body, hbTouch)) return;
    // A body level with the centre counts as bottom, while one exactly at its x counts as right.
    const bool isOnTop = body.position.y > position.y;
    const PlaneLayerIDs right = isOnTop ? topRightPlane : bottomRightPlane;
    const PlaneLayerIDs left = isOnTop ? topLeftPlane : bottomLeftPlane;
    body.collisionLayer = MaskOf(body.position.x >= position.x ? right : left);
}

}  // namespace headlong
