/*
 * Lets the player change three volumes and stores them on leaving. VolumeOf maps a slider index to
 * its live setting, setter and scale, and the stepping, knob placement and percentage text all go
 * through it, so a slider's range is defined in one place. State_Main applies a change before it
 * redraws, so the new value shows in the same tick.
 */
#include "game/menus/settings/menu_audio.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_slider.hpp"
#include "game/menus/settings/menu_settings.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

/// Effects and music are at full volume at 0.5, which leaves room above for loud sounds.
struct Volume {
    // Refers to the live setting, so a Volume made before a change reads the new value after it.
    float& value;
    // Changes go through this setter; value is just read here.
    void (*set)(float);
    float top;
    // top divided by step is ten for each slider: 0.5 / 0.05 and 1 / 0.1.
    float step;
};

Volume VolumeOf(int slider) {
    switch (slider) {
        case MenuAudio::OPTION_SFX: return {Settings::volumeSfx, &Settings::SetVolumeSfx, 0.5f, 0.05f};
        case MenuAudio::OPTION_MUSIC: return {Settings::volumeMusic, &Settings::SetVolumeMusic, 0.5f, 0.05f};
        default: return {Settings::volumeVoices, &Settings::SetVolumeVoices, 1, 0.1f};
    }
}

}  // namespace

DESCRIBE_CLASS(MenuAudio, Component) {
    FIELDS(cursor, menuOptions, pfSliderBar, pfSliderText);
}

void MenuAudio::Begin() {
    menuSelection = 0;
    buttonCount = menuOptions.Count();
    list.Bind(menuOptions, cursor, {.lockClock = MenuClock::UNSCALED});
    // Drawn here so that the knobs show the stored volumes before the first input.
    UpdateSliders();
    state = &MenuAudio::State_Main;
}

void MenuAudio::Tick() {
    if (MenuStep()) state.Run(*this);
}

std::string MenuAudio::VolumeText(int slider, float volume) {
    // An effects volume of 0.35 gives 0.35 / 0.5 * 10 = 7, so "70%". Rounding hides the small
    // float errors that repeated steps build up.
    const Volume scale = VolumeOf(slider);
    // Tens of percent, so that silence reads "0%".
    return fmt::format("{}%", 10 * RoundToInt(volume / scale.top * 10));
}

void MenuAudio::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    list.Navigate(input, genericTimer, menuSelection);

    const int direction = SliderDirection(input);
    // The entry after the sliders has no volume, so left and right do nothing there.
    if (direction != 0 && menuSelection < kSliderCount) ChangeVolume(menuSelection, direction);
    UpdateSliders();

    if (list.IsUnlocked(genericTimer) && menuSelection == buttonCount - 1 &&
        (input.confirm || input.cancel)) {
        // Steps change the settings in memory; this page writes them out here, once, rather than
        // at each step.
        HXSaveManager::SavePrefs();
        if (sourceMenu) sourceMenu->object->SetLocalPosition(Vec3(0));
        Destroy(object);
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        return;
    }
    UpdateMenuPosition();
}

void MenuAudio::ChangeVolume(int slider, int direction) {
    const Volume volume = VolumeOf(slider);
    volume.set(StepSetting(volume.value, direction, volume.step, 0, volume.top));
    HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
    cursor->Refresh(kCursorRefresh);
}

void MenuAudio::UpdateSliders() {
    for (int slider = 0; slider < kSliderCount; ++slider) {
        const Volume volume = VolumeOf(slider);
        // An effects volume of 0.25 puts the knob at 180 + 220 * 0.25 / 0.5 = 290, half of its
        // travel.
        PlaceKnob(*pfSliderBar[slider], kKnobStart + kKnobTravel * volume.value / volume.top);
        pfSliderText[slider]->GetTextMesh()->SetText(VolumeText(slider, volume.value));
    }
}

void MenuAudio::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
}

void MenuAudio::ResetMenuPosition() {
    // Each option goes back to its own start in x and y, with its depth kept.
    for (const Ref<MenuOption>& option : menuOptions) {
        const Vec3 at = option->object->LocalPosition();
        option->object->SetLocalPosition(option->start.x, option->start.y, at.z);
    }
}

}  // namespace headlong
