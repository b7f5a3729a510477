#include "engine/scene/time.hpp"

#include "engine/base/startup.hpp"
#include "engine/math/scalar.hpp"

namespace headlong {
namespace {

constexpr float kShortestFrame = 1e-6f;
constexpr double kMostFixedSteps = 16;
constexpr double kRoundingSlack = 1e-4;

// Counted in steps, not seconds, so that shrinking the step does not turn what is owed into a flood.
double fixedStepsOwed = 0;

const OnStartup resetClock([] {
    Time::deltaTime = Time::unscaledDeltaTime = Time::fixedDeltaTime = 1.0f / 60;
    Time::time = Time::unscaledTime = 0;
    Time::frameCount = 0;
    Time::timeScale = 1;
    fixedStepsOwed = 0;
});

}  // namespace

int Time::Advance(float seconds) {
    unscaledDeltaTime = Clamp(seconds, kShortestFrame, kLongestFrame);
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    ++frameCount;

    if (fixedDeltaTime > 0)
        fixedStepsOwed = Min(fixedStepsOwed + deltaTime / fixedDeltaTime, kMostFixedSteps);
    const int steps = static_cast<int>(fixedStepsOwed + kRoundingSlack);
    fixedStepsOwed = Max(fixedStepsOwed - steps, 0.0);
    return steps;
}

}  // namespace headlong
