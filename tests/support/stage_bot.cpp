#include "support/stage_bot.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/arena/training_controller.hpp"
#include "game/arena/training_target.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/bosses/beast_three/beast_three.hpp"
#include "game/bosses/wolf_armor/wolf_armor.hpp"
#include "game/bosses/zev2000/zev2000.hpp"
#include "game/bosses/zidar_ava/zidar_ava.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/input/key_code_conversions.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_homing.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/player/bot_hints.hpp"
#include "game/player/mech/zev2000_dash.hpp"
#include "game/rivals/sivarod/player_boss_sivarod.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/slot_data.hpp"
#include "support/foe.hpp"

namespace headlong {
namespace {

constexpr int kFullJump = 24;          ///< Ticks that a jump over something holds the key.
constexpr int kHopJump = 10;           ///< Ticks of a jump when it is stuck.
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
constexpr float kBossRush = 4;          ///< A boss faster than this is kept away from.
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
constexpr float kStandOff = 160;        ///< From a boss whose weak points are shut.
constexpr float kStandOffSlack = 24;
constexpr float kSwingReach = 140;   ///< From a rival whose blow is out, it keeps at least this far.
constexpr float kLevelReach = 56;    ///< An open weak point this near level is struck from the ground,
constexpr float kStrikeReach = 56;   ///< from this far to its side.
constexpr float kClearOfBody = 4;    ///< Pixels between the hero and a body that hurts, as it strikes.
constexpr float kLeapClear = 240;    ///< From a boss that leaps or lunges, or is about to.
constexpr int kPaceTicks = 30;       ///< Ticks of each way that it paces under a boss that guns from the air,
constexpr float kPaceStep = 160;     ///< and pixels.
constexpr float kSkidRate = 0.5f;    ///< Pixels a tick, each tick, that a hero skids to a stop by at least.
constexpr float kContactLead = 4;    ///< Ticks ahead that a boss's touch is guarded,
constexpr float kContactMargin = 6;  ///< and pixels.
constexpr int kLongestRide = 900;    ///< Held longer than this by anything, it jumps.
constexpr float kBrawlReach = 90;    ///< An arena foe this near, to either side, is jumped at and struck.
constexpr float kFallingShot = 4;    ///< A shot falling faster than this is stepped out from under,
constexpr float kUnderShot = 56;     ///< while it is this near the hero's side,
constexpr float kShotAbove = 480;    ///< and no higher above it than this.
constexpr float kShotLevel = 40;     ///< A shot this near the hero's height, on its way,
constexpr float kShotLead = 16;      ///< and this many ticks off, is jumped.
constexpr float kAimedAt = 480;      ///< A rival this near that winds up a shot at the hero is jumped.
constexpr float kShotGuardLead = 6;  ///< A shot that will pass this many ticks from now,
constexpr float kShotGuardMiss = 30;  ///< and this near the hero's middle, is guarded.
/// The poses of a rival about to fire along the floor: a player sees the gun come up before the shot.
constexpr std::string_view kWindUps[] = {"Shooting"};
/// The poses of a rival that stops to attack: a player waits on the ground, out of reach, to see which.
constexpr std::string_view kBraces[] = {"Skidding"};
constexpr float kBraceGap = 200;
constexpr float kCloseIn = 48;  ///< From a rival's middle, nearer than its muzzle.
/// The poses of a rival that dashes along the floor at the hero.
constexpr std::string_view kDashes[] = {"TopSpeed"};
constexpr float kLeapDash = 200;   ///< A dash this near, and coming, is leapt,
constexpr float kStrikeDash = 72;  ///< and struck down at once it is this near.
constexpr int kBlowEvery = 24;     ///< Ticks between single blows, which chain into no combo,
constexpr int kBlowTap = 3;        ///< and ticks that each holds the key.
constexpr float kFireboxReach = 40;
constexpr float kRingClear = 150;  ///< From the middle of the fire machine's hall, clear of its ring.   ///<
                                   ///< In front of the fire machine's firebox, where it is struck from.
constexpr float kFireballMiss = 48;     ///< A fireball that will pass this near the hero's middle is guarded.
constexpr float kWaveGuardRange = 56;   ///< A shockwave this near the hero's side is guarded,
constexpr float kWavesOut = 150;        ///< and none is walked toward while one is this near.
constexpr float kBeamFires = 80;        ///< Ticks into its aim that the war machine's beam comes on,
constexpr float kBeamTurns = 150;       ///< and that it turns back,
constexpr float kBeamLeadTicks = 1.5f;  ///< and ticks before those that it is guarded.
constexpr float kOffTheWall = 80;       ///< From a wall, clear of the sparks that hang on it,
constexpr float kByTheWall = 70;        ///< and just clear of them.
constexpr float kBehindTheMuzzle = 56;  ///< Behind its middle while it sparks, where its eye is struck from.
constexpr float kEyeReach = 72;         ///< An eye this near across, and in height, is struck.
constexpr float kBeamLead = 48;         ///< Behind the beam's root, that still counts as in it,
constexpr float kBeamBand = 60;         ///< and above or below the beam's line.
constexpr float kDashDue = 46;          ///< Ticks of its afterimage's flight after which the dash comes.
constexpr float kDashBody = 130;        ///< Of the dash's width, to either side of its path,
constexpr float kDashBand = 140;        ///< and of its height.
constexpr float kBlastReach = 80;       ///< A bomb, a hologram or a bolt of light this near is guarded.

// The motorbike in the wolf's pit.
constexpr float kSaddleClear = 28;    ///< Pixels between the rider and the armour, as it strikes.
constexpr float kWolfGunTicks = 110;  ///< That the wolf's gun along the floor lasts,
constexpr float kGunEndWarning = 30;  ///< and before its end, that a rider stops striking.
constexpr float kUnderTheGuns = 120;  ///< Ahead of the hovering wolf, its guns fire over a rider.
// On foot.
constexpr float kStandingReach = 52;  ///< Over the hero's middle, a hatch below this is struck standing,
constexpr int kHatchHopTicks = 10;    ///< else from a hop, the jump key held so long.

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
    if (Brawl()) return;
    Ref<HXBaseEnemy> boss = Foe::Find();
    if (boss && !Foe::IsActivated(*boss)) boss = nullptr;
    // Of a boss and the copies that it bursts into, the one still standing.
    if (boss && Foe::IsDown(*boss)) {
        for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
            if (Foe::IsFoe(*enemy) && Foe::IsActivated(*enemy) && !Foe::IsDown(*enemy)) boss = enemy;
        }
    }
    if (boss && !Foe::IsDown(*boss)) {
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
    if (Ride()) return;
    if (AwaitWhatComes()) return;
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
    if (Foe::IsRival(*nearest)) {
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

bool StageBot::AwaitWhatComes() {
    WaitHint wait;
    ForEachHinted([&](BotHints& hints) {
        if (!wait.waits) wait = hints.WaitFor(*player);
    });
    if (!wait.waits) return false;
    LetGoOfAll();
    if (wait.walksOn) Set(kRight, true);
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
}

bool StageBot::Ride() {
    if (!player->IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Ball_Vulnerable)) {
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
                .strike = ride.strike || hint.strike};
    });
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
        if (Foe::IsFoe(*enemy) || enemy->health <= 0 || enemy->faction == player->faction) continue;
        const Vec2 offset = enemy->position - player->position;
        if (offset.x * dir > -8 && offset.x * dir < reach && Abs(offset.y) < 72) return true;
    }
    return false;
}

void StageBot::Fight(const HXBaseEnemy& boss) {
    Vec2 aim = boss.position;
    bool hasWeakpoint = false;
    for (const Ref<BossWeakpoint>& weakpoint : Foe::Weakpoints(boss)) {
        if (weakpoint->KO) continue;
        if (!hasWeakpoint || weakpoint->position.y < aim.y) aim = weakpoint->position;
        hasWeakpoint = true;
    }
    // A boss that is its own weak point shows it by its glow, and shuts it by its invincibility.
    const auto* const asBoss = dynamic_cast<const BossBase*>(&boss);
    const bool ownWeakpoint = !hasWeakpoint && asBoss && asBoss->glow;
    if (ownWeakpoint) aim = Vec2(asBoss->glow->Position());
    ++attackTick;
    if (jumpTicks > 0) --jumpTicks;
    if (const auto* wolf = dynamic_cast<const WolfArmor*>(&boss)) return FightTheWolf(*wolf, aim);
    if (const auto* fire = dynamic_cast<const BeastThree*>(&boss)) return FightBeastThree(*fire, aim);
    if (const auto* war = dynamic_cast<const ZEV2000*>(&boss)) return FightZEV2000(*war, aim);
    const bool gunner = dynamic_cast<const PlayerBossSivarod*>(&boss) != nullptr;
    if (gunner && Guard(ShotAboutToStrike())) return;
    if (const auto* beast = dynamic_cast<const ZidarAva*>(&boss)) return FightTheWaterMachine(*beast);
    if ((hasWeakpoint && !AnyWeakpointOpen(boss)) || (ownWeakpoint && !asBoss->IsOpen())) {
        WaitBeside(boss);
        return;
    }
    if (Foe::IsRival(boss) && AvoidSwing(boss)) return;
    if (gunner && (DodgeShots(boss) || MeetDash(boss))) return;

    // A boss that rushes about is kept away from, run under while it is high, jumped while it comes low, and
    // guarded as it is about to land. Its speed is read from how it moves, as a player would. Only a boss
    // that walks rushes, or one that curls up smaller than it has been: one that only flies is chased.
    tallestBoss = Max(tallestBoss, boss.halfHeight);
    if (boss.onGround) bossWalks = true;
    const Vec2 moved = lastBossAt ? boss.position - *lastBossAt : Vec2(0, 0);
    lastBossAt = boss.position;
    const bool curled = boss.halfHeight < tallestBoss;
    // A rival runs about as the hero does, and is chased like a boss that flies.
    const bool rushing = !Foe::IsRival(boss) && (curled || (bossWalks && Abs(moved.x) > kBossRush));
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
    const bool allRound = dynamic_cast<const PlayerBossSivarod*>(&rival) && -blow.left > 0 && blow.right > 0;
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

// The wolf of armour hurts at a touch, of its armour or its punch, and fires along the floor and from the
// air: it is guarded as any of them is about to reach the hero, kept away from while it leaps or lunges,
// waited for while its hatch is shut, and its hatch struck from just outside the armour while it is open.
void StageBot::FightTheWolf(const WolfArmor& wolf, Vec2 hatch) {
    const bool threat =
        ShotAboutToStrike() || AboutToTouch(wolf, wolf.hbBlock) || AboutToTouch(wolf, wolf.hbAttack);
    if (player->IsOnBike() ? RideAtTheWolf(wolf, threat) : (Guard(threat) || HopAtTheHatch(wolf, hatch)))
        return;
    const float speed = wolf.onGround ? Abs(wolf.groundVel) : Length(wolf.velocity);
    const bool open = AnyWeakpointOpen(wolf);
    const bool within = wolf.onGround || (player->IsOnBike() && LungeSpent(wolf));
    if (!within || speed > kBossRush || !open || !player->onGround) {
        // Off its side: on the floor near enough to step in as soon as its hatch opens, yet clear of a leap
        // over it; in the air out of reach of a lunge and well away from under it, pacing to and fro while
        // it guns, so that its aim is always behind.
        const float side = player->position.x < wolf.position.x ? -1.0f : 1.0f;
        const bool pace = !wolf.onGround && attackTick / kPaceTicks % 2 == 1;
        const float keep = wolf.onGround ? kStandOff : pace ? kLeapClear + kPaceStep : kLeapClear;
        float dx = wolf.position.x + side * keep - player->position.x;
        if (CorneredToward(dx > 0 ? 1.0f : -1.0f) && Abs(wolf.position.x - player->position.x) > keep / 2)
            dx = 0;
        Set(dx > 0 ? kLeft : kRight, false);
        Set(dx > 0 ? kRight : kLeft, Abs(dx) > kStandOffSlack);
        Set(kJump, false);
        Set(kAttack, false);
        return;
    }
    const bool left = player->position.x < wolf.position.x;
    const float edge = BesideTheWolf(wolf, left);
    // It skids to a stop there: run on, and it would slide into the armour.
    const float dx = edge - player->position.x;
    // There it only turns to face the hatch, since a step either way between two blows can turn its next
    // blow away from the hatch; a little short of it, it creeps on, where braking would rock it to and fro,
    // and strikes only once there, since a blow on the move carries the hero on into the armour. The bike
    // strikes as it drifts.
    const bool still = Abs(dx) <= kStandOffSlack / 2;
    const bool strikes = player->IsOnBike() ? Abs(dx) < kStandOffSlack : still;
    const bool creeps = !still && Abs(dx) < kStandOffSlack && Abs(player->groundVel) < 1;
    if (still) {
        Set(left ? kLeft : kRight, false);
        Set(left ? kRight : kLeft, (player->Facing() > 0) != left);
    } else if (creeps) {
        Set(dx > 0 ? kLeft : kRight, false);
        Set(dx > 0 ? kRight : kLeft, true);
    } else {
        SteerToAStopAt(edge);
    }
    Set(kJump, false);
    Set(kAttack, strikes && Abs(hatch.x - player->position.x) < kStandOff && attackTick % 8 < 4);
}

// On the motorbike the guard key is a burst of speed that guards only for a moment, and the bike is slow to
// turn: the rider meets what comes at it head on and shoots through, under the wolf and out behind it, and
// while the wolf hovers it waits close in front, under the slant of its guns.
bool StageBot::RideAtTheWolf(const WolfArmor& wolf, bool threat) {
    const bool facesIt = (wolf.position.x > player->position.x) == (player->Facing() > 0);
    if (Guard(threat && facesIt)) return true;
    return MeetTheCharge(wolf) || AwaitTheGunsEnd(wolf) || WaitUnderTheGuns(wolf);
}

// A charge along the floor is faster than the bike: it turns to meet it rather than flee.
bool StageBot::MeetTheCharge(const WolfArmor& wolf) {
    const float toWolf = wolf.position.x > player->position.x ? 1.0f : -1.0f;
    const bool charges = wolf.state == &WolfArmor::State_Dash || wolf.state == &WolfArmor::State_Dashing;
    const bool atTheRider = (wolf.direction == FACING_RIGHT) == (toWolf < 0);
    if (!charges || !atTheRider) return false;
    const bool facesIt = (player->Facing() > 0) == (toWolf > 0);
    LetGoOfAll();
    Set(toWolf > 0 ? kRight : kLeft, !facesIt);
    return true;
}

// Its gun along the floor stops with a leap or a charge at whoever stands before it: the rider stops striking
// in time to boost through.
bool StageBot::AwaitTheGunsEnd(const WolfArmor& wolf) {
    if (wolf.state != &WolfArmor::State_Gun || wolf.genericTimer < kWolfGunTicks - kGunEndWarning)
        return false;
    LetGoOfAll();
    return true;
}

bool StageBot::WaitUnderTheGuns(const WolfArmor& wolf) {
    if (wolf.state != &WolfArmor::State_Hover) return false;
    const float ahead = wolf.direction == FACING_RIGHT ? 1.0f : -1.0f;
    PullUpAt(wolf.position.x + ahead * kUnderTheGuns);
    return true;
}

// Its punch spent, the wolf hangs low where its lunge stopped, with its hatch open, until it drops.
bool StageBot::LungeSpent(const WolfArmor& wolf) const {
    return wolf.state == &WolfArmor::State_Punch && !wolf.hbAttack.enabled &&
           wolf.position.y - wolf.halfHeight < player->position.y;
}

float StageBot::BesideTheWolf(const WolfArmor& wolf, bool left) const {
    const HXHitBox body = wolf.hbBlock.MirroredIf(wolf.object->Scale().x < 0);
    // The bike drifts on as it strikes, and its jabs reach further; on foot the hero pulls up within half a
    // slack of its mark, which must still leave it clear.
    const float clear = player->IsOnBike() ? kSaddleClear : kClearOfBody + kStandOffSlack / 2;
    return wolf.position.x +
           (left ? body.left - player->hbTouch.right - clear : body.right - player->hbTouch.left + clear);
}

// Its punch spent, or dropping from it, the wolf hangs low with its hatch open at a height that a standing
// blow misses: the hero pulls up beside its armour, hops straight up and whips the hatch on the way.
bool StageBot::HopAtTheHatch(const WolfArmor& wolf, Vec2 hatch) {
    const bool hangs =
        LungeSpent(wolf) || (wolf.state == &WolfArmor::State_Landing && Abs(wolf.velocity.y) < kBossRush &&
                             wolf.position.y - wolf.halfHeight < player->position.y);
    if (!hangs || !AnyWeakpointOpen(wolf)) return false;
    if (player->onGround && hatch.y - player->position.y < kStandingReach) return false;
    const bool left = player->position.x < wolf.position.x;
    const float dx = BesideTheWolf(wolf, left) - player->position.x;
    if (player->onGround) {
        // Braking turns the hero away: it turns back to the hatch before it hops, so that it strikes the
        // hatch and does not lunge off.
        const bool there = Abs(dx) < kStandOffSlack && Abs(player->groundVel) < 1;
        const bool facesIt = (player->Facing() > 0) == left;
        if (!there) {
            SteerToAStopAt(player->position.x + dx);
        } else {
            Set(left ? kLeft : kRight, false);
            Set(left ? kRight : kLeft, !facesIt);
        }
        if (there && facesIt && jumpTicks == 0) jumpTicks = kHatchHopTicks;
    } else {
        LetGoOfAll();
    }
    Set(kJump, jumpTicks > 0);
    Set(kAttack, !player->onGround && attackTick % 8 < 4);
    return true;
}

// Runs toward `x` and turns back in time to skid to a stop there.
void StageBot::SteerToAStopAt(float x) {
    const float dx = x - player->position.x;
    const float run = player->groundVel;
    const bool brake = dx * run > 0 && Abs(dx) < run * run / (2 * kSkidRate) + kStandOffSlack;
    const bool toward = dx > 0 ? !brake : brake;
    Set(toward ? kLeft : kRight, false);
    Set(toward ? kRight : kLeft, brake || Abs(dx) > kStandOffSlack / 2);
}

// It skids to a stop at `x`, and does nothing else.
void StageBot::PullUpAt(float x) {
    SteerToAStopAt(x);
    Set(kJump, false);
    Set(kAttack, false);
}

namespace {

constexpr float kPierHalf = 88;     ///< Of a cistern pier's width.
constexpr float kOffThePier = 130;  ///< From a pier's middle, down in the pool beside it.

}  // namespace

// The water machine climbs and dives with its beam burning straight up and down beside its pivots, and tops
// each leap out over one, where the cistern's piers stand. A player waits on the pier nearest, out of the
// beams' way; lets a leap pass over, and jumps after it to whip its tail as it goes, so that its harmful core
// draws away.
void StageBot::FightTheWaterMachine(const ZidarAva& beast) {
    constexpr float kPierReach = 180;   ///< From this near beside a pier, it jumps up onto it.
    constexpr float kPassedLeast = 12;  ///< Across, how far a leap has passed over the hero as it jumps,
    constexpr float kPassedMost = 48;
    constexpr float kOverLeast = 60;  ///< and how far above the hero it is.
    constexpr float kOverMost = 220;
    if (beast.pivotPoints.Count() == 0) return WaitBeside(beast);
    int home = 0;
    for (int i = 1; i < beast.pivotPoints.Count(); ++i) {
        if (Abs(PivotX(beast, i) - player->position.x) < Abs(PivotX(beast, home) - player->position.x))
            home = i;
    }
    const float pier = PivotX(beast, home);
    const float pierTop = GroundUnder(beast, pier);
    const auto [stand, upOnIt] = WaterMachineStand(beast, home);
    float spot = ClearOfFallingBubbles(beast, stand);
    // Onto the pier from beside it: under it, a jump would meet its underside.
    const float feet = player->position.y - player->halfHeight;
    const bool belowPier = feet < pierTop - 16;
    const float fromPier = Abs(pier - player->position.x);
    if (upOnIt && belowPier && fromPier < kPierHalf + player->halfWidth + 8)
        spot = pier + (player->position.x < pier ? -kOffThePier : kOffThePier);
    if (jumpTicks > 0) --jumpTicks;
    if (upOnIt && belowPier && player->onGround && jumpTicks == 0 && fromPier < kPierReach &&
        fromPier > kPierHalf)
        jumpTicks = kFullJump;
    const bool leaping = beast.state == &ZidarAva::State_WaterJump;
    const Vec2 rel = beast.position - player->position;
    const float passed = rel.x * static_cast<float>(beast.waterJumpDirection);
    if (leaping && beast.startPivot == home && player->onGround && !belowPier && jumpTicks == 0 &&
        rel.y > kOverLeast && rel.y < kOverMost && passed > kPassedLeast && passed < kPassedMost)
        jumpTicks = kFullJump;
    const bool striking = leaping && !player->onGround && !belowPier && rel.y < kOverMost;
    if (striking) {
        // Turned toward it, and still.
        const bool facing = (player->Facing() > 0) == (rel.x > 0);
        Set(rel.x > 0 ? kLeft : kRight, false);
        Set(rel.x > 0 ? kRight : kLeft, !facing);
    } else {
        const float dx = spot - player->position.x;
        Set(dx > 0 ? kLeft : kRight, false);
        Set(dx > 0 ? kRight : kLeft, Abs(dx) > 6);
    }
    Set(kJump, jumpTicks > 0);
    Set(kAttack, striking && attackTick % 6 < 3);
    Set(kGuard, false);
}

// On the pier, off its middle, where a leap's big bubble falls: on the side that the leap over it comes from,
// and on an end pier between leaps a little toward the cistern's middle, so that the machine dives beside it
// on the inner side and leaps over it twice. A level dash is waited out on whichever of pier and floor its
// beam passes clear of.
std::pair<float, bool> StageBot::WaterMachineStand(const ZidarAva& beast, int home) const {
    constexpr float kAside = 40;     ///< From a pier's middle, toward where a leap comes from.
    constexpr float kInward = 20;    ///< From an end pier's middle, toward the cistern's, between leaps.
    constexpr float kBeamBand = 56;  ///< A dash this near the hero's height would burn it.
    const float pier = PivotX(beast, home);
    const bool dashing = beast.state == &ZidarAva::State_Dash || beast.state == &ZidarAva::State_DashStart;
    const auto burns = [&](float ground) {
        return Abs(beast.position.y - ground - player->halfHeight) < kBeamBand;
    };
    if (dashing && burns(GroundUnder(beast, pier)))
        return {pier + (player->position.x < pier ? -kOffThePier : kOffThePier), false};
    if (dashing && !burns(GroundUnder(beast, pier + kOffThePier))) {
        const bool onIt = player->onGround && Abs(player->position.x - pier) < kPierHalf &&
                          player->position.y - player->halfHeight > GroundUnder(beast, pier) - 8;
        return {player->position.x, onIt};  // it passes over, or under
    }
    if (beast.state == &ZidarAva::State_WaterJump && beast.startPivot == home)
        return {pier - kAside * static_cast<float>(beast.waterJumpDirection), true};
    const int last = beast.pivotPoints.Count() - 1;
    return {pier + (home == 0 ? kInward : home == last ? -kInward : 0), true};
}

// Short of the pier's middle while the bubble that falls there is on its way down.
float StageBot::ClearOfFallingBubbles(const ZidarAva& beast, float spot) const {
    constexpr float kBubbleClear = 40;  ///< Across, from a bubble on its way down.
    if (!ProjectileRocket::IsRegistered()) return spot;
    for (const ProjectileRocket& bubble : ProjectileRocket::Active()) {
        const float from = bubble.position.x - player->position.x;
        const bool between = from * (spot - bubble.position.x) > 0 &&
                             Abs(from) < Abs(spot - player->position.x) + kBubbleClear;
        if (bubble.parentObject == &beast && bubble.position.y > player->position.y && between)
            spot = bubble.position.x - (from > 0 ? kBubbleClear : -kBubbleClear);
    }
    return spot;
}

float StageBot::PivotX(const ZidarAva& beast, int i) {
    return beast.pivotPoints[i]->Position().x;
}

float StageBot::GroundUnder(const ZidarAva& beast, float x) const {
    constexpr float kSearchAbove = 400;  ///< Over the water line.
    const CastHit hit = Physics::RayCast({x, beast.WaterLine() + kSearchAbove}, {0, -1}, 2 * kSearchAbove,
                                         player->collisionLayer);
    return hit ? hit.point.y : beast.WaterLine();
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

// The fire machine fights on its hall's floor and climbs the walls. A fireball, a flame, its armour or a
// shockwave about to reach the hero is guarded; while it stands, its firebox is struck from in front, inside
// the muzzle of its ground volley; while it leaps or climbs, the hero waits in the middle of the hall, under
// the top of its leaps and away from where it lands.
void StageBot::FightBeastThree(const BeastThree& beast, Vec2 firebox) {
    // On the bike, which cannot guard, the hero leaps only what rolls along the floor at it; a leap into the
    // machine's leap or its volley from the wall would meet them.
    const std::optional<int> fireball = FireballAboutToStrike(beast.fireballs);
    const bool rolls = WaveWithin(kWaveGuardRange).has_value() ||
                       (fireball && beast.fireballs.At(*fireball).y < player->position.y + kFireballMiss &&
                        beast.fireballs.fireballState[*fireball] == BeastThree::FLYING);
    const bool threat = ShotAboutToStrike() || fireball || AboutToTouch(beast, beast.hbBlock) || rolls;
    if (Ward(player->IsOnBike() ? rolls : threat)) return;
    const bool stands = beast.state == &BeastThree::State_Intro || beast.state == &BeastThree::State_Roar ||
                        beast.state == &BeastThree::State_GroundShoot;
    // It turns to the middle before each move, and its firebox with it.
    const float front = beast.position.x < beast.centerX ? 1.0f : -1.0f;
    const bool inFront = (player->position.x - beast.position.x) * front > 0;
    const bool facing = (firebox.x - beast.position.x) * front > 0;
    // Off the middle, under the ring of fireballs: on the far side from where it stood while it leaps across,
    // and on the near side while it climbs, since the climb comes down on the far side.
    if (stands) waitSide = front;
    const bool climbs = beast.state == &BeastThree::State_JumpToWall ||
                        beast.state == &BeastThree::State_Wall || beast.state == &BeastThree::State_WallShoot;
    // Its roar and its volleys end in a leap, which a player learns: once they are over, and while it
    // crouches for the leap, the hero keeps clear of its armour, which sweeps low over whoever is close in
    // front.
    const Ref<Animator> look = beast.object->Get<Animator>();
    if (look && look->IsPlaying("Land")) leapsNext = false;
    if (look && (look->IsPlaying("Roar_End") || look->IsPlaying("Ground_Shoot_End"))) leapsNext = true;
    const bool crouches =
        (beast.state == &BeastThree::State_Jump && beast.position.y <= beast.jumpGroundLevelY) ||
        (beast.state == &BeastThree::State_Intro && leapsNext);
    float spot = beast.centerX + (climbs ? -waitSide : waitSide) * kRingClear;
    if (crouches && inFront) {
        spot = beast.position.x + front * kLeapClear;
    } else if (stands && inFront) {
        spot = beast.position.x + front * (Abs(firebox.x - beast.position.x) + kFireboxReach);
    }
    // While its landing's shockwaves stand, the hero keeps back from them, and leaps one that it meets.
    const std::optional<Vec2> wave = WaveWithin(kWavesOut);
    const float dx =
        wave ? (wave->x > player->position.x ? -kStandOffSlack : kStandOffSlack) : spot - player->position.x;
    GoTo(dx);
    if (player->onGround && jumpTicks == 0 && WaveNear()) jumpTicks = kFullJump;
    Set(kJump, jumpTicks > 0);
    if (!stands || !inFront || crouches) {
        Set(kAttack, false);
        return;
    }
    // Facing the firebox, it strikes, a blow at a time, and none while the machine rears for a roar, so that
    // the hero is free to guard its flames.
    if (Abs(dx) <= kStandOffSlack / 2 && (player->Facing() > 0) != (front < 0))
        Set(front < 0 ? kRight : kLeft, true);
    const bool windsUp = look && look->IsPlaying("Roar");
    Set(kAttack, facing && !windsUp && Abs(dx) < kStandOffSlack && attackTick % kBlowEvery < kBlowTap);
}

// The war machine touches nobody but hurts with all it sends: its beam, swept across at the hero's height
// and back, its dashes, low after it has sparked along the floor, its sparks, the flames they burst into, its
// barrage and its holograms. Each is guarded as it comes, a spark rolling at the hero's feet leapt. Its beam
// and its sparks go only ahead of it, so the hero keeps behind it while it aims and sparks; otherwise it goes
// for the eye, by a leap when it is high, and waits in the middle while the floor is lifted.
void StageBot::FightZEV2000(const ZEV2000& machine, Vec2 eye) {
    const float left = machine.start.x + machine.leftBoundary;
    const float right = machine.start.x + machine.rightBoundary;
    // A spark that rolls at the hero's feet is leapt, the rest guarded.
    const std::optional<int> spark = FireballAboutToStrike(machine.fireballs);
    const bool rolls = spark && machine.fireballs.fireballState[*spark] == ZEV2000::ROLLING;
    if (rolls && player->onGround && jumpTicks == 0) jumpTicks = kHopJump;
    const bool threat = ShotAboutToStrike() || ZEV2000AboutToStrike(machine) || (spark && !rolls);
    if (Guard(threat)) return;
    Set(kGuard, false);

    const bool aims = machine.state == &ZEV2000::State_BeastLaserPt1 && machine.genericTimer < kBeamFires;
    const bool landsLow = machine.state == &ZEV2000::State_Fall && machine.attackPhase % 2 == 0;
    const bool sparksLeft = machine.state == &ZEV2000::State_LancePt1;
    const bool sparksRight = machine.state == &ZEV2000::State_LancePt2;
    const bool lifts = machine.state == &ZEV2000::State_LiftPlatformPt1 ||
                       machine.state == &ZEV2000::State_LiftPlatformPt2 || !machine.childWeakpoint ||
                       !machine.childWeakpoint->hbWeakpoint.enabled;
    // Its beam sweeps right from the left wall and back from beyond the right one: near the right wall each
    // sweep passes within one guard.
    float spot = eye.x;
    if (machine.state == &ZEV2000::State_BeastLaserPt1 || machine.state == &ZEV2000::State_BeastLaserPt2) {
        spot = right - kByTheWall;
    } else if (landsLow) {
        spot = right - kOffTheWall;  // it sparks from the right first, to the left
    } else if (sparksLeft) {
        spot = Min(machine.position.x + kBehindTheMuzzle, right - kOffTheWall);
    } else if (sparksRight) {
        spot = Max(machine.position.x - kBehindTheMuzzle, left + kOffTheWall);
    } else if (lifts) {
        spot = machine.centerX;
    }
    spot = Clamp(spot, left + kByTheWall, right - kByTheWall);
    const float dx = spot - player->position.x;
    GoTo(dx);
    // The eye is struck from the ground when it is low, by a leap when it is high, and not while a dash is
    // due.
    const bool dashDue = machine.state == &ZEV2000::State_DashPt2;
    const float rise = eye.y - player->position.y;
    const bool atSpot = Abs(dx) <= kStandOffSlack;
    const bool inReach = atSpot && !lifts && !aims && Abs(eye.x - player->position.x) < kEyeReach;
    if (inReach && !dashDue && rise > kLevelReach && player->onGround && jumpTicks == 0)
        jumpTicks = kFullJump;
    Set(kJump, jumpTicks > 0);
    const bool facing = (player->Facing() > 0) == (eye.x > player->position.x);
    if (inReach && !facing && Abs(dx) <= kStandOffSlack / 2)
        Set(eye.x > player->position.x ? kRight : kLeft, true);
    const bool strike = Abs(eye.y - player->position.y) < kEyeReach;
    Set(kAttack, inReach && strike && attackTick % kBlowEvery < kBlowTap);
}

// Its beam sweeps at 40 pixels a tick and its dash at 120, so each is read from its state and its path rather
// than from a box carried on a few ticks: a player sees the beam's warning and the afterimage that the dash
// follows.
bool StageBot::ZEV2000AboutToStrike(const ZEV2000& machine) const {
    // The beam comes on at once, at the end of its aim and of its first sweep.
    const float t = machine.genericTimer;
    const bool aimed =
        machine.state == &ZEV2000::State_BeastLaserPt1 &&
        ((t > kBeamFires - kBeamLeadTicks && t < kBeamFires) || t > kBeamTurns - kBeamLeadTicks);
    if (machine.hbLaser.enabled || aimed) {
        const float ahead = machine.direction == FACING_RIGHT ? 1.0f : -1.0f;
        const float along = (player->position.x - machine.position.x) * ahead;
        const bool turning = aimed && t > kBeamTurns - kBeamLeadTicks;
        if ((turning || along > -kBeamLead) && Abs(player->position.y - machine.position.y) < kBeamBand)
            return true;
    }
    if (machine.state == &ZEV2000::State_DashPt2 && machine.genericTimer > kDashDue) {
        const float from = Min(machine.position.x, machine.targetX) - kDashBody;
        const float to = Max(machine.position.x, machine.targetX) + kDashBody;
        const bool onItsPath = player->position.x > from && player->position.x < to;
        if (onItsPath && Abs(player->position.y - machine.position.y) < kDashBand) return true;
    }
    const auto near = [&](Vec2 at, float reach) { return Distance(at, player->position) < reach; };
    for (const Ref<ZEV2000Dash>& hologram : machine.rivalShadow) {
        if (hologram && hologram->activationMode != NEVER_ACTIVE && near(hologram->position, kBlastReach))
            return true;
    }
    if (ProjectileHoming::IsRegistered()) {
        for (const ProjectileHoming& bomb : ProjectileHoming::Active()) {
            if (bomb.state == &ProjectileHoming::State_Fall && near(bomb.position, kBlastReach)) return true;
        }
    }
    if (ChargeBeam::IsRegistered()) {
        for (const ChargeBeam& beam : ChargeBeam::Active()) {
            if (near(beam.position, kBlastReach)) return true;
        }
    }
    // The flames that its sparks burst into stand tall.
    if (ProjectileRocket::IsRegistered()) {
        for (const ProjectileRocket& flame : ProjectileRocket::Active()) {
            if (flame.faction != player->faction && near(flame.position, kBlastReach)) return true;
        }
    }
    return false;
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

bool StageBot::DodgeShots(const HXBaseEnemy& rival) {
    if (!ProjectileBasic::IsRegistered()) return false;
    bool jump = false;
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.faction == player->faction) continue;
        const Vec2 offset = shot.position - player->position;
        if (shot.velocity.y < -kFallingShot && offset.y > 0 && offset.y < kShotAbove &&
            Abs(offset.x) < kUnderShot) {
            float away = offset.x > 0 ? -1.0f : 1.0f;
            if (CorneredToward(away)) away = -away;
            Set(away > 0 ? kLeft : kRight, false);
            Set(away > 0 ? kRight : kLeft, true);
            Set(kJump, false);
            Set(kAttack, false);
            return true;
        }
        const bool coming = shot.velocity.x * offset.x < 0;
        jump = jump ||
               (coming && Abs(offset.y) < kShotLevel && Abs(offset.x) < Abs(shot.velocity.x) * kShotLead);
    }
    Set(kGuard, false);
    const Ref<Animator> look = rival.object->Get<Animator>();
    const float gap = rival.position.x - player->position.x;
    const bool facesTheHero = (gap > 0) == (rival.direction == FACING_LEFT);
    for (const std::string_view windUp : kWindUps) {
        jump = jump || (look && look->IsPlaying(windUp) && facesTheHero && Abs(gap) < kAimedAt &&
                        Abs(gap) > kCloseIn);
    }
    bool braces = false;
    for (const std::string_view brace : kBraces) braces = braces || (look && look->IsPlaying(brace));
    // Close beside it the hero is inside the reach of its guns, and strikes on.
    if (!jump && braces && player->onGround && Abs(gap) > kCloseIn) {
        const float side = gap > 0 ? -1.0f : 1.0f;
        const float dx = rival.position.x + side * kBraceGap - player->position.x;
        Set(dx > 0 ? kLeft : kRight, false);
        Set(dx > 0 ? kRight : kLeft, Abs(dx) > kStandOffSlack && !CorneredToward(dx > 0 ? 1.0f : -1.0f));
        Set(kJump, false);
        Set(kAttack, false);
        jumpTicks = 0;
        return true;
    }
    if (!jump) return false;
    // Up and over it, towards the rival beyond, without an attack that would cut the jump short until it
    // comes down on him.
    if (player->onGround && jumpTicks == 0) jumpTicks = kFullJump;
    if (jumpTicks > 0) --jumpTicks;
    Set(gap > 0 ? kLeft : kRight, false);
    Set(gap > 0 ? kRight : kLeft, true);
    Set(kJump, jumpTicks > 0);
    Set(kAttack, !player->onGround && player->velocity.y < 0 && Abs(gap) < kCloseIn && frame % 6 < 3);
    return true;
}

bool StageBot::MeetDash(const HXBaseEnemy& rival) {
    const Ref<Animator> look = rival.object->Get<Animator>();
    bool dashes = false;
    for (const std::string_view dash : kDashes) dashes = dashes || (look && look->IsPlaying(dash));
    const float gap = rival.position.x - player->position.x;
    const float speed = rival.onGround ? rival.groundVel : rival.velocity.x;
    const bool coming = speed * gap < 0;
    if (!dashes || (player->onGround && (!coming || Abs(gap) > kLeapDash))) return false;
    if (player->onGround && jumpTicks == 0) jumpTicks = kFullJump;
    if (jumpTicks > 0) --jumpTicks;
    Set(kLeft, false);
    Set(kRight, false);
    Set(kJump, jumpTicks > 0);
    Set(kAttack, Abs(gap) < kStrikeDash && frame % 6 < 3);
    return true;
}

bool StageBot::AnyWeakpointOpen(const HXBaseEnemy& boss) const {
    for (const Ref<BossWeakpoint>& weakpoint : Foe::Weakpoints(boss)) {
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
