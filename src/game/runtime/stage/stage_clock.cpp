/*
 * Adds game time to the run's clock, carries it into seconds and minutes, and stops for good
 * measure at 99:59.99.
 */
#include "game/runtime/stage/stage_clock.hpp"

#include "engine/base/startup.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/time.hpp"

namespace headlong {
namespace {

const OnStartup stopClock([] { StageClock::timeEnabled = false; });

}  // namespace

void StageClock::UpdateTime() {
    if (!timeEnabled) {
        // While stopped, the fraction follows the hundredths, so 37 gives 0.37 and counting
        // resumes from there.
        timeCounter = milliSeconds * 0.01f;
        return;
    }
    timeCounter += Time::deltaTime;
    while (timeCounter >= 1) {
        timeCounter -= 1;
        if (++seconds < 60) continue;
        seconds = 0;
        if (++minutes < 100) continue;
        minutes = 99;
        seconds = 59;
        milliSeconds = 99;
        timeEnabled = false;
        return;
    }
    milliSeconds = static_cast<std::uint8_t>(ToInt(timeCounter * 100));
}

}  // namespace headlong
