#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/menus/framework/option_list.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/save/hx_story_flag_change.hpp"

namespace headlong {

class MenuCursor;
class MenuOption;
class MenuText;

/// A tester's way into any stage or any story scene, with a chosen hero and outside a save file. A story
/// scene started from here plays as a film and comes back to the menus when it ends; back opens the main
/// menu.
class MenuCutsceneDebug final : public Component {
public:
    static constexpr int ENTRY_CHARACTER = 0;
    static constexpr int ENTRY_LIST = 1;
    static constexpr int ENTRY_SCENE = 2;
    static constexpr int ENTRY_START = 3;
    static constexpr int ENTRY_BACK = 4;

    static constexpr int kCharacterChoices = 4;
    static constexpr float kLeaveTicks = 30;
    static constexpr float kWipeSpeed = 48;
    static constexpr int kDialogZones = 10;

    HXObjectState state;
    Ref<MenuCursor> cursor;
    Array<Ref<MenuOption>> pfButtons;
    Ref<MenuText> textCharacter;         ///< One paragraph per choice.
    Ref<MenuText> textCategory;          ///< The stages, then the story scenes.
    Ref<MenuText> textSceneID;           ///< What goes before the number and after it.
    Ref<MenuText> textSceneDescription;  ///< One per stage, then one per story scene.
    Ref<Object> mainMenu;                ///< A template.
    Asset<AudioClip> bgmMenu;
    int cutsceneNameOffset = 0;  ///< The first story scene's paragraph in `textSceneDescription`.
    Array<std::string> stageNames;
    Array<std::string> cutsceneNames;
    Array<Vec2> cutscenePlayerPosition;  ///< Per story scene; (0, 0) where the hub's own start is kept.
    Array<HXStoryFlagChange> changeStoryFlags;  ///< Per story scene.

    int menuSelection = 0;
    int buttonCount = 0;
    float genericTimer = 0;  ///< Ticks of game time.
    std::string sceneToLoad;
    std::uint8_t currentCharacter = 0;
    bool cutsceneMode = false;
    int currentSceneID = 0;

    static void Describe(Description<MenuCutsceneDebug>& type);

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();

    void State_Main();
    void State_Transition();

    /// The hero of each choice: the motorbike is never one.
    static HXCharacterID CharacterOf(int choice);

private:
    const Array<std::string>& CurrentList() const { return cutsceneMode ? cutsceneNames : stageNames; }
    void Change(int direction);
    void Start();
    void StartCutscene() const;
    void Back();

    OptionList list;
};

}  // namespace headlong
