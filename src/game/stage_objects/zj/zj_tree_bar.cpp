/*
 * Sways the tree parts by a cosine of the shared stage clock, then lays the bar between the first
 * two middles and moves along the heroes who hang from it. Tick applies the bar's movement to each
 * hanger's `gimmickOffset`, and LateTick takes it off again, so the two must stay a pair.
 */
#include "game/stage_objects/zj/zj_tree_bar.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/gimmicks/climbing/hx_bar_trigger.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBarAboveMiddles = 4;  ///< Pixels, from the middles' pivots.

}  // namespace

DESCRIBE_CLASS(ZJTreeBar, HXBaseObject) {
    FIELDS(hangingBar, tiltAngle, tiltSpeed, tiltOffset, treeBase, treeCenter, treeTop, treeLeaves);
}

void ZJTreeBar::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (treeCenter.Count() < 2)
        where.ReportAt("treeCenter", "the bar hangs between two `treeCenter` parts, and there are fewer");
    if (!hangingBar) where.ReportAt("hangingBar", "a tree bar needs its `hangingBar`, an `HXBarTrigger`");
}

void ZJTreeBar::Tick() {
    if (HXStage::IsPaused()) return;
    // With `tiltAngle` 10, `tiltSpeed` 2 and no offset, clock 0 gives 10 degrees, 45 gives 0 and
    // 90 gives -10.
    const float sway = CosDeg(HXStage::platformTimer * tiltSpeed + tiltOffset) * tiltAngle;
    barDelta = Vec2(hangingBar->object->Position());
    for (const auto& part : treeBase) part->SetLocalAngle(sway);
    for (const auto& part : treeLeaves) part->SetLocalAngle(sway);
    for (const auto& part : treeCenter) part->SetLocalAngle(-sway);
    for (const auto& part : treeTop) part->SetLocalAngle(-sway);
    // Needs two middles, and reads them after the angles are set. Middles at x 100 and 180, the
    // left at y 50, put the bar at (140, 54); the right one's height plays no part.
    const Vec2 left(treeCenter[0]->Position());
    const Vec2 right(treeCenter[1]->Position());
    hangingBar->position = {(left.x + right.x) / 2, left.y + kBarAboveMiddles};
    // Old place minus new: a bar going from x 100 to 103 leaves -3, and subtracting that moves the
    // hanger by 3.
    barDelta -= Vec2(hangingBar->object->Position());
    ForEachHanger([this](HXPlayer& player) { player.gimmickOffset -= barDelta; });
}

void ZJTreeBar::LateTick() {
    StageObject::LateTick();
    ForEachHanger([this](HXPlayer& player) { player.gimmickOffset += barDelta; });
}

template <class Visit>
void ZJTreeBar::ForEachHanger(Visit&& visit) const {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || !player.IsIn(&HXPlayer::State_Hanging)) continue;
        if (HXCollision::CheckAABB(*hangingBar, hangingBar->barDimensions, player, player.hbTouch))
            visit(player);
    }
}

}  // namespace headlong
