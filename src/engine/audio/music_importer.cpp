#include <fmt/format.h>

#include <mutex>
#include <sstream>

#include "engine/audio/hall.hpp"
#include "engine/audio/tone.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"

namespace headlong {
namespace {

constexpr float kLongestPiece = 600;

/// A piece is made in several times the memory that it ends in: one at a time, a stage's theme and its boss's
/// do not add up.
std::mutex makingMusic;
constexpr float kGate = 0.9f;       ///< How much of its time a note is held.
constexpr double kBeatsPerBar = 4;  ///< Unless the piece says otherwise.
// Levels of a note by where it falls, against one that starts a bar.
constexpr float kOnTheBeat = 0.9f;
constexpr float kOnTheHalf = 0.8f;
constexpr float kBetween = 0.72f;

struct Note {
    double beat;
    double beats;
    std::optional<float> semitonesFromA4;  ///< None for a drum, which keeps its own pitch and length.
};

struct Part {
    Array<Tone> instrument;
    std::vector<Note> notes;
};

/// Such as "C4", "F#3" or "Bb5".
float ReadPitch(std::string_view word, const Node& where) {
    const size_t letter = std::string_view("C D EF G A B").find(word.empty() ? '?' : word[0]);
    const int accidental = word.size() != 3 ? 0 : word[1] == '#' ? 1 : word[1] == 'b' ? -1 : 0;
    if (letter == std::string_view::npos || word.size() != (accidental ? 3u : 2u) || word.back() < '0' ||
        word.back() > '9') {
        where.Fail(fmt::format("'{}' is no note", word));
    }
    return static_cast<float>(static_cast<int>(letter) + accidental - 9 + 12 * (word.back() - '4'));
}

/// Words of one step each: notes joined by +, x for a drum, - to hold and . to rest. Bar lines are ignored.
/// Returns its length in beats.
double ReadPattern(const Node& pattern, double step, std::vector<Note>& notes) {
    std::istringstream words{std::string(pattern.AsText())};
    double beat = 0;
    size_t heldFrom = 0;
    for (std::string word; words >> word;) {
        if (word == "|") continue;
        if (word == "-") {
            for (Note& note : std::span(notes).subspan(heldFrom)) note.beats += step;
        } else {
            heldFrom = notes.size();
            std::istringstream chord(word == "." ? "" : word);
            for (std::string name; std::getline(chord, name, '+');) {
                notes.push_back(
                    {beat, step, name == "x" ? std::nullopt : std::optional(ReadPitch(name, pattern))});
            }
        }
        beat += step;
    }
    return beat;
}

/// The pattern repeats between `from` and `to`, each time shifted by the next of `shifts`.
Part ReadPart(const Node& track, double pieceBeats) {
    track.ExpectKeys({"instrument", "notes", "step", "shifts", "from", "to", "volume"});
    const auto number = [&](std::string_view key, double fallback) {
        return track.Find(key) ? track.Find(key)->AsFloat() : fallback;
    };
    Part part{*ReadAs<Asset<Array<Tone>>>(track.Require("instrument"))};
    for (Tone& tone : part.instrument) tone.volume *= static_cast<float>(number("volume", 1));
    const Array<float> shifts =
        track.Find("shifts") ? ReadAs<Array<float>>(*track.Find("shifts")) : Array<float>();

    std::vector<Note> pattern;
    const double patternBeats = ReadPattern(track.Require("notes"), number("step", 0.5), pattern);
    if (patternBeats < 0.01) track.Fail("the track has no length");
    const double end = Min(number("to", pieceBeats), pieceBeats);
    int pass = 0;
    for (double start = number("from", 0); start < end; start += patternBeats, ++pass) {
        for (Note note : pattern) {
            note.beat += start;
            if (note.semitonesFromA4 && !shifts.empty())
                *note.semitonesFromA4 += shifts[pass % shifts.Count()];
            if (note.beat < end) part.notes.push_back(note);
        }
    }
    return part;
}

/// A note on the beat sounds a little stronger than one between, and one that starts a bar stronger still,
/// as a player would play them.
float Accent(double beat, double beatsPerBar) {
    if (std::fmod(beat, beatsPerBar) == 0) return 1;
    if (std::fmod(beat, 1) == 0) return kOnTheBeat;
    return std::fmod(beat, 0.5) == 0 ? kOnTheHalf : kBetween;
}

void Perform(const Part& part, double secondsPerBeat, double beatsPerBar, std::span<float> mix) {
    for (const Note& note : part.notes) {
        for (Tone tone : part.instrument) {
            tone.volume *= Accent(note.beat, beatsPerBar);
            if (note.semitonesFromA4) tone.length = static_cast<float>(note.beats * secondsPerBeat) * kGate;
            tone.AddTo(mix, note.beat * secondsPerBeat, std::exp2(note.semitonesFromA4.value_or(0) / 12));
        }
    }
}

Asset<AudioClip> ReadMusic(const std::string& name, const Node& definition) {
    definition.ExpectKeys({"tempo", "beats", "bar", "reverb", "tracks"});
    const double secondsPerBeat = 60 / definition.Require("tempo").AsFloat();
    const double beats = definition.Require("beats").AsFloat();
    if (!(beats * secondsPerBeat > 0 && beats * secondsPerBeat <= kLongestPiece))
        definition.Fail("music lasts up to ten minutes");
    const float reverb = definition.Find("reverb") ? definition.Require("reverb").AsFloat() : 0;
    const double bar = definition.Find("bar") ? definition.Require("bar").AsFloat() : kBeatsPerBar;
    if (!(bar > 0)) definition.Fail("a bar has beats");
    std::vector<Part> parts;
    for (const Node& track : definition.Require("tracks").Items()) parts.push_back(ReadPart(track, beats));

    const int frames = static_cast<int>(beats * secondsPerBeat * Tone::kSampleRate);
    return MakeAsset<AudioClip>(name, AudioClip::Format{Tone::kSampleRate, 1, frames}, [=] {
        const std::scoped_lock oneAtATime(makingMusic);
        std::vector<float> mix(frames);
        for (const Part& part : parts) Perform(part, secondsPerBeat, bar, mix);
        AddHall(mix, reverb);
        return MasteredMusic(mix);
    });
}

const Catalog::Section instruments("instruments", [](const std::string& name, const Node& definition) {
    Catalog::Offer<Array<Tone>>(name, definition,
                                [&definition] { return MakeAsset<Array<Tone>>(ReadTones(definition)); });
});

const Catalog::Section music("music", [](const std::string& name, const Node& definition) {
    Catalog::Offer<AudioClip>(name, definition, [name, &definition] { return ReadMusic(name, definition); });
});

}  // namespace
}  // namespace headlong
