/*
 * Runs the scene's sound through eight sources, one for each `CHANNEL_` id, which `Begin` creates
 * as children of its object. Callers use static functions that reach those sources through
 * `audioRef` and do nothing, or return an empty value, while it is null. Music state such as fade,
 * ducking and loop points is static too: the functions set it, and `Tick` turns it into volumes,
 * stops and seeks. A jingle pauses the music, which resumes when the jingle ends or is stopped.
 */
#include "game/runtime/audio/hx_audio.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/base/startup.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/stage/stage_checkpoint.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr int kVoicePriorities[HXAudio::kChannelCount] = {1, 126, 130, 127, 0, 128, 129, 2};

// Per unscaled tick.
constexpr float kRecoverySpeed = 0.01f;
constexpr float kDuckingSpeed = 0.025f;

constexpr float kDeepestDucking = 0.5f;

using ChannelAction = void (AudioSource::*)();

std::array<float, HXAudio::sampleDataLength> clipSampleData;

const OnStartup resetAudio([] {
    HXAudio::audioRef = nullptr;
    HXAudio::bgmLayerStatic = nullptr;
    HXAudio::currentJingle = 0;
    HXAudio::isJinglePlaying = HXAudio::musicFading = false;
    HXAudio::fadeSpeed = HXAudio::kDefaultFadeSpeed;
    HXAudio::musicFadeLevel = HXAudio::musicLayerFadeLevel = 0;
    HXAudio::loopStart = HXAudio::loopEnd = 0;
    HXAudio::musicQuietLevel = HXAudio::quietTimer = 0;
    HXAudio::amplitudeTimer = HXAudio::voiceAmplitude = 0;
});

/// Empty in a scene without sound.
Ref<AudioSource> Channel(int index) {
    return HXAudio::audioRef ? HXAudio::audioRef->audioChannel[index] : nullptr;
}

void Tell(int index, ChannelAction action) {
    if (const Ref<AudioSource> channel = Channel(index)) (*channel.*action)();
}

// The layer's source exists even without a layer clip, so the clip decides whether it is told.
void TellMusic(ChannelAction action) {
    Tell(HXAudio::CHANNEL_MUSIC, action);
    if (HXAudio::bgmLayerStatic) Tell(HXAudio::CHANNEL_MUSIC_LAYER, action);
}

// The static, collectible and hit channels are not among these, so pausing the effects leaves them
// alone.
void TellEffects(ChannelAction action) {
    if (!HXAudio::audioRef) return;
    Tell(HXAudio::CHANNEL_SFX, action);
    for (const StagePlayer& player : StagePlayer::Active()) {
        for (const Ref<AudioSource>& channel : player.audioChannel) {
            if (channel) (*channel.*action)();
        }
    }
}

void PlayOver(int index, const Asset<AudioClip>& clip) {
    if (const Ref<AudioSource> channel = Channel(index)) channel->PlayOneShot(clip);
}

// An empty clip returns before the stop, so the sound already on the channel plays on.
void PlayInstead(int index, const Asset<AudioClip>& clip) {
    const Ref<AudioSource> channel = Channel(index);
    if (!channel || !clip) return;
    channel->Stop();
    channel->clip = clip;
    channel->Play();
}

void LoopFrom(AudioSource& channel, const Asset<AudioClip>& clip, float time) {
    channel.clip = clip;
    channel.loop = true;
    channel.Seek(time);
    channel.Play();
}

Asset<AudioClip> ClipOn(int index) {
    return Channel(index) ? Channel(index)->clip : nullptr;
}

// At the default speed of 0.01 a fade takes 100 ticks. On reaching 1 it calls `StopMusic`, which
// ends the fade and sets the level back to 0, so the next music is not muted. A level above 0 with
// no fade running eases back to full volume.
void UpdateFade() {
    float& level = HXAudio::musicFadeLevel;
    if (HXAudio::musicFading && level < 1) {
        level = Min(level + HXAudio::fadeSpeed * StageTime::frame, 1);
        if (level >= 1) HXAudio::StopMusic();
    } else if (level > 0) {
        level = Max(level - kRecoverySpeed * StageTime::frame, 0);
    }
}

// The level takes 0.5 / 0.025 = 20 unscaled ticks to reach its deepest, and 50 to recover from
// there at 0.01. The timer itself counts in stage time, so the ducking lasts longer when the stage
// runs slowly.
void UpdateDucking() {
    float& level = HXAudio::musicQuietLevel;
    if (HXAudio::quietTimer > 0) {
        level = Min(level + kDuckingSpeed * StageTime::frame, kDeepestDucking);
        HXAudio::quietTimer -= StageTime::deltaTime;
    } else if (level > 0) {
        level = Max(level - kRecoverySpeed * StageTime::frame, 0);
    }
}

// While the stage is paused no jingle is taken as over, so this cannot start the music during a
// pause.
void ResumeMusicAfterJingle() {
    if (StageTime::IsPaused()) return;
    if (!HXAudio::isJinglePlaying || Channel(HXAudio::CHANNEL_JINGLE)->IsPlaying()) return;
    HXAudio::isJinglePlaying = false;
    HXAudio::currentJingle = 0;
    HXAudio::ResumeMusic();
}

// The time since the last measurement runs on in every frame, asked or not, so that a speaker who asks
// only now and then still gets a measurement each time a tenth of a second has gone by.
std::optional<float> MeasureWhenDue(const AudioSource& source) {
    // All callers share one timer: the first to ask when a measurement is due takes it, and anyone
    // else waits for the next. A source without a clip returns before the reset, so the
    // measurement stays due.
    if (HXAudio::amplitudeTimer < HXAudio::amplitudeUpdateStep || !source.clip) return {};
    HXAudio::amplitudeTimer = 0;
    source.clip->ReadSamples(clipSampleData, source.SamplePosition());
    // The result is the mean of the absolute values, since positive and negative samples would
    // otherwise cancel out.
    float sum = 0;
    for (const float value : clipSampleData) sum += Abs(value);
    return sum / HXAudio::sampleDataLength;
}

}  // namespace

DESCRIBE_RECORD(HXAudioLoopData) {
    FIELDS(name, loopStart, loopEnd);
}

DESCRIBE_CLASS(HXAudio, Component) {
    FIELDS(bgmStage, muteIfNoCheckpoint, bgmNoCheckpoint, muteAtCheckpoint, bgmLayer);
    FIELDS(jingleInvincibility, jingleStageComplete, jingleGameOver, jingle1up, sfxList, musicLoopPoints);
}

void HXAudio::Begin() {
    // `PlayMusic` returns at once while this is null, and it starts the layer only if
    // `bgmLayerStatic` is set, so both come before the opening music.
    audioRef = this;
    for (int index = 0; index < kChannelCount; ++index) {
        audioChannel[index] = CreateObject("StageAudioSource", object)->Add<AudioSource>();
        audioChannel[index]->priority = kVoicePriorities[index];
    }
    bgmLayerStatic = bgmLayer;
    PlayMusic(OpeningMusic());
}

// A `muteAtCheckpoint` overrules the other two settings. Checkpoints are compared by x alone, and
// an x of 0 counts as a start without a checkpoint. An empty result means that `PlayMusic` starts
// nothing.
Asset<AudioClip> HXAudio::OpeningMusic() const {
    const float restartX = StageCheckpoint::checkpointPos.x;
    if (muteAtCheckpoint) return muteAtCheckpoint->position.x == restartX ? nullptr : bgmStage;
    return !muteIfNoCheckpoint || restartX != 0 ? bgmStage : bgmNoCheckpoint;
}

void HXAudio::Tick() {
    amplitudeTimer += Time::deltaTime;
    // Volumes are applied before the fade and ducking levels move, so a change made below is heard
    // from the next tick.
    ApplyVolumes();
    UpdateFade();
    UpdateDucking();
    ResumeMusicAfterJingle();
    KeepWithinLoop();
}

void HXAudio::ApplyVolumes() {
    const float music = Settings::volumeMusic;
    // Every channel first gets the effects' volume, then the three musical ones are overwritten.
    // Fade and ducking multiply: a music setting of 0.8 with both levels at 0.5 gives 0.8 * 0.5 *
    // 0.5 = 0.2.
    for (const Ref<AudioSource>& channel : audioChannel) channel->volume = Settings::volumeSfx;
    audioChannel[CHANNEL_JINGLE]->volume = music;
    audioChannel[CHANNEL_MUSIC]->volume = music * (1 - musicFadeLevel) * (1 - musicQuietLevel);
    audioChannel[CHANNEL_MUSIC_LAYER]->volume = music * (1 - musicLayerFadeLevel) * (1 - musicQuietLevel);
}

void HXAudio::KeepWithinLoop() {
    AudioSource& music = *audioChannel[CHANNEL_MUSIC];
    // Clips without loop points have both at 0 and leave here. An end at or before the start is
    // ignored too, as the seek would not go back.
    if (loopEnd <= 0 || loopEnd <= loopStart || music.Position() < loopEnd) return;
    // Going back by the loop's length keeps the overshoot: with a loop from 10 to 70, position
    // 70.02 becomes 10.02, not 10. The layer is then set to the same position to stay in step.
    music.Seek(music.Position() - (loopEnd - loopStart));
    if (bgmLayer) audioChannel[CHANNEL_MUSIC_LAYER]->Seek(music.Position());
}

void HXAudio::PlaySfx(const Asset<AudioClip>& sfxClip) {
    PlayOver(CHANNEL_SFX, sfxClip);
}

void HXAudio::PlayMenuSfx(const Asset<AudioClip>& sfxClip) {
    PlayOver(CHANNEL_MENU, sfxClip);
}

void HXAudio::PlayStaticSfx(const Asset<AudioClip>& sfxClip) {
    PlayInstead(CHANNEL_SFX_STATIC, sfxClip);
}

void HXAudio::PlayCollectibleSfx(const Asset<AudioClip>& sfxClip) {
    PlayInstead(CHANNEL_SFX_COLLECTIBLE, sfxClip);
}

void HXAudio::PlayHitSfx(const Asset<AudioClip>& sfxClip) {
    PlayInstead(CHANNEL_SFX_HIT, sfxClip);
}

void HXAudio::PlayOneOf(const Array<Asset<AudioClip>>& clips, void (*play)(const Asset<AudioClip>&)) {
    if (!clips.empty()) play(clips[Random::Int(0, clips.Count())]);
}

Asset<AudioClip> HXAudio::GetSfx(int sfxID) {
    return audioRef && audioRef->sfxList.HasIndex(sfxID) ? audioRef->sfxList[sfxID] : nullptr;
}

Asset<AudioClip> HXAudio::GetCurrentStaticSfx() {
    return ClipOn(CHANNEL_SFX_STATIC);
}

void HXAudio::StopSfx() {
    Tell(CHANNEL_SFX, &AudioSource::Stop);
}

void HXAudio::PauseSfx() {
    TellEffects(&AudioSource::Pause);
}

void HXAudio::ResumeSfx() {
    TellEffects(&AudioSource::Resume);
}

// An empty clip leaves the current music and all its state as they are. Otherwise the music starts
// at full level and the layer, started at the same time position, at fade level 1, which is
// silent.
void HXAudio::PlayMusic(const Asset<AudioClip>& bgmMusic, float musicTime) {
    if (!audioRef || !bgmMusic) return;
    LoopFrom(*Channel(CHANNEL_MUSIC), bgmMusic, musicTime);
    if (bgmLayerStatic) LoopFrom(*Channel(CHANNEL_MUSIC_LAYER), bgmLayerStatic, musicTime);

    musicFading = false;
    musicFadeLevel = 0;
    musicLayerFadeLevel = 1;
    // Cleared first, so that a clip with no entry does not inherit the loop of the one before. If
    // several entries bear its name, the last one counts.
    loopStart = loopEnd = 0;
    for (const HXAudioLoopData& points : audioRef->musicLoopPoints) {
        if (points.name != bgmMusic->name) continue;
        loopStart = points.loopStart;
        loopEnd = points.loopEnd;
    }
    // New music started under a jingle is loaded but held, and the end of the jingle resumes it.
    if (isJinglePlaying) PauseMusic();
}

void HXAudio::PlayMusic() {
    TellMusic(&AudioSource::Play);
}

// The clip stays on the channel, so `PlayMusic()` can start it again, and the fade is cleared so
// that it is then audible.
void HXAudio::StopMusic() {
    if (!audioRef) return;
    TellMusic(&AudioSource::Stop);
    musicFading = false;
    musicFadeLevel = 0;
}

void HXAudio::PauseMusic() {
    TellMusic(&AudioSource::Pause);
}

void HXAudio::ResumeMusic() {
    TellMusic(&AudioSource::Resume);
}

void HXAudio::FadeMusic(float speed) {
    if (!audioRef) return;
    musicFading = true;
    fadeSpeed = speed;
}

void HXAudio::RestoreStageMusic(float time) {
    if (audioRef) PlayMusic(audioRef->bgmStage, time);
}

Asset<AudioClip> HXAudio::GetCurrentMusic() {
    return ClipOn(CHANNEL_MUSIC);
}

// A stopped channel keeps its clip, so comparing clips alone would not be enough.
bool HXAudio::IsMusicGoingOn(const Asset<AudioClip>& music) {
    const Ref<AudioSource> channel = Channel(CHANNEL_MUSIC);
    return channel && channel->clip == music && channel->IsPlaying() && !musicFading;
}

float HXAudio::GetCurrentMusicTime() {
    return audioRef ? Channel(CHANNEL_MUSIC)->Position() : 0;
}

// An empty clip still pauses the music and sets the flag; `ResumeMusicAfterJingle` resumes it once
// it finds the channel idle.
void HXAudio::PlayJingle(const Asset<AudioClip>& bgmMusic) {
    if (!audioRef) return;
    PauseMusic();
    Channel(CHANNEL_JINGLE)->clip = bgmMusic;
    PlayOver(CHANNEL_JINGLE, bgmMusic);
    isJinglePlaying = true;
}

void HXAudio::PlayJingle(int bgmID) {
    if (!audioRef) return;
    // In the order of the `JINGLE_` ids 0 to 3. Any other id, `JINGLE_SPEEDGATE` included, passes
    // on an empty clip.
    const FixedArray<Asset<AudioClip>, 4> jingles{{audioRef->jingleInvincibility,
                                                   audioRef->jingleStageComplete, audioRef->jingleGameOver,
                                                   audioRef->jingle1up}};
    PlayJingle(jingles.HasIndex(bgmID) ? jingles[bgmID] : nullptr);
}

void HXAudio::StopJingle() {
    if (!audioRef) return;
    Tell(CHANNEL_JINGLE, &AudioSource::Stop);
    isJinglePlaying = false;
    ResumeMusic();
}

void HXAudio::PauseJingle() {
    Tell(CHANNEL_JINGLE, &AudioSource::Pause);
}

void HXAudio::ResumeJingle() {
    Tell(CHANNEL_JINGLE, &AudioSource::Resume);
}

void HXAudio::CheckVoiceLoudness(Ref<AudioSource> source) {
    if (!audioRef || !source) return;
    // Between measurements the last value is kept, whereas `VoiceLoudness` gives 0 then. A source
    // that is not playing sets it to 0 at once.
    voiceAmplitude = source->IsPlaying() ? MeasureWhenDue(*source).value_or(voiceAmplitude) : 0;
}

float HXAudio::VoiceLoudness(Ref<AudioSource> source) {
    return audioRef && source && source->IsPlaying() ? MeasureWhenDue(*source).value_or(0) : 0;
}

float HXAudio::MusicLoudness() {
    return VoiceLoudness(Channel(CHANNEL_MUSIC));
}

}  // namespace headlong
