/*
 * Runs the fight with the rolling train machine as a loop of states: a rest, a choice of attack,
 * then the laser or the missiles, and back to the rest. Every one of these states ends in
 * FightStep, which handles hits, the roof, the drill, the flame jets and the rolling, so those go
 * on whatever the attack. The attacks and the moving parts come from DiravidBase. `genericTimer`
 * is shared by the rest and both attacks, so each must hand it on at the value the next one
 * expects.
 */
#include "game/bosses/diravid/diravid.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/items/projectiles/projectile_emitter.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/backgrounds/background_scrolling.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/ph/ph_drill_ride.hpp"

namespace headlong {
namespace {

/// Pixels per tick at which a hero who lands on its roof is thrown off it, over its face onto the road ahead:
/// the car behind its face is armour, and from up there she meets only its rockets and the roadside guns.
constexpr Vec2 kRoofThrow{10, 6};

// The rest ends once the timer passes 30. Starting from -120, the first one lasts about 150 ticks;
// after an attack, which leaves the timer at 0, it lasts about 30.
constexpr float kIntroTicks = -120;
constexpr float kRestTicks = 30;
constexpr float kWheelSpeed = 35;  ///< Degrees per tick.
constexpr float kBobSpeed = 75;
constexpr float kDrillReady = 30;  ///< Ticks of the hero ahead before the jaw opens.
constexpr float kDrillCycle = 120;
constexpr float kRollAccel = 0.1f;
constexpr float kRollTop = 6;
constexpr float kRunDown = 0.0125f;  ///< Of the fight's speed, per tick of its death: 80 ticks to rest.
constexpr Vec2 kDrillWarning{64, 64};
constexpr float kDrillWarningTicks = 120;

}  // namespace

DESCRIBE_CLASS(Diravid, DiravidBase) {
    FIELDS(trainLength, backgroundScroller, spriteScrollers, conveyor, spriteScrollSpeed, conveyorSpeed);
}

void Diravid::SetUp() {
    SetUpMachinery();
    for (const Ref<SpriteScroller>& scroller : spriteScrollers) {
        if (scroller) scroller->speed.x = spriteScrollSpeed;
    }
    if (conveyor) conveyor->pushSpeed = conveyorSpeed;
    // It carries its drill, which follows it but keeps its own pose in the world.
    if (drill) {
        drill->parent = this;
        drill->object->SetParent(nullptr, Keep::WorldPose);
    }
}

void Diravid::MoveParts() {
    LookAtTarget(1);
    // A drill that has been switched off comes back the next time the parts move, except during
    // the death.
    if (drill && !drill->object->IsActive() && state != &BossBase::State_Death)
        drill->object->SetActive(true);
    AnimateJaw();
    TurnWheels(kWheelSpeed * HXStage::deltaTime);
    // The jaw and the wheels stop by their own tests, but recoil and bobbing have none and must be
    // cut off here.
    if (isDismantled) return;
    RecoverCannon();
    Bob(kBobSpeed * HXStage::deltaTime);
}

bool Diravid::ReadyToFight() const {
    // Reads the target without a test, so one must be set before this is called.
    const float x = targetPlayer->position.x;
    return x > position.x - trainLength - kBehind && x < position.x + kAhead;
}

void Diravid::EnterFight() {
    genericTimer = kIntroTicks;
    state = &Diravid::State_Intro;
}

void Diravid::FightStep() {
    InteractWithObjects();
    // Read after InteractWithObjects, so a death that begins there already skips the roof, drill,
    // flames and rolling in this step.
    if (state == &BossBase::State_Death) {
        ShaderUpdateEyelid();
        return;
    }
    // At rest in the jaw the drill has no active hitbox.
    if (drill && drill->state == &PHDrillRide::State_Default) drill->hbAttack.enabled = false;
    ThrowOffTheRoof(kRoofThrow);
    LaunchDrill();
    RunFlameJets();
    RollAlong();
    ShaderUpdateEyelid();
}

void Diravid::State_Intro() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kRestTicks) state = &Diravid::State_SelectAttack;
    FightStep();
}

void Diravid::State_SelectAttack() {
    // A hero 200 pixels or more behind its position draws no attack: the state waits here, with
    // the rest of the fight still running.
    if (targetPlayer && targetPlayer->position.x > position.x - kAttackReach) {
        genericTimer = 0;
        if (nextAttack != 0) {
            state = &Diravid::State_Missile;
            nextAttack = 0;
        } else {
            state = &Diravid::State_Laser;
            nextAttack = 1;
        }
    }
    FightStep();
}

void Diravid::State_Laser() {
    // The next state is set before FightStep. The other way round, it could overwrite a
    // State_Death that sets in during the step.
    if (RunLaser()) state = &Diravid::State_Intro;
    FightStep();
}

void Diravid::State_Missile() {
    if (RunMissiles(true)) state = &Diravid::State_Intro;
    FightStep();
}

void Diravid::LaunchDrill() {
    if (!drill) return;
    const bool idle = drill->state == &PHDrillRide::State_Default;
    // The count to 30 runs only with the drill at rest and the hero ahead. It pauses, without
    // going back, when the hero drops behind, and once it is full the cycle runs on to 120
    // regardless.
    if (idle && targetPlayer && targetPlayer->position.x > position.x && jawTimer < kDrillReady) {
        jawTimer += HXStage::deltaTime;
        return;
    }
    if (jawTimer < kDrillReady) return;
    jawTimer += HXStage::deltaTime;
    // Put back each tick, because the drill is no child of the machine and would be left behind as
    // it rolls.
    if (idle) drill->ResetPosition();
    if (jawTimer < kDrillCycle) {
        openJaw = true;
        // The launch waits until AnimateJaw has brought the offset down to 0, so the drill does
        // not leave through a closed jaw.
        if (jawOffset <= 0 && idle) {
            drill->ResetPosition();
            drill->state = &PHDrillRide::State_Projectile;
            // Half of the machine's speed is added: 11 when it rolls forward at 6, 5 when it falls
            // back at 6.
            drill->projectileSpeed = 8 + velocity.x / 2;
            AttackWarning{.parent = drill->object,
                          .size = kDrillWarning,
                          .ticks = kDrillWarningTicks,
                          .left = true,
                          .top = true,
                          .bottom = true}
                .Show();
        }
    } else {
        openJaw = false;
        jawTimer = 0;
    }
}

void Diravid::RollAlong() {
    const Vec2 before = position;
    const float goal = start.x + targetX;
    const float t = HXStage::deltaTime;
    if (position.x < goal) {
        velocity.x = std::min(velocity.x + kRollAccel * t, kRollTop);
        // Held at the goal, so it cannot overshoot. The next tick finds the two equal and clears
        // the speed.
        position.x = std::min(position.x + velocity.x * t, goal);
    } else if (position.x > goal) {
        velocity.x = std::max(velocity.x - kRollAccel * t, -kRollTop);
        position.x = std::max(position.x + velocity.x * t, goal);
    } else {
        velocity.x = 0;
    }
    // Passes on the distance really moved, after the clamp, so riders do not slide on the last
    // step.
    CarryPlayers(position - before);
}

void Diravid::OnFlinch() {
    // The jets stay quiet until the timer passes 25, so -60 gives about 85 ticks without flames.
    flameTimer = -60;
    if (targetX != 0) {
        targetX = 0;
        for (const Ref<ProjectileEmitter>& emitter : emitters) {
            if (emitter) emitter->object->SetActive(true);
        }
    } else {
        targetX = -trainLength;
    }
}

void Diravid::OnKnockOut() {
    DiravidBase::OnKnockOut();
    if (backgroundScroller) backgroundScroller->Deactivate();
}

void Diravid::OnClimax() {
    DiravidBase::OnClimax();
    if (!parts.empty() && parts[0]) parts[0]->object->SetParent(nullptr, Keep::WorldPose);
}

void Diravid::WhileDying() {
    const float t = HXStage::deltaTime;
    flash.time = genericTimer < kBoss.marks.bigBlasts ? 2 : 4;
    for (const Ref<SpriteScroller>& scroller : spriteScrollers) {
        // The speeds are negative, so subtracting a share of them brings them up to 0: -15 gains
        // 0.1875 per tick. The cap at 0 keeps the scenery from running backwards.
        if (scroller)
            scroller->speed.x = std::min(scroller->speed.x - kRunDown * spriteScrollSpeed * t, 0.0f);
    }
    if (conveyor) conveyor->pushSpeed = std::min(conveyor->pushSpeed - kRunDown * conveyorSpeed * t, 0.0f);
}

}  // namespace headlong
