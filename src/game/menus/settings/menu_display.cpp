/*
 * Runs the page of picture settings, a scrolling list of sliders that ends in an OK entry. Begin
 * gathers the parts of each entry, hides what a console does not offer and sets the first state,
 * so it must run before Tick. Each run of State_Main then reads the menu input, moves the
 * selection, changes a setting, redraws the knobs and scrolls the list. A change is stored in the
 * global settings and applied at once, except for the screen size, which has its own path through
 * HXSaveManager. Leaving saves the preferences and destroys the page.
 */
#include "game/menus/settings/menu_display.hpp"

#include <fmt/format.h>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/menus/framework/menu_slider.hpp"
#include "game/menus/settings/menu_settings.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr int kNativeWidth = Settings::INT32_NativeResolution_Width;
constexpr int kNativeHeight = Settings::INT32_NativeResolution_Height;
// How far a window's scale may stray from a whole number and still put the knob on a whole step:
// 2.0005 counts as 2, but 2.01 does not.
constexpr float kWholeScaleError = 0.001f;

/// The range of a setting and its step. A window of custom size lies below the range of screen size.
struct Range {
    // Both ends are legal values. KnobFraction divides by top less bottom, so the two must differ.
    float bottom;
    float top;
    // A step of 0.25 from 0 to 1 gives five values.
    float step;
};

// clang-format off
constexpr Range kRanges[MenuDisplay::kSettingCount] = {
    {1, 4, 1}, {0, 1, 1}, {1, 4, 1}, {0, 2, 1}, {0, 1, 1}, {0, 7, 1}, {0, 3, 1}, {0, 1, 0.25f}, {0, 2, 1},
    {0, 1, 1}, {0, 1, 1},
};
// clang-format on

float ValueOf(int option) {
    switch (option) {
        case MenuDisplay::OPTION_SCREENSIZE: return Settings::screenSize;
        case MenuDisplay::OPTION_FILTER: return Settings::screenFiltering;
        case MenuDisplay::OPTION_INTERNALSCALE: return Round(Settings::screenInternalScale);
        case MenuDisplay::OPTION_BORDERS: return static_cast<float>(Settings::screenLetterboxing);
        case MenuDisplay::OPTION_VSYNC: return Settings::vSync;
        case MenuDisplay::OPTION_FRAMERATE: return Settings::targetFPS;
        case MenuDisplay::OPTION_AUTOZOOM: return Settings::autoZoom;
        case MenuDisplay::OPTION_SCREENSHAKE: return HXCamera::screenShakeModifier;
        case MenuDisplay::OPTION_BGSCROLL: return Settings::bgEffects;
        case MenuDisplay::OPTION_GUIDE: return Settings::showGuide;
        default: return Settings::textAnimation;
    }
}

/// Within its range, whatever the settings file said.
float LegalValueOf(int option) {
    // A stored 9 in a range of 0 to 7 reads as 7. The setting itself keeps the 9 until the player
    // changes it.
    return Clamp(ValueOf(option), kRanges[option].bottom, kRanges[option].top);
}

std::uint8_t Byte(float value) {
    // Rounded before the cast, which would otherwise cut a 2.9999 from float arithmetic down to 2.
    return static_cast<std::uint8_t>(RoundToInt(value));
}

void Store(int option, float value) {
    // The screen size has no case here, because ChangeSetting hands it to ChangeScreenSize before
    // it gets this far.
    switch (option) {
        case MenuDisplay::OPTION_FILTER: Settings::screenFiltering = Byte(value); break;
        case MenuDisplay::OPTION_INTERNALSCALE: Settings::screenInternalScale = value; break;
        case MenuDisplay::OPTION_BORDERS: Settings::screenLetterboxing = RoundToInt(value); break;
        case MenuDisplay::OPTION_VSYNC: Settings::vSync = Byte(value); break;
        case MenuDisplay::OPTION_FRAMERATE: Settings::targetFPS = Byte(value); break;
        case MenuDisplay::OPTION_AUTOZOOM: Settings::autoZoom = Byte(value); break;
        case MenuDisplay::OPTION_SCREENSHAKE: HXCamera::screenShakeModifier = value; break;
        case MenuDisplay::OPTION_BGSCROLL: Settings::bgEffects = Byte(value); break;
        case MenuDisplay::OPTION_GUIDE: Settings::showGuide = Byte(value); break;
        case MenuDisplay::OPTION_TEXT: Settings::textAnimation = Byte(value); break;
        default: break;
    }
}

/// What a change must redo at once; the rest is read where it matters.
void Apply(int option) {
    // Either may be null, so each is tested before use. The new sizes are read from Settings, so
    // Store must come before Apply.
    const Ref<HXCamera>& camera = HXCamera::stageCamera;
    const Ref<HXLighting>& lighting = HXLighting::current;
    switch (option) {
        case MenuDisplay::OPTION_FILTER:
            if (camera) camera->UpdateScreenFilter();
            if (lighting) lighting->UpdateTextureFiltering();
            break;
        case MenuDisplay::OPTION_INTERNALSCALE:
            if (camera) camera->ResizeRenderTextures(Settings::screenInternalScale);
            if (lighting) lighting->ResizeRenderTextures(Settings::screenInternalScale);
            break;
        case MenuDisplay::OPTION_VSYNC: HXStage::SetVsync(); break;
        case MenuDisplay::OPTION_FRAMERATE: HXSaveManager::SetTargetFPS(); break;
        default: break;
    }
}

/// Cut to the shape of the native picture.
void TrimToNativeShape(int& width, int& height) {
    // Only the side that is too long is cut, and Min keeps rounding from lengthening it. With a
    // native shape of 2:1, 500 × 200 becomes 400 × 200.
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    constexpr float kNativeRatio = static_cast<float>(kNativeWidth) / kNativeHeight;
    if (ratio > kNativeRatio) {
        width = Min(width, RoundToInt(static_cast<float>(height) / kNativeHeight * kNativeWidth));
    } else if (ratio < kNativeRatio) {
        height = Min(height, RoundToInt(static_cast<float>(width) / kNativeWidth * kNativeHeight));
    }
}

void SetWindow(int width, int height) {
    TrimToNativeShape(width, height);
    // A size that matches a whole multiple of the native picture is set by that multiple, any
    // other by its width and height. The match is tested after the trim, since trimming can
    // produce one.
    if (const int multiple = HXSaveManager::CheckResolutionIntegerMultiplierMatch(width, height)) {
        HXSaveManager::SetResolution(multiple);
    } else {
        HXSaveManager::SetResolution(width, height);
    }
}

}  // namespace

DESCRIBE_CLASS(MenuDisplay, Component) {
    FIELDS(cursor, menuOptions, upperFullVisibilityValue, upperNoVisibilityOffset, lowerFullVisibilityValue);
    FIELDS(lowerNoVisibilityOffset, scrollbar, scrollbarMaxDistance);
}

// Needs menuOptions to be filled, with the OK entry last: the lists below have one place fewer
// than there are entries, because OK has no slider.
void MenuDisplay::Begin() {
    menuSelection = 0;
    buttonCount = menuOptions.Count();
    const int settings = buttonCount - 1;
    pfSliderBar.assign(settings, nullptr);
    pfSliderText.assign(settings, nullptr);
    pfSpriteRenderers.assign(settings, {});
    pfMenuTexts.assign(settings, {});
    spriteAlpha.assign(settings, {});
    textAlpha.assign(settings, {});
    for (int entry = 0; entry < buttonCount; ++entry) {
        MenuOption& option = *menuOptions[entry];
        // Hidden until the entry is selected; the entry itself then shows it.
        if (option.textbox) {
            option.textbox->SetActive(false);
            textboxes.push_back(option.textbox);
        }
        if (entry == OkEntry()) continue;
        // UpdateSliders dereferences both for each setting, hidden ones included, so every entry
        // but OK needs these two children.
        pfSliderBar[entry] = option.object->FindChild("slider");
        pfSliderText[entry] = option.object->FindChild("slidertext")->Get<MenuText>();
        for (const Ref<SpriteRenderer>& sprite :
             option.object->GetAllInChildren<SpriteRenderer>(Inactive::Include)) {
            // Sprites inside a textbox are left out, so the fading of scrolled entries does not
            // touch their alpha.
            if (std::ranges::any_of(textboxes,
                                    [&](const Ref<Object>& box) { return sprite->object->IsWithin(*box); }))
                continue;
            pfSpriteRenderers[entry].push_back(sprite);
            // The alpha as designed is kept beside its sprite under the same index, and fading
            // multiplies it. Scaling the current alpha instead would lose it for good once it
            // reached 0.
            spriteAlpha[entry].push_back(sprite->color.a);
        }
        for (const Ref<MenuText>& text : option.object->GetAllInChildren<MenuText>(Inactive::Include)) {
            pfMenuTexts[entry].push_back(text);
            textAlpha[entry].push_back(text->GetTextMesh()->color.a);
        }
    }
    if (HXSaveManager::consoleMode != HXConsoleMode::PC) {
        for (const int option : optionsToRemoveOnConsoles) HideMenuOption(option);
    }
    // Counted after the console entries are hidden, as the scrollbar divides its travel by this
    // number.
    buttonActiveOptionsCount = 0;
    for (int entry = 0; entry < settings; ++entry) buttonActiveOptionsCount += !IsRemoved(entry);
    while (menuSelection < OkEntry() && IsRemoved(menuSelection)) ++menuSelection;
    if (scrollbar) scrollbarStart = scrollbar->LocalPosition().y;

    UpdateMenuPosition();
    // UpdateMenuPosition refreshes the fading only while the list is moving, so entries that start
    // outside the visible band are faded here.
    for (int entry = 0; entry < settings; ++entry) UpdateMenuOptionTransparency(entry);
    UpdateSliders();
    lastSettingMenuSelection = menuSelection;
    state = &MenuDisplay::State_Main;
}

void MenuDisplay::Tick() {
    if (MenuStep()) state.Run(*this);
}

bool MenuDisplay::IsRemoved(int entry) const {
    // Being removed is not stored separately: it is the inactive state of the entry's object. An
    // index out of range counts as not removed, which lets the loop in MoveUp stop at -1.
    return entry >= 0 && entry < buttonCount && !menuOptions[entry]->object->IsActive();
}

void MenuDisplay::HideMenuOption(int optionIndex) {
    if (optionIndex < 0 || optionIndex >= buttonCount) return;
    Object& removed = *menuOptions[optionIndex]->object;
    removed.SetActive(false);
    if (optionIndex == OkEntry() || optionIndex + 1 >= OkEntry()) return;
    // The later settings move up by the distance to the next one: with the removed entry at -40
    // and the next at -64, the gap is 24 and the next lands on -40. Entries hidden earlier move
    // along, so several can be hidden in any order, and hiding one twice finds a gap of 0. OK
    // stays in place.
    const float gap = removed.LocalPosition().y - menuOptions[optionIndex + 1]->object->LocalPosition().y;
    for (int entry = optionIndex + 1; entry < OkEntry(); ++entry) {
        MenuOption& option = *menuOptions[entry];
        option.start.y += gap;
        const Vec3 at = option.object->LocalPosition();
        option.object->SetLocalPosition(at.x, at.y + gap, at.z);
    }
}

int MenuDisplay::GetSelectedButtonIndexAmongActive(int selectedIndex) const {
    int active = 0;
    // With entry 1 removed, a selection of 3 gives 2.
    for (int entry = 0; entry < Min(selectedIndex, OkEntry()); ++entry) active += !IsRemoved(entry);
    return active;
}

void MenuDisplay::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    // Both flags hold for a single run: the first lets the list scroll, the second keeps one press
    // of cancel from both reaching OK and leaving.
    menuSelectionChanged = movedToOkayThisFrame = false;
    const bool onOk = menuSelection == OkEntry();

    // Up wins over down, and both win over cancel. The first cancel only jumps to OK; a later one
    // there leaves.
    if (input.up) {
        MoveUp();
    } else if (input.down) {
        MoveDown();
    } else if (input.cancel && !onOk) {
        lastSettingMenuSelection = menuSelection;
        menuSelection = OkEntry();
        menuSelectionChanged = movedToOkayWithCancel = movedToOkayThisFrame = true;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }

    const int direction = SliderDirection(input);
    if (direction != 0 && menuSelection < OkEntry()) {
        ChangeSetting(menuSelection, direction);
        HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
        cursor->Refresh(kCursorRefresh);
    }
    // Every slider is read afresh on each run, so the screen size also follows a window whose size
    // changed by other means.
    UpdateSliders();

    if (menuSelection == OkEntry() && !movedToOkayThisFrame && (input.confirm || input.cancel)) {
        Leave();
        // The page's object has just been destroyed, so its entries and cursor are not placed
        // again.
        return;
    }
    UpdateMenuPosition();
}

void MenuDisplay::MoveUp() {
    menuSelectionChanged = true;
    if (menuSelection != OkEntry()) {
        lastSettingMenuSelection = menuSelection;
        --menuSelection;
    } else if (std::exchange(movedToOkayWithCancel, false)) {
        // After a jump by cancel, up or down returns to the setting the player came from. The
        // exchange clears the flag, so this happens once per jump.
        menuSelection = lastSettingMenuSelection;
    } else {
        menuSelection = OkEntry() - 1;
    }
    while (IsRemoved(menuSelection)) --menuSelection;
    // Moving above the first remaining setting ends at -1, which wraps round to OK.
    if (menuSelection < 0) menuSelection = OkEntry();
    HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
}

void MenuDisplay::MoveDown() {
    menuSelectionChanged = true;
    if (menuSelection != OkEntry()) {
        lastSettingMenuSelection = menuSelection;
        ++menuSelection;
    } else if (std::exchange(movedToOkayWithCancel, false)) {
        menuSelection = lastSettingMenuSelection;
    } else {
        // From OK the list starts again at the top. The loop below skips removed settings and
        // stops at OK if none remain.
        menuSelection = 0;
    }
    while (menuSelection < OkEntry() && IsRemoved(menuSelection)) ++menuSelection;
    menuSelection = Min(menuSelection, OkEntry());
    HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
}

void MenuDisplay::ChangeSetting(int option, int direction) {
    if (option == OPTION_SCREENSIZE) {
        ChangeScreenSize(direction);
        return;
    }
    const Range range = kRanges[option];
    // Stepping starts from the legal value, so a setting that was out of range is first brought to
    // the nearest end.
    Store(option, StepSetting(LegalValueOf(option), direction, range.step, range.bottom, range.top));
    Apply(option);
}

float MenuDisplay::WindowScale() {
    // Comparing areas gives one number even for a window of another shape. Twice the native width
    // and height is four times the area, so the scale is 2; three times the width at native height
    // gives about 1.73.
    const float area = static_cast<float>(Display::Width()) * static_cast<float>(Display::Height());
    const float ratio = HXCommon::RoundToQuantumWithinErrorThreshold(area / kNativeWidth / kNativeHeight, 1);
    return std::sqrt(ratio);
}

void MenuDisplay::ChangeScreenSize(int direction) {
    // Size 0 means a window of custom size, which steps to the nearest whole size in the wanted
    // direction. A scale of 1.5 goes up to 2 or down to 1, and a scale of exactly 2 goes to 3 or
    // 1. The clamps keep the result from 1 to 4.
    const int size = Min<int>(Settings::screenSize, Settings::kFullScreen);
    const float scale = WindowScale();
    int wanted = 0;
    if (direction > 0) {
        wanted = size == 0 ? static_cast<int>(std::floor(Clamp(scale, 1, 3))) + 1 : Min(size + 1, 4);
    } else {
        wanted = size == 0 ? static_cast<int>(std::ceil(Clamp(scale, 2, 4))) - 1 : Max(size - 1, 1);
    }

    const Settings::AvailableResolution offered =
        HXSaveManager::CheckAvailableResolution(static_cast<std::uint8_t>(wanted));
    if (offered.fits) {
        HXSaveManager::SetResolution(wanted);
    } else if (direction < 0 || (offered.width > Display::Width() && offered.height > Display::Height())) {
        // A size that does not fit is replaced by the one offered, if the player is going down or
        // if it is larger than the present size both ways. Otherwise going up would gain nothing,
        // and full screen is set.
        SetWindow(offered.width, offered.height);
    } else {
        HXSaveManager::SetResolution(Settings::kFullScreen);
    }
}

float MenuDisplay::KnobFraction(int option) const {
    const Range range = kRanges[option];
    if (option == OPTION_SCREENSIZE && Settings::screenSize == 0) {
        const float scale = WindowScale();
        const float whole = Round(scale);
        // A custom window puts the knob on a whole step if its scale is whole, or else halfway
        // between two. A scale of 1.3 rounds 1.8 to 2 and gives 1.5, a sixth of the travel; 4.2
        // gives 4.5, held to 3.5.
        const float step =
            std::abs(scale - whole) < kWholeScaleError ? whole : Clamp(Round(scale + 0.5f) - 0.5f, 1, 3.5f);
        return Clamp01((step - 1) / 3);
    }
    return (LegalValueOf(option) - range.bottom) / (range.top - range.bottom);
}

void MenuDisplay::ShowValue(int option) const {
    MenuText& text = *pfSliderText[option];
    if (option == OPTION_SCREENSHAKE) {
        text.GetTextMesh()->SetText(fmt::format("{}%", RoundToInt(100 * LegalValueOf(option))));
    } else if (option == OPTION_SCREENSIZE && Settings::screenSize == 0) {
        // The last paragraph is kept for the custom size. The others count from the bottom of the
        // range, so size 1 shows paragraph 0.
        ShowValueText(text, text.paragraph.Count() - 1);
    } else {
        ShowValueText(text, RoundToInt(LegalValueOf(option) - kRanges[option].bottom));
    }
}

void MenuDisplay::UpdateSliders() {
    for (int option = 0; option < OkEntry(); ++option) {
        PlaceKnob(*pfSliderBar[option], kKnobStart + kKnobTravel * KnobFraction(option));
        ShowValue(option);
    }
    // On OK the scrollbar stays where the last setting left it.
    if (!scrollbar || menuSelection >= OkEntry()) return;
    const Vec3 at = scrollbar->LocalPosition();
    // The third of eleven remaining settings stands at 2/10 of the travel. Max avoids a division
    // by zero when only one remains.
    const float along = static_cast<float>(GetSelectedButtonIndexAmongActive(menuSelection)) /
                        static_cast<float>(Max(buttonActiveOptionsCount - 1, 1));
    scrollbar->SetLocalPosition(at.x, scrollbarStart + scrollbarMaxDistance * along, at.z);
}

void MenuDisplay::UpdateMenuPosition() {
    for (int entry = 0; entry < buttonCount; ++entry) menuOptions[entry]->selected = entry == menuSelection;

    const Object& selected = *menuOptions[menuSelection]->object;
    const float y = selected.LocalPosition().y;
    yCursorTarget = y;
    if (menuSelection != OkEntry()) {
        // A selected entry outside the visible band is owed the distance to its edge: with the
        // edge at -100 and the entry at -130, the list must rise by 30. This is added only when
        // the selection changes, or it would pile up while the list slides. The cursor waits at
        // the edge meanwhile.
        if (y < lowerFullVisibilityValue) {
            if (menuSelectionChanged) yButtonShift += lowerFullVisibilityValue - y;
            yCursorTarget = lowerFullVisibilityValue;
        } else if (y > upperFullVisibilityValue) {
            if (menuSelectionChanged) yButtonShift += upperFullVisibilityValue - y;
            yCursorTarget = upperFullVisibilityValue;
        }
    }
    const Vec3 at = selected.Position();
    // World height less local height gives the height of the parent's origin, which turns the
    // local cursor target into a world position.
    const float parentY = at.y - y;
    cursor->object->SetPosition(at.x - kCursorGap, parentY + yCursorTarget, at.z);

    if (yButtonShift == 0) return;
    const float k = 5 * HXStage::frameScale;
    // Each run leaves 1/k of the remaining shift: with k at 5, a shift of 50 moves the list by 40
    // and leaves 10. A shift below kScrollSnap is taken whole, so it ends at exactly 0 and the
    // early return above applies again.
    const float g = std::abs(yButtonShift) < kScrollSnap ? yButtonShift : yButtonShift * (k - 1) / k;
    for (int entry = 0; entry < OkEntry(); ++entry) {
        MenuOption& option = *menuOptions[entry];
        // The start moves with the entry, so ResetMenuPosition keeps the scroll instead of undoing
        // it.
        option.start.y += g;
        const Vec3 local = option.object->LocalPosition();
        option.object->SetLocalPosition(local.x, local.y + g, local.z);
        UpdateMenuOptionTransparency(entry);
    }
    yButtonShift -= g;
}

void MenuDisplay::UpdateMenuOptionTransparency(int index) {
    const float y = menuOptions[index]->object->LocalPosition().y;
    const float upper = upperFullVisibilityValue;
    const float lower = lowerFullVisibilityValue;
    float alpha = 1;
    if (y > upper) {
        // Fades evenly across the offset: 5 above the band with an offset of 20 gives 0.75. An
        // offset of 0 gives 0 without dividing by it.
        alpha = y >= upper + upperNoVisibilityOffset ? 0 : 1 - (y - upper) / upperNoVisibilityOffset;
    } else if (y < lower) {
        // The lower offset is negative, as it reaches downwards, hence the minus sign in the
        // divisor.
        alpha = y <= lower + lowerNoVisibilityOffset ? 0 : 1 - (lower - y) / -lowerNoVisibilityOffset;
    }
    for (size_t i = 0; i < pfSpriteRenderers[index].size(); ++i) {
        pfSpriteRenderers[index][i]->color.a = spriteAlpha[index][i] * alpha;
    }
    for (size_t i = 0; i < pfMenuTexts[index].size(); ++i) {
        pfMenuTexts[index][i]->GetTextMesh()->color.a = textAlpha[index][i] * alpha;
    }
}

void MenuDisplay::ResetMenuPosition() {
    for (const Ref<MenuOption>& option : menuOptions) {
        const Vec3 at = option->object->LocalPosition();
        // The start already includes scrolling and closed gaps. The depth is left as it is.
        option->object->SetLocalPosition(option->start.x, option->start.y, at.z);
    }
}

void MenuDisplay::Leave() {
    // Store changed the settings only in memory; this hands them over to be saved.
    HXSaveManager::SavePrefs();
    if (sourceMenu) sourceMenu->object->SetLocalPosition(Vec3(0));
    Destroy(object);
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

}  // namespace headlong
