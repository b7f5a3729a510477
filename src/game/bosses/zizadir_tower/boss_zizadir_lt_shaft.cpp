// The drill through the lift floor, the fight in the shaft below it, and the fall.

#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/zizadir_tower/boss_zizadir_lt.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/vadod/warp_effects.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/bf/bf_lift_door.hpp"

namespace headlong {
namespace {

// At 3 degrees a tick the half turn from 0 to 180 takes 60 ticks while deltaTime is 1.
constexpr float kFlipTurn = 3;         ///< Degrees of the pad's turn a tick, as it flips him over it.
constexpr float kPlungeSpeed = 20;     ///< Pixels a tick, down to the floor,
constexpr float kDrillFrom = 72;       ///< from this far over it,
constexpr float kDrillSpeed = 1;       ///< then through it.
constexpr float kDrillBlastEvery = 8;  ///< Ticks.
// Less one kDrillBlastEvery this is 180, where the flip ends. The timer is cut back only once it
// is beyond 188, so it stays over 180 while he drills; a lower value could let it drop under 180
// and start the flip again.
constexpr float kDrillFirstBlast = 188;
constexpr int kDrillBlasts = 7;  ///< Blasts beyond which the floor gives.
constexpr Vec2 kFloorScatter{120, 64};
constexpr float kBreakShake = 12;
constexpr float kDescent = 23;    ///< Pixels a tick, as the pad drops to the shaft's height.
constexpr float kComeDown = 100;  ///< Pixels over the shaft's height that the hero must be below.
constexpr float kAimTicks = 30;   ///< Before a launch.
constexpr float kVolleyAimTicks = 40;
constexpr float kLaunchTurn = 5;        ///< Degrees a tick, aiming a launch,
constexpr float kVolleyTurn = 6;        ///< and aiming a volley.
constexpr Vec2 kLaunchReach{300, 200};  ///< Pixels from the pad to where a launch aims, right and left.
constexpr float kWallRunSpeed = 2;
constexpr float kWallJumpShare = 0.05f;
constexpr float kVolleyPause = 5;
constexpr float kKOGravity = 0.75f;
constexpr float kFallLimit = -24;
constexpr float kPadGravity = 0.2f;
constexpr float kPadRadius = 40;
constexpr float kBounceAt = 10, kLying = 20;  ///< Ticks after he lands.
constexpr float kBounce = 6;
constexpr float kDustRow[] = {-24, -12, 0, 12, 24};
constexpr float kDustBelow = -32;

}  // namespace

// Needs a target as well as a pad: without either the pad keeps its angle, though the timers of
// the states that call this go on.
void BossZizadirLT::RotateJumpPad(float targetAngle, float degreesPerTick) {
    if (!targetPlayer || !jumpPad) return;
    jumpPad->angle =
        WrapAngle(MoveTowardsAngle(jumpPad->angle, targetAngle, degreesPerTick * HXStage::deltaTime));
}

// The flip, the plunge and the drill.
void BossZizadirLT::State_PhaseBStart() {
    // The timer and his height choose the step. Below 180 the timer is the pad's angle and carries
    // him from under it to over it; then he plunges until he is less than 72 pixels above the
    // floor, and from there the timer only paces the blasts.
    jumpPadOffset = 0;
    if (genericTimer < 180) {
        genericTimer = Min(genericTimer + kFlipTurn * HXStage::deltaTime, 180);
        position = OnThePad();
        if (jumpPad) jumpPad->angle = genericTimer;
        if (genericTimer >= 180) {
            SetPlayerAnimation("Dash_Loop");
            direction = FACING_RIGHT;
            angle = 270;
            HXAudio::PlaySfx(sfxDash);
        }
    } else if (position.y >= groundY + kDrillFrom) {
        position.y -= kPlungeSpeed * HXStage::deltaTime;
        // The pad's middle takes the same step as he does, so the two keep their distance through
        // the plunge and the drill.
        jpos.y -= kPlungeSpeed * HXStage::deltaTime;
        if (position.y < groundY + kDrillFrom) {
            genericTimer = kDrillFirstBlast;
            HXCamera::Shake(kBreakShake);
        }
    } else {
        position.y -= kDrillSpeed * HXStage::deltaTime;
        jpos.y -= kDrillSpeed * HXStage::deltaTime;
        genericTimer += HXStage::deltaTime;
        // With deltaTime at 1, the first drilling tick takes the timer from 188 to 189, sets off a
        // blast and drops it to 181; eight ticks later it is at 189 again.
        if (genericTimer > kDrillFirstBlast) {
            genericTimer -= kDrillBlastEvery;
            const Vec2 at = bottomLift ? Vec2(bottomLift->object->Position()) : position;
            BlastAt(at + Vec2(Random::Float(-kFloorScatter.x, kFloorScatter.x),
                              Random::Float(0, kFloorScatter.y)));
        }
        // The test is strict: at a count of 7 the floor still holds, at 8 it breaks.
        if (attackCount > kDrillBlasts) BreakTheFloor();
    }
    InteractWithObjects();
    ShaderUpdate();
}

void BossZizadirLT::BreakTheFloor() {
    BreakThrough(bottomLift);
    for (Ref<Object>& other : otherObjectsToDestroyInPhaseTransition) {
        if (other) HXStage::DismantleBoss(*other);
        other = nullptr;
    }
    for (Ref<Object>& other : otherObjectsToDeactivateInPhaseTransition) {
        if (other) other->SetActive(false);
        other = nullptr;
    }
    // State_JumpPadRotate counts its aiming in genericTimer and its launches in attackCount, so
    // both must start from 0. With a count of 8 left over from the drill he would open with a
    // volley instead of two launches.
    genericTimer = 0;
    angle = 0;
    attackCount = 0;
    SetPlayerAnimation("Rolling");
    state = &BossZizadirLT::State_JumpPadRotate;
    for (const Ref<HXBaseObject>& woken : phaseBActivation) {
        if (woken) woken->activationMode = ALWAYS_ACTIVE;
    }
    for (const Ref<Object>& hidden : phaseBDeactivation) {
        if (hidden) hidden->SetActive(false);
    }
    // The lift is broken: its shutters stay shut from now on.
    if (BFLiftDoor::IsRegistered()) {
        for (BFLiftDoor& door : BFLiftDoor::Active()) door.lockDoor = true;
    }
}

void BossZizadirLT::State_JumpPadRotate() {
    hbAttack.enabled = false;
    // Without a phaseBCenter the pad's own height stands in, so there is no descent, and the hero
    // has only to be less than 100 pixels above the pad's middle.
    const float shaftY = phaseBCenter ? phaseBCenter->Position().y : jpos.y;
    // Once set, the flag holds through the shaft states, so a hero who climbs back up does not
    // halt the attacks. It may be set while the pad is still on its way down; the aiming begins
    // only when both are done.
    if (!genericFlag && targetPlayer && targetPlayer->position.y < shaftY + kComeDown) {
        genericFlag = true;
        jtarget = targetPlayer->position;
    }
    if (jpos.y > shaftY) {
        position.y -= kDescent * HXStage::deltaTime;
        jpos.y = Max(jpos.y - kDescent * HXStage::deltaTime, shaftY);
    } else if (genericFlag && jumpPad) {
        genericTimer += HXStage::deltaTime;
        jpos.y = shaftY;
        const bool right = jumpPad->direction == FACING_RIGHT;
        // A round is two launches and a volley, and the pad is turned round after each of the
        // three. Rounds therefore mirror each other: right, left, volley to the right, then left,
        // right, volley to the left.
        if (attackCount < 2) {
            // Only the height of jtarget matters to a launch. Sideways the aim is a fixed 300
            // pixels to the right of the pad or 200 to its left, whichever way the pad faces.
            const Vec2 aim = jumpPad->position + Vec2(right ? kLaunchReach.x : -kLaunchReach.y, 0);
            // State_JumpPadWarp launches at the pad's angle less 90, hence the 90 added here: an
            // aim level with him on the right gives 0 + 90 = 90, and so a heading of 0. At 5
            // degrees a tick the 31 ticks of aiming turn the pad by 155 degrees at most, and he
            // launches even if it has not come all the way round.
            RotateJumpPad(Atan2Deg(jtarget.y - position.y, aim.x - position.x) + 90, kLaunchTurn);
            if (genericTimer > kAimTicks) {
                genericTimer = 0;
                ++attackCount;
                onGround = false;
                direction = jumpPad->direction;
                if (!spinEffect) spinEffect = VadodSpin::SpawnOn(*this);
                GuardFlash::SpawnOn(*this);
                state = &BossZizadirLT::State_JumpPadWarp;
                HXAudio::PlaySfx(sfxWarp);
            }
        } else if (targetPlayer) {
            const Vec2 apart = targetPlayer->position - position;
            const float toThePlayer = Atan2Deg(apart.y, apart.x);
            // His body is the pad's angle plus 180, and facing left he fires backwards along his
            // own angle. With the hero straight to the left, toThePlayer is 180, the pad goes to
            // 180 and his body to 0, from which a left-facing shot flies left.
            RotateJumpPad(right ? toThePlayer + 180 : toThePlayer, kVolleyTurn);
            angle = WrapAngle(jumpPad->angle + 180);
            SetPlayerAnimation("GrindRail");
            if (genericTimer > kVolleyAimTicks) {
                genericTimer = 0;
                attackCount = 0;
                direction = jumpPad->direction;
                state = &BossZizadirLT::State_JumpPadShoot;
            }
        }
        // A state chosen above runs only from the next tick, so the launch or the volley still
        // starts from his place on the pad.
        position = OnThePad();
    }
    InteractWithObjects();
    ShaderUpdate();
}

void BossZizadirLT::State_JumpPadWarp() {
    hbAttack.enabled = true;
    const float padAngle = jumpPad ? jumpPad->angle : 0;
    // Set anew on each tick, so whatever the movement did to his speed does not last, and he flies
    // along the pad's angle until he meets a wall. With no pad the heading is -90, straight down.
    velocity = kLaunchSpeed * Vec2(CosDeg(padAngle - 90), SinDeg(padAngle - 90));
    Process360Movement();
    if (colliderWall) {
        const bool wasRight = direction == FACING_RIGHT;
        direction = wasRight ? FACING_LEFT : FACING_RIGHT;
        angle = wasRight ? 90 : 270;
        // Upright he meets the wall with his half width, but turned on his side he reaches half
        // his height towards it. The difference moves him off the wall so that his feet rest
        // against it.
        position.x += (wasRight ? -1 : 1) * (halfHeight - halfWidth);
        if (spinEffect) HXStage::DestroyStageObject(spinEffect);
        spinEffect = nullptr;
        genericTimer = 0;
        SetPlayerAnimation("TopSpeed");
        const float padY = jumpPad ? jumpPad->position.y : jpos.y;
        // He runs towards the pad's height: up when he is below it, otherwise down.
        velocity.y = position.y < padY ? kWallRunSpeed : -kWallRunSpeed;
        state = &BossZizadirLT::State_Wall;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void BossZizadirLT::State_Wall() {
    // At 2 pixels a tick, until the timer passes 60, the run covers 61 ticks and 122 pixels while
    // deltaTime is 1.
    position.y += velocity.y * HXStage::deltaTime;
    if (jumpPad) {
        const Vec2 apart = jumpPad->position - position;
        // Turns the side he rides on towards him, ready for the way back. When he is level with
        // the pad on its right, the angle from him to it is 180, and 180 + 270 = 450 is the same
        // as 90, the angle that launches to the right.
        jumpPad->angle = WrapAngle(Atan2Deg(apart.y, apart.x) + 270);
    }
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kWallRunTicks) {
        velocity.y = 0;
        GuardFlash::SpawnOn(*this);
        SetPlayerAnimation("Rolling");
        genericTimer = 0;
        warpStartPoint = position;
        state = &BossZizadirLT::State_WallJump;
        HXAudio::PlaySfx(sfxWarp);
    }
    InteractWithObjects();
    ShaderUpdate();
}

void BossZizadirLT::State_WallJump() {
    genericTimer = Min(genericTimer + kWallJumpShare * HXStage::deltaTime, 1);
    // Here the timer is the blend's share, full after 20 ticks. The end point is worked out again
    // on each tick, so he still lands on the pad if it moves meanwhile.
    position = Lerp(warpStartPoint, OnThePad(), genericTimer);
    if (genericTimer >= 1) {
        genericTimer = 0;
        if (jumpPad) jumpPad->direction = jumpPad->direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
        // The hero's place is taken once, as he gets back, and not followed during the aiming, so
        // the next launch goes for the height he had at this moment.
        if (targetPlayer) jtarget = targetPlayer->position;
        state = &BossZizadirLT::State_JumpPadRotate;
    }
    InteractWithObjects();
    ShaderUpdate();
}

void BossZizadirLT::State_JumpPadShoot() {
    SetPlayerAnimation("Aim");
    genericTimer += HXStage::deltaTime;
    // The clip's end counts only after more than 5 ticks in this state, so a clip time read on the
    // first ticks cannot cut the volley short.
    if (genericTimer > kVolleyPause && ClipPlayedThrough()) {
        genericTimer = 0;
        if (jumpPad) jumpPad->direction = jumpPad->direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
        if (targetPlayer) jtarget = targetPlayer->position;
        SetPlayerAnimation("Rolling");
        state = &BossZizadirLT::State_JumpPadRotate;
        HXAudio::PlaySfx(sfxRolling);
    }
    position = OnThePad();
    InteractWithObjects();
    ShaderUpdate();
}

// The fall: the hero is made to jump as he drops, and once he is down for good the push zone lets go, which
// is also so when he lands before it would have.
void BossZizadirLT::State_KO() {
    if (onGround) {
        angle = groundAngle;
        SetPlayerAnimation("KO_Ground");
    } else {
        ApplyAirForces();
        // A stun holds back the gravity, but not the limit on his fall or the movement below.
        if (hitStun <= 0) velocity.y -= kKOGravity * HXStage::deltaTime;
        velocity.y = Max(velocity.y, kFallLimit);
        angle = 0;
    }
    Process360Movement();
    if (genericTimer <= 0) {
        if (targetPlayer) targetPlayer->input.jumpPress = true;
        // Below -1 the timer climbs and stops at exactly -1, so from -3 it takes two ticks, and
        // the tick after that lets the pusher go. It then waits at -1 until he lands.
        if (genericTimer < -1) {
            genericTimer = Min(genericTimer + HXStage::deltaTime, -1);
        } else {
            ReleaseThePusher();
        }
        if (onGround) {
            genericTimer = 1;
            ReleaseThePusher();
            SetPlayerAnimation("KO_Ground");
            for (const float x : kDustRow) {
                Dust::Blow({.at = position, .anchor = this, .offset = {x, kDustBelow}});
            }
        } else {
            SetPlayerAnimation("KO_Fall");
        }
    }
    if (genericTimer > 0 && genericTimer < kBounceAt) {
        genericTimer += HXStage::deltaTime;
    } else if (genericTimer >= kBounceAt && genericTimer < kLying) {
        // The jump to 20 matches neither branch again, so he bounces just once.
        onGround = false;
        genericTimer = kLying;
        velocity = {0, kBounce};
        SetPlayerAnimation("KO_Bounce");
    }
    // Reached in the same tick as the timer gets to -1, or at his landing if that comes first. The
    // pad then falls by its own speed, apart from his.
    if (genericTimer >= -1 && jumpPad) CrashThePad();
    ShaderUpdate();
}

void BossZizadirLT::ReleaseThePusher() {
    // Cleared after the call, as State_KO comes here on tick after tick while he falls; the pusher
    // is told to stop just once.
    if (pusher) pusher->StopScrollingAndDeactivate(true);
    pusher = nullptr;
    slowMotion.End();
}

void BossZizadirLT::CrashThePad() {
    jumpPad->velocity.y = Max(jumpPad->velocity.y - kPadGravity * HXStage::deltaTime, kFallLimit);
    jpos.y += jumpPad->velocity.y * HXStage::deltaTime;
    jumpPad->position = jpos;
    const Vec2 sweep = jumpPad->velocity * HXStage::deltaTime;
    // Looks one tick ahead, so the pad breaks just before it would sink into the terrain.
    if (!HXCollision::CheckTerrainCircle(jumpPad->position + sweep, jumpPad->collisionLayer, kPadRadius))
        return;
    const Vec2 at = jumpPad->position + Vec2(0, kPadRadius);
    if (HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(at)) card->targetPosition = at;
        WhiteBurst::Spawn(at);
    }
    // The blast takes its place from the pad's object, so it has to come before the pad is
    // dismantled.
    if (deathExplosion)
        deathExplosion = Instantiate(deathExplosion, {.at = Vec2(jumpPad->object->Position())});
    HXStage::DismantleBoss(*jumpPad->object);
    HXAudio::PlaySfx(sfxKO);
    // State_KO calls this only while there is a pad, so clearing it ends the fall and keeps the
    // card from being spawned twice.
    jumpPad = nullptr;
}

}  // namespace headlong
