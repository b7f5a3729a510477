#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class MenuButtonGraphic;
class SpriteRenderer;
class TextMesh;

/// The title: a slowly circling sky, the logo assembled out of white light, sparkles, the version, and a
/// prompt with the pause button's icon. Any confirm or cancel starts the menus, also while it fades in. A
/// hidden code of directions, finished by holding its last one while starting, opens classic mode.
class MenuTitleScreen final : public Component {
public:
    static constexpr int LOGO_WINGS = 0;
    static constexpr int LOGO_WINGS_TOP = 1;
    static constexpr int LOGO_WINGS_L = 2;
    static constexpr int LOGO_WINGS_R = 3;
    static constexpr int LOGO_CREST = 4;
    static constexpr int LOGO_CREST_TOP = 5;
    static constexpr int LOGO_CREST_STENCIL = 6;
    static constexpr int kLogoLayers = 7;

    static constexpr int kCodeLength = 6;
    static constexpr int kClassicBadge = 63;

    HXObjectState state;
    Ref<Object> pfStartText;  ///< Where the prompt stands.
    Ref<MenuButtonGraphic> pfButton;
    float buttonXOffset = 0;        ///< Of the icon from `pfStartText`.
    Ref<Object> highlight;          ///< Behind the prompt; it flashes once the menus start.
    Array<Ref<Object>> background;  ///< Three layers, from the back.
    Ref<SpriteRenderer> screenFade;
    Ref<SpriteRenderer> screenFadeB;
    Ref<Object> sampleText;   ///< Shown only in a demonstration.
    Array<Ref<Object>> logo;  ///< By the `LOGO_` numbers.
    Ref<TextMesh> versionNum;
    Asset<AudioClip> sfxStart;
    Asset<AudioClip> bgmMenu;
    Asset<AudioClip> bgmTitle;
    Ref<Object> nextMenu;  ///< A template: the main menu.

    Ref<MenuButtonGraphic> startButton;
    float genericTimer = 0;
    float sparkleTimerA = 0;
    float sparkleTimerB = 0;
    float bgOffset = 180;  ///< Degrees round the circle.
    int debugStep = 0;     ///< How much of the hidden code has been entered, up to 7.
    bool startFade = false;
    Vec3 bgStart;

    static void Describe(Description<MenuTitleScreen>& type);

    void Begin() override;
    void Tick() override;

    void State_Fade();
    void State_Main();
    void State_Go();

private:
    void FlowSparkles();
    void CircleBackground();
    void AssembleLogo(float t);
    void WatchCode();
};

}  // namespace headlong
