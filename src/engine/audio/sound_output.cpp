/*
 * Keeps a fixed set of OpenAL sources in step with the voices of the audio sources. Each update
 * ranks the voices, lets the channels follow or drop theirs, starts the voices that have no
 * channel and at last frees long buffers that are idle. A voice's id ties it to its channel from
 * one update to the next. Without a device or a context, updating and mixing do nothing.
 */
#include "engine/audio/sound_output.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <map>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/base/log.hpp"
#include "engine/math/scalar.hpp"

namespace headlong {
namespace {

constexpr int kChannelCount = 48;

/// A clip of fewer seconds that had to be made first is heard late, but whole. A longer one joins in step.
constexpr float kShortClip = 3;

/// The device runs a little behind the clock, so a voice that ends this close to its end is left to finish.
constexpr double kRingOut = 0.1;

/// A buffer of more than this many seconds is freed when nothing plays it.
constexpr float kLongClip = 10;

// Points into the audio sources' own voices, so it holds just for the update that listed it. A
// channel remembers the id instead.
struct Wanted {
    const AudioSource* source;
    const AudioSource::Voice* voice;

    bool Loops() const { return source->loop && !voice->isOneShot; }
};

// One OpenAL source. It is free when `clip` is null, and it holds on to the clip for as long as it
// may sound.
struct Channel {
    ALuint handle = 0;
    std::uint64_t voiceId = 0;
    Asset<AudioClip> clip;
    double secondsLeft = 0;

    bool IsSounding() const {
        ALint state = 0;
        alGetSourcei(handle, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // Stops first, since OpenAL refuses to change the buffer of a playing source. Taking the
    // buffer off lets it be deleted later, and the reset keeps the handle but marks the channel as
    // free.
    void Silence() {
        alSourceStop(handle);
        alSourcei(handle, AL_BUFFER, 0);
        *this = {handle};
    }

    void Follow(const Wanted& wanted) {
        const float gain = wanted.source->volume * wanted.voice->volume;
        // Tested as `gain > 0` so that a negative gain or NaN becomes silence.
        alSourcef(handle, AL_GAIN, gain > 0 ? Min(gain, 1.0f) : 0);
        alSourcef(handle, AL_PITCH, Max(0.01f, wanted.source->pitch));
        alSourcei(handle, AL_LOOPING, wanted.Loops());
        // Kept for the update in which the voice is gone and can no longer be asked. A loop has no
        // end to ring out to, so infinity makes it stop at once.
        secondsLeft = wanted.Loops() ? kInfinity : clip->Length() - wanted.voice->position;
    }
};

}  // namespace

class SoundOutput::Device {
public:
    Device(ALCdevice* openDevice, ALCcontext* ownContext, bool waitForClips)
        : handle(openDevice), waitsForClips(waitForClips), context(ownContext) {
        // OpenAL calls act on the current context, so this comes before the sources are made.
        alcMakeContextCurrent(context);
        for (Channel& channel : channels) alGenSources(1, &channel.handle);
    }

    // The order matters: a buffer cannot be deleted while a source uses it, a context should not
    // be current when it is destroyed, and a device closes only after its contexts are gone.
    ~Device() {
        for (Channel& channel : channels) alDeleteSources(1, &channel.handle);
        for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(handle);
    }

    // Channels are updated before voices start, so that one silenced now can be taken in the same
    // frame. Buffers are freed last, when the clips just started already count as playing.
    void Update() {
        ChooseVoices();
        for (Channel& channel : channels) {
            if (channel.clip) UpdateChannel(channel);
        }
        for (const Wanted& voice : wanted) {
            if (std::ranges::find(channels, voice.voice->id, &Channel::voiceId) == std::end(channels))
                Start(voice);
        }
        FreeIdleMusic();
    }

    ALCdevice* const handle;
    const bool waitsForClips;

private:
    void ChooseVoices() {
        wanted.clear();
        for (const AudioSource* source : AudioSource::All()) {
            for (const AudioSource::Voice& voice : source->Voices()) {
                if (!voice.isPaused && !Doubles(voice)) wanted.push_back({source, &voice});
            }
        }
        // Lower priority numbers come first, and among equals the higher id: with ids 5 and 9, 9
        // is ahead. What lies beyond the channel count is dropped, and its channel goes silent.
        std::ranges::sort(
            wanted, {}, [](const Wanted& each) { return std::pair(each.source->priority, ~each.voice->id); });
        wanted.resize(Min(wanted.size(), std::size(channels)));
    }

    /// The same one-shot started twice in a frame, by one source or two, would only sound twice as loud.
    bool Doubles(const AudioSource::Voice& voice) const {
        // Compares with the voices listed so far, so the first of the doubles is kept. Copies at
        // different positions both sound.
        return voice.isOneShot && std::ranges::any_of(wanted, [&](const Wanted& each) {
                   return each.voice->isOneShot && each.voice->clip == voice.clip &&
                          each.voice->position == voice.position;
               });
    }

    void UpdateChannel(Channel& channel) {
        const auto voice = std::ranges::find_if(
            wanted, [&](const Wanted& each) { return each.voice->id == channel.voiceId; });
        // A voice that vanished with 0.04 s left plays on, and a later update frees its channel
        // once it has stopped. One that had 2 s left is cut now.
        if (voice != wanted.end()) {
            channel.Follow(*voice);
        } else if (channel.secondsLeft > kRingOut || !channel.IsSounding()) {
            channel.Silence();
        }
    }

    void Start(const Wanted& voice) {
        const Asset<AudioClip>& clip = voice.voice->clip;
        const bool buffered = buffers.contains(clip.Shared());
        // A clip that is not ready leaves the voice without a channel, so the next update tries
        // again.
        if (!buffered) {
            if (waitsForClips) clip->AllSamples();
            clip->Load();
        }
        const auto channel = std::ranges::find_if(channels, [](const Channel& each) { return !each.clip; });
        // There may be no free channel even though the voices were cut to the channel count, since
        // one that is ringing out still holds its place.
        if (channel == std::end(channels) || (!buffered && !clip->IsLoaded())) return;
        // A 1 s clip that had no buffer starts from 0 even if its voice is at 0.2 s; a 5 s clip
        // starts at the voice's position.
        const bool startsWhole = clip->Length() < kShortClip && !buffered;

        channel->voiceId = voice.voice->id;
        channel->clip = clip;
        // Needs `clip` to be set already, since it reads the clip's length.
        channel->Follow(voice);
        alSourcei(channel->handle, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
        alSourcef(channel->handle, AL_SEC_OFFSET,
                  startsWhole ? 0 : static_cast<float>(voice.voice->position));
        alSourcePlay(channel->handle);
    }

    ALuint BufferOf(const Asset<AudioClip>& clip) {
        // A new entry starts at 0, which OpenAL does not use as the name of a buffer, so 0 means
        // that it has yet to be filled.
        ALuint& buffer = buffers[clip.Shared()];
        if (buffer != 0) return buffer;
        // Looks into the clip's own samples, so they may be forgotten only after the upload below.
        const std::span samples(clip->AllSamples());
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip->format.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip->format.sampleRate);
        // The device keeps its own copy. A piece of music is several megabytes, and nothing reads it back.
        if (clip->Length() >= kLongClip) clip->ForgetSamples();
        return buffer;
    }

    void FreeIdleMusic() {
        // Short clips keep their buffers as long as the device lives, so that they start without
        // delay.
        std::erase_if(buffers, [&](const auto& entry) {
            const auto playsIt = [&](const Channel& channel) { return channel.clip.Shared() == entry.first; };
            if (entry.first->Length() < kLongClip || std::ranges::any_of(channels, playsIt)) return false;
            alDeleteBuffers(1, &entry.second);
            return true;
        });
    }

    ALCcontext* context;
    Channel channels[kChannelCount];
    // The key shares ownership of the clip, so its address cannot pass to another clip while the
    // buffer exists.
    std::map<std::shared_ptr<AudioClip>, ALuint> buffers;
    std::vector<Wanted> wanted;
};

SoundOutput::SoundOutput(Target target) {
    // The limiter is asked for on both, since the speakers' default depends on the device's format.
    constexpr ALCint kSpeakers[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    constexpr ALCint kMemoryFormat[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                        ALC_FLOAT_SOFT,           ALC_FREQUENCY,   kSampleRate,
                                        ALC_OUTPUT_LIMITER_SOFT,  ALC_TRUE,        0};
    const bool toMemory = target != Target::Speakers;
    ALCdevice* handle = toMemory ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    ALCcontext* context = handle ? alcCreateContext(handle, toMemory ? kMemoryFormat : kSpeakers) : nullptr;
    if (context) {
        device = std::make_unique<Device>(handle, context, target == Target::Recording);
    } else {
        // `Device` closes the handle itself once it is made; here there is none, so it is closed
        // by hand.
        if (handle) alcCloseDevice(handle);
        log::Info("There is no sound device, so the game is silent");
    }
}

SoundOutput::~SoundOutput() = default;

void SoundOutput::Update() {
    if (device) device->Update();
}

// Two floats make one stereo frame. Without a device `samples` is left as it was.
void SoundOutput::Mix(std::span<float> samples) {
    if (device)
        alcRenderSamplesSOFT(device->handle, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

}  // namespace headlong
