/*
 * Plays lists of clips on a set of animators, each animator going through its own list, and then
 * destroys its own object. Nothing happens until BeginInitialization is called; Tick then waits
 * out the start delay, starts the animators and advances them. Entries that have run out of clips
 * leave the running list, and either that list's emptiness or a lifetime limit ends the whole.
 */
#include "game/runtime/animator_pre_initializer.hpp"

#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

// An infinite or undefined time counts as 0: no delay, or a lifetime that is over at its first
// check.
float FiniteOrZero(float ticks) {
    return std::isfinite(ticks) ? ticks : 0;
}

}  // namespace

DESCRIBE_RECORD(AnimatorInitializationClipParams) {
    FIELDS(animationClip, hasPlaytimeLimit, playtimeLimit, ignorePlaytimeLimitOnClipEnd);
}

DESCRIBE_RECORD(AnimatorInitializationParams) {
    FIELDS(animator, animationClipsToPlay);
}

DESCRIBE_CLASS(AnimatorPreInitializer, Component) {
    FIELDS(animatorsToInit, disableAnimatorsWhenDone, destroyAnimatorsWhenDone, startDelay, useUnscaledTime);
    FIELDS(hasLifetimeLimitOnAnimatorInit, lifetimeLimitOnAnimatorInit);
}

// Clips the animator doesn't know are skipped. The index stays on the clip that plays, where
// Advance reads it; false means the list is used up.
bool AnimatorInitializationParams::PlayFrom(int index) {
    for (currentClipIndex = index; animationClipsToPlay.HasIndex(currentClipIndex); ++currentClipIndex) {
        const AnimatorInitializationClipParams& clip = animationClipsToPlay[currentClipIndex];
        if (!animator->HasState(clip.animationClip)) continue;
        // Infinity never counts down to zero, so such a clip ends only through its own end, if its
        // flag allows that, or the lifetime limit.
        currentClipTimer = clip.hasPlaytimeLimit ? clip.playtimeLimit : kInfinity;
        animator->Play(clip.animationClip, 0);
        return true;
    }
    return false;
}

bool AnimatorInitializationParams::Advance(float ticks) {
    currentClipTimer -= ticks;
    const bool endsWithClip = animationClipsToPlay[currentClipIndex].ignorePlaytimeLimitOnClipEnd;
    const bool hasEnded = currentClipTimer <= 0 || (endsWithClip && animator->Finished());
    return !hasEnded || PlayFrom(currentClipIndex + 1);
}

void AnimatorPreInitializer::BeginInitialization() {
    // Later calls change nothing, so a running delay isn't restarted.
    if (std::exchange(initRequested, true)) return;
    startDelayTimer = FiniteOrZero(startDelay);
    if (hasLifetimeLimitOnAnimatorInit) lifetimeLimitTimer = FiniteOrZero(lifetimeLimitOnAnimatorInit);
}

void AnimatorPreInitializer::Tick() {
    if (!initRequested) return;
    const float ticks = useUnscaledTime ? StageTime::frame : StageTime::deltaTime;
    // The tick that uses up the delay still returns: a delay of 2 with ticks of 1 waits two ticks
    // and starts on the third.
    if (startDelayTimer > 0) {
        startDelayTimer -= ticks;
        return;
    }
    if (std::exchange(initStarted, true)) {
        AdvanceAnimators(ticks);
    } else {
        StartAnimators();
    }
    CountDownLifetime(ticks);
}

void AnimatorPreInitializer::StartAnimators() {
    // Works on copies, so the clip index and timer never alter animatorsToInit.
    for (AnimatorInitializationParams entry : animatorsToInit) {
        if (!entry.animator || entry.animationClipsToPlay.empty()) continue;
        entry.animator->object->SetActive(true);
        entry.animator->SetEnabled(true);
        if (entry.PlayFrom(0)) running.push_back(std::move(entry));
    }
}

void AnimatorPreInitializer::AdvanceAnimators(float ticks) {
    for (auto entry = running.begin(); entry != running.end();) {
        // An entry whose animator is gone is dropped just like one whose clips have ended.
        if (entry->animator && entry->Advance(ticks)) {
            ++entry;
        } else {
            EndAnimatorInitialization(*entry);
            entry = running.erase(entry);
        }
    }
}

void AnimatorPreInitializer::CountDownLifetime(float ticks) {
    // Without a limit the object goes as soon as nothing runs, even if nothing could be started.
    // With one it stays until the time is up, though all clips may have ended.
    if (!lifetimeLimitTimer) {
        if (running.empty()) Destroy(object);
    } else if (*lifetimeLimitTimer > 0) {
        *lifetimeLimitTimer -= ticks;
    } else {
        for (const AnimatorInitializationParams& entry : running) EndAnimatorInitialization(entry);
        Destroy(object);
    }
}

void AnimatorPreInitializer::EndAnimatorInitialization(const AnimatorInitializationParams& entry) const {
    if (!entry.animator) return;
    if (disableAnimatorsWhenDone) entry.animator->object->SetActive(false);
    if (destroyAnimatorsWhenDone) Destroy(entry.animator->object);
}

}  // namespace headlong
