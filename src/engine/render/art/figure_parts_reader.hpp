#pragma once

#include "engine/render/art/art_source.hpp"
#include "engine/render/art/figure_part.hpp"

namespace headlong {

/// The parts of a figure and of those that it is like, from the back to the front, in its colours.
std::vector<FigurePart> ReadFigureParts(const ArtSource& source);

}  // namespace headlong
