#pragma once

#include <cstdint>
#include <string>

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class MenuCursor;
class MenuMain;
class MenuOption;
class MenuText;
class SpriteRenderer;
class TextMesh;

/// One story scene of the theatre, and the heroes whose films list it.
struct MenuCutsceneViewerEntry {
    std::string name;
    Array<int> flagsToChange;       ///< Story flags the scene expects, below `MAX_STORY_FLAGS`.
    Array<std::uint8_t> newValues;  ///< In the order of `flagsToChange`, as many.
    bool zeriv = false;
    bool vadod = false;
    bool dadaz = false;
    bool rerir = false;
    std::string sceneName;
    Vec2 playerPosition{0};  ///< Where the hero starts; (0, 0) for the scene's own start.

    static void Describe(Description<MenuCutsceneViewerEntry>& type);

    bool ListedFor(int hero) const;
};

/// The theatre: pick a hero, then one of that hero's story scenes, and watch it again. A hero's films open
/// once the game was cleared with that hero. A film plays on a throw-away record and comes back here.
class MenuCutsceneViewer final : public Component {
public:
    static constexpr int ROW_HERO = 0;
    static constexpr int ROW_SCENE = 1;
    static constexpr int kHeroes = 4;
    static constexpr float kSlideIn = 600;    ///< Pixels left of its place the hero's picture starts.
    static constexpr float kCursorGap = 32;   ///< Pixels left of the selected option.
    static constexpr float kCancelLock = 10;  ///< Ticks of input lock after cancel.
    static constexpr float kLeaveTicks = 30;  ///< Grown by 30 a tick: one tick before the film starts.
    static constexpr float kWipeSpeed = 48;

    HXObjectState state;
    Ref<SpriteRenderer> character;
    Array<Asset<Sprite>> characterSprites;  ///< By hero.
    Ref<SpriteRenderer> badge;
    Array<Asset<Sprite>> badgeSprites;   ///< By hero.
    Ref<MenuText> badgeMessage;          ///< A paragraph per hero.
    Array<Ref<Object>> arrows;           ///< The markers of the hero and scene rows.
    Array<Ref<TextMesh>> arrowLabel;     ///< The hero's name, the scene's name.
    Array<Ref<Object>> sceneSelector;    ///< Shown while the hero's films are locked, then while open.
    Array<Ref<MenuOption>> menuOptions;  ///< Play, then leave.
    Ref<MenuCursor> cursor;
    Ref<Object> mainMenu;  ///< A template, re-created on leaving.
    Array<MenuCutsceneViewerEntry> cutscenes;
    bool fromMainMenu = false;  ///< Set by the main menu, which then takes over again when this closes.

    int menuSelection = ROW_HERO;  ///< The two rows, then the options.
    int buttonCount = 0;
    int currentCharacter = 0;  ///< Zeriv, Vadod, Dadaz, Rerir.
    bool showCharacter = false;
    int currentScene = 0;
    float genericTimer = 0;  ///< Unscaled ticks.
    Vec3 characterStart{0};

    static void Describe(Description<MenuCutsceneViewer>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void UpdateMenuPosition();

    void State_Default();
    void State_Transition();

    /// Clearing the game with a hero earns the badge of the hero's number.
    static bool HeroCleared(int hero);

private:
    int RowCount() const { return arrows.Count(); }
    int Choices() const { return RowCount() + buttonCount; }
    bool Listed(int entry) const {
        return cutscenes.HasIndex(entry) && cutscenes[entry].ListedFor(currentCharacter);
    }
    /// Back from `entry` to the nearest entry of the hero, or to entry 0.
    int NearestEarlier(int entry) const;
    void MoveUp();
    void MoveDown();
    void ChangeHero(int direction);
    void ChangeScene(int direction);
    void Play();
    void Leave();
    void StartFilm();
};

}  // namespace headlong
