#pragma once

#include <SDL_surface.h>

#include <memory>

#include "engine/render/image.hpp"

namespace headlong {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Fails with SDL's last error when there is no surface.
Image ImageFrom(Surface surface);

}  // namespace headlong
