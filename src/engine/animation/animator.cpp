/*
 * Plays the states of a controller: an update moves a clock through the current clip, writes the
 * clip's keys to the object's fields and fires the events that were passed. Play only records a
 * request, which the next Update enters before time moves; after that a due transition may change
 * the state. Event handlers can swap the controller or restart the animator in the middle of this,
 * so the count of entries is compared around them. Queries note when a pending request would have
 * changed their answer, which lets a later Play report a decision made on it.
 */
#include "engine/animation/animator.hpp"

#include <fmt/format.h>

#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/guard.hpp"
#include "engine/scene/time.hpp"

namespace headlong {
namespace {

// Bounds the work of one update when a huge step meets a very short clip.
constexpr double kMostLoopsInAFrame = 64;

/// Frame times add up to a hair beside a whole tick, which must not cost a clip an extra frame.
double Snapped(double ticks) {
    // A time of 2.99997 becomes 3, so that an event or an end at tick 3 is reached in this frame
    // and not the next.
    const double whole = std::nearbyint(ticks);
    return Abs(ticks - whole) < 1e-4 ? whole : ticks;
}

bool Holds(const Transition::Condition& condition, float value) {
    switch (condition.test) {
        case Transition::Test::IsSet: return value != 0;
        case Transition::Test::IsClear: return value == 0;
        case Transition::Test::Above: return value > condition.threshold;
        case Transition::Test::Below: break;
    }
    return value < condition.threshold;
}

/// Returns whether any component has the event's method.
template <class Action>
bool ForEachReceiver(const Object& object, const ClipEvent& event, Action action) {
    // Each component that has the method gets the action, not just the first.
    bool received = false;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        const MethodInfo* method = component.Class().FindMethod(event.method);
        if (method) action(component, *method);
        received |= method != nullptr;
    }
    return received;
}

}  // namespace

DESCRIBE_CLASS(Animator, Component) {
    FIELDS(controller, speed, useUnscaledTime, keepState, sharesController);
}

void Animator::Create() {
    // A controller with properties that was set before this call is bound already, and binding it
    // again would restart it.
    if (fieldOfProperty.empty()) Bind();
}

void Animator::Animate() {
    Update(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void Animator::WhenDisabled() {
    // Switching off this component alone, on an object that stays active, keeps the state.
    if (!object->IsActiveInScene() && !keepState) Restart();
}

void Animator::CheckContent(const Node& where) const {
    if (!controller || sharesController) return;
    std::vector<KeyedField> bound;
    for (const std::string& property : controller->properties) {
        // An unbound property keeps its place in `bound`, because tracks refer to properties by
        // index.
        if (bound.emplace_back(*object, property).IsBound()) continue;
        where.Report(fmt::format("the animator '{}' keys '{}', which '{}' does not have", controller->name,
                                 property, object->name));
    }
    for (const AnimatorState& state : controller->states) {
        for (const Track& track : state.tracks) {
            // The converted values are dropped; the call is made for the faults it raises when
            // they do not suit the field's type.
            if (bound[track.property].IsBound())
                ReportingFaults([&] { track.ValuesAs(bound[track.property].Type()); });
        }
        for (const ClipEvent& event : state.events) {
            // Only builds the arguments, so that a mismatch comes to light without running the
            // method.
            const auto readArguments = [&](Component&, const MethodInfo& method) {
                event.ArgumentsFor(method);
            };
            if (ForEachReceiver(*object, event, readArguments)) continue;
            event.source->Report(fmt::format("unknown event '{}' on '{}'", event.method, object->name));
        }
    }
}

void Animator::SetController(Asset<AnimatorController> newController) {
    // This must come before the swap: `shown` and the tracks' property numbers index the old
    // controller and its bindings.
    RestoreKeysOfShownState(nullptr);
    controller = std::move(newController);
    request.reset();
    Bind();
}

void Animator::Bind() {
    fieldOfProperty.clear();
    Restart();
    if (!controller) return;
    for (const std::string& property : controller->properties) {
        // A path seen before reuses its field. A new one is not found, so with 3 fields the search
        // gives 3, which is just where the new field is then appended.
        fieldOfProperty.push_back(std::ranges::find(fields, property, &KeyedField::Path) - fields.begin());
        if (fieldOfProperty.back() == fields.size()) fields.emplace_back(*object, property);
    }
}

// A pending request survives this, and the next update still enters it; SetController clears it
// beforehand.
void Animator::Restart() {
    parameters.clear();
    Enter(controller ? controller->defaultState : 0, 0);
    if (!controller) return;
    for (const AnimatorParameter& parameter : controller->parameters) parameters.push_back(parameter.initial);
}

void Animator::Play(std::string_view name) {
    // A pending request counts before the current state: while 'run' plays and 'jump' is asked
    // for, asking for 'run' replaces the request instead of being ignored.
    if (controller && controller->states[request ? request->state : current].name != name) Play(name, 0);
}

void Animator::Play(std::string_view name, float normalizedTime) {
    const int state = controller ? controller->FindState(name) : -1;
    if (state < 0) return;
    const std::uint64_t step = CurrentStep().serial;
    // A serial of 0 must not get through: ReportOverwrite dereferences the component of the step,
    // and PlayInstead uses 0 to wipe the mark of a read.
    if (request && request->state != state && step != 0 && request->step == step && lastReadInStep == step)
        ReportOverwrite(state);
    request = {state, std::isfinite(normalizedTime) ? normalizedTime : 0, step};
}

void Animator::PlayInstead(std::string_view name) {
    lastReadInStep = 0;
    Play(name);
}

void Animator::PlayInstead(std::string_view name, float normalizedTime) {
    lastReadInStep = 0;
    Play(name, normalizedTime);
}

void Animator::NoteRead(bool isStale) const {
    if (request && isStale) lastReadInStep = CurrentStep().serial;
}

void Animator::ReportOverwrite(int state) const {
    const Component& stepping = *CurrentStep().of;
    const std::string animated =
        stepping.object == object ? std::string() : fmt::format(" of '{}'", object->Path());
    ReportFault(
        fmt::format("{} ({}): asked the animator{} for '{}', read the clip, which still answered for "
                    "'{}', and then asked for '{}' in the same step",
                    stepping.object->Path(), stepping.Class().name, animated,
                    controller->states[request->state].name, State().name, controller->states[state].name));
}

void Animator::Enter(int state, double ticks) {
    current = state;
    time = Snapped(ticks);
    hasJustEntered = true;
    // Entering the same state again counts too, which comparing `current` would miss.
    ++entries;
}

void Animator::Update(float seconds) {
    if (!controller) return;
    if (request)
        Enter(request->state, double{request->normalizedTime} * controller->states[request->state].length);
    // Cleared before time advances, so that a request found afterwards is one that came up during
    // this update. It holds back the transitions and waits for the next update.
    request.reset();

    const float factor =
        State().speed * (State().speedParameter >= 0 ? parameters[State().speedParameter] : 1);
    const float ticks = seconds * AnimatorController::kTicksPerSecond * speed * factor;
    // Taken before time moves, since in a looping clip the end would otherwise be that of the loop
    // just begun.
    const double end = EndOfPass();
    if (Advance(std::isfinite(ticks) ? ticks : 0) && !request) FollowTransition(time - end, ticks);

    // A handler has swapped the controller, and this frame must not be drawn without its keys.
    if (controller && shown < 0) WriteKeys();
}

double Animator::EndOfPass() const {
    const double length = State().length;
    // With a length of 10, a looping clip at tick 23 ends its pass at 30, and one at exactly 20
    // does so at 30 too.
    return State().loops ? length * (std::floor(time / length) + 1) : length;
}

void Animator::FollowTransition(double pastEnd, double ticksThisFrame) {
    const Transition* transition = TakeDueTransition(pastEnd >= 0);
    if (!transition) return;
    // If a clip of 10 ticks goes from 9 to 12, `pastEnd` is 2 of the frame's 3 ticks, and the next
    // clip starts 2 ticks in. Had it waited and gone from 15 to 18, `pastEnd` would be 8, and the
    // next clip starts at 0.
    Enter(transition->target, 0);
    // Time left over at the end carries on into the next clip, but not time spent waiting there.
    Advance(transition->atEnd && pastEnd < ticksThisFrame ? pastEnd : 0);
}

bool Animator::Advance(double ticks) {
    const double from = std::exchange(time, Snapped(time + ticks));
    const bool includeFrom = std::exchange(hasJustEntered, false);
    // Taken before the keys are written, so that a change of state during the writing or the
    // events makes this return false. Handlers run after the writing and find the new keys in
    // place.
    const std::uint32_t entry = entries;
    WriteKeys();
    return entry == entries && (State().events.empty() || FireEvents(from, time, includeFrom));
}

void Animator::WriteKeys() {
    const AnimatorState& state = State();
    // A loop of 10 ticks shows tick 3 at time 23, and tick 9 at time -1 when played backward. A
    // clip that does not loop holds its start below zero.
    const double clipTime =
        state.loops ? time - state.length * std::floor(time / state.length) : Max(time, 0.0);
    // Fields that the new state keys as well are not restored first, as the loop below overwrites
    // them.
    if (shown != current) RestoreKeysOfShownState(&state);
    shown = current;
    for (const Track& track : state.tracks)
        fields[fieldOfProperty[track.property]].Sample(track, static_cast<float>(clipTime));
}

void Animator::RestoreKeysOfShownState(const AnimatorState* exceptThoseOf) {
    if (shown < 0) return;
    for (const Track& track : controller->states[std::exchange(shown, -1)].tracks) {
        if (!exceptThoseOf || !exceptThoseOf->Keys(track.property))
            fields[fieldOfProperty[track.property]].Restore();
    }
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    // A handler may set another controller, while `state` and its events still point into this
    // one.
    const Asset<AnimatorController> keptAlive = controller;
    const AnimatorState& state = State();
    const std::uint32_t entry = entries;
    const int direction = to < from ? -1 : 1;

    // An event at a clip's very end belongs to the loop before the one that starts there.
    const double firstLoop =
        state.loops ? std::floor(from / state.length) - (includeFrom ? 0 : direction) : 0;
    // The range is a loop too wide on purpose, and `isPassed` picks from it. From 8 to 12 in a
    // loop of 10, loops -1 to 2 are tried, and an event at 9 fires at 9, one at 1 at 11.
    const double lastLoop = state.loops ? std::floor(to / state.length) + direction : 0;
    for (double passed = 0; passed <= Min(Abs(lastLoop - firstLoop), kMostLoopsInAFrame); ++passed) {
        for (size_t i = 0; i < state.events.size(); ++i) {
            const ClipEvent& event = state.events[direction > 0 ? i : state.events.size() - 1 - i];
            const double at = (firstLoop + passed * direction) * state.length + event.time;
            // The start is left out and the end included, so an event at 5 fires in the step from
            // 3 to 5 and not again from 5 to 7.
            const bool isPassed = (at - from) * direction > 0 && (to - at) * direction >= 0;
            if (isPassed || (includeFrom && at == from)) Fire(event);
            // The remaining events belong to a state that has been left or begun anew.
            if (entry != entries) return false;
        }
    }
    return true;
}

void Animator::Fire(const ClipEvent& event) {
    ForEachReceiver(*object, event, [&](Component& component, const MethodInfo& method) {
        // A paused component takes no call, as it takes no pass.
        if (component.IsPaused()) return;
        RunGuarded(component,
                   [&](Component& receiver) { method.call(receiver, event.ArgumentsFor(method)); });
    });
}

const Transition* Animator::TakeDueTransition(bool isAtEnd) {
    const auto holds = [&](const Transition::Condition& condition) {
        return Holds(condition, parameters[condition.parameter]);
    };
    for (const Transition& transition : State().transitions) {
        // The first transition that is due wins, in the controller's order. One without conditions
        // holds at once, or at the end of the clip if it is marked so.
        if ((transition.atEnd && !isAtEnd) || !std::ranges::all_of(transition.conditions, holds)) continue;
        // Only the transition taken uses up its triggers; one that fails on another condition
        // leaves them set.
        for (const Transition::Condition& condition : transition.conditions) {
            if (controller->parameters[condition.parameter].isTrigger) parameters[condition.parameter] = 0;
        }
        return &transition;
    }
    return nullptr;
}

const AnimatorState& Animator::State() const {
    return controller->states[current];
}

bool Animator::HasState(std::string_view name) const {
    return controller && controller->FindState(name) >= 0;
}

bool Animator::IsPlaying(std::string_view name) const {
    const bool isPlaying = controller && State().name == name;
    // The read is stale only if the answer would differ: with 'idle' playing and 'run' asked for,
    // a query for 'jump' is false either way and leaves no mark.
    NoteRead(request && (controller->states[request->state].name == name) != isPlaying);
    return isPlaying;
}

std::string_view Animator::StateName() const {
    NoteRead(request && request->state != current);
    return controller ? std::string_view(State().name) : std::string_view();
}

std::string_view Animator::RequestedStateName() const {
    return request ? std::string_view(controller->states[request->state].name) : std::string_view();
}

float Animator::NormalizedTime() const {
    // This local is a share of the clip's length, and hides the member `shown`, which is the index
    // of a state.
    const float shown = controller ? static_cast<float>(time / State().length) : 0;
    // A request that carries on from where the clip is, as into a sequel at the same point, changes nothing
    // here.
    NoteRead(request && request->normalizedTime != shown);
    return shown;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Without a controller the -1 turns into the largest size_t, so the one comparison with the
    // size turns it away.
    const size_t index = controller ? controller->FindParameter(name) : -1;
    if (index < parameters.size()) parameters[index] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const size_t index = controller ? controller->FindParameter(name) : -1;
    return index < parameters.size() ? parameters[index] : 0;
}

}  // namespace headlong
