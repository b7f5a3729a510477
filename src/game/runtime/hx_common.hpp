#pragma once

#include <ctime>

#include "engine/math/vector.hpp"

/// Small numeric and clock helpers that stage objects of every kind use.
namespace headlong::HXCommon {

/// A result within 0.001 of 0, 1 or -1 is exactly that, so that right angles give exact directions.
float GetCleanSin(float angleRad);
float GetCleanCos(float angleRad);
void GetCleanSinCos(float angleRad, float& sin, float& cos);

/// The clean cosine and sine of an angle in degrees.
inline Vec2 CleanDirection(float degrees) {
    return {GetCleanCos(degrees * kDegToRad), GetCleanSin(degrees * kDegToRad)};
}

/// Snaps to the nearest multiple of `quantum` only when that is closer than `errorThreshold`.
float RoundToQuantumWithinErrorThreshold(float initialValue, float quantum, float errorThreshold = 0.001f);

/// Turns `angleFrom` the shorter way towards the line from one position to the other, plus `angleOffset`.
/// The result is in [0, 360).
float RotateTowards_AngleDegrees(Vec2 positionFrom, Vec2 positionTo, float angleFrom, float maxAngleDelta,
                                 float angleOffset = 0);
Quat RotateTowards_Quaternion(Vec2 positionFrom, Vec2 positionTo, float angleFrom, float maxAngleDelta,
                              float angleOffset = 0);

/// Local time, or UTC when there is no time zone to be had. It means nothing unless `gotDateTime`.
std::tm GetCurrentDateTime(bool& gotDateTime, bool& gotLocalTimeZone);

}  // namespace headlong::HXCommon
