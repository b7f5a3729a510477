#pragma once

#include "engine/base/asset.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "game/hud/menus/skippable_scene.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class AudioClip;
class HXBaseObject;
class HXEventSequence;
class MenuCursor;
class SpriteRenderer;

/// The opening of a time capsule, after the stage or challenge in which it was found: the capsules opened
/// so far lie in a row, the new one flies from the scene into the next free place with a shine and is
/// marked opened and saved, and a first capsule brings a word on what capsules are. Confirm hands over to
/// what follows. Skipping the scene opens the capsule at once.
class MenuTimeCapsule final : public SkippableScene {
public:
    static constexpr int kCapsuleCount = 13;
    static constexpr int CAPSULE_NONE = 0;
    static constexpr int CAPSULE_FOUND = 1;
    static constexpr int CAPSULE_OPENED = 2;
    static constexpr int CAPSULE_PLAYED = 4;
    static constexpr int BADGE_ALL_CAPSULES = 40;
    static constexpr float kIntroTicks = 80;
    static constexpr float kFlightStartsAt = 30;  ///< Left of the intro's ticks when the capsule takes off.
    static constexpr float kLandingTicks = 60;
    static constexpr float kMessageLock = 60;  ///< Ticks before the word on capsules takes a press.
    static constexpr float kLeaveTicks = 30;
    static constexpr float kBodyX = 320;
    static constexpr float kMessageY = 180;
    static constexpr float kPromptTravel = 400;  ///< Pixels the prompt slides in from the left.
    static constexpr float kWipeSpeed = 48;
    static constexpr float kBodyEase = 5;
    static constexpr float kFlightEase = 10;

    HXObjectState state = &MenuTimeCapsule::State_Check;
    Array<Ref<SpriteRenderer>> capsuleList;  ///< The row's places, in order.
    Array<Asset<Sprite>> capsuleSprites;     ///< By capsule.
    Array<Ref<Object>> capsuleSlots;         ///< By place: shown once the place is filled.
    Ref<HXBaseObject> targetCapsule;         ///< The capsule in the scene that flies into its place.
    Ref<Object> capsuleOverlay;              ///< The shine over a place as the capsule lands.
    Ref<MenuCursor> cursor;
    Ref<MenuCursor> messageCursor;
    Ref<Object> menuOption;  ///< The prompt, hidden until the capsule has landed.
    Asset<AudioClip> sfxShine;
    int autoAddCapsule = -1;  ///< A capsule that this scene gives by itself, found or not; -1 for none.
    Array<Ref<HXEventSequence>> eventSequence;  ///< Held while the capsule is opened.
    Ref<Object> nextMenu;                       ///< A template opened at the end, before `nextScene`.
    SceneName nextScene;
    bool moveOnExit = true;
    bool destroyOnExit = true;

    float genericTimer = kIntroTicks;
    int currentSlot = 0;        ///< The next free place of the row.
    int acquiredCapsuleID = 0;  ///< The capsule being opened.
    Vec2 menuOptionStart{0};

    static void Describe(Description<MenuTimeCapsule>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// Lays the opened capsules into the row and opens the one found, saving the slot file. Once only: a
    /// second call, as a skip makes after the landing, finds it done and changes nothing.
    void UpdateCapsuleData();
    void UpdateCapsulePosition(int slotID);
    void UpdateMenuPosition();

    void State_Check();
    void State_Intro();
    void State_Intro2();
    void State_Main();
    void State_Message();
    void State_Exit();
    void State_Wait();

    bool IsSkippable() const override;
    bool SkipScene() override;

    /// Capsules of the first 13 that were found at all.
    static int CapsulesFound();
    /// After the first capsule of the game comes the word on what they are.
    void EnterEnd();

private:
    void Land();
    void HoldEvents(bool hold);
    bool dataUpdated = false;
};

/// The picture of the capsule just found, in the scene that opens it.
class MenuTimeCapsuleSprite final : public Component {
public:
    Array<Asset<Sprite>> capsuleSprites;  ///< By capsule.
    int acquiredCapsuleID = 0;
    bool checkComplete = false;

    static void Describe(Description<MenuTimeCapsuleSprite>& type);

    void Begin() override;
    void Tick() override;

private:
    Ref<SpriteRenderer> s;
};

}  // namespace headlong
