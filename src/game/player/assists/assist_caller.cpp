/*
 * Describes two fields, `minY` and `eyeLaserPos`, for bosses that call assists.
 */
#include "game/player/assists/assist_caller.hpp"

#include "engine/content/description.hpp"

namespace headlong {

DESCRIBE_CLASS(AssistCaller, HXBaseEnemy) {
    FIELDS(minY, eyeLaserPos);
}

}  // namespace headlong
