#include "engine/audio/hall.hpp"

#include <array>
#include <vector>

namespace headlong {
namespace {

// Delays in samples at 44,100 a second, of lengths that seldom let their echoes fall together.
constexpr std::array kCombDelays{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array kDiffuserDelays{556, 441, 341, 225};
constexpr float kFeedback = 0.84f;  ///< How long the tail lasts.
constexpr float kDamping = 0.25f;   ///< How much faster the highs die than the lows.
constexpr float kDiffusion = 0.5f;
constexpr float kInputLevel = 0.015f;  ///< So that a tail of level 1 is about as loud as what went in.

/// A delay that feeds back on itself through a gentle low pass.
class Comb {
public:
    explicit Comb(int delay) : line(delay) {}

    float Next(float input) {
        const float out = line[at];
        filtered = out * (1 - kDamping) + filtered * kDamping;
        line[at] = input + filtered * kFeedback;
        at = (at + 1) % line.size();
        return out;
    }

private:
    std::vector<float> line;
    size_t at = 0;
    float filtered = 0;
};

/// Smears each echo into many, without colouring it.
class Diffuser {
public:
    explicit Diffuser(int delay) : line(delay) {}

    float Next(float input) {
        const float delayed = line[at];
        line[at] = input + delayed * kDiffusion;
        at = (at + 1) % line.size();
        return delayed - input;
    }

private:
    std::vector<float> line;
    size_t at = 0;
};

}  // namespace

void AddHall(std::span<float> mix, float amount) {
    if (!(amount > 0)) return;
    std::vector<Comb> combs(kCombDelays.begin(), kCombDelays.end());
    std::vector<Diffuser> diffusers(kDiffuserDelays.begin(), kDiffuserDelays.end());
    for (float& sample : mix) {
        const float input = sample * kInputLevel;
        float tail = 0;
        for (Comb& comb : combs) tail += comb.Next(input);
        for (Diffuser& diffuser : diffusers) tail = diffuser.Next(tail);
        sample += tail * amount;
    }
}

}  // namespace headlong
