#include "game/bosses/duality/duality.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/kit/twin_head_spit.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBoreRadius = 40;    ///< Clear of terrain by this much, it has bored out.
constexpr float kWheelRadius = 120;  ///< Of the rolling ring, for its landings.
constexpr float kAfterTurn = -60;    ///< Ticks of straightening out before it weaves.
constexpr float kHeadingAhead = 360;
constexpr float kHeadingBack = 180;
constexpr float kHeadingDown = 270;
constexpr float kAngleEase = 15;   ///< Ticks per share of the turn of a segment's drawing.
constexpr float kClampProbe = 14;  ///< The leading head comes to rest this far short of the ground.
constexpr float kRadiansPerDegree = kPi / 180;
constexpr float kSlowestTurn = 0.001f;  ///< Radians per tick, for the width of a turn.

constexpr float kFirstShotAt = 43;
constexpr float kShotReload = 40;  ///< The timer after a shot: one every 4 ticks.
constexpr float kMouthOpenFrom = 20;
constexpr float kPillarSpacing = 4;
constexpr float kPillarSpread = 80;  ///< Either side at first, widening with the clamp.
constexpr float kPillarDepth = 8;

constexpr Vec2 kWheelThrow{8, -5};
constexpr float kWheelGravity = 0.3f;
constexpr float kWheelFall = -30;
constexpr float kWheelPush = 0.3f;
constexpr float kWheelTopSpeed = 10;
constexpr float kWheelSpin = 15;  ///< Degrees per tick.
constexpr int kWheelBounces = 4;
constexpr float kBounceShake = 8;
constexpr int kFireRing = 24;
constexpr float kFireRingStep = 360.0f / kFireRing;
constexpr float kFireRingRadius = 60;
constexpr float kFireRingSpeed = 12;
/// Below level, the ring throws no shot shallower than this, so that its fire comes down on the lawn near the
/// landing and a hero standing farther off is passed over.
constexpr float kFireRingShallowest = 2 * kFireRingStep;
constexpr int kWaterColumns = 5;
constexpr float kWaterColumnSpacing = 32;
constexpr Vec2 kWaterColumnsFrom{-64, -60};
constexpr float kWaterDropAngles[] = {50, 90, 130, 170};
constexpr float kWaterDropSlow = 7;
constexpr float kWaterDropFast = 10;
constexpr float kRisingGravity = 0.2f;  ///< Of water, which speeds on upward.
constexpr float kFallingGravity = -0.1f;
constexpr Vec2 kWaterPillarSpeed{0, 6};
constexpr Vec2 kFirePillarSpeed{0, 4};

constexpr float kHitFlash = 2;
constexpr float kBreakFlash = 4;
constexpr float kBreakShake = 10;
constexpr float kLastBreakHold = 160;  ///< The final burst follows the leading head within 10 ticks.
constexpr float kWheelInvincibility = 5;
constexpr float kFloorGravity = 0.375f;

/// Of the hero who stands on the lawn, for the signs: her touch box from her feet, and half her width.
constexpr float kHeroHeight = 58;
constexpr float kHeroHalfWidth = 12;
constexpr float kShotHalfWidth = 10;
constexpr float kPillarSignHeight = 120;  ///< A pillar rises through a hero standing or leaping there.
/// Either side of the clamp, as far as its pillars will have spread by the time it lets go.
constexpr float kPillarsSpreadTo = kPillarSpread + Duality::kClampTicks;
constexpr float kPillarsFall = 100;     ///< Ticks in which the last fire pillars fall back past her feet.
constexpr float kRingPasses = 40;       ///< Ticks in which a ring's shots pass a standing hero's height.
constexpr float kRoomForAHero = 8;      ///< Of lawn between two of its lanes, less than which they are one.
constexpr int kLandingLookAhead = 240;  ///< Ticks of the wheel's flight foreseen.
constexpr float kLeapReach = 280;       ///< Over the lawn, the top of a leaping hero.
constexpr int kDropLookAhead = 24;      ///< Ticks of a drop's flight signed ahead of it.
constexpr float kShotReach = 2000;      ///< Of a ring's shot, farther than any hedge.
constexpr float kHedgeFace = 0.7f;      ///< Across, of the normal of terrain that a hero rides up.

constexpr int kSpitLookAhead = 120;  ///< Ticks of a fire wave's flight foreseen.
constexpr float kMeetsTheLawn = 12;  ///< A shot this near the lawn meets it, and bursts.
/// From the head, where its water gathers before it sets off: up, and a little away from its neck, clear of
/// the plates that the neck carries under the head.
constexpr Vec2 kWaterGlide{48, 80};

constexpr Vec2 kWarningSize{64, 200};
constexpr float kWarningTicks = 120;

Vec2 Heading(float degrees) {
    return {CosDeg(degrees), SinDeg(degrees)};
}

/// Where the water slam's column `m` throws its drops from, the wheel at `wheel`.
Vec2 WaterColumn(Vec2 wheel, int m) {
    return wheel + kWaterColumnsFrom + Vec2(kWaterColumnSpacing * static_cast<float>(m), kPillarDepth);
}

/// A drop's first step, each way at its own speed.
Vec2 DropFlight(float heading, Vec2 speed) {
    return {CosDeg(heading) * speed.x, SinDeg(heading) * speed.y};
}

/// Of the fire ring, whether the shot thrown this way is left out.
bool LeftOutOfTheRing(float heading) {
    const float below = SinDeg(heading) < 0 ? std::min(heading - 180, 360 - heading) : 0;
    return below > 0 && below < kFireRingShallowest - 0.5f;
}

/// Lanes with no room for a hero between them, as one.
std::vector<LawnLane> Merged(std::vector<LawnLane> lanes) {
    std::ranges::sort(lanes, {}, &LawnLane::left);
    std::vector<LawnLane> merged;
    for (const LawnLane& lane : lanes) {
        if (!merged.empty() && lane.left - merged.back().right < kRoomForAHero) {
            merged.back().right = std::max(merged.back().right, lane.right);
        } else {
            merged.push_back(lane);
        }
    }
    return merged;
}

/// A sign over each lane, as tall as a standing hero unless told, and none over the rest.
template <std::size_t N>
void SignLanes(std::array<Ref<Warning>, N>& signs, const std::vector<LawnLane>& lanes,
               const Ref<Object>& parent, bool underHeroes, float height = kHeroHeight) {
    for (std::size_t i = 0; i < N; ++i) {
        if (i >= lanes.size()) {
            DropSign(signs[i], *parent);
            continue;
        }
        const LawnLane& lane = lanes[i];
        HoldSign(signs[i], {.parent = parent,
                            .size = {lane.right - lane.left, height},
                            .snap = false,
                            .at = Vec2((lane.left + lane.right) / 2, lane.floor + height / 2),
                            .underHeroes = underHeroes});
    }
}

}  // namespace

DESCRIBE_CLASS(Duality, BossBase) {
    FIELDS(moveSpeed, turnSpeed, dirChangeTimeClockwise, dirChangeTimeCounterClockwise, startAngle,
           spriteAngleOffset, noTurnZoneRange, noTurnZoneOffset, starCardSpawnOffset, engageRange, skipIntro,
           segments, segmentRotation, segmentWeakpoint, segmentSpacing, neckAngle, wheelBounce, pfWeakpoint,
           weakpointSprite, spinSprite, fireAnimator, waterAnimator, groundFireAnimator, groundWaterAnimator,
           bounceFireAnimator, bounceWaterAnimator, waveVelocity, sineWaveLength, sineWaveSpeed, sfxClamp,
           sfxUnclamp, sfxFireShoot, sfxWaterShoot, sfxFireHit, sfxWaterHit, sfxSpin, sfxFireSlam,
           sfxWaterSlam);
    EVENTS(CreateWarning, FloorCheck);
}

void Duality::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (segments.Count() < 2) where.Report("`segments` needs a head at each end");
    for (const int end : {0, segments.Count() - 1}) {
        if (!segments.HasIndex(end) || !segments[end]) continue;
        const Ref<Animator> clips = segments[end]->Get<Animator>();
        const bool opens = clips && clips->Controller() && clips->Controller()->FindState("Open") >= 0 &&
                           clips->Controller()->FindState("Close") >= 0;
        if (!opens)
            where.Report(
                fmt::format("segment {}, a head, needs an animator with \"Open\" and \"Close\"", end));
    }
    if (segmentRotation.Count() != segments.Count() || segmentWeakpoint.Count() != segments.Count())
        where.Report("`segmentRotation` and `segmentWeakpoint` need an entry for each segment");
    if (segmentSpacing <= 0) where.Report("`segmentSpacing` must be above 0, or the body never moves on");
    if (spinSprite.Count() < 2) where.Report("`spinSprite` needs the two looks of the wheel");
    if (!pfWeakpoint) {
        where.Report("it needs a `pfWeakpoint`");
        return;
    }
    int plates = 0;
    for (const bool plate : segmentWeakpoint) plates += plate ? 1 : 0;
    // A weak point passes on no more than it has, so together they must hold all of its health.
    if (static_cast<float>(plates) * pfWeakpoint->health < health)
        where.Report(fmt::format("its {} weak points hold {} health together, less than its own {}", plates,
                                 static_cast<float>(plates) * pfWeakpoint->health, health));
}

void Duality::SetUp() {
    flinch.next = health - Options().flinchStep;
    authoredActivation = activationMode;
    spriteRenderer = object->Get<SpriteRenderer>();
    if (spriteRenderer) spriteRenderer->sprite = {};
    moveAngle = startAngle;
    const int n = segments.Count();
    s.assign(n, nullptr);
    w.assign(n, nullptr);
    segmentStartPoint.assign(n, Vec2());
    segmentEndPoint.assign(n, Vec2());
    segmentAngle.assign(n, 0);
    segmentTargetAngle.assign(n, 0);
    weakpointsCreated = false;
    weakpointsValidatedInObjectList = false;
    parts.clear();
    const Vec2 parked = position + Vec2(0, kParked);
    for (int i = 0; i < n; ++i) {
        s[i] = Instantiate(segments[i], {.at = parked});
        segmentStartPoint[i] = parked;
        segmentEndPoint[i] = i == 0 ? Vec2(object->Position()) : Vec2(s[i - 1]->Position());
        s[i]->VisitInChildren<Renderer>([&](Renderer& part) { parts.push_back(&part); });
    }
    SpawnWeakpoints();
    ValidateWeakpointsInStageObjectList();
    performGroundCollisionClampCheck = false;
    clampGroundCollisionPresent = false;
    clampCheckCollisionResults[0] = {};
    edgeLeft = start.x - noTurnZoneRange.x + noTurnZoneOffset.x;
    edgeRight = start.x + noTurnZoneRange.x + noTurnZoneOffset.x;
}

void Duality::SpawnWeakpoints() {
    if (weakpointsCreated || !pfWeakpoint) return;
    weakpointsValidatedInObjectList = true;
    Array<Ref<HXBaseEnemy>> made;
    for (int i = 0; i < s.Count(); ++i) {
        if (!segmentWeakpoint.HasIndex(i) || !segmentWeakpoint[i]) continue;
        bool validated = false;
        w[i] = HXStage::InstantiateHXBaseObject(pfWeakpoint, {.at = Vec2(position.x, kParked)}, &validated);
        weakpointsValidatedInObjectList &= validated;
        w[i]->position = Vec2(position.x, kParked);
        w[i]->parentObject = this;
        w[i]->faction = faction;
        made.push_back(w[i]);
    }
    weakpointsCreated = true;
    if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->AddToCheckedWeakpoints(made);
}

void Duality::ValidateWeakpointsInStageObjectList() {
    if (!weakpointsCreated || weakpointsValidatedInObjectList || !HXStage::objectsRegistered) return;
    bool all = true;
    for (const Ref<BossWeakpoint>& weakpoint : w) {
        if (weakpoint && !HXStage::ValidateStageListPos(weakpoint)) all = false;
    }
    weakpointsValidatedInObjectList = all;
}

void Duality::OnActivation() {
    BossBase::OnActivation();
    SpawnWeakpoints();
    ValidateWeakpointsInStageObjectList();
    SetActivationForNonValidWeakpoints(true);
}

void Duality::OnDeactivation() {
    BossBase::OnDeactivation();
    SetActivationForNonValidWeakpoints(false);
}

// Weak points that found a slot in the stage's lists are switched with the view like any other object.
void Duality::SetActivationForNonValidWeakpoints(bool active) {
    if (!weakpointsCreated || weakpointsValidatedInObjectList) return;
    for (const Ref<BossWeakpoint>& weakpoint : w) {
        if (!weakpoint || HXStage::ValidateStageListPos(weakpoint)) continue;
        const bool was = weakpoint->object->IsActive();
        weakpoint->object->SetActive(active);
        if (was == active) continue;
        if (active) {
            weakpoint->OnActivation();
        } else {
            weakpoint->OnDeactivation();
        }
    }
}

void Duality::Tick() {
    BossBase::Tick();
    if (!HXStage::objectsRegistered) return;
    FollowSegments();
    SignWhatIsComing();
}

void Duality::SignWhatIsComing() {
    if (state == &BossBase::State_Death || !bossActivated) {
        DropSign(pillarSign, *object);
        for (Ref<Warning>& sign : ringSigns) DropSign(sign, *object);
        for (Ref<Warning>& sign : spitSigns) DropSign(sign, *object);
        for (Ref<Warning>& sign : dropSigns) DropSign(sign, *object);
        for (Ref<Warning>& sign : hedgeSigns) DropSign(sign, *object);
        return;
    }
    SignThePillars();
    SignTheSpit();
    SignTheRing();
    SignTheDrops();
}

// From the moment it dives straight down until the last pillar has passed, one sign lies still over the lawn
// where the pillars will burst, as far as they will have spread by the end of the clamp: a hero who steps out
// of it as it shows is never caught by it spreading after her.
void Duality::SignThePillars() {
    const bool diving = state == &Duality::State_Move && genericFlag && moveAngle == kHeadingDown;
    if (diving) {
        if (const CastHit ground = Physics::RayCast(position, {0, -1}, 2000, collisionLayer))
            pillarsAt = Vec2(position.x, position.y - ground.distance);
        pillarsFalling = kPillarsFall;
    } else if (state == &Duality::State_Clamp) {
        pillarsAt = Vec2(Tail().Position()) - Vec2(0, kClampProbe);
        pillarsFalling = kPillarsFall;
    } else if (pillarsFalling > 0) {
        pillarsFalling -= HXStage::deltaTime;
    }
    if (!diving && state != &Duality::State_Clamp && pillarsFalling <= 0) {
        DropSign(pillarSign, *object);
        return;
    }
    const float half = kPillarsSpreadTo + kShotHalfWidth + kHeroHalfWidth;
    HoldSign(pillarSign, {.parent = object,
                          .size = {2 * half, kPillarSignHeight},
                          .snap = false,
                          .at = pillarsAt + Vec2(0, kPillarSignHeight / 2)});
}

// Before each landing that throws a ring of fire, and until its shots have passed, a sign lies on the lawn
// under each lane where the ring's shots will come down through a standing hero's height, lanes with no room
// for her between them signed as one. It reaches up to where the ring is thrown from, since over the lanes
// its fire passes through every height down to the lawn, and farther off it passes over a standing hero.
void Duality::SignTheRing() {
    std::optional<Vec2> from;
    if (ringPassing > 0) {
        ringPassing -= HXStage::deltaTime;
        from = ringFrom;
    } else if (nextAction % 2 == 0 || state != &Duality::State_Wheel) {
        from = NextLanding();
    }
    std::vector<LawnLane> lanes;
    if (from) {
        if (const CastHit ground = Physics::RayCast(*from, {0, -1}, 2000, collisionLayer)) {
            const float floor = from->y - ground.distance;
            const float height = ground.distance;
            for (int j = 0; j < kFireRing; ++j) {
                const Vec2 way = Heading(kFireRingStep * static_cast<float>(j));
                if (way.y > -0.01f || LeftOutOfTheRing(kFireRingStep * static_cast<float>(j))) continue;
                const float reachesHero = std::max((height - kHeroHeight) / -way.y, kFireRingRadius);
                const float reachesLawn = height / -way.y;
                if (reachesHero > reachesLawn) continue;
                const float a = from->x + way.x * reachesHero;
                const float b = from->x + way.x * reachesLawn;
                const float margin = kShotHalfWidth + kHeroHalfWidth;
                lanes.push_back({std::min(a, b) - margin, std::max(a, b) + margin, floor});
            }
        }
    }
    const float height = lanes.empty() ? kHeroHeight : std::max(from->y - lanes.front().floor, kHeroHeight);
    SignLanes(ringSigns, Merged(std::move(lanes)), object, false, height + kShotHalfWidth);
    SignTheHedges(from);
}

// Its level and rising shots fly on until they meet a hedge: along each face, over where they will strike, a
// sign as deep as a hero who rides up it.
void Duality::SignTheHedges(const std::optional<Vec2>& from) {
    std::array<std::optional<Rect>, kMostHedgeSigns> faces;
    for (int j = 0; from && j < kFireRing; ++j) {
        const float heading = kFireRingStep * static_cast<float>(j);
        const Vec2 way = Heading(heading);
        if (way.y < -0.01f || LeftOutOfTheRing(heading)) continue;
        const CastHit hit = Physics::RayCast(*from + way * kFireRingRadius, way, kShotReach, collisionLayer);
        if (!hit || std::abs(hit.normal.x) < kHedgeFace) continue;
        const Vec2 rider = hit.point + Vec2(hit.normal.x * kHeroHeight / 2, 0);
        const Rect strike = Rect::Around(rider, {kHeroHeight, 0}).Grown({0, kShotHalfWidth + kHeroHalfWidth});
        std::optional<Rect>& face = faces[hit.normal.x < 0 ? 1 : 0];
        face = face ? Rect{glm::min(face->min, strike.min), glm::max(face->max, strike.max)} : strike;
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!faces[i]) {
            DropSign(hedgeSigns[i], *object);
            continue;
        }
        HoldSign(hedgeSigns[i],
                 {.parent = object, .size = faces[i]->Size(), .snap = false, .at = faces[i]->Centre()});
    }
}

// Where its drops are about to be: before each landing that throws water, a sign stands over each stretch of
// the lawn where they will pass within a leaping hero's reach in their first moments, as far as the fastest
// and slowest of them go; once they are thrown, it moves on with them, over where each will be in the next
// moments, until they have risen away. A sign over all that they will ever cross would say only that the
// lawn is no place to leap, where the drops rise slowly out along it.
void Duality::SignTheDrops() {
    std::vector<LawnLane> lanes;
    const auto add = [&](const std::optional<LawnLane>& lane) {
        if (lane) lanes.push_back(*lane);
    };
    const std::optional<Vec2> landing =
        nextAction % 2 == 1 && state == &Duality::State_Wheel ? NextLanding() : std::nullopt;
    if (landing) {
        if (const CastHit ground = Physics::RayCast(*landing, {0, -1}, 2000, collisionLayer)) {
            const float floor = landing->y - ground.distance;
            for (int m = 0; m < kWaterColumns; ++m) {
                for (const float heading : kWaterDropAngles) {
                    for (const Vec2 speed :
                         {Vec2(kWaterDropSlow), Vec2(kWaterDropFast), Vec2(kWaterDropSlow, kWaterDropFast),
                          Vec2(kWaterDropFast, kWaterDropSlow)})
                        add(WithinALeap(WaterColumn(*landing, m), DropFlight(heading, speed), floor));
                }
            }
        }
    }
    if (ProjectileBasic::IsRegistered()) {
        for (const ProjectileBasic& drop : ProjectileBasic::Active()) {
            if (drop.parentObject != this || drop.animatorController != bounceWaterAnimator) continue;
            // One that has risen into the canopy is past every leap.
            const CastHit ground = Physics::RayCast(drop.position, {0, -1}, 2000, collisionLayer);
            if (ground && ground.distance > 0)
                add(WithinALeap(drop.position, drop.velocity, drop.position.y - ground.distance));
        }
    }
    SignLanes(dropSigns, Merged(std::move(lanes)), object, false, kLeapReach);
}

// As `ProjectileBasic` moves a drop, speeding upward: the lawn under its way in the next moments while it is
// within a leap's reach.
std::optional<LawnLane> Duality::WithinALeap(Vec2 at, Vec2 flight, float floor) const {
    std::optional<LawnLane> lane;
    for (int tick = 0; tick <= kDropLookAhead && at.y <= floor + kLeapReach + kShotHalfWidth; ++tick) {
        if (!lane) lane = LawnLane{at.x, at.x, floor};
        lane->left = std::min(lane->left, at.x);
        lane->right = std::max(lane->right, at.x);
        flight.y += kRisingGravity;
        at += flight;
    }
    if (!lane) return std::nullopt;
    const float margin = kShotHalfWidth + kHeroHalfWidth;
    return LawnLane{lane->left - margin, lane->right + margin, floor};
}

// While its head spits, a sign lies on the lawn over each stretch where its spit will next come down through
// a hero's height: the dip of each fire wave, foreseen as soon as the mouth opens, and the place where each
// water ball is bound, from the moment it is spat. A sign goes as its shots have passed or burst.
void Duality::SignTheSpit() {
    SignLanes(spitSigns, Merged(SpitLanes()), object, true);
}

std::vector<LawnLane> Duality::SpitLanes() const {
    std::vector<LawnLane> lanes;
    const auto add = [&](const std::optional<LawnLane>& lane) {
        if (lane) lanes.push_back(*lane);
    };
    if (ProjectileBasic::IsRegistered()) {
        for (const ProjectileBasic& wave : ProjectileBasic::Active()) {
            if (wave.parentObject != this || wave.sineWaveLength == 0) continue;
            add(NextDip(wave.position, wave.start.y, wave.sineWaveOffset, wave.velocity.x));
        }
    }
    if (ProjectileRocket::IsRegistered()) {
        for (const ProjectileRocket& ball : ProjectileRocket::Active()) {
            if (ball.parentObject != this || !ball.targetPoint) continue;
            lanes.push_back(
                ComingDown(ball.startupSequence ? ball.startOffset : ball.position, *ball.targetPoint));
        }
    }
    const bool mouthOpen = state == &Duality::State_Clamp && !genericFlag && shootTimer > kMouthOpenFrom;
    if (mouthOpen && !reversed) {
        const Vec2 from = Vec2(Head().Position());
        add(NextDip(from, from.y - sineWaveLength, kFireWaveCrest, WaveSpeed()));
    }
    return lanes;
}

// As `ProjectileBasic` moves a wave: on along its way, weaving about the height `middle`, until it passes up
// out of a hero's height again or bursts on the lawn.
std::optional<LawnLane> Duality::NextDip(Vec2 at, float middle, float phase, float speed) const {
    const CastHit ground = Physics::RayCast(at, {0, -1}, 2000, collisionLayer);
    if (!ground) return std::nullopt;
    const float floor = at.y - ground.distance;
    const float heroTop = floor + kHeroHeight + kShotHalfWidth;
    std::optional<LawnLane> lane;
    for (int tick = 0; tick <= kSpitLookAhead; ++tick) {
        const bool within = at.y <= heroTop;
        if (within) {
            if (!lane) lane = LawnLane{at.x, at.x, floor};
            lane->left = std::min(lane->left, at.x);
            lane->right = std::max(lane->right, at.x);
        } else if (lane) {
            break;
        }
        if (at.y <= floor + kMeetsTheLawn) break;
        at.x += speed;
        at.y = middle + SinDeg(phase) * sineWaveLength;
        phase += sineWaveSpeed;
    }
    if (!lane) return std::nullopt;
    const float margin = kShotHalfWidth + kHeroHalfWidth;
    return LawnLane{lane->left - margin, lane->right + margin, floor};
}

// A water ball sets off straight at the lawn where it is bound: the sign spans where that line comes down
// through a hero's height.
LawnLane Duality::ComingDown(Vec2 from, Vec2 to) const {
    const float heroTop = to.y + kHeroHeight + kShotHalfWidth;
    const float drop = from.y - to.y;
    const float entersAt = drop > heroTop - to.y ? to.x + (from.x - to.x) * (heroTop - to.y) / drop : from.x;
    const float margin = kShotHalfWidth + kHeroHalfWidth;
    return LawnLane{std::min(entersAt, to.x) - margin, std::max(entersAt, to.x) + margin, to.y};
}

std::optional<Vec2> Duality::UnderTheHero() const {
    if (!targetPlayer) return std::nullopt;
    const CastHit ground = Physics::RayCast(targetPlayer->position, {0, -1}, 2000, collisionLayer);
    if (!ground) return std::nullopt;
    return targetPlayer->position - Vec2(0, ground.distance);
}

// As `Roll` and `State_Wheel` move it: it lands where, falling, its ring first meets terrain. While it spins
// up for its wheel, the first landing is foreseen from where the wheel would set off now.
std::optional<Vec2> Duality::NextLanding() const {
    if (state == &Duality::State_Wheel) {
        if (nextAction >= kWheelBounces) return std::nullopt;
        return LandingFrom(position, velocity, Facing());
    }
    const bool spinning = state == &Duality::State_Move && nextAction > 1 && genericTimer >= 0;
    if (!spinning) return std::nullopt;
    const Vec2 from = WheelStart();
    const float side = from.x < (edgeLeft + edgeRight) / 2 ? 1.0f : -1.0f;
    return LandingFrom(from, Vec2(side * kWheelThrow.x, kWheelThrow.y), side);
}

std::optional<Vec2> Duality::LandingFrom(Vec2 at, Vec2 flight, float facing) const {
    for (int tick = 0; tick < kLandingLookAhead; ++tick) {
        at += flight;
        flight.y = std::max(flight.y - kWheelGravity, kWheelFall);
        flight.x = Clamp(flight.x + kWheelPush * facing, -kWheelTopSpeed, kWheelTopSpeed);
        if (at.x > edgeRight) facing = -1;
        if (at.x < edgeLeft) facing = 1;
        if (flight.y < 0 && HXCollision::CheckTerrainCircle(at, collisionLayer, kWheelRadius)) return at;
    }
    return std::nullopt;
}

Vec2 Duality::WheelStart() const {
    Vec2 middle;
    for (int i = 0; i < s.Count(); ++i) middle += Vec2(s[i]->Position());
    if (s.Count() > 0) middle /= static_cast<float>(s.Count());
    return middle;
}

void Duality::FollowSegments() {
    const bool posed = state != &BossBase::State_Default && state != &BossBase::State_Death;
    for (int i = 0; i < s.Count(); ++i) {
        if (!s[i]) continue;
        if (posed && segmentRotation[i]) s[i]->SetAngle(segmentAngle[i]);
        const Ref<BossWeakpoint>& weakpoint = w[i];
        if (!weakpoint) continue;
        weakpoint->position = Vec2(s[i]->Position());
        weakpoint->object->SetPosition(weakpoint->position);
        if (weakpoint->health > 0 || !weakpointSprite) continue;
        if (const Ref<SpriteRenderer> look = weakpoint->object->Get<SpriteRenderer>();
            look && look->sprite != weakpointSprite)
            look->sprite = weakpointSprite;
    }
}

bool Duality::ReadyToFight() const {
    const Vec2 apart = targetPlayer->position - position;
    return apart.x > engageRange.left && apart.x < engageRange.right && apart.y > engageRange.bottom &&
           apart.y < engageRange.top;
}

void Duality::EnterFight() {
    if (skipIntro) activationMode = authoredActivation;
    state = &Duality::State_Initialize;
}

void Duality::ReactToDamage(DamageResult result) {
    if (result == DAMAGED || result == KILLED) flash.time = kHitFlash;
}

// While a flinch holds the body, and through the whole wheel, no plate can be struck.
void Duality::AfterFlinch() {
    const bool shut = invincibility > 0;
    for (const Ref<BossWeakpoint>& weakpoint : w) {
        if (weakpoint) weakpoint->hbWeakpoint.enabled = !shut;
    }
}

void Duality::Flash() {
    const bool wasFlashing = flash.on;
    ShaderUpdate();
    if (flash.on && !wasFlashing) {
        for (const Ref<BossWeakpoint>& weakpoint : w) {
            if (weakpoint) weakpoint->flash.time = flash.time;
        }
    }
}

// Bored out of the ground: it goes on only once clear of the terrain it rose through. Its lead point is
// unseen and meets no terrain afterwards either: held by a wall, it would slide up the wall's face and carry
// the body out of sight over the top. The dive still finds the ground by its leading head's cast.
void Duality::State_Initialize() {
    terrainCollision = false;
    Move(moveSpeed);
    if (!HXCollision::CheckTerrainCircle(*this, kBoreRadius)) {
        genericTimer = kAfterTurn;
        moveAngle = kHeadingAhead;
        state = &Duality::State_Move;
    }
    InteractWithObjects();
    Flash();
}

Vec2 Duality::SegmentAt(int i) const {
    return segmentStartPoint[i] * (1 - movementTimer) + segmentEndPoint[i] * movementTimer;
}

void Duality::PlaceSegment(int i, Vec2 at) const {
    if (s[i]) s[i]->SetPosition(at);
}

void Duality::Move(float moveAmount) {
    const float t = HXStage::deltaTime;
    velocity = Heading(moveAngle) * moveAmount;
    if (state == &Duality::State_Move) {
        HoldUnderTheZoneTop(moveAmount);
        if (!performGroundCollisionClampCheck) HoldOverTheGround(moveAmount);
    }
    onGround = false;
    Process360Movement();
    movementTimer = Clamp(movementTimer + moveAmount / segmentSpacing * t, 0.0f, 2.0f);
    const int n = s.Count();
    if (n == 0) return;
    if (performGroundCollisionClampCheck && s[0]) {
        const Vec2 probe = Heading(moveAngle) * kClampProbe;
        const int hits = Physics::LineCast(Vec2(s[0]->Position()) + probe, SegmentAt(0) + probe,
                                           collisionLayer, clampCheckCollisionResults);
        if (hits > 0) {
            clampGroundCollisionPresent = true;
            const Vec2 shift = segmentEndPoint[0] - (clampCheckCollisionResults[0].point - probe);
            for (int i = 0; i < n; ++i) {
                segmentStartPoint[i] -= shift;
                segmentEndPoint[i] -= shift;
            }
            position -= shift;
            movementTimer = 1;
        }
    }
    const bool stepped = movementTimer >= 1;
    for (int i = 0; i < n; ++i) {
        PlaceSegment(i, SegmentAt(i));
        if (segmentRotation[i]) {
            const Vec2 path = segmentEndPoint[i] - segmentStartPoint[i];
            float a = Atan2Deg(path.y, path.x) + spriteAngleOffset;
            if (reversed) a = std::fmod(a - 180, 360.0f);
            segmentAngle[i] = LerpAngle(segmentAngle[i], a, turnSpeed * t / kAngleEase);
        }
    }
    if (!stepped) return;
    // Each segment moves on to the point the one ahead has just left.
    Vec2 aheadLeft;
    for (int i = 0; i < n; ++i) {
        const Vec2 left = segmentStartPoint[i];
        segmentStartPoint[i] = segmentEndPoint[i];
        segmentEndPoint[i] = i == 0 ? position : aheadLeft;
        aheadLeft = left;
    }
    movementTimer -= std::floor(movementTimer);
}

void Duality::TurnToward(float target) {
    moveAngle = MoveTowardsAngle(moveAngle, target, turnSpeed * HXStage::deltaTime);
}

void Duality::State_Move() {
    const float t = HXStage::deltaTime;
    genericTimer += t;
    const bool spinning = nextAction > 1;
    if (genericTimer < 0) {
        TurnToward(reversed ? kHeadingBack : kHeadingAhead);
    } else if (genericTimer < kSpinTicks) {
        if (spinning) {
            moveAngle += 2 * turnSpeed * t;
            Move(moveSpeed);
            if (!playSpinSound) HXAudio::PlaySfx(sfxSpin);
            playSpinSound = true;
        } else {
            KeepTheWeaveInTheZone();
            moveAngle += turnSpeed * static_cast<float>(turnDirection) * t;
            turnTimer += t;
        }
    } else if (spinning) {
        StartTheWheel();
        return;
    } else if (genericFlag) {
        // Across the zone: it dives head first and feels for the ground to clamp onto.
        TurnToward(kHeadingDown);
        if (moveAngle == kHeadingDown && s.Count() > 0) PlayOn(*s[0], "Open");
        performGroundCollisionClampCheck = true;
        clampGroundCollisionPresent = false;
    } else {
        if (!reversed && position.x > edgeRight) genericFlag = true;
        if (reversed && position.x < edgeLeft) genericFlag = true;
        TurnToward(reversed ? kHeadingBack : kHeadingAhead);
    }
    const float flipAfter = turnDirection > 0 ? dirChangeTimeCounterClockwise : dirChangeTimeClockwise;
    if (turnTimer > flipAfter) {
        turnTimer -= flipAfter;
        turnDirection = -turnDirection;
    }
    moveAngle = Remainder(moveAngle, 360);
    Move(moveSpeed);
    if (performGroundCollisionClampCheck && clampGroundCollisionPresent) BeginClamp();
    InteractWithObjects();
    Flash();
}

// The weave turns back at the zone's top as it climbs, and levels off a turn's width over the ground as it
// sinks: the lead point meets no terrain, and one that sank into the lawn would dive on under it for good.
void Duality::KeepTheWeaveInTheZone() {
    const float climb = SinDeg(moveAngle);
    const bool ahead = CosDeg(moveAngle) >= 0;
    int away = 0;
    if (climb > 0 && position.y > ZoneTop()) {
        away = ahead ? -1 : 1;
    } else if (climb < 0 && Physics::RayCast(position, {0, -1}, GroundClearance(), collisionLayer)) {
        away = ahead ? 1 : -1;
    }
    if (away == 0 || away == turnDirection) return;
    turnDirection = away;
    turnTimer = 0;
}

// A climb that would carry the lead point over the zone's top goes on level along it, as fast: the body
// follows its path, and would bunch up behind a lead point that slowed.
void Duality::HoldUnderTheZoneTop(float moveAmount) {
    const float step = velocity.y * HXStage::deltaTime;
    if (step > 0) KeepToTheLevel(moveAmount, step, ZoneTop() - position.y);
}

// Likewise a sink, but for the dive, goes on level a bore's width over the ground: under it, a dive would
// find no ground to clamp onto.
void Duality::HoldOverTheGround(float moveAmount) {
    const float step = velocity.y * HXStage::deltaTime;
    if (step >= 0) return;
    const CastHit ground = Physics::RayCast(position, {0, -1}, kBoreRadius - step, collisionLayer);
    if (ground) KeepToTheLevel(moveAmount, step, kBoreRadius - ground.distance);
}

// `room` is how far up (down, when negative) it may go in this tick's `step`.
void Duality::KeepToTheLevel(float moveAmount, float step, float room) {
    if (step > 0 ? step <= room : step >= room) return;
    velocity.y = (step > 0 ? Max(room, 0.0f) : Min(room, 0.0f)) / HXStage::deltaTime;
    const float level = std::sqrt(Max(moveAmount * moveAmount - velocity.y * velocity.y, 0.0f));
    velocity.x = velocity.x < 0 ? -level : level;
}

float Duality::ZoneTop() const {
    return start.y + noTurnZoneOffset.y + noTurnZoneRange.y;
}

float Duality::GroundClearance() const {
    const float turnRadius = moveSpeed / std::max(turnSpeed * kRadiansPerDegree, kSlowestTurn);
    return turnRadius + kBoreRadius;
}

void Duality::StartTheWheel() {
    position = WheelStart();
    const bool toTheRight = position.x < (edgeLeft + edgeRight) / 2;
    velocity = Vec2(toTheRight ? kWheelThrow.x : -kWheelThrow.x, kWheelThrow.y);
    direction = toTheRight ? FACING_RIGHT : FACING_LEFT;
    genericTimer = 0;
    shootTimer = 0;
    nextAction = 0;
    genericFlag = false;
    if (spriteRenderer) spriteRenderer->sprite = spinSprite[0];
    state = &Duality::State_Wheel;
    playSpinSound = false;
}

void Duality::BeginClamp() {
    performGroundCollisionClampCheck = false;
    clampGroundCollisionPresent = false;
    for (int i = 0; i < s.Count(); ++i) segmentTargetAngle[i] = segmentAngle[i];
    genericTimer = 0;
    shootTimer = 0;
    genericFlag = false;
    state = &Duality::State_Clamp;
    HXAudio::PlaySfx(sfxClamp);
}

void Duality::PlayOn(Object& segment, std::string_view clip) const {
    if (const Ref<Animator> clips = segment.Get<Animator>()) clips->Play(clip);
}

// The leading head holds the ground; the rest rears up into an arch, twice as far apart as on the move.
void Duality::NeckMove() {
    const float t = HXStage::deltaTime;
    for (int k = 1; k < s.Count(); ++k) {
        const float a = reversed ? -segmentTargetAngle[k] : segmentTargetAngle[k];
        const float back = a + 180;
        const float across = 2 * segmentSpacing * CosDeg(back);
        PlaceSegment(k, Vec2(s[k - 1]->Position()) +
                            Vec2(reversed ? -across : across, 2 * segmentSpacing * SinDeg(back)));
        segmentAngle[k] = segmentTargetAngle[k];
        const float bend = neckAngle * static_cast<float>(std::max(k - 6, -1));
        const float target = reversed ? 90 - bend : 270 + bend;
        segmentTargetAngle[k] = LerpAngle(segmentTargetAngle[k], target, t / kAngleEase);
    }
}

void Duality::State_Clamp() {
    const float t = HXStage::deltaTime;
    NeckMove();
    shootTimer += t;
    if (shootTimer > kFirstShotAt) {
        shootTimer = kShotReload;
        ShootFromTheHead();
    } else if (shootTimer > kMouthOpenFrom && shootTimer < kShotReload) {
        PlayOn(Head(), "Open");
    }
    groundTimer += t;
    if (groundTimer > kPillarSpacing) {
        groundTimer = 0;
        RaisePillar();
    }
    genericTimer += t;
    if (genericTimer > kClampTicks) EndClamp();
    InteractWithObjects();
    Flash();
}

void Duality::ShootFromTheHead() {
    const Vec2 from = Vec2(Head().Position());
    const bool first = !genericFlag;
    genericFlag = true;
    if (!reversed) {
        if (first) HXAudio::PlaySfx(sfxFireShoot);
        SpitFireWaveOf(*this, from);
        return;
    }
    if (first) HXAudio::PlaySfx(sfxWaterShoot);
    // It gathers over the head, away from the neck, and sets off for where the hero stands as it is spat.
    const float away = from.x < Tail().Position().x ? -1.0f : 1.0f;
    SpitWaterBall(*this, from,
                  {.look = waterAnimator,
                   .sfxHit = sfxWaterHit,
                   .glide = {away * kWaterGlide.x, kWaterGlide.y},
                   .boundFor = UnderTheHero()});
}

// Pillars of the other element burst around the clamp, spreading as it holds on.
// Its pillars, the rings' shots and the drops are its own, burst on what they hit, and rise, fall or fly on
// for good past the lawn: gone once out of sight, each leaves its copy to new shots.
Ref<ProjectileBasic> Duality::Throw(Shot shot) {
    shot.direction = direction;
    shot.owner = this;
    shot.faction = faction;
    shot.attackPower = Projectile::kDefaultPower;
    shot.destroyOnHit = true;
    const Ref<ProjectileBasic> thrown = SpawnShot(shot);
    if (thrown) thrown->destroyWhenOffscreenFor = 1;
    return thrown;
}

void Duality::RaisePillar() {
    const Vec2 clamp = Vec2(Tail().Position());
    const float spread = kPillarSpread + genericTimer;
    const Vec2 at{clamp.x + Random::Float(-spread, spread), clamp.y + kPillarDepth};
    const bool fire = reversed;
    const Ref<ProjectileBasic> pillar =
        Throw({.at = at,
               .velocity = fire ? kFirePillarSpeed : kWaterPillarSpeed,
               .look = fire ? groundFireAnimator : groundWaterAnimator,
               .ending = fire ? HXExplodeType::FIREBURST : HXExplodeType::WATERBURST,
               .element = fire ? kFire : kWater,
               .ignoreTerrain = true});
    if (!pillar) return;
    pillar->gravityStrength = fire ? kFallingGravity : kRisingGravity;
    if (fire || !WhiteBurst::IsRegistered()) return;
    if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(at - Vec2(0, kPillarDepth)))
        burst->object->SetLocalScale(burst->object->LocalScale().x, 0.5f);
}

void Duality::EndClamp() {
    for (int i = 0; i < s.Count(); ++i) {
        segmentStartPoint[i] = Vec2(s[i]->Position());
        segmentEndPoint[i] = segmentStartPoint[i];
    }
    PlayOn(Tail(), "Close");
    PlayOn(Head(), "Close");
    ReverseSegments();
    genericTimer = kAfterTurn;
    turnTimer = 0;
    genericFlag = false;
    nextAction += 1;
    state = &Duality::State_Move;
    HXAudio::PlaySfx(sfxUnclamp);
}

void Duality::ReverseSegments() {
    if (s.Count() == 0) return;
    moveAngle = Remainder(segmentAngle.back() + (reversed ? 0.0f : 180.0f), 360);
    std::reverse(s.begin(), s.end());
    std::reverse(segmentStartPoint.begin(), segmentStartPoint.end());
    std::reverse(segmentEndPoint.begin(), segmentEndPoint.end());
    std::reverse(segmentTargetAngle.begin(), segmentTargetAngle.end());
    std::reverse(w.begin(), w.end());
    position = Vec2(s[0]->Position()) + Heading(moveAngle) * segmentSpacing;
    reversed = !reversed;
}

void Duality::State_Wheel() {
    genericTimer += HXStage::deltaTime;
    Roll();
    if (velocity.y < 0 && HXCollision::CheckTerrainCircle(*this, kWheelRadius)) Slam();
    if (velocity.y < 0 && nextAction >= kWheelBounces) {
        EndTheWheel();
    }
    invincibility = kWheelInvincibility;
    InteractWithObjects();
    Flash();
}

void Duality::Roll() {
    const float t = HXStage::deltaTime;
    const float radius = moveSpeed * turnSpeed * 2;
    for (int i = 0; i < s.Count(); ++i) {
        segmentAngle[i] = segmentSpacing * static_cast<float>(i) + genericTimer * kWheelSpin;
        PlaceSegment(i, position + Heading(segmentAngle[i] + 90) * radius);
    }
    if (!segmentAngle.empty()) object->SetAngle(2 * segmentAngle[0]);
    position += velocity * t;
    velocity.y = std::max(velocity.y - kWheelGravity * t, kWheelFall);
    velocity.x = Clamp(velocity.x + kWheelPush * t * Facing(), -kWheelTopSpeed, kWheelTopSpeed);
    if (position.x > edgeRight) direction = FACING_LEFT;
    if (position.x < edgeLeft) direction = FACING_RIGHT;
}

void Duality::Slam() {
    velocity.y = wheelBounce;
    HXCamera::Shake(kBounceShake);
    if (nextAction % 2 == 0) {
        ringFrom = position;
        ringPassing = kRingPasses;
        FireSlam();
    } else {
        WaterSlam();
    }
    nextAction += 1;
}

void Duality::FireSlam() {
    for (int j = 0; j < kFireRing; ++j) {
        const float heading = kFireRingStep * static_cast<float>(j);
        if (LeftOutOfTheRing(heading)) continue;
        const Ref<ProjectileBasic> shot = Throw({.at = position + Heading(heading) * kFireRingRadius,
                                                 .velocity = Heading(heading) * kFireRingSpeed,
                                                 .angle = heading + 180,
                                                 .look = bounceFireAnimator,
                                                 .ending = HXExplodeType::FIREBURST,
                                                 .element = kFire,
                                                 .ignoreTerrain = false});
        if (shot) shot->ignoreInvincibility = true;
    }
    if (spriteRenderer)
        spriteRenderer->sprite = nextAction < kWheelBounces - 1 ? spinSprite[1] : Asset<Sprite>();
    // The blast is the landing's show: the ring's fire is what hurts, and that is signed.
    if (BigExplosion::IsRegistered()) {
        if (const Ref<BigExplosion> blast = BigExplosion::Spawn(position)) blast->isNonDamaging = true;
    }
    HXAudio::PlaySfx(sfxFireSlam);
}

void Duality::WaterSlam() {
    for (int m = 0; m < kWaterColumns; ++m) {
        const Vec2 base = WaterColumn(position, m);
        for (const float heading : kWaterDropAngles) {
            const float across = Random::Float(kWaterDropSlow, kWaterDropFast);
            const float up = Random::Float(kWaterDropSlow, kWaterDropFast);
            const Ref<ProjectileBasic> drop = Throw({.at = base,
                                                     .velocity = DropFlight(heading, Vec2(across, up)),
                                                     .look = bounceWaterAnimator,
                                                     .ending = HXExplodeType::WATERBURST,
                                                     .sfxExplode = sfxWaterHit,
                                                     .element = kWater,
                                                     .ignoreTerrain = false});
            if (drop) drop->gravityStrength = kRisingGravity;
        }
        const Vec2 splash = base - Vec2(0, kPillarDepth) + Vec2(0, m % 2 == 1 ? 20.0f : 0.0f);
        if (Splash::IsRegistered()) Splash::Spawn(splash);
    }
    if (spriteRenderer)
        spriteRenderer->sprite = nextAction < kWheelBounces - 1 ? spinSprite[0] : Asset<Sprite>();
    HXAudio::PlaySfx(sfxWaterSlam);
}

void Duality::EndTheWheel() {
    for (int i = 0; i < s.Count(); ++i) {
        segmentStartPoint[i] = Vec2(s[i]->Position());
        segmentEndPoint[i] = segmentStartPoint[i];
        segmentTargetAngle[i] = segmentAngle[i];
    }
    if (s.Count() > 0) position = Vec2(s.back()->Position());
    nextAction = 0;
    genericTimer = kAfterTurn;
    turnTimer = 0;
    moveAngle = kHeadingDown;
    turnDirection = -1;
    direction = FACING_LEFT;
    if (spriteRenderer) spriteRenderer->sprite = {};
    object->SetAngle(0);
    state = &Duality::State_Move;
}

void Duality::OnKnockOut() {
    activationMode = ALWAYS_ACTIVE;
    segmentToDestroy = s.Count() - 1;
    segmentBreakTimer = 0;
    for (const Ref<BossWeakpoint>& weakpoint : w) {
        if (weakpoint) weakpoint->hbWeakpoint.enabled = false;
    }
}

// From the trailing end, a segment breaks off every 8 ticks; the final burst waits for the last of them.
void Duality::WhileDying() {
    const DeathMarks& marks = kBoss.marks;
    if (genericTimer < marks.bigBlasts || segmentToDestroy < 0) return;
    segmentBreakTimer += HXStage::deltaTime;
    if (segmentBreakTimer > kSegmentBreakSpacing - 1) {
        segmentBreakTimer = 0;
        BreakNextSegment();
    }
    if (segmentToDestroy >= 0) genericTimer = std::min(genericTimer, marks.climax - 2);
}

void Duality::BreakNextSegment() {
    const int k = segmentToDestroy;
    flash.time = kBreakFlash;
    if (const Ref<Object> segment = s[k]) {
        if (const Ref<Animator> clips = segment->Get<Animator>()) clips->SetEnabled(false);
        Explosion::Spawn(Vec2(segment->Position()));
        HXStage::DismantleBoss(*segment);
    }
    if (const Ref<BossWeakpoint> weakpoint = w[k]) HXStage::DismantleBoss(*weakpoint->object);
    w[k] = nullptr;
    HXAudio::PlayStaticSfx(sfxBigExplode);
    HXCamera::Shake(kBreakShake);
    segmentToDestroy -= 1;
    if (k == 0) genericTimer = std::min(genericTimer, kLastBreakHold);
}

void Duality::LeaveReward() {
    if (!skipIntro && HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
        if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(position))
            card->targetPosition = start + starCardSpawnOffset;
    }
    Shade::Spawn(position);
    HXStage::DestroyStageObject(this);
}

void Duality::CreateWarning() {
    WarnBehind(kWarningSize, kWarningTicks);
}

void Duality::FloorCheck() {
    SinkUnlessGrounded(kFloorGravity);
}

}  // namespace headlong
