/*
 * Runs one beam attack through charge, shot and fade, with the owner calling each step in turn.
 * `Charge` counts `moveTimer` up; `Aim` fixes the sweep's direction and zeroes the timers; `Fire`
 * then counts the same timer again, moving the aim point and setting `drawLaser`. `Draw` turns
 * that flag into a growing or shrinking scale, so it has to go on being called after `Fire`
 * returns `Over` for the beam to fade out.
 */
#include "game/bosses/base/background_beam.hpp"

#include <cmath>

#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kMarkerReachX = 600;  ///< Pixels either side of the aim point where the markers start.
constexpr float kMarkerReachY = 300;
constexpr float kBlastsFrom = 40;  ///< Ticks into a shot; then a burst every 2 to 5 ticks.
constexpr float kBurstFrom = 35;   ///< Of the blast timer after a burst, which fires again past 40.
constexpr float kBurstTo = 38;
constexpr float kInnerBlast = 220;  ///< Pixels from the aim point.
constexpr float kMiddleBlastFrom = 200;
constexpr float kMiddleBlastTo = 280;
constexpr float kOuterBlastFrom = 300;
constexpr float kOuterBlastTo = 380;
constexpr float kFaintScale = 0.1f;  ///< Of the beam before it shows.
constexpr float kGrowth = 0.1f;      ///< Of the scale a tick, lit.
constexpr float kShrink = 0.05f;     ///< Of the scale a tick, out.
constexpr float kSpinSpeed = 10;     ///< Degrees a tick.
constexpr float kBow = 0.6f;         ///< Of the way to the view's middle that the middle of the beam bends.
constexpr float kNearest = 0.12f;    ///< Of the size at the aim point that the sprites keep at the mouth.

}  // namespace

// `balance` is how many unlit sprites are still owed. With `unlitPerLit` 2 the row goes lit,
// unlit, unlit, lit; with 0.5 the fraction carries over and gives lit, unlit, lit, lit, unlit.
// Past `mostLit` the rest are unlit, and a negative `count` leaves both arrays empty.
void BackgroundBeam::MakeChain(Object& owner, const Chain& chain) {
    const int n = Max(chain.count, 0);
    waypoints = Array<Vec3>(n);
    waypointSprites = Array<Ref<SpriteRenderer>>(n);
    float balance = 0;
    int lit = 0;
    for (int i = 0; i < n; ++i) {
        const bool isLit = balance <= 0 && lit < chain.mostLit;
        if (isLit) {
            ++lit;
            balance += chain.unlitPerLit;
        } else {
            balance -= 1;
        }
        const Ref<Object> sprite = Instantiate(isLit ? chain.lit : chain.unlit, {.parent = &owner});
        waypointSprites[i] = sprite->Get<SpriteRenderer>();
        // `Draw` takes the first sprite's active state for that of the whole chain, so all start
        // off together.
        sprite->SetActive(false);
    }
}

void BackgroundBeam::Charge(SpriteRenderer* markerA, SpriteRenderer* markerB) {
    moveTimer += HXStage::deltaTime;
    PlaceMarkers(markerA, markerB, moveTimer);
}

void BackgroundBeam::PlaceMarkers(SpriteRenderer* markerA, SpriteRenderer* markerB, float ticks) {
    // A shrinking figure of eight, as y turns twice as fast as x. At 90 ticks the reach is 450 and
    // the angle 180 degrees, so marker A is at (-450, 0) and B at (450, 0). `Max` holds both on
    // the point after `kChargeTicks`, where a negative reach would send them out again.
    const Vec3 at(CosDeg(2 * ticks) * Max(kMarkerReachX - kMarkerReachX * ticks / kChargeTicks, 0),
                  SinDeg(4 * ticks) * Max(kMarkerReachY - kMarkerReachY * ticks / kChargeTicks, 0), 0);
    if (markerA) markerA->object->SetLocalPosition(at);
    if (markerB) markerB->object->SetLocalPosition(Vec3(-at.x, -at.y, 0));
}

Ref<Warning> BackgroundBeam::Warn(const HXBaseObject& aim) {
    const Ref<Warning> sign =
        AttackWarning{
            .parent = aim.object, .size = Vec2(kWarningSize), .ticks = kWarningTicks, .everyEdge = true}
            .Show();
    if (sign) sign->alwaysShowWhenSnapped = true;
    return sign;
}

void BackgroundBeam::Aim(Vec2 aimPoint, Vec2 hero) {
    // `Fire` subtracts along this angle, so the sweep runs from the aim point towards the hero: an
    // aim point to the hero's right moves left.
    laserAngle = std::atan2(aimPoint.y - hero.y, aimPoint.x - hero.x);
    // A finished charge leaves `moveTimer` above 360, past `kShotTicks`; without the reset the
    // first `Fire` would return `Over`.
    moveTimer = shootTimer = 0;
}

BackgroundBeam::Shot BackgroundBeam::Fire(HXBaseObject& aim, const Look& look) {
    const float dt = HXStage::deltaTime;
    moveTimer += dt;
    shootTimer += dt;
    if (shootTimer > kBlastsFrom) {
        shootTimer = Random::Float(kBurstFrom, kBurstTo);
        Blast(aim.position, look);
    }
    if (moveTimer > kShotTicks) {
        moveTimer = shootTimer = 0;
        drawLaser = false;
        return Shot::Over;
    }
    if (moveTimer > kSweepsFrom)
        aim.position -= Vec2(std::cos(laserAngle), std::sin(laserAngle)) * kSweepSpeed * dt;
    if (moveTimer < kLightsAt) {
        laserScale = kFaintScale;
        return Shot::Charging;
    }
    // Read before the flag is set, so that `Lit` is returned once a shot.
    const bool lights = !drawLaser;
    drawLaser = true;
    Burn(aim, look);
    return lights ? Shot::Lit : Shot::Burning;
}

void BackgroundBeam::Blast(Vec2 aimPoint, const Look& look) {
    const float t = moveTimer;  // taken as radians
    Explosion::Spawn(aimPoint + kInnerBlast * Vec2(std::cos(t), std::sin(t)));
    const float r1 = Random::Float(kMiddleBlastFrom, kMiddleBlastTo);
    const float r2 = Random::Float(kMiddleBlastFrom, kMiddleBlastTo);
    Explosion::Spawn(aimPoint + Vec2(std::cos(3 * t) * r1, std::sin(3 * t) * r2));
    const float r3 = Random::Float(kOuterBlastFrom, kOuterBlastTo);
    const float r4 = Random::Float(kOuterBlastFrom, kOuterBlastTo);
    Explosion::Spawn(aimPoint + Vec2(std::cos(2 * t) * r3, std::sin(2 * t) * r4));
    HXCamera::Shake(look.shake);
}

void BackgroundBeam::Burn(const HXBaseObject& aim, const Look& look) {
    HazardHit{.radius = kReach,
              .hurt = {.damage = kDamage, .rule = PendingHurt::ADD},
              .rehitWindow = kRehitWindow,
              .velocityShare = std::nullopt,
              .sparesTheFallen = look.sparesTheFallen}
        .Strike(aim);
    if (!HXBreakable::IsRegistered()) return;
    for (HXBreakable& wall : HXBreakable::Active()) {
        // The distance is between centres, so the wall's own extent is added: with `hbSolid.right`
        // at 32, a wall is struck from less than 232 pixels away.
        if (Distance(wall.position, aim.position) < kReach + wall.hbSolid.right) wall.Hit(0);
    }
}

void BackgroundBeam::Draw(Vec2 aimPoint, Vec3 mouth, Vec2 parallax, const Look& look) {
    const float dt = HXStage::deltaTime;
    spinOffset += kSpinSpeed * dt;
    if (spinOffset >= 360) spinOffset -= 360;
    const HXCamera& camera = *HXCamera::stageCamera;
    // At parallax 1 the mouth stays where it was given; at 0.2, with the camera's left at 1000, it
    // lies 800 further right.
    const Vec2 end(mouth.x + camera.left * (1 - parallax.x), mouth.y + camera.top * (1 - parallax.y));
    const Vec2 viewMiddle(camera.left + camera.xCenter, camera.bottom + camera.yCenter);
    const Vec2 bend = viewMiddle - (aimPoint + end) * 0.5f;
    const bool wasOn =
        !waypointSprites.empty() && waypointSprites[0] && waypointSprites[0]->object->IsActive();
    laserScale = drawLaser ? Min(laserScale + kGrowth * dt, kThickest) : Max(laserScale - kShrink * dt, 0);
    const bool switchOn = drawLaser && !wasOn && laserScale > 0;
    // The sprites stay on until the scale has run down to 0, about 40 ticks from the full 2, so
    // the beam thins out before it vanishes.
    const bool switchOff = !drawLaser && wasOn && laserScale <= 0;
    const int n = waypointSprites.Count();
    for (int i = 0; i < n; ++i) {
        const Ref<SpriteRenderer>& sprite = waypointSprites[i];
        if (!sprite) continue;
        if (switchOn) sprite->object->SetActive(true);
        if (switchOff) sprite->object->SetActive(false);
        const float u = static_cast<float>(i) / static_cast<float>(n);
        // This is 1 at the aim point and 0.4 halfway, so the middle moves by 0.6 of `bend` while
        // the ends stay put.
        const float straight = 1 - kBow / 2 + kBow / 2 * std::cos(2 * kPi * u);
        // Falls from 1 at the aim point through about 0.74 halfway towards 0.12; negated, it also
        // serves as the sprite's z.
        const float size = kNearest + (1 - kNearest) * std::cos(kPi * u / 2);
        const Vec2 along = aimPoint + (end - aimPoint) * u + (1 - straight) * bend;
        waypoints[i] = Vec3(along, -size);
        sprite->object->SetPosition(waypoints[i]);
        sprite->object->SetLocalScale(size * laserScale, size * laserScale, 1);
        sprite->object->SetLocalAngle(Wrap(look.turnPerSprite * static_cast<float>(i) + spinOffset, 360));
        // Opacity waves between 0.25 and 0.75, strongest at the aim point, the middle and the
        // mouth.
        sprite->color = Color{1, 1, 1, 0.5f + 0.25f * std::cos(4 * kPi * u)};
    }
}

}  // namespace headlong
