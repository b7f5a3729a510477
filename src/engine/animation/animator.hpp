#pragma once

#include <optional>
#include <string_view>

#include "engine/animation/keyed_field.hpp"

namespace headlong {

struct AnimatorController;
struct AnimatorState;
struct ClipEvent;
struct Transition;

/// Plays the states of a controller on its object: sprites, keyed fields and events.
class Animator final : public Component {
public:
    float speed = 1;  ///< It stays as it is when another state is played.
    bool useUnscaledTime = false;
    bool keepState = false;  ///< Switching the object off does not send it back to its default state.
    /// Its controller was written for another class too, so keys and events that it lacks are no mistake.
    bool sharesController = false;

    static void Describe(Description<Animator>& type);

    void Create() override;
    void Animate() override;
    void WhenDisabled() override;
    void CheckContent(const Node& where) const override;

    const Asset<AnimatorController>& Controller() const { return controller; }
    /// Starts over in the default state. What the old clip keyed goes back to its authored value at once.
    void SetController(Asset<AnimatorController> newController);

    /// Asks for a state; queries answer for the old one until the animator pass. It does nothing when that
    /// state is the one last asked for, or is playing with none asked for. An unknown name is harmless.
    /// A step that asks for one state, reads the clip where the answer is the old state's and would have been
    /// another for the state asked for, and then asks for another state, has acted on a stale answer: that is
    /// reported as a fault. Asking again without such a read in between is a change of mind, as when a state
    /// is left and the next one's entry plays its own clip.
    void Play(std::string_view name);
    /// For the function that enters a state: asks for `name` in place of whatever this step asked for, which
    /// was the wish of the state that it leaves.
    void PlayInstead(std::string_view name);
    void PlayInstead(std::string_view name, float normalizedTime);
    /// Always seeks, and skips the events before that time.
    void Play(std::string_view name, float normalizedTime);

    /// Runs the animator now. An update by zero applies a request at once.
    void Update(float seconds);

    bool HasState(std::string_view name) const;
    bool IsPlaying(std::string_view name) const;
    /// The state asked for and not yet entered, or empty.
    std::string_view RequestedStateName() const;
    /// Empty without a controller.
    std::string_view StateName() const;
    /// 1 after one play-through; neither wrapped nor clamped.
    float NormalizedTime() const;
    bool Finished() const { return NormalizedTime() >= 1; }

    // A name that the controller does not have does nothing, and reads as zero.
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
    void SetTrigger(std::string_view name) { SetFloat(name, 1); }
    void ResetTrigger(std::string_view name) { SetFloat(name, 0); }
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }

private:
    struct Request {
        int state;
        float normalizedTime;
        std::uint64_t step;  ///< Of the step that asked.
    };

    const AnimatorState& State() const;
    /// Marks a read in this step whose answer the pending request, if any, would have changed.
    void NoteRead(bool isStale) const;
    void ReportOverwrite(int state) const;
    void Bind();
    void Restart();
    void Enter(int state, double ticks);
    /// Returns false when an event's handler has taken the animator somewhere else.
    bool Advance(double ticks);
    void WriteKeys();
    void RestoreKeysOfShownState(const AnimatorState* exceptThoseOf);
    bool FireEvents(double from, double to, bool includeFrom);
    void Fire(const ClipEvent& event);
    /// In ticks: where the clip, or its current loop, ends.
    double EndOfPass() const;
    void FollowTransition(double pastEnd, double ticksThisFrame);
    const Transition* TakeDueTransition(bool isAtEnd);

    Asset<AnimatorController> controller;
    std::optional<Request> request;
    mutable std::uint64_t lastReadInStep = 0;
    int current = 0;
    int shown = -1;   ///< The state whose keys are on the object.
    double time = 0;  ///< Ticks into the current state.
    bool hasJustEntered = true;
    std::uint32_t entries = 0;  ///< Counts changes of state and controller.
    std::vector<float> parameters;

    /// Of every controller that it has had, so that authored values are taken only once.
    std::vector<KeyedField> fields;
    std::vector<size_t> fieldOfProperty;
};

}  // namespace headlong
