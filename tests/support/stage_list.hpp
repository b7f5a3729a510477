#pragma once

#include <span>
#include <string_view>

namespace headlong {

/// The scenes of the stages, in the order that the classic board reveals them, as its content lays them out.
std::span<const std::string_view> StageScenes();

/// The hubs that a naive runner can cross: walking on to their end and pressing up where the way out says so
/// leads out, as a stage's end does.
inline constexpr std::string_view kHubScenes[] = {
    "Gallery",
};

}  // namespace headlong
