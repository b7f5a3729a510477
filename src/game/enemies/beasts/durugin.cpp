/*
 * Runs a fighter that alternates between punching its fists up in State_Default and slamming the
 * ground in State_Slam, and picks its sprites frame by frame from its own timers. The two states
 * share animTimer, currentAnimFrame and genericCounter, so the one that hands over resets the
 * counter for the other. The fists are separate objects without a parent: FistUpdate places them
 * from the body's position and angle, ShowFists hides them during a slam, and DeathStep destroys
 * them. A killing hit resets animTimer, which then counts the ticks of the death.
 */
#include "game/enemies/beasts/durugin.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// The view, widened above and narrowed below, in which it fights.
constexpr float kViewTop = 100;
constexpr float kViewBottom = -80;

constexpr float kFistHalfWidth = 10;
constexpr float kFistHalfHeight = 20;
constexpr float kFistDamage = 0.5f;
constexpr float kFistLift = 3;  ///< Added to the fist's speed, as the knock-back up.

constexpr float kWindUpShake = 4;

constexpr int kSlamShots = 6;
constexpr float kShotSpacing = 16;
constexpr float kShotRowLeft = -40;
constexpr float kShotRowAboveBase = 16;
constexpr float kShotSpread = 2.4f;  ///< Pixels a tick sideways, from one shot to the next.
constexpr float kShotOutermost = -6;
constexpr float kShotLeastRise = 12.5f;
constexpr float kShotMostRise = 15.5f;
constexpr float kShotRiseLostSideways = 0.5f;
constexpr Vec2 kShotWarningBox{48, 48};
constexpr float kShotWarningTicks = 120;
constexpr float kShockwaveOut = 48;
constexpr float kSlamShake = 20;

constexpr float kBlastSpacing = 8;
constexpr float kBlastScatter = 64;
constexpr float kBreakUpAfter = 60;
constexpr float kBreakUpShake = 5;

constexpr float kCrystalSpeed = 5;
constexpr Fan kCrystalFan{.count = 3, .first = 55, .last = 125};

}  // namespace

DESCRIBE_CLASS(Durugin, EnemyBase) {
    FIELDS(launchVelocity, launchGravity, baseSprite, fists, shootFrames, frameOfLaunch, numberOfLaunches);
    FIELDS(slamFrames, frameOfSlam, numberOfSlams, fistFrames, shootOffsetLeft, shootOffsetRight);
    FIELDS(projectileAnimator, sfxShoot, sfxSlam, sfxExplosions);
}

void Durugin::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (shootFrames.empty() || slamFrames.empty() || fistFrames.empty())
        where.Report("it needs `shootFrames`, `slamFrames` and `fistFrames`");
    // FistUpdate looks up both tables by the punch's frame number.
    if (shootOffsetLeft.Count() < shootFrames.Count() || shootOffsetRight.Count() < shootFrames.Count())
        where.Report("`shootOffsetLeft` and `shootOffsetRight` need a height for each of `shootFrames`");
    // The wind-up and the death both use slamFrames[frameOfSlam - 1], so a value of 0 would leave
    // them no frame.
    if (frameOfSlam < 1 || frameOfSlam >= slamFrames.Count())
        where.Report("`frameOfSlam` must follow a wind-up frame among `slamFrames`");
}

// The fists leave the body, which places them itself from now on.
void Durugin::Begin() {
    fistOffset.clear();
    for (const Ref<SpriteRenderer>& fist : fists) {
        // Read before the parent goes: afterwards the local position would be the place in the
        // stage, not the offset from the body.
        fistOffset.push_back(Vec2(fist->object->LocalPosition()));
        fist->object->SetParent(nullptr);
    }
    if (baseSprite) Instantiate(baseSprite, {.position = object->Position(), .angle = object->Angle()});
    fistHeight.assign(fists.size(), 0);
    fistVelocity.assign(fists.size(), 0);
    hbTouch.assign(fists.size(), HXHitBox{});
    start = Vec2(object->Position());
    spriteRenderer = object->Get<SpriteRenderer>();
    RegularEnemy::Begin();
}

void Durugin::Tick() {
    // The state can change while the tick runs, and OnHit asks for the one the tick began in.
    runningState = state;
    RegularEnemy::Tick();
}

bool Durugin::InView() const {
    return OnScreen(kViewTop, kViewBottom, 0, 0);
}

bool Durugin::BothFistsFlying() const {
    for (const float height : fistHeight) {
        if (height <= 0) return false;
    }
    return true;
}

bool Durugin::BothFistsResting() const {
    for (const float height : fistHeight) {
        if (height > 0) return false;
    }
    return true;
}

// It rocks from side to side, punching up the fist on the side it faces; after enough punches, and once both
// fists are down, it slams.
void Durugin::State_Default() {
    // With both fists in the air there is none left to punch with, so the body waits in its first
    // frame. Zeroed here and moved on by one step below, the timer does not reach kFrameTicks.
    if (currentAnimFrame == 0 && BothFistsFlying()) animTimer = 0;
    // Enough punches thrown: the body stops at its first frame until the last fist is down.
    if (InView() && genericCounter >= numberOfLaunches) {
        if (currentAnimFrame == 0) animTimer = 0;
        if (BothFistsResting()) {
            animTimer = 0;
            // State_Slam counts its slams with the same counter, and takes 0 to mean the first of
            // a series.
            genericCounter = 0;
            state = &Durugin::State_Slam;
            return;
        }
    }
    AdvanceLaunchFrames();
    spriteRenderer->sprite = shootFrames[currentAnimFrame];
    FistUpdate();
    Launch();
    InteractWithObjects();
}

void Durugin::AdvanceLaunchFrames() {
    animTimer += HXStage::deltaTime;
    animTimer2 += HXStage::deltaTime;
    if (animTimer >= kFrameTicks) {
        // Subtracting instead of zeroing carries the excess into the next frame, so uneven steps
        // do not slow the animation.
        animTimer -= kFrameTicks;
        if (++currentAnimFrame >= shootFrames.Count()) {
            currentAnimFrame = 0;
            // Turning after a full run of frames is what makes the two fists take turns.
            direction = direction == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT;
        }
    }
    if (animTimer2 >= kFistFrameTicks) {
        animTimer2 -= kFistFrameTicks;
        if (++currentFistFrame >= fistFrames.Count()) currentFistFrame = 0;
    }
}

void Durugin::Launch() {
    if (!InView() || currentAnimFrame < frameOfLaunch) return;
    const auto launch = [&](int fist) {
        fistVelocity[fist] = launchVelocity;
        // Above 0 at once, so the fist counts as flying from this tick on and is not launched
        // again before it lands.
        fistHeight[fist] = 1;
        ++genericCounter;
        HXAudio::PlaySfx(sfxShoot);
    };
    if (direction == FACING_RIGHT && fistHeight[RIGHT_FIST] <= 0) launch(RIGHT_FIST);
    if (direction == FACING_LEFT && fistHeight[LEFT_FIST] <= 0) launch(LEFT_FIST);
}

void Durugin::FistUpdate() {
    // State_Frozen comes here too, and the slam it interrupted may have been on a frame beyond the
    // punch's tables.
    currentAnimFrame = Min(currentAnimFrame, shootOffsetLeft.Count() - 1);
    for (int f = 0; f < fists.Count(); ++f) {
        const Vec2 rest = fistOffset[f];
        float v = rest.y;
        if (fistHeight[f] <= 0) {
            // At rest it bobs with the body: the fist on the side it faces follows the one table.
            const bool leading = (f == LEFT_FIST) == (direction == FACING_RIGHT);
            // Facing right, the right fist reads shootOffsetRight and the left one
            // shootOffsetLeft; facing left, they swap.
            v += (leading ? shootOffsetLeft : shootOffsetRight)[currentAnimFrame];
            hbTouch[f].enabled = false;
        } else {
            v += fistHeight[f];
            const HXHitBox box{rest.x - kFistHalfWidth, v + kFistHalfHeight, rest.x + kFistHalfWidth,
                               v - kFistHalfHeight};
            // The box test mirrors it with the body's art, which the fist itself is not.
            hbTouch[f] = box.MirroredIf(scale.x < 0);
            hbTouch[f].enabled = fistVelocity[f] > 0;
            if (hbTouch[f].enabled) CollisionCheck(f);
        }
        Object& fist = *fists[f]->object;
        // The fist has no parent, so this is a position in the stage. It keeps its own depth.
        fist.SetPosition(Vec3(position + Along({rest.x, v}), fist.Position().z));
    }
    for (int f = 0; f < fists.Count(); ++f) {
        // Moved after being placed, so the new height shows on the next tick. With a launch of 10
        // and a gravity of -0.5, at one tick a step, a fist climbs for 20 ticks, from 1 to 106. At
        // rest the numbers go on falling, which changes nothing: at or below 0 counts as rest, and
        // Launch sets both anew.
        fistHeight[f] += fistVelocity[f] * HXStage::deltaTime;
        fistVelocity[f] += launchGravity * HXStage::deltaTime;
        fists[f]->sprite = fistFrames[fistVelocity[f] > 0 ? currentFistFrame : 0];
    }
}

// Only on the way up.
void Durugin::CollisionCheck(int fist) {
    // The knock-back follows the fist's speed: 13 for a fist rising at 10, little more than 3 near
    // the top of its flight.
    HazardHit::Touch(
        hbTouch[fist],
        {.damage = kFistDamage, .rule = PendingHurt::ADD, .knockbackY = fistVelocity[fist] + kFistLift})
        .Strike(*this);
}

// Its fists go in while it slams. The first slam of a series winds up longest.
void Durugin::State_Slam() {
    for (int f = 0; f < fists.Count(); ++f) {
        fistHeight[f] = 0;
        fistVelocity[f] = 0;
    }
    ShowFists(false);
    // Repeated on each tick of the wind-up frame; AdvanceSlamFrames puts the body back on start
    // when the frame ends.
    if (currentAnimFrame == frameOfSlam - 1) WindUpShake();
    animTimer += HXStage::deltaTime;
    if (animTimer >= kFrameTicks) {
        AdvanceSlamFrames();
        // The series is over and State_Default has taken charge; going on would draw a slam frame
        // and interact once more as a slam.
        if (state != &Durugin::State_Slam) return;
    }
    // The landing frame lasts several ticks and others may follow it, so the flag keeps it to one
    // landing per run of frames.
    if (!slammed && currentAnimFrame >= frameOfSlam) {
        Slam();
        slammed = true;
    }
    // It may come in on a frame of its punch that its slam does not have; that frame still takes its time.
    spriteRenderer->sprite = slamFrames[Min(currentAnimFrame, slamFrames.Count() - 1)];
    InteractWithObjects();
}

void Durugin::WindUpShake() {
    const float r1 = Random::Float(-kWindUpShake, kWindUpShake);
    const float r2 = Random::Float(-kWindUpShake, kWindUpShake);
    // Measured from start each time, so the shaking does not add up and carry the body away.
    // Upright it shakes only sideways, and at 90 degrees only up and down.
    position = start + Vec2(CosDeg(angle) * r1, SinDeg(angle) * r2);
}

void Durugin::AdvanceSlamFrames() {
    animTimer -= kFrameTicks;
    ++currentAnimFrame;
    position = start;
    // Taking 28 off the timer stretches this frame from 4 ticks to 32. The count is still 0 only
    // before the first slam of a series has finished.
    if (currentAnimFrame == frameOfSlam - 1 && genericCounter == 0) animTimer -= kFirstWindUp;
    if (currentAnimFrame < slamFrames.Count()) return;
    currentAnimFrame = 0;
    slammed = false;
    // Counts the slam just finished. At the end of the series the count goes back to 0, since
    // State_Default counts punches with it.
    if (++genericCounter < numberOfSlams) return;
    ShowFists(true);
    genericCounter = 0;
    state = &Durugin::State_Default;
}

// A fan of pebbles up, each with its sign, and a shockwave along the ground to either side.
void Durugin::Slam() {
    const float h = halfHeight;
    for (int i = 0; i < kSlamShots; ++i) {
        const float n = static_cast<float>(i);
        // The base lies halfHeight below the centre, so the row starts 16 above it, at -40, -24,
        // -8, 8, 24 and 40 along the ground.
        const Vec2 at = position + Along({kShotSpacing * n + kShotRowLeft, kShotRowAboveBase - h});
        // With no clips given there is nothing to pick from, and the shot gets an empty one.
        const Asset<AudioClip> burst =
            sfxExplosions.empty() ? Asset<AudioClip>() : sfxExplosions[Random::Int(0, sfxExplosions.Count())];
        const float sideways = kShotSpread * n + kShotOutermost;
        // The outermost shots go 6 sideways and lose 3 of their rise, which leaves 9.5 to 12.5;
        // the middle two go 1.2 sideways and keep 11.9 to 14.9. The fan is thus highest in the
        // middle.
        const float rise =
            Random::Float(kShotLeastRise, kShotMostRise) - kShotRiseLostSideways * Abs(sideways);
        const Ref<ProjectileBasic> shot = SpawnShot({.at = at,
                                                     .velocity = Along({sideways, rise}),
                                                     .direction = FACING_RIGHT,
                                                     .look = projectileAnimator,
                                                     .ending = HXExplodeType::EXPLOSION,
                                                     .sfxExplode = burst,
                                                     .faction = faction});
        // The warning hangs on the shot's object, so a shot that was not made gets none, and the
        // rest of the fan still flies.
        if (!shot) continue;
        AttackWarning{.parent = shot->object,
                      .size = kShotWarningBox,
                      .ticks = kShotWarningTicks,
                      .left = true,
                      .right = true,
                      .top = true}
            .Show();
    }
    for (const float side : {1.0f, -1.0f}) {
        const Ref<SmallShockwave> wave = SmallShockwave::Spawn(position + Along({side * kShockwaveOut, -h}));
        if (!wave) continue;
        // The negative side mirrors the second wave, so the two are drawn facing apart.
        wave->SetScale({side, 1, 0});
        wave->angle = angle;
        wave->faction = faction;
    }
    HXCamera::Shake(kSlamShake);
    HXAudio::PlaySfx(sfxSlam);
}

void Durugin::ShowFists(bool shown) {
    for (const Ref<SpriteRenderer>& fist : fists) {
        // State_Slam asks for this on each of its ticks, so only a real change is passed on.
        if (fist && fist->object->IsActive() != shown) fist->object->SetActive(shown);
    }
}

Vec2 Durugin::Along(Vec2 offset) const {
    // Offsets are written as for an upright body and turned to its tilt here; at angle 0 they come
    // back unchanged.
    return Rotated(offset, angle);
}

void Durugin::State_Frozen() {
    FistUpdate();  // fists in the air fly on, and can still hurt
    EnemyBase::State_Frozen();
}

void Durugin::OnHit(DamageResult result) {
    if (result == FROZEN) EndTickIn(&Durugin::State_Frozen);
    if (result != KILLED) return;
    // DeathStep counts from here. In a first wind-up the timer can be well below 0, which would
    // put off the break-up.
    animTimer = 0;
    if (runningState == &Durugin::State_Default) spriteRenderer->sprite = shootFrames[0];
    ShowFists(false);
}

// It shudders in its wind-up with big blasts all over, then breaks up and lets its shade go.
void Durugin::DeathStep() {
    spriteRenderer->sprite = slamFrames[frameOfSlam - 1];
    animTimer += HXStage::deltaTime;
    // At one tick a step the blasts come at 8, 16 and so on up to 56, seven in all, and the
    // break-up follows at 61.
    if (Remainder(animTimer, kBlastSpacing) < 1) {
        const float dx = Random::Float(-kBlastScatter, kBlastScatter);
        const float dy = Random::Float(-kBlastScatter, kBlastScatter);
        Explosion::Spawn(position + Vec2(dx, dy));
        flashTime = kFlashTicks;
        HXAudio::PlayStaticSfx(sfxBigExplode);
    }
    if (animTimer <= kBreakUpAfter) return;
    BreakApart();
    Action_ReleaseCrystals();
    Shade::Spawn(position);
    Explosion::Spawn(position);
    // The fists are not children of the body, so they have to be destroyed one by one.
    for (const Ref<SpriteRenderer>& fist : fists) {
        if (fist) Destroy(fist->object);
    }
    EndDeath();
    HXAudio::PlayStaticSfx(sfxBigExplode);
    HXCamera::Shake(kBreakUpShake);
}

void Durugin::Action_ReleaseCrystals() {
    ReleaseFan<ItemCrystal>(kCrystalFan, {.at = position, .speed = Vec2(kCrystalSpeed)});
}

}  // namespace headlong
