#include "support/stage_bot.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/arena/training_controller.hpp"
#include "game/arena/training_target.hpp"
#include "game/bosses/base/fireball_pool.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/input/key_code_conversions.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/player/bot_hints.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/slot_data.hpp"

namespace headlong {
namespace {

constexpr int kJumpRest = 6;           ///< Ticks on the ground before the next jump.
constexpr int kStuckTicks = 12;        ///< Standing still against something this long, it jumps.
constexpr int kNoProgressTicks = 360;  ///< Getting nowhere this long, it backs off for a run-up.
constexpr int kRunUpTicks = 90;
constexpr float kProgress = 48;   ///< Pixels that count as getting somewhere.
constexpr float kLevel = 25;      ///< Degrees of ground that count as level enough to look ahead.
constexpr float kSteep = 0.5f;    ///< A surface whose normal rises less than this is a wall.
constexpr float kDeepDrop = 160;  ///< A drop deeper than this ahead is jumped.
constexpr float kVoid = 480;      ///< Below a falling hero, no ground within this is a pit.
constexpr int kResultsCheckTicks = 10;
constexpr float kDodgeRange = 150;      ///< A rushing boss nearer than this, and low, is jumped.
constexpr float kStillEnough = 1;       ///< Pixels a tick below which a beaten boss has stopped,
constexpr float kFallenReach = 360;     ///< and this near a moving one, it is run from.
constexpr float kPassUnder = 120;       ///< A rushing boss this far above the hero is run under,
constexpr float kPassUnderRange = 240;  ///< when it is this near.
constexpr float kWaveRange = 110;       ///< A shockwave nearer than this is jumped.
constexpr float kCornered = 120;        ///< A wall nearer than this turns a retreat round.
constexpr float kGuardReach = 96;       ///< A rushing boss nearer than this, and closing, is guarded.
constexpr float kGuardLead = 4;         ///< Ticks of its closing speed that count as near.
constexpr int kGuardRest = 40;          ///< Ticks between guards: the length of one.
constexpr int kGuardHold = 8;           ///< Ticks that the key is held for one.
constexpr int kCurlGuardDelay = 10;     ///< Ticks after a boss curls up that it is guarded,
constexpr float kCurlGuardReach = 200;  ///< if it is this near.
constexpr float kSwingReach = 140;      ///< From a rival whose blow is out, it keeps at least this far.
constexpr float kStrikeReach = 56;      ///< Across, a weak point level with the hero is struck from this far.
constexpr float kContactLead = 4;       ///< Ticks ahead that a boss's touch is guarded,
constexpr float kContactMargin = 6;     ///< and pixels.
constexpr int kLongestRide = 900;       ///< Held longer than this by anything, it jumps.
constexpr float kBrawlReach = 90;       ///< An arena foe this near, to either side, is jumped at and struck.
constexpr float kShotGuardLead = 6;     ///< A shot that will pass this many ticks from now,
constexpr float kShotGuardMiss = 30;    ///< and this near the hero's middle, is guarded.

/// Each active stage object whose class gives the bot hints.
template <class Ask>
void ForEachHinted(Ask&& ask) {
    for (const HXObjectPool& pool : HXStage::Pools()) {
        const auto model =
            std::ranges::find_if(pool.list, [](const Ref<HXBaseObject>& one) { return bool(one); });
        if (model == pool.list.end() || !dynamic_cast<BotHints*>(model->Get())) continue;
        for (HXBaseObject& stageObject : HXStage::ForEach(*pool.classID))
            ask(dynamic_cast<BotHints&>(stageObject));
    }
}

bool LevelEnough(float groundAngle) {
    return groundAngle < kLevel || groundAngle > 360 - kLevel;
}

}  // namespace

std::map<std::type_index, StageBot::MakeTactic>& StageBot::Tactics() {
    static std::map<std::type_index, MakeTactic> known;
    return known;
}

StageBot::AnyTactic* StageBot::TacticFor(const HXBaseEnemy& foe) {
    const std::type_index type = typeid(foe);
    if (const auto made = tactics.find(type); made != tactics.end()) return made->second.get();
    const auto known = Tactics().find(type);
    if (known == Tactics().end()) return nullptr;
    return tactics.emplace(type, known->second(*this)).first->second.get();
}

StageRun StageBot::PlayStage(std::string_view scene, HXCharacterID hero, int limit) {
    ReleaseAll();
    SlotData::character = hero;
    HXStage::DropCheckpoint();  // each run starts where a new player would
    Load(scene);
    return PlayLoadedStage(limit);
}

StageRun StageBot::PlayLoadedStage(int limit) {
    keys.clear();
    held.clear();
    frame = 1;  // the frame of the loading
    jumpTicks = jumpCooldown = stuckTicks = backOffTicks = progressTicks = attackTick = 0;
    tallestBoss = 0;
    lastBossAt.reset();
    foughtBoss = nullptr;
    bossWalks = false;
    lastBossGap = 0;
    guardRest = curledTicks = shotGuardRest = 0;
    run = {};
    upsideDown = false;
    tookControl = false;
    rideTicks = 0;
    while (!HXStage::objectsRegistered && frame < limit) Advance();
    const std::string scene(Scenes::CurrentName());
    player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    stuckX = player ? player->position.x : 0;
    bool wasKOd = false;
    while (frame < limit && !HasFatalFailure()) {
        if (frame % kResultsCheckTicks == 0 && ResultsShown()) {
            run.results = true;
            break;
        }
        // A hub hands over to the map with no results.
        run.leftTheScene = Scenes::CurrentName() != scene;
        if (run.leftTheScene) break;
        if (!player || !player->object->IsActiveInScene()) {
            player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
        }
        if (player) {
            const bool kod = player->IsKOd();
            if (kod && !wasKOd) ++run.knockOuts;
            wasKOd = kod;
            run.furthestX = Max(run.furthestX, player->position.x);
            const bool over = player->onGround && Abs(player->groundAngle - 180) < 30;
            if (over && !upsideDown) ++run.loops;
            upsideDown = over;
            // Until the title card hands over the controls, there is nothing to press.
            tookControl = tookControl || player->inputMethod == &HXPlayer::GetInputFromPlayer1;
            if (tookControl) Steer();
        }
        Advance();
    }
    run.frames = frame;
    LetGoOfAll();
    return run;
}

void StageBot::Steer() {
    // Knocked out, it takes the offer of a revival with a fresh press of right.
    if (player->IsKOdRecoverably()) {
        for (const KeyCode key : kAllKeys) {
            if (key != kRight) Set(key, false);
        }
        Set(kRight, frame % 8 < 4);
        return;
    }
    if (Fly()) return;
    if (Brawl()) return;
    Ref<HXBaseEnemy> boss = Foe::Find();
    if (boss && !Foe::Of(*boss)->IsActivated()) boss = nullptr;
    // Of a boss and the copies that it bursts into, the one still standing.
    if (boss && Foe::Of(*boss)->IsDown()) {
        for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
            const Foe* foe = Foe::Of(*enemy);
            if (foe && foe->IsActivated() && !foe->IsDown()) boss = enemy;
        }
    }
    if (boss && !Foe::Of(*boss)->IsDown()) {
        // A boss met on the way, such as a door, is not the stage's last: the fight that counts is the next.
        // A copy that a boss bursts into is read afresh too: smaller than the boss, it has not curled up.
        if (boss != foughtBoss) {
            foughtBoss = boss;
            run.bossBeaten = false;
            run.bossFrames = 0;
            lastBossAt.reset();
            tallestBoss = 0;
            bossWalks = false;
        }
        if (run.bossFrames == 0) run.bossFrames = -frame;
        Fight(*boss);
        return;
    }
    if (GoUpToTheNextFoe()) return;
    if (Ride()) return;
    if (AwaitWhatComes()) return;
    // A boss fought mid-stage, whose fall leaves no card, is not the last: one still waiting further on is.
    if (run.bossBeaten && !boss) {
        for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
            const Foe* foe = Foe::Of(*enemy);
            if (foe && enemy != foughtBoss && !foe->IsActivated() && !foe->IsDown()) run.bossBeaten = false;
        }
    }
    if (boss || run.bossBeaten) {
        if (!run.bossBeaten) run.bossFrames += frame;
        run.bossBeaten = true;
        Ref<ItemStarCard> card;
        if (ItemStarCard::IsRegistered()) {
            for (ItemStarCard& found : ItemStarCard::Active()) {
                if (!found.IsCollected()) card = &found;
            }
        }
        // A card that a boss drops is fetched once it has floated to its place; a placed one floats nowhere,
        // and one placed further along is run to.
        const bool settled =
            card && (card->targetPosition.x <= 0 || Distance(card->position, card->targetPosition) < 4);
        if (card && settled) {
            Fetch(*card);
        } else if (card) {
            LetGoOfAll();
        } else if (!boss || !KeepClearOfTheFallen(*boss)) {
            Run();
        }
        return;
    }
    Run();
}

// A beaten boss that still lunges about, as it breaks up, is kept away from until it stops.
bool StageBot::KeepClearOfTheFallen(const HXBaseEnemy& boss) {
    const float speed = boss.onGround ? Abs(boss.groundVel) : Length(boss.velocity);
    if (!boss.object->IsActiveInScene() || speed < kStillEnough) return false;
    const float gap = boss.position.x - player->position.x;
    float away = gap > 0 ? -1.0f : 1.0f;
    if (CorneredToward(away)) away = -away;
    const bool near = Abs(gap) < kFallenReach;
    Set(away > 0 ? kLeft : kRight, false);
    Set(away > 0 ? kRight : kLeft, near);
    if (near && player->onGround && jumpTicks == 0 && Abs(gap) < kDodgeRange) jumpTicks = kFullJump;
    if (jumpTicks > 0) --jumpTicks;
    Set(kJump, jumpTicks > 0);
    Set(kAttack, false);
    return true;
}

bool StageBot::Brawl() {
    Ref<HXBaseEnemy> nearest;
    const auto consider = [&](const Ref<HXBaseEnemy>& foe) {
        if (!nearest ||
            Distance(foe->position, player->position) < Distance(nearest->position, player->position))
            nearest = foe;
    };
    const Ref<TrainingController> training = FindFirst<TrainingController>();
    const Ref<ArenaSpawner> arena = FindFirst<ArenaSpawner>();
    if (training && training->state == TrainingController::STATE_ACTIVE) {
        // The targets that show their faces; a shield is left alone.
        for (const Ref<TrainingTarget>& target : training->targets) {
            if (target->state == &TrainingTarget::State_Default && !target->IsShielded()) consider(target);
        }
    } else if (arena && arena->state != ArenaSpawner::STATE_INIT &&
               arena->state != ArenaSpawner::STATE_COMPLETE) {
        // The nearest foe of the round that still stands; a rival among them is fought as a boss is.
        for (const Ref<HXBaseEnemy>& foe : HXStage::GetActiveEnemies()) {
            if (arena->currentRoundEnemyPool.Contains(foe) && !foe->IsBeaten()) consider(foe);
        }
    } else {
        return false;
    }
    if (!nearest) {
        LetGoOfAll();  // the next foe is on its way down
        return true;
    }
    if (const Foe* foe = Foe::Of(*nearest); foe && foe->IsBuiltLikeAHero()) {
        Fight(*nearest);
        return true;
    }
    const Vec2 rel = nearest->position - player->position;
    const bool near = Abs(rel.x) < kBrawlReach;
    Set(kLeft, rel.x < 0 && !near);
    Set(kRight, rel.x > 0 && !near);
    if (jumpTicks > 0) --jumpTicks;
    if (near && player->onGround && jumpTicks == 0 && !UnderAJet()) jumpTicks = kHopJump;
    // A block in the ring between it and the foe, such as a furnace on the move, is jumped onto.
    if (!near && player->onGround && jumpTicks == 0 && WallAhead()) jumpTicks = kFullJump;
    Set(kJump, jumpTicks > 0);
    Set(kAttack, near && frame % 6 < 3);
    return true;
}

bool StageBot::UnderAJet() const {
    bool under = false;
    ForEachHinted([&](BotHints& hints) { under = under || hints.Overhead(*player); });
    return under;
}

// At the end wall of an arena, a foe that the last one's fall has woken stands in sight, waiting for the hero
// to come near before it fights: the hero goes back to it, as anyone who sees it would.
bool StageBot::GoUpToTheNextFoe() {
    if (!foughtBoss || !CorneredToward(1)) return false;
    const Rect seen = HXCamera::stageCamera->View();
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        const Foe* foe = Foe::Of(*enemy);
        if (!foe || enemy == foughtBoss || foe->IsActivated() || foe->IsDown() ||
            !seen.Contains(enemy->position))
            continue;
        GoTo(enemy->position.x - player->position.x);
        return true;
    }
    return false;
}

bool StageBot::AwaitWhatComes() {
    WaitHint wait;
    ForEachHinted([&](BotHints& hints) {
        if (!wait.waits) wait = hints.WaitFor(*player);
    });
    if (!wait.waits) return false;
    LetGoOfAll();
    if (wait.walksOn) Set(kRight, true);
    if (wait.pressesUp) Set(kUp, frame % 8 < 4);
    return true;
}

void StageBot::Run() {
    const bool back = backOffTicks > 0;
    if (back) --backOffTicks;
    Set(kLeft, back);
    Set(kRight, !back);

    if (jumpTicks > 0 && --jumpTicks == 0) jumpCooldown = kJumpRest;
    Set(kJump, jumpTicks > 0);
    if (player->onGround && jumpCooldown > 0) --jumpCooldown;

    if (player->onGround && Abs(player->groundVel) < 0.5f) {
        ++stuckTicks;
    } else {
        stuckTicks = 0;
    }
    if (player->position.x > stuckX + kProgress) {
        stuckX = player->position.x;
        progressTicks = 0;
    } else if (++progressTicks > kNoProgressTicks && !back) {
        backOffTicks = kRunUpTicks;
        progressTicks = 0;
    }

    const bool ready = player->onGround && jumpTicks == 0 && jumpCooldown == 0 && !held[kJump];
    if (ready && !back && (WallAhead() || GapAhead() || EnemyAhead()) && !SwitchToShove()) {
        StartJump(kFullJump);
    } else if (ready && stuckTicks >= kStuckTicks) {
        StartJump(stuckTicks > 3 * kStuckTicks ? kFullJump : kHopJump);
    }
    if (!player->onGround && player->velocity.y < 0 && jumpTicks == 0 && !held[kJump]) {
        // Falling with no floor below: a second jump, a glide or a float, whichever the hero has.
        const CastHit floor = Physics::RayCast(player->position, {0, -1}, kVoid, player->collisionLayer);
        if (!floor) StartJump(kFullJump);
    }
    const bool attack = !player->onGround && EnemyAhead() && frame % 6 < 3;
    Set(kAttack, attack);
    // Held at a wall where a prompt shows, as at a hub's way out, it presses up as the prompt says.
    const bool prompted = !player->buttonPromptAction.empty() && player->onGround && CorneredToward(1);
    Set(kUp, prompted && !back && frame % 8 < 4);
}

bool StageBot::Ride() {
    // Aboard the mech the hero drives it; once a fight has begun she drives it to the foe, and then to the
    // card wherever it lies, rather than on along the way.
    const Ref<PlayerZEV2000> mech = PlayerZEV2000::currentBFF;
    const bool fighting = mech && mech->targetPlayer == player && foughtBoss;
    if (fighting || !player->IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Ball_Vulnerable)) {
        // Up held to climb a ride is let go of as the ride ends.
        if (rideTicks > 0 && held[kUp]) Set(kUp, false);
        rideTicks = 0;
        return false;
    }
    ++rideTicks;
    RideHint ride;
    ForEachHinted([&](BotHints& hints) {
        const RideHint hint = hints.RideFor(*player, rideTicks);
        if (!hint.holds) return;
        ride = {.holds = true,
                .leap = ride.leap || hint.leap,
                .leapHeld = ride.leapHeld || hint.leapHeld,
                .strike = ride.strike || hint.strike,
                .climbs = ride.climbs || hint.climbs};
    });
    if (ride.climbs) Set(kUp, true);
    if (ride.leapHeld) {
        // Its key is pressed once and held.
        Set(kLeft, false);
        Set(kRight, true);
        Set(kJump, ride.leap);
        if (ride.leap) jumpTicks = kFullJump;
        return true;
    }
    const bool leap = ride.leap || rideTicks > kLongestRide;
    if (!ride.holds && !leap) return false;
    Set(kLeft, false);
    Set(kRight, true);
    Set(kJump, leap && frame % 4 < 2);
    Set(kAttack, ride.strike && frame % 4 < 2);
    return true;
}

void StageBot::StartJump(int ticks) {
    jumpTicks = ticks;
    Set(kJump, true);
}

bool StageBot::WallAhead() const {
    if (!LevelEnough(player->groundAngle)) return false;
    const float dir = player->Facing();
    const float speed = Abs(player->groundVel);
    const float reach = player->halfWidth + 24 + Min(speed * 10, 180.0f);
    const float feet = player->position.y - player->halfHeight;
    for (const float height : {14.0f, 30.0f}) {
        const CastHit hit =
            Physics::RayCast({player->position.x, feet + height}, {dir, 0}, reach, player->collisionLayer);
        if (!hit || hit.collider == player->colliderBody) continue;
        if (hit.collider->HasTag(HXResources::STR_TAG_TERRAINPLATFORM)) continue;
        if (hit.distance == 0 || Abs(hit.normal.y) < kSteep) return true;
    }
    return false;
}

bool StageBot::SwitchToShove() const {
    bool shove = false;
    ForEachHinted([&](BotHints& hints) { shove = shove || hints.LeanedOnBy(*player); });
    return shove;
}

bool StageBot::GapAhead() const {
    if (!LevelEnough(player->groundAngle)) return false;
    const float dir = player->Facing();
    const float ahead = player->halfWidth + 16 + Min(Abs(player->groundVel) * 6, 96.0f);
    const float feet = player->position.y - player->halfHeight;
    const CastHit floor = Physics::RayCast({player->position.x + dir * ahead, feet + 8}, {0, -1}, kDeepDrop,
                                           player->collisionLayer);
    return !floor;
}

bool StageBot::EnemyAhead() const {
    const float dir = player->Facing();
    const float reach = 64 + Min(Abs(player->groundVel) * 8, 120.0f);
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        if (Foe::Of(*enemy) || enemy->health <= 0 || enemy->faction == player->faction) continue;
        const Vec2 offset = enemy->position - player->position;
        if (offset.x * dir > -8 && offset.x * dir < reach && Abs(offset.y) < 72) return true;
    }
    return false;
}

void StageBot::Fight(const HXBaseEnemy& boss) {
    Vec2 aim = boss.position;
    bool hasWeakpoint = false;
    const Foe& foe = *Foe::Of(boss);
    for (const Ref<BossWeakpoint>& weakpoint : foe.Weakpoints()) {
        if (weakpoint->KO) continue;
        if (!hasWeakpoint || weakpoint->position.y < aim.y) aim = weakpoint->position;
        hasWeakpoint = true;
    }
    // A boss that is its own weak point shows it by its glow, and shuts it by its invincibility.
    const std::optional<Foe::WeakSpot> own = hasWeakpoint ? std::nullopt : foe.OwnWeakSpot();
    const bool ownWeakpoint = own.has_value();
    if (own) aim = own->at;
    ++attackTick;
    if (jumpTicks > 0) --jumpTicks;
    AnyTactic* const tactic = TacticFor(boss);
    if (tactic && tactic->Fight(boss, aim)) return;
    if ((hasWeakpoint && !AnyWeakpointOpen(boss)) || (own && !own->open)) {
        WaitBeside(boss);
        return;
    }
    if (foe.IsBuiltLikeAHero() && AvoidSwing(boss)) return;
    if (tactic && tactic->AfterTheSwing(boss)) return;

    // A boss that rushes about is kept away from, run under while it is high, jumped while it comes low, and
    // guarded as it is about to land. Its speed is read from how it moves, as a player would. Only a boss
    // that walks rushes, or one that curls up smaller than it has been: one that only flies is chased.
    tallestBoss = Max(tallestBoss, boss.halfHeight);
    if (boss.onGround) bossWalks = true;
    const Vec2 moved = lastBossAt ? boss.position - *lastBossAt : Vec2(0, 0);
    lastBossAt = boss.position;
    const bool curled = boss.halfHeight < tallestBoss;
    // A rival runs about as the hero does, and is chased like a boss that flies.
    const bool rushing = !foe.IsBuiltLikeAHero() && (curled || (bossWalks && Abs(moved.x) > kBossRush));
    const Vec2 rel = boss.position - player->position;
    const bool coming = moved.x * rel.x < 0;
    const bool high = rel.y > kPassUnder;
    // Whatever it sends along the floor is jumped.
    if (player->onGround && jumpTicks == 0 &&
        (WaveNear() || (rushing && coming && !high && Abs(rel.x) < kDodgeRange))) {
        jumpTicks = kFullJump;
    }
    const float gap = Distance(boss.position, player->position);
    const float closing = lastBossGap - gap;
    lastBossGap = gap;
    if (guardRest > 0) --guardRest;
    // It guards a rush that is about to land, and a boss that has curled up beside it and is about to spring.
    curledTicks = curled && Length(moved) <= kBossRush ? curledTicks + 1 : 0;
    const bool springs = curledTicks == kCurlGuardDelay && gap < kCurlGuardReach;
    const bool lands =
        rushing && Length(moved) > kBossRush && gap < kGuardReach + Max(closing, 0.0f) * kGuardLead;
    const bool guard = (springs || lands) && guardRest == 0;
    if (guard) guardRest = kGuardRest;
    // Held a few ticks, so that a hero busy with an attack guards as soon as it can.
    Set(kGuard, guardRest > kGuardRest - kGuardHold);
    if (rushing) {
        float away = rel.x > 0 ? -1.0f : 1.0f;
        if (coming && high && Abs(rel.x) < kPassUnderRange) {
            away = -away;
        } else if (CorneredToward(away)) {
            away = -away;  // under or over it
        }
        Set(away > 0 ? kLeft : kRight, false);
        Set(away > 0 ? kRight : kLeft, true);
        Set(kJump, jumpTicks > 0);
        Set(kAttack, false);
        return;
    }

    if ((hasWeakpoint || ownWeakpoint) && StrikeLevel(aim)) return;

    // As `PlayerTest::ChaseAndWhip`, by the kept keys.
    constexpr float kUnder = 24;
    const float dx = aim.x - player->position.x;
    Set(dx > 0 ? kLeft : kRight, false);
    Set(dx > 0 ? kRight : kLeft, Abs(dx) > kUnder);
    const bool near = Abs(dx) < 80 && aim.y - player->position.y < 150;
    if (near && player->onGround && jumpTicks == 0 && attackTick % 20 == 0) jumpTicks = 10;
    Set(kJump, jumpTicks > 0);
    if (!player->onGround && attackTick % 6 == 0) Set(kAttack, true);
    if (attackTick % 6 == 3) Set(kAttack, false);
}

// A rival's blow shows as it swings: while its attack box is out and near, it backs away and jumps, as a
// player steps out of a swing that it can see coming.
bool StageBot::AvoidSwing(const HXBaseEnemy& rival) {
    const auto* fighter = dynamic_cast<const CharacterBody*>(&rival);
    const float gap = rival.position.x - player->position.x;
    if (!fighter || !fighter->hbAttack.enabled || Abs(gap) > kSwingReach) return false;
    // A blow turned away from the hero is no threat, but the gunner's volley into the sky has a box all round
    // him.
    const bool facesTheHero = (gap > 0) == (rival.direction == FACING_LEFT);
    const HXHitBox blow = fighter->hbAttack.MirroredIf(rival.direction == FACING_LEFT);
    const AnyTactic* const tactic = TacticFor(rival);
    const bool allRound = tactic && tactic->StrikesAllRound() && -blow.left > 0 && blow.right > 0;
    if (!facesTheHero && !allRound) return false;
    Set(gap > 0 ? kRight : kLeft, false);
    Set(gap > 0 ? kLeft : kRight, true);
    // One that charges along the floor with it, rolling, say, is jumped.
    const bool charges = rival.onGround && Abs(rival.groundVel) > kBossRush;
    if (charges && player->onGround && jumpTicks == 0) jumpTicks = kFullJump;
    Set(kJump, jumpTicks > 0);
    Set(kAttack, false);
    return true;
}

// Where a shot of the other side will pass the hero, and when: one about to strike is guarded, as a player
// does at the last moment.
bool StageBot::ShotAboutToStrike() const {
    const Vec2 heroVelocity = player->onGround ? Vec2(player->groundVel, 0) : player->velocity;
    const auto strikes = [&](const Projectile& shot) {
        if (shot.faction == player->faction) return false;
        const Vec2 offset = shot.position - player->position;
        const Vec2 closing = shot.velocity - heroVelocity;
        const float speed = Dot(closing, closing);
        const float when = speed > 0 ? Clamp(-Dot(offset, closing) / speed, 0.0f, kShotGuardLead) : 0;
        return Length(offset + closing * when) < kShotGuardMiss;
    };
    if (ProjectileBasic::IsRegistered()) {
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (strikes(shot)) return true;
        }
    }
    if (ProjectileRocket::IsRegistered()) {
        for (const ProjectileRocket& rocket : ProjectileRocket::Active()) {
            if (strikes(rocket)) return true;
        }
    }
    return false;
}

bool StageBot::Guard(bool now) {
    if (shotGuardRest > 0) --shotGuardRest;
    if (now && shotGuardRest == 0) shotGuardRest = kGuardRest;
    if (shotGuardRest <= kGuardRest - kGuardHold) return false;
    LetGoOfAll();
    Set(kGuard, true);
    return true;
}

// Whether the boss's box, carried on by its speed for a few ticks, meets the hero's.
bool StageBot::AboutToTouch(const HXBaseEnemy& boss, const HXHitBox& box) const {
    if (!box.enabled) return false;
    const HXHitBox at = box.MirroredIf(boss.object->Scale().x < 0);
    const Vec2 moving = (boss.onGround ? Vec2(boss.groundVel, 0) : boss.velocity) * kContactLead;
    const float left = boss.position.x + at.left + Min(moving.x, 0.0f) - kContactMargin;
    const float right = boss.position.x + at.right + Max(moving.x, 0.0f) + kContactMargin;
    const float bottom = boss.position.y + at.bottom + Min(moving.y, 0.0f) - kContactMargin;
    const float top = boss.position.y + at.top + Max(moving.y, 0.0f) + kContactMargin;
    const Vec2 hero = player->position;
    const HXHitBox& touch = player->hbTouch;
    return hero.x + touch.right > left && hero.x + touch.left < right && hero.y + touch.top > bottom &&
           hero.y + touch.bottom < top;
}

// The bike has no guard, for its guard key is a boost: it leaps what is about to strike instead.
bool StageBot::Ward(bool threat) {
    if (!player->IsOnBike()) {
        if (Guard(threat)) return true;
        Set(kGuard, false);
        return false;
    }
    if (threat && player->onGround && jumpTicks == 0) jumpTicks = kFullJump;
    return false;
}

// Runs to `dx` from here and stops there, braking in time at speed rather than skidding past.
void StageBot::GoTo(float dx) {
    const float run = player->onGround ? player->groundVel : player->velocity.x;
    const bool brake = dx * run > 0 && Abs(dx) < run * run / (2 * kSkidRate) + kStandOffSlack / 2;
    const bool toward = dx > 0 ? !brake : brake;
    Set(toward ? kLeft : kRight, false);
    Set(toward ? kRight : kLeft, brake || Abs(dx) > kStandOffSlack / 2);
}

std::optional<int> StageBot::FireballAboutToStrike(const FireballPool& pool) {
    static_assert(FireballPool::kSize == std::tuple_size_v<decltype(lastFireballAt)>);
    std::optional<int> strikes;
    for (int i = 0; i < FireballPool::kSize; ++i) {
        std::optional<Vec2>& last = lastFireballAt[i];
        if (!pool.InPlay(i)) {
            last.reset();
            continue;
        }
        const Vec2 at = pool.At(i);
        const Vec2 moving = last ? at - *last : Vec2(0, 0);
        last = at;
        const Vec2 offset = at - player->position;
        const Vec2 closing = moving - (player->onGround ? Vec2(player->groundVel, 0) : player->velocity);
        const float speed = Dot(closing, closing);
        const float when = speed > 0 ? Clamp(-Dot(offset, closing) / speed, 0.0f, kShotGuardLead) : 0;
        if (!strikes && Length(offset + closing * when) < kFireballMiss) strikes = i;
    }
    return strikes;
}

std::optional<Vec2> StageBot::WaveWithin(float range) const {
    if (!SmallShockwave::IsRegistered()) return std::nullopt;
    std::optional<Vec2> nearest;
    for (const SmallShockwave& wave : SmallShockwave::Active()) {
        const Vec2 offset = wave.position - player->position;
        if (Abs(offset.x) >= range || Abs(offset.y) >= 64) continue;
        if (!nearest || Abs(offset.x) < Abs(nearest->x - player->position.x)) nearest = wave.position;
    }
    return nearest;
}

bool StageBot::AnyWeakpointOpen(const HXBaseEnemy& boss) const {
    for (const Ref<BossWeakpoint>& weakpoint : Foe::Of(boss)->Weakpoints()) {
        if (!weakpoint->KO && weakpoint->hbWeakpoint.enabled) return true;
    }
    return false;
}

void StageBot::WaitBeside(const HXBaseEnemy& boss) {
    // While its weak points are shut there is nothing to strike, and its shell hurts: it waits off its side.
    const float side = player->position.x < boss.position.x ? -1.0f : 1.0f;
    const float dx = boss.position.x + side * kStandOff - player->position.x;
    Set(dx > 0 ? kLeft : kRight, false);
    Set(dx > 0 ? kRight : kLeft, Abs(dx) > kStandOffSlack);
    Set(kJump, false);
    Set(kAttack, false);
    Set(kGuard, false);
}

bool StageBot::StrikeLevel(Vec2 aim) {
    // An open weak point about level with the hero is struck from the ground: a jump would meet its bite.
    const Vec2 offset = aim - player->position;
    if (!player->onGround) return false;
    if (Abs(offset.y) > kLevelReach) return false;
    Set(offset.x > 0 ? kLeft : kRight, false);
    Set(offset.x > 0 ? kRight : kLeft, Abs(offset.x) > kStrikeReach);
    Set(kJump, false);
    Set(kAttack, Abs(offset.x) < kStrikeReach + 32 && attackTick % 8 < 4);
    return true;
}

bool StageBot::WaveNear() const {
    if (!SmallShockwave::IsRegistered()) return false;
    for (const SmallShockwave& wave : SmallShockwave::Active()) {
        const Vec2 offset = wave.position - player->position;
        if (Abs(offset.x) < kWaveRange && Abs(offset.y) < 64) return true;
    }
    return false;
}

bool StageBot::CorneredToward(float side) const {
    const CastHit hit = Physics::RayCast(player->position, {side, 0}, kCornered, player->collisionLayer);
    return hit && hit.collider != player->colliderBody &&
           !hit.collider->HasTag(HXResources::STR_TAG_TERRAINPLATFORM);
}

void StageBot::Fetch(const ItemStarCard& card) {
    const float dx = card.position.x - player->position.x;
    Set(dx > 0 ? kLeft : kRight, false);
    Set(dx > 0 ? kRight : kLeft, true);
    Set(kAttack, false);
    if (Abs(dx) < 40 && player->onGround) Set(kJump, true);
    // A card that hangs high, as over water, is jumped at with the key held.
    const bool high = card.position.y > player->position.y && player->velocity.y > 0;
    if (!player->onGround && !high) Set(kJump, false);
}

bool StageBot::ResultsShown() const {
    return !FindAll<HXResultsMenu>().empty();
}

void StageBot::Set(KeyCode key, bool down) {
    bool& now = held[key];
    if (now == down) return;
    now = down;
    if (down) {
        Hold(key);
    } else {
        Release(key);
    }
    keys += fmt::format("{} {} {}\n", frame, down ? "down" : "up", KeyCodeConversions::toString(key));
}

void StageBot::LetGoOfAll() {
    for (const KeyCode key : kAllKeys) Set(key, false);
}

void StageBot::Advance() {
    Step();
    ++frame;
}

}  // namespace headlong
