#pragma once

#include <map>
#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/debug/dialog_test_seam.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/story/dialog_records.hpp"
#include "game/story/voice_bank.hpp"

namespace headlong {

class AudioSource;
class HXBaseObject;
class MenuText;
class RichText;
class SpriteRenderer;

/// The dialogue box: it unfolds upwards from the foot of the view with the speaker's name, the line, a
/// portrait or a speech-bubble tail pointing at the speaker, and the voice. Each line stays up for its voice
/// and a little more, the next waiting line follows, and the box folds away when none is left. An owner that
/// places the box itself keeps it in `State_Manual`.
class PlayerDialog final : public Component, public DialogTestBox {
public:
    static constexpr int I32_Total_AudioChannels = VoiceBank::kChannelCount;
    static constexpr float kCloseTicks = 30;
    static constexpr float kTailMinX = 40;
    static constexpr float kTailMaxX = 580;
    static constexpr float kTailOffsetX = 16;

    HXObjectState state;
    Ref<MenuText> pfName;  ///< One paragraph for each `DialogCharacter`.
    Ref<MenuText> pfText;  ///< On the line's rich text.
    Ref<SpriteRenderer> portrait;
    Ref<SpriteRenderer> background;
    Ref<Object> talkBubbleTail;
    Asset<Sprite> backgroundPlain;
    Asset<Sprite> backgroundPortrait;
    Vec2 textOffsetPlain;
    Vec2 textOffsetPortrait;
    int textWidthPlain = 0;
    int textWidthPortrait = 0;
    bool allowVoiceOverlap = true;  ///< Otherwise each voice cuts the last, on channel 0.
    bool showWhilePaused = false;
    /// Opens at the top of the view, over the gauges, where the play along the bottom must stay in sight: a
    /// flight, whose ship may fly anywhere in it.
    bool atTop = false;
    float genericTimer = 0;                            ///< Ticks in this state; while open, on this line.
    Array<int> listActiveAudioChannels;                ///< Least recently started first.
    float currentAudioLength = 0;                      ///< Seconds.
    Ref<HXBaseObject> targetObject;                    ///< What the tail points at.
    Array<DialogQueue> queue = Array<DialogQueue>(1);  ///< Front first; its length is the capacity.
    Array<Ref<Object>> childObjects;
    std::map<Object*, bool> dictPausedChildrenActiveFlags;
    bool hidden = false;
    bool fastForward = false;

    static void Describe(Description<PlayerDialog>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Open();
    void State_Close();
    void State_Manual();

    void Open(const std::string& name, const std::string& text, const Asset<Sprite>& p,
              const Asset<AudioClip>& a, float lengthOffset);
    void Queue(const std::string& name, const std::string& text, const Asset<Sprite>& p,
               const Asset<AudioClip>& a, float lengthOffset);
    void UpdateQueue();
    void Close() override;

    // For the dialogue test.
    std::string_view SpeakerName(int speaker) const override;
    void Open(std::string_view name, std::string_view text, const Asset<Sprite>& portrait,
              const Asset<AudioClip>& voice, float lengthOffset) override {
        Open(std::string(name), std::string(text), portrait, voice, lengthOffset);
    }
    void FastForward();
    void StopAudio();
    void SetAudioSpeed(float s);

    bool IsAudioChannelFree(int index);
    Ref<AudioSource> GetFreeAudioChannel(int& freeAudioChannelIndex);
    Ref<AudioSource> GetFreeAudioChannel();
    int GetFreeAudioChannelIndex();
    Ref<AudioSource> GetAudioChannel() const { return voices.channel[0]; }
    Ref<AudioSource> GetAudioChannel(int index) const;

    bool IsOpen() const { return state == &PlayerDialog::State_Open; }
    /// Whether a box of the scene is showing a line, as a camera hotspot asks.
    static bool AnyIsSpeaking();
    float OpenY() const;

private:
    void Layout(bool withPortrait);
    void OpenFront();
    /// Grows towards its full height, or shrinks towards none, from its bottom edge at the foot of the view.
    void Unfold(float height);
    void SetTalking(bool talking);
    /// A box at the top moves to the foot of the view while a flight's ship flies where it would hide it, and
    /// back up once the ship flies where the box at the foot would.
    void GiveWayToTheShip();
    void HideForPause();
    void ShowAfterPause();

    VoiceBank voices;
    bool atFoot = false;  ///< A box at the top, moved down out of a ship's way.
};

}  // namespace headlong
