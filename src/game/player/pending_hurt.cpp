/*
 * Decides whether the source of a hurt touches the hero, and folds the hurt into the damage
 * pending on her. PendingHurt::On checks the reach before it writes anything, then leaves the sum
 * in healthDamage for the hero's own hurt step to spend.
 */
#include "game/player/pending_hurt.hpp"

#include <algorithm>

#include "engine/base/fault.hpp"
#include "engine/base/log.hpp"
#include "engine/content/class_info.hpp"
#include "engine/scene/object.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"

namespace headlong {

bool HurtSource::Reaches(const HXPlayer& hero) const {
    if (shapeless != Shapeless::None) return true;
    if (!by) return false;
    if (radius) return HXCollision::CheckCircle(*by, *radius, hero, HazardHit::kPlayerRadius);
    const BoxPose at = pose.value_or(BoxPose::Of(*by));
    const BoxPose heroAt = BoxPose::Of(hero);
    return HXCollision::CheckOOBB(at, box, heroAt, hero.hbTouch, overlap) ||
           HXCollision::CheckOOBB(at, box, heroAt, hero.hbHurt, overlap) ||
           (!pose && HXCollision::CheckAABB(*by, box, hero, hero.hbTouch, overlap));
}

void HurtSource::CheckReaches(const HXPlayer& hero) const {
    if (Reaches(hero)) return;
    if (!by) return ReportFault("a hurt from nothing reached a hero");
    // Copies from a pool are named by their template and their place in it: one report for all of them.
    const std::string_view name = by->object->name;
    // A name without the marker stays whole: find gives npos, and substr then runs to the end.
    const std::string_view templateName = name.substr(0, name.find(" <pool instance"));
    ReportFault(fmt::format("{} '{}' hurt a hero that it does not reach", by->Class().name, templateName));
}

void PendingHurt::On(HXPlayer& player, const HurtSource& source) const {
    source.CheckReaches(player);
    float& pending = player.healthDamage;
    // With 2 pending, RAISE by 3 gives 3, and ADD of 3 under a cap of 4 gives 4. The outer max
    // keeps ADD from lowering a sum already past its cap: 5 stays 5.
    pending = rule == RAISE ? std::max(pending, damage) : std::max(pending, std::min(pending + damage, cap));
    if (element) player.damageType = *element;
    if (knockbackX) player.hurtKnockbackX = *knockbackX;
    if (knockbackY) player.hurtKnockbackY = *knockbackY;
}

}  // namespace headlong
