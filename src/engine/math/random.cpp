#include "engine/math/random.hpp"

#include <random>

#include "engine/math/scalar.hpp"

namespace headlong::Random {
namespace {

// The standard fixes this generator's output, but not that of its distributions.
std::mt19937_64 generator;

}  // namespace

void Seed(std::uint64_t seed) {
    generator.seed(seed);
}

float Float(float from, float to) {
    constexpr std::uint64_t kSteps = (1 << 24) - 1;
    const float t = static_cast<float>(generator() & kSteps) / kSteps;
    return Clamp(LerpUnclamped(from, to, t), Min(from, to), Max(from, to));
}

int Int(int bottom, int top) {
    if (top <= bottom) return bottom;
    const auto count = static_cast<std::uint64_t>(std::int64_t{top} - bottom);
    return static_cast<int>(bottom + static_cast<std::int64_t>(generator() % count));
}

}  // namespace headlong::Random
