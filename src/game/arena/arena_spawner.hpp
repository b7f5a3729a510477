#pragma once

#include <functional>
#include <string>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class ArenaCameraFlash;
class ArenaTeleportBeam;
class AudioClip;
class BossRushManager;
class DialogZone;
class HXBaseObject;
class HXCameraHotspot;
class HXHudMaster;
class HXPlayer;
class HXResultsMenu;
class HXSchmupManager;
class LTSpinTower;
class MenuText;
class PlayerBoss;
class PlayerSpawnPoint;
class PlayerZEV2000;

/// One round of a challenge: its foes, placed in the scene where they will appear.
struct ArenaRoundSpawnList {
    Array<Ref<HXBaseObject>> objectList;  ///< Empty entries keep the rhythm of the beams.
    bool bossBattle = false;              ///< They appear at once, without beams.
    bool waitForObjectDestruction =
        false;  ///< A foe holds the round until it is gone, not until it is beaten.

    static void Describe(Description<ArenaRoundSpawnList>& type);
};

/// One challenge that an arena scene offers.
struct ArenaSpawnList {
    std::string name;
    int challengeID = 0;  ///< Where its record is kept.
    int rewardCrystals = 0;
    bool rewardTimeCapsule = false;
    int timeCapsuleID = 0;
    bool spawnAllies = false;       ///< The doubles of the three heroes not being played join in.
    bool alliesAreHostile = false;  ///< Every one of them fights everybody.
    bool disableCorePickups = false;
    Array<Ref<HXBaseObject>> spawnAtStart;
    Array<ArenaRoundSpawnList> roundObjectList;
    Array<float> spawnDelay;       ///< For each round: ticks between one foe and the next.
    SceneName endCutscene;         ///< After the first clear, outside classic mode.
    float victoryDelayOffset = 0;  ///< Seconds.

    static void Describe(Description<ArenaSpawnList>& type);
};

/// Runs an arena battle: once the hero is in the ring it brings the chosen challenge's rounds in, one foe at
/// a time on a falling beam, starts the next round when the ring is clear, and after the last one opens the
/// results and pays the reward. It can bring in the other heroes' doubles, beside the hero or against all.
class ArenaSpawner final : public Component {
public:
    static constexpr int STATE_INIT = 0;
    static constexpr int STATE_SPAWN = 1;
    static constexpr int STATE_ACTIVE = 2;
    static constexpr int STATE_COMPLETE = 3;
    static constexpr int STATE_BOSSRUSHCOMPLETE = 4;

    /// After the foes and beams, so that a foe comes in on the frame that its beam lands.
    static constexpr int kTickOrder = 10;
    static constexpr int kDoubles = 4;  ///< Zeriv, Vadod, Dadaz and Rerir, in that order.

    float arenaWidth = 0;  ///< Half, about the spawner.
    float arenaHeight = 0;
    float rangeMultiplier = 1;  ///< Both halves grow by it once the battle starts.
    Ref<Object> hudRound;       ///< A template of the round counter, with a `MenuText` under it.
    bool startDuringReadyPrompt = false;
    bool passCenterToStart =
        false;  ///< The hero must come as far as the spawner, not only to the ring's edge.
    int currentChallenge = 0;
    bool useGlobalChallengeID = false;  ///< The arena menus chose the challenge.
    bool syncChallengeID = false;       ///< That choice is a challenge id, not an index.
    Array<ArenaSpawnList> challenges;
    bool isBossRush = false;  ///< A fight of a boss rush: winning it leads back to the rush's lobby.
    Ref<BossRushManager> rushManager;
    Ref<Object> returnPoint;  ///< Where the hero stands again in the lobby.
    Ref<HXHudMaster> stageHud;
    Ref<HXResultsMenu> resultsMenu;  ///< A template; without one, winning only ends the battle.
    Ref<DialogZone> newRecordDialog;
    Ref<HXCameraHotspot> cameraHotspot;
    float victoryDelay = 0;  ///< Seconds from the ring's clearing to the results.
    bool victoryDelayIgnoreSlowdown = false;
    bool autoWin = false;
    Asset<AudioClip> sfxSpawn;
    Ref<ArenaCameraFlash> cameraFlashRef;
    Ref<PlayerSpawnPoint> spawnPoint;
    Array<Ref<PlayerBoss>> bossPlayers;  ///< The four doubles, authored never active.
    Ref<HXPlayer> player;                ///< Who entered, in a boss rush.
    Ref<PlayerZEV2000> bff;              ///< The mech of a rush's fight in one, left behind when it is won.
    Ref<LTSpinTower> tower;              ///< The tower of a rush's fight on one, stopped when it is won.
    /// The flight of a rush's fight fought from the ship, authored switched off: it starts, and its ship
    /// takes the hero aboard, once the hero is in; it is put away with the ship when the fight is won.
    Ref<HXSchmupManager> flight;

    /// Filled by the boss rush, which takes over once one of its fights is won.
    static inline std::function<void(ArenaSpawner&)> bossRushVictory;

    Ref<Object> hudRoundObj;
    Ref<MenuText> hudRoundText;
    bool isPaused = false;
    float genericTimer = 0;  ///< Ticks.
    float spawnTimer = 0;    ///< Ticks into the round.
    int currentRound = 0;
    int currentSpawn = 0;  ///< Foes whose turn has come.
    Array<Ref<HXBaseObject>> currentRoundEnemyPool;
    Array<SpawnRef<ArenaTeleportBeam>> currentRoundTeleport;
    Array<bool> currentRoundEnemySpawnFlags;
    int state = STATE_INIT;

    static void Describe(Description<ArenaSpawner>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// Ends the battle: the results come up, or without a template the spawner goes.
    void VictoryTrigger();
    void BossRushVictory();
    /// Beating the rush's first boss leaves the clock running.
    void BossRushArenaDisableTimerStopOnDeath();

    const ArenaSpawnList& Challenge() const { return challenges[currentChallenge]; }
    const ArenaRoundSpawnList& Round() const { return Challenge().roundObjectList[currentRound]; }

private:
    void ChooseChallenge();
    void BringInDoubles();
    void MakeDoublesHostile();
    void HideTailsOfIdleDoubles();
    void FollowTheHero();

    void FollowPause();
    void WaitForTheHero();
    void EnterTheArena();
    void PrepareRound();
    void SpawnWindow();
    bool RoundIsHeld();
    void EndRound();
    void Win();
    void PayReward() const;
    void AfterVictory();
    void BackToTheLobby();

    float RoundDelay() const;
    bool BeamIsDown(int entry) const;
    void ActivateEntry(int entry);
    bool InArena(const HXBaseObject& foe, float extraBelow) const;
};

}  // namespace headlong
