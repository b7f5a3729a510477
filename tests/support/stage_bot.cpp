#include "support/stage_bot.hpp"

#include <fmt/format.h>

#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/input/key_code_conversions.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/slot_data.hpp"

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
    run = {};
    upsideDown = false;
    while (!HXStage::objectsRegistered && frame < limit) Advance();
    player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    stuckX = player ? player->position.x : 0;
    bool wasKOd = false;
    while (frame < limit && !HasFatalFailure()) {
        if (frame % kResultsCheckTicks == 0 && ResultsShown()) {
            run.results = true;
            break;
        }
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
            Steer();
        }
        Advance();
    }
    run.frames = frame;
    LetGoOfAll();
    return run;
}

void StageBot::Steer() {
    Ref<BossBase> boss;
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        if (const Ref<BossBase> found = enemy.As<BossBase>(); found && found->bossActivated) boss = found;
    }
    if (boss && boss->state != &BossBase::State_Death) {
        if (run.bossFrames == 0) run.bossFrames = -frame;
        Fight(*boss);
        return;
    }
    if (boss || run.bossBeaten) {
        if (!run.bossBeaten) run.bossFrames += frame;
        run.bossBeaten = true;
        Ref<ItemStarCard> card;
        if (ItemStarCard::IsRegistered()) {
            for (ItemStarCard& found : ItemStarCard::Active()) card = &found;
        }
        if (card && !card->IsCollected() && Distance(card->position, card->targetPosition) < 4) {
            Fetch(*card);
        } else {
            LetGoOfAll();
        }
        return;
    }
    Run();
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
    if (ready && !back && (WallAhead() || GapAhead() || EnemyAhead())) {
        StartJump(kFullJump);
    } else if (ready && stuckTicks >= kStuckTicks) {
        StartJump(stuckTicks > 3 * kStuckTicks ? kFullJump : kHopJump);
    }
    if (!player->onGround && player->velocity.y < 0 && jumpTicks == 0) {
        // Falling with no floor below: a second jump, a glide or a float, whichever the hero has.
        const CastHit floor = Physics::RayCast(player->position, {0, -1}, kVoid, player->collisionLayer);
        if (!floor) StartJump(kFullJump);
    }
    const bool attack = !player->onGround && EnemyAhead() && frame % 6 < 3;
    Set(kAttack, attack);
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
        if (enemy.As<BossBase>() || enemy->health <= 0) continue;
        const Vec2 offset = enemy->position - player->position;
        if (offset.x * dir > -8 && offset.x * dir < reach && Abs(offset.y) < 72) return true;
    }
    return false;
}

void StageBot::Fight(const BossBase& boss) {
    Vec2 aim = boss.position;
    bool hasWeakpoint = false;
    for (BossWeakpoint& weakpoint : BossWeakpoint::Active()) {
        if (weakpoint.parentObject.Get() != &boss || weakpoint.KO) continue;
        if (!hasWeakpoint || weakpoint.position.y < aim.y) aim = weakpoint.position;
        hasWeakpoint = true;
    }
    // As `PlayerTest::ChaseAndWhip`, by the kept keys.
    constexpr float kUnder = 24;
    const float dx = aim.x - player->position.x;
    Set(dx > 0 ? kLeft : kRight, false);
    Set(dx > 0 ? kRight : kLeft, Abs(dx) > kUnder);
    ++attackTick;
    const bool near = Abs(dx) < 80 && aim.y - player->position.y < 150;
    if (near && player->onGround && attackTick % 20 == 0) Set(kJump, true);
    if (attackTick % 20 == 10) Set(kJump, false);
    if (!player->onGround && attackTick % 6 == 0) Set(kAttack, true);
    if (attackTick % 6 == 3) Set(kAttack, false);
}

void StageBot::Fetch(const ItemStarCard& card) {
    const float dx = card.position.x - player->position.x;
    Set(dx > 0 ? kLeft : kRight, false);
    Set(dx > 0 ? kRight : kLeft, true);
    Set(kAttack, false);
    if (Abs(dx) < 40 && player->onGround) Set(kJump, true);
    if (!player->onGround) Set(kJump, false);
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
