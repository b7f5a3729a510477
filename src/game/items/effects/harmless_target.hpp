#pragma once

#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"
#include "game/runtime/hx_resources.hpp"

namespace headlong {

class HXBaseObject;
class Object;

/// What the harmless targets share (the gongs of the home run, the training ground's targets): struck,
/// one flashes with `kFlashMaterial` for `kFlashTicks`; knocked down, it comes loose from what holds it and
/// waits off the field; for the next go it is put back exactly where it stood.
class HarmlessTarget {
public:
    static constexpr int kFlashMaterial = HXResources::MATERIAL_LOWFLASH;
    static constexpr float kFlashTicks = 2;
    static constexpr int kGongConfetti = 8;
    static constexpr int kTargetConfetti = 16;
    static constexpr float kParkedX = -999;  ///< Off every field.

    /// Its place at the start: local under a parent, else in the world.
    void Remember(const HXBaseObject& target);
    /// Free of its parent, on whole pixels, to fly off where the blow sends it.
    void KnockLoose(HXBaseObject& target) const;
    /// Off the field and still, until it is put back.
    static void Park(HXBaseObject& target);
    /// Where it stood at the start, under the same parent.
    void PutBack(HXBaseObject& target) const;

    Vec2 Start() const { return start; }

private:
    Ref<Object> parent;
    Vec2 start;
};

}  // namespace headlong
