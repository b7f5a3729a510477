#pragma once

namespace headlong {

/// Reports, as a fault, each object of the scene whose position, rotation or scale has become NaN or
/// infinite, which would otherwise only show as something vanishing from the screen.
void CheckPoses();

}  // namespace headlong
