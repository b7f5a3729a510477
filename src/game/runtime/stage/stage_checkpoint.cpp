/*
 * Puts the whole checkpoint record back to its defaults at startup, including the hub position,
 * which `DropCheckpoint` leaves alone.
 */
#include "game/runtime/stage/stage_checkpoint.hpp"

#include "engine/base/startup.hpp"

namespace headlong {
namespace {

const OnStartup forgetCheckpoint([] {
    using C = StageCheckpoint;
    C::checkpointEnabled = C::checkpointFaceLeft = C::checkpointHasSpecialItem = C::checkpointHudUpdate =
        false;
    C::checkpointPos = C::hubCheckpointPos = {};
    C::checkpointCrystals = C::checkpointTotalCrystals = C::checkpointCores = C::checkpointLives = 0;
});

}  // namespace
}  // namespace headlong
