/*
 * Turns the engine's frame time into ticks and moves the shared phases on by them.
 * UpdateRealTimeValues has to run first in a frame, since AdvanceSynchTimers reads the deltaTime
 * that it sets.
 */
#include "game/runtime/stage/stage_time.hpp"

#include "engine/base/startup.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/time.hpp"

namespace headlong {
namespace {

constexpr float kPetalFrames = 8;
constexpr float kPetalFramesPerTick = 0.25f;
constexpr float kPlatformPeriod = 360;

const OnStartup resetTime([] {
    StageTime::deltaTime = StageTime::frame = StageTime::frameScale = 1;
    StageTime::frameTime = 1 / StageTime::kTicksPerSecond;
    StageTime::petalFrame = StageTime::platformTimer = 0;
    StageTime::state = HXStageState::STATE_INIT;
    StageTime::objectsRegistered = false;
});

}  // namespace

void StageTime::UpdateRealTimeValues(float refreshRate) {
    frameTime = Time::deltaTime;
    deltaTime = frameTime * kTicksPerSecond;
    // At a time scale of 0 the nominal frame is used instead: 0.5 ticks at 120 Hz.
    frame = Time::timeScale != 0 ? Time::unscaledDeltaTime * kTicksPerSecond : kTicksPerSecond / refreshRate;
    frameScale = 1 / frame;
}

void StageTime::AdvanceSynchTimers() {
    // At a quarter of a frame per tick, the 8 frames take 32 ticks.
    petalFrame = Wrap(petalFrame + deltaTime * kPetalFramesPerTick, kPetalFrames);
    platformTimer = Wrap(platformTimer + deltaTime, kPlatformPeriod);
}

}  // namespace headlong
