#pragma once

#include "engine/content/scene_file.hpp"
#include "game/runtime/stage/button_prompts.hpp"
#include "game/runtime/stage/game_speed.hpp"
#include "game/runtime/stage/menu_input.hpp"
#include "game/runtime/stage/stage_checkpoint.hpp"
#include "game/runtime/stage/stage_clock.hpp"
#include "game/runtime/stage/stage_debug.hpp"
#include "game/runtime/stage/stage_floor.hpp"
#include "game/runtime/stage/stage_pausing.hpp"
#include "game/runtime/stage/stage_queries.hpp"
#include "game/runtime/stage/stage_registry.hpp"
#include "game/runtime/stage/stage_screen.hpp"
#include "game/runtime/stage/stage_text.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/runtime/step_order.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {

class BadgeNotice;
class StagePlayer;

enum class HXWeather { CLEAR, HOT, UNDERWATER, SPACE };
DESCRIBE_ENUM(HXWeather, CLEAR, HOT, UNDERWATER, SPACE)

/// A scene to play after the stage, and the story flag and value that select it.
struct HXResultsMenuSceneChange {
    HXCharacterID character = HXCharacterID::ZERIV;
    SceneName scene;
    int storyFlag = 0;
    int storyFlagValue = 0;

    static void Describe(Description<HXResultsMenuSceneChange>& type);
};

/// The runtime of a scene, and the front door to everything that it runs. Each job is one of its bases,
/// with a header of its own under stage/.
class HXStage final : public Component,
                      public ButtonPrompts,
                      public GameSpeed,
                      public StageCheckpoint,
                      public StageClock,
                      public StageDebug,
                      public StageFloor,
                      public StageMenuInput,
                      public StagePausing,
                      public StageQueries,
                      public StageRegistry,
                      public StageScreen,
                      public StageText,
                      public StageTime {
public:
    static constexpr int kBeginOrder = BeginOrder::kRuntime;
    static constexpr int kTickOrder = TickOrder::kRuntime;

    static constexpr int INT32_PlayerInstanceType_None = -1;
    static constexpr int INT32_PlayerInstanceType_Unlisted = 0;
    static constexpr int INT32_PlayerInstanceType_HXPlayer = 1;

    static inline Ref<HXStage> currentStage;
    static inline std::string stageNameString;
    static inline Array<Ref<StagePlayer>> player;  ///< The scene's authored players.
    static inline bool eventIsActive = false;      ///< A scripted event, exit or transition is running.
    static inline bool onFinalBoss = false;
    static inline bool finalBossPhase2 = false;
    static inline float badgeDisplayOffset = 0;  ///< Staggers badge notices that are earned together.

    std::string stageName;  ///< Without one, it is not remembered as the last stage played.
    int stageID = 0;
    HXCheckpointType checkpointProgression = HXCheckpointType::RIGHT;
    HXWeather weather = HXWeather::CLEAR;
    bool globalTimeEnabled = true;  ///< The scene counts towards the play time.
    bool muteVictoryQuotes = false;
    bool muteVictoryQuotesVadod = false;
    bool showRetryMenu = false;  ///< A game over offers a retry instead of leaving the stage.
    bool noDrowning = false;
    bool disableBadgeChecks = false;
    bool disableCoreSpawning = false;
    bool finalBossStage = false;
    SceneName returnScene;
    bool returnSceneIsHub = false;
    Array<HXResultsMenuSceneChange> adventureCutscene;
    bool alwaysForceCutscene = false;
    int timeCapsuleID = -1;
    Array<Ref<Object>> itemList;
    Array<Ref<StagePlayer>> playerList;
    Ref<BadgeNotice> badgeMessage;
    Ref<Component> playerFOV;  ///< Filled in by the lighting.

    Ref<HXBaseObject> playerInstance_Base;
    Ref<StagePlayer> playerInstance_HXPlayer;  ///< The same, when it is a playable character.

    static void Describe(Description<HXStage>& type);

    /// Whether the stage is paused, which is not whether this component is.
    using StageTime::IsPaused;

    void Begin() override;
    void Tick() override;
    void WhenDestroyed() override;

    /// By way of "Loading". A name that is no scene leads to "ErrorMenu".
    static void LoadScene(std::string_view sceneName);

    Ref<HXBaseObject> GetPlayerInstance() const { return playerInstance_Base; }
    template <class Player = HXPlayer>
    Ref<Player> GetPlayerInstance_HXPlayer() const {
        return Downcast<Player>(playerInstance_HXPlayer);
    }
    /// False, and nothing changes, for an empty reference.
    bool SetPlayerInstance(Ref<HXBaseObject> newPlayer);
    void SetNewBasePlayerInstance(Ref<HXBaseObject> newPlayer);
    void ClearPlayerInstanceReferences() { SetNewBasePlayerInstance(nullptr); }
    int GetPlayerInstanceTypeAsIntRepresentation() const;

private:
    void RememberAsLastStage() const;
    void StartRunning();
    void Run();
    static void AdvanceLastingTimers();
};

}  // namespace headlong
