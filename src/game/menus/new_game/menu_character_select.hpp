#pragma once

#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/framework/new_game_chain.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class HXHudDigit;
class MenuButtonGraphic;
class MenuCursor;
class MenuFile;
class MenuText;
class SpriteRenderer;

/// The first step of a new game: the four heroes on a turning wheel. Left and right turn it; confirm
/// opens a card about the hero with a yes or no, and yes chooses her and opens what follows.
class MenuCharacterSelect final : public Component, public NewGameChainMember {
public:
    /// Its part of the new game is done, saved or not.
    void NewGameSaved(bool /*saved*/) override;

    static constexpr int kHeroes = 4;
    static constexpr float kInputDelay = 15;  ///< Ticks before confirm or cancel count.
    static constexpr float kArrowJump = 32;
    static constexpr float kArrowReturn = 2;  ///< Pixels per tick.
    static constexpr float kRingDrop = 200;
    static constexpr float kOpenNextAfter = 40;
    static constexpr float kOpenedAt = 50;
    static constexpr float kWaitAfter = 70;
    static constexpr float kBlinkEnd = 6;
    static constexpr int kBlinkFrames = 3;

    HXObjectState state;
    int character = 0;                    ///< On the wheel, 0 to 3.
    Array<Ref<Object>> characterSprites;  ///< The portraits, each with a `MenuCharacterWheel`.
    Ref<Object> nameLabel;
    Array<Asset<Sprite>> nameLabelSprites;  ///< By wheel index.
    Ref<MenuText>
        nameLabelText;  ///< The name on the label, by wheel index, since pictures hold no lettering.
    Vec3 nameLabelOrigin;
    Ref<SpriteRenderer> nameLabelRenderer;
    Array<Ref<Object>> ring;
    Array<Ref<SpriteRenderer>> ringRenderer;
    Array<Vec3> ringOrigin;
    Ref<Object> rightArrow;
    Vec3 rightArrowOrigin;
    Ref<Object> leftArrow;
    Vec3 leftArrowOrigin;
    float genericTimer = 0;
    Ref<Object> infoPanel;
    Ref<HXHudDigit> characterIcon;  ///< Three frames of each hero's life icon.
    float lifeIconBlinkTimer = 0;
    Array<Ref<MenuText>> infoText;          ///< Each shows its paragraph of the hero.
    Ref<MenuButtonGraphic> pfButton;        ///< A template.
    Array<Ref<Object>> buttonPlaceholders;  ///< Jump, attack, special and guard, on the card.
    Array<Ref<MenuButtonGraphic>> pfButtonIcons;
    Ref<MenuCursor> cursor;
    Ref<Object> highlight;
    Array<Ref<Object>> confirmationLabels;  ///< Yes, then back.
    int selectedOption = 0;
    Ref<Object> nextMenu;    ///< A template.
    Ref<MenuFile> fileMenu;  ///< Empty when no file select began this game.
    Ref<Object> targetMenu;

    static void Describe(Description<MenuCharacterSelect>& type);

    void Begin() override;
    void Tick() override;

    void State_SelectCharacter();
    void State_CharacterConfirm();
    void State_Go();
    void State_WaitForMenu();
    void State_Flash();
    void Action_ShowInfoPanel();

private:
    void LayOutWheel();
    void SettleArrows();
    void TurnWheel();
    void BlinkLifeIcon();
    void GoBack();
    void ShowArrows(bool shown);
    Object& Chosen() const { return *characterSprites[character]; }

    bool followUpOpened = false;
};

/// One portrait on the character select's wheel, which it turns towards the front.
class MenuCharacterWheel final : public Component {
public:
    static constexpr float kDepth = 5;
    static constexpr float kBackScale = 0.8f;  ///< Her size at the back, as a share of her size in front.

    Ref<MenuCharacterSelect> parentObject;  ///< Empty: the portrait keeps its angle.
    Vec2 startPosition;                     ///< The wheel's centre.
    Vec2 distance;                          ///< Its radii.
    float rotationOffset = 0;               ///< Degrees: its own place on the wheel.
    float rotation = 0;                     ///< Degrees.
    Ref<SpriteRenderer> spriteRenderer;
    float frontScale = 1;  ///< As placed, which is her size at the front.

    static void Describe(Description<MenuCharacterWheel>& type);

    void Begin() override;
    void Tick() override;

    /// Its tint at a depth from 0, at the front, to twice `kDepth`, at the back.
    static Color ShadeAtDepth(float z);
    /// Its size at that depth: further back is smaller, so that she stands behind the one in front.
    float ScaleAtDepth(float z) const;
};

}  // namespace headlong
