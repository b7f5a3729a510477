#pragma once

#include <array>

#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;
class HXDialog;
class PlayerDialog;
class RichText;

/// The arena's advertisement on the lobby's big screen: a window that grows open and plays a fixed reel of
/// five little scenes, with the announcer's voice, stings and eight lines of patter, then goes dark for good.
/// The reel stops while the stage is paused.
class MenuArenaCommercial final : public Component {
public:
    // The parts of the reel, in `sceneObjects`.
    static constexpr int OBJ_BG1 = 0, OBJ_BG2 = 1, OBJ_BG3 = 2, OBJ_BG4 = 3, OBJ_MMLOGO = 4;
    static constexpr int OBJ_PORTAIT1 = 5, OBJ_PORTAIT2 = 6, OBJ_PORTAIT3 = 7, OBJ_PORTAIT4 = 8;
    static constexpr int OBJ_EXPLODE = 9, OBJ_CHEST = 10, OBJ_HAND = 11, OBJ_ARENA = 12, OBJ_ENTERNOW = 13;
    static constexpr int OBJ_EXPLODE2 = 14, OBJ_EXPLODE3 = 15, OBJ_ZUVUVNAME = 16, OBJ_BATTLEROYALE = 17;
    static constexpr int kParts = 18;
    static constexpr int kScenes = 5;
    static constexpr int kVoices = 4;
    static constexpr int kEvents = 13;
    static constexpr int kLines = 8;

    static constexpr std::array<float, kEvents> kEventTimes{30,   300,  450,  680,  810,  1130, 1280,
                                                            1430, 1510, 1680, 1750, 2370, 2510};
    static constexpr std::array<float, kLines> kLineTimes{40, 164, 445, 680, 920, 1260, 1420, 1520};

    Ref<PlayerDialog> dialogBox;
    Ref<HXDialog> dialogSystem;
    int dialogOffset = 0;  ///< The reel's first line in the first cutscene of `dialogSystem`.
    Ref<Object> window;    ///< The frame that grows open.
    Array<Ref<Object>> scenes;
    Array<Ref<Object>> sceneObjects;  ///< By the numbers above.
    Array<Ref<Animator>> gatHogAnimator;
    Array<Ref<Animator>> sawShrimpAnimator;
    Array<Ref<Animator>> zuvuvAnimator;  ///< Two: the champion's pose, then his dash.
    Ref<RichText> disclaimer;
    Array<Asset<AudioClip>> voice;  ///< The announcer's four calls.
    Asset<AudioClip> sfxWhip;
    Asset<AudioClip> sfxImpact;

    float logoAngle = 0;  ///< Degrees; also the radius of the portraits' spiral.
    float timer = 0;      ///< Ticks from the start.
    Ref<AudioSource> audioChannelVA;
    bool isPaused = false;
    int currentEvent = 0;  ///< Events passed.
    int currentVoice = 0;  ///< Lines shown.

    static void Describe(Description<MenuArenaCommercial>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// Opens a line of the dialogue at once on the box.
    void Dialog(int scene, int line);

private:
    bool FollowPause();
    void RunEvent(int event);
    void Move();
    void Show(int scene, bool shown);
    void ShowPart(int part, bool shown);
    void Speak(int clip);
    void Grow(int part, float step, float most);
    void Spin(int part);
    void CirclePortraits();
    Object* Part(int part) const;
};

}  // namespace headlong
