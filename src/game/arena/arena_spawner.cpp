/*
 * Runs an arena battle as a state machine stepped by `Tick`: it waits for the hero to enter the
 * ring, prepares a round, lets its foes in one by one, and ends the round once no foe holds it.
 * Further rounds loop back to preparation; after the last, a delay leads either to the results or
 * to a boss rush's own ending. `currentRound`, `currentSpawn` and `spawnTimer` carry the progress,
 * while three arrays sized by `PrepareRound` share one index for each foe, its beam and whether it
 * has been let in.
 */
#include "game/arena/arena_spawner.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/arena/arena_camera_flash.hpp"
#include "game/arena/arena_teleport_beam.hpp"
#include "game/arena/boss_rush_manager.hpp"
#include "game/arena/challenge_results.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/dialog_zone.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/player/player_spawn_point.hpp"
#include "game/rivals/base/player_boss.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/stage_objects/lt/lt_spin_tower.hpp"

namespace headlong {
namespace {

constexpr float kWindowTail = 60;       ///< Ticks after the last foe's turn for its beam to land.
constexpr float kFallsStillHeld = 800;  ///< Below the ring a foe that is falling out still counts.
constexpr float kExcitementPerRound = 100;
constexpr float kCelebrationTicks = 60;  ///< From the results to the victory poses.
constexpr Vec2 kCoresFromEverywhere{99999, 99999};
constexpr float kBarSpacing = 160;  ///< Between hostile doubles' health bars, centred.
constexpr float kBarHeight = 16;
constexpr int kLastLadderChallenge = 4;  ///< Once cleared, the arena's own menu opens.
constexpr std::string_view kHeroSide = "Player";

enum Double { ZERIV_DOUBLE, VADOD_DOUBLE, DADAZ_DOUBLE, RERIR_DOUBLE };

// Tells whether a double is the character being played, who must not also appear as a double.
// Slots follow the order of `Double`, and any slot past the first three is compared with the last
// character.
bool IsPlayedBy(int slot, HXCharacterID hero) {
    using enum HXCharacterID;
    switch (slot) {
        case ZERIV_DOUBLE: return hero == ZERIV;
        case VADOD_DOUBLE: return IsVadod(hero);
        case DADAZ_DOUBLE: return hero == DADAZ;
        default: return hero == RERIR;
    }
}

// `OnActivation` runs only on a real change from off to on, so a foe that is already on is not
// started twice.
void SwitchOn(HXBaseObject& foe) {
    const bool wasOn = foe.object->IsActive();
    foe.object->SetActive(true);
    foe.activationMode = ALWAYS_ACTIVE;
    if (!wasOn) foe.OnActivation();
}

}  // namespace

DESCRIBE_RECORD(ArenaRoundSpawnList) {
    FIELDS(objectList, bossBattle, waitForObjectDestruction);
}

DESCRIBE_RECORD(ArenaSpawnList) {
    FIELDS(name, challengeID, rewardCrystals, rewardTimeCapsule, timeCapsuleID, spawnAllies,
           alliesAreHostile);
    FIELDS(disableCorePickups, spawnAtStart, roundObjectList, spawnDelay, endCutscene, victoryDelayOffset);
}

DESCRIBE_CLASS(ArenaSpawner, Component) {
    FIELDS(arenaWidth, arenaHeight, rangeMultiplier, hudRound, startDuringReadyPrompt, passCenterToStart);
    FIELDS(currentChallenge, useGlobalChallengeID, syncChallengeID, challenges, isBossRush, rushManager);
    FIELDS(returnPoint, stageHud, resultsMenu, newRecordDialog, cameraHotspot, victoryDelay);
    FIELDS(victoryDelayIgnoreSlowdown, autoWin, sfxSpawn, cameraFlashRef, spawnPoint, bossPlayers, player);
    FIELDS(bff, tower, flight);
}

void ArenaSpawner::CheckContent(const Node& where) const {
    if (challenges.Count() == 0)
        where.ReportAt("challenges", "an arena spawner needs at least one challenge");
    if (arenaWidth <= 0 || arenaHeight <= 0) where.ReportAt("arenaWidth", "the arena needs a size above 0");
    if (victoryDelay < 0) where.ReportAt("victoryDelay", "the results cannot come before the ring is clear");
    for (const ArenaSpawnList& list : challenges) {
        if (list.roundObjectList.empty())
            where.ReportAt("challenges", fmt::format("challenge \"{}\" needs at least one round", list.name));
        // Written as a negated `>=` so that a NaN is rejected too, which `delay < 0` would let
        // through.
        if (std::ranges::any_of(list.spawnDelay, [](float delay) { return !(delay >= 0); })) {
            where.ReportAt("challenges",
                           fmt::format("challenge \"{}\": a `spawnDelay` is 0 or more ticks", list.name));
        }
        // A round without an entry would run with a delay of 0, bringing all its foes in at once.
        if (list.spawnDelay.Count() < list.roundObjectList.Count()) {
            where.ReportAt("challenges",
                           fmt::format("challenge \"{}\" needs a `spawnDelay` for each round", list.name));
        }
        if (list.spawnAllies && bossPlayers.Count() < kDoubles) {
            where.ReportAt(
                "bossPlayers",
                "a challenge with `spawnAllies` needs the four doubles: Zeriv, Vadod, Dadaz, Rerir");
        }
        for (const Ref<PlayerBoss>& rival : bossPlayers) {
            if (list.spawnAllies && rival && rival->activationMode != NEVER_ACTIVE) {
                where.ReportAt("bossPlayers",
                               "the doubles wait authored NEVER_ACTIVE until the spawner calls them");
            }
        }
        // `MakeDoublesHostile` writes the doubles over the entries of the first round, so there
        // must be entries to write to. Three are enough when the hero is one of the four.
        if (list.alliesAreHostile && (list.roundObjectList.Count() == 0 ||
                                      list.roundObjectList[0].objectList.Count() < kDoubles - 1)) {
            where.ReportAt(
                "challenges",
                fmt::format(
                    "challenge \"{}\" with hostile doubles needs a first round of three entries or more",
                    list.name));
        }
        for (const ArenaRoundSpawnList& round : list.roundObjectList) {
            for (const Ref<HXBaseObject>& foe : round.objectList) {
                if (foe && !round.bossBattle && foe->activationMode != NEVER_ACTIVE &&
                    !list.alliesAreHostile) {
                    where.ReportAt("challenges",
                                   fmt::format("challenge \"{}\": a round's foes wait authored NEVER_ACTIVE",
                                               list.name));
                }
            }
        }
    }
    if (hudRound && !hudRound->GetInChildren<MenuText>(Inactive::Include)) {
        where.ReportAt("hudRound", "the round counter needs a `MenuText` in its children");
    }
}

// The order matters: the challenge must be chosen before it is read, and the doubles called in
// before the tails are hidden, because hiding goes by who is still `NEVER_ACTIVE`.
void ArenaSpawner::Begin() {
    ChooseChallenge();
    const ArenaSpawnList& challenge = Challenge();
    if (challenge.spawnAllies) BringInDoubles();
    HideTailsOfIdleDoubles();
    for (const Ref<HXBaseObject>& thing : challenge.spawnAtStart) {
        if (thing) SwitchOn(*thing);
    }
    if (challenge.rewardTimeCapsule) HXStage::currentStage->timeCapsuleID = challenge.timeCapsuleID;
}

void ArenaSpawner::ChooseChallenge() {
    if (useGlobalChallengeID) {
        currentChallenge = HXSaveManager::currentArenaChallenge;
        if (syncChallengeID) {
            // The saved id is copied first because the loop overwrites `currentChallenge` with an
            // index. With ids 5, 7 and 9, a saved 7 gives index 1. If ids repeat, the last match
            // wins.
            const int chosen = currentChallenge;
            for (int index = 0; index < challenges.Count(); ++index) {
                if (challenges[index].challengeID == chosen) currentChallenge = index;
            }
        }
    }
    // An id that matched nothing is still in `currentChallenge` here and is treated as an index:
    // 12 among three challenges becomes 2.
    currentChallenge = Clamp(currentChallenge, 0, challenges.Count() - 1);
}

void ArenaSpawner::BringInDoubles() {
    // A spawn point with debugging enabled overrides the saved character, so the double left out
    // matches the hero it names.
    const HXCharacterID hero =
        spawnPoint && spawnPoint->enableDebug ? spawnPoint->character : HXSaveManager::character;
    for (int slot = 0; slot < Min(bossPlayers.Count(), kDoubles); ++slot) {
        if (bossPlayers[slot] && !IsPlayedBy(slot, hero)) bossPlayers[slot]->activationMode = ALWAYS_ACTIVE;
    }
    if (Challenge().alliesAreHostile) MakeDoublesHostile();
}

// A double that sits this battle out is hidden by its activation; its tail, a separate object, by this.
void ArenaSpawner::HideTailsOfIdleDoubles() {
    for (const Ref<PlayerBoss>& rival : bossPlayers) {
        if (rival && rival->activationMode == NEVER_ACTIVE && rival->tail)
            rival->tail->object->SetActive(false);
    }
}

// Each double is a side of its own, with its bar in a row along the bottom, and it is one of the first
// round's foes.
void ArenaSpawner::MakeDoublesHostile() {
    // This is a reference into the challenge itself, so the doubles written here are what
    // `PrepareRound` later reads as foes.
    Array<Ref<HXBaseObject>>& firstRound = challenges[currentChallenge].roundObjectList[0].objectList;
    int fighter = 0;
    for (int slot = 0; slot < bossPlayers.Count(); ++slot) {
        const Ref<PlayerBoss>& rival = bossPlayers[slot];
        if (!rival || rival->activationMode == NEVER_ACTIVE) continue;
        if (const Ref<HXBossHud> bar = rival->object->Get<HXBossHud>()) {
            bar->SetEnabled(true);
            // Fighters 0, 1 and 2 get offsets of -160, 0 and 160. `fighter` counts only the
            // doubles taking part, so an idle slot leaves no gap in the row.
            bar->healthBarOffset = Vec2(kBarSpacing * static_cast<float>(fighter) - kBarSpacing, kBarHeight);
        }
        // The slot number serves as a faction name, which makes each double's side differ from the
        // others'.
        rival->faction = std::to_string(slot);
        if (fighter < firstRound.Count()) firstRound[fighter] = rival;
        ++fighter;
        rival->JoinAFreeForAll();
    }
}

void ArenaSpawner::Tick() {
    FollowPause();
    if (isPaused) return;
    // An automatic win skips whatever the battle is doing, even the wait for the hero.
    // `VictoryTrigger` sets `STATE_COMPLETE`, so the test keeps it from winning again each tick.
    if (autoWin && state != STATE_COMPLETE) {
        Win();
        return;
    }
    switch (state) {
        case STATE_INIT: WaitForTheHero(); break;
        case STATE_SPAWN: PrepareRound(); break;
        case STATE_ACTIVE:
            // The window covers every turn and some time for the last beam: three foes at a delay
            // of 30 have turns at 0, 30 and 60, and the window closes at 150. Only `SpawnWindow`
            // advances `spawnTimer`, so once closed it stays closed until `EndRound` resets the
            // timer for another round.
            if (spawnTimer < RoundDelay() * static_cast<float>(currentRoundEnemyPool.Count()) + kWindowTail) {
                SpawnWindow();
            } else if (!RoundIsHeld()) {
                EndRound();
            }
            break;
        case STATE_COMPLETE: AfterVictory(); break;
        case STATE_BOSSRUSHCOMPLETE: BackToTheLobby(); break;
        default: break;
    }
}

void ArenaSpawner::FollowPause() {
    const bool paused = HXStage::IsPaused();
    // The counter is switched only when the pause state changes, not on every tick.
    if (paused != isPaused && hudRoundObj) hudRoundObj->SetActive(!paused);
    isPaused = paused;
}

void ArenaSpawner::WaitForTheHero() {
    if (!HXStage::timeEnabled && !startDuringReadyPrompt) return;
    const Vec2 at(object->Position());
    for (HXPlayer& hero : HXPlayer::Active()) {
        const Vec2 p = hero.position;
        // `arenaWidth` and `arenaHeight` reach from the centre to an edge, so the ring is twice as
        // wide and high. With the centre at 1000 and a width of 200, the hero starts the battle
        // between 800 and 1200, or between 1000 and 1200 with `passCenterToStart`.
        const float left = passCenterToStart ? at.x : at.x - arenaWidth;
        if (p.x < left || p.x > at.x + arenaWidth || p.y < at.y - arenaHeight || p.y > at.y + arenaHeight)
            continue;
        player = &hero;
        EnterTheArena();
        return;
    }
}

// Runs once, on the way out of `STATE_INIT`. It scales the ring after the entry test, so `InArena`
// judges foes by the scaled size while the hero was tested against the authored one. A second run
// would scale it again.
void ArenaSpawner::EnterTheArena() {
    arenaWidth *= rangeMultiplier;
    arenaHeight *= rangeMultiplier;
    const ArenaSpawnList& challenge = Challenge();
    // A battle of one round gets no counter, so `hudRoundObj` and `hudRoundText` stay empty and
    // are tested before each use.
    if (challenge.roundObjectList.Count() > 1 && hudRound) {
        hudRoundObj = Instantiate(hudRound, {.parent = stageHud ? stageHud->object : Ref<Object>()});
        hudRoundText = hudRoundObj->GetInChildren<MenuText>(Inactive::Include);
    }
    if (challenge.disableCorePickups) HXStage::currentStage->disableCoreSpawning = true;
    if (challenge.spawnAllies && !challenge.alliesAreHostile) FollowTheHero();
    victoryDelay += challenge.victoryDelayOffset;
    state = STATE_SPAWN;
}

float ArenaSpawner::RoundDelay() const {
    const Array<float>& delays = Challenge().spawnDelay;
    return delays.HasIndex(currentRound) ? delays[currentRound] : 0;
}

// Allied doubles are on the hero's side and keep near the hero.
void ArenaSpawner::FollowTheHero() {
    for (const Ref<PlayerBoss>& rival : bossPlayers) {
        if (!rival || rival->activationMode == NEVER_ACTIVE) continue;
        rival->faction = kHeroSide;
        rival->targetToPursue = player;
    }
}

void ArenaSpawner::PrepareRound() {
    const ArenaSpawnList& challenge = Challenge();
    const Array<Ref<HXBaseObject>>& foes = Round().objectList;
    const int count = foes.Count();
    // All three arrays get one element per authored entry, even for empty ones, so that an index
    // means the same foe throughout and an empty entry keeps its place in the timing.
    currentRoundEnemyPool = Array<Ref<HXBaseObject>>(count);
    currentRoundTeleport = Array<SpawnRef<ArenaTeleportBeam>>(count);
    currentRoundEnemySpawnFlags = Array<bool>(count);
    for (int entry = 0; entry < count; ++entry) {
        const Ref<HXBaseObject>& foe = foes[entry];
        if (!foe) continue;
        foe->object->SetParent(nullptr, Keep::WorldPose);
        // Foes in `spawnAtStart` were switched on by `Begin` and stay in view. The others are
        // switched off until their turn, and `OnDeactivation` is called only for those that were
        // on.
        if (!challenge.spawnAtStart.Contains(foe)) {
            const bool wasOn = foe->object->IsActive();
            foe->object->SetActive(false);
            if (wasOn) foe->OnDeactivation();
        }
        currentRoundEnemyPool[entry] = foe;
    }
    if (hudRoundText) {
        // The first paragraph of the authored text is kept as a prefix, so the second of three
        // rounds reads as that text followed by 2/3.
        hudRoundText->GetTextMesh()->SetText(fmt::format(
            "{}{}/{}", hudRoundText->paragraph[0], currentRound + 1, challenge.roundObjectList.Count()));
    }
    state = STATE_ACTIVE;
}

// Each foe's turn comes `spawnDelay` after the one before: a beam falls for it, and it appears as the beam
// lands. A beam that goes before it lands (it fell off the world's left edge, or the pool was short) lets its
// foe in at once, so that the round never waits for it.
void ArenaSpawner::SpawnWindow() {
    const float delay = RoundDelay();
    const bool direct = Round().bossBattle;
    spawnTimer += HXStage::deltaTime;
    for (int entry = 0; entry < currentRoundEnemyPool.Count(); ++entry) {
        const Ref<HXBaseObject>& foe = currentRoundEnemyPool[entry];
        // `currentSpawn` is the number of turns already taken, so each entry passes here once. At
        // a delay of 30, entry 2 comes up when the timer reaches 60; at a delay of 0, all come up
        // in the first tick. An empty entry uses up its turn as well.
        if (entry >= currentSpawn && spawnTimer >= delay * static_cast<float>(entry)) {
            ++currentSpawn;
            // In a boss battle foes are switched on at their turn, with no beam and no spawn
            // sound.
            if (direct) {
                if (foe && !currentRoundEnemySpawnFlags[entry]) ActivateEntry(entry);
            } else {
                if (foe) currentRoundTeleport[entry] = ArenaTeleportBeam::Spawn(foe->position);
                HXAudio::PlaySfx(sfxSpawn);
            }
        }
        // This follows the spawning in the same pass, so a foe that got no beam is let in within
        // the tick of its turn. The flag stops a foe that is already in from being switched on
        // again.
        if (!direct && entry < currentSpawn && foe && !currentRoundEnemySpawnFlags[entry] &&
            BeamIsDown(entry)) {
            ActivateEntry(entry);
        }
    }
}

// A missing beam counts as down, which is also the case before an entry's turn. Callers must
// therefore know that the turn has come: `SpawnWindow` checks `currentSpawn`, and `RoundIsHeld`
// runs only after the window.
bool ArenaSpawner::BeamIsDown(int entry) const {
    const SpawnRef<ArenaTeleportBeam>& beam = currentRoundTeleport[entry];
    return !beam || beam->state != ArenaTeleportBeam::STATE_FALLING;
}

// The entry must not be empty. The flag set here is what both callers use to tell who is already
// in.
void ArenaSpawner::ActivateEntry(int entry) {
    SwitchOn(*currentRoundEnemyPool[entry]);
    currentRoundEnemySpawnFlags[entry] = true;
}

// A foe holds the round while it is switched on, in the ring (or falling out below it) and not yet beaten;
// with `waitForObjectDestruction`, until it is gone. A boss whose fight goes on in others, as in the copies
// that it bursts into, holds it until it is beaten, wherever it is.
bool ArenaSpawner::RoundIsHeld() {
    const bool untilGone = Round().waitForObjectDestruction;
    for (int entry = 0; entry < currentRoundEnemyPool.Count(); ++entry) {
        const Ref<HXBaseObject>& foe = currentRoundEnemyPool[entry];
        if (!foe) continue;
        // A beam may still be falling when the window closes. The round waits for it, and the foe
        // is let in here as it lands, so this check also changes state and the round cannot end
        // before that foe has appeared.
        if (!currentRoundEnemySpawnFlags[entry] && !Round().bossBattle) {
            if (!BeamIsDown(entry)) return true;
            ActivateEntry(entry);
        }
        // Objects that are not enemies can be part of a round, but they never hold it.
        const auto* enemy = dynamic_cast<const HXBaseEnemy*>(foe.Get());
        if (!enemy) continue;
        const Foe* fight = Foe::Of(*enemy);
        // This comes before the tests of activity and position because such a boss may be switched
        // off or outside the ring while its fight goes on.
        if (fight && fight->FightGoesOnWithoutIt() && !fight->IsBeaten()) return true;
        // The extra depth applies below the ring only. With the centre at y 0 and a height of 200,
        // a foe at -700 still holds the round, while one at -1100 has fallen out and no longer
        // does, so an unbeaten foe in a pit cannot stall the battle.
        if (foe->object->IsActive() && InArena(*foe, kFallsStillHeld) && (untilGone || !enemy->IsBeaten()))
            return true;
    }
    return false;
}

bool ArenaSpawner::InArena(const HXBaseObject& foe, float extraBelow) const {
    const Vec2 at(object->Position());
    const Vec2 p = foe.position;
    return p.x >= at.x - arenaWidth && p.x <= at.x + arenaWidth && p.y >= at.y - arenaHeight - extraBelow &&
           p.y <= at.y + arenaHeight;
}

void ArenaSpawner::EndRound() {
    if (currentRound + 1 < Challenge().roundObjectList.Count()) {
        // Both must be reset here, since `PrepareRound` leaves them alone: an old `spawnTimer`
        // would count as time already spent in the new round's window.
        currentSpawn = 0;
        spawnTimer = 0;
        ++currentRound;
        state = STATE_SPAWN;
        if (cameraFlashRef) cameraFlashRef->crowdExcitementLevel += kExcitementPerRound;
        return;
    }
    if (victoryDelay > 0) {
        const float ticks = victoryDelayIgnoreSlowdown ? HXStage::frame : HXStage::deltaTime;
        // `victoryDelay` is in seconds, so the ticks are converted. `Tick` calls this method again
        // each tick while the ring stays clear, and the tick that brings the delay to 0 or below
        // goes straight on to the victory.
        victoryDelay -= ticks / HXStage::kTicksPerSecond;
        if (victoryDelay > 0) return;
    }
    if (isBossRush) {
        state = STATE_BOSSRUSHCOMPLETE;
        BossRushVictory();
        return;
    }
    Win();
}

void ArenaSpawner::Win() {
    // This must come first: it replaces `resultsMenu` with the menu it has opened, and the
    // settings below belong on that one. Without a results menu it destroys the spawner's object,
    // and no scene is set and no reward paid.
    VictoryTrigger();
    if (!resultsMenu) return;
    const int challengeID = Challenge().challengeID;
    const HXStage& stage = *HXStage::currentStage;
    const auto& records = HXSaveManager::challengeRecord;
    const bool ladderCleared = records[kLastLadderChallenge] >= 1;
    resultsMenu->showExtraOptions = !stage.returnScene.empty() || ladderCleared;
    // An id beyond the end of the records counts as never cleared.
    const bool firstClear = !records.HasIndex(challengeID) || records[challengeID] < 1;
    const SceneName& cutscene = Challenge().endCutscene;
    // The way onward is picked in order: the ending cutscene on a first clear outside classic
    // mode, then the scene to return to, then one of the arena menus. A repeated win therefore
    // skips the cutscene.
    if (HXSaveManager::gameMode != HXGameMode::CLASSIC && !cutscene.empty() && firstClear) {
        resultsMenu->sourceScene = cutscene;
    } else if (!stage.returnScene.empty()) {
        resultsMenu->sourceScene = stage.returnScene;
        resultsMenu->sourceIsHub = stage.returnSceneIsHub;
    } else {
        resultsMenu->sourceScene = SceneName(ladderCleared ? "ArenaMenu" : "ArenaChallengeMenu");
    }
    PayReward();
}

void ArenaSpawner::PayReward() const {
    const Ref<HXPlayer> winner = stageHud ? stageHud->targetPlayer : Ref<HXPlayer>();
    if (winner) winner->totalCrystals += ChallengeReward(Challenge().challengeID);
}

void ArenaSpawner::VictoryTrigger() {
    state = STATE_COMPLETE;
    Destroy(hudRoundObj);
    if (cameraHotspot) {
        // The camera is released from the hotspot before the hotspot's object is switched off.
        if (HXCamera::stageCamera) HXCamera::stageCamera->ResetRequestCameraHotspot(cameraHotspot);
        cameraHotspot->object->SetActive(false);
    }
    if (!resultsMenu) {
        Destroy(object);
        return;
    }
    resultsMenu = OpenChallengeResults({.stageHud = stageHud,
                                        .resultsMenu = resultsMenu,
                                        .challengeID = Challenge().challengeID,
                                        .newRecordDialog = newRecordDialog});
}

void ArenaSpawner::BossRushVictory() {
    if (bossRushVictory) bossRushVictory(*this);
}

// Reaches only the first foe of the first round of the first challenge, whatever
// `currentChallenge` is, and does nothing if that foe or its bar is absent.
void ArenaSpawner::BossRushArenaDisableTimerStopOnDeath() {
    if (challenges.Count() == 0 || challenges[0].roundObjectList.Count() == 0) return;
    const Array<Ref<HXBaseObject>>& firstRound = challenges[0].roundObjectList[0].objectList;
    if (firstRound.Count() == 0 || !firstRound[0]) return;
    if (const Ref<HXBossHud> bar = firstRound[0]->object->Get<HXBossHud>()) bar->stopTimerOnDeath = false;
}

// A won fight of a boss rush: once the wipe hides the screen, the rush clears the fight away.
void ArenaSpawner::BackToTheLobby() {
    const float before = genericTimer;
    genericTimer += HXStage::deltaTime;
    // Comparing the timer before and after the step catches the single tick that crosses the mark.
    // The timer keeps running, so a plain test for being past it would call the manager every
    // tick.
    if (before <= BossRushManager::kBackInTheLobby && genericTimer > BossRushManager::kBackInTheLobby &&
        rushManager) {
        rushManager->ReturnFromTheFight(*this);
    }
}

// The hero and allied doubles strike their victory poses a second after the results come up, and every core
// left in the ring flies to the hero.
void ArenaSpawner::AfterVictory() {
    // Once the timer reaches 60 this block is never entered again, so the poses are set once.
    if (genericTimer < kCelebrationTicks) {
        genericTimer += HXStage::deltaTime;
        if (genericTimer >= kCelebrationTicks) {
            if (stageHud && stageHud->targetPlayer) stageHud->targetPlayer->Hold(HXPlayer::HoldFor::Victory);
            if (Challenge().spawnAllies && !Challenge().alliesAreHostile) {
                for (const Ref<PlayerBoss>& rival : bossPlayers) {
                    if (rival) rival->state = &PlayerBoss::State_Victory;
                }
            }
        }
    }
    // Repeated every tick, so that cores which appear after the victory are drawn in as well.
    for (ItemCore& core : ItemCore::Active()) core.magnetRange = kCoresFromEverywhere;
}

}  // namespace headlong
