#pragma once

#include <span>

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"

namespace headlong {

class Material;
class Renderer;

/// A gimmick's few ticks of flashing: its renderers take a flash material while the timer runs, and the
/// plain one again once it has run out. The owner keeps the timer, which others may also write.
struct MaterialFlash {
    /// One tick. `flashing` says whether the flash material is on.
    static void Step(std::span<const Ref<Renderer>> parts, float& timer, bool& flashing,
                     const Asset<Material>& flash);
    static void Step(const Ref<Renderer>& part, float& timer, bool& flashing, const Asset<Material>& flash) {
        Step(std::span(&part, part ? 1 : 0), timer, flashing, flash);
    }
};

}  // namespace headlong
