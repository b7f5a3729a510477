#include "support/naive_runner.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/path_terrain.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/slot_data.hpp"

namespace headlong {
namespace {

constexpr float kJumpHold = 1.0f / 6;       ///< Seconds that the jump key is held for a periodic jump,
constexpr float kFullJumpHold = 0.4f;       ///< and for one that is meant to clear a wall.
constexpr float kStrikeHold = 0.05f;        ///< Seconds that the attack key is held for a strike.
constexpr float kGuardEvery = 4;            ///< Seconds between guards, for a runner that guards,
constexpr float kGuardHold = 1.0f / 6;      ///< and that the key is held.
constexpr float kTurnBackEvery = 15;        ///< Seconds between turns back, for a runner that turns back,
constexpr float kTurnBackFor = 2;           ///< and that it holds left for each.
constexpr float kProgress = 48;             ///< Pixels further right that count as getting somewhere.
constexpr float kTryAfter = 2;              ///< Seconds stuck before it tries something else.
constexpr float kPromptEvery = 0.5f;        ///< Seconds between presses of up, held where a prompt shows.
constexpr float kStandingSpeed = 0.5f;      ///< Pixels a tick, below which the hero stands or pushes,
constexpr float kAtTheWall = 40;            ///< and pixels to a wall ahead that she pushes.
constexpr float kSettle = 0.5f;             ///< Seconds standing still before a jump from standing.
constexpr float kRunUp = 1;                 ///< Seconds of a run-up before its jump.
constexpr float kMashEvery = 0.25f;         ///< Seconds between presses of the jump key, as in deep water.
constexpr float kReportedStand = 8;         ///< Stands at least this long are kept.
constexpr float kBelowLowestGround = 1200;  ///< Pixels under the lowest terrain that only a fall reaches,
constexpr float kBeyondTheSides = 1200;     ///< and past the view's side boundaries.
constexpr float kAwayForGood = 10;          ///< Seconds in another scene that end the run.
/// A foe this near the furthest along is part of the stage's last fight, as a second machine in one arena.
constexpr float kLastArena = 1500;

/// The lowest point of the scene's terrain.
float LowestGround() {
    float lowest = 0;
    for (const Ref<PathTerrain>& terrain : FindAll<PathTerrain>(Inactive::Include)) {
        if (const Ref<Collider> collider = terrain->object->Get<Collider>())
            lowest = std::min(lowest, collider->Bounds().min.y);
    }
    return lowest;
}

bool AtAWallAhead(const HXPlayer& hero) {
    const CastHit hit = Physics::RayCast(hero.position, {1, 0}, kAtTheWall, hero.collisionLayer);
    return hit && hit.collider != hero.colliderBody;
}

/// How far along the stage's furthest foe stands.
float FurthestFoe() {
    float furthest = 0;
    for (const Ref<HXBaseEnemy>& enemy : FindAll<HXBaseEnemy>(Inactive::Include)) {
        const Foe* foe = Foe::Of(*enemy);
        if (foe && foe->IsFoeOfTheHero()) furthest = std::max(furthest, enemy->position.x);
    }
    return furthest;
}

/// What a player tries who stands at a wall: a strike and a jump from standing, jumps pressed again and
/// again, standing still a while, then steps back of more and more, each followed by a run-up that keeps to
/// the ground or ends in a jump.
struct Try {
    float seconds;
    float back = 0;  ///< Seconds of the step back.
    bool leaps = true;
    bool mashes = false;
    bool waits = false;  ///< Lets go of every key, as on something that moves when stood on.
    float into = 0;      ///< Seconds into the try.
};
constexpr Try kTries[] = {
    {.seconds = 2},
    {.seconds = 3, .leaps = false, .mashes = true},
    {.seconds = 2.5f, .leaps = false, .waits = true},
    {.seconds = 3, .back = 0.75f, .leaps = false},
    {.seconds = 4.5f, .back = 1.5f},
    {.seconds = 8, .back = 3, .leaps = false},
};

constexpr float EveryTry() {
    float total = 0;
    for (const Try& each : kTries) total += each.seconds;
    return total;
}

/// The try under way `seconds` after the tries began; none before they begin.
std::optional<Try> TryAt(float seconds) {
    if (seconds < 0) return std::nullopt;
    seconds = std::fmod(seconds, EveryTry());
    for (Try each : kTries) {
        if (seconds < each.seconds) {
            each.into = seconds;
            return each;
        }
        seconds -= each.seconds;
    }
    return std::nullopt;
}

/// Whether `seconds` lies in the first `hold` of a period of `every`, from `phase`.
bool InPulse(float seconds, float every, float hold, float phase = 0) {
    const float into = std::fmod(seconds - phase + every, every);
    return into < hold;
}

}  // namespace

std::string Strategy::Name() const {
    const std::string jumps = jumpEvery > 0 ? fmt::format("jump every {:g} s", jumpEvery) : "no jumps";
    return fmt::format("{}, strike every {:g} s{}{}, {:g} fps", jumps, strikeEvery,
                       guards ? ", guarding" : "", turnsBack ? ", turning back" : "", fps);
}

std::string StrangerRun::Summary() const {
    std::string said = lastFightAt
                           ? fmt::format("last fight at {:.0f} s", *lastFightAt)
                           : fmt::format("no last fight in {:.0f} s, furthest x {:.0f}", seconds, furthestX);
    if (fellOut) said += fmt::format("; fell out from {:.0f}, {:.0f}", fellOut->x, fellOut->y);
    if (held)
        said += fmt::format("; held at {:.0f}, {:.0f} from {:.0f} s", held->at.x, held->at.y, held->from);
    if (leftTheStage) said += "; left the stage";
    if (tookTheCard) said += "; took the card";
    if (knockOuts > 0) said += fmt::format("; {} lives lost", knockOuts);
    for (const Stand& stand : stands)
        said += fmt::format("; stood {:.0f} s at {:.0f}, {:.0f} from {:.0f} s", stand.seconds, stand.at.x,
                            stand.at.y, stand.from);
    return said;
}

StrangerRun NaiveRunner::RunStage(std::string_view scene, HXCharacterID hero, const Strategy& strategy) {
    ReleaseAll();
    framesPerSecond = strategy.fps;
    SlotData::character = hero;
    HXStage::DropCheckpoint();
    // Each run comes to the stage afresh, as from the map: its doors and locks as laid out, and the last
    // run's final fight, left under way, not retried.
    HXSaveManager::ResetStageFlags();
    HXStage::onFinalBoss = HXStage::finalBossPhase2 = false;
    Enter(scene);
    const std::string name(Scenes::CurrentName());
    const float floor = LowestGround() - kBelowLowestGround;
    const float lastFoe = FurthestFoe();

    StrangerRun run;
    float furthest = 0;
    float stuckSince = 0;
    std::optional<float> controlFrom;
    bool wasKOd = false;
    float awayFrom = 0;  // A knock-out can load the stage afresh; another scene for long ends the run.
    for (int frame = 0; run.seconds < kLongestRun; ++frame, Step()) {
        const float now = frame / strategy.fps;
        if (Scenes::CurrentName() != name || !HXStage::objectsRegistered) {
            if (awayFrom == 0) awayFrom = now;
            if (now - awayFrom > kAwayForGood) {
                run.leftTheStage = true;
                break;
            }
            player = nullptr;
            continue;
        }
        awayFrom = 0;
        if (!player || !player->object->IsActiveInScene()) {
            player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
        }
        if (!player) continue;
        // Until the title card hands over the controls, there is nothing to press.
        if (!controlFrom && player->inputMethod != &HXPlayer::GetInputFromPlayer1) continue;
        if (!controlFrom) {
            controlFrom = now;
            furthest = player->position.x;
            stuckSince = now;
        }
        run.seconds = now;
        run.end = player->position;
        run.furthestX = std::max(run.furthestX, player->position.x);

        const bool kod = player->IsKOd();
        if (kod && !wasKOd) ++run.knockOuts;
        wasKOd = kod;
        const HXCamera& camera = *HXCamera::stageCamera;
        const bool outside = player->position.y < floor ||
                             player->position.x < camera.xBoundaryL - kBeyondTheSides ||
                             player->position.x > camera.xBoundaryR + kBeyondTheSides;
        if (outside && !kod) {
            run.fellOut = player->position;
            break;
        }

        // Only a boss or a rival with its bar up is a fight. A foe met on the way can go on flying about
        // after its part is done, so every foe is asked.
        bool fighting = false;
        bool lastFight = false;
        for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
            const Foe* foe = Foe::Of(*enemy);
            if (!foe || !foe->IsActivated() || foe->IsDown()) continue;
            fighting = true;
            lastFight = lastFight || enemy->position.x > lastFoe - kLastArena;
        }
        if (lastFight) {
            run.lastFightAt = now;
            break;
        }
        // A stage that ends in a card and no fight is done once the card is taken.
        for (const ItemStarCard& card : ItemStarCard::Active())
            run.tookTheCard = run.tookTheCard || card.IsCollected();
        if (run.tookTheCard) break;
        if (player->position.x > furthest + kProgress || fighting || kod) {
            const float stood = now - stuckSince;
            if (stood >= kReportedStand && !fighting && !kod)
                run.stands.push_back({player->position, stuckSince, stood});
            furthest = std::max(furthest, player->position.x);
            stuckSince = now;
        }
        if (now - stuckSince >= kHeld) {
            run.held = Stand{player->position, stuckSince, now - stuckSince};
            break;
        }
        Steer(strategy, now, now - stuckSince);
    }
    ReleaseAll();
    return run;
}

void NaiveRunner::Steer(const Strategy& strategy, float seconds, float stuckFor) {
    const bool turnsBack =
        strategy.turnsBack && InPulse(seconds, kTurnBackEvery, kTurnBackFor, kTurnBackEvery / 2);
    bool right = !turnsBack;
    bool left = turnsBack;
    bool jump = strategy.jumpEvery > 0 && InPulse(seconds, strategy.jumpEvery, kJumpHold);
    bool strike = InPulse(seconds, strategy.strikeEvery, kStrikeHold, strategy.strikeEvery / 2);
    const bool guard = strategy.guards && InPulse(seconds, kGuardEvery, kGuardHold, 1.25f);
    if (const std::optional<Try> now = TryAt(stuckFor - kTryAfter)) {
        left = now->into < now->back;
        right = !left && !now->waits && (now->back > 0 || now->into > kSettle);
        strike = now->back == 0 && now->into < kStrikeHold * 2;
        const float leapAt = now->back + (now->back > 0 ? kRunUp : kSettle);
        jump = now->mashes ? InPulse(now->into, kMashEvery, kMashEvery / 2)
                           : now->leaps && now->into > leapAt && now->into < leapAt + kFullJumpHold;
    }
    // Held against a wall where a prompt shows, as at a hub's way out, it presses up as the prompt says.
    const bool pushing = player->onGround && Abs(player->groundVel) < kStandingSpeed && AtAWallAhead(*player);
    const bool prompted = !player->buttonPromptAction.empty() && pushing && stuckFor > kTryAfter;
    SetHeld(kUp, prompted && InPulse(seconds, kPromptEvery, kPromptEvery / 2));
    SetHeld(kRight, right);
    SetHeld(kLeft, left);
    SetHeld(kJump, jump);
    SetHeld(kAttack, strike);
    SetHeld(kGuard, guard);
}

}  // namespace headlong
