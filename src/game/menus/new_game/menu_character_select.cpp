/*
 * Runs the hero wheel of a new game as a chain of states: turn the wheel, confirm on a card, go
 * on, wait for the opened menu and start again once it has closed. The menu does not place the
 * portraits itself: it changes `character` and each portrait's `startPosition` and `rotation`,
 * from which the portrait's own `Tick` works out place, size and tint. The states share
 * `genericTimer`, which is zeroed on entering selection, confirmation and going on. `Begin` must
 * record the rest positions before a state eases towards them.
 */
#include "game/menus/new_game/menu_character_select.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/menus/new_game/menu_file.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

constexpr Vec2 kWheelCentre{320, -160};
constexpr float kPanelAwayX = 704;
constexpr float kPanelOpenX = 320;
constexpr float kPanelGoneX = 800;
constexpr float kChosenX = 160;
constexpr float kChosenGoneX = -300;
constexpr float kDroppedY = -584;
constexpr Vec2 kLabelBeside{496, -56};
constexpr Vec2 kLabelGone{920, -56};
constexpr float kBlinkRestLow = -150;
constexpr float kBlinkRestHigh = -60;
constexpr float kPulseDegreesPerTick = 120;
constexpr float kFlashTicks = 30;
constexpr float kFlashPeriod = 4;

/// The hero that each place on the wheel stands for; the motorbike is never a starting hero.
constexpr HXCharacterID kHeroOfWheel[] = {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                          HXCharacterID::RERIR};
constexpr WhichInput kButtonOfPlaceholder[] = {WhichInput::JUMP, WhichInput::ATTACK, WhichInput::SPECIAL,
                                               WhichInput::GUARD};

float Rate(float n) {
    return n * HXStage::frameScale;
}

void EaseX(Object& object, float target, float k) {
    const Vec3 at = object.LocalPosition();
    object.SetLocalPosition(EaseToward(at.x, target, k), at.y, at.z);
}

}  // namespace

DESCRIBE_CLASS(MenuCharacterSelect, Component) {
    FIELDS(characterSprites, nameLabel, nameLabelSprites, nameLabelText, ring, rightArrow, leftArrow);
    FIELDS(infoPanel, characterIcon, infoText, pfButton, buttonPlaceholders, cursor, highlight);
    FIELDS(confirmationLabels, nextMenu);
}

void MenuCharacterSelect::NewGameSaved(bool /*saved*/) {
    Destroy(object);
}

void MenuCharacterSelect::Begin() {
    for (int i = 0; i < buttonPlaceholders.Count(); ++i) {
        const Ref<Object>& placeholder = buttonPlaceholders[i];
        // The icon hangs under the card and so slides with it. It takes over the placeholder's
        // local position, which fits only if the placeholder is measured from the same parent.
        const Ref<MenuButtonGraphic> icon = Instantiate(pfButton, {.parent = infoPanel});
        const Vec3 at = placeholder->LocalPosition();
        icon->object->SetLocalPosition(at.x, at.y, 0);
        // The order of the placeholders decides the button; a fifth would start over with jump, as
        // 4 % 4 is 0.
        icon->input = kButtonOfPlaceholder[i % std::size(kButtonOfPlaceholder)];
        pfButtonIcons.push_back(icon);
        placeholder->SetActive(false);
    }
    nameLabelOrigin = nameLabel->LocalPosition();
    rightArrowOrigin = rightArrow->LocalPosition();
    leftArrowOrigin = leftArrow->LocalPosition();
    for (const Ref<Object>& piece : ring) {
        // The rest height is stored before the piece is lowered by 200, so that `LayOutWheel` can
        // raise it from there as the menu opens.
        const Vec3 at = piece->LocalPosition();
        ringOrigin.push_back(at);
        piece->SetLocalPosition(at.x, at.y - kRingDrop, at.z);
        ringRenderer.push_back(piece->GetInParents<SpriteRenderer>());
    }
    nameLabelRenderer = nameLabel->GetInParents<SpriteRenderer>();
    state = &MenuCharacterSelect::State_SelectCharacter;
}

void MenuCharacterSelect::Tick() {
    if (MenuStep(state == &MenuCharacterSelect::State_WaitForMenu)) state.Run(*this);
}

// Turning the wheel.

void MenuCharacterSelect::LayOutWheel() {
    const float k = Rate(5);
    for (const Ref<Object>& portrait : characterSprites) {
        MenuCharacterWheel& wheel = *portrait->Get<MenuCharacterWheel>();
        // This undoes both moves of `Action_ShowInfoPanel`, the sideways one of the chosen hero
        // and the drop of the others, after the card is closed.
        wheel.startPosition = EaseToward(wheel.startPosition, kWheelCentre, k);
    }
    for (int i = 0; i < ring.Count(); ++i) EaseLocalY(*ring[i], ringOrigin[i].y, k);
    EaseLocal(*nameLabel, Vec2(nameLabelOrigin), k);
    EaseX(*infoPanel, kPanelAwayX, k);
}

// An arrow that jumped 32 pixels comes back at 2 per tick, so in 16 ticks. `Max` and `Min` stop it
// at its origin when a long frame would carry it past.
void MenuCharacterSelect::SettleArrows() {
    const float step = HXStage::deltaTime * kArrowReturn;
    const float right = rightArrow->LocalPosition().x;
    const float left = leftArrow->LocalPosition().x;
    rightArrow->SetLocalPosition(right > rightArrowOrigin.x ? Max(right - step, rightArrowOrigin.x) : right,
                                 rightArrowOrigin.y, rightArrowOrigin.z);
    leftArrow->SetLocalPosition(left < leftArrowOrigin.x ? Min(left + step, leftArrowOrigin.x) : left,
                                leftArrowOrigin.y, leftArrowOrigin.z);
}

void MenuCharacterSelect::TurnWheel() {
    const HXMenuInput& input = HXStage::menuInput;
    if (input.right) {
        rightArrow->SetLocalPosition(rightArrowOrigin + Vec3(kArrowJump, 0, 0));
        if (++character >= kHeroes) {
            // Taking a full turn off keeps the wheel moving the same way. A portrait with offset
            // 180 rests at 450 for hero 3 and at 180 for hero 0; from 450 - 360 = 90 it turns on
            // by 90 degrees instead of back by 270.
            character = 0;
            for (const Ref<Object>& portrait : characterSprites)
                portrait->Get<MenuCharacterWheel>()->rotation -= 360;
        }
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.left) {
        leftArrow->SetLocalPosition(leftArrowOrigin - Vec3(kArrowJump, 0, 0));
        if (--character < 0) {
            character = kHeroes - 1;
            for (const Ref<Object>& portrait : characterSprites)
                portrait->Get<MenuCharacterWheel>()->rotation += 360;
        }
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
}

void MenuCharacterSelect::State_SelectCharacter() {
    const HXMenuInput& input = HXStage::menuInput;
    genericTimer += HXStage::deltaTime;
    LayOutWheel();
    SettleArrows();
    TurnWheel();
    nameLabelRenderer->sprite = nameLabelSprites[character];
    if (nameLabelText) nameLabelText->Show(character);

    // Turning works at once, but confirm and cancel count only after more than 15 ticks in this
    // state. Each way back here zeroes the timer, so the wait applies again.
    if (genericTimer <= kInputDelay) return;
    if (input.confirm) {
        // `SettleArrows` does not run while the card is open, so an arrow still on its way back is
        // put home here.
        rightArrow->SetLocalPosition(rightArrowOrigin);
        leftArrow->SetLocalPosition(leftArrowOrigin);
        selectedOption = 0;
        genericTimer = 0;
        if (fileMenu) fileMenu->newGameMenu = false;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        state = &MenuCharacterSelect::State_CharacterConfirm;
    } else if (input.cancel) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        if (fileMenu && fileMenu->newGameOnFreshFile) fileMenu->newGameMenu = true;
        Destroy(object);
    }
}

// The card.

void MenuCharacterSelect::ShowArrows(bool shown) {
    for (const Ref<Object>& arrow : {rightArrow, leftArrow}) {
        if (const auto renderer = arrow->Get<SpriteRenderer>()) renderer->SetEnabled(shown);
    }
}

// The timer runs at half speed. Below zero the remainder is zero or negative and `Max` holds frame
// 0, a rest of 120 to 300 ticks; from 0 to 6 the frames 0, 1, 2 play twice. Each hero owns three
// frames in a row: hero 2 with the timer at 4.5 shows 3 * 2 + 4 % 3 = 7.
void MenuCharacterSelect::BlinkLifeIcon() {
    lifeIconBlinkTimer += HXStage::deltaTime * 0.5f;
    if (lifeIconBlinkTimer >= kBlinkEnd) lifeIconBlinkTimer = Random::Float(kBlinkRestLow, kBlinkRestHigh);
    const int w = static_cast<int>(lifeIconBlinkTimer);
    characterIcon->SetDigitValue(kBlinkFrames * character + Max(0, w % kBlinkFrames));
}

void MenuCharacterSelect::State_CharacterConfirm() {
    const HXMenuInput& input = HXStage::menuInput;
    genericTimer += HXStage::deltaTime;
    ShowArrows(false);
    Action_ShowInfoPanel();
    for (const Ref<MenuText>& text : infoText) {
        // Works on a copy, because `ReplaceLineBreaks` edits its argument and the stored paragraph
        // is needed again next frame.
        std::string paragraph = text->paragraph[character];
        ReplaceLineBreaks(paragraph);
        text->GetTextMesh()->SetText(paragraph);
    }
    BlinkLifeIcon();

    if (input.up || input.down) {
        selectedOption = (selectedOption + 1) % 2;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    const float lineY = confirmationLabels[selectedOption]->LocalPosition().y;
    for (const Ref<Object>& marker : {Ref<Object>(cursor->object), highlight}) {
        const Vec3 at = marker->LocalPosition();
        marker->SetLocalPosition(at.x, lineY, at.z);
    }

    if (genericTimer <= kInputDelay) return;
    if (input.confirm && selectedOption == 0) {
        cursor->optionSelected = true;
        genericTimer = 0;
        HXSaveManager::character = kHeroOfWheel[character];
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        // Cleared for each pass, or coming back and saying yes a second time would open no menu.
        followUpOpened = false;
        state = &MenuCharacterSelect::State_Go;
    } else if (input.confirm || input.cancel) {
        GoBack();
    }
}

void MenuCharacterSelect::GoBack() {
    genericTimer = 0;
    ShowArrows(true);
    state = &MenuCharacterSelect::State_SelectCharacter;
}

// Moves everything one step per call, so it has to run each frame while the card is up. The chosen
// hero's wheel centre shifts to the left and the centres of the others sink; the angles are left
// to the portraits.
void MenuCharacterSelect::Action_ShowInfoPanel() {
    const float k = Rate(5);
    for (int i = 0; i < characterSprites.Count(); ++i) {
        MenuCharacterWheel& wheel = *characterSprites[i]->Get<MenuCharacterWheel>();
        if (i == character) {
            wheel.startPosition.x = EaseToward(wheel.startPosition.x, kChosenX, k);
        } else {
            wheel.startPosition.y = EaseToward(wheel.startPosition.y, kDroppedY, Rate(10));
        }
    }
    for (int i = 0; i < ring.Count(); ++i) EaseLocalY(*ring[i], ringOrigin[i].y - kRingDrop, k);
    EaseLocal(*nameLabel, kLabelBeside, k);
    EaseX(*infoPanel, kPanelOpenX, k);
}

// Going on.

void MenuCharacterSelect::State_Go() {
    genericTimer += HXStage::deltaTime;
    const Ref<SpriteRenderer> glow = highlight->Get<SpriteRenderer>();
    if (cursor->timer > 0) {
        Action_ShowInfoPanel();
        // The sine is scaled into 0 to 1, one cycle in 3 ticks at 120 degrees per tick. Blue stays
        // at 1, so the glow swings between blue and white.
        const float pulse = 0.5f + 0.5f * std::sin(genericTimer * kPulseDegreesPerTick * kDegrees);
        glow->color = Color{pulse, pulse, 1, 1};
    } else {
        glow->color = kWhite;
        const float k = Rate(10);
        MenuCharacterWheel& wheel = *Chosen().Get<MenuCharacterWheel>();
        wheel.startPosition.x = EaseToward(wheel.startPosition.x, kChosenGoneX, k);
        EaseLocal(*nameLabel, kLabelGone, k);
        EaseX(*infoPanel, kPanelGoneX, k);
    }
    // A long frame may step over the window in which the next menu opens, so it opens once past it.
    if (genericTimer > kOpenNextAfter && !followUpOpened) {
        targetMenu = OpenSubMenu(nextMenu);
        followUpOpened = true;
        // Set to 50 whatever it was, which leaves 20 ticks until `kWaitAfter`. Even a frame that
        // jumped from 30 to 90 opens the menu first and starts to wait later.
        genericTimer = kOpenedAt;
    } else if (genericTimer > kWaitAfter) {
        state = &MenuCharacterSelect::State_WaitForMenu;
    }
}

void MenuCharacterSelect::State_WaitForMenu() {
    // Nothing in this class clears `targetMenu`; the wait ends when the reference tests empty. The
    // layout needs no reset here, since `LayOutWheel` eases everything back.
    if (targetMenu) return;
    genericTimer = 0;
    ShowArrows(true);
    state = &MenuCharacterSelect::State_SelectCharacter;
}

// In each period of 4 ticks the flash goes on in the first, holds through the second and is off
// for the other two. At 28.5 it still goes on; at 32.5 the phase is 0.5 again but 30 is past, so
// the default material stays. This state does not leave by itself.
void MenuCharacterSelect::State_Flash() {
    genericTimer += HXStage::deltaTime;
    const float phase = std::fmod(genericTimer, kFlashPeriod);
    Asset<Material> look;
    if (genericTimer < kFlashTicks && phase < 1) {
        look = HXResources::material[HXResources::MATERIAL_FLASH];
    } else if (phase >= 2) {
        look = HXResources::material[HXResources::MATERIAL_DEFAULT];
    } else {
        return;
    }
    nameLabelRenderer->material = look;
    for (const Ref<SpriteRenderer>& piece : ringRenderer) piece->material = look;
}

// A portrait.

DESCRIBE_CLASS(MenuCharacterWheel, Component) {
    FIELDS(parentObject, startPosition, distance, rotationOffset);
}

void MenuCharacterWheel::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    frontScale = object->LocalScale().x;
    rotation += rotationOffset;
}

// Full size at depth 0, 0.9 of it at 5 and 0.8 at 10.
float MenuCharacterWheel::ScaleAtDepth(float z) const {
    return frontScale * Lerp(1.0f, kBackScale, z / (2 * kDepth));
}

// Halfway, at depth 5, the tint is 0.7, 0.7, 0.8.
Color MenuCharacterWheel::ShadeAtDepth(float z) {
    // The hero at the back stands in a bluish shade, dim but still herself.
    constexpr Color kBackShade{0.4f, 0.4f, 0.6f, 1};
    const float back = z / (2 * kDepth);
    return Color{Lerp(1.0f, kBackShade.r, back), Lerp(1.0f, kBackShade.g, back),
                 Lerp(1.0f, kBackShade.b, back), 1};
}

// The front is at 180 degrees, where the cosine of -1 gives depth 0; at 0 degrees the depth is 10.
// So the hero in front is the one whose `rotationOffset` plus 90 per step of `character` comes to
// 180, give or take full turns.
void MenuCharacterWheel::Tick() {
    const float r = rotation * kDegrees;
    const float z = kDepth * std::cos(r) + kDepth;
    object->SetLocalPosition(startPosition.x + std::sin(r) * distance.x,
                             startPosition.y + std::cos(r) * distance.y, z);
    spriteRenderer->color = ShadeAtDepth(z);
    const float size = ScaleAtDepth(z);
    object->SetLocalScale(size, size);
    if (parentObject) {
        rotation = EaseToward(rotation, rotationOffset + 90.0f * parentObject->character, Rate(5));
    }
}

}  // namespace headlong
