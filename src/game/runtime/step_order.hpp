#pragma once

// Values for a class's `kBeginOrder`, `kTickOrder` and `kLateOrder`. Whatever states none has 0.

namespace headlong::BeginOrder {
inline constexpr int kSaveManager = -50;
inline constexpr int kRuntime = -40;
inline constexpr int kAudio = -30;
inline constexpr int kCamera = -20;
inline constexpr int kLighting = -15;  ///< And whatever else draws through the camera's layers.
inline constexpr int kHud = 10;
}  // namespace headlong::BeginOrder

namespace headlong::TickOrder {
inline constexpr int kRuntime = -30;
inline constexpr int kGimmicks = -20;  ///< And zones.
inline constexpr int kPlayer = -10;
}  // namespace headlong::TickOrder

namespace headlong::LateOrder {
inline constexpr int kFollowers = 10;  ///< Whatever is placed by a stage object's final position.
inline constexpr int kCamera = 20;
inline constexpr int kHud = 30;
}  // namespace headlong::LateOrder
