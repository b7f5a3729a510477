/*
 * Runs one training game from waiting to results. `Begin` sets up the arrays for the chains and
 * picks the game; `Tick` then follows `state`: `Start` makes the counters once the stage's clock
 * runs, `ShowScore` drives `TargetUpdate` or `DodgeballUpdate`, `Complete` stops the clock and
 * `Finish` brings up the results, while practice stays in `RunPassive`. In the target games a
 * shared schedule sets `chainActivation`, `SwingChain` uses it up and `ArmChain` reads
 * `currentRound` to hang new targets. `genericTimer` changes its meaning with the phase: a round's
 * time, the wait for the next ball or the celebration.
 */
#include "game/arena/training_controller.hpp"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/arena/challenge_results.hpp"
#include "game/arena/training_target.hpp"
#include "game/enemies/throwers/macer_ball.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kSwapAngle = 45;  ///< Degrees: out of reach, the chain's targets change.
constexpr float kCelebrationTicks = 60;
constexpr float kMusicFade = 0.02f;
// Ten selects the case in `ArmChain` where each chain hangs both targets unshielded: 10 % 4 is 2,
// 10 % 6 is 4 and 10 % 3 is 1.
constexpr int kPassiveRound = 10;
constexpr int kPassivePair = 2;  ///< Target practice swings a chain again once both of its targets are down.
constexpr float kLinkHeight = 64;  ///< Of the chain's picture, which repeats.

constexpr float kBallFuse = 600;
constexpr float kSlowestThrow = 80;  ///< Ticks between balls at a score of 0, less 0.1 a point,
constexpr float kFastestThrow = 40;  ///< down to this;
constexpr float kThrowSwing = 0.3f;  ///< varied by this share with the angle's sine,
constexpr float kQuickestGap = 10;   ///< but never closer together than this.
constexpr float kThrowAngle = 135;   ///< Degrees, up and back towards the end point,
constexpr float kThrowSpread = 30;   ///< swinging this far either way.
constexpr float kAngleStep = 30;
constexpr int kPassPoints = 10;
constexpr int kHitCost = 30;
constexpr int kLeastGuard = 5;
constexpr int kMostGuard = 30;
constexpr float kMessageTicks = 120;
constexpr int kGuardParagraph = 0;
constexpr int kHitParagraph = 2;

}  // namespace

DESCRIBE_CLASS(TrainingController, Component) {
    FIELDS(currentChallenge, useGlobalChallengeID, hudRound, hudTargets, hudDodgeball, hudGoal, stageHud);
    FIELDS(resultsMenu, sfxComplete, targets, targetsPerChain, chains, chainHeight, sfxChain, moveSpeed);
    FIELDS(chainTimeSpacing, roundTimeLimit, dodgeballStartPoint, dodgeballEndPoint, dodgeballSpawnHeight);
    FIELDS(dodgeballVelocity, rewardTimeCapsule, timeCapsuleID);
}

void TrainingController::CheckContent(const Node& where) const {
    if (targetsPerChain != kPassivePair || targets.Count() != targetsPerChain * chains.Count()) {
        where.ReportAt("targets", "the targets are a pair for each chain, in order");
    }
    if (chains.Count() == 0) where.ReportAt("chains", "the target games need at least one chain");
    if (!dodgeballStartPoint || !dodgeballEndPoint) {
        where.ReportAt("dodgeballStartPoint",
                       "dodgeball needs the point it throws from and the one past the hero");
    }
    for (const Ref<Object>& counter : {hudRound, hudTargets, hudGoal}) {
        if (!counter) continue;
        const Ref<MenuText> text = counter->GetInChildren<MenuText>(Inactive::Include);
        if (!text || text->paragraph.Count() < 4) {
            where.ReportAt("hudGoal", "a goal counter needs a `MenuText` with a paragraph for each game");
        }
    }
    if (hudDodgeball) {
        const Ref<MenuText> text = hudDodgeball->GetInChildren<MenuText>(Inactive::Include);
        if (!text || text->paragraph.Count() <= kHitParagraph) {
            where.ReportAt("hudDodgeball", "dodgeball's messages need a guard paragraph and a hit paragraph");
        }
    }
}

int TrainingController::Goal() const {
    // Target practice is number 4, past the four goals, and gets 0.
    return Challenge() < static_cast<int>(std::size(kGoals)) ? kGoals[Challenge()] : 0;
}

void TrainingController::Begin() {
    // Each chain is later placed from this one height, so a chain authored at another height would
    // jump to it on its first swing.
    chainStart = chains.Count() > 0 ? chains[0]->Position().y : 0;
    const int count = chains.Count();
    chainOffset = Array<float>(count);
    currentAngle = Array<float>(count);
    chainActivation = Array<bool>(count);
    shuffleList = Array<int>(count);
    for (int chain = 0; chain < count; ++chain) shuffleList[chain] = chain;
    targetOffset = Array<Vec2>(targets.Count());
    for (int target = 0; target < targets.Count(); ++target)
        targetOffset[target] = Vec2(targets[target]->object->Position());

    // A stale choice, such as a home run's, stays within the five games.
    if (useGlobalChallengeID) {
        currentChallenge = static_cast<TrainingChallenge>(Clamp(HXSaveManager::currentArenaChallenge, 0, 4));
    }
    if (rewardTimeCapsule && timeCapsuleID.HasIndex(Challenge()))
        HXStage::currentStage->timeCapsuleID = timeCapsuleID[Challenge()];
    switch (currentChallenge) {
        case TrainingChallenge::DODGEBALL:
        case TrainingChallenge::JUGGLE:
            for (const Ref<TrainingTarget>& target : targets) target->object->SetActive(false);
            for (const Ref<Object>& chain : chains) chain->SetActive(false);
            break;
        case TrainingChallenge::TARGET_FAST: roundTimeLimit = 180; break;
        // Practice skips `STATE_INIT`, so it runs without waiting for `timeEnabled`.
        case TrainingChallenge::TARGET_PASSIVE: state = STATE_PASSIVE; break;
        default: break;
    }
}

void TrainingController::Tick() {
    if (HXStage::IsPaused()) return;
    switch (state) {
        case STATE_INIT:
            if (HXStage::timeEnabled) Start();
            break;
        case STATE_ACTIVE: ShowScore(); break;
        case STATE_COMPLETE: Finish(); break;
        case STATE_PASSIVE: RunPassive(); break;
        default: break;
    }
    if (dodgeballTextTimer > 0) {
        dodgeballTextTimer -= HXStage::deltaTime;
        if (dodgeballTextTimer <= 0 && hudDodgeballText) hudDodgeballText->GetTextMesh()->SetText("");
    }
}

void TrainingController::Start() {
    const Ref<Object> parent = stageHud ? stageHud->object : Ref<Object>();
    switch (currentChallenge) {
        case TrainingChallenge::TARGET_SLOW:
        case TrainingChallenge::DODGEBALL:
            if (hudRound) hudGoal = Instantiate(hudRound, {.parent = parent});
            if (hudDodgeball) {
                hudDodgeballText =
                    Instantiate(hudDodgeball, {.parent = parent})->GetInChildren<MenuText>(Inactive::Include);
            }
            break;
        case TrainingChallenge::TARGET_FAST:
            if (hudTargets) hudGoal = Instantiate(hudTargets, {.parent = parent});
            break;
        default: break;
    }
    if (hudGoal) {
        hudGoal->SetActive(true);
        hudGoalText = hudGoal->GetInChildren<MenuText>(Inactive::Include);
    }
    state = STATE_ACTIVE;
}

void TrainingController::ShowScore() {
    int score = 0;
    switch (currentChallenge) {
        case TrainingChallenge::DODGEBALL:
            DodgeballUpdate();
            score = dodgeballScore;
            break;
        case TrainingChallenge::TARGET_FAST:
            TargetUpdate();
            score = targetsDestroyed;
            break;
        case TrainingChallenge::TARGET_SLOW:
            TargetUpdate();
            score = currentRound;
            break;
        default: break;
    }
    if (!hudGoalText) return;
    hudGoalText->GetTextMesh()->SetText(
        fmt::format("{}{}/{}", hudGoalText->paragraph[Challenge()], score, Goal()));
}

// A moment after the last target or ball, the hero strikes a pose and the results come up.
void TrainingController::Finish() {
    // A round opened just before the win still gets its chains started. Inside the window
    // `TargetUpdate` returns ahead of its goal checks, so it can't call `Complete` a second time.
    if (roundTimer < WindowTicks()) TargetUpdate();
    // Once the timer has reached 60 this returns, so the results open and the crystals are paid a
    // single time.
    if (genericTimer >= kCelebrationTicks) return;
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kCelebrationTicks) return;
    if (stageHud && stageHud->targetPlayer) stageHud->targetPlayer->Hold(HXPlayer::HoldFor::Victory);
    Destroy(hudGoal);
    if (!resultsMenu) return;
    const int id = Challenge() + CHALLENGE_OFFSET;
    const Ref<HXResultsMenu> results =
        OpenChallengeResults({.stageHud = stageHud, .resultsMenu = resultsMenu, .challengeID = id});
    results->sourceScene = HXStage::currentStage->returnScene;
    results->sourceIsHub = true;
    results->showExtraOptions = true;
    if (stageHud && stageHud->targetPlayer) stageHud->targetPlayer->totalCrystals += ChallengeReward(id);
}

void TrainingController::Complete() {
    state = STATE_COMPLETE;
    // The timer may still hold a round's time or a ball's wait, and `Finish` needs it at 0 to
    // count the full 60 ticks.
    genericTimer = 0;
    HXStage::timeEnabled = false;
    HXAudio::FadeMusic(kMusicFade);
    HXAudio::PlaySfx(sfxComplete);
}

void TrainingController::RunPassive() {
    // Set anew each tick, since `NextRound` inside `TargetUpdate` raises it, and ahead of the
    // call, since `ArmChain` reads it there.
    currentRound = kPassiveRound;
    TargetUpdate();
    for (int chain = 0; chain < chains.Count(); ++chain) {
        const int first = chain * targetsPerChain;
        // Only a chain at rest is asked to swing again; the next `TargetUpdate` takes it off 0, so
        // the sound isn't repeated during the swing.
        if (currentAngle[chain] != 0 || first + 1 >= targets.Count()) continue;
        const auto down = [&](int target) { return targets[target]->state == &TrainingTarget::State_Death; };
        if (!down(first) || !down(first + 1)) continue;
        chainActivation[chain] = true;
        HXAudio::PlaySfx(sfxChain);
    }
}

float TrainingController::WindowTicks() const {
    // One turn for each chain and one spare: 3 chains at 10 ticks give 40.
    return chainTimeSpacing * static_cast<float>(1 + chains.Count());
}

// Chains swing in turn: each carries its targets down out of reach, changes them, and brings the new ones
// down from above to where they hang.
void TrainingController::TargetUpdate() {
    for (int chain = 0; chain < chains.Count(); ++chain) SwingChain(chain);

    const float window = WindowTicks();
    if (roundTimer < window) {
        roundTimer += HXStage::deltaTime;
        for (int turn = 0; turn < shuffleList.Count(); ++turn) {
            const float from = chainTimeSpacing * static_cast<float>(turn);
            // The flag is set on every tick of a chain's turn. At 2 degrees a tick a swing takes
            // about 45 ticks, so a turn of 10 is over before the chain is back at 0; a turn longer
            // than a swing would start it twice.
            if (roundTimer >= from && roundTimer < from + chainTimeSpacing)
                chainActivation[shuffleList[turn]] = true;
        }
        return;
    }
    if (roundTimeLimit > 0) genericTimer += HXStage::deltaTime;
    if (RoundIsOver()) {
        // Tested before `NextRound`, so round 10 must be cleared, not only reached.
        if (currentChallenge == TrainingChallenge::TARGET_SLOW && currentRound >= kGoals[0]) {
            Complete();
            return;
        }
        NextRound();
    }
    if (currentChallenge == TrainingChallenge::TARGET_FAST && targetsDestroyed >= kGoals[1]) Complete();
}

void TrainingController::SwingChain(int chain) {
    float& angle = currentAngle[chain];
    // Exactly 0 means at rest. The flag is needed only to leave it: a chain in mid-swing carries
    // on by itself, and `Min` below lands it on 0 exactly.
    if (!chainActivation[chain] && angle == 0) return;
    chainActivation[chain] = false;
    const float step = moveSpeed * HXStage::deltaTime;
    angle = angle < 0 ? Min(angle + step, 0.0f) : angle + step;

    const int first = chain * targetsPerChain;
    if (first >= targets.Count()) return;
    const float before = targets[first]->position.y;
    // With a height of 400, 45 degrees give a drop of about 117 pixels. Positive angles put the
    // targets that far below their places, negative ones as far above.
    const float drop = chainHeight * (1 - CosDeg(angle));
    for (int target = first; target < Min(first + targetsPerChain, targets.Count()); ++target) {
        TrainingTarget& hung = *targets[target];
        hung.position.y = targetOffset[target].y + (angle >= 0 ? -drop : drop);
        hung.object->SetPosition(Vec2(hung.position));
    }
    float& offset = chainOffset[chain];
    // The chain follows the first target's movement. Its picture repeats every 64 pixels, so
    // shifting it by one link doesn't show.
    offset += targets[first]->position.y - before;
    if (offset >= kLinkHeight) offset -= kLinkHeight;
    if (offset < 0) offset += kLinkHeight;
    const Vec3 at = chains[chain]->Position();
    chains[chain]->SetPosition(at.x, chainStart + offset, at.z);

    if (angle >= kSwapAngle) {
        angle -= 2 * kSwapAngle;
        offset -= chainHeight;
        ArmChain(chain);
    }
}

// Which of a chain's targets come back, and how: one picked at random, now and then none (on alternate
// chains in the first rounds of each six), every one in some rounds, and later a shield beside the pick.
void TrainingController::ArmChain(int chain) {
    const int round = currentRound;
    // This relies on `Random::Int` leaving out its upper bound: 0 or 1 picks a slot, and
    // `targetsPerChain` itself stands for no pick.
    int picked = Random::Int(0, targetsPerChain);
    if (round % 6 <= 2 && round % 2 == chain % 2) picked = targetsPerChain;
    // Round 1 leaves odd chains empty and gives even ones a single target; round 2 leaves even
    // chains empty and gives odd ones both.
    const bool everyOne = round % 4 == 2 && picked < targetsPerChain;
    const bool shielded = round > 3 && round % 3 == 2;
    for (int slot = 0; slot < targetsPerChain; ++slot) {
        const int index = chain * targetsPerChain + slot;
        if (index >= targets.Count()) break;
        TrainingTarget& target = *targets[index];
        // Down by default, so a slot that isn't armed counts as cleared in `RoundIsOver`.
        target.state = &TrainingTarget::State_Death;
        // In round 5 a pick of 1 shields slot 0 and arms slot 1, while a pick of 0 arms slot 0
        // with no shield. In round 8 an even chain has no pick, so slot 1 hangs alone, shielded.
        if (shielded && slot == picked - 1) {
            target.ArmShielded();
        } else if (slot == picked || everyOne) {
            target.ArmNormal();
        }
    }
}

bool TrainingController::RoundIsOver() const {
    if (roundTimeLimit > 0 && genericTimer >= roundTimeLimit) return true;
    for (const Ref<TrainingTarget>& target : targets) {
        if (target->state != &TrainingTarget::State_Death && !target->IsShielded()) return false;
    }
    return true;
}

void TrainingController::NextRound() {
    roundTimer = 0;
    genericTimer = 0;
    ++currentRound;
    activatedTargets = 0;
    for (int position = 0; position < shuffleList.Count(); ++position) {
        // Each place swaps with itself or a later one, so the list keeps every chain once and none
        // loses its turn.
        std::swap(shuffleList[position], shuffleList[Random::Int(position, shuffleList.Count())]);
    }
    HXAudio::PlaySfx(sfxChain);
}

// Dodgeball.

void TrainingController::DodgeballUpdate() {
    genericTimer += HXStage::deltaTime;
    // The timer stays below 0 while a gap runs and begins at 0, so the first ball comes at once.
    // Subtracting the gap instead of resetting the timer keeps the fraction left over.
    if (genericTimer >= 0) ThrowBall();
    ScoreBalls();
    ScoreGuard();
    ScoreHit();
    // The goal is tested last, so a hit on the same tick can still take the score back below 1000.
    if (dodgeballScore >= kGoals[2]) Complete();
}

void TrainingController::ThrowBall() {
    const float interval = Max(kSlowestThrow - 0.1f * static_cast<float>(dodgeballScore), kFastestThrow);
    // `std::sin` takes a tenth of the angle as radians: at score 0 and angle 30 the gap is 80 * (1
    // - 0.3 * sin 3), about 76.6 ticks.
    genericTimer -= Max(interval * (1 - kThrowSwing * std::sin(0.1f * dodgeballAngle)), kQuickestGap);
    const Vec2 from(dodgeballStartPoint->Position());
    const float lift = Random::Float(0, dodgeballSpawnHeight);
    if (const Ref<MacerBall> ball = MacerBall::Spawn(from + Vec2(0, lift))) {
        ball->parentObject = nullptr;
        // The aim repeats after twelve balls: 135 degrees at angle 0, 105 at 90 and 165 at 270.
        ball->velocity = Direction(kThrowAngle - kThrowSpread * SinDeg(dodgeballAngle)) * dodgeballVelocity;
        ball->explodeTimer = kBallFuse;
        ball->state = &MacerBall::State_Bouncing;
    }
    dodgeballAngle += kAngleStep;
    if (dodgeballAngle >= 360) dodgeballAngle -= 360;
}

void TrainingController::ScoreBalls() {
    if (!MacerBall::IsRegistered()) return;
    const float end = dodgeballEndPoint->Position().x;
    const float start = dodgeballStartPoint->Position().x;
    for (MacerBall& ball : MacerBall::Active()) {
        const bool live = ball.state == &MacerBall::State_Bouncing && ball.explodeTimer > 0;
        // Balls are thrown towards lower x. Ending the fuse makes the ball no longer live, so its
        // passing pays once; one that goes back beyond the start is ended without points.
        if (live && ball.position.x < end) {
            ball.explodeTimer = 0;
            dodgeballScore += kPassPoints;
        } else if (live && ball.position.x > start) {
            ball.explodeTimer = 0;
        }
        // Tested apart from the passing, so one ball can earn both on the same tick; clearing the
        // flag pays each block once.
        if (ball.shieldCollision) {
            ball.shieldCollision = false;
            dodgeballScore += kPassPoints;
        }
    }
}

void TrainingController::ScoreGuard() {
    const Ref<HXPlayer> hero = stageHud ? stageHud->targetPlayer : Ref<HXPlayer>();
    if (!hero) return;
    // `guardFlag` holds until the effect ends, so a guard pays on its first tick alone.
    if (hero->guardEffectFlag && !guardFlag) {
        guardFlag = true;
        // A guard time of 30 gives 14; 25 gives 4, raised to 5; 38 or more gives 30.
        const int bonus =
            Min(Max(kLeastGuard, 2 * static_cast<int>(std::trunc(hero->guardTime)) - 46), kMostGuard);
        dodgeballScore += bonus;
        Say(kGuardParagraph, bonus);
    } else if (!hero->guardEffectFlag) {
        guardFlag = false;
    }
}

void TrainingController::ScoreHit() {
    const Ref<HXPlayer> hero = stageHud ? stageHud->targetPlayer : Ref<HXPlayer>();
    // Any loss of health costs the same, whatever its size; the refill keeps the next tick from
    // counting it again.
    if (!hero || hero->health >= hero->healthMax) return;
    hero->health = hero->healthMax;
    dodgeballScore = Max(dodgeballScore - kHitCost, 0);
    Say(kHitParagraph, kHitCost);
}

void TrainingController::Say(int paragraph, int amount) {
    if (!hudDodgeballText) return;
    hudDodgeballText->GetTextMesh()->SetText(
        fmt::format("{}{}", hudDodgeballText->paragraph[paragraph], amount));
    dodgeballTextTimer = kMessageTicks;
}

}  // namespace headlong
