#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.hpp"

namespace headlong {

class Animator;

struct AnimatorInitializationClipParams {
    std::string animationClip;
    bool hasPlaytimeLimit = false;
    float playtimeLimit = 0;                   ///< Ticks.
    bool ignorePlaytimeLimitOnClipEnd = true;  ///< It also ends once it has played through.

    static void Describe(Description<AnimatorInitializationClipParams>& type);
};

struct AnimatorInitializationParams {
    Ref<Animator> animator;
    Array<AnimatorInitializationClipParams> animationClipsToPlay;
    int currentClipIndex = 0;
    float currentClipTimer = 0;

    static void Describe(Description<AnimatorInitializationParams>& type);

    /// The first at or after `index` that the animator has. False when there is none.
    bool PlayFrom(int index);
    /// False when the last has ended.
    bool Advance(float ticks);
};

/// Plays through animations before they are needed, so that their first real use shows no delay.
/// It destroys its own object when it is done.
class AnimatorPreInitializer final : public Component {
public:
    Array<AnimatorInitializationParams> animatorsToInit;
    bool disableAnimatorsWhenDone = false;
    bool destroyAnimatorsWhenDone = false;
    bool hasLifetimeLimitOnAnimatorInit = false;  ///< It then lasts exactly that long.
    float lifetimeLimitOnAnimatorInit = 0;        ///< Ticks.
    float startDelay = 0;
    bool useUnscaledTime = false;

    static void Describe(Description<AnimatorPreInitializer>& type);

    void Tick() override;

    void BeginInitialization();

private:
    void StartAnimators();
    void AdvanceAnimators(float ticks);
    void CountDownLifetime(float ticks);
    void EndAnimatorInitialization(const AnimatorInitializationParams& entry) const;

    bool initRequested = false;
    bool initStarted = false;
    float startDelayTimer = 0;
    std::optional<float> lifetimeLimitTimer;
    std::vector<AnimatorInitializationParams> running;
};

}  // namespace headlong
