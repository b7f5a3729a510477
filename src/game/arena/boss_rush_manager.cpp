#include "game/arena/boss_rush_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/tree_builder.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/gimmicks/rides/hamster_ball.hpp"
#include "game/gimmicks/rides/pipe_tunnel.hpp"
#include "game/gimmicks/spawners/shield_dispenser.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/items/effects/hx_particle_emitter.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/player/player_spawn_point.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/stage_objects/lt/lt_spin_tower.hpp"

namespace headlong {
namespace {

constexpr float kWipeSpeed = 32;
constexpr float kAnyDistance = 999999;
constexpr int kHeroSortingOrder = 3;
constexpr std::string_view kWinnerSign = "WINNER!!";
constexpr std::string_view kHeroName = "Player 1";

std::string UpperCase(std::string_view name) {
    std::string upper(name);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper;
}

// The hero as it looks on foot, outside any ride: white and at its usual depth, its tail too.
void RestoreTheLook(HXPlayer& hero) {
    if (hero.render) {
        hero.render->color = kWhite;
        hero.render->sortingOrder = kHeroSortingOrder;
    }
    if (hero.childRender) {
        hero.childRender->color = kWhite;
        hero.childRender->sortingOrder = kHeroSortingOrder;
    }
}

// Out of a machine that carried it hidden (the mech, the ship): on foot, as it looks, with its own moves
// named.
void OutOfTheMachine(HXPlayer& hero) {
    hero.ReturnToGeneralState();
    RestoreTheLook(hero);
    hero.displayMoveJump.clear();
    hero.displayMoveAttack.clear();
    hero.displayMoveSpecial.clear();
    hero.displayMoveGuard.clear();
}

}  // namespace

DESCRIBE_RECORD(BossRushEncounter) {
    FIELDS(spawn, arena, preview, bossName, fight, lighting);
}

DESCRIBE_CLASS(BossRushManager, Component) {
    FIELDS(defaultSpawn, bosses, startEncounterId, endEncounterId, bgTargetColor, bgDimSpeed, bgDimDelayMax);
    FIELDS(bgBits, dimmedEncounters, doorEntry, doorExit, victorySpawner, confettiSpawner,
           dispenserController);
    FIELDS(frontLayer, playerPortraitOffset, playerPortraits, sprite, text, bgmHub);
}

void BossRushManager::CheckContent(const Node& where) const {
    if (bosses.empty()) where.ReportAt("bosses", "a boss rush needs at least one fight");
    if (!bosses.HasIndex(startEncounterId) || endEncounterId < startEncounterId)
        where.ReportAt("startEncounterId",
                       "the division's first fight must be one of `bosses`, before its last");
    if (!doorEntry || !doorExit)
        where.ReportAt("doorEntry", "the lobby needs its door and the door it leads to");
    if (!victorySpawner) where.ReportAt("victorySpawner", "the division's win needs a victory spawner");
    if (playerPortraits.Count() < 4)
        where.ReportAt("playerPortraits", "the winner's sign needs a portrait for each of the four heroes");
    for (int id = 0; id < bosses.Count(); ++id) {
        const BossRushEncounter& encounter = bosses[id];
        if (encounter.fight.empty()) {
            if (!encounter.spawn || !encounter.arena)
                where.ReportAt("bosses",
                               fmt::format("fight {} needs its `spawn` and `arena`, or a `fight`", id));
        } else if (!FindAsset<TemplateSource>(encounter.fight)) {
            where.ReportAt("bosses", fmt::format("fight {}: no template \"{}\"", id, encounter.fight));
        }
        if (encounter.arena && id < Min(endEncounterId, bosses.Count() - 1) + 1 &&
            !encounter.arena->isBossRush)
            where.ReportAt("bosses",
                           fmt::format("fight {}'s arena must be `isBossRush`, or it ends the run", id));
    }
}

void BossRushManager::Begin() {
    ArenaSpawner::bossRushVictory = &BossRushManager::FightWon;
    // The lobby's door is watched while the hero is away in a fight, so it must stay in play.
    if (doorEntry) doorEntry->activationMode = ALWAYS_ACTIVE;
    builtFights = Array<Ref<Object>>(bosses.Count());
    for (int id = 0; id < bosses.Count(); ++id) {
        if (bosses[id].arena) PrepareArena(*bosses[id].arena);
        LightTheFight(id, false);
    }
    encounterId = startEncounterId;
    SetDoorPosition();
    isDimmed = CheckDimmed();
    PlayLobbyMusic();
}

void BossRushManager::WhenDestroyed() {
    ArenaSpawner::bossRushVictory = nullptr;
}

// What every arena of the rush needs: intermediate fights end without results, a fight starts as soon as the
// hero is in it, its boss's fall leaves the clock running, and it comes back here when won: the division's
// last too, whose own results would otherwise end the run before the winner is shown.
void BossRushManager::PrepareArena(ArenaSpawner& arena) {
    const int id = static_cast<int>(std::ranges::find_if(bosses, [&](auto& e) { return e.arena == &arena; }) -
                                    bosses.begin());
    if (id != bosses.Count() - 1 && id != endEncounterId) arena.resultsMenu = nullptr;
    arena.startDuringReadyPrompt = true;
    arena.isBossRush = true;
    arena.rushManager = this;
    if (defaultSpawn) arena.returnPoint = defaultSpawn->object;
    arena.BossRushArenaDisableTimerStopOnDeath();
}

// A fight given as a template is built once the one before it has gone, switched off until the hero enters.
void BossRushManager::BuildFight(int id) {
    BossRushEncounter& encounter = bosses[id];
    if (encounter.fight.empty() || builtFights[id]) return;
    if (std::ranges::any_of(builtFights, [](const Ref<Object>& fight) { return static_cast<bool>(fight); }))
        return;
    const Ref<Object> fight = HXStage::InstantiateHXBaseObject(FindTemplate(encounter.fight));
    // Each fight is built once, so what the template was built into is not kept beside the copy.
    TreeBuilder::Forget(encounter.fight);
    builtFights[id] = fight;
    // Its ground may lie below all that stood before: how deep a fall leaves the stage is taken again.
    HXStage::MeasureFloor();
    encounter.spawn = fight->GetInChildren<PlayerSpawnPoint>(Inactive::Include);
    encounter.arena = fight->GetInChildren<ArenaSpawner>(Inactive::Include);
    if (encounter.spawn) {
        encounter.spawn->SetEnabled(false);
        encounter.spawn->challengeID = 0;
        encounter.spawn->defaultSpawnPoint = false;
    }
    if (!encounter.arena) return;
    encounter.arena->SetEnabled(false);
    // A template cannot name what is in the scene: the fight shares the victory spawner's HUD and crowd.
    if (victorySpawner) {
        if (!encounter.arena->stageHud) encounter.arena->stageHud = victorySpawner->stageHud;
        if (!encounter.arena->cameraFlashRef)
            encounter.arena->cameraFlashRef = victorySpawner->cameraFlashRef;
    }
    PrepareArena(*encounter.arena);
}

void BossRushManager::SetDoorPosition() {
    if (!bosses.HasIndex(encounterId)) return;
    BuildFight(encounterId);
    const BossRushEncounter& encounter = bosses[encounterId];
    if (doorExit && encounter.spawn) {
        const Vec2 at(encounter.spawn->object->Position());
        doorExit->position = at;
        doorExit->object->SetPosition(Vec3(at, doorExit->object->Position().z));
    }
    if (sprite) sprite->sprite = encounter.preview;
    if (text) text->SetText(UpperCase(encounter.bossName));
}

void BossRushManager::AdvanceBossRush() {
    activateFlag = false;
    bgDimDelay = bgDimDelayMax;
    ++encounterId;
    SetDoorPosition();
}

bool BossRushManager::CheckDimmed(int id) const {
    return dimmedEncounters.Contains(id);
}

Asset<AudioClip> BossRushManager::GetBgmHub(bool ignoreDimmingFlag) const {
    return ignoreDimmingFlag || !isDimmed ? bgmHub : Asset<AudioClip>();
}

void BossRushManager::PlayLobbyMusic() const {
    const Asset<AudioClip> music = GetBgmHub();
    if (music && HXAudio::GetCurrentMusic() != music) HXAudio::PlayMusic(music);
}

void BossRushManager::Tick() {
    Enter();
    if (doorEntry) {
        const Vec2 door = doorEntry->position;
        for (HXPlayer& hero : HXPlayer::Active()) {
            if (Abs(hero.position.x - door.x) >= kAnyDistance) continue;
            if (Abs(hero.position.x - object->Position().x) < kLobbyReach)
                bgDimDelay = Max(bgDimDelay - HXStage::deltaTime, 0.0f);
            break;
        }
    }
    Dim();
    if (divisionComplete) ShowTheWinner();
}

// The door carries the hero to the fight: the arena wakes and the clock starts as the door opens, and once it
// has closed behind the hero the fight is on.
void BossRushManager::Enter() {
    if (!doorEntry || !bosses.HasIndex(encounterId)) return;
    const bool opening = doorEntry->state == &HXDoor::State_Open;
    if (!opening && !activateFlag) return;
    const Ref<ArenaSpawner>& arena = bosses[encounterId].arena;
    if (!activateFlag) {
        activateFlag = true;
        if (arena) {
            arena->player = doorEntry->GetTargetPlayer();
            arena->SetEnabled(true);
            arena->BossRushArenaDisableTimerStopOnDeath();
        }
        HXStage::timeEnabled = true;
        const Asset<AudioClip> lobby = GetBgmHub();
        if (lobby && HXAudio::GetCurrentMusic() == lobby) HXAudio::StopMusic();
        return;
    }
    if (doorEntry->state != &HXDoor::State_Default) return;
    LightTheFight(encounterId, true);
    if (arena) {
        arena->SetEnabled(true);
        if (arena->bff) {
            arena->bff->object->SetActive(true);
            arena->bff->activationMode = ALWAYS_ACTIVE;
        }
        if (arena->flight) arena->flight->object->SetActive(true);
    }
    activateFlag = false;
}

void BossRushManager::LightTheFight(int id, bool on) const {
    const Ref<HXLighting>& lighting = bosses[id].lighting;
    if (!lighting) return;
    if (on) {
        lighting->SwitchLightingOn();
    } else {
        lighting->SwitchLightingOff();
    }
}

void BossRushManager::Dim() {
    isDimmed = CheckDimmed();
    if (bgDimDelay > 0) return;
    const float step = bgDimSpeed * HXStage::deltaTime;
    if (isDimmed && bgDimAmount <= 1) {
        bgDimAmount = Min(bgDimAmount + step, 1.0f);
    } else if (!isDimmed && bgDimAmount >= 0) {
        bgDimAmount = Max(bgDimAmount - step, 0.0f);
    } else {
        return;
    }
    const Color shade = Lerp(kWhite, bgTargetColor, bgDimAmount);
    for (const Ref<SpriteRenderer>& bit : bgBits) {
        if (bit) bit->color = shade;
    }
}

void BossRushManager::ShowTheWinner() {
    if (doorEntry) doorEntry->object->SetActive(false);
    if (sprite) {
        const Vec3 at = sprite->object->LocalPosition();
        sprite->object->SetLocalPosition(playerPortraitOffset.x, playerPortraitOffset.y, at.z);
        sprite->sprite = Portrait();
    }
    if (text) text->SetText(kWinnerSign);
    if (HXSaveManager::currentArenaChallenge == kFinalDivision)
        HXSaveManager::storyFlag[kRushFlag] = kRushWon;
    if (bgDimDelay > 0) return;
    if (victorySpawner) victorySpawner->object->SetActive(true);
    if (confettiSpawner) confettiSpawner->activationMode = ALWAYS_ACTIVE;
    if (victorySpawner && victorySpawner->state == ArenaSpawner::STATE_COMPLETE) PutTheSignAway();
}

// The results stand over the lobby, where the sign would show through their lines: the board that holds its
// picture and words goes with them.
void BossRushManager::PutTheSignAway() {
    const Ref<Object> board = sprite ? sprite->object->Parent() : Ref<Object>();
    if (board && board != object && text && text->object->Parent() == board) return board->SetActive(false);
    if (sprite) sprite->object->SetActive(false);
    if (text) text->object->SetActive(false);
}

Asset<Sprite> BossRushManager::Portrait() const {
    using enum HXCharacterID;
    int entry = 0;
    switch (HXSaveManager::character) {
        case VADOD:
        case DIZIRADAV: entry = 1; break;
        case DADAZ: entry = 2; break;
        case RERIR: entry = 3; break;
        default: break;
    }
    return playerPortraits.HasIndex(entry) ? playerPortraits[entry] : Asset<Sprite>();
}

// The seam that the spawner calls once a fight of the rush is won: a black wipe hides the way back.
void BossRushManager::FightWon(ArenaSpawner& arena) {
    StartTransition(HXTransitionTypes::LOCAL_WIPE, kWipeSpeed);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    if (const Ref<BossRushManager> rush = arena.rushManager) rush->AdvanceBossRush();
    arena.genericTimer = 0;
}

void BossRushManager::ReturnFromTheFight(ArenaSpawner& arena) {
    if (const Ref<LTSpinTower> tower = arena.tower) {
        tower->Stop();
        tower->targetPlayer = nullptr;
        tower->activationMode = NEVER_ACTIVE;
        HXStage::DestroyStageObject(tower);
    }
    const Ref<HXPlayer> hero = arena.player;
    if (hero && arena.bff) TakeOffTheMech(arena, *hero);
    if (hero && arena.flight) TakeOffTheShip(arena, *hero);
    HXCamera::SetCameraTarget(FindObject(kHeroName));
    HXStage::timeEnabled = false;
    for (PipeTunnel& tunnel : PipeTunnel::Active()) tunnel.Reset();
    for (HamsterBall& ball : HamsterBall::Active()) ball.state = &HamsterBall::State_Waiting;
    if (hero) {
        hero->ReturnToGeneralState();
        if (arena.returnPoint) hero->position = Vec2(arena.returnPoint->Position());
        hero->velocity = {};
        hero->groundVel = 0;
        hero->collisionLayer = MaskOf(frontLayer);
        hero->targetGimmick = nullptr;
        RestoreTheLook(*hero);
    }
    arena.SetEnabled(false);
    const Array<ArenaRoundSpawnList>& rounds = arena.challenges[0].roundObjectList;
    const int round = Min(arena.currentRound, rounds.Count() - 1);
    if (rounds.HasIndex(round) && !rounds[round].objectList.empty() && rounds[round].objectList[0])
        rounds[round].objectList[0]->activationMode = NEVER_ACTIVE;
    if (dispenserController) dispenserController->roundLocked = false;
    Destroy(arena.hudRoundObj);
    if (endEncounterId < encounterId || encounterId >= bosses.Count()) divisionComplete = true;
    // The won fight goes, and the next is built where it stood.
    const int won = encounterId - 1;
    if (bosses.HasIndex(won)) LightTheFight(won, false);
    if (builtFights.HasIndex(won) && builtFights[won]) {
        builtFights[won]->VisitInChildren<HXBaseObject>(
            [](HXBaseObject& part) { HXStage::DestroyStageObject(part); }, Inactive::Include);
        Destroy(builtFights[won]);
        builtFights[won] = nullptr;
        SetDoorPosition();
    }
    if (!divisionComplete) PlayLobbyMusic();
}

// Out of the mech and back on foot, with the hero's own energy and moves.
void BossRushManager::TakeOffTheMech(ArenaSpawner& arena, HXPlayer& hero) {
    OutOfTheMachine(hero);
    hero.energyRecoverRateCurrent = hero.energyRecoverRate;
    const Ref<PlayerZEV2000> mech = arena.bff;
    mech->targetPlayer = nullptr;
    if (HXCamera::stageCamera) HXCamera::stageCamera->RequestZoom(1, HXCamera::ZoomPriority_VeryHigh);
    mech->activationMode = NEVER_ACTIVE;
    HXStage::DestroyStageObject(mech);
}

// Out of the ship and back on foot: the flight's view, and the ship and scenery that ride it, go with it.
void BossRushManager::TakeOffTheShip(ArenaSpawner& arena, HXPlayer& hero) {
    OutOfTheMachine(hero);
    hero.hbTouch.enabled = true;
    HXStage::currentStage->noDrowning = false;
    const Ref<HXSchmupManager> flight = arena.flight;
    if (const Ref<Object> view = flight->cameraProxy) {
        view->VisitInChildren<HXBaseObject>(
            [&](HXBaseObject& rider) {
                if (&rider != flight->cameraProxyRef.Get()) HXStage::DestroyStageObject(rider);
            },
            Inactive::Include);
        Destroy(view);
    }
    Destroy(flight->object);
}

}  // namespace headlong
