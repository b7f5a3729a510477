/*
 * Describes how a hit box is read from content, by its fields or from a four-number shorthand,
 * where a null node gives a disabled box.
 */
#include "game/runtime/collision/hx_hit_box.hpp"

#include "engine/content/description.hpp"

namespace headlong {
namespace {

void ReadEdges(HXHitBox& box, const Node& node) {
    const Vec4 edges = node.IsNull() ? Vec4() : ReadAs<Vec4>(node);
    box = {edges.x, edges.y, edges.z, edges.w, !node.IsNull()};
}

}  // namespace

DESCRIBE_RECORD(HXHitBox) {
    FIELDS(left, top, right, bottom, enabled);
    type.Shorthand<ReadEdges>();
}

}  // namespace headlong
