/*
 * Turns an `animators` entry of the content into an AnimatorController and hands out the keyed
 * values of its clips. Reading takes two passes: Gather follows `extends` down to the base and
 * merges parameters and state nodes, then ReadState builds each clip and looks names up in the
 * finished lists. That order lets a state refer to one that is defined later or in a derived
 * animator. Keys and event arguments stay as nodes until ValuesAs or ArgumentsFor first needs them
 * in a given type, so the content tree has to outlive the controller.
 */
#include "engine/animation/animator_controller.hpp"

#include <fmt/format.h>

#include <sstream>

#include "engine/content/catalog.hpp"
#include "engine/content/class_info.hpp"
#include "engine/render/sprite.hpp"

namespace headlong {
namespace {

// For clips that give neither `ticks` nor `length`: three frames then start at 0, 4 and 8 and end
// at 12.
constexpr float kDefaultFrameTicks = 4;
constexpr int kLongestLineage = 16;

// An animator as bare content, for `extends` to build on. The base is not read as a controller for
// this, so it may lack states or name a default that only the derived animator defines.
struct ControllerSource {
    const Node* definition;
};

// The first match wins, and -1 stands for none.
template <class Range>
int IndexNamed(const Range& range, std::string_view name) {
    const auto found = std::ranges::find_if(range, [&](const auto& item) { return item.name == name; });
    return found == range.end() ? -1 : static_cast<int>(found - range.begin());
}

class ControllerReader {
public:
    ControllerReader(const std::string& name, const Node& definition) {
        controller.name = name;
        Gather(definition, 0);
        // Checked only after gathering, since all the states may come from a base.
        if (controller.states.empty()) definition.Fail("an animator needs at least one state");
        // Looked up among the merged states. Without a `default`, index 0 stays: the first state
        // of the furthest base that has any.
        if (defaultName) controller.defaultState = StateNamed(*defaultName);
        // Both lists run in parallel. ReadState gets a reference into `states`, so it must not add
        // to them.
        for (size_t i = 0; i < stateSources.size(); ++i) ReadState(*stateSources[i], controller.states[i]);
    }

    AnimatorController controller;

private:
    /// States and parameters replace those of the same name that are inherited.
    void Gather(const Node& definition, int depth) {
        definition.ExpectKeys({"extends", "figure", "default", "parameters", "states"});
        // The base goes first, so that what this definition says afterwards overrides it.
        if (const Node* base = definition.Find("extends")) {
            // Depth starts at 0, so an `extends` met at depth 17 fails. Animators that extend each
            // other in a ring would otherwise recurse until the stack ran out.
            if (depth > kLongestLineage) base->Fail("the animator extends itself");
            Gather(*ReadAs<Asset<ControllerSource>>(*base)->definition, depth + 1);
        }
        if (const Node* name = definition.Find("default")) defaultName = name;
        if (const Node* name = definition.Find("figure")) figure = name->AsText();
        if (const Node* parameters = definition.Find("parameters")) {
            for (const auto& [name, value] : parameters->Entries())
                AddParameter(std::string(name.AsText()), value);
        }
        if (const Node* states = definition.Find("states")) {
            for (const auto& [name, source] : states->Entries()) AddState(std::string(name.AsText()), source);
        }
    }

    void AddParameter(const std::string& name, const Node& value) {
        // The replacement goes to the end, which shifts the indexes of those behind the old one.
        // That is harmless only while gathering: ParameterNamed first hands out indexes in
        // ReadState.
        std::erase_if(controller.parameters, [&](const AnimatorParameter& old) { return old.name == name; });
        const std::string_view text = value.AsText();
        // Flags, triggers and numbers share one float. `true` is 1, `false` and `trigger` are 0,
        // and anything else is read as a number.
        const float initial = text == "trigger" || text == "false" ? 0 : text == "true" ? 1 : value.AsFloat();
        controller.parameters.push_back({name, initial, text == "trigger"});
    }

    void AddState(const std::string& name, const Node& source) {
        if (const int inherited = controller.FindState(name); inherited >= 0) {
            // The state keeps its index, but its source is swapped whole: nothing of the inherited
            // clip or transitions is merged in.
            stateSources[inherited] = &source;
        } else {
            controller.states.push_back({.name = name});
            stateSources.push_back(&source);
        }
    }

    int StateNamed(const Node& name) const {
        const int index = controller.FindState(name.AsText());
        if (index < 0) name.Fail(fmt::format("unknown state '{}'", name.AsText()));
        return index;
    }

    int ParameterNamed(std::string_view name, const Node& where) const {
        const int index = controller.FindParameter(name);
        if (index < 0) where.Fail(fmt::format("unknown parameter '{}'", name));
        return index;
    }

    // Adds a path on first use, so that clips keying the same thing share one index. If
    // `SpriteRenderer.sprite` is at 0, a new path gets 1, and asking for the first again still
    // gives 0.
    int Property(std::string_view path) {
        auto& properties = controller.properties;
        const auto known = std::ranges::find(properties, path);
        if (known != properties.end()) return static_cast<int>(known - properties.begin());
        properties.emplace_back(path);
        return static_cast<int>(properties.size()) - 1;
    }

    void ReadState(const Node& source, AnimatorState& state) {
        source.ExpectKeys({"frames", "clip", "ticks", "length", "loop", "speed", "speedParameter", "keys",
                           "blend", "events", "next", "transitions"});
        // ReadFrames uses the length as a running clock, so the default of 1 would make the first
        // frame start a tick late.
        state.length = 0;
        // A state's own frames win over the figure's clip. With neither, it gets no track of
        // sprites here.
        if (const Node* frames = source.Find("frames")) {
            ReadFrames(frames->IsNull() ? SpriteSequence{nullptr} : ReadAs<SpriteSequence>(*frames), source,
                       state);
        } else if (!figure.empty()) {
            ReadFrames(ClipOfFigure(source, state), source, state);
        }
        if (const Node* keys = source.Find("keys")) ReadTracks(*keys, false, state);
        if (const Node* keys = source.Find("blend")) ReadTracks(*keys, true, state);
        if (const Node* events = source.Find("events")) ReadEvents(*events, state);
        // Has to follow the frames, keys and events, whose times set the least length.
        ReadLength(source, state);

        if (const Node* loop = source.Find("loop")) state.loops = loop->AsBool();
        if (const Node* speed = source.Find("speed")) state.speed = speed->AsFloat();
        if (const Node* name = source.Find("speedParameter"))
            state.speedParameter = ParameterNamed(name->AsText(), *name);
        if (const Node* transitions = source.Find("transitions")) {
            for (const Node& transition : transitions->Items())
                state.transitions.push_back(ReadTransition(transition));
        }
        // `next` becomes a transition at the end of the clip without conditions, placed behind the
        // listed ones.
        if (const Node* next = source.Find("next")) state.transitions.push_back({StateNamed(*next), true});
    }

    /// Without a `length`, a clip lasts until its last frame, key or event.
    static void ReadLength(const Node& source, AnimatorState& state) {
        // No track is without times: ReadFrames refuses an empty sequence, and ReadTracks gives a
        // lone value the time 0. Calling back() relies on that.
        for (const Track& track : state.tracks) state.length = Max(state.length, track.times.back());
        if (!state.events.empty()) state.length = Max(state.length, state.events.back().time);
        const Node* length = source.Find("length");
        // The slack allows for rounding. A `length` of 10 shared by 3 frames is added up again
        // from thirds, and the sum may come out a hair above 10.
        if (length && (length->AsFloat() <= 0 || length->AsFloat() < state.length - 0.001f)) {
            length->Fail(fmt::format("the clip needs at least {} ticks", Max(state.length, 1)));
        }
        state.length = length ? length->AsFloat() : Max(state.length, 1);
    }

    // With the figure `knight`, the state `run` takes the clip `knight run`; a `clip` entry
    // replaces the state's name in that.
    SpriteSequence ClipOfFigure(const Node& source, const AnimatorState& state) const {
        const Node* clip = source.Find("clip");
        const std::string name =
            fmt::format("{} {}", figure, clip ? clip->AsText() : std::string_view(state.name));
        const Asset<SpriteSequence> sprites = FindAsset<SpriteSequence>(name);
        if (!sprites) source.Fail(fmt::format("unknown clip '{}'", name));
        return *sprites;
    }

    void ReadFrames(const SpriteSequence& sprites, const Node& source, AnimatorState& state) {
        if (sprites.empty()) source.Fail("expected at least one frame");
        const Node* ticks = source.Find("ticks");
        const Node* length = source.Find("length");
        // Frames share a given length evenly, so 4 sprites in 12 ticks last 3 each. This holds
        // only if `ticks` does not replace it below.
        Array<float> durations(sprites.size(), length ? length->AsFloat() / static_cast<float>(sprites.size())
                                                      : kDefaultFrameTicks);
        if (ticks)
            durations = ticks->IsList() ? ReadAs<Array<float>>(*ticks)
                                        : Array<float>(sprites.size(), ticks->AsFloat());
        // Only a list in `ticks` can differ in size, so `ticks` is not null when this fails.
        if (durations.size() != sprites.size())
            ticks->Fail(fmt::format("expected {} numbers", sprites.size()));

        Track& track = state.tracks.emplace_back(Track{Property("SpriteRenderer.sprite")});
        // Sprites are filed under their type at once. ValuesAs then finds them there and has no
        // need of `sources`, which stays empty.
        auto& values = track.valuesByType.emplace_back(&TypeOf<Asset<Sprite>>(), 0).second;
        for (int i = 0; i < sprites.Count(); ++i) {
            // Stores where the frame starts and moves the clock to where it ends: durations of 4,
            // 2 and 4 give the times 0, 4 and 6 and a length of 10.
            track.times.push_back(std::exchange(state.length, state.length + durations[i]));
            values.push_back(std::make_shared<Asset<Sprite>>(sprites[i]));
        }
    }

    void ReadTracks(const Node& tracks, bool blends, AnimatorState& state) {
        for (const auto& [path, keys] : tracks.Entries()) {
            Track& track = state.tracks.emplace_back(Track{Property(path.AsText()), blends});
            // Anything but a filled map is one value that holds from tick 0. An empty map
            // therefore counts as a value too.
            if (!keys.IsMap() || keys.Entries().empty()) {
                track.times = {0};
                track.sources = {&keys};
                continue;
            }
            for (const auto& [time, value] : keys.Entries()) {
                // A repeated time fails as well. KeyedField::Sample finds its key by binary
                // search, which needs the times sorted.
                if (!track.times.empty() && time.AsFloat() <= track.times.back())
                    time.Fail("keys must be in order of time");
                track.times.push_back(time.AsFloat());
                track.sources.push_back(&value);
            }
        }
    }

    static void ReadEvents(const Node& events, AnimatorState& state) {
        for (const Node& event : events.Items()) {
            if (event.Items().size() < 2) event.Fail("expected [tick, event, arguments...]");
            state.events.push_back(
                {event.Items()[0].AsFloat(), std::string(event.Items()[1].AsText()), &event});
        }
        // Stable, so that events on the same tick keep the order in which they are written.
        // ReadLength takes the last one as the latest.
        std::ranges::stable_sort(state.events, {}, &ClipEvent::time);
    }

    Transition ReadTransition(const Node& source) const {
        source.ExpectKeys({"to", "when", "atEnd"});
        const Node* atEnd = source.Find("atEnd");
        Transition transition{StateNamed(source.Require("to")), atEnd && atEnd->AsBool()};
        const Node& when = source.Require("when");
        // A single condition is viewed as a list of one, so both forms take the same path.
        for (const Node& condition : when.IsList() ? when.Items() : std::span(&when, 1)) {
            transition.conditions.push_back(ReadCondition(condition));
        }
        return transition;
    }

    Transition::Condition ReadCondition(const Node& source) const {
        using Test = Transition::Test;
        std::istringstream words{std::string(source.AsText())};
        std::string first;
        std::string second;
        float threshold = 0;
        words >> first >> second;
        // Words are split at spaces only, so `a>1` is one word and is looked up as a parameter of
        // that name.
        if (second.empty()) return {ParameterNamed(first, source), Test::IsSet};
        if (first == "not") return {ParameterNamed(second, source), Test::IsClear};
        if ((second != ">" && second != "<") || !(words >> threshold))
            source.Fail("expected 'a', 'not a', 'a > 1' or 'a < 1'");
        return {ParameterNamed(first, source), second == ">" ? Test::Above : Test::Below, threshold};
    }

    // Matches `controller.states` index for index; AddState keeps the two in step.
    std::vector<const Node*> stateSources;
    // Kept as a node until all states are known. A derived `default` simply replaces it, and an
    // unknown name can be reported where it stands.
    const Node* defaultName = nullptr;
    std::string figure;
};

// Offers each entry twice under one name: bare, for others to extend, and as a finished
// controller. The lambdas refer to the definition without copying it, so it has to outlive them.
const Catalog::Section animators("animators", [](const std::string& name, const Node& definition) {
    Catalog::Offer<ControllerSource>(name, definition,
                                     [&definition] { return MakeAsset<ControllerSource>(&definition); });
    Catalog::Offer<AnimatorController>(name, definition, [name, &definition] {
        return MakeAsset<AnimatorController>(std::move(ControllerReader(name, definition).controller));
    });
});

}  // namespace

// Reads the sources once for each type and keeps the result, in the same order as `times`. The
// reference holds until another type is added, since that may move the entries.
const std::vector<std::shared_ptr<void>>& Track::ValuesAs(const ValueType& type) const {
    for (const auto& [readAs, values] : valuesByType) {
        if (readAs == &type) return values;
    }
    std::vector<std::shared_ptr<void>> values;
    for (const Node* source : sources) type.Read(values.emplace_back(type.Make()).get(), *source, nullptr);
    return valuesByType.emplace_back(&type, std::move(values)).second;
}

// Keeps one set of arguments per method. They sit in a list, so references handed out earlier stay
// valid when another method is added.
const std::vector<std::shared_ptr<void>>& ClipEvent::ArgumentsFor(const MethodInfo& receiver) const {
    for (const auto& [readFor, arguments] : argumentsByMethod) {
        if (readFor == &receiver) return arguments;
    }
    // The first two items are the time and the method's name; ReadEvents has made sure that both
    // are there.
    return argumentsByMethod
        .emplace_back(&receiver, receiver.ReadArguments(source->Items().subspan(2), nullptr))
        .second;
}

bool AnimatorState::Keys(int property) const {
    return std::ranges::find(tracks, property, &Track::property) != tracks.end();
}

int AnimatorController::FindState(std::string_view stateName) const {
    return IndexNamed(states, stateName);
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    return IndexNamed(parameters, parameterName);
}

}  // namespace headlong
