#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class HXBaseObject;

/// Where a piece of music repeats, in seconds. The end must lie a little before the clip's own.
struct HXAudioLoopData {
    std::string name;  ///< Of the clip.
    float loopStart = 0;
    float loopEnd = 0;

    static void Describe(Description<HXAudioLoopData>& type);
};

/// The scene's music, jingles and shared sound channels. Without one in the scene every operation is
/// silence, as is an empty clip or an id that the sound list lacks.
class HXAudio final : public Component {
public:
    static constexpr int kBeginOrder = BeginOrder::kAudio;

    // Plain numbers, since content and callers pass them as such.
    enum : int {
        JINGLE_INVINCIBILITY,
        JINGLE_STAGE_COMPLETE,
        JINGLE_GAME_OVER,
        JINGLE_1UP,
        JINGLE_SPEEDGATE
    };
    enum : int {
        SFX_PAUSE,
        SFX_MOVE,
        SFX_SELECT,
        SFX_NEXT,
        SFX_HIT_LIGHT,
        SFX_HIT_MEDIUM,
        SFX_HIT_HEAVY,
        SFX_HIT_DEEP,
        SFX_TIMELIMIT,
        SFX_GLASSBREAK,
        SFX_ITEMGET,
        SFX_SLIDER,
        SFX_1UP,
        SFX_TALLY,
        SFX_DIALOG,
        SFX_GUARD,
        SFX_GUARDSUCCESS,
        SFX_KO,
        SFX_UNLOCKED,
        SFX_CHECKPOINT,
        SFX_INVALID,
        SFX_BLOCK,
        SFX_TALLYEND,
        SFX_HIT_BOSS,
        SFX_HEAT,
    };
    static constexpr FixedArray<int, 3> SFX_EXPLODESMALL{{25, 26, 27}};
    enum : int {
        CHANNEL_MUSIC,
        CHANNEL_MENU,
        CHANNEL_SFX,
        CHANNEL_SFX_STATIC,
        CHANNEL_JINGLE,
        CHANNEL_SFX_COLLECTIBLE,
        CHANNEL_SFX_HIT,
        CHANNEL_MUSIC_LAYER,
    };
    static constexpr int kChannelCount = 8;
    static constexpr float kDefaultFadeSpeed = 0.01f;

    Asset<AudioClip> bgmStage;
    bool muteIfNoCheckpoint = false;     ///< `bgmStage` plays only on a start from a checkpoint.
    Asset<AudioClip> bgmNoCheckpoint;    ///< What plays instead of it then.
    Ref<HXBaseObject> muteAtCheckpoint;  ///< A restart at this checkpoint has no music.
    Asset<AudioClip> bgmLayer;  ///< Runs in step with the music, unheard until something fades it in.
    Asset<AudioClip> jingleInvincibility;
    Asset<AudioClip> jingleStageComplete;
    Asset<AudioClip> jingleGameOver;
    Asset<AudioClip> jingle1up;
    Array<Asset<AudioClip>> sfxList;  ///< By `SFX_` id.
    Array<HXAudioLoopData> musicLoopPoints;
    FixedArray<Ref<AudioSource>, kChannelCount> audioChannel;

    static inline Ref<HXAudio> audioRef;
    static inline Asset<AudioClip> bgmLayerStatic;
    static inline int currentJingle = 0;  ///< Set by whoever starts one, and cleared when it ends.
    static inline bool isJinglePlaying = false;
    static inline bool musicFading = false;
    static inline float fadeSpeed = kDefaultFadeSpeed;  ///< Per unscaled tick.
    static inline float musicFadeLevel = 0;             ///< From 0, full, to 1, silent.
    static inline float musicLayerFadeLevel = 0;
    static inline float loopStart = 0;
    static inline float loopEnd = 0;
    static inline float musicQuietLevel = 0;
    static inline float quietTimer = 0;  ///< Ticks for which the music ducks under speech.

    static constexpr float amplitudeUpdateStep = 0.1f;  ///< Seconds between two measurements of loudness.
    static constexpr int sampleDataLength = 1024;
    static inline float amplitudeTimer = 0;
    static inline float voiceAmplitude = 0;  ///< From 0 to 1, as `CheckVoiceLoudness` last measured it.

    static void Describe(Description<HXAudio>& type);

    void Begin() override;
    void Tick() override;

    // These overlap. Only the effects pause with the stage.
    static void PlaySfx(const Asset<AudioClip>& sfxClip);
    static void PlaySfx(int sfxID) { PlaySfx(GetSfx(sfxID)); }
    static void PlayMenuSfx(const Asset<AudioClip>& sfxClip);
    static void PlayMenuSfx(int sfxID) { PlayMenuSfx(GetSfx(sfxID)); }

    // Each of these cuts off the last sound of its own kind.
    static void PlayStaticSfx(const Asset<AudioClip>& sfxClip);
    static void PlayStaticSfx(int sfxID) { PlayStaticSfx(GetSfx(sfxID)); }
    static void PlayCollectibleSfx(const Asset<AudioClip>& sfxClip);
    static void PlayCollectibleSfx(int sfxID) { PlayCollectibleSfx(GetSfx(sfxID)); }
    static void PlayHitSfx(const Asset<AudioClip>& sfxClip);
    static void PlayHitSfx(int sfxID) { PlayHitSfx(GetSfx(sfxID)); }

    /// One of the clips at random, played by `play`; none draws nothing from the random source.
    static void PlayOneOf(const Array<Asset<AudioClip>>& clips,
                          void (*play)(const Asset<AudioClip>&) = PlaySfx);

    static Asset<AudioClip> GetSfx(int sfxID);
    static Asset<AudioClip> GetCurrentStaticSfx();

    static void StopSfx();
    /// One effect cannot be stopped on its own: it plays out.
    static void StopSfx(const Asset<AudioClip>& /*sfxClip*/) {}
    /// These two act on the players' own channels too.
    static void PauseSfx();
    static void ResumeSfx();

    static void PlayMusic(const Asset<AudioClip>& bgmMusic, float musicTime = 0);
    /// The current clip again.
    static void PlayMusic();
    static void StopMusic();
    static void PauseMusic();
    static void ResumeMusic();
    /// The music stops once it is silent.
    static void FadeMusic(float speed = kDefaultFadeSpeed);
    static void RestoreStageMusic(float time);
    static Asset<AudioClip> GetCurrentMusic();
    /// Whether `music` is what plays, and is to go on: not fading out, nor stopped.
    static bool IsMusicGoingOn(const Asset<AudioClip>& music);
    static float GetCurrentMusicTime();

    /// The music waits until the jingle is over.
    static void PlayJingle(const Asset<AudioClip>& bgmMusic);
    static void PlayJingle(int bgmID);
    static void StopJingle();
    static void PauseJingle();
    static void ResumeJingle();

    /// Keeps `voiceAmplitude` up to date when it is called in every frame.
    static void CheckVoiceLoudness(Ref<AudioSource> source);
    /// 0 in the frames between two measurements.
    static float VoiceLoudness(Ref<AudioSource> source);
    static float MusicLoudness();

private:
    Asset<AudioClip> OpeningMusic() const;
    void ApplyVolumes();
    void KeepWithinLoop();
};

}  // namespace headlong
