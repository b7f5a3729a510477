/*
 * Runs a boss through a fixed round of six actions, with `state` pointing at the method that steps
 * the current one. State_Intro is the hub: it waits, winds up, starts the action that `nextAttack`
 * names and moves that counter on, and each action finds its way back to it. The states share
 * `genericTimer`, so each change of state sets it to zero first. Volleys are not fired by the
 * states but by events in the clips they play, which call the Action_ methods. The fireballs run
 * beside all this from Tick: they fly, gather above the middle of the hall, circle there, and
 * burst into sparks at the next roar.
 */
#include "game/bosses/beast_three/beast_three.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kWindUp = 30;         ///< Ticks in the hub before each action.
constexpr float kAnimationEnds = 63;  ///< Ticks, at least, of a roar's or a volley's wind-up.
constexpr int kActions = 6;

constexpr float kRoarTicks = 120;  ///< Counted twice a tick.
constexpr float kRoarShake = 8;
constexpr float kVolleyTicks = 90;  ///< Counted twice a tick.
constexpr float kAirVolleyTicks = 200;

// Pixels per tick. Against kJumpGravity the leap lasts 2 * 8 / 0.5 = 32 ticks and would carry it
// 32 * 24 = 768 pixels, before LandingX holds it back from the wall.
constexpr Vec2 kJumpAcross{24, 8};
constexpr float kJumpGravity = 0.5f;
constexpr float kTakeOffAfter = 3;  ///< Ticks, and half its clip.
constexpr float kLandShake = 20;
constexpr float kLandingSignHeight = 40;

constexpr float kWallInset = 168;  ///< Pixels from a wall's face to its middle while it clings there.
// Three climbs of 160 lift it 480 pixels and two drops of 240 bring it back to the floor, so a
// change to one step needs the other, or kVolleyWall, changed with it.
constexpr float kClimbStep = 160;
constexpr float kDropStep = 240;
constexpr float kWallJumpSpeed = 30;  ///< Pixels per tick.
constexpr float kWallStop = 30;       ///< Ticks.
constexpr int kVolleyWall = 2;        ///< Jumps before the highest wall.

constexpr float kWaveSpacing = 48;
constexpr int kWavesEachWay = 3;
constexpr float kWaveLength = 96;  ///< Pixels of floor that a shockwave sweeps from where it rises.
/// To either side of where it lands, the floor that its landing's shockwaves sweep.
constexpr float kWaveReach = (kWavesEachWay - 1) * kWaveSpacing + kWaveLength;
/// Pixels of floor that a leap across leaves between the far wall and its shockwaves' sweep, where a hero who
/// waits there stands clear as it lands and turns: a hero's width and a little more.
constexpr float kRoomBehind = 34;

constexpr float kRingTurn = 2;     ///< Degrees per tick.
constexpr float kRingOpen = 4;     ///< Pixels per tick.
// At 15 degrees, 24 neighbouring slots fill the circle; slot 24 comes round to the same angle as
// slot 0.
constexpr float kRingSpread = 15;  ///< Degrees between slots.
constexpr float kGatherSpeed = 20;
constexpr float kTerrainRadius = 32;
constexpr float kSparkReach = 128;

constexpr Vec2 kGroundMuzzle{192, -48};
constexpr float kFireballSpeed = 20;
constexpr Vec2 kAirMuzzle{96, -128};
constexpr float kAirFirst = -80;  ///< Degrees: the first air shot, below the horizontal.
constexpr float kAirStep = 9;
constexpr float kShotShake = 8;

constexpr float kFlameWallTicks = 90;
constexpr float kFlameWallOut = 144;
constexpr float kFlameShotSpeed = 15;

constexpr float kFastKnockOut = 4;
constexpr Vec2 kEscapeHop{4, 8};
constexpr float kEscapeGravity = 0.375f;
constexpr float kEscapeHopTicks = 35;
constexpr float kEscapeDashFrom = 40;
constexpr float kEscapeEnd = 100;
constexpr float kEscapeDash = 16;
constexpr Vec2 kPetalMagnet{2000, 2000};

}  // namespace

DESCRIBE_CLASS(BeastThree, BossBase) {
    FIELDS(projectileAnimator, flameWallAnimator, sparkAnimator, leftWallOffset, rightWallOffset,
           hbFireballTemplate, ringOffsetY, releasePetalsOnDestroy, pfBeastFireball, zuvuv, sfxRoar, sfxJump,
           sfxLand, sfxShoot, sfxFlameWall, sfxPlasmaRing, sfxZuvuvDash);
    // Clips call these by name, and CheckClips looks for the first two by the same spelling, so a
    // new name has to be given in the clips and there as well.
    EVENTS(Action_GroundSpark, Action_AirSpark, Action_FlameWall, Action_ReleasePetals);
}

namespace {

// The result points into the controller's own list of states, so it must not outlive that list;
// null when no clip bears the name.
const AnimatorState* ClipNamed(const AnimatorController& clips, std::string_view name) {
    const int index = clips.FindState(name);
    return index < 0 ? nullptr : &clips.states[index];
}

bool Calls(const AnimatorState& clip, std::string_view method) {
    for (const ClipEvent& event : clip.events) {
        if (event.method == method) return true;
    }
    return false;
}

}  // namespace

// Its wind-ups end only when their clips have played through, its jumps leave half-way through theirs, and
// its volleys are events of its clips: a clip that loops, or lacks one of those, stalls it or leaves it
// harmless.
void BeastThree::CheckClips(const Node& where) const {
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller()) {
        where.Report("it needs an `Animator` with its clips");
        return;
    }
    const AnimatorController& controller = *clips->Controller();
    for (const std::string_view name : {"Roar", "Ground_Shoot", "Jump"}) {
        const AnimatorState* clip = ClipNamed(controller, name);
        if (!clip || clip->loops)
            where.Report(fmt::format("its clip \"{}\" must play through once, without looping", name));
    }
    const struct {
        std::string_view clip;
        std::string_view method;
    } volleys[] = {{"Ground_Shoot_Loop", "Action_GroundSpark"}, {"Wall_Shoot_Start", "Action_AirSpark"}};
    for (const auto& volley : volleys) {
        const AnimatorState* clip = ClipNamed(controller, volley.clip);
        if (!clip || !Calls(*clip, volley.method))
            where.Report(fmt::format("its clip \"{}\" must call `{}`", volley.clip, volley.method));
    }
    // The pilot is optional: without one LeaveReward skips the escape, so his clips matter only
    // when he is there.
    if (zuvuv && zuvuv->Controller()) {
        for (const std::string_view name : {"Jumping", "Dash"}) {
            if (!ClipNamed(*zuvuv->Controller(), name))
                where.Report(fmt::format("its pilot `zuvuv` needs a clip \"{}\" to escape with", name));
        }
    }
}

void BeastThree::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    CheckClips(where);
    if (leftWallOffset >= 0) where.Report("`leftWallOffset` must be negative: the left wall lies left of it");
    if (rightWallOffset <= 0) where.Report("`rightWallOffset` must be positive");
    if (!pfBeastFireball)
        where.Report("it needs `pfBeastFireball`, the template of its fireballs");
    else if (pfBeastFireball->IsActive())
        where.Report("`pfBeastFireball` must be authored hidden: a shown copy is a fireball in play");
    if (!childWeakpoint) where.Report("it takes blows only through `childWeakpoint`");
}

// The audio source loops the sound of the ring. It is made here but stays unplayed until the first
// ball begins to circle, in MoveFireball.
void BeastThree::SetUp() {
    fireballs.Make(pfBeastFireball, *object);
    audioChannel = AudioCheck::CreateSource("BeastThreeAudioSource", object);
    audioChannel->clip = sfxPlasmaRing;
    audioChannel->loop = true;
    audioChannel->volume = Settings::volumeSfx;
}

void BeastThree::Tick() {
    if (!HXStage::objectsRegistered) return;
    BossBase::Tick();
    // Stepped here and not in a state, so that the balls go on moving and striking whichever state
    // the boss is in, and can still fizzle out after its knock-out.
    FireballUpdate();
    if (audioChannel) audioChannel->volume = Settings::volumeSfx;
}

// It waits for a hero who comes from the left, where it has room to see one twice as far.
bool BeastThree::ReadyToFight() const {
    const float x = targetPlayer->position.x;
    return x > position.x - kWakeLeft && x < position.x + kWakeRight;
}

// Fixes the frame that the whole fight is measured in: the walls, the middle and the ring are all
// reckoned from `start`, not from where the boss stands later. With offsets of -600 and 400 the
// middle lies 100 pixels left of the start.
void BeastThree::EnterFight() {
    HXStage::timeEnabled = true;
    start = Vec2(object->Position());
    jumpGroundLevelY = start.y;
    startReceived = true;
    centerX = start.x + (leftWallOffset + rightWallOffset) / 2;
    genericTimer = 0;
    state = &BeastThree::State_Intro;
}

// Exactly on the middle it faces right, the same way that LandingX and the leap's velocity take
// from there.
void BeastThree::FaceTheMiddle() {
    direction = position.x <= centerX ? FACING_RIGHT : FACING_LEFT;
}

// The tail of each fighting state. State_ZuvuvEscape calls ShaderUpdate alone, so the wreck takes
// no further part in the interactions.
void BeastThree::Fight() {
    InteractWithObjects();
    ShaderUpdate();
}

void BeastThree::ZoomOut() {
    if (HXCamera::stageCamera)
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
}

// The timer has been running since the hub was entered, while the clip starts only once kWindUp
// has passed. A clip longer than about 33 ticks therefore sets the length of the wind-up, and a
// shorter one is held until tick 63. Without an animator the timer decides alone.
bool BeastThree::WindUpEnded() const {
    return genericTimer > kAnimationEnds && (!animator || animator->NormalizedTime() >= 1);
}

// Waits out the pause, then starts the next action: 0 roars, 1 and 3 leap across, 2 and 4 fire
// from the ground, 5 climbs the walls. The counter moves on as an action starts, so coming back
// here leads to the next one; after the climb it stands at 6 and wraps to 0.
void BeastThree::State_Intro() {
    genericTimer += HXStage::deltaTime;
    if (nextAttack >= kActions) nextAttack = 0;
    // The leap across sweeps the hall and lands short of the far wall: its landing is signed while it waits.
    if (nextAttack == 1 || nextAttack == 3) SignTheLanding(LandingX());
    if (genericTimer > kWindUp) {
        switch (nextAttack) {
            case 0:
                if (animator) animator->Play("Roar");
                FaceTheMiddle();
                // Not yet wound up: it leaves without touching the timer or the counter, so the
                // next tick comes back to this same case.
                if (!WindUpEnded()) break;
                genericTimer = 0;
                ++nextAttack;
                state = &BeastThree::State_Roar;
                HXAudio::PlaySfx(sfxRoar);
                audioChannel->Stop();
                // The circling balls become sparks on their next step, so the ring's sound stops
                // with them. Balls still flying or gathering are left as they are, and start the
                // sound again once they circle.
                fireballs.Turn(CIRCLING, SPARKS);
                // Looked at only as a roar begins, so a boss that falls to this health between
                // roars keeps its narrower ring until the next one.
                if (health <= desperationAttackHealth) ringSize = kWideRing;
                break;
            case 1:
            case 3:
                velocity = {position.x > centerX ? -kJumpAcross.x : kJumpAcross.x, kJumpAcross.y};
                // Fixed at take-off, because LandingX reckons from the present position and would
                // drift, then swap sides, as the boss crosses the middle.
                landingX = LandingX();
                genericTimer = 0;
                // State_Jump takes `onGround` for a landing, so it is cleared before the boss
                // leaves the floor.
                onGround = false;
                FaceTheMiddle();
                state = &BeastThree::State_Jump;
                ++nextAttack;
                break;
            case 2:
            case 4:
                if (animator) animator->Play("Ground_Shoot");
                FaceTheMiddle();
                if (!WindUpEnded()) break;
                genericTimer = 0;
                ++nextAttack;
                state = &BeastThree::State_GroundShoot;
                break;
            default:
                if (animator) animator->Play("Jump");
                jumpStart = position;
                // The wall jumps are not stopped by terrain; this height is what State_JumpToWall
                // takes for the floor when the climb comes back down.
                jumpGroundLevelY = position.y;
                jumpTarget = {OppositeWallX(), position.y + kClimbStep};
                genericTimer = 0;
                ++nextAttack;
                state = &BeastThree::State_JumpToWall;
                HXAudio::PlaySfx(sfxJump);
                break;
        }
    }
    Fight();
}

// The leap's full reach, held far enough from both walls for the shockwaves and a hero behind
// them. The waves reach 2 * 48 + 96 = 192 pixels, so a boss no wider than that keeps 192 + 34 =
// 226 from a wall. In a hall from -600 to 600, a leap from -200 would reach 568 but is held at
// 374; its waves end at 566, which leaves 34 pixels free.
float BeastThree::LandingX() const {
    const float flightTicks = 2 * kJumpAcross.y / kJumpGravity;
    const float toward = position.x > centerX ? -1.0f : 1.0f;
    const float clearance = Max(kWaveReach, halfWidth) + kRoomBehind;
    const float nearest = start.x + leftWallOffset + clearance;
    const float farthest = start.x + rightWallOffset - clearance;
    return Clamp(position.x + toward * kJumpAcross.x * flightTicks, nearest, farthest);
}

// The sign spans what the landing hurts, its shockwaves' sweep, on the floor the fight began on.
void BeastThree::SignTheLanding(float x) {
    // `jumpGroundLevelY` is the height of the boss's centre as it stands, so half its height is
    // taken off to find the floor.
    const float floor = jumpGroundLevelY - halfHeight;
    HoldSign(landingSign, {.parent = object,
                           .size = {2 * Max(kWaveReach, halfWidth), kLandingSignHeight},
                           .ticks = -1,
                           .snap = false,
                           .at = Vec2(x, floor + kLandingSignHeight / 2)});
}

// 168 pixels inside the wall across from it.
float BeastThree::OppositeWallX() const {
    // The side is told from the position, not from the facing, so this must be read before a jump
    // carries the boss over the middle; afterwards it would name the wall it came from.
    return position.x > centerX ? start.x + leftWallOffset + kWallInset
                                : start.x + rightWallOffset - kWallInset;
}

void BeastThree::State_Roar() {
    if (animator) animator->Play("Roar_Loop");
    // Counting two a tick, the roar lasts about 60 ticks. What it does to the ring was already set
    // off in State_Intro; here it just holds the clip and shakes the screen.
    genericTimer += 2 * HXStage::deltaTime;
    if (genericTimer > kRoarTicks) {
        genericTimer = 0;
        if (animator) animator->Play("Roar_End");
        state = &BeastThree::State_Intro;
    }
    ScreenShake(kRoarShake);
    Fight();
}

// Holds the firing clip for about 45 ticks. The shots come from that clip's events through
// Action_GroundSpark, so their number depends on the clip and not on this state.
void BeastThree::State_GroundShoot() {
    if (animator) animator->Play("Ground_Shoot_Loop");
    genericTimer += 2 * HXStage::deltaTime;
    if (genericTimer > kVolleyTicks) {
        genericTimer = 0;
        if (animator) animator->Play("Ground_Shoot_End");
        state = &BeastThree::State_Intro;
    }
    Fight();
}

void BeastThree::State_Jump() {
    if (animator) animator->Play("Jump");
    genericTimer += HXStage::deltaTime;
    SignTheLanding(landingX);
    // A hit that holds the boss stops the whole step, gravity included, so the leap goes on from
    // the same point with the same velocity.
    if (!HeldByAHit() && genericTimer > kTakeOffAfter && (!animator || animator->NormalizedTime() >= 0.5f)) {
        // It comes down where it was signed, short of the far wall, however far the leap would carry it.
        const float left = landingX - position.x;
        // The last step is cut to the distance that is left: with 10 pixels to go at 24 a tick it
        // moves 10, and from then on falls straight down. When no time passes the left side is 0
        // and the test fails, so the division never meets a zero.
        if (Abs(velocity.x * HXStage::deltaTime) > Abs(left)) velocity.x = left / HXStage::deltaTime;
        Process360Movement();
        if (onGround) {
            velocity.y = 0;
            groundVel = 0;
            genericTimer = 0;
            DropSign(landingSign, *object);
            Land(kLandShake);
            FloorShockwaves();
        } else {
            position.y += velocity.y * HXStage::deltaTime;
            velocity.y -= kJumpGravity * HXStage::deltaTime;
        }
    }
    Fight();
}

// It comes down already turned to the middle of its hall, its firebox to a hero who has followed it and its
// back to the wall.
void BeastThree::Land(float shake) {
    FaceTheMiddle();
    if (animator) animator->Play("Land");
    // The callers have already set `genericTimer` to zero, so the hub counts its full pause from
    // the landing.
    state = &BeastThree::State_Intro;
    ScreenShake(shake);
    HXAudio::PlaySfx(sfxLand);
}

// Three starting points to each side, at 0, 48 and 96 pixels; the two at 0 share a spot and run
// apart. The outermost sweeps another 96, which makes the 192 of kWaveReach that the sign and
// LandingX rely on. A wave that fails to spawn is skipped and the others still come.
void BeastThree::FloorShockwaves() {
    for (int i = 0; i < kWavesEachWay; ++i) {
        for (const float side : {1.0f, -1.0f}) {
            const float out = side * kWaveSpacing * static_cast<float>(i);
            const Ref<SmallShockwave> wave = SmallShockwave::Spawn(position.x + out, position.y - halfHeight);
            if (!wave) continue;
            wave->SetScale({side, 1, 1});
            wave->angle = angle;
            wave->faction = faction;
        }
    }
}

// Along the wall's face, 168 pixels beyond it, up and down from its middle.
void BeastThree::WallShockwaves() {
    // Relies on the boss still facing the wall it has just reached, as State_JumpToWall leaves it;
    // turned round, the waves would rise in the open hall.
    const float s = direction == FACING_RIGHT ? 1 : -1;
    for (int i = 0; i < kWavesEachWay; ++i) {
        for (const float side : {1.0f, -1.0f}) {
            const Ref<SmallShockwave> wave = SmallShockwave::Spawn(
                position.x + kWallInset * s, position.y + side * kWaveSpacing * static_cast<float>(i));
            if (!wave) continue;
            wave->SetScale({side, 1, 1});
            wave->angle = s * 90;
            wave->faction = faction;
        }
    }
}

// True for the two drops that follow the volley, when `jumps` is 3 or 4. On the way up the sign
// stays away, since the next stop is another wall.
bool BeastThree::ComesDown() const {
    return jumps > kVolleyWall && state != &BeastThree::State_WallShoot;
}

// Carries the boss along a straight line from `jumpStart` to `jumpTarget`, with `movementTimer` as
// the share of the way covered, from 0 to 1. It serves the climbs and the drops alike: a line that
// reaches the floor ends in the hub, any other on the wall.
void BeastThree::State_JumpToWall() {
    genericTimer += HXStage::deltaTime;
    if (ComesDown()) SignTheLanding(landingX);
    if (genericTimer > kTakeOffAfter && (!animator || animator->NormalizedTime() >= 0.5f)) {
        direction = jumpTarget.x > jumpStart.x ? FACING_RIGHT : FACING_LEFT;
        if (!HeldByAHit()) {
            // At least 1, so that two equal points do not divide by zero. Over 800 pixels the
            // share grows by 30 / 800 = 0.0375 a tick, which takes about 27 ticks.
            const float length = Max(Distance(jumpStart, jumpTarget), 1.0f);
            movementTimer = Clamp01(movementTimer + kWallJumpSpeed / length * HXStage::deltaTime);
            position = jumpStart + (jumpTarget - jumpStart) * movementTimer;
        }
        // The first climb starts at this very height, so without the test for movement the boss
        // would land before it had left. The floor is tested before the end of the line because
        // the last drop reaches both together and must not cling to the wall again.
        if (movementTimer > 0 && position.y <= jumpGroundLevelY) {
            position.y = jumpGroundLevelY;
            jumps = 0;
            genericTimer = 0;
            movementTimer = 0;
            DropSign(landingSign, *object);
            Land(kLandShake);
            FloorShockwaves();
        } else if (movementTimer >= 1) {
            if (animator) animator->Play("Wall_Land");
            state = &BeastThree::State_Wall;
            genericTimer = 0;
            movementTimer = 0;
            ScreenShake(kLandShake);
            WallShockwaves();
            HXAudio::PlaySfx(sfxLand);
        }
    }
    ZoomOut();
    Fight();
}

// Clings for 30 ticks, then picks the next move by `jumps`. From a floor at 0 the stops are at
// 160, 320 and 480; at 480 `jumps` is 2 and the volley is fired; then come drops to 240 and to 0.
void BeastThree::State_Wall() {
    genericTimer += HXStage::deltaTime;
    if (ComesDown()) SignTheLanding(landingX);
    if (genericTimer > kWallStop) {
        if (animator) animator->Play("Wall_Jump");
        HXAudio::PlaySfx(sfxJump);
        jumpStart = position;
        jumpTarget.x = OppositeWallX();
        if (jumps == kVolleyWall) {
            genericTimer = 0;
            shotsFired = 0;
            // Its climb comes down at the foot of this wall, where the volley's first shots strike.
            landingX = position.x;
            if (animator) animator->Play("Wall_Shoot_Start");
            state = &BeastThree::State_WallShoot;
            // Moved past kVolleyWall at once, so that on coming back from the volley this state
            // drops instead of firing again.
            jumps = kVolleyWall + 1;
        } else {
            if (jumps < kVolleyWall)
                jumpTarget.y = position.y + kClimbStep;
            else
                jumpTarget.y = position.y - kDropStep;
            state = &BeastThree::State_JumpToWall;
            genericTimer = 0;
            ++jumps;
        }
    }
    ZoomOut();
    Fight();
}

void BeastThree::State_WallShoot() {
    // Two a tick again, so about 100 ticks. State_Wall then starts its own pause from zero, which
    // holds the boss on the wall a little longer before it drops.
    genericTimer += 2 * HXStage::deltaTime;
    if (genericTimer > kAirVolleyTicks) {
        genericTimer = 0;
        if (animator) animator->Play("Wall_Shoot_End");
        state = &BeastThree::State_Wall;
    }
    ZoomOut();
    Fight();
}

void BeastThree::OnKnockOut() {
    // With each ball in play turned, none is left gathering that could circle and start the sound
    // again.
    if (fireballs.TurnAll(FIZZLE)) audioChannel->Stop();
    // The pilot ducks into the wreck, out of what breaks apart, until he jumps out.
    if (zuvuv) {
        zuvuv->object->SetParent(nullptr);
        zuvuv->object->SetActive(false);
    }
}

void BeastThree::WhileDying() {
    // The knock-out runs four times as fast once the big blasts begin.
    if (animator && genericFlag && genericTimer < Options().marks.climax) animator->speed = kFastKnockOut;
}

void BeastThree::OnClimax() {
    if (!releasePetalsOnDestroy) return;
    // With no player to ask, the petals are released all the same.
    if (targetPlayer && targetPlayer->IsPowerupActive(HXPowerup::NO_PETALS)) return;
    Action_ReleasePetals(kPetals);
}

void BeastThree::Action_ReleasePetals(int amount) {
    if (!ItemPetal::IsRegistered()) return;
    ForEachFanAngle({.count = amount, .turn = object->Angle()}, [&](float degrees) {
        const Ref<ItemPetal> petal = ReleasePickup<ItemPetal>(
            {.at = position, .angle = degrees, .speed = Vec2(4), .layer = object->Layer()});
        // This leaves out a single petal; the fan goes on to its next angle.
        if (!petal) return;
        petal->activationMode = ALWAYS_ACTIVE;
        petal->isMagnetic = true;
        petal->magnetRange = kPetalMagnet;
    });
}

// The pilot jumps out of the wreck and dashes off, or the wreck simply goes; then comes its card, in a hall
// where no fight follows it.
void BeastThree::LeaveReward() {
    // `zuvuv` is an animator whose object may lack an HXBaseObject. The escape therefore keeps two
    // ways of moving him: through the pilot's own position as well where there is one, otherwise
    // through the scene object alone.
    const Ref<HXBaseObject> pilot = zuvuv ? zuvuv->object->Get<HXBaseObject>() : nullptr;
    if (!zuvuv) return BossBase::LeaveReward();
    if (pilot) pilot->activationMode = ALWAYS_ACTIVE;
    zuvuv->object->SetActive(true);
    genericTimer = 0;
    // The boss's own velocity is reused for the pilot's hop, which heads for the middle of the
    // hall, away from the nearer wall.
    velocity = {position.x < centerX ? kEscapeHop.x : -kEscapeHop.x, kEscapeHop.y};
    zuvuv->object->SetPosition(Vec2(object->Position()));
    if (pilot) pilot->position = Vec2(object->Position());
    state = &BeastThree::State_ZuvuvEscape;
}

// He hops for 35 ticks, holds still in his dash clip until tick 40, then moves 16 pixels a tick
// until tick 100, about 960 in all. Taken in whole ticks, the hop carries him 140 pixels aside and
// leaves him about 44 above where it began. The base class's reward waits until he is gone.
void BeastThree::State_ZuvuvEscape() {
    genericTimer += HXStage::deltaTime;
    velocity.y -= kEscapeGravity * HXStage::deltaTime;
    const Ref<HXBaseObject> pilot = zuvuv->object->Get<HXBaseObject>();
    Vec2 at = pilot ? pilot->position : Vec2(zuvuv->object->Position());
    if (genericTimer > kEscapeEnd) {
        if (pilot)
            HXStage::DestroyStageObject(pilot);
        else
            zuvuv->object->SetActive(false);
        return BossBase::LeaveReward();
    }
    if (genericTimer > kEscapeDashFrom) {
        if (!genericFlag) HXAudio::PlaySfx(sfxZuvuvDash);
        genericFlag = true;
        at.x += kEscapeDash * HXStage::deltaTime;
    } else if (genericTimer > kEscapeHopTicks) {
        zuvuv->Play("Dash");
    } else {
        zuvuv->Play("Jumping");
        at += velocity * HXStage::deltaTime;
    }
    if (pilot) pilot->position = at;
    zuvuv->object->SetPosition(at);
    ShaderUpdate();
}

void BeastThree::FireballUpdate() {
    // A full turn takes 180 ticks. The angle runs on whether or not a ball is circling, so those
    // that join later fall in with the rest.
    fireRingTimer += kRingTurn * HXStage::deltaTime;
    if (fireRingTimer >= 360) fireRingTimer -= 360;
    fireballs.Update(*this, hbFireballTemplate, kBoss.name, [&](int i, Vec2 p) { MoveFireball(i, p); });
}

// Steps one ball by its state. The arrays change meaning on the way: `fireballStart` is a velocity
// in flight and a point while gathering, and `fireballMovement` is a share of the way while
// gathering and a radius in pixels while circling. Each change of state must therefore reset what
// the next one reads.
void BeastThree::MoveFireball(int i, Vec2 p) {
    FireballPool& f = fireballs;
    switch (f.fireballState[i]) {
        case FLYING:
            f.Place(i, p + f.fireballStart[i] * HXStage::deltaTime);
            // Tested at the position before this step's move, and the gathering starts from there
            // too, so the ball sets off from that point and not from deeper inside the terrain.
            if (HXCollision::CheckTerrainCircle(p, collisionLayer, kTerrainRadius)) {
                f.fireballMovement[i] = 0;
                f.fireballState[i] = GATHERING;
                f.fireballStart[i] = p;
                f.fireballEnd[i] = {centerX, start.y + ringSize + ringOffsetY};
            }
            break;
        // Covers the line at about 20 pixels a tick: over 500 pixels the share grows by 0.04, so
        // the ball arrives after 25 ticks.
        case GATHERING: {
            const float length = Max(Distance(f.fireballStart[i], f.fireballEnd[i]), 1.0f);
            f.fireballMovement[i] =
                Clamp01(f.fireballMovement[i] + kGatherSpeed / length * HXStage::deltaTime);
            f.Place(i, f.fireballStart[i] + (f.fireballEnd[i] - f.fireballStart[i]) * f.fireballMovement[i]);
            if (f.fireballMovement[i] >= 1) {
                // Back to 0 because the next state reads it as a radius: the ring opens from its
                // centre at 4 pixels a tick instead of appearing at full size.
                f.fireballMovement[i] = 0;
                f.fireballState[i] = CIRCLING;
            }
            break;
        }
        case CIRCLING:
            f.Place(i, f.fireballEnd[i] + Direction(kRingSpread * static_cast<float>(i) + fireRingTimer) *
                                              f.fireballMovement[i]);
            f.fireballMovement[i] = Min(f.fireballMovement[i] + kRingOpen * HXStage::deltaTime, ringSize);
            if (!audioChannel->IsPlaying()) audioChannel->Play();
            break;
        case SPARKS:
            Sparks(p);
            // Hiding is what frees the slot: Update still strikes with the ball at `p` in this
            // step, then finds it out of play and clears it for Launch.
            f.Hide(i);
            break;
        default:
            if (WhiteBurst::IsRegistered()) WhiteBurst::Spawn(p);
            f.Hide(i);
            break;
    }
}

// A pair that glides 128 pixels out to either side through its start-up, then flies off.
void BeastThree::Sparks(Vec2 at) {
    if (!ProjectileRocket::IsRegistered()) return;
    for (const float side : {1.0f, -1.0f}) {
        const Ref<ProjectileRocket> spark = ProjectileRocket::Spawn(at);
        if (!spark) continue;
        spark->SetLook(sparkAnimator);
        spark->startOffset = at + Vec2(side * kSparkReach, 0);
        // The angle alone turns the left spark round; `direction` stays the same for both, so the
        // two do not undo each other.
        spark->angle = side > 0 ? 0 : 180;
        spark->direction = FACING_RIGHT;
        spark->explodeType = HXExplodeType::METALBURST;
        spark->damageElementType = HXResources::ELEMENT_METAL;
        spark->rocketType = HXRocketType::SMOOTH;
        spark->dropGravity = 0;
        spark->sfxLaunch = {};
        spark->parentObject = this;
        spark->sfxExplode = sfxFlameWall;
        spark->faction = faction;
        spark->launchAnimationName.clear();
    }
}

void BeastThree::Action_GroundSpark() {
    const float s = direction == FACING_RIGHT ? 1 : -1;
    // With each slot in play no ball appears, but the shake and the sound still come.
    fireballs.Launch(position + Vec2(s * kGroundMuzzle.x, kGroundMuzzle.y), Vec2(s * kFireballSpeed, 0));
    ScreenShake(kShotShake);
    HXAudio::PlaySfx(sfxShoot);
}

// From the wall it clings to, the first shot at the wall's foot and each next one 9 degrees higher.
void BeastThree::Action_AirSpark() {
    // The sign is the reverse of the ground shot's: on the wall the boss faces the wall, so the
    // hall lies behind it.
    const float s = direction == FACING_RIGHT ? -1 : 1;
    const float heading = kAirFirst + kAirStep * static_cast<float>(shotsFired);
    const Vec2 velocity{CosDeg(heading) * s * kFireballSpeed, SinDeg(heading) * kFireballSpeed};
    // Counted only when a ball was launched, so a full pool leaves no gap in the fan. The headings
    // run -80, -71, -62 and so on.
    if (fireballs.Launch(position + Vec2(s * kAirMuzzle.x, kAirMuzzle.y), velocity)) ++shotsFired;
    ScreenShake(kShotShake);
    HXAudio::PlaySfx(sfxShoot);
}

// Places a flame and a shot by how far `genericTimer` has run, so calls spread over the volley
// sweep upwards. Facing right, t = 0 gives a flame offset of 120 out and 80 down with the shot at
// 330 degrees; t = 45 gives 210 out and 10 up at 360. Facing left the headings start at 210 and
// fall to 180, the mirror image. From 90 on a call does nothing.
void BeastThree::Action_FlameWall() {
    if (genericTimer >= kFlameWallTicks) return;
    const float s = direction == FACING_RIGHT ? 1 : -1;
    const float t = genericTimer;
    const Vec2 at = position + Vec2(kFlameWallOut * s, 0);
    if (ProjectileRocket::IsRegistered()) {
        if (const Ref<ProjectileRocket> wall = ProjectileRocket::Spawn(at)) {
            wall->SetLook(flameWallAnimator);
            wall->startOffset = at + Vec2(s * (2 * t + 120), 2 * t - 80);
            wall->direction = FACING_RIGHT;
            wall->explodeType = HXExplodeType::FIREBURST;
            wall->damageElementType = HXResources::ELEMENT_FIRE;
            wall->rocketType = HXRocketType::SMOOTH;
            wall->angle = s > 0 ? 0 : 180;
            wall->dropGravity = 0;
            wall->sfxLaunch = {};
            wall->parentObject = this;
            wall->sfxExplode = sfxFlameWall;
            wall->faction = faction;
            wall->launchAnimationName.clear();
        }
    }
    const float heading = s > 0 ? 330 + 2 * t / 3 : 210 - 2 * t / 3;
    SpawnShot({.at = at,
               .velocity = Direction(heading) * kFlameShotSpeed,
               .direction = FACING_RIGHT,
               .angle = heading,
               .look = projectileAnimator,
               .ending = HXExplodeType::FIREBURST,
               .owner = this,
               .faction = faction,
               .element = HXResources::ELEMENT_FIRE});
}

}  // namespace headlong
