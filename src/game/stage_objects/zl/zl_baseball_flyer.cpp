/*
 * Runs a seat that a falling hero drops into, aims, and rides as a batted ball. Control passes
 * through the states in one direction: waiting, aiming, swinging, flying, falling, then waiting
 * again once the seat is out of view; an early jump while aiming goes straight back to waiting.
 * The rider is known only through `hold`, so a state that needs one asks TargetPlayer() anew and
 * copes with null. `launchTimer` is shared by aiming, shaking and flying, and has to be zeroed
 * when one hands over to the next. The enemy check acts on the flight from outside the states,
 * through `hitStun`.
 */
#include "game/stage_objects/zl/zl_baseball_flyer.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/spark.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/vadod/vadod_jump_disc.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kAimSway = 30;       ///< Degrees either way of the middle of the aim,
constexpr float kAimMiddle = 40;     ///< which lies this far above the way it faces.
constexpr float kAimPhaseRate = 3;   ///< Degrees of phase per tick: one sway in 120 ticks.
constexpr float kBatReach = 200;     ///< From the seat to the bat's middle.
constexpr float kSwingTurn = 22.5f;  ///< Degrees per tick.
constexpr float kSwingPast = 90;     ///< It stops this far past the aim.
// At 22.5 degrees a tick, 8 ticks make 180: the bat starts opposite the aim and reaches it just as
// the blow falls. Change one of the two numbers and the other must follow.
constexpr float kSwingTicks = 8;
constexpr float kShakeTicks = 12;  ///< Before the launch, while the bat's blow shakes the seat.
constexpr float kShakePerTick = 2;
constexpr float kFollowThrough = 5;  ///< Degrees of the bat past the aim as it strikes.
constexpr float kStrikeShake = 20;
constexpr float kSparkSpeed = 20;
constexpr float kFlightGravity = 0.375f;
constexpr float kThroughTerrain = 5;  ///< Ticks of flight before it meets terrain, to leave a wall behind.
constexpr float kBounce = -0.5f;
constexpr float kDropOffShare = 0.5f;  ///< Of its speed, given to the hero it drops off.
constexpr Vec2 kLetGoOffset{-32, 32};
constexpr float kPromptHeight = 80;
constexpr Vec2 kBikeLift{0, 6};
constexpr float kBikeHang = 80;
constexpr float kEnemyDamage = 20;
constexpr float kEnemyInvincibility = 20;
constexpr float kStunOnHit = 3;
constexpr float kStunOnBlock = 5;

// The values are indexes into `characterSprites`, so their order must match the order of that
// list.
enum Picture { EMPTY, ZERIV, VADOD, DADAZ, RERIR };

// Diziradav shares Vadod's picture. A hero without a case here rides in a seat that looks empty.
int PictureOf(HXCharacterID hero) {
    switch (hero) {
        case HXCharacterID::ZERIV: return ZERIV;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return VADOD;
        case HXCharacterID::DADAZ: return DADAZ;
        case HXCharacterID::RERIR: return RERIR;
    }
    return EMPTY;
}

// Its bat strikes what it meets in flight; the seat itself meets armour, and is held up by it a little
// longer.
DamageResult DamageCheck_ZLBaseballFlyer(HXBaseEnemy& enemy, ZLBaseballFlyer& flyer) {
    // `hbAttack` is on only from the launch until Reset(); before that, contact can come about
    // through the seat's own box alone.
    if (!flyer.hbAttack.enabled && !flyer.hbTouch.enabled) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(flyer, flyer.hbAttack, {.blockedBox = &flyer.hbTouch});
    if (!contact) return NO_DAMAGE;
    const DamageResult result = enemy.TakeHit(contact, {.from = flyer.position,
                                                        .damage = kEnemyDamage,
                                                        .invincibility = kEnemyInvincibility,
                                                        .knockback = flyer.velocity,
                                                        .hitSfx = HXAudio::SFX_HIT_MEDIUM});
    // Set whatever the result, so a hit that does no damage stops the seat as well. State_Flying
    // and State_Falling skip their movement while it lasts and leave the velocity alone, so the
    // seat then goes on as before.
    flyer.hitStun = result == BLOCKED ? kStunOnBlock : kStunOnHit;
    return result;
}

const FillsDamageSlot<ZLBaseballFlyer> check(DamageSlot::ZLBaseballFlyer, DamageCheck_ZLBaseballFlyer);

}  // namespace

DESCRIBE_CLASS(ZLBaseballFlyer, HXBaseObject) {
    FIELDS(targetBat, arrow, hbTouch, hbAttack, characterSprites, sfxEnter, sfxSwing, sfxBat, sfxHitWall,
           launchAngle);
}

void ZLBaseballFlyer::CheckContent(const Node& where) const {
    // Five is EMPTY plus the four heroes of Picture. A shorter list is only reported here;
    // ShowRider() checks the index again and keeps the old picture if there is none.
    if (characterSprites.Count() < 5)
        where.ReportAt("characterSprites",
                       "`characterSprites` needs the empty seat and one for each of four heroes");
}

void ZLBaseballFlyer::Begin() {
    state = &ZLBaseballFlyer::State_Default;
    // The home pose, read once before anything moves. State_Swing shakes the seat about `start`,
    // State_Falling returns it there, and ResetBat() uses the bat's pair.
    start = Vec2(object->Position());
    if (targetBat) {
        batStart = Vec2(targetBat->Position());
        batStartAngle = targetBat->Angle();
    }
    spriteRenderer = object->Get<SpriteRenderer>();
    hbAttack.enabled = false;
    if (arrow) arrow->SetActive(false);
    StageObject::Begin();
}

void ZLBaseballFlyer::Tick() {
    scale.x = direction == FACING_RIGHT ? 1 : -1;
    if (HXStage::objectsRegistered) state.Run(*this);
    // Counted down after the state has run, so a stun of 3 costs three whole ticks of movement at
    // a `deltaTime` of 1.
    if (hitStun > 0) hitStun -= HXStage::deltaTime;
}

void ZLBaseballFlyer::State_Default() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // Up is positive, so a hero who stands, runs level or rises through the seat is passed
        // over; only a falling one boards.
        if (player.IsKOdUnrecoverably() || player.velocity.y >= 0 || player.IsKOdOrRecovering()) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        // One rider: a second hero falling in with the first is left alone.
        Load(player);
        return;
    }
}

void ZLBaseballFlyer::Load(HXPlayer& player) {
    player.velocity = {};
    player.groundVel = 0;
    state = &ZLBaseballFlyer::State_Target;
    if (arrow) arrow->SetActive(true);
    // The seat must keep ticking wherever the flight takes it. XY_RANGE comes back when
    // State_Target finds the seat empty or State_Falling has brought it home.
    activationMode = ALWAYS_ACTIVE;
    launchTimer = 0;
    HXAudio::PlaySfx(sfxEnter);
    // Her bike hangs above her while she rides as Vadod on foot.
    if (const Ref<VadodJumpDisc> bike = player.StepOffTheBike(kBikeHang)) bike->velocity = kBikeLift;
    hold.Take(player);
}

void ZLBaseballFlyer::State_Target() {
    HXPlayer* const rider = TargetPlayer();
    // Reached on the tick after LetGo(), or when the hold has lost its hero in some other way.
    // This is the one place where an unlaunched seat goes back to waiting.
    if (!rider) {
        state = &ZLBaseballFlyer::State_Default;
        activationMode = XY_RANGE;
        return Reset();
    }
    // A hurt rider keeps the hurt state: LetGo() drops the hold without the release and the jump
    // that the jump key brings.
    if (rider->state == &HXPlayer::State_Hurt) return LetGo(*rider);
    HoldTheRider();
    ShowRider(rider);
    rider->buttonPromptAction = "Launch";
    rider->buttonPromptLocation = object->Position() + Vec3(0, kPromptHeight, 0);
    rider->buttonPromptTimer = 0;

    const bool right = direction == FACING_RIGHT;
    launchTimer += kAimPhaseRate * HXStage::deltaTime;
    if (launchTimer >= 360) launchTimer -= 360;
    // Facing right, the aim starts near 40 - 30 = 10 degrees, passes 40 at phase 90 and peaks at
    // 70 at phase 180. Facing left it mirrors this: 170, 140, 110.
    launchAngle =
        CosDeg(launchTimer) * (right ? -kAimSway : kAimSway) + (right ? kAimMiddle : 180 - kAimMiddle);
    EaseBatBehind();
    if (targetBat) targetBat->SetAngle(launchAngle - 180);
    // The arrow takes its angle as measured from straight ahead, since Tick() flips the seat by
    // `scale.x`: facing left, an aim of 140 is set as 40.
    if (arrow) arrow->SetLocalAngle(right ? launchAngle : 180 - launchAngle);

    if (rider->input.attackPress) {
        state = &ZLBaseballFlyer::State_Swing;
        playSound = false;
        // Both timers start the swing from zero, and clearing `playSound` lets Strike() run once
        // more.
        launchTimer = angleTimer = 0;
        if (arrow) arrow->SetActive(false);
        HXAudio::PlaySfx(sfxSwing);
        return;
    }
    if (!rider->input.jumpPress) return;
    // Release() has to come before LetGo(), which empties `hold` and with it the link to the
    // rider.
    hold.Release({.velocity = Vec2()});
    rider->SetPlayerAnimation("Jumping");
    rider->jumpReleaseFlag = rider->jumpAbilityFlag = false;
    rider->boostCount = 0;
    rider->Action_Jump();
    LetGo(*rider);
}

// The seat is empty again on the next tick.
void ZLBaseballFlyer::LetGo(HXPlayer& rider) {
    rider.position += kLetGoOffset;
    hold = {};
    ShowRider(nullptr);
    if (arrow) arrow->SetActive(false);
    ResetBat();
}

// Called on each tick of aiming, swinging and flying, since the hero's place is set afresh from
// `position`. Without a rider it does nothing, so a swing or a flight carries on with an empty
// seat.
void ZLBaseballFlyer::HoldTheRider() {
    HXPlayer* const rider = TargetPlayer();
    if (!rider) return;
    rider->Hold(HXPlayer::HoldFor::Ride);
    rider->SetPlayerAnimation("Rolling");
    hold.Place(position);
    HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                       HXCamera::ZoomPriority_Medium);
}

void ZLBaseballFlyer::ShowRider(const HXPlayer* rider) {
    const int picture = rider ? PictureOf(rider->characterID) : EMPTY;
    if (spriteRenderer && picture < characterSprites.Count())
        spriteRenderer->sprite = characterSprites[picture];
}

void ZLBaseballFlyer::EaseBatBehind() {
    if (!targetBat) return;
    // The bat's middle belongs on the far side of the seat from the aim: for an aim of 40 degrees,
    // about 153 pixels left of it and 129 below.
    const Vec2 behind = position + Direction(launchAngle + 180) * kBatReach;
    targetBat->SetPosition(EaseToward(Vec2(targetBat->Position()), behind, Easing::PerFrameRate()));
}

void ZLBaseballFlyer::ResetBat() {
    if (!targetBat) return;
    targetBat->SetPosition(batStart);
    targetBat->SetAngle(batStartAngle);
}

// Turns the bat by elapsed time, upwards through the aim on either facing. For an aim of 40 facing
// right it goes from -140 through 40 and stops at 130; for 140 facing left, from 320 through 140
// to 50. The limit matters because State_Flying goes on calling this for the whole flight.
void ZLBaseballFlyer::BatSwing(bool updatePosition) {
    angleTimer += HXStage::deltaTime;
    if (updatePosition) EaseBatBehind();
    if (!targetBat) return;
    const float turned = angleTimer * kSwingTurn;
    targetBat->SetAngle(direction == FACING_RIGHT
                            ? Min(launchAngle - 180 + turned, launchAngle + kSwingPast)
                            : Max(launchAngle + 180 - turned, launchAngle - kSwingPast));
}

// Three phases told apart by the timers: the bat turns until `angleTimer` reaches kSwingTicks,
// then the seat shakes until `launchTimer` passes kShakeTicks, then it is launched. `angleTimer`
// stands still during the shaking, which keeps the second branch closed.
void ZLBaseballFlyer::State_Swing() {
    HoldTheRider();
    const float side = direction == FACING_RIGHT ? -kFollowThrough : kFollowThrough;
    if (launchTimer > kShakeTicks) {
        position = start;
        velocity = Direction(launchAngle) * kFlightSpeed;
        onGround = false;
        // Terrain is ignored at first, so a seat placed against a wall can get clear; State_Flying
        // turns it on again.
        terrainCollision = false;
        hbAttack.enabled = true;
        state = &ZLBaseballFlyer::State_Flying;
        launchTimer = 0;
        // The swing resumes near its end: the next BatSwing() makes it 12 ticks, 270 degrees from
        // the start, which is just the stop at 90 past the aim.
        angleTimer = kSwingTicks + 3;
    } else if (angleTimer < kSwingTicks) {
        return BatSwing(true);
    }
    launchTimer += HXStage::deltaTime;
    const float shake = (kShakeTicks - launchTimer) * kShakePerTick;
    position = start + Scatter(shake);
    if (targetBat) targetBat->SetAngle(launchAngle + side);
    // The first tick of shaking strikes; the flag keeps the later ones quiet.
    if (!playSound) Strike(side);
}

void ZLBaseballFlyer::Strike(float side) {
    playSound = true;
    HXCamera::Shake(kStrikeShake);
    HXAudio::PlaySfx(sfxBat);
    // The bat's middle trails the seat by about kBatReach, so going the same distance back along
    // the aim puts the sparks near the seat.
    const Vec2 at =
        (targetBat ? Vec2(targetBat->Position()) : position) + Direction(launchAngle + side) * kBatReach;
    for (const float sparkAngle : {45.0f, 135.0f, 225.0f, 315.0f})
        Spark::Launch(at, Direction(sparkAngle) * kSparkSpeed);
}

void ZLBaseballFlyer::State_Flying() {
    BatSwing(false);
    bool stopped = false;
    if (hitStun <= 0) {
        if (!onGround) velocity.y -= kFlightGravity * HXStage::deltaTime;
        Process360Movement();
        if (launchTimer < kThroughTerrain) {
            launchTimer += HXStage::deltaTime;
        } else {
            terrainCollision = true;
            // A wall is looked at first, then ground, then roof, and one tick answers only one of
            // them. Wall and ground end the flight with half the speed turned back, so 30 becomes
            // -15; a roof turns the seat downwards and the flight goes on.
            if (colliderWall) {
                velocity.x = prevVelocity.x * kBounce;
                stopped = true;
            } else if (onGround && velocity.y <= 0) {
                velocity.y = prevVelocity.y * kBounce;
                stopped = true;
            } else if (colliderRoof) {
                velocity.y = -prevVelocity.y;
            }
            if (stopped) {
                state = &ZLBaseballFlyer::State_Falling;
                HXAudio::PlaySfx(sfxHitWall);
            }
        }
    }
    HXPlayer* const rider = TargetPlayer();
    if (!rider) return;
    // Comes after the movement, so the rider is placed where the seat is now and not where it was
    // a tick ago.
    HoldTheRider();
    if (stopped) {
        DropOff(true);
    } else if (rider->input.jumpPress) {
        // The seat flies on empty in the same state, its attack box still on, until it meets a
        // wall or the ground.
        DropOff(false);
    }
}

// Needs a rider; State_Flying has checked for one. After a stop it must run once the bounce is in
// `velocity`: a wall met at 30 leaves the seat -15 and the hero -7.5. A hero who jumps out keeps
// the full sideways speed. Either way half the vertical speed is added to the hero's jump.
void ZLBaseballFlyer::DropOff(bool landed) {
    HXPlayer* const rider = TargetPlayer();
    rider->SetPlayerAnimation("Spring");
    hold.Release({.onGround = false});
    rider->jumpReleaseFlag = rider->jumpAbilityFlag = false;
    rider->boostCount = 0;
    if (landed) rider->onGround = false;
    rider->velocity = {velocity.x * (landed ? kDropOffShare : 1),
                       velocity.y * kDropOffShare + rider->jumpStrength};
    rider->position += kLetGoOffset;
    hold = {};
    ShowRider(nullptr);
}

void ZLBaseballFlyer::State_Falling() {
    activationMode = ALWAYS_ACTIVE;
    if (hitStun <= 0) {
        if (!onGround) velocity.y -= kFlightGravity * HXStage::deltaTime;
        // Moved by hand instead of by Process360Movement(), so the seat drops through the terrain.
        position += velocity * HXStage::deltaTime;
    }
    const HXCamera& camera = *HXCamera::stageCamera;
    const Vec2 margin = activationRange;
    // The seat must be past the view by its activation range on some side before it jumps home, so
    // the player does not see it vanish.
    if (position.x < camera.left - margin.x || position.x > camera.right + margin.x ||
        position.y > camera.top + margin.y || position.y < camera.bottom - margin.y) {
        position = start;
        velocity = {};
        angle = 0;
        state = &ZLBaseballFlyer::State_Default;
        activationMode = XY_RANGE;
        Reset();
    }
}

// Puts back the box, the pictures and the bat only. State, position and activation mode are left
// to the callers, which set them first.
void ZLBaseballFlyer::Reset() {
    hbAttack.enabled = false;
    ShowRider(nullptr);
    if (arrow) arrow->SetActive(false);
    ResetBat();
}

// Batted off as soon as the aim comes down low ahead, and carried to where it lands.
RideHint ZLBaseballFlyer::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    constexpr float kBattingAim = 25;  ///< Degrees above ahead, below which the bat is swung.
    // Holds through swing and flight too, as long as this hero is aboard; the strike is asked for
    // only while aiming.
    if (TargetPlayer() != &hero) return {};
    // Makes both facings comparable: 160 facing left is 20 ahead, below the limit, so the bat is
    // swung.
    const float ahead = direction == FACING_RIGHT ? launchAngle : 180 - launchAngle;
    return {.holds = true, .strike = state == &ZLBaseballFlyer::State_Target && ahead < kBattingAim};
}

}  // namespace headlong
