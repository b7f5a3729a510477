#include "app/trace.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene/scenes.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

std::string TraceLine(std::int64_t frame) {
    const nlohmann::ordered_json line = {
        {"frame", frame},
        {"scene", Scenes::CurrentName()},
        {"paused", StageTime::state == HXStageState::STATE_PAUSED},
        {"player", nullptr},
    };
    return line.dump();
}

}  // namespace headlong
