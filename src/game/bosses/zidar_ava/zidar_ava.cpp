#include "game/bosses/zidar_ava/zidar_ava.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/splash_bomb.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kWaitBelow = 200;    ///< Pixels under its first pivot, before the fight.
constexpr float kClimbSpeed = 30;    ///< Pixels per tick, of climbs, dives and dashes.
constexpr float kClimbHeight = 800;  ///< Pixels over the water line, and the depth of a dive.
constexpr float kStirTicks = 60;     ///< Ticks that it churns the water before it climbs.
constexpr float kStirShake = 6;
constexpr float kStirScatter = 40;
constexpr float kClimbBurns = 100;  ///< Ticks into the climb that the laser burns to,
constexpr float kClimbEnds = 120;   ///< and that it ends at.
/// Ticks that it hangs over the hero under its sign, its beam off, before it dives: long enough to see the
/// sign come and step out of it.
constexpr float kDiveDrops = 45;
constexpr float kDiveBurns = 110;
constexpr float kDiveEnds = 130;
constexpr float kLaserFade = 0.05f;  ///< Of the beam's thickness, per tick.
constexpr float kLaserShake = 6;
constexpr float kLeapSlowsAt = 350;  ///< Degrees, from which a leap creeps to its end.
constexpr float kLeapCreep = 0.3f;   ///< Degrees per tick.
constexpr float kLeapTopFrom = 160;  ///< Degrees: over the top of a leap, its next splash is armed.
constexpr float kLeapTopTo = 200;
constexpr int kLeapsInASeries = 3;
/// Degrees per tick of a leap: `cos t x swing + pace`, fastest at its lowest.
struct LeapPace {
    float swing;
    float pace;
};
constexpr LeapPace kLeap{2.25f, 3.5f};
constexpr LeapPace kDesperateLeap{3.5f, 5};
constexpr float kDashRise = 10;     ///< Pixels per tick, surfacing for a dash.
constexpr float kDashHeight = 240;  ///< Over the water line.
constexpr float kDashCeiling =
    0.15f;  ///< An absolute height, which a water line at -240 or below never meets.
constexpr float kDashSurfacing = 120;  ///< Ticks.
constexpr float kDashBurns = 160;
constexpr float kSecondDashSetUp = 180;
constexpr float kSecondDashStarts = 210;
constexpr float kSecondDashBurns = 50;
constexpr float kSecondDashEnds = 70;
constexpr float kSecondDashDropMin = 130;  ///< Pixels lower than the first.
constexpr float kSecondDashDropMax = 330;
constexpr float kDashDepth = 400;       ///< Under the first pivot, where it waits to surface.
constexpr float kDiveFromAbove = 1200;  ///< Over the water line, after a dash.
constexpr float kBeamKnockback = 10;    ///< Pixels per tick, of what the beam gives a dash's victims.
constexpr float kBeamRehitWindow = 54;  ///< Ticks.
constexpr float kBeamRehit = 0.1f;      ///< Petals.
constexpr Vec2 kDiveWarning{96, 96};
constexpr float kDiveWarningTicks = 40;
constexpr Vec2 kDashWarning{64, 120};
constexpr float kDashWarningTicks = 120;
/// Over the water where it climbs and dives, as high as a hero on the piers jumps: its hull and beam pass
/// through all of it.
constexpr Vec2 kColumnSign{96, 320};
/// Over the water line, below which its hull, leaping, is near enough the water for a hero there to meet it.
constexpr float kLeapClear = 80;
constexpr float kLaneSignHeight = 56;  ///< Across its beam's line, where a dash will sweep it.
/// Ticks before its second dash's hull or beam comes over a stretch of the floor that a sign stands there: a
/// hero who jumps a moment after the red reaches her is in the air as it sweeps by.
constexpr float kSweepLead = 26;
constexpr float kSweepStep = 128;  ///< Pixels along the floor, by which that sign's ends step.
constexpr float kNearestPivotStart = 10000;
/// Round where a big bubble will burst: as wide as a hero who stands touching it, and her height.
constexpr Vec2 kBubbleSign{64, 80};
constexpr float kBubbleReach = 2000;          ///< Pixels, farther than any bubble flies in the cistern.
constexpr float kBubbleAlongTheWater = 0.5f;  ///< Of its heading's rise or fall, at most.
constexpr float kBubbleFeelsTheGround = 12;   ///< Pixels round its middle, as every shot feels it.
/// Ticks between a hero's reaching the edge of a sign and her turning back, as she sees it.
constexpr float kTurnTicks = 3;
// The death.
constexpr float kOpensAt = 70;
constexpr float kSinksAt = 90;
constexpr float kBurstsAt = 180;
constexpr float kCardAt = 230;
constexpr float kHalvesOpen = 45;  ///< Degrees each.
constexpr float kSinkGravity = 0.3f;
constexpr float kSinkDepth = 300;  ///< Pixels under the water line.
constexpr float kBurstShake = 40;
/// Of two pivots, how far from two radii apart they may stand before its leaps no longer meet.
constexpr float kPivotSpacingSlack = 0.5f;
/// Of its eye's glow while its hull burns to the touch: still there to see, but asking for no leap.
constexpr float kFaintGlow = 0.25f;
/// Degrees of a leap, a little past its top, from which its eye's glow is faint as it comes down into the
/// water under its sign: a hero who went for the glow is left standing well clear of that sign.
constexpr float kGlowFadesPast = 200;

}  // namespace

DESCRIBE_CLASS(ZidarAva, BossBase) {
    FIELDS(hbLaser, smallBubbleAnimator, bigBubbleAnimator, pivotPoints, startPivot, pivotRadius,
           bigBubbleSpawnAngles, leftBoundary, rightBoundary, topView, sideView, laser, sfxBigSplash,
           sfxSplashBomb, sfxProjectileHit, sfxBigBubbleHit, sfxFly);
}

void ZidarAva::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (pivotPoints.Count() < 1) where.ReportAt("pivotPoints", "it leaps round its pivots, and has none");
    if (!pivotPoints.HasIndex(startPivot))
        where.ReportAt("startPivot", fmt::format("`startPivot` {} is none of its {} pivots", startPivot,
                                                 pivotPoints.Count()));
    for (int i = 1; i < pivotPoints.Count(); ++i) {
        if (!pivotPoints[i - 1] || !pivotPoints[i]) continue;
        const float gap = pivotPoints[i]->Position().x - pivotPoints[i - 1]->Position().x;
        if (gap <= 0) {
            where.ReportAt("pivotPoints", "its pivots must run from left to right");
        } else if (Abs(gap - 2 * pivotRadius) > pivotRadius * kPivotSpacingSlack) {
            where.ReportAt("pivotPoints",
                           fmt::format("pivots {} and {} stand {} apart: a leap ends two radii ({}) on",
                                       i - 1, i, gap, 2 * pivotRadius));
        }
    }
    if (pivotRadius <= 0) where.ReportAt("pivotRadius", "a leap needs a radius above 0");
    if (parts.Count() < 2) where.ReportAt("parts", "its death opens its first two parts, so it needs two");
    if (!topView) where.ReportAt("topView", "it needs its look from above, for the climbs");
    if (!sideView) where.ReportAt("sideView", "it needs its look from the side, for the leaps");
    if (!laser) where.ReportAt("laser", "it needs its beam");
    if (hbLaser.right <= hbLaser.left || hbLaser.top <= hbLaser.bottom)
        where.ReportAt("hbLaser", "its beam needs a box that hurts");
}

void ZidarAva::SetUp() {
    for (const Ref<Object>& pivot : pivotPoints) {
        if (pivot) pivot->SetParent(nullptr);
    }
    if (pivotPoints.HasIndex(startPivot)) {
        const Vec2 pivot = Pivot(startPivot);
        position = {pivot.x + pivotRadius, pivot.y - kWaitBelow};
        object->SetPosition(position);
    }
    bigBubbleSpawned.assign(bigBubbleSpawnAngles.Count(), false);
}

Vec2 ZidarAva::Pivot(int i) const {
    return Vec2(pivotPoints[i]->Position());
}

bool ZidarAva::TouchHurts() const {
    return state != &ZidarAva::State_WaterJump || position.y < WaterLine() + kLeapClear;
}

bool ZidarAva::InWaterBand() const {
    return position.y > WaterLine() - kWaterBand && position.y < WaterLine() + kWaterBand;
}

void ZidarAva::Tick() {
    BossBase::Tick();
    DimTheEyeWhileItBurns();
}

// A blow anywhere on its hull still tells, but a hero who leaps at its eye while its keel burns, as it
// climbs, dives, dashes or breaks the surface, meets the keel first: its eye glows bright only as a leap
// rises clear of the water and goes over its top, and is faint again as it comes down into its sign.
void ZidarAva::DimTheEyeWhileItBurns() const {
    if (!glow) return;
    const bool cold = state == &ZidarAva::State_WaterJump && genericTimer <= kGlowFadesPast &&
                      position.y >= WaterLine() + kLeapClear;
    if (const Ref<SpriteRenderer> look = glow->Get<SpriteRenderer>()) look->color.a = cold ? 1 : kFaintGlow;
}

void ZidarAva::ShowTopView(bool fromAbove) {
    if (topView) topView->SetActive(fromAbove);
    if (sideView) sideView->SetActive(!fromAbove);
}

void ZidarAva::Fight(bool withLaser) {
    SignTheBubbles();
    if (withLaser) BurnWithLaser();
    InteractWithObjects();
    ShaderUpdate();
}

void ZidarAva::State_Rise() {
    velocity = {};
    // From its stirring until its hull has climbed clear of where a hero stands and jumps.
    if (position.y < WaterLine() + kColumnSign.y) {
        HoldColumnSign();
    } else {
        DropSign(pathSign, *object);
    }
    genericTimer += HXStage::deltaTime;
    ShowTopView(true);
    if (genericTimer < kStirTicks) {
        HXCamera::Shake(kStirShake);
        if (Remainder(genericTimer, 4) <= 1 && Splash::IsRegistered())
            Splash::Spawn(position.x + Random::Float(-kStirScatter, kStirScatter), WaterLine());
        return Fight(true);
    }
    direction = FACING_LEFT;
    angle = 270;
    position.y = Min(position.y + kClimbSpeed * HXStage::deltaTime, WaterLine() + kClimbHeight);
    SplashOnce(true);
    if (!flySound) {
        flySound = true;
        HXAudio::PlaySfx(sfxFly);
    }
    if (genericTimer <= kClimbBurns) {
        LaserOn();
    } else {
        LaserFading();
        if (genericTimer > kClimbEnds) {
            genericTimer = 0;
            genericFlag = false;
            flySound = false;
            if (laser) laser->SetActive(false);
            FallPivot();
            state = &ZidarAva::State_Fall;
            HXAudio::PlaySfx(sfxFly);
            DiveWarning();
        }
    }
    Fight(true);
}

void ZidarAva::State_Fall() {
    velocity = {};
    // From the top, where it hangs with its beam down, until its leap brings it up again there.
    HoldColumnSign();
    direction = FACING_LEFT;
    angle = 90;
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kDiveDrops)
        position.y = Max(position.y - kClimbSpeed * HXStage::deltaTime, WaterLine() - kClimbHeight);
    SplashOnce(true);
    // It hangs with its beam off under the sign, so that a hero it has come over can step aside.
    if (genericTimer <= kDiveDrops) {
        hbLaser.enabled = false;
    } else if (genericTimer <= kDiveBurns) {
        LaserOn();
    } else {
        LaserFading();
        if (genericTimer > kDiveEnds) {
            genericTimer = 0;
            genericFlag = false;
            if (laser) laser->SetActive(false);
            ChooseLeapDirection();
            NextPivot();
            state = &ZidarAva::State_WaterJump;
        }
    }
    Fight(true);
}

// It leaps over the pivot beside which it fell, toward the hero; beside the last, it turns back left.
void ZidarAva::ChooseLeapDirection() {
    if (!pivotPoints.HasIndex(startPivot) || position.x >= Pivot(startPivot).x) {
        waterJumpDirection = 1;
        return;
    }
    for (const HXPlayer& player : HXPlayer::Active())
        waterJumpDirection = player.position.x - position.x >= 0 ? 1 : -1;
    if (waterJumpDirection == 1) --startPivot;
}

void ZidarAva::State_WaterJump() {
    ShowTopView(false);
    const LeapPace pace = health > desperationAttackHealth ? kLeap : kDesperateLeap;
    float t = genericTimer;
    // Each step scales with the tick, the creep at the top of the circle too.
    t += (t < kLeapSlowsAt ? CosDeg(t) * pace.swing + pace.pace : kLeapCreep) * HXStage::deltaTime;
    genericTimer = t;
    const Vec2 pivot = Pivot(startPivot);
    position = {pivot.x + CosDeg(t - 90) * pivotRadius * static_cast<float>(-waterJumpDirection),
                pivot.y + SinDeg(t - 90) * pivotRadius};
    angle = waterJumpDirection < 1 ? t - 180 : 180 - t;
    direction = waterJumpDirection > 0 ? FACING_RIGHT : FACING_LEFT;
    // It breaks the surface where it last went under, so the sign stands there until its hull has climbed
    // clear of the water; from then on it stands where the leap will come down, long before its keel gets
    // there, and stays while it swims under to come up there again.
    const bool breakingOut = t < 180 && position.y < WaterLine() + kLeapClear;
    HoldColumnSign(pivot.x +
                   (breakingOut ? -1.0f : 1.0f) * pivotRadius * static_cast<float>(waterJumpDirection));
    if (InWaterBand() && !genericFlag) {
        Burst(false);
        genericFlag = true;
    } else if (t > kLeapTopFrom && t < kLeapTopTo) {
        genericFlag = false;
    }
    ReleaseBigBubbles(t);
    if (t >= 360) EndLeap();
    Fight(false);
}

void ZidarAva::ReleaseBigBubbles(float t) {
    for (int i = 0; i < bigBubbleSpawnAngles.Count(); ++i) {
        if (bigBubbleSpawned[i] || bigBubbleSpawnAngles[i] > t) continue;
        bigBubbleSpawned[i] = true;
        const Ref<ProjectileRocket> bubble = ProjectileRocket::Spawn(position);
        if (!bubble) continue;
        bubble->SetLook(bigBubbleAnimator);
        if (const Ref<SpriteRenderer> sprite = bubble->object->Get<SpriteRenderer>())
            sprite->sortingOrder = 0;
        bubble->startOffset = position;
        bubble->direction = FACING_RIGHT;
        bubble->explodeType = HXExplodeType::SPLASHBOMB;
        bubble->damageElementType = HXResources::ELEMENT_WATER;
        bubble->rocketType = HXRocketType::SMOOTH;
        bubble->destroyOnPlatforms = true;
        // At right angles to the arc, toward its pivot.
        bubble->angle = direction == FACING_RIGHT ? 90 - t : t + 90;
        bubble->dropGravity = 0;
        bubble->sfxLaunch = {};
        bubble->parentObject = this;
        bubble->sfxExplode = sfxBigBubbleHit;
        // It flies through the heroes, and hurts them only as it bursts.
        bubble->faction = "Player";
        bubble->launchAnimationName.clear();
        // One that leaves along the water, half sunk in it, flies through whoever wades there and bursts far
        // off where it meets the ground, at the foot of a step; one that drops onto a pier is in sight all
        // the way.
        const Vec2 heading = Direction(bubble->Heading());
        if (Abs(heading.y) > kBubbleAlongTheWater) continue;
        const CastHit ground = Physics::CircleCast(position, kBubbleFeelsTheGround, heading, kBubbleReach,
                                                   bubble->collisionLayer);
        if (ground)
            bubblesOut.push_back({.bubble = bubble, .burstsAt = position + heading * ground.distance});
    }
}

void ZidarAva::SignTheBubbles() {
    for (BubbleOut& out : bubblesOut) {
        if (!out.bubble) {
            DropSign(out.sign, *object);
            continue;
        }
        const Rect burst = ReachingOut(Rect::Around(out.burstsAt, kBubbleSign));
        HoldSign(out.sign, {.parent = object, .size = burst.Size(), .snap = false, .at = burst.Centre()});
    }
    std::erase_if(bubblesOut, [](const BubbleOut& out) { return !out.bubble && !out.sign; });
}

void ZidarAva::EndLeap() {
    genericTimer = 0;
    genericFlag = false;
    NextPivot();
    std::fill(bigBubbleSpawned.begin(), bigBubbleSpawned.end(), false);
    if (++waterJumps < kLeapsInASeries) return;
    waterJumps = 0;
    if (health <= desperationAttackHealth) return StartDashes();
    startPivot = Random::Int(0, pivotPoints.Count());
    state = &ZidarAva::State_Rise;
    const Vec2 pivot = Pivot(startPivot);
    position = {pivot.x + pivotRadius * static_cast<float>(-waterJumpDirection), pivot.y - kWaitBelow};
}

void ZidarAva::StartDashes() {
    startPivot = 0;
    angle = 0;
    state = &ZidarAva::State_DashStart;
    for (const HXPlayer& player : HXPlayer::Active()) {
        const bool heroOnTheLeft = player.position.x < start.x;
        direction = heroOnTheLeft ? FACING_RIGHT : FACING_LEFT;
        position.x = heroOnTheLeft ? Pivot(0).x - pivotRadius : Pivot(LastPivot()).x + pivotRadius;
    }
    position.y = Pivot(0).y - kDashDepth;
    DashWarning();
}

void ZidarAva::State_DashStart() {
    ShowTopView(false);
    // Each dash's line is signed from its surfacing, or from its drop for the second, until its beam is out.
    if (genericTimer <= kDashBurns) {
        HoldLaneSign(Min(WaterLine() + kDashHeight, kDashCeiling));
    } else if (secondDash) {
        SignTheSweep(kSecondDashStarts + 1 - genericTimer, kSecondDashBurns, kSecondDashEnds);
    } else {
        DropSign(pathSign, *object);
    }
    // It comes up at the end of the cistern through whoever stands there, under a column of its own.
    if (genericTimer <= kDashSurfacing) {
        HoldColumnSign(surfacingSign, position.x);
    } else {
        DropSign(surfacingSign, *object);
    }
    velocity = {kBeamKnockback, 0};
    SplashOnce(true);
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kDashSurfacing) {
        position.y =
            Min(Min(position.y + kDashRise * HXStage::deltaTime, WaterLine() + kDashHeight), kDashCeiling);
        return Fight(true);
    }
    if (!secondDash) DashAlong();
    if (!flySound) {
        flySound = true;
        HXAudio::PlaySfx(sfxFly);
    }
    if (genericTimer <= kDashBurns) {
        LaserOn();
        HXCamera::Shake(kLaserShake);
        return Fight(true);
    }
    LaserFading();
    if (genericTimer > kSecondDashSetUp && !secondDash) {
        position.y -= Random::Float(kSecondDashDropMin, kSecondDashDropMax);
        direction = direction == FACING_LEFT ? FACING_RIGHT : FACING_LEFT;
        DashWarning();
        secondDash = true;
    }
    if (genericTimer > kSecondDashStarts) {
        genericTimer = 0;
        flySound = false;
        state = &ZidarAva::State_Dash;
        secondDash = false;
        HXAudio::PlaySfx(sfxFly);
    }
    Fight(true);
}

void ZidarAva::State_Dash() {
    velocity = {-kBeamKnockback, 0};
    SignTheSweep(0, kSecondDashBurns - genericTimer, kSecondDashEnds - genericTimer);
    genericTimer += HXStage::deltaTime;
    DashAlong();
    if (genericTimer <= kSecondDashBurns) {
        LaserOn();
        HXCamera::Shake(kLaserShake);
    } else {
        LaserFading();
        if (genericTimer > kSecondDashEnds) {
            genericTimer = 0;
            genericFlag = false;
            if (laser) laser->SetActive(false);
            direction = FACING_LEFT;
            position.y = WaterLine() + kDiveFromAbove;
            FallPivot();
            state = &ZidarAva::State_Fall;
            HXAudio::PlaySfx(sfxFly);
            DiveWarning();
        }
    }
    Fight(true);
}

void ZidarAva::DashAlong() {
    const float step = kClimbSpeed * HXStage::deltaTime;
    position.x = direction == FACING_RIGHT ? Min(position.x + step, start.x + rightBoundary)
                                           : Max(position.x - step, start.x + leftBoundary);
}

void ZidarAva::FallPivot() {
    float best = kNearestPivotStart;
    for (const HXPlayer& player : HXPlayer::Active()) {
        for (int i = 0; i < pivotPoints.Count(); ++i) {
            const float beside = Pivot(i).x - pivotRadius;
            const float d = Abs(beside - player.position.x);
            if (d >= best) continue;
            startPivot = i;
            position.x = beside;
            best = d;
        }
        if (player.position.x > Pivot(LastPivot()).x) {
            startPivot = LastPivot();
            position.x = Pivot(LastPivot()).x + pivotRadius;
        }
    }
}

void ZidarAva::NextPivot() {
    startPivot += waterJumpDirection;
    if (startPivot < 0) {
        startPivot = 0;
        waterJumpDirection = 1;
    } else if (startPivot > LastPivot()) {
        startPivot = LastPivot();
        waterJumpDirection = -1;
    }
}

void ZidarAva::DiveWarning() {
    AttackWarning{.parent = object, .size = kDiveWarning, .ticks = kDiveWarningTicks, .everyEdge = true}
        .Show();
}

void ZidarAva::HoldColumnSign() {
    HoldColumnSign(position.x);
}

void ZidarAva::HoldColumnSign(float x) {
    HoldColumnSign(pathSign, x);
}

void ZidarAva::HoldColumnSign(Ref<Warning>& sign, float x) {
    const Rect column = ReachingOut(Rect::Around(Vec2(x, WaterLine() + kColumnSign.y / 2), kColumnSign));
    // A hero wades in it, half under the water: over her, its red would hide what she looks like.
    HoldSign(
        sign,
        {.parent = object, .size = column.Size(), .snap = false, .at = column.Centre(), .underHeroes = true});
}

// A hero who comes at a sign fast runs on into it however soon she turns back at its edge: the bike, from
// its full speed, skids 150 pixels before it stops. So the sign reaches out toward her as far as she would
// run on at the speed she comes at, and she sees it where she must turn; standing, or going away, she sees
// only the danger's own box, and a hero who wades up to it slowly is not held far off.
Rect ZidarAva::ReachingOut(Rect sign) const {
    for (const HXPlayer& hero : HXPlayer::Active()) {
        const bool fromTheLeft = hero.position.x < sign.min.x;
        if (!fromTheLeft && hero.position.x <= sign.max.x) continue;
        const float toward = fromTheLeft ? hero.velocity.x : -hero.velocity.x;
        if (toward <= 0 || hero.skidDeceleration <= 0) continue;
        const float runsOn = toward * (toward / (2 * hero.skidDeceleration) + kTurnTicks);
        if (fromTheLeft) {
            sign.min.x -= runsOn;
        } else {
            sign.max.x += runsOn;
        }
    }
    return sign;
}

void ZidarAva::HoldLaneSign(float height) {
    const float left = start.x + leftBoundary;
    const float right = start.x + rightBoundary;
    HoldSign(pathSign, {.parent = object,
                        .size = {right - left, kLaneSignHeight},
                        .snap = false,
                        .at = Vec2((left + right) / 2, height)});
}

void ZidarAva::SignTheSweep(float untilItSets, float burnsFor, float runsFor) {
    if (runsFor <= 0 || untilItSets > kSweepLead) return DropSign(pathSign, *object);
    // It sets off a tick before it burns, and runs on with its beam out, its hull still hot, until it dives.
    const float forward = direction == FACING_RIGHT ? 1.0f : -1.0f;
    const float left = start.x + leftBoundary;
    const float right = start.x + rightBoundary;
    const auto reach = [&](float ticks, float ahead) {
        const float run = kClimbSpeed * Max(Min(ticks, kSweepLead) - untilItSets + 1, 0.0f);
        return Clamp(position.x + forward * run, left, right) + forward * ahead;
    };
    const float hull = reach(untilItSets + runsFor, -hbBlock.left);
    const float beam = burnsFor > 0 ? reach(untilItSets + burnsFor, -hbLaser.left) : hull;
    const float front = forward > 0 ? Max(hull, beam) : Min(hull, beam);
    const float tail = position.x - forward * hbBlock.right;
    // Its ends step from one stretch of the floor to the next, so that the red stands still between steps.
    const auto stepDown = [&](float x) { return left + std::floor((x - left) / kSweepStep) * kSweepStep; };
    const auto stepUp = [&](float x) { return left + std::ceil((x - left) / kSweepStep) * kSweepStep; };
    const float from = Clamp(stepDown(Min(tail, front)), left, right);
    const float to = Clamp(stepUp(Max(tail, front)), left, right);
    if (to <= from) return DropSign(pathSign, *object);
    HoldSign(pathSign, {.parent = object,
                        .size = {to - from, kLaneSignHeight},
                        .snap = false,
                        .at = Vec2((from + to) / 2, position.y)});
}

void ZidarAva::DashWarning() {
    AttackWarning{.parent = object,
                  .size = kDashWarning,
                  .ticks = kDashWarningTicks,
                  .left = direction == FACING_RIGHT,
                  .right = direction == FACING_LEFT,
                  .bottom = true}
        .Show();
}

void ZidarAva::LaserOn() {
    hbLaser.enabled = true;
    if (!laser) return;
    if (!laser->IsActive()) laser->SetActive(true);
    laser->SetLocalScale(laser->LocalScale().x, 1, 1);
}

// The beam stays in sight while it thins, and burns no one.
void ZidarAva::LaserFading() {
    hbLaser.enabled = false;
    if (!laser) return;
    const Vec3 scale = laser->LocalScale();
    laser->SetLocalScale(scale.x, Max(scale.y - kLaserFade * HXStage::deltaTime, 0.0f), 1);
}

void ZidarAva::BurnWithLaser() {
    if (!hbLaser.enabled) return;
    const HazardHit beam{
        .box = hbLaser,
        .hurt = {.damage = 1, .rule = PendingHurt::ADD, .knockbackX = velocity.x, .knockbackY = velocity.y},
        .rehitDamage = kBeamRehit,
        .rehitWindow = kBeamRehitWindow,
        .rehitsOnlyWhileHurt = true,
        .velocityShare = std::nullopt};
    if (beam.Strike(*this)) HXSaveManager::previousBoss = kBoss.name;
}

void ZidarAva::SplashOnce(bool bubbles) {
    if (genericFlag || !InWaterBand()) return;
    Burst(bubbles);
    genericFlag = true;
}

void ZidarAva::Burst(bool bubbles) {
    SplashBomb{.at = {position.x, WaterLine()},
               .bubbles = bubbles,
               .look = smallBubbleAnimator,
               .owner = this,
               .faction = faction,
               .direction = direction,
               .sfxBubbleHit = sfxProjectileHit,
               .sfxBigSplash = sfxBigSplash,
               .sfxSplashBomb = sfxSplashBomb}
        .Burst();
}

void ZidarAva::OnKnockOut() {
    angle = angleAtKnockOut;
    for (BubbleOut& out : bubblesOut) DropSign(out.sign, *object);
    DropSign(surfacingSign, *object);
    bubblesOut.clear();
    hbLaser.enabled = false;
    if (laser) laser->SetActive(false);
    genericFlag = false;
    flySound = false;
    ShowTopView(false);
}

// It does not break apart: it opens up, sinks, bursts under the water, and its card rises.
void ZidarAva::WhileDying() {
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    if (t < kOpensAt) {
        SmallBlasts(t);
    } else if (t < kBurstsAt) {
        OpenAndSink(t);
    } else if (genericFlag) {
        HXCamera::Shake(kBurstShake);
        genericFlag = false;
        if (deathExplosion) deathExplosion = Instantiate(deathExplosion, {.at = Vec2(object->Position())});
        HXAudio::PlaySfx(sfxBossExplode);
        genericTimer = kBurstsAt;
        velocity = {};
    } else if (t >= kCardAt) {
        LeaveReward();
    }
}

void ZidarAva::OpenAndSink(float t) {
    if (!genericFlag) {
        slowMotion.End();
        genericFlag = true;
        velocity.y = 0;
    }
    if (parts[0]) parts[0]->object->SetLocalEulerAngles({0, 0, Min(t - kOpensAt, kHalvesOpen)});
    if (parts[1]) parts[1]->object->SetLocalEulerAngles({0, 0, Max(-(t - kOpensAt), -kHalvesOpen)});
    if (t <= kSinksAt) return;
    velocity.y -= kSinkGravity * HXStage::deltaTime;
    position.y = Max(position.y + velocity.y * HXStage::deltaTime, WaterLine() - kSinkDepth);
    if (flySound || !InWaterBand()) return;
    Burst(false);
    flySound = true;
}

}  // namespace headlong
