/*
 * Shared helpers for clean angles and directions, snapping, turning towards a point and reading
 * the clock. They deal with awkward input by falling back to a usable value or a flag.
 */
#include "game/runtime/hx_common.hpp"

#include <cerrno>
#include <cstring>

#include "engine/base/log.hpp"

namespace headlong::HXCommon {
namespace {

constexpr float kCleanTolerance = 0.001f;
constexpr float kSamePositionSquared = 1e-10f;

float Cleaned(float value) {
    // 0.9995 becomes 1, while 0.707 is left alone.
    return Abs(value - Round(value)) < kCleanTolerance ? Round(value) : value;
}

bool ReadClock(std::string_view source, std::tm* (*convert)(const std::time_t*, std::tm*), std::tm& result) {
    const std::time_t now = std::time(nullptr);
    if (now != -1 && convert(&now, &result)) return true;
    log::Error(
        "HXCommon.GetCurrentDateTime() failed to get current DateTime via {} due to thrown exception of type "
        "std::system_error\nMessage: {}\n\nStackTrace:\n{}",
        source, std::strerror(errno), __func__);
    return false;
}

}  // namespace

float GetCleanSin(float angleRad) {
    return Cleaned(std::sin(angleRad));
}
float GetCleanCos(float angleRad) {
    return Cleaned(std::cos(angleRad));
}

void GetCleanSinCos(float angleRad, float& sin, float& cos) {
    sin = std::sin(angleRad);
    cos = std::cos(angleRad);
    // When one value is near 0 the other is near 1 or -1, so rounding both keeps the direction at
    // unit length.
    if (Abs(sin) < kCleanTolerance || Abs(cos) < kCleanTolerance) {
        sin = Round(sin);
        cos = Round(cos);
    }
}

float RoundToQuantumWithinErrorThreshold(float initialValue, float quantum, float errorThreshold) {
    const float snapped = Round(initialValue / quantum) * quantum;
    // With a quantum of 45 and a threshold of 0.5, 44.6 snaps to 45 and 44.4 is kept. A quantum of
    // 0 makes `snapped` NaN, which fails the comparison and returns the initial value.
    return Abs(snapped - initialValue) < errorThreshold ? snapped : initialValue;
}

float RotateTowards_AngleDegrees(Vec2 positionFrom, Vec2 positionTo, float angleFrom, float maxAngleDelta,
                                 float angleOffset) {
    const Vec2 line = positionTo - positionFrom;
    const float aim = AngleOf(line) + angleOffset;
    // Points closer than 0.00001 give no reliable direction, so the old angle is kept.
    if (Dot(line, line) < kSamePositionSquared || !std::isfinite(aim)) return WrapAngle(angleFrom);
    // An infinite maxAngleDelta turns to the aim at once.
    return WrapAngle(std::isfinite(maxAngleDelta) ? MoveTowardsAngle(angleFrom, aim, maxAngleDelta) : aim);
}

Quat RotateTowards_Quaternion(Vec2 positionFrom, Vec2 positionTo, float angleFrom, float maxAngleDelta,
                              float angleOffset) {
    const float angle =
        RotateTowards_AngleDegrees(positionFrom, positionTo, angleFrom, maxAngleDelta, angleOffset);
    return glm::angleAxis(angle * kDegToRad, Vec3(0, 0, 1));
}

std::tm GetCurrentDateTime(bool& gotDateTime, bool& gotLocalTimeZone) {
    std::tm now{};
    gotLocalTimeZone = ReadClock("the local clock", localtime_r, now);
    // UTC is tried only after local time fails, so gotDateTime without gotLocalTimeZone means the
    // result is in UTC.
    gotDateTime = gotLocalTimeZone || ReadClock("the UTC clock", gmtime_r, now);
    return now;
}

}  // namespace headlong::HXCommon
