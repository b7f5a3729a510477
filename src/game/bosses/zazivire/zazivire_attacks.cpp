// The cycle of its attacks: two teleport flurries that end in an eye laser, three rings of shots and a
// volley of knives, before its dashes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/zazivire/bk_eye_laser.hpp"
#include "game/bosses/zazivire/knife_missile.hpp"
#include "game/bosses/zazivire/zazivire.hpp"
#include "game/items/projectiles/charge_particle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kLaserAngleLeft = 225;  ///< Degrees, down and to the left, towards the hero.
constexpr float kLaserAngleRight = 315;
/// Seconds that it holds its aim, its eye lit and the burn signed, before the beam starts to charge: a
/// flurry of teleports leaves no time to read a sign that comes with the charge alone, nor a hero who has
/// just landed from a jump the time to walk out of it.
constexpr float kLaserAim = 1;
constexpr float kLaserCharge = 0.5f;
constexpr float kLaserBurns = 0.7f;  ///< Seconds of the beam, as its clip runs.
constexpr float kLaserHold = 1.5f;   ///< Seconds from the beam's charge until it moves on, through the beam.
constexpr Color kLaserGhost{0, 0.5f, 1, 0.4f};
/// Half the width of its beam, as its laser is drawn and hurts, across the beam.
constexpr float kBeamHalfWidth = 20;
/// The least height of the sign where the laser will burn a hero on the floor, standing or leaping, from its
/// aim until the beam has gone: its second of aim and charge is the time to step out of it either way.
constexpr float kLaserSignHeight = 48;
constexpr float kFloorSearch = 600;  ///< Pixels under a hero in the air, for the floor she will stand on.
/// Seconds that it hovers over the hero, its ring signed and swelling, before its charge's own: a ring comes
/// just after a teleport, and half a second is not time to read the signs and walk out of them.
constexpr float kRingAim = 0.5f;
/// Where a ring's downward shots come down, signed while the ring charges and its shots fall.
constexpr float kRingSignHeight = 48;
constexpr float kShotHalfSize = 7;         ///< Pixels, of a ring's shot.
constexpr float kRingLaneReach = 320;      ///< Pixels to either side of the hero, of the lanes signed.
constexpr float kRingLaneSteepest = 0.3f;  ///< Of a lane's sine downward: flatter ones pass over the floor.
constexpr float kLevelLane = 0.01f;        ///< Of a lane's sine: one flatter flies along its eye's height.
constexpr float kRingChargeEvery = 0.01f;
constexpr float kRingChargeRadius = 200;
constexpr float kRingWarningWidth = 2.5f;
constexpr float kRingClearance = 50;
constexpr float kRingPause = 0.5f;
constexpr float kShotSpeed = 8;  ///< Pixels per tick.
constexpr int kShotSortingOrder = 4;
constexpr float kKnifeReach = 200;  ///< Pixels to either side of it, where its knives hover.
constexpr float kThirdKnifeHeight = 300;
constexpr float kFacesAway = 50;
constexpr Color kKnifeGhost{0.8f, 0.2f, 1, 1};
constexpr float kVolleyPause = 0.5f;
/// Spent by its volley, by its dashes, and again by its charge or its holograms, it rests low for a while,
/// its heart at the height of a hero's blow: the openings of its cycle, open to whoever walks up and strikes.
constexpr float kRestHeight =
    64;  ///< Pixels over the floor, of its body as it rests, its belly on the floor.
constexpr float kRestGlide = 240;  ///< Pixels per second.
constexpr float kRestTime = 4;     ///< Seconds, once it is down.
/// Of its heart's glow through its knife volley: still there to see, but asking for no blow.
constexpr float kFaintGlow = 0.25f;

}  // namespace

void Zazivire::State_ChooseAttack() {
    if (health <= 0.5f * startHealth && !phase2) return ChooseHealing();
    switch (attackId) {
        case Attack::TeleportsAndLaser: return StartTeleports();
        case Attack::BulletRings:
            StartBulletRing();
            if (subAttackId == Run::First && TryAssist(Assist::Dadaz)) Assist_Dadaz();
            if (subAttackId == Run::Third) {
                NextAttack(Attack::Knives);
            } else {
                subAttackId = static_cast<Run>(static_cast<int>(subAttackId) + 1);
            }
            return;
        case Attack::Knives: return StartKnives();
        case Attack::Dashes: return StartDashes();
        case Attack::ChargeOrHolograms: return StartChargeOrHolograms();
    }
}

void Zazivire::EnterStep(HXObjectState next, int step, float waited) {
    state = next;
    genericCount = step;
    genericTimer = waited;
}

void Zazivire::NextAttack(Attack next) {
    attackId = next;
    subAttackId = Run::First;
}

// The first run of the pair is marked, since it alone calls Zeriv in.
void Zazivire::StartTeleports() {
    EnterStep(&Zazivire::State_TeleportSpam);
    genericFlag = subAttackId == Run::First;
    if (subAttackId == Run::First) {
        subAttackId = Run::Second;
    } else {
        NextAttack(Attack::BulletRings);
    }
}

void Zazivire::StartKnives() {
    despawnDog = true;
    EnterStep(&Zazivire::State_KnifeMissiles);
    TeleportTo({Lerp(minX, maxX, 0.5f), Lerp(minY, maxY, 0.25f)});
    animator->Play("Front");
    NextAttack(Attack::Dashes);
    if (TryAssist(Assist::Vadod)) Assist_Vadod();
}

void Zazivire::StartDashes() {
    despawnDog = false;
    TeleportNearPlayer();
    EnterStep(&Zazivire::State_Dash1);
    NextAttack(Attack::ChargeOrHolograms);
    animator->Play("Dash");
    HXAudio::PlaySfx(sfxDashStart);
    if (TryAssist(Assist::Rerir)) Assist_Rerir();
    FaceX(targetPlayer->position.x);
}

// Past the hero, towards the side it came from, and inside the arena.
void Zazivire::TeleportNearPlayer() {
    const Vec2 p = targetPlayer->position;
    const float b = object->Position().x;
    const float ySpan = tpYRange.y + tpYRange.x;
    const float y = p.y < Lerp(minY, maxY, 0.5f) ? Max(p.y + tpYRange.x, minY) + Random::Float(0, ySpan)
                                                 : Min(p.y + tpYRange.y, maxY) - Random::Float(0, ySpan);
    const float r = Random::Float(tpXRange.x, tpXRange.y);
    const float xSpan = tpXRange.y - tpXRange.x;
    float x = 0;
    if (p.x > b) {
        x = p.x + r;
        if (x >= maxX) x = maxX - Random::Float(0, xSpan);
    } else {
        x = p.x - r;
        if (x <= minX) x = minX + Random::Float(0, xSpan);
    }
    TeleportTo({x, y});
}

void Zazivire::State_TeleportSpam() {
    if (!Fights()) return;
    genericTimer += (phase2 ? 2 : 1) * Seconds();
    if (genericTimer < teleportDelay) return;
    genericTimer = 0;
    if (genericCount < teleportCount) {
        if (phase2) SetShadowColor(0.6f);
        TeleportNearPlayer();
        ++genericCount;
        return;
    }
    GoToLaserPosition();
}

// Its eye a laser's reach up and aside from the hero, on the side away from the nearer wall.
void Zazivire::GoToLaserPosition() {
    SetShadowColor(1.0f);
    EnterStep(&Zazivire::State_AngelLaserDiagonal);
    animator->Play("EyeLaser");
    const Vec2 p = targetPlayer->position;
    const float d = std::sqrt(eyeLaserRange * eyeLaserRange * 0.5f);
    const bool fromLeft = Abs(p.x - minX) > Abs(p.x - maxX);
    direction = fromLeft ? FACING_RIGHT : FACING_LEFT;
    const float facing = fromLeft ? -1 : 1;
    scale.x = facing;
    object->SetLocalScale(facing, 1, 1);
    const Vec2 aim = fromLeft ? Vec2(p.x - d, p.y + d) : Vec2(p.x + d, p.y + d);
    const Vec2 eyeOffset = Eye() - Vec2(object->Position());
    TeleportTo(aim - eyeOffset);
}

void Zazivire::State_AngelLaserDiagonal() {
    if (!Fights()) return;
    genericTimer += Seconds();
    if (genericCount == 0) {
        genericCount = 1;
        SignTheLaser(direction == FACING_LEFT ? kLaserAngleLeft : kLaserAngleRight);
    }
    if (genericCount == 1) {
        if (genericTimer < kLaserAim) return;
        EnterStep(&Zazivire::State_AngelLaserDiagonal, 2);
        FireEyeLaser();
    }
    if (genericTimer < kLaserHold || waitingForAssist) return;
    EnterStep(&Zazivire::State_ChooseAttack);
    genericFlag = false;
}

void Zazivire::FireEyeLaser() {
    Ghost(kLaserGhost, 0.2f, 1);
    const float aim = direction == FACING_LEFT ? kLaserAngleLeft : kLaserAngleRight;
    if (const Ref<BKEyeLaser> laser = BKEyeLaser::Spawn(Eye())) {
        laser->chargeTime = kLaserCharge;
        laser->angle = aim;
        laser->object->SetAngle(laser->angle);
        HXAudio::PlaySfx(sfxCharge);
        laser->Activate();
    }
    if (genericFlag && TryAssist(Assist::Zeriv)) Assist_Zeriv();
    genericFlag = false;
}

// Every place on the floor from which a hero, standing or leaping, would meet the beam: the band that its
// line sweeps from her feet up to the eye, widened by the beam and by her. Out of the sign, the beam passes
// her by, even as she leaps at the eye beside it. The sign stands from the floor up to the eye, over the
// whole band, so that a hero in it who sees the heart glow just over her is not drawn to leap up into the
// beam's way at it, as one under a sign on the floor alone was.
void Zazivire::SignTheLaser(float aim) const {
    const Vec2 eye = Eye();
    const float feet = FloorUnderHero();
    const float run = CosDeg(aim) / SinDeg(aim);
    const float atFeet = eye.x + (feet - eye.y) * run;
    const float reach = kBeamHalfWidth / Abs(SinDeg(aim)) + targetPlayer->halfWidth;
    const float left = Min(atFeet, eye.x) - reach;
    const float right = Max(atFeet, eye.x) + reach;
    const float height = Max(kLaserSignHeight, eye.y - feet);
    AttackWarning{.parent = object,
                  .size = {right - left, height},
                  .ticks = (kLaserAim + kLaserCharge + kLaserBurns) * 60,
                  .snap = false,
                  .at = Vec2((left + right) / 2, feet + height / 2)}
        .Show();
}

// Where the hero's feet are, or will be once she lands.
float Zazivire::FloorUnderHero() const {
    const HXPlayer& hero = *targetPlayer;
    const float feet = hero.position.y - hero.halfHeight;
    if (hero.onGround) return feet;
    const CastHit floor = Physics::RayCast(hero.position, {0, -1}, kFloorSearch, terrainMask);
    return floor ? floor.point.y : minY;
}

void Zazivire::StartBulletRing() {
    const Vec2 p = targetPlayer->position;
    TeleportTo({p.x, Min(p.y + distanceAbovePlayer, maxY - (distanceAbovePlayer + kRingClearance))});
    EnterStep(&Zazivire::State_BulletRing);
    SpawnLinePulse(Eye());
    HXAudio::PlaySfx(sfxCharge);
    circleWarning->SetActive(true);
}

void Zazivire::State_BulletRing() {
    if (!Fights()) return;
    if (genericCount == 0) {
        const float lead = kRingAim + chargeTime / (phase2 ? 2 : 1);
        genericTimer += Seconds() / lead;
        particleTimer += Seconds();
        if (particleTimer >= kRingChargeEvery) {
            particleTimer = 0;
            ChargeParticle::DrawInto(Eye(), kRingChargeRadius);
        }
        for (Object* ring : circleWarning->Children())
            ring->SetLocalScale(Lerp(Vec3(0, 1, 1), Vec3(kRingWarningWidth, 1, 1), Clamp01(genericTimer)));
        if (genericTimer < 1) return;
        EnterStep(&Zazivire::State_BulletRing, 1);
        HXAudio::PlaySfx(sfxBulletRing);
        const Vec2 eye = Eye();
        ringsInFlight.push_back({.eye = eye, .left = SecondsOverTheFloor(eye)});
        for (int i = 0; i < bulletCount; ++i)
            Action_Projectile(eye.x, eye.y, 360.0f / static_cast<float>(bulletCount) * static_cast<float>(i));
        WingLightning();
        for (Object* ring : circleWarning->Children()) ring->SetLocalScale(0, 0, 0);
        circleWarning->SetActive(false);
        return;
    }
    genericTimer += Seconds();
    if (genericTimer < kRingPause) return;
    if (genericCount == 1) {
        TeleportNearPlayer();
        EnterStep(&Zazivire::State_BulletRing, 2);
    } else {
        EnterStep(&Zazivire::State_ChooseAttack);
    }
}

namespace {

// Where the lanes of a ring fired from `eye` pass through the heights from `low` to `high`, each from its
// left to its right, widened by `reach`, added to `lanes`: only lanes no flatter than `steepest` (of their
// sine), and only where they pass within the signs' reach of `heroX`.
void RingLanesAcross(Vec2 eye, float low, float high, float heroX, float reach, int shots, float steepest,
                     std::vector<Vec2>& lanes) {
    for (int i = 0; i < shots; ++i) {
        const float lane = 360.0f / static_cast<float>(shots) * static_cast<float>(i);
        const float sine = SinDeg(lane);
        if (Abs(sine) < steepest) continue;
        Vec2 across;
        if (Abs(sine) < kLevelLane) {
            // A level lane crosses only the heights of its eye, all the way along.
            if (eye.y < low - kShotHalfSize || eye.y > high + kShotHalfSize) continue;
            across =
                CosDeg(lane) > 0 ? Vec2(eye.x, heroX + kRingLaneReach) : Vec2(heroX - kRingLaneReach, eye.x);
        } else {
            // Each lane crosses only the heights on its own side of the eye.
            const float from = sine < 0 ? low : Max(low, eye.y);
            const float to = sine < 0 ? Min(high, eye.y) : high;
            if (from > to) continue;
            const float run = CosDeg(lane) / sine;
            const float atFrom = eye.x + (from - eye.y) * run;
            const float atTo = eye.x + (to - eye.y) * run;
            across = {Min(atFrom, atTo), Max(atFrom, atTo)};
        }
        if (across.y < heroX - kRingLaneReach || across.x > heroX + kRingLaneReach) continue;
        lanes.emplace_back(across.x - reach, across.y + reach);
    }
}

// Lanes that leave no room between them, as one.
std::vector<Vec2> Merged(std::vector<Vec2> lanes) {
    std::ranges::sort(lanes, {}, [](Vec2 lane) { return lane.x; });
    std::vector<Vec2> merged;
    for (const Vec2 lane : lanes) {
        if (!merged.empty() && lane.x < merged.back().y) {
            merged.back().y = Max(merged.back().y, lane.y);
        } else {
            merged.push_back(lane);
        }
    }
    return merged;
}

}  // namespace

// Until each of its shots has left the arena's width, passed under its floor or risen over a leap's reach.
float Zazivire::SecondsOverTheFloor(Vec2 eye) const {
    float longest = 0;
    for (int i = 0; i < bulletCount; ++i) {
        const float lane = 360.0f / static_cast<float>(bulletCount) * static_cast<float>(i);
        const Vec2 along(CosDeg(lane), SinDeg(lane));
        float way = std::numeric_limits<float>::infinity();
        if (Abs(along.x) > kLevelLane) way = Max(along.x > 0 ? maxX - eye.x : eye.x - minX, 0) / Abs(along.x);
        if (along.y < -kLevelLane) way = Min(way, Max(eye.y - minY, 0) / -along.y);
        if (along.y > kLevelLane) way = Min(way, Max(minY + KnifeMissile::kLeapReach - eye.y, 0) / along.y);
        longest = Max(longest, way);
    }
    return (longest + kShotHalfSize) / (kShotSpeed * 60);
}

// Where the lanes of the ring that charges, and of those whose shots are still on their way, pass near the
// hero, from the floor under her, where she stands or will land: on the floor each downward lane swept from
// her feet to her head; over them one sign, up to a leap's reach, across every lane that passes through those
// heights, so that a gap between two signs on the floor is closed over her head: she may stand in it, not
// leap from it. That sign stands a hero's height clear of the floor's, so that one standing in a gap sees the
// red over her, not on her: touching, the two read as one wall of red as wide as the fan, with no gap in it
// to make for. And where she is, for a hero higher than that, as up a wall. One shape over the floor's signs
// reads at a glance, where a stack of boxes for each lane did not. The slanting lanes come down through her
// height last, as the next ring charges over her wherever she has run. Out of the signs, a ring passes her
// by.
void Zazivire::SignTheRings() {
    for (RingInFlight& ring : ringsInFlight) ring.left -= Seconds();
    std::erase_if(ringsInFlight, [](const RingInFlight& ring) { return ring.left <= 0; });
    std::vector<Vec2> eyes;
    if (state == &Zazivire::State_BulletRing && genericCount == 0) eyes.push_back(Eye());
    for (const RingInFlight& ring : ringsInFlight) eyes.push_back(ring.eye);
    if (eyes.empty() || !targetPlayer) {
        ringSigns.clear();
        return;
    }
    const HXPlayer& hero = *targetPlayer;
    const float feet = FloorUnderHero();
    const float reach = kShotHalfSize + hero.halfWidth;
    std::vector<Rect> signs;
    const auto band = [&](float low, float high, float drawnFrom, float drawnTo, float steepest, bool asOne) {
        std::vector<Vec2> lanes;
        for (const Vec2 eye : eyes)
            RingLanesAcross(eye, low, high, hero.position.x, reach, bulletCount, steepest, lanes);
        lanes = Merged(std::move(lanes));
        if (asOne && !lanes.empty()) lanes = {{lanes.front().x, lanes.back().y}};
        for (const Vec2 lane : lanes) signs.push_back({{lane.x, drawnFrom}, {lane.y, drawnTo}});
    };
    // The floor's a hero's height, or a sign's if she is smaller, so that one standing on it is under the
    // sign over it.
    const float step = Max(kRingSignHeight, 2 * hero.halfHeight);
    band(feet, feet + 2 * hero.halfHeight, feet, feet + step, kRingLaneSteepest, false);
    const float top = feet + KnifeMissile::kLeapReach;
    band(feet + step, top, feet + step + 2 * hero.halfHeight, top, 0, true);
    const float heroFeet = hero.position.y - hero.halfHeight;
    if (heroFeet + 2 * hero.halfHeight > top) {
        const float heroHead = heroFeet + 2 * hero.halfHeight;
        band(heroFeet, heroHead, heroFeet, heroHead, 0, false);
    }
    // A sign let go goes back to the pool and may come out again as another's: each is held by one box.
    ringSigns.resize(Max(ringSigns.size(), signs.size()));
    for (size_t i = 0; i < ringSigns.size(); ++i) {
        if (std::ranges::find(ringSigns.begin(), ringSigns.begin() + static_cast<std::ptrdiff_t>(i),
                              ringSigns[i]) != ringSigns.begin() + static_cast<std::ptrdiff_t>(i))
            ringSigns[i] = nullptr;
    }
    for (size_t i = 0; i < signs.size(); ++i)
        HoldSign(ringSigns[i],
                 {.parent = object, .size = signs[i].Size(), .snap = false, .at = signs[i].Centre()});
}

void Zazivire::Action_Projectile(float x, float y, float angleDegrees) {
    const Ref<ProjectileBasic> shot =
        SpawnShot({.at = {x, y},
                   .velocity = Vec2(CosDeg(angleDegrees), SinDeg(angleDegrees)) * kShotSpeed,
                   .angle = angleDegrees,
                   .look = projectileAnimator,
                   .owner = this,
                   .faction = faction,
                   .ignoreTerrain = true});
    if (!shot) return;
    shot->parentObject = this;
    shot->ignoreInvincibility = false;
    shot->collision = false;
    if (const Ref<SpriteRenderer> look = shot->object->Get<SpriteRenderer>())
        look->sortingOrder = kShotSortingOrder;
}

void Zazivire::State_KnifeMissiles() {
    if (!Fights()) return;
    if (genericCount == 0) {
        genericTimer += Seconds();
        if (genericTimer < spawnDelay) return;
        EnterStep(&Zazivire::State_KnifeMissiles, 1);
        currentMissile = 0;
        return Action_SpawnKnifeMissile();
    }
    if (genericCount == 2) {
        genericTimer += Seconds();
        if (genericTimer < kVolleyPause) return;
        return Rest();
    }
    const float px = targetPlayer->position.x;
    if (Abs(px - object->Position().x) > kFacesAway) {
        FaceX(px);
        animator->Play("Default");
    } else {
        animator->Play("Front");
    }
    // A knife that has gone back to its pool counts as done.
    if (currentMissile >= static_cast<int>(knives.size())) return EndVolley();
    KnifeMissile* knife = knives[currentMissile].Get();
    if (!knife || knife->finished) {
        if (knife) knife->Die();
        if (++currentMissile == static_cast<int>(knives.size())) EndVolley();
    } else if (knife->inPosition && !knife->attacking) {
        knife->Fire();
    }
}

void Zazivire::Rest() {
    EnterStep(&Zazivire::State_Rest);
    animator->Play("Default");
}

// It sinks until its heart hangs at the height of a hero's blow, and waits there.
void Zazivire::State_Rest() {
    if (!Fights()) return;
    const float parentY = position.y - Local().y;
    const Vec2 low{Local().x, minY + kRestHeight - parentY};
    if (!MoveTowards(low, kRestGlide)) return;
    genericTimer += Seconds();
    if (genericTimer < kRestTime) return;
    EnterStep(&Zazivire::State_ChooseAttack);
}

// Through its volley its knives stab at whoever stands under its heart, which hangs within a leap: a blow
// there still tells, but the heart glows fully only once the knives are spent and it rests.
void Zazivire::DimTheHeartWhileKnivesStab() const {
    if (!childWeakpoint || !childWeakpoint->glow) return;
    if (const Ref<SpriteRenderer> look = childWeakpoint->glow->Get<SpriteRenderer>())
        look->color.a = state == &Zazivire::State_KnifeMissiles ? kFaintGlow : 1;
}

void Zazivire::EndVolley() {
    knives.clear();
    currentMissile = 0;
    EnterStep(&Zazivire::State_KnifeMissiles, 2);
}

void Zazivire::SpawnKnife(Vec2 hover) {
    const Ref<KnifeMissile> knife = KnifeMissile::Spawn(position);
    if (!knife) return;
    knife->object->SetAngle(0);
    knife->parent = this;
    knife->targetPosition = hover;
    knife->target = targetPlayer;
    knife->terrainMask = terrainMask;
    knife->Activate();
    knife->windUpTime = kmWindupTime * (phase2 ? 0.75f : 1);
    knife->stabInterval = kmInterval * (phase2 ? 0.5f : 1);
    knives.push_back(knife);
}

void Zazivire::Action_SpawnKnifeMissile() {
    SpawnKnife({position.x - kKnifeReach, position.y});
    SpawnKnife({position.x + kKnifeReach, position.y});
    Ghost(kKnifeGhost, 0.5f, 2);
    HXAudio::PlaySfx(sfxSpawnKnives);
    if (phase2) Action_SpawnKnifeMissile2();
}

void Zazivire::Action_SpawnKnifeMissile2() {
    SpawnKnife({position.x, position.y + kThirdKnifeHeight});
}

}  // namespace headlong
