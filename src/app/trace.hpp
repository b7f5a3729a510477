#pragma once

#include <cstdint>
#include <string>

namespace headlong {

/// The line of JSON that `--trace` writes for the frame that has just run.
std::string TraceLine(std::int64_t frame);

}  // namespace headlong
