#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace headlong {

inline constexpr float kPi = 3.14159274f;
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

template <class T>
concept Number = std::is_arithmetic_v<T>;

// These take mixed types, so that `Max(timer, 0)` needs no suffix.
template <Number A, Number B>
constexpr std::common_type_t<A, B> Min(A a, B b) {
    return b < a ? b : a;
}
template <Number A, Number B>
constexpr std::common_type_t<A, B> Max(A a, B b) {
    return a < b ? b : a;
}
template <Number T, Number Low, Number High>
constexpr std::common_type_t<T, Low, High> Clamp(T value, Low low, High high) {
    if (value < low) return low;
    return value > high ? high : value;
}
template <Number T>
constexpr T Abs(T value) {
    return value < 0 ? -value : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// 1 for zero.
constexpr float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

inline float Floor(float value) {
    return std::floor(value);
}
inline float Ceil(float value) {
    return std::ceil(value);
}

/// Halves go to the even neighbour.
inline float Round(float value) {
    return std::nearbyint(value);
}

/// Towards zero. Saturates, and NaN gives 0.
constexpr int ToInt(float value) {
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) return std::numeric_limits<int>::max();
    if (value <= -kLimit) return std::numeric_limits<int>::min();
    return value == value ? static_cast<int>(value) : 0;
}
inline int FloorToInt(float value) {
    return ToInt(Floor(value));
}
inline int CeilToInt(float value) {
    return ToInt(Ceil(value));
}
inline int RoundToInt(float value) {
    return ToInt(Round(value));
}

/// The remainder that has the sign of `value`.
inline float Remainder(float value, float length) {
    return std::fmod(value, length);
}

/// The remainder that has the sign of `length`: from 0 up to, but never, `length`.
inline float Wrap(float value, float length) {
    const float wrapped = value - length * Floor(value / length);
    return wrapped == length || wrapped * length < 0 ? 0 : wrapped;
}
constexpr int WrapIndex(int index, int count) {
    return count > 0 ? (index % count + count) % count : 0;
}
inline float WrapAngle(float degrees) {
    return Wrap(degrees, 360);
}

/// Rises from 0 to `length` and falls back, over and over.
inline float PingPong(float value, float length) {
    return length - Abs(Wrap(value, length * 2) - length);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

constexpr float MoveTowards(float value, float target, float maxStep) {
    return Abs(target - value) <= maxStep ? target : value + Sign(target - value) * maxStep;
}

/// The shorter turn from one angle to another, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    const float turn = WrapAngle(to - from);
    return turn > 180 ? turn - 360 : turn;
}
inline float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}
inline float MoveTowardsAngle(float angle, float target, float maxStep) {
    const float turn = DeltaAngle(angle, target);
    return Abs(turn) < maxStep ? target : MoveTowards(angle, angle + turn, maxStep);
}

inline float SinDeg(float degrees) {
    return std::sin(degrees * kDegToRad);
}
inline float CosDeg(float degrees) {
    return std::cos(degrees * kDegToRad);
}
inline float Atan2Deg(float y, float x) {
    return std::atan2(y, x) * kRadToDeg;
}

/// A critically damped spring that takes about `smoothTime` to arrive and never overshoots.
/// The caller keeps `speed` from step to step.
inline float SmoothDamp(float value, float target, float& speed, float smoothTime, float elapsed) {
    const float stiffness = 2 / Max(smoothTime, 0.0001f);
    const float decay = std::exp(-stiffness * elapsed);
    const float offset = value - target;
    const float drift = (speed + stiffness * offset) * elapsed;
    const float newOffset = (offset + drift) * decay;
    const bool overshot = offset * newOffset < 0;
    speed = overshot ? 0 : (speed - stiffness * drift) * decay;
    return overshot ? target : target + newOffset;
}

}  // namespace headlong
