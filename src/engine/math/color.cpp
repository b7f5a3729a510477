/*
 * Converts a hue, saturation and value to a colour by splitting the hue circle into six sectors.
 */
#include "engine/math/color.hpp"

namespace headlong {

Color FromHsv(float hue, float saturation, float value, float alpha) {
    // A hue of 0.5 gives 3, the start of sector 3, where `q` equals `value`: at full saturation
    // that is cyan.
    const float h = Wrap(hue, 1) * 6;
    const float sector = Floor(h);
    const float f = h - sector;
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    switch (static_cast<int>(sector)) {
        case 0: return {value, t, p, alpha};
        case 1: return {q, value, p, alpha};
        case 2: return {p, value, t, alpha};
        case 3: return {p, q, value, alpha};
        case 4: return {t, p, value, alpha};
        default: return {value, p, q, alpha};
    }
}

}  // namespace headlong
