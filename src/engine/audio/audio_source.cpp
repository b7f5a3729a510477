/*
 * Keeps the playing voices of each source and moves them along in time, without making any sound
 * itself. Play and PlayOneShot both end in Start, AdvanceAll moves the voices of all enabled
 * sources and drops the finished ones, and a source joins or leaves that list as it is switched on
 * or off. At most one voice is not a one-shot: the main one, which Play replaces and Seek moves.
 * All sources draw voice ids from one counter.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"

namespace headlong {
namespace {

constexpr size_t kMostVoices = 16;

std::vector<AudioSource*> switchedOn;
std::uint64_t lastVoiceId = 0;

}  // namespace

DESCRIBE_CLASS(AudioSource, Component) {
    FIELDS(clip, volume, pitch, loop, playOnEnable, priority);
    EVENTS(Play, Stop);
}

void AudioSource::Create() {
    // Start keeps the count within this limit, so the list need not grow later.
    voices.reserve(kMostVoices);
}

void AudioSource::WhenEnabled() {
    switchedOn.push_back(this);
    if (playOnEnable) Play();
}

void AudioSource::WhenDisabled() {
    std::erase(switchedOn, this);
    Stop();
}

void AudioSource::Play() {
    const Voice* main = MainVoice();
    if (main && main->isPaused && main->clip == clip) return Resume();
    // One-shots play on; only the old main voice makes way.
    std::erase_if(voices, [](const Voice& voice) { return !voice.isOneShot; });
    // Uses up the mark that Seek left, so the next Play starts from the beginning again.
    Start({.clip = clip, .position = std::exchange(startPosition, 0)});
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& sound, float volumeScale) {
    Start({.clip = sound, .isOneShot = true, .volume = volumeScale});
}

void AudioSource::Start(Voice voice) {
    if (!voice.clip || !IsActiveAndEnabled()) return;
    // Drops the oldest one-shot. There is one to find, since at most one of the 16 voices is the
    // main one.
    if (voices.size() == kMostVoices) voices.erase(std::ranges::find(voices, true, &Voice::isOneShot));
    voice.id = ++lastVoiceId;
    voices.push_back(std::move(voice));
    if (observer) observer(*voices.back().clip);
}

void AudioSource::Stop() {
    voices.clear();
    startPosition = 0;
}

void AudioSource::Pause() {
    for (Voice& voice : voices) voice.isPaused = true;
}

void AudioSource::Resume() {
    for (Voice& voice : voices) {
        // Only voices that were paused get a new id; those started during the pause keep theirs.
        if (std::exchange(voice.isPaused, false)) voice.id = ++lastVoiceId;
    }
}

bool AudioSource::IsPlaying() const {
    // With no voices all_of is true, so an empty source counts as not playing.
    return !std::ranges::all_of(voices, &Voice::isPaused);
}

const AudioSource::Voice* AudioSource::MainVoice() const {
    const auto main = std::ranges::find(voices, false, &Voice::isOneShot);
    return main == voices.end() ? nullptr : &*main;
}

float AudioSource::Position() const {
    return MainVoice() ? static_cast<float>(MainVoice()->position) : startPosition;
}

int AudioSource::SamplePosition() const {
    return clip ? ToInt(Position() * static_cast<float>(clip->format.sampleRate)) : 0;
}

void AudioSource::Seek(float seconds) {
    startPosition = clip && seconds > 0 ? Min(seconds, clip->Length()) : 0;
    const auto main = std::ranges::find(voices, false, &Voice::isOneShot);
    // The mark above still serves the next Play when there is no main voice or it plays another
    // clip.
    if (main == voices.end() || main->clip != clip) return;
    main->position = startPosition;
    main->id = ++lastVoiceId;
}

std::span<AudioSource* const> AudioSource::All() {
    return switchedOn;
}

void AudioSource::AdvanceAll(float seconds) {
    for (AudioSource* source : switchedOn) {
        for (Voice& voice : source->voices) {
            if (voice.isPaused) continue;
            // Once the main voice moves on, an earlier Seek must not affect a later Play.
            if (!voice.isOneShot) source->startPosition = 0;
            // A negative pitch counts as 0, so voices stand still rather than run backwards.
            voice.position += seconds * Max(source->pitch, 0.0f);
            const double length = voice.clip->Length();
            // A position of 2.5 in a clip of 2 seconds wraps to 0.5. A length of 0 is left out
            // because fmod would give NaN.
            if (source->loop && !voice.isOneShot && length > 0)
                voice.position = std::fmod(voice.position, length);
        }
        // Written as a negation so that a position that is NaN ends the voice too.
        std::erase_if(source->voices,
                      [](const Voice& voice) { return !(voice.position < voice.clip->Length()); });
    }
}

}  // namespace headlong
