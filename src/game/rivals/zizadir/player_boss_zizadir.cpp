/*
 * Runs a boss that waits unseen, warps into its arena and then fights in a fixed cycle.
 * `nextAttack` steps through 0, 1 and 2: usually a dash out of a leap, a dash from the ground,
 * then a leap into a chain of warps that ends in a homing strike and a volley. `genericTimer` is
 * shared, but its meaning changes by state: ticks in most, a fraction of the path in State_Warp,
 * and a touch marker in State_Homing. Code that switches states has to reset it accordingly.
 */
#include "game/rivals/zizadir/player_boss_zizadir.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/vadod/warp_effects.hpp"
#include "game/rivals/zizadir/zizadir_moves.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kCurlTicks = 20;  ///< Curled up before a chain of warps.
constexpr float kClingTicks = 5;  ///< At least, on each point.
constexpr float kMoveTicks = 5;   ///< At least, of a volley or a dash's wind-up.
constexpr float kDashTicks = 60;  ///< Of the dash run.
constexpr float kAirMoveAfter = 20;
constexpr float kLeapSpeed = 10;
constexpr float kCeilingDrop = -10;
constexpr float kCeilingRest = -30;  ///< Of his timer, dropping from a ceiling: the air move waits longer.
constexpr float kDashDrag = 0.03125f;
constexpr float kDragAbove = 3;
constexpr float kDashWarningTicks = 100;
constexpr float kWarpWarningTicks = 30;
constexpr float kClingSignTicks = 14;  ///< Past his arrival: the length of his cling.
constexpr float kRetreatAfter = 50;    ///< Ticks down before he leaps away.
constexpr float kDustEvery = 3;
constexpr float kDustScatter = 20;
constexpr float kDustBelow = 16;
constexpr float kCardAbove = 80;
constexpr float kFloorTilt = 10;    ///< A ground this near level is a floor he jumps from.
constexpr float kCeilingTilt = 10;  ///< And this near upside down, a ceiling he drops from.

}  // namespace

DESCRIBE_CLASS(PlayerBossZizadir, PlayerBoss) {
    FIELDS(retreatAnimation, willFightVadod, jumpPoints);
    FIELDS(sfxShoot, sfxWarp, sfxCling, sfxRoll, sfxHomingStrike, sfxDashCharge, sfxDash);
    EVENTS(Action_FireBlaster);
}

void PlayerBossZizadir::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    CheckClips(where, {"Rolling", "Shoot", "Dash_Loop", "TopSpeed"}, false);
    CheckClips(where, {"JumpPad", "Dash", "Retreat"}, true);
    // NearestJumpPoint answers 0 for an empty list, and Action_Warp indexes the list with that
    // answer.
    if (jumpPoints.empty())
        where.Report("he needs a `jumpPoints` entry at least: his fight opens with a warp");
    // The warps dereference each entry without testing it, so a gap in the list has to be caught
    // here.
    for (std::size_t i = 0; i < jumpPoints.size(); ++i) {
        if (!jumpPoints[i]) where.Report(fmt::format("`jumpPoints` {} is empty", i));
    }
    const Ref<Animator> clips = object->Get<Animator>();
    // Without an animator and its controller there are no clip events to look through.
    if (!clips || !clips->Controller()) return;
    bool fires = false;
    for (const AnimatorState& state : clips->Controller()->states) {
        if (state.name != "Shoot") continue;
        for (const ClipEvent& event : state.events) fires = fires || event.method == "Action_FireBlaster";
    }
    if (!fires) where.Report("\"Shoot\" must call `Action_FireBlaster`: it is how the blaster fires");
}

void PlayerBossZizadir::Begin() {
    Rival::Begin();
    // Raised once the base set-up is done. The scene object is moved as well so that it agrees
    // with `position`, and keeps its own depth.
    position.y += kEntranceHeight;
    object->SetPosition(Vec3(position, object->Position().z));
}

// The frame.

HXObjectState PlayerBossZizadir::AfterThaw() {
    // The clip still showing decides: a volley is taken up again, and anything else starts over
    // from State_Init.
    return currentAnimation == "Shoot" ? &PlayerBossZizadir::State_Shooting : &PlayerBoss::State_Init;
}

void PlayerBossZizadir::Tick() {
    // Waits until the stage's objects are registered, because the test looks for the hero among
    // them. When it returns true this object has been destroyed, so the base tick must not run.
    if (HXStage::objectsRegistered && StaysAwayFromVadod()) return;
    PlayerBoss::Tick();
}

// Vadod never meets him unless the scene says so: his card is left where he would have fallen.
bool PlayerBossZizadir::StaysAwayFromVadod() {
    if (willFightVadod || !HXStage::currentStage) return false;
    const Ref<HXPlayer> hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    // While no hero is found the answer is false, and the next tick asks again.
    if (!hero || !IsVadod(hero->characterID)) return false;
    // The card is spawned only if its class is confirmed with the stage first; he is removed
    // either way.
    if (hasStarCard && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        const Vec2 above = start + Vec2(0, kCardAbove);
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(above)) card->targetPosition = above;
        WhiteBurst::Spawn(above);
    }
    HXStage::DestroyStageObject(this);
    return true;
}

void PlayerBossZizadir::ShowOpening() {
    if (onGround) return SetPlayerAnimation("Idle");
    SetPlayerAnimation("Jumping", kFromEnd);
}

HXObjectState PlayerBossZizadir::NextMove() {
    if (entered) return &PlayerBossZizadir::State_Running;
    entered = true;
    // This enters State_Warp without going through Action_Warp, so the start point and the zero
    // timer that the flight is computed from are set here. `entered` makes this happen once; later
    // calls lead to the run.
    warpStartPoint = position;
    genericTimer = 0;
    Action_PlaySound(sfxWarp);
    return &PlayerBossZizadir::State_Warp;
}

void PlayerBossZizadir::FinishFrame() {
    // The base's knock-out state runs for 50 ticks first. The timer then goes back to 0, as
    // State_Retreat reads its phases from it.
    if (retreatAnimation && state == &PlayerBoss::State_KO && genericTimer > kRetreatAfter) {
        GuardFlash::Spawn(position);
        state = &PlayerBossZizadir::State_Retreat;
        genericTimer = 0;
    }
    SignTheStrike();
    TouchPlayers();
}

void PlayerBossZizadir::SignTheStrike() {
    // Worked out again each frame, so the sign goes as soon as he leaves these two states,
    // whichever way that happens.
    const bool readying =
        state == &PlayerBossZizadir::State_Warp || state == &PlayerBossZizadir::State_WarpCling;
    if (readying && StrikeFollows() && targetPlayer)
        return zizadir::HoldStrikeSign(*this, strikeSign, targetPlayer->position);
    zizadir::DropSign(*this, strikeSign);
}

void PlayerBossZizadir::OnActivation(bool /*byTheHero*/) {
    ShowIn(true);
}

// The blow that first beats him in the story keeps him down: he retreats only in classic play or a replay.
void PlayerBossZizadir::OnKnockOut() {
    const int stage = HXStage::currentStage ? HXStage::currentStage->stageID : 0;
    const auto& records = HXSaveManager::timeRecord;
    // The range is tested before the index is used. Outside classic play, a stage number beyond
    // the records counts as not cleared, and so rules the retreat out.
    const bool cleared = stage >= 0 && stage < static_cast<int>(records.size()) && records[stage] >= 1;
    if (HXSaveManager::gameMode != HXGameMode::CLASSIC && !cleared) retreatAnimation = false;
}

bool PlayerBossZizadir::FightsOnThroughFlinch() const {
    // Clinging to a point is not included, so this protection lasts for the curl and the flight
    // alone.
    return state == &PlayerBossZizadir::State_WarpStart || state == &PlayerBossZizadir::State_Warp;
}

bool PlayerBossZizadir::IsDown() const {
    // The retreat replaces the knock-out state, so without this test he would stop counting as
    // down while he leaves.
    return PlayerBoss::IsDown() || state == &PlayerBossZizadir::State_Retreat;
}

void PlayerBossZizadir::ShowIn(bool shown) {
    if (spriteRenderer) spriteRenderer->SetEnabled(shown);
}

// Unseen above his arena until the hero comes near; then he warps in.
void PlayerBossZizadir::State_Hidden() {
    // Repeated on each waiting tick; OnActivation is what shows him again.
    ShowIn(false);
    PlayerBoss::State_Default();
}

// Moving about.

void PlayerBossZizadir::MoveAlongSurface(bool gravity) {
    if (onGround) {
        MoveOnGround(Steering::Obeyed);
        return;
    }
    ApplyAirForces(Steering::Obeyed);
    // `gravity` matters in the air alone. The dash run passes false, which lets him fly level.
    if (gravity) ApplyGravityForce();
}

void PlayerBossZizadir::BounceOffWalls() {
    if (!colliderWall) return;
    if (onGround) {
        groundVel = -groundVel;
    } else {
        // In the air the speed from before the hit is the one turned round, as the contact may
        // already have taken the current one.
        velocity.x = -prevVelocity.x;
    }
    direction = Opposite(direction);
}

void PlayerBossZizadir::HoldDashSpeed() {
    float& speed = onGround ? groundVel : velocity.x;
    // A lower limit in the facing direction, not a fixed speed: anything faster is kept, and
    // movement the other way is replaced.
    speed = direction == FACING_RIGHT ? Max(speed, kDashSpeed) : Min(speed, -kDashSpeed);
}

void PlayerBossZizadir::State_Running() {
    if (InteractWithObjects()) return;
    Process360Movement();
    // One state serves both the dash and the ordinary run, and the clip tells them apart. Changing
    // the clip is therefore what ends a dash.
    const bool dashing = currentAnimation == "Dash_Loop";
    MoveAlongSurface(!dashing);
    if (!onGround) AirFixUp();
    const float dt = HXStage::deltaTime;
    if (dashing) {
        genericTimer += dt;
        // Of each 3 ticks, those whose remainder is above 1 raise dust: with whole ticks that is
        // 2, 5, 8 and so on.
        if (Wrap(genericTimer, kDustEvery) > 1)
            Dust::Blow({.at = position + Vec2(Random::Float(-kDustScatter, kDustScatter),
                                              kDustBelow + Random::Float(-kDustScatter, kDustScatter))});
        HoldDashSpeed();
        if (genericTimer > kDashTicks) {
            genericTimer = 0;
            if (onGround) {
                SetPlayerAnimation("TopSpeed");
            } else {
                SetPlayerAnimation("Jumping", kFromMiddle);
            }
        }
    } else if (onGround) {
        ApplyGroundAnimation();
        // Counts on the ground alone, so a dash that ended in the air has to land before the wait
        // for the next move begins.
        genericTimer += dt;
        if (genericTimer >= kRunBeforeMove) {
            // Angles wrap at 360, so 5 and 355 both pass as floor. On a wall or a steep slope
            // neither test holds; the timer runs on, and he moves on the first level ground he
            // reaches.
            const bool floor = groundAngle < kFloorTilt || groundAngle > 360 - kFloorTilt;
            const bool ceiling = Abs(groundAngle - 180) < kCeilingTilt;
            if (floor || ceiling) {
                input.left = input.right = false;
                onGround = false;
                genericTimer = 0;
            }
            // A 1 means the air dash is done or was skipped, so this dash goes straight from the
            // run; stepping to 2 makes the next leap lead to the warps.
            if (floor && nextAttack == 1) {
                Action_FacePlayer();
                Action_Dash();
                ++nextAttack;
                return;
            }
            if (floor) {
                velocity.y = kLeapSpeed;
                state = &PlayerBossZizadir::State_Jumping;
                Action_PlaySound(sfxJump);
                return;
            }
            if (ceiling) {
                velocity.y = kCeilingDrop;
                // From -30 the air move comes after more than 50 ticks instead of 20.
                genericTimer = kCeilingRest;
                direction = Opposite(direction);
                state = &PlayerBossZizadir::State_Jumping;
                Action_PlaySound(sfxJump);
                return;
            }
        }
    }
    BounceOffWalls();
    // Follows the bounce, which may have turned him, so that the next tick steers the way he now
    // faces.
    input.right = direction == FACING_RIGHT;
    input.left = !input.right;
}

void PlayerBossZizadir::State_Jumping() {
    if (InteractWithObjects()) return;
    Process360Movement();
    RotatePlayerUpright();
    genericTimer += HXStage::deltaTime;
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
        // He came down before an air move could start. At 0 or 1 he fires a volley instead and the
        // cycle still steps on; at 2 he dashes and the count stays, so the warps remain due.
        if (nextAttack == 0 || nextAttack == 1) {
            ++nextAttack;
            genericTimer = 0;
            state = &PlayerBossZizadir::State_Shooting;
        } else if (nextAttack == 2) {
            Action_FacePlayer();
            Action_Dash();
        }
        return;
    }
    SetPlayerAnimation("Jumping");
    animator->speed = 1;
    MoveInAir(Steering::Obeyed);
    // Waits for more than 20 ticks and for the fall, so the air move does not cut off the rise.
    if (genericTimer <= kAirMoveAfter || velocity.y >= 0) return;
    genericTimer = 0;
    // At 2 the chain of warps begins and the cycle returns to 0. At 1 nothing starts here, and he
    // falls on to the landing branch above.
    if (nextAttack == 2) {
        state = &PlayerBossZizadir::State_WarpStart;
        Action_PlaySound(sfxRoll);
        nextAttack = 0;
        Action_PlayVoiceArray("HardAttack");
    } else if (nextAttack == 0) {
        Action_FacePlayer();
        Action_Dash();
        ++nextAttack;
    }
}

void PlayerBossZizadir::State_Shooting() {
    SetPlayerAnimation("Shoot");
    if (InteractWithObjects()) return;
    Process360Movement();
    MoveAlongSurface();
    genericTimer += HXStage::deltaTime;
    // Both must hold: more than 5 ticks spent here and the clip run to its end. No shot is fired
    // by this state itself; the clip's event calls Action_FireBlaster.
    if (genericTimer > kMoveTicks && ClipAt(1)) {
        genericTimer = 0;
        state = &PlayerBossZizadir::State_Running;
    }
}

// The wind-up of a dash, signalled round him, on the ground or hanging in the air.
void PlayerBossZizadir::Action_Dash() {
    state = &PlayerBossZizadir::State_Dash;
    genericTimer = 0;
    if (!onGround) velocity.y = 0;
    Action_PlaySound(sfxDashCharge);
    zizadir::WarnOfDash(*this, kDashWarningTicks);
    zizadir::SignTheDashLane(*this);
}

void PlayerBossZizadir::State_Dash() {
    SetPlayerAnimation("Dash");
    if (InteractWithObjects()) return;
    Process360Movement();
    const float dt = HXStage::deltaTime;
    genericTimer += dt;
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
    } else {
        ApplyAirForces(Steering::Obeyed);
        // Above a speed of 3 the drag takes one thirty-second a tick, so 32 drops to 31 on the
        // first.
        if (Abs(velocity.x) > kDragAbove) velocity.x -= kDashDrag * velocity.x * dt;
    }
    if (genericTimer <= kMoveTicks || !ClipAt(1)) return;
    // This clip is what makes State_Running treat him as dashing, so it must be set before the
    // state changes.
    SetPlayerAnimation("Dash_Loop");
    genericTimer = 0;
    HoldDashSpeed();
    state = &PlayerBossZizadir::State_Running;
    Action_PlaySound(sfxDash);
}

// The warp-cling.

void PlayerBossZizadir::State_WarpStart() {
    if (InteractWithObjects()) return;
    // He cannot strike while curled up; State_Warp switches the attack box on again.
    hbAttack.enabled = false;
    SetPlayerAnimation("Rolling");
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kCurlTicks) return;
    genericTimer = 0;
    targetJumpPoint = NearestJumpPoint();
    Action_Warp();
}

int PlayerBossZizadir::NearestJumpPoint() const {
    int nearest = 0;
    float best = 0;
    for (int i = 0; i < static_cast<int>(jumpPoints.size()); ++i) {
        // Compares squared distances, which order the same way without a root. On a tie the
        // earlier point stays.
        const float apart = Dot(jumpPoints[i]->position - position, jumpPoints[i]->position - position);
        if (i == 0 || apart < best) {
            nearest = i;
            best = apart;
        }
    }
    return nearest;
}

// Needs `targetJumpPoint` chosen and `genericTimer` at 0, since the timer becomes the share of the
// path flown and is not reset here.
void PlayerBossZizadir::Action_Warp() {
    VadodSpin::SpawnOn(*this);
    GuardFlash::Spawn(position);
    warpStartPoint = position;
    state = &PlayerBossZizadir::State_Warp;
    Action_PlaySound(sfxWarp);
    const Vec2 to = jumpPoints[targetJumpPoint]->position - position;
    float heading = Atan2Deg(to.y, to.x);
    if (heading < 0) heading += 360;
    // The heading is taken relative to his own tilt: clinging at 180 degrees and leaving at 200,
    // the turn is 20, so he faces right.
    const float turn = heading - angle;
    direction = turn >= -90 && turn < 90 ? FACING_RIGHT : FACING_LEFT;
    zizadir::WarnOfDash(*this, kWarpWarningTicks);
    const float distance = Length(to);
    // The flight covers `kWarpSpeed` a tick, so distance divided by speed is its length in ticks;
    // the cling's 14 are added on top.
    zizadir::SignTheWarp(*this, jumpPoints[targetJumpPoint]->position,
                         (distance > 0 ? distance / kWarpSpeed : 0) + kClingSignTicks);
}

// A hit stun holds the flight where it is; flinches are only counted, but a knock-out ends it.
void PlayerBossZizadir::State_Warp() {
    if (InteractWithObjects()) return;
    onGround = false;
    hbAttack.enabled = true;
    SetPlayerAnimation("Rolling");
    const HXBaseObject& point = *jumpPoints[targetJumpPoint];
    if (hitStun <= 0) {
        const float distance = Length(point.position - warpStartPoint);
        // Here the timer is the share of the path covered, from 0 to 1. If the speed were 16 and
        // the path 320 long, it would gain 0.05 a tick and arrive in 20. A path of no length
        // arrives at once, which also avoids dividing by 0.
        genericTimer = distance > 0 ? Min(genericTimer + kWarpSpeed / distance * HXStage::deltaTime, 1) : 1;
    }
    velocity = {};
    // Computed from the two ends each tick instead of being added up, so he arrives exactly on the
    // point, even if it moves during the flight. The velocity is zeroed because it plays no part
    // in this.
    position = warpStartPoint + (point.position - warpStartPoint) * genericTimer;
    if (genericTimer < 1) return;
    // He takes on the tilt of the point, and StartHomingStrike later works out its heading from
    // it.
    angle = point.angle;
    state = &PlayerBossZizadir::State_WarpCling;
    genericTimer = 0;
    Action_PlaySound(sfxCling);
}

void PlayerBossZizadir::State_WarpCling() {
    SetPlayerAnimation("JumpPad");
    if (InteractWithObjects()) return;
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kClingTicks || !ClipAt(1)) return;
    genericTimer = 0;
    // `nextJumpPoint` is a count of follow-up warps, not an index. The flight that opens the chain
    // is not counted, so a limit of 2 would give three flights in all.
    if (nextJumpPoint < kWarpsBeforeStrike) {
        // Wraps at the end of the list: with three points, 2 is followed by 0. With a single point
        // he warps to where he already is and arrives at once.
        targetJumpPoint = (targetJumpPoint + 1) % static_cast<int>(jumpPoints.size());
        ++nextJumpPoint;
        Action_Warp();
        return;
    }
    StartHomingStrike();
}

void PlayerBossZizadir::StartHomingStrike() {
    state = &PlayerBossZizadir::State_Homing;
    SetPlayerAnimation("Rolling");
    if (angle < 0) angle += 360;
    // Without a target he strikes straight down.
    const Vec2 toHero = targetPlayer ? targetPlayer->position - position : Vec2(0, -1);
    velocity = Direction(zizadir::HomingHeading(angle, toHero)) * kHomingSpeed;
    // Cleared after the heading has been worked out from it. Resetting the counter beside it
    // readies the next chain.
    angle = 0;
    nextJumpPoint = 0;
    direction = velocity.x > 0 ? FACING_RIGHT : FACING_LEFT;
    VadodSpin::SpawnOn(*this);
    GuardFlash::Spawn(position);
    Action_PlaySound(sfxWarp);
    Action_PlayVoiceArray("SpecialA");
}

// The strike bounces once off the ground it meets, bursting, and lands on the second touch.
void PlayerBossZizadir::State_Homing() {
    SetPlayerAnimation("Rolling");
    if (InteractWithObjects()) return;
    Process360Movement();
    hbAttack.enabled = true;
    if (!onGround) {
        ApplyAirForces(Steering::Ignored);
        ApplyGravityForce();
        angle = 0;
        if (colliderWall) {
            velocity.x = -prevVelocity.x;
            direction = Opposite(direction);
        }
        return;
    }
    // The timer serves as a marker here: 0 until the first touch, 1 after it. State_WarpCling
    // leaves it at 0, and any other way into this state has to do the same, or the burst is
    // skipped.
    if (genericTimer == 0) {
        zizadir::StrikeTheGround(*this);
        genericTimer += 1;
        Action_PlaySound(sfxHomingStrike);
        return;
    }
    state = &PlayerBossZizadir::State_Landing;
    groundVel = 0;
    SetPlayerAnimation("JumpPad");
    Action_PlaySound(sfxCling);
}

void PlayerBossZizadir::State_Landing() {
    if (InteractWithObjects()) return;
    Process360Movement();
    MoveAlongSurface();
    // The clip marks the phase: first the landing clip plays out, then "FightStance" is set, and
    // on the following tick he picks his move.
    if (currentAnimation == "JumpPad") {
        if (ClipAt(1)) SetPlayerAnimation("FightStance");
        return;
    }
    genericTimer = 0;
    Action_FacePlayer();
    // After a chain begun from a leap the cycle stands at 0, so a volley follows the strike.
    if (nextAttack == 0) {
        state = &PlayerBossZizadir::State_Shooting;
    } else {
        Action_Dash();
    }
}

// Knocked out, he springs up and away, out of the fight.
void PlayerBossZizadir::State_Retreat() {
    Process360Movement();
    MoveAlongSurface();
    const float dt = HXStage::deltaTime;
    // The timer is a phase marker. It counts from 0 to 5, stands still until the landing clip
    // ends, is set to 10 with the "Retreat" clip, counts to 15, and then waits for that clip to
    // end before he is destroyed.
    if (genericTimer < 5) {
        SetPlayerAnimation("JumpPad");
        genericTimer += dt;
    } else if (genericTimer < 10) {
        if (ClipAt(1)) {
            genericTimer = 10;
            SetPlayerAnimation("Retreat");
        }
    } else if (genericTimer < 15) {
        genericTimer += dt;
    } else if (ClipAt(1)) {
        HXStage::DestroyStageObject(this);
    }
}

// Called by name from an event in the "Shoot" clip, so the clip decides when, and how often, a
// volley fires.
void PlayerBossZizadir::Action_FireBlaster(Asset<AnimatorController> projectileAnimator) {
    zizadir::FireBlaster(*this, projectileAnimator);
    Action_PlaySound(sfxShoot);
}

}  // namespace headlong
