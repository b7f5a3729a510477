#pragma once

#include <memory>

#include "engine/math/scalar.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// A wish to run the game at another speed for a while. The sender keeps it in order to withdraw it.
struct GameSpeedChangeRequest {
    static constexpr float GameSpeedChangePriority_Low = 25;
    static constexpr float GameSpeedChangePriority_Medium = 50;
    static constexpr float GameSpeedChangePriority_High = 75;
    static constexpr float GameSpeedChangePriority_VeryHigh = 100;

    Ref<Component> requestSender;
    float speed = 1;
    float duration = 0;  ///< Game ticks, so slow motion stretches it.
    float priority = GameSpeedChangePriority_Low;
    bool excludeInactive = true;  ///< It counts only while the sender is active and enabled.
};

using SpeedRequest = std::shared_ptr<GameSpeedChangeRequest>;

/// Slow motion is requested, never set: the highest priority wins, then the slower. Part of `HXStage`.
struct GameSpeed {
    static constexpr float SINGLE_SlowdownModifier = 0.25f;

    static inline float prevGameSpeed = 1;             ///< What resuming restores.
    static inline bool applySlowdownModifier = false;  ///< A debugging switch that lasts one frame.

    /// Null, and nothing changes, when the values make no sense.
    static SpeedRequest SetRequestGameSpeedChange(
        Ref<Component> sender, float speed, float duration,
        float priority = GameSpeedChangeRequest::GameSpeedChangePriority_Low, bool excludeInactive = true);
    /// Returns whether it was still in the list.
    static bool ResetRequestGameSpeedChange(const SpeedRequest& request);
    static void ResetAllRequestsGameSpeedChange(float priorityThreshold = kInfinity,
                                                bool cullPrioritiesEqualToThreshold = true);
    static void ReevaluateGameSpeedChangeRequests();
    static bool VerifyGameSpeedChangeRequestParameters(const GameSpeedChangeRequest& request);

    static void SetGameSpeed(float speed);
    /// The same, but not remembered for resuming.
    static void SetTimeScale(float speed);

protected:
    static void UpdateGameSpeedChangeRequests();
    static void DropGameSpeedChangeRequests();
};

}  // namespace headlong
