/*
 * Runs Vezar as a helper, a state machine that walks him to a goal, has him punch or pound it and
 * takes him out through the floor at the end. State_ChaseTarget is the centre: GoalX picks the
 * place, Steer turns it into input, ChooseOnGround hands over to a punch or pound, and both come
 * back to the chase. The attack states set switchSpd and targetFlashTime, which FinishFrame spends
 * through PushSwitch and FlashTarget. The states share statePhase and genericTimer, so each must
 * leave both at zero when it hands over.
 */
#include "game/rivals/vezar/helper_vezar.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/vezar/vezar_attacks.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/sa/sa_switch.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kEnemyRange = 360;
constexpr float kRestoredHealth = 350;
constexpr float kHookPunchTicks = 240;
// As long as kHookPunchTicks, so a block sparks until the punch ends; State_HookPunch then cuts
// off what is left.
constexpr float kFlashTicks = 240;
constexpr float kPoundFlash = 5;
constexpr int kPoundsToBreak = 3;
constexpr float kPoundPush = 7;
constexpr float kPoundRise = 6;
constexpr float kPoundFall = -20;
constexpr float kPoundShake = 20;
constexpr float kPoundHang = 3;
constexpr float kPoundRest = 35;
constexpr float kIntroHang = 4;
constexpr float kBreakSpeed = 8;
constexpr float kExitReach = 8;
constexpr float kLeaveWait = 20;
constexpr float kLeaveRise = -12;
constexpr float kLeaveShake = 12;
constexpr float kLeaveTicks = 200;
constexpr float kPushSoundEvery = 8;
constexpr float kPushShake = 5;
constexpr float kSparkEvery = 5;
constexpr float kTargetFlashPeriod = 7.5f;
constexpr float kSwitchEndLeeway = 0.01f;

const FillsDamageSlot<HelperVezar> check(DamageSlot::PlayerBosses, PlayerBoss::DamageCheck_PlayerBosses,
                                         RankOf(BossCharacterID::VEZAR));

}  // namespace

DESCRIBE_CLASS(HelperVezar, PlayerBoss) {
    FIELDS(mode, hbTrigger, hbTouch, useIntro, introYOffset, cutscene, targets, exitX, sentryEndRange,
           sfxPush, sfxSuperJump);
    EVENTS(Action_Shake, Action_ThrowRocks, Action_Spikes, Action_WarnSparkle);
}

void HelperVezar::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    for (const Ref<Object>& target : targets) {
        if (!target) continue;
        // PushSwitch divides by the length of `objectMoveDistance`, so a zero vector would leave
        // it without a usable scale. Empty slots and targets that are no switch have nothing to
        // check.
        const Ref<SASwitch> lever = target->Get<SASwitch>();
        if (lever && lever->objectMoveDistance == Vec2(0, 0))
            where.Report("a target switch needs an `objectMoveDistance`: his push is measured along it");
    }
}

// The state is set after Rival::Begin, so it replaces whatever the base chose. His sprite stays
// off from here until State_Default wakes him.
void HelperVezar::Begin() {
    cannotBeKilled = true;
    Rival::Begin();
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    state = &HelperVezar::State_Default;
}

// Null when the list is done, when the slot is empty and when the target carries no switch.
// Callers take null to mean that the current target is not a lever.
Ref<SASwitch> HelperVezar::TargetSwitch() const {
    if (!TargetsRemain() || !targets[currentTarget]) return nullptr;
    return targets[currentTarget]->Get<SASwitch>();
}

// His state runs twice a frame: once in its place and once more after the hero search, through hit stop too.
// He strikes only through his own work.
void HelperVezar::FinishFrame() {
    // The search comes first so that the state reads the hero found this frame. The flash and the
    // push come last, so what the state has just started takes effect at once. They run whatever
    // the state is, which lets a switch slide on after he has turned to something else.
    targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    state.Run(*this);
    FlashTarget();
    PushSwitch();
}

void HelperVezar::FlashTarget() {
    if (targetFlashTime > 0.01f) {
        targetFlashTime -= HXStage::deltaTime;
        // With ticks of 1, times of 239 to 237 leave 4 to 2 and do nothing, while 236 and 235
        // leave 1 and 0 and spark: two ticks in every five.
        if (std::fmod(targetFlashTime, kSparkEvery) <= 1) {
            HitSpark::Spawn(position + Vec2{48 * Facing() + Random::Float(-32, 32), Random::Float(-24, 24)});
            HXAudio::PlaySfx(HXAudio::SFX_HIT_MEDIUM);
        }
    } else {
        targetFlashTime = 0;
    }
    if (!TargetsRemain() || !targets[currentTarget]) return;
    // The time runs down, so each period passes through its thirds backwards: above 5 the plain
    // material is set, from 5 to 2.5 nothing is touched, below 2.5 the hit material is set. A
    // target is thus lit for the last third, and the end of the timer puts the plain material
    // back.
    const float phase = std::fmod(targetFlashTime, kTargetFlashPeriod);
    for (const Ref<Renderer>& look : targets[currentTarget]->GetAllInChildren<Renderer>()) {
        if (targetFlashTime < 0.01f || phase > 5) {
            look->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
        } else if (phase < 2.5f) {
            look->material = HXResources::material[HXResources::MATERIAL_PLAYERHIT];
        }
    }
}

// A pushed switch slides on by `switchSpd` a tick of its object, and slows.
void HelperVezar::PushSwitch() {
    const Ref<SASwitch> lever = TargetSwitch();
    // A speed no greater than one tick's slowing counts as rest. Since switchAccel is 0.11 and
    // switchDecel 0.1, one punching run at a deltaTime of 1 is enough to get a resting switch past
    // this test.
    if (!lever || switchSpd <= switchDecel) {
        switchSpd = 0;
        return;
    }
    const float before = lever->position.x;
    // switchSpd counts pixels of the moved object, so it is scaled to the lever's own travel. If
    // the lever travels 32 while its object travels 128, the ratio is 0.25 and a speed of 4 moves
    // the lever by 1 a tick.
    const float perObjectPixel = Abs(lever->switchMoveDistance) / Length(lever->objectMoveDistance);
    lever->position.x =
        Clamp(before + switchSpd * perObjectPixel * HXStage::deltaTime, lever->start.x, lever->FarEnd());
    switchSFXTimer += HXStage::deltaTime;
    if (switchSFXTimer > kPushSoundEvery) {
        switchSFXTimer -= kPushSoundEvery;
        HXAudio::PlaySfx(sfxPush);
    }
    HXCamera::Shake(kPushShake);
    lever->UpdateMoveableObject(before);
    if (Abs(lever->position.x - lever->FarEnd()) < kSwitchEndLeeway) {
        switchSpd = 0;
        // State_HookPunch counts a finished switch itself when it sees the lever at its end.
        // Counting it here as well would skip the next target.
        if (state != HXObjectState(&HelperVezar::State_HookPunch)) ++currentTarget;
    } else {
        switchSpd -= switchDecel * HXStage::deltaTime;
    }
}

// Each hit puts his health back to kRestoredHealth, so damage never adds up over several hits. He
// still flashes, which shows that the hit landed.
void HelperVezar::React() {
    switch (DamageCheck()) {
        case KILLED: activationMode = ALWAYS_ACTIVE; break;
        case DAMAGED:
            flash.Hit();
            health = kRestoredHealth;
            break;
        default: break;
    }
}

void HelperVezar::AttackStats_GroundPound() {
    SetAttack(VezarAttacks::kGroundPound);
}
void HelperVezar::AttackStats_HookPunch() {
    SetAttack(VezarAttacks::kHookPunch);
}

void HelperVezar::Action_Jump() {
    onGround = false;
    velocity.y = jumpStrength;
    HXAudio::PlaySfx(sfxJump);
}

void HelperVezar::Action_Shake(float amount) {
    HXCamera::Shake(amount);
}

// Wraps the angles into 0 to 360 and, where the range crosses zero, lifts the end and the low
// angles by a full turn. For -45 to 45 the range becomes 315 to 405: an angle of 10 turns into 370
// and is inside, 180 turns into 540 and is outside. A range of 0 to 360 wraps to a single point,
// not to the full circle.
bool HelperVezar::withinDegreeRange(float rangeStart, bool rangeStartInclusive, float rangeEnd,
                                    bool rangeEndInclusive, float checkAngle) {
    const auto wrap = [](float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); };
    float start = wrap(rangeStart), end = wrap(rangeEnd), angle = wrap(checkAngle);
    if (end < start) {
        if (angle < start) angle += 360;
        end += 360;
    }
    const bool afterStart = rangeStartInclusive ? angle >= start : angle > start;
    const bool beforeEnd = rangeEndInclusive ? angle <= end : angle < end;
    return afterStart && beforeEnd;
}

// Tests the enemy's centre against `hbTouch`, not its box, and does not mirror the box with his
// facing. An enemy on another collision layer is out of reach wherever it stands.
bool HelperVezar::TargetEnemyInAttackRange() const {
    if (!targetEnemy || targetEnemy->collisionLayer != collisionLayer) return false;
    const Vec2 p = targetEnemy->position - position;
    return p.x >= hbTouch.left && p.x <= hbTouch.right && p.y >= hbTouch.bottom && p.y <= hbTouch.top;
}

// Climbs from the collider's object through its parents, so a collider on a child counts as part
// of `root`, and so does one on `root` itself.
bool HelperVezar::InHierarchy(const Ref<Collider>& collider, const Object& root) const {
    if (!collider) return false;
    for (const Object* at = collider->object; at; at = at->Parent().Get()) {
        if (at == &root) return true;
    }
    return false;
}

// Overlap of `hbTouch` with the boxes of the object that the lever moves, not with the lever. Each
// box is taken as centred on its object. Edges that just meet count as touching: with his reach
// ending at 130 and a box beginning at 130, neither is apart.
bool HelperVezar::TouchesSwitchObject(const SASwitch& lever) const {
    if (!lever.objectToMove) return false;
    const HXHitBox reach = hbTouch;
    bool touches = false;
    for (const Ref<BoxCollider>& box : lever.objectToMove->GetAllInChildren<BoxCollider>()) {
        const Vec2 at(box->object->Position());
        const Vec2 half = box->Size() * 0.5f;
        const bool apartX =
            position.x + reach.right < at.x - half.x || position.x + reach.left > at.x + half.x;
        const bool apartY =
            position.y + reach.top < at.y - half.y || position.y + reach.bottom > at.y + half.y;
        if (!apartX && !apartY) touches = true;
    }
    return touches;
}

// Breaks or removes the object but leaves currentTarget alone; the caller must advance it, or he
// would stay on a slot whose object is gone.
void HelperVezar::DestroyTarget(Ref<Object> target) {
    if (!target) return;
    if (const Ref<HXBreakable> block = target->Get<HXBreakable>()) {
        block->Hit(kBreakSpeed * Facing());
    } else {
        Destroy(target);
    }
}

// ---- The states

void HelperVezar::State_Default() {
    // Woken by a scene, he takes the hero's side as he would in his trigger, and stays awake wherever he
    // goes.
    if (cutscene) {
        if (!targetPlayer) return;
        faction = targetPlayer->faction;
        activationMode = ALWAYS_ACTIVE;
        bossActivated = true;
        state = &HelperVezar::State_ChaseTarget;
        if (spriteRenderer) spriteRenderer->SetEnabled(true);
        return;
    }
    if (!targetPlayer) return;
    hbTrigger.enabled = true;
    for (HXPlayer& player : HXPlayer::Active()) {
        // A runner ignores heroes on his own collision layer, so only one on another layer can
        // wake him.
        if (mode == MODE_RUNNER && player.collisionLayer == collisionLayer) continue;
        const Vec2 p = player.position;
        const HXHitBox& touch = player.hbTouch;
        const bool apart = p.x + touch.right < position.x + hbTrigger.left ||
                           p.x + touch.left > position.x + hbTrigger.right ||
                           p.y + touch.top < position.y + hbTrigger.bottom ||
                           p.y + touch.bottom > position.y + hbTrigger.top;
        if (apart) continue;
        hbTrigger.enabled = false;
        faction = player.faction;
        activationMode = ALWAYS_ACTIVE;
        bossActivated = true;
        if (spriteRenderer) spriteRenderer->SetEnabled(true);
        // He is lifted first and then pounds down from there. `useIntro` stays set through that
        // pound, since State_GroundPound reads it to skip the leap and the blow on a target.
        if (useIntro) {
            position.y += introYOffset;
            state = &HelperVezar::State_GroundPound;
        } else {
            state = &HelperVezar::State_ChaseTarget;
        }
        if (mode == MODE_RUNNER && HXCamera::stageCamera)
            HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                               HXCamera::ZoomPriority_Medium);
        break;
    }
}

// Picks the x to head for, in falling order: an enemy close by on his layer, the current target,
// then his own place as a sentry or the exit. It also sets the flags that the attack states read
// later, so it has to run before ChooseOnGround.
float HelperVezar::GoalX() {
    targetEnemy = HXStage::FindNearestEnemy(*this, kEnemyRange, "");
    if (targetEnemy && targetEnemy->collisionLayer == collisionLayer) {
        targetIsEnemy = true;
        return targetEnemy->position.x;
    }
    // A switch that came to its end while his punch was winding down is done too, or he would stand at it for
    // good.
    if (const Ref<SASwitch> lever = TargetSwitch();
        lever && Abs(lever->position.x - lever->FarEnd()) < kSwitchEndLeeway) {
        switchSpd = 0;
        ++currentTarget;
    }
    if (mode == MODE_TARGETS && TargetsRemain() && targets[currentTarget]) {
        // An enemy sets targetIsEnemy alone and leaves targetIsSwitch as the last target had it.
        // Both can therefore be true at once, and State_GroundPound tests for that pair.
        targetIsEnemy = targetIsSwitch = false;
        if (const Ref<SASwitch> lever = TargetSwitch(); lever && lever->objectToMove) {
            targetIsSwitch = true;
            return lever->objectToMove->Position().x;
        }
        return targets[currentTarget]->Position().x;
    }
    return mode == MODE_SENTRY ? position.x : exitX;
}

// A sentry only turns, as no input is given. The others get input with a pixel of slack on each
// side, so at x 100 a goal of 100.5 leaves both keys up and he does not jitter around it.
void HelperVezar::Steer(float goal) {
    if (mode == MODE_SENTRY) {
        if (goal < position.x - 0.01f) direction = FACING_LEFT;
        if (goal > position.x + 0.01f) direction = FACING_RIGHT;
        return;
    }
    input.left = input.right = false;
    if (goal > position.x + 1) input.right = true;
    if (goal < position.x - 1) input.left = true;
}

// The checks run from weakest to strongest, and a later one replaces the state set by an earlier
// one. Standing on the target thus wins over a wall or an enemy and leads to a pound. A wall that
// is not the target is jumped.
void HelperVezar::ChooseOnGround() {
    if (TargetEnemyInAttackRange()) state = &HelperVezar::State_HookPunch;
    const Ref<Object> target = TargetsRemain() ? targets[currentTarget] : nullptr;
    const Ref<SASwitch> lever = TargetSwitch();
    if (colliderWall) {
        const bool wallIsTarget =
            target &&
            (lever ? lever->objectToMove && InHierarchy(colliderWall, *lever->objectToMove)
                   : colliderWall->object == target.Get() || colliderWall == target->Get<Collider>());
        if (wallIsTarget) {
            state = &HelperVezar::State_HookPunch;
        } else {
            Action_Jump();
        }
    }
    // The ground must be within 45 degrees of level, so a target whose side or underside he runs
    // along is not pounded.
    if (target && colliderGround && withinDegreeRange(-45, true, 45, true, groundAngle)) {
        const bool standsOnTarget =
            lever ? lever->objectToMove && InHierarchy(colliderGround, *lever->objectToMove)
                  : InHierarchy(colliderGround, *target);
        if (standsOnTarget) state = &HelperVezar::State_GroundPound;
    }
}

// Process360Movement may change onGround, so the choice between ground and air forces has to come
// after it.
void HelperVezar::Move() {
    Process360Movement();
    angle = groundAngle;
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
    } else {
        RotatePlayerUpright();
        MoveInAir(Steering::Obeyed);
    }
}

void HelperVezar::EndOfStep(HXObjectState was, float goal) {
    if (state != was) {
        SetAnimatorSpeeds(1);
        groundVel = 0;
        velocity.x = 0;
        input.left = input.right = false;
        direction = position.x < goal ? FACING_RIGHT : FACING_LEFT;
    }
    React();
}

void HelperVezar::State_ChaseTarget() {
    const HXObjectState was = state;
    if (onGround) {
        velocity.x = 0;
        if (Abs(groundVel) > acceleration) {
            SetPlayerAnimation("Running");
            SetAnimatorSpeeds(Abs(groundVel) / topSpeed);
        } else {
            SetPlayerAnimation("Idle");
            SetAnimatorSpeeds(1);
        }
    } else {
        groundVel = 0;
        SetPlayerAnimation("Jumping");
        SetAnimatorSpeeds(1);
    }
    const float goal = GoalX();
    Steer(goal);
    if (onGround) ChooseOnGround();
    // The leaving checks follow ChooseOnGround, so they override a punch or pound chosen in the
    // same step. A sentry leaves by distance to the hero; the others leave at the exit once
    // nothing is left to do.
    const bool done = mode == MODE_RUNNER || (mode == MODE_TARGETS && !TargetsRemain());
    if (mode == MODE_SENTRY &&
        (!targetPlayer || Length(targetPlayer->position - position) >= sentryEndRange)) {
        state = &HelperVezar::State_MyPlanetNeedsMe;
    } else if (done && Abs(position.x - exitX) < kExitReach) {
        state = &HelperVezar::State_MyPlanetNeedsMe;
    }
    Move();
    EndOfStep(was, goal);
}

// Phase 0 starts the clip, phase 1 holds the punch until time runs out or the switch is done,
// phase 2 waits for the closing clip and returns to the chase. A switch is pushed as long as he
// reaches its object; a block takes no harm until the hold ends.
void HelperVezar::State_HookPunch() {
    attackStats = &HelperVezar::AttackStats_HookPunch;
    const HXObjectState was = state;
    bool ended = false;
    if (statePhase == 0) {
        SetPlayerAnimation("HookPunch");
        genericTimer = 0;
        statePhase = 1;
    } else if (statePhase == 1) {
        const Ref<SASwitch> lever = TargetSwitch();
        // hbAttack is updated further down, so this reads the previous run's value: work on the
        // target begins one run after the fist comes out.
        if (TargetsRemain() && hbAttack.enabled) {
            if (lever) {
                if (Abs(lever->position.x - lever->FarEnd()) < kSwitchEndLeeway) {
                    ++currentTarget;
                    ended = true;
                } else if (TouchesSwitchObject(*lever)) {
                    switchSpd += switchAccel * HXStage::deltaTime;
                } else {
                    ended = true;
                }
            } else if (currentAnimation == "HookPunch" && animator->IsPlaying("HookPunch_Loop") &&
                       !targetIsEnemy && targetFlashTime <= 0.01f) {
                targetFlashTime = kFlashTicks;
            }
        }
        genericTimer += HXStage::deltaTime;
        if (genericTimer >= kHookPunchTicks) {
            ended = true;
            // Only a full hold breaks the block. The flags from the last GoalX keep a punch meant
            // for an enemy from breaking it, and a switch from being destroyed.
            if (TargetsRemain() && !targetIsEnemy && !targetIsSwitch) {
                DestroyTarget(targets[currentTarget]);
                ++currentTarget;
            }
        }
        // The fist strikes only while the punch is held out.
        hbAttack.enabled = animator->IsPlaying("HookPunch_Loop");
        // This has to follow the line that sets hbAttack, or the fist would be switched on again
        // in the run that ends the punch.
        if (ended) {
            statePhase = 2;
            genericTimer = 0;
            targetFlashTime = 0;
            groundVel = 0;
            SetPlayerAnimation("HookPunch_End");
            hbAttack.enabled = false;
        }
    } else if (ClipAt(1)) {
        statePhase = 0;
        state = &HelperVezar::State_ChaseTarget;
    }
    Move();
    EndOfStep(was, position.x + Facing());
}

// Phase 0 leaps, 1 rises, 2 hangs, 3 falls and strikes, and the last one rests before the chase
// resumes. The intro skips the leap, as he already starts in the air.
void HelperVezar::State_GroundPound() {
    attackStats = &HelperVezar::AttackStats_GroundPound;
    const HXObjectState was = state;
    switch (statePhase) {
        case 0:
            if (useIntro) {
                genericTimer = kIntroHang;
                SetPlayerAnimation("GroundPound_Loop");
            } else {
                onGround = false;
                velocity.y = kPoundRise;
                velocity.x = targetIsEnemy && targetIsSwitch ? Random::Float(7, 9) * Facing() : 0;
                SetPlayerAnimation("Jumping");
                HXAudio::PlaySfx(sfxJump);
            }
            statePhase = 1;
            break;
        case 1:
            genericTimer += HXStage::deltaTime;
            if (velocity.y <= 0) {
                genericTimer = 0;
                velocity = Vec2(0, 0);
                SetPlayerAnimation("GroundPound");
                statePhase = 2;
            }
            break;
        case 2:
            velocity = Vec2(0, 0);
            genericTimer += HXStage::deltaTime;
            if (genericTimer > kPoundHang && ClipAt(1)) {
                genericTimer = 0;
                SetPlayerAnimation("GroundPound_Loop");
                statePhase = 3;
            }
            break;
        case 3:
            if (!onGround) {
                // Set anew on each run, so gravity cannot build up and he falls at a steady 20 a
                // tick.
                velocity.y = kPoundFall;
                hbAttack.enabled = true;
                SetPlayerAnimation("GroundPound_Loop");
                break;
            }
            hbAttack.enabled = false;
            SetPlayerAnimation("GroundPound_End");
            HXCamera::Shake(kPoundShake);
            if (!useIntro) {
                const Ref<SASwitch> lever = TargetSwitch();
                if (lever) {
                    // With ticks of 1, a push of 7 that loses 0.1 a tick carries the object about
                    // 248 pixels in some 70 ticks, unless the switch reaches its end first.
                    switchSpd += kPoundPush;
                } else if (!targetIsEnemy && TargetsRemain()) {
                    // The first two pounds on a block only make it flash; the third breaks it and
                    // starts the count afresh for the next target.
                    if (++targetGPCounter >= kPoundsToBreak) {
                        DestroyTarget(targets[currentTarget]);
                        targetGPCounter = 0;
                        ++currentTarget;
                    } else {
                        targetFlashTime = kPoundFlash;
                    }
                }
            }
            genericTimer = 0;
            statePhase = 4;
            break;
        default:
            genericTimer += HXStage::deltaTime;
            if (genericTimer >= kPoundRest) {
                genericTimer = 0;
                useIntro = false;
                statePhase = 0;
                state = &HelperVezar::State_ChaseTarget;
            }
            break;
    }
    // Without movement in phase 2 gravity has no hold on him, so he hangs still until the clip is
    // over.
    if (statePhase != 2) Move();
    EndOfStep(was, position.x + Facing());
}

// He waits, is sent downwards, and is removed after kLeaveTicks. It does not go through EndOfStep,
// so it clears his speed itself.
void HelperVezar::State_MyPlanetNeedsMe() {
    if (statePhase == 0) {
        SetPlayerAnimation("GroundPound");
        velocity = Vec2(0, 0);
        groundVel = 0;
        genericTimer += HXStage::deltaTime;
        if (genericTimer >= kLeaveWait) {
            genericTimer = 0;
            statePhase = 1;
        }
    } else if (statePhase == 1) {
        if (mode == MODE_RUNNER && HXCamera::stageCamera)
            HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomDecrementedValue(),
                                               HXCamera::ZoomPriority_Medium);
        SetPlayerAnimation("GroundPound_Loop");
        onGround = false;
        velocity.y = kLeaveRise;
        HXCamera::Shake(kLeaveShake);
        HXAudio::PlaySfx(sfxSuperJump);
        statePhase = 2;
    } else {
        genericTimer += HXStage::deltaTime;
        if (genericTimer >= kLeaveTicks) {
            HXStage::DestroyStageObject(*this);
            return;
        }
    }
    // Moves him directly, without Process360Movement, so the floor does not stop him. At 12 a tick
    // for 200 ticks he drops about 2400 pixels before he is removed.
    position += velocity * HXStage::deltaTime;
    React();
}

}  // namespace headlong
