/*
 * Takes the boss from its wait above the arena, through its drop and its round of moves, to its
 * defeat or its flight away. `state` points at the method that runs the current move, and
 * State_Appear is the hub: each move returns there, the running clip is played out, and
 * `nextAction` picks what follows. `genericTimer` is shared by these states, so whichever hands
 * over must leave it at the value that the next one expects. SetUp has to build the chains and
 * size the lance arrays before a lance is thrown.
 */
#include "game/bosses/ruvude/ruvude.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFallSpeed = 20;  ///< Of its drop into the arena, and of its flight away.
constexpr float kLandingShake = 15;
constexpr float kLanceShake = 5;
constexpr float kRetreatInvincibility = 600;
constexpr Vec3 kBurstScale{3, 0.5f, 1};

}  // namespace

DESCRIBE_RECORD(RuvudeBlade) {
    FIELDS(parent, hitboxLeftEdge, hitboxRightEdge, hitboxTopEdge, hitboxBottomEdge, regularAngle,
           desperationAngle);
}

DESCRIBE_CLASS(Ruvude, BossBase) {
    FIELDS(skipIntro, extraAttacks, engageRange, activationPointCyclingRange, walkRange, startYOffset,
           walkSpeed, walkDuration, lanceDuration, jumpSpeed, walkWhileLancing, retreatAtDesperationAttack,
           nextJump);
    FIELDS(activationPoint, lance, lanceSprites, wingTip, head, flameAnimator, chainFireAnimator,
           flameGravityA, flameGravityB, lanceSpeed, lanceDistance, pfChain, sfxShoot, sfxFlame, sfxFireSpin,
           sfxDash);
    EVENTS(Movement, BackMovement, WallCheck, LookAtPlayer, SetDirection, Shockwave, Action_FireSpin,
           CreateWarning);
}

// The chain fire starts three links from the head, so a shorter lance would have none to start on.
void Ruvude::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (lanceDistance < kShortestLance)
        where.Report(fmt::format("`lanceDistance` must be at least {} for its chain fire", kShortestLance));
    if (!head) where.Report("it needs its `head`, the only part that can be hurt");
    if (lance.Count() > 0 && !pfChain) where.Report("its lances need a `pfChain` link");
    // Having no tips is allowed, and it then marches without flames; one or two are reported,
    // because the march reads indices 0 and 2.
    if (wingTip.Count() > 0 && wingTip.Count() < 3)
        where.Report("it sprays from its first and third `wingTip`");
    for (const RuvudeBlade& blade : lance) {
        if (!blade.parent) where.Report("each lance needs its head as `parent`");
    }
}

int Ruvude::Links() const {
    // The cast drops the remainder: at 16 pixels a link, a distance of 64 gives 4 links, and so
    // does 70. The chain fire counts its starting link from the same number.
    return static_cast<int>(lanceDistance / kChainLink);
}

// Records the authored layout before a move changes it: the rest height of each wing tip, the
// offset of each lance head and the angle of each aim. Later moves work from these records rather
// than from the current pose, so errors do not add up.
void Ruvude::SetUp() {
    if (!childWeakpoint) childWeakpoint = head;
    savedSprites.resize(lanceSprites.Count());
    lanceAnglesOriginal.resize(lance.Count());
    startPositionReceived = true;
    UpdateTransform();
    wingTipOffset.clear();
    for (const Ref<Object>& tip : wingTip) wingTipOffset.push_back(tip ? tip->LocalPosition().y : 0);
    for (int i = 0; i < lance.Count(); ++i) {
        RuvudeBlade& blade = lance[i];
        blade.origin = blade.parent ? Vec2(blade.parent->xOffset, blade.parent->yOffset) : Vec2();
        if (blade.parent) blade.parent->parentObject = this;
        lanceAnglesOriginal[i] = blade.regularAngle;
        blade.chain.clear();
        for (int j = 0; j < Links(); ++j) {
            const Ref<HXChildSprite> link = ChildSpriteOf(pfChain, *this);
            if (!link) continue;
            link->zOffset = 1 + 0.1f * static_cast<float>(j);
            blade.chain.push_back(link);
        }
    }
    hbAttack.resize(lance.Count());
    retreatShockwaveRequested = false;
    // Without an intro, the bounds, the health and the first state are set here and the body stays
    // where it stands. Otherwise it is lifted to its waiting height, and EnterFight sets the
    // bounds.
    if (skipIntro) {
        leftBoundary = position.x + walkRange.left;
        rightBoundary = position.x + walkRange.right;
        bossActivated = true;
        activationMode = ALWAYS_ACTIVE;
        health = startHealth;
        state = &Ruvude::State_Dash;
        HideChains();
    } else {
        position.y += startYOffset;
        UpdateTransform();
    }
}

void Ruvude::HideChains() {
    for (RuvudeBlade& blade : lance) {
        for (const Ref<HXChildSprite>& link : blade.chain) {
            if (link && link->childSprite) link->childSprite->SetEnabled(false);
        }
    }
}

// Refused once the fight is on, so that health already lost is not given back; the result tells
// the caller which it was. With `skipIntro`, SetUp marks the boss as activated, so an override has
// to come before that.
bool Ruvude::OverrideStartHealth(float newStartHealth, float newHealthToFlinch) {
    if (bossActivated) return false;
    healthToFlinch = newHealthToFlinch;
    health = newStartHealth;
    startHealth = newStartHealth;
    return true;
}

void Ruvude::Tick() {
    // The clip event just raises the flag, and the burst waits here until the stage has its
    // objects registered. Several requests before then still give one burst.
    if (HXStage::objectsRegistered && retreatShockwaveRequested) ShockwaveBurst();
    BossBase::Tick();
}

void Ruvude::ShockwaveBurst() {
    retreatShockwaveRequested = false;
    const float side = FacingRight() ? halfWidth : -halfWidth;
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(position + Vec2(side, -halfHeight)))
        burst->SetScale(kBurstScale);
}

// Strictly inside, so that a hero on its edge does not wake it.
bool Ruvude::ReadyToFight() const {
    const Vec2 at = targetPlayer->position;
    return at.x > start.x + engageRange.left && at.x < start.x + engageRange.right &&
           at.y > start.y + engageRange.bottom && at.y < start.y + engageRange.top;
}

void Ruvude::WhileWaiting() {
    // ReadyToFight reads `targetPlayer` without a check of its own, so the null test has to stay
    // first.
    if (!targetPlayer || ReadyToFight()) return;
    MoveOnToTheNextPlace();
}

// It keeps ahead of a hero who has got past it, until its last place.
void Ruvude::MoveOnToTheNextPlace() {
    if (currentActivationPoint >= activationPoint.Count()) return;
    if (targetPlayer->position.x <= position.x + activationPointCyclingRange) return;
    const Vec2 next = activationPoint[currentActivationPoint];
    // `start` moves by the same step as the body, which keeps the height between them. From a body
    // at (0, 300) with `start` at (0, 0), a next place of (800, 300) puts `start` at (800, 0).
    start += next - position;
    position = next;
    UpdateTransform();
    ++currentActivationPoint;
}

void Ruvude::EnterFight() {
    // Taken now and not in SetUp, since the boss may have moved on to other places while it
    // waited.
    leftBoundary = position.x + walkRange.left;
    rightBoundary = position.x + walkRange.right;
    position.y = start.y + startYOffset;
    if (animator) animator->Play("Falling");
    state = &Ruvude::State_Falling;
    HideChains();
}

void Ruvude::State_Falling() {
    // The clamp lands it exactly on `start.y`: from 15 above, a step of 20 would end 5 below the
    // deck.
    position.y = Max(position.y - kFallSpeed * HXStage::deltaTime, start.y);
    if (position.y <= start.y) {
        ScreenShake(kLandingShake);
        if (animator) animator->Play("Appear");
        state = &Ruvude::State_Appear;
        if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    }
    if (animator) animator->speed = 1;
    ShaderUpdate();
}

// Between its moves: it finishes the clip of the last one, then starts the next.
void Ruvude::State_Appear() {
    StepAlongTheDeck();
    genericTimer += HXStage::deltaTime;
    // The floor of five ticks keeps a move from ending at once if the clip time already reads 1 on
    // entry.
    if (genericTimer > kMinimumTicks && (!animator || animator->NormalizedTime() >= 1)) {
        genericTimer = 0;
        ChooseNextMove();
    }
    ShiftToDesperationAngles();
    // Runs after the choice of a move, so a retreat that is due replaces the move just chosen and
    // stows lances that were just loaded.
    BeginRetreatIfDue();
    FollowTheHitStop(!(animator && animator->IsPlaying("Flip")));
    InteractWithObjects();
    ShaderUpdate();
}

// `nextAction` goes 0, 1, 2 and back to 0. A march adds a somersault of its own at its end, so
// with marches alone the round is march, somersault, lances, somersault; a charge goes straight on
// to the lances.
void Ruvude::ChooseNextMove() {
    switch (nextAction) {
        case 2:
            Somersault();
            state = &Ruvude::State_Appear;
            nextAction = 0;
            break;
        case 1:
            // It stands to throw.
            groundVel = 0;
            if (animator) animator->Play("Shoot");
            ScreenShake(kLanceShake);
            LoadNextLance();
            // At its last stand two lances go out in one throw. With a single lance this marks the
            // same one again, and the loop below still prepares it once.
            if (AtItsLastStand()) LoadNextLance();
            for (int i = 0; i < lance.Count(); ++i) {
                if (lance[i].loaded) PrepareLance(i);
            }
            genericTimer = 0;
            state = &Ruvude::State_Shooting;
            nextAction = 2;
            HXAudio::PlaySfx(sfxShoot);
            break;
        default:
            if (extraAttack == 1) {
                state = &Ruvude::State_Dash;
                HXAudio::PlaySfx(sfxDash);
            } else {
                state = &Ruvude::State_Walking;
                HXAudio::PlaySfx(sfxFlame);
            }
            // Flips between 0 and 1 after the choice, so the first is a march, the second a
            // charge, the third a march again.
            if (extraAttacks) extraAttack = (extraAttack + 1) % 2;
            nextAction = 1;
            break;
    }
}

void Ruvude::Somersault() {
    // The side changes with each jump: at a `jumpSpeed` of 6 and `nextJump` of -1 it goes at -6,
    // and the next time at 6. Clearing `playAudio` lets the fire spin roar once more.
    groundVel = jumpSpeed * static_cast<float>(nextJump);
    nextJump = -nextJump;
    if (animator) animator->Play("Flip");
    playAudio = false;
}

void Ruvude::LoadNextLance() {
    if (lance.Count() == 0) return;
    lance[nextLance].loaded = true;
    nextLance = (nextLance + 1) % lance.Count();
}

void Ruvude::ShiftToDesperationAngles() {
    // Done once, when health reaches the last stand. It overwrites the stored aims, so later
    // throws use the new angles, and it turns the heads too, so a lance prepared earlier in this
    // same tick flies out correctly aimed.
    if (desperationBladeAnglesShifted || !AtItsLastStand()) return;
    const float s = Facing();
    for (int i = 0; i < lance.Count(); ++i) {
        const RuvudeBlade& blade = lance[i];
        lanceAnglesOriginal[i] = blade.desperationAngle;
        if (blade.parent) blade.parent->angle = s * blade.desperationAngle;
        if (i < lanceSprites.Count() && lanceSprites[i])
            lanceSprites[i]->object->SetLocalAngle(blade.desperationAngle);
    }
    desperationBladeAnglesShifted = true;
}

// Asked from State_Appear and State_Walking, so a throw or a charge under way is finished first.
// Zeroing the timer gives the retreat clip its full time before the boss rises.
bool Ruvude::BeginRetreatIfDue() {
    if (!retreatAtDesperationAttack || !AtItsLastStand()) return false;
    if (head) head->RemoveHealthDrain();
    StowLances();
    if (animator) animator->Play("Retreat");
    state = &Ruvude::State_Retreat;
    genericTimer = 0;
    return true;
}

void Ruvude::FollowTheHitStop(bool canFreeze) {
    if (animator) animator->speed = canFreeze && HeldByAHit() ? 0 : 1;
}

// At its last stand, on its way out, its head stays shut until it has gone.
void Ruvude::OnFlinch() {
    if (!head || !retreatAtDesperationAttack || !AtItsLastStand()) return;
    // Set at the blow itself, because the retreat may not begin until the current move is over.
    head->invincibility = kRetreatInvincibility;
    head->RemoveHealthDrain();
}

void Ruvude::OnKnockOut() {
    StowLances();
    HideChains();
    // Fought from its first tick, it goes down at the speed of the fight.
    if (skipIntro && gscrSlowdownOnKO) {
        HXStage::ResetRequestGameSpeedChange(gscrSlowdownOnKO);
        gscrSlowdownOnKO = nullptr;
    }
}

// It flies back up to where it waited, and away.
void Ruvude::State_Retreat() {
    if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->MoveOut();
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kMinimumTicks && (!animator || animator->NormalizedTime() >= 1)) {
        position.y += kFallSpeed * HXStage::deltaTime;
        // The way out ends at the height from which it fell. It is destroyed here without passing
        // through LeaveReward, so it drops no card.
        if (position.y >= start.y + startYOffset) {
            HXStage::DestroyStageObject(this);
            return;
        }
    }
    if (animator) animator->speed = 1;
    ShaderUpdate();
}

void Ruvude::WhileDying() {
    if (animator) {
        animator->Play("Defeated");
        // A hit may have left the clip frozen at speed 0, and the defeat would then never play.
        animator->speed = 1;
    }
}

// Its card stays where it fell; without its music, as a fight that the stage goes on from, it leaves none.
void Ruvude::LeaveReward() {
    if (bgmBoss && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position)) card->targetPosition = position;
    }
    Shade::Spawn(position);
    HXStage::DestroyStageObject(this);
}

void Ruvude::Movement(float distance) {
    // Takes effect when it walks the way it faces, and BackMovement when it walks backward, so a
    // step goes to one of the two. Walking left and facing left, a distance of 4 at a `walkSpeed`
    // of 1.5 gives a `groundVel` of -6.
    if ((walkDirection > 0) == FacingRight()) groundVel = walkDirection * distance * walkSpeed;
}

void Ruvude::BackMovement(float distance) {
    if ((walkDirection < 0) == FacingRight()) groundVel = walkDirection * distance * walkSpeed;
}

void Ruvude::WallCheck() {
    if (!bossActivated) return;
    // Sets the direction back inward instead of reversing it, so repeated calls while it is still
    // outside do not make it waver.
    if (position.x < leftBoundary) walkDirection = 1;
    if (position.x > rightBoundary) walkDirection = -1;
}

void Ruvude::LookAtPlayer() {
    if (targetPlayer) direction = targetPlayer->position.x > position.x ? FACING_RIGHT : FACING_LEFT;
}

void Ruvude::SetDirection() {
    // Looks ten steps ahead and faces the middle from there. With `start.x` at 0, a body at 50
    // moving at -6 will be at -10, so it already turns right.
    direction = position.x + 10 * groundVel < start.x ? FACING_RIGHT : FACING_LEFT;
}

}  // namespace headlong
