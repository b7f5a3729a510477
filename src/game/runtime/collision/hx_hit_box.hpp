#pragma once

namespace headlong {

template <class T>
class Description;

/// A box around an object's position, y up. Tests mirror it when the object's x scale is negative.
/// Content may write it as `[left, top, right, bottom]`, which also enables it.
struct HXHitBox {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool enabled = false;  ///< A disabled box overlaps nothing.

    static void Describe(Description<HXHitBox>& type);

    /// Enabled, and centred on the object.
    static constexpr HXHitBox Around(float halfWidth, float halfHeight) {
        return {-halfWidth, halfHeight, halfWidth, -halfHeight, true};
    }

    constexpr HXHitBox Mirrored() const { return {-right, top, -left, bottom, enabled}; }
    constexpr HXHitBox MirroredIf(bool mirror) const { return mirror ? Mirrored() : *this; }
    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return top - bottom; }
    bool operator==(const HXHitBox&) const = default;
};

}  // namespace headlong
