/*
 * Runs a boss fight on a spinning tower as a chain of state methods that share a few clocks.
 * `genericTimer` is the phase of the bob and also decides when to leap; `shootTimer` paces the
 * shots, and `headTimer`, set by events in the clips, tells the shot steps which way the head has
 * turned. Grinding leads to a leap, the leap to a volley of bolts and back to grinding, until
 * three leaps are counted and the spread takes its turn. Steps on the rail place the body, take
 * hits and then fit the legs; `Tick` poses the parts last.
 */
#include "game/bosses/storm_slider/storm_slider.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/renderer.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/lightning_bolt.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/lt/lt_spin_tower.hpp"

namespace headlong {
namespace {

constexpr Vec2 kIntroFrom{-300, -800};  ///< From the tower, where its leap onto it starts,
constexpr float kIntroLeap = 30;        ///< at this speed.
constexpr float kIntroLanding = 200;    ///< The bob's clock as it lands.
constexpr float kFacingSlack = 20;      ///< Pixels either side of the hero within which it keeps its facing.
// The fold aimed for is 16 - 5 * `velocity.y`, capped at 60: rising at 12 gives -44, a stretch,
// falling at 4 gives 36, and falling at 9 or faster gives 60.
constexpr float kAirTuckBase = 16, kAirTuckPerSpeed = 5, kAirTuckMost = 60;  ///< Of its legs in the air.
constexpr float kLegStep = 12;   ///< Pixels a tick that its legs fold or stretch in the air.
constexpr float kBoltAt = 0.4f;  ///< Of a shot clip, where its bolt leaves.
constexpr float kBoltDrop = 32;  ///< Below its jaw, where a bolt starts.
constexpr float kBoltAside = 32;
constexpr float kRisingBoltSpeed = 8, kFallingBoltSpeed = -3;
constexpr float kRisingBoltTop = 160, kFallingBoltTop = -32;  ///< Over where it stands.
constexpr float kBoltSpeedRight = 4, kBoltSpeedLeft = -8;
constexpr float kBoltStopsShort = 150;  ///< Of the tower's edge, where a bolt's sweep ends.
constexpr int kBoltRun = 5;
constexpr float kSpreadFrom = 0.2f, kSpreadTo = 0.8f;  ///< Of "Spread", where it fires.
constexpr float kSpreadShotRepeat = 3;  ///< Where the shot step's clock restarts, 8 ticks before the next.
constexpr float kSpreadTurn = -45;      ///< Degrees from the jaw's turn, of each shot.
constexpr float kSpreadShotLead = 5;    ///< Ticks of flight that a shot starts ahead.
constexpr float kShotPower = 1;
constexpr float kSparkEvery = 2;
constexpr float kHalfLegBend = 0.5f * StormSlider::kLegBend;
constexpr float kHalfClawTurn = 0.5f;
constexpr float kCardAbove = 40;  ///< Over where it stood.

}  // namespace

DESCRIBE_CLASS(StormSlider, BossBase) {
    FIELDS(projectileAnimator, movementRange, camHotspot, tower, sfxJump, sfxLand, sfxShoot, sfxProjectileHit,
           leftLegOffset, rightLegOffset);
    EVENTS(SetHeadAngle_Right, SetHeadAngle_Left);
}

// Each problem is reported and the check goes on, so one pass can list several; a missing
// controller ends it early, because the rest reads the controller's states.
void StormSlider::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (parts.Count() < kParts)
        where.ReportAt("parts",
                       fmt::format("it poses and flashes {} `parts`, and has {}", kParts, parts.Count()));
    for (const int posed :
         {PART_LEFT_THIGH, PART_RIGHT_THIGH, PART_LEFT_KNEE, PART_RIGHT_KNEE, PART_LEFT_CALF, PART_RIGHT_CALF,
          PART_LEFT_FOOT, PART_RIGHT_FOOT, PART_LEFT_CLAW, PART_RIGHT_CLAW, PART_JAW}) {
        // The count is tested again so that a short `parts` list, already reported above, is not
        // indexed past its end.
        if (parts.Count() >= kParts && !parts[posed])
            where.ReportAt("parts", fmt::format("part {} is posed, and is missing", posed));
    }
    if (!childWeakpoint) where.ReportAt("childWeakpoint", "it is hurt only through `childWeakpoint`");
    if (childWeakpoint && childWeakpoint->parentObject.Get() != this)
        where.ReportAt("childWeakpoint",
                       "its weak point must pass its damage on: its `parentObject` is the boss");
    // A template belongs to no scene yet, so it may lack the tower and the parked bolt that a
    // placed boss needs.
    if (!object->IsTemplate() && !tower)
        where.ReportAt("tower", "it stands on its `tower`, an `LTSpinTower`");
    if (!object->IsTemplate() && !FindFirst<LightningBolt>(Inactive::Include))
        where.Report("its bolts come from a pool: the scene needs a parked `LightningBolt`");
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller()) return where.Report("it needs its clips");
    const AnimatorController& controller = *clips->Controller();
    const auto find = [&](std::string_view name) -> const AnimatorState* {
        const int index = controller.FindState(name);
        return index < 0 ? nullptr : &controller.states[index];
    };
    const auto calls = [](const AnimatorState& state, std::string_view method) {
        for (const ClipEvent& event : state.events) {
            if (event.method == method) return true;
        }
        return false;
    };
    // Its shot steps wait for its head to turn, which only its clips say.
    for (const std::string_view name : {"Default", "Shoot_Left", "Shoot_Right", "Spread", "KO"}) {
        const AnimatorState* state = find(name);
        if (!state) {
            where.Report(fmt::format("it needs the clip \"{}\"", name));
            continue;
        }
        // "KO" has to exist but need not turn the head, since no step waits on `headTimer` once
        // the boss is beaten.
        if (name == "KO") continue;
        if (!calls(*state, "SetHeadAngle_Left") || !calls(*state, "SetHeadAngle_Right"))
            where.Report(fmt::format("\"{}\" must call `SetHeadAngle_Left` and `SetHeadAngle_Right`", name));
    }
    if (const AnimatorState* spread = find("Spread")) {
        // The jaw's track is found by its property name, which must contain both "Jaw" and "angle"
        // in exactly that case; renaming the part in the clips would make this check fail.
        bool turnsTheJaw = false;
        for (const Track& track : spread->tracks) {
            const std::string& property = controller.properties[track.property];
            turnsTheJaw = turnsTheJaw || (property.find("Jaw") != std::string::npos &&
                                          property.find("angle") != std::string::npos);
        }
        if (!turnsTheJaw) where.Report("\"Spread\" must turn the jaw: its turn fans the shots");
        if (spread->loops) where.Report("\"Spread\" must not loop: it leaps once it has played through");
    }
}

void StormSlider::SetUp() {
    scale = Vec3(0);
    object->SetLocalScale(Vec3(0));
}

// A hero grinding round the tower's rail, above the tower, near enough.
bool StormSlider::ReadyToFight() const {
    // Without a tower the fight never starts. `EnterFight`, the leap, the bolts and the spread all
    // measure from `tower` and rely on this test having passed.
    if (!tower) return false;
    return Abs(targetPlayer->position.x - position.x) < kActivationRange &&
           targetPlayer->position.y > tower->position.y && targetPlayer->IsIn(&HXPlayer::State_GrindRail);
}

// It starts 800 below the tower at 30 pixels a tick, which carries it about 1215 up before it
// turns, so it comes down onto the rail from some 415 above the tower's height.
void StormSlider::EnterFight() {
    position = tower->position + kIntroFrom;
    velocity.y = kIntroLeap;
    airborne = true;
    state = &StormSlider::State_Intro;
    if (camHotspot && childWeakpoint) camHotspot->cameraTarget = childWeakpoint->object;
    scale = Vec3(1);
    object->SetLocalScale(Vec3(1));
    HXAudio::PlaySfx(sfxJump);
}

// The frame.

void StormSlider::Tick() {
    // The boss's own tick comes first, so the state has set `direction` and the leg offsets before
    // the parts are posed from them, and has read `headTimer` before it decays.
    Boss::Tick();
    if (!HXStage::objectsRegistered) return;
    // Unseen until it leaps onto the tower.
    if (state == &BossBase::State_Default) scale = Vec3(0);
    if (parts.HasIndex(PART_JAW) && parts[PART_JAW])
        parts[PART_JAW]->object->SetLocalScale(direction == FACING_RIGHT ? 1.0f : -1.0f, 1, 1);
    // From the climax of its death on, the legs get no more poses from here, which would otherwise
    // overwrite their angles every tick.
    if (state == &BossBase::State_Death && genericTimer >= Options().marks.climax) return;
    PoseTheLegs();
    headTimer = MoveTowards(headTimer, 0, HXStage::deltaTime);
}

void StormSlider::PoseTheLegs() {
    const auto turn = [&](int part, float degrees) {
        if (parts.HasIndex(part) && parts[part]) parts[part]->object->SetLocalAngle(degrees);
    };
    turn(PART_LEFT_THIGH, -kHalfLegBend * leftLegOffset);
    turn(PART_LEFT_KNEE, kLegBend * leftLegOffset);
    turn(PART_LEFT_CALF, -kLegBend * leftLegOffset);
    turn(PART_LEFT_FOOT, kHalfLegBend * leftLegOffset);
    turn(PART_RIGHT_THIGH, kHalfLegBend * rightLegOffset);
    turn(PART_RIGHT_KNEE, kLegBend * rightLegOffset);
    turn(PART_RIGHT_CALF, -kLegBend * rightLegOffset);
    turn(PART_RIGHT_FOOT, kHalfLegBend * rightLegOffset);
}

Vec2 StormSlider::Jaw() const {
    return parts.HasIndex(PART_JAW) && parts[PART_JAW] ? Vec2(parts[PART_JAW]->object->Position()) : position;
}

Vec2 StormSlider::Core() const {
    return childWeakpoint ? childWeakpoint->position : position;
}

// With no animator a clip counts as played through, so a step that waits for its end is not held
// up by it.
float StormSlider::NormalizedTime() const {
    return animator ? animator->NormalizedTime() : 1;
}

void StormSlider::SetSpeed(float speed) {
    if (animator) animator->speed = speed;
}

int StormSlider::BoltsPerVolley() const {
    // The larger loss is tested first, because a boss that has lost 100 has also lost 50 and would
    // otherwise stay at two bolts.
    if (health <= startHealth - kBoltsAt[1]) return 3;
    if (health <= startHealth - kBoltsAt[0]) return 2;
    return 1;
}

// What each fight state does: the bob, the landing, the facing, the legs and the sparks.

void StormSlider::Bob() {
    genericTimer += kBobPace * HXStage::deltaTime;
    position.y = start.y - kBobHeight * CosDeg(genericTimer);
}

bool StormSlider::Landed() const {
    // It must be falling, since a leap starts at or below this height. The leg's fold is taken off
    // because a folded leg lets the body sink further before the claw meets the rail: with a fold
    // of 60 it lands 60 lower than the bob alone would put it.
    return velocity.y < 0 && position.y <= start.y - kBobHeight * CosDeg(genericTimer) - leftLegOffset;
}

// It turns to the hero only once the hero is a little to one side of its core.
void StormSlider::FaceTheTarget() {
    if (!targetPlayer) return;
    const float core = Core().x;
    // Between the two tests lies a band 40 pixels wide in which neither holds and the old facing
    // stays, so a hero passing under the core does not make it flicker.
    if (core > targetPlayer->position.x + kFacingSlack) direction = FACING_LEFT;
    if (core < targetPlayer->position.x - kFacingSlack) direction = FACING_RIGHT;
}

// Its claws stand on the rail's waves.
void StormSlider::SetFootOffsets() {
    if (!tower) return;
    // The body's own rise is taken off the rail's height, which keeps the claws on the rail while
    // the body bobs. At the bottom of the bob `lift` is -20, so over a flat stretch of rail each
    // leg folds by 20.
    const float lift = position.y - start.y;
    const auto clawX = [&](int part) {
        return parts.HasIndex(part) && parts[part] ? parts[part]->object->Position().x : position.x;
    };
    const float rightX = clawX(PART_RIGHT_CLAW), leftX = clawX(PART_LEFT_CLAW);
    rightLegOffset = tower->GetOffsetAtX(rightX) - lift;
    leftLegOffset = tower->GetOffsetAtX(leftX) - lift;
    if (parts.HasIndex(PART_RIGHT_CLAW) && parts[PART_RIGHT_CLAW])
        parts[PART_RIGHT_CLAW]->object->SetLocalAngle(kHalfClawTurn * tower->GetAngleAtX(rightX));
    if (parts.HasIndex(PART_LEFT_CLAW) && parts[PART_LEFT_CLAW])
        parts[PART_LEFT_CLAW]->object->SetLocalAngle(-kHalfClawTurn * tower->GetAngleAtX(leftX));
}

// The claws grind on the turning rail as a hero's heels do.
void StormSlider::SpawnSparks() {
    sparkTimer += HXStage::deltaTime;
    if (sparkTimer < kSparkEvery) return;
    // Taking off the interval, not setting 0, carries the remainder over, so the rate holds when
    // ticks are of uneven length.
    sparkTimer -= kSparkEvery;
    for (const int claw : {PART_LEFT_CLAW, PART_RIGHT_CLAW}) {
        if (!parts.HasIndex(claw) || !parts[claw]) continue;
        const Object& at = *parts[claw]->object;
        LTSpinTower::ThrowGrindSpark(Vec2(at.Position()) + Vec2(0, 1), at.Angle());
    }
}

// In the air its legs fold as it falls and stretch as it rises.
void StormSlider::ApplyAirForce() {
    // The body moves at the old speed before gravity changes it. At full ticks a leap of 12
    // therefore climbs for 32 ticks and about 198 pixels, and the spread's leap of 7 about 69.
    position.y += velocity.y * HXStage::deltaTime;
    const float tuck = Min(kAirTuckBase - kAirTuckPerSpeed * velocity.y, kAirTuckMost);
    leftLegOffset = MoveTowards(leftLegOffset, tuck, kLegStep * HXStage::deltaTime);
    rightLegOffset = MoveTowards(rightLegOffset, tuck, kLegStep * HXStage::deltaTime);
    velocity.y -= kGravity * HXStage::deltaTime;
}

// Call it once the body has been placed, since hits and foot offsets are worked out from the new
// position. Taking hits may change `state`, so a step that goes on to choose the next state first
// checks that it is still the current one.
void StormSlider::EndEachStep() {
    InteractWithObjects();
    ShaderUpdate();
    SetFootOffsets();
    SpawnSparks();
}

void StormSlider::Jump(float speed) {
    velocity.y = speed;
    airborne = true;
    state = &StormSlider::State_Air;
    HXAudio::PlaySfx(sfxJump);
}

void StormSlider::Land() {
    airborne = false;
    velocity.y = 0;
    HXAudio::PlaySfx(sfxLand);
}

// The fight.

void StormSlider::State_Intro() {
    // The clock runs in the air too, so `Landed` measures against a rail height that keeps
    // bobbing.
    genericTimer += kBobPace * HXStage::deltaTime;
    ApplyAirForce();
    FaceTheTarget();
    InteractWithObjects();
    ShaderUpdate();
    if (!Landed()) return;
    // Starting the clock at 200 makes the first wait short: 160 degrees at 2 a tick, so about 80
    // ticks until the first leap.
    genericTimer = kIntroLanding;
    state = &StormSlider::State_Grind;
    Land();
    if (const Ref<HXBossHud> bar = object->Get<HXBossHud>()) bar->MoveIn();
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
}

void StormSlider::State_Grind() {
    if (animator) animator->Play("Default");
    // A hit that holds it freezes the clip here, but the bob and the clock run on; in the air the
    // whole movement stops.
    SetSpeed(HeldByAHit() ? 0 : 1);
    Bob();
    FaceTheTarget();
    EndEachStep();
    if (state != &StormSlider::State_Grind) return;
    // The count reaches 3 as the third leap starts, so the spread comes after that leap's volley.
    // Otherwise it waits for the clock to pass 360 plus 40 for each bolt of the last volley: after
    // two bolts, 440.
    if (nextAttack >= 3) {
        nextAttack = 0;
        // Two whole turns come off, so the cosine and with it the height stay the same while the
        // clock drops well below the leaping mark.
        genericTimer -= 720;
        state = &StormSlider::State_SpreadShot;
    } else if (genericTimer > kFirstJumpAt + kWaitPerBolt * static_cast<float>(boltsToLaunch)) {
        ++nextAttack;
        genericTimer -= 720;
        Jump(kJumpSpeed);
    }
}

// A blow that holds its core holds the whole leap.
void StormSlider::State_Air() {
    if (!HeldByAHit()) {
        SetSpeed(1);
        genericTimer += kBobPace * HXStage::deltaTime;
        // Crossing from one side to the other is 480 pixels, or 60 ticks at 8, so a leap at 12,
        // which rises for 32 ticks and then has to fall, has time to arrive.
        const float goal =
            tower->position.x + (moveDirection == FACING_RIGHT ? movementRange : -movementRange);
        position.x = MoveTowards(position.x, goal, kAirSpeed * HXStage::deltaTime);
        FaceTheTarget();
        ApplyAirForce();
    } else {
        SetSpeed(0);
    }
    InteractWithObjects();
    ShaderUpdate();
    if (state != &StormSlider::State_Air || !Landed()) return;
    // The bob restarts at its lowest point, and the wait for the next leap is counted from this
    // landing, volley included.
    genericTimer = 0;
    state = &StormSlider::State_ShootStart;
    // The side is swapped on landing, so during the volley `moveDirection` points back across the
    // tower, and the shot steps read it as the way to fire.
    moveDirection = moveDirection == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
    Land();
}

void StormSlider::State_ShootStart() {
    Bob();
    shootTimer += HXStage::deltaTime;
    SetSpeed(1);
    EndEachStep();
    // Firing to the right waits for a head turned left, and firing to the left for one turned
    // right. `headTimer` decays to 0 within about five ticks of the clip's event, so the shot clip
    // takes over close to that pose.
    const bool headTurned = moveDirection == FACING_RIGHT ? headTimer < 0 : headTimer > 0;
    if (state != &StormSlider::State_ShootStart || shootTimer <= kShotWait || !headTurned) return;
    shootTimer = 0;
    state = &StormSlider::State_Shoot;
}

void StormSlider::State_Shoot() {
    const bool right = moveDirection == FACING_RIGHT;
    if (animator) animator->Play(right ? "Shoot_Left" : "Shoot_Right");
    // This overrides the usual facing: during a volley it looks across the tower wherever the hero
    // is.
    direction = right ? FACING_RIGHT : FACING_LEFT;
    Bob();
    shootTimer += HXStage::deltaTime;
    // The wait keeps the end of the clip that played before from being taken for the end of this
    // shot.
    if (shootTimer > kShotWait) {
        if (NormalizedTime() >= 1) {
            shootTimer = 0;
            ++boltsLaunched;
            ++boltSequence;
            // The size is worked out again after each bolt, so health lost in mid-volley can
            // lengthen the volley under way.
            boltsToLaunch = BoltsPerVolley();
            // Leaving for "Default" lets the `Play` at the top of the next tick start the shot
            // clip from its beginning for another bolt.
            if (animator) animator->Play("Default", right ? 0 : 0.5f);
            if (boltSequence >= kBoltRun) boltSequence = 0;
            if (boltsLaunched >= boltsToLaunch) {
                boltsLaunched = 0;
                genericFlag = false;
                state = &StormSlider::State_Grind;
            }
        } else if (NormalizedTime() >= kBoltAt && genericFlag == (boltsLaunched % 2 == 1)) {
            // The flag makes each clip fire once. Bolt 0 needs it false and leaves it true, bolt 1
            // needs it true and leaves it false, and so on by turns; the end of a volley resets it
            // to false for the next.
            FireBolt();
            genericFlag = !genericFlag;
        }
    }
    SetSpeed(1);
    EndEachStep();
}

void StormSlider::FireBolt() {
    const Vec2 jaw = Jaw();
    const Ref<LightningBolt> bolt = LightningBolt::Spawn(jaw.x, jaw.y - kBoltDrop);
    if (!bolt) return;
    // The sequence counts from 0 and runs on across volleys, so each five bolts go down, down, up,
    // down, up.
    const bool rises = boltSequence == 2 || boltSequence == 4;
    bolt->velocity.y = rises ? kRisingBoltSpeed : kFallingBoltSpeed;
    bolt->targetY = start.y + (rises ? kRisingBoltTop : kFallingBoltTop);
    const bool right = direction == FACING_RIGHT;
    bolt->position.x += right ? kBoltAside : -kBoltAside;
    bolt->velocity.x = right ? kBoltSpeedRight : kBoltSpeedLeft;
    bolt->invertOnStart = true;
    bolt->targetX = right ? tower->position.x + tower->radius - kBoltStopsShort
                          : tower->position.x - tower->radius + kBoltStopsShort;
}

void StormSlider::State_SpreadShot() {
    Bob();
    direction = FACING_RIGHT;
    position.x = MoveTowards(position.x, tower->position.x, kWalkSpeed * HXStage::deltaTime);
    SetSpeed(1);
    EndEachStep();
    // The exact comparison holds because `MoveTowards` stops on its goal; from 240 out the walk
    // takes 60 ticks. It then waits for the head to turn left before "Spread" takes over.
    if (state != &StormSlider::State_SpreadShot || position.x != tower->position.x || headTimer >= 0) return;
    shootTimer = 0;
    if (animator) animator->Play("Spread");
    state = &StormSlider::State_SpreadShot2;
}

void StormSlider::State_SpreadShot2() {
    // Facing right keeps the jaw unmirrored in `Tick`, so its angle can serve directly as the
    // shots' heading.
    direction = FACING_RIGHT;
    Bob();
    shootTimer += HXStage::deltaTime;
    const float t = NormalizedTime();
    if (shootTimer > kShotWait && t >= kSpreadFrom && t <= kSpreadTo) FireSpreadShot();
    SetSpeed(1);
    EndEachStep();
    if (state != &StormSlider::State_SpreadShot2 || shootTimer <= kShotWait || NormalizedTime() < 1) return;
    if (animator) animator->Play("Default", 0.5f);
    // Landing had already swapped the side, so this second swap sends it back to the side it
    // walked in from. That leap is not added to `nextAttack`.
    moveDirection = moveDirection == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
    Jump(kSpreadJumpSpeed);
}

void StormSlider::FireSpreadShot() {
    shootTimer = kSpreadShotRepeat;
    // The clip turns the jaw between shots, and that alone spreads the fan. A jaw at 0 degrees
    // fires at -45, down and to the right, and the shot appears 5 * 8.5 = 42.5 pixels along its
    // path.
    const float heading =
        (parts.HasIndex(PART_JAW) && parts[PART_JAW] ? parts[PART_JAW]->object->Angle() : 0) + kSpreadTurn;
    const Vec2 flight = kSpreadShotSpeed * Direction(heading);
    SpawnShot({.at = Jaw() + kSpreadShotLead * flight,
               .velocity = flight,
               .direction = FACING_RIGHT,
               .angle = heading,
               .look = projectileAnimator,
               .ending = HXExplodeType::METALBURST,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction,
               .attackPower = kShotPower,
               .destroyOnHit = true,
               .ignoreTerrain = false});
    HXAudio::PlaySfx(sfxShoot);
}

// Its knock-out and death.

// Beaten, it takes every bolt in the stage with it, whoever called it down.
void StormSlider::OnKnockOut() {
    // From here on `nextAttack` no longer counts leaps: 1 tells `WhileDying` that it was struck
    // down in the air and has yet to land.
    nextAttack = airborne ? 1 : 0;
    // Its core, which breaks apart with it, passes on no more.
    if (childWeakpoint) childWeakpoint->KO = true;
    if (!LightningBolt::IsRegistered()) return;
    for (LightningBolt& bolt : LightningBolt::Active()) HXStage::DestroyStageObject(&bolt);
}

void StormSlider::WhileDying() {
    // The blow that beat it may have left the clips at speed 0.
    SetSpeed(1);
    if (nextAttack == 1) {
        ApplyAirForce();
        if (Landed()) {
            nextAttack = 0;
            Land();
        }
    } else if (genericTimer < Options().marks.climax) {
        // The height is set here without `Bob`, which would also push `genericTimer` on, and that
        // clock now measures the death against its climax.
        position.y = start.y - kBobHeight * CosDeg(genericTimer);
        SetFootOffsets();
        SpawnSparks();
    }
}

void StormSlider::OnClimax() {
    if (tower) tower->StopTower();
}

void StormSlider::LeaveReward() {
    if (leavesStarCard && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        // The card appears at the body and heads for the tower's middle, so it ends in the same
        // place whichever side the boss died on.
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position))
            card->targetPosition = Vec2(tower ? tower->position.x : position.x, start.y + kCardAbove);
    }
    Shade::Spawn(position);
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
