#pragma once

#include <span>

namespace headlong {

/// Adds to `mix` the echo that a hall gives it: a dense tail that falls by 60 dB in about 1.3 s, its highs
/// first. `amount` is the level of the tail against the dry sound, from 0.
void AddHall(std::span<float> mix, float amount);

}  // namespace headlong
