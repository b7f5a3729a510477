/*
 * Drives a solid platform to and fro along its own axis by one number, `offset`, from which its
 * place and the turn of its pillars are worked out each tick. Tick flips `rising` on a timer,
 * Travel moves `offset` towards the end that `rising` names, and once there hands each further
 * tick to Burst, which spaces out the calls of Action_Shoot. The burst's timers are zeroed at a
 * reversal, so one stay at an end gives one burst.
 */
#include "game/stage_objects/bs/bs_fire_platform.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/solid_body.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFlameSpeed = 10;            ///< Pixels per tick, as smoke and as flame.
constexpr float kPuffRise = 10;              ///< Pixels higher for each tick of leftover time.
constexpr float kDegreesPerPixel = 2.8125f;  ///< A pillar turns once for every 128 pixels of travel.

}  // namespace

DESCRIBE_CLASS(BSFirePlatform, HXBaseObject) {
    FIELDS(faction, moveHeight, moveSpeed, rising, pillars, pillarSprites, pillarWidth, movementDelay,
           flameAnimator, sfxShoot);
    EVENTS(Action_Shoot);
}

void BSFirePlatform::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!flameAnimator) where.ReportAt("flameAnimator", "its flames need a `flameAnimator`");
    // Travel clamps only at the end it is heading for, so a negative speed would carry the
    // platform away from it without limit.
    if (moveSpeed <= 0) where.ReportAt("moveSpeed", "a fire platform needs a `moveSpeed` above 0");
    if (object->tag != HXResources::STR_TAG_TERRAINSOLID || !object->Get<BoxCollider>())
        where.Report("a fire platform is solid: tag it \"Terrain Solid\" and give it a box collider");
    if (pillarSprites.Count() > 2 * pillars.Count())
        where.ReportAt("pillarSprites", "two `pillarSprites` for each of its `pillars` at most");
}

void BSFirePlatform::Begin() {
    start = position;
    pivotReceived = true;
    colliderPlatform = object->Get<Collider>();
    hbSolid = SolidBody::SolidBoxOf(*object);
    StageObject::Begin();
    object->SetActive(false);
}

void BSFirePlatform::Tick() {
    const Vec2 old = position;
    genericTimer += HXStage::deltaTime;
    // The reversal goes by time alone, not by arrival. With a `moveHeight` of 64 and a `moveSpeed`
    // of 4, end to end takes 32 ticks, so a `movementDelay` of 100 leaves room for the burst's 40;
    // a much shorter one would cut the burst off.
    if (movementDelay <= genericTimer) {
        genericTimer = shootTimer = shootTimerCurrent = 0;
        rising = !rising;
    }
    Travel();
    const float theta = object->Angle();
    position = start + Vec2(SinDeg(theta), CosDeg(theta)) * offset;
    UpdateTransform();
    if (colliderPlatform)
        SolidBody{.body = *this, .platform = colliderPlatform, .solid = hbSolid}.MeetPlayers(position - old);
    TurnPillars();
}

void BSFirePlatform::Travel() {
    const float step = moveSpeed * HXStage::deltaTime;
    if (rising) {
        if (offset >= moveHeight) return Burst();
        offset = Min(offset + step, moveHeight);
    } else {
        if (offset <= -moveHeight) return Burst();
        offset = Max(offset - step, -moveHeight);
    }
}

// A pair every few ticks; the leftover time of the frame lifts the puffs a little. Past the burst's end the
// count runs down for good.
void BSFirePlatform::Burst() {
    shootTimer += HXStage::deltaTime;
    shootTimerCurrent += HXStage::deltaTime;
    // With ticks of 1, pairs leave at 3, 6 and so on to 39, 13 in all. From 41 on, the growing
    // excess over 40 is taken off, so the count cannot reach 3 again.
    if (shootTimer >= kBurstTicks) shootTimerCurrent -= shootTimer - kBurstTicks;
    while (shootTimerCurrent >= kShotSpacing) {
        shootTimerCurrent -= kShotSpacing;
        const float y = kNozzleY + kPuffRise * shootTimerCurrent;
        Action_Shoot(-kNozzleX, y);
        Action_Shoot(kNozzleX, y);
    }
}

void BSFirePlatform::Action_Shoot(float offsetX, float offsetY) {
    const float theta = object->Angle();
    const float t = theta * kDegToRad;
    const Vec2 at = position + Vec2(offsetX * std::cos(t) - offsetY * std::sin(t),
                                    offsetX * std::sin(t) + offsetY * std::cos(t));
    const Vec2 out = HXCommon::CleanDirection(theta + 90) * kFlameSpeed;
    Dust::Blow({.at = at, .velocity = out});
    // With ticks of 1, the pairs at 3 to 30 are smoke alone and those at 33, 36 and 39 flame as
    // well. Clearing `soundPlayed` here lets just the first flame of each burst sound.
    if (shootTimer <= kWarningTicks) {
        soundPlayed = false;
        return;
    }
    SpawnShot({.at = at,
               .velocity = out,
               .direction = direction,
               .angle = theta - 90,
               .look = flameAnimator,
               .ending = HXExplodeType::FIREBURST,
               .owner = this,
               .faction = faction,
               .element = HXResources::ELEMENT_FIRE,
               .attackPower = Projectile::kDefaultPower,
               .destroyOnHit = true,
               .ignoreTerrain = true});
    if (soundPlayed) return;
    HXAudio::PlaySfx(sfxShoot);
    soundPlayed = true;
}

void BSFirePlatform::TurnPillars() {
    for (int i = 0; i < pillars.Count(); ++i) {
        // Pillars stand half a turn apart, so a third would share the first one's angle. At an
        // `offset` of 32 the turn is 90 degrees: pillar 0 has z -1, in front, and pillar 1 has z
        // 1, behind.
        const float phi = (i * 180 + offset * kDegreesPerPixel) * kDegToRad;
        const Vec3 at = pillars[i]->LocalPosition();
        pillars[i]->SetLocalPosition(std::cos(phi) * pillarWidth, at.y, -std::sin(phi));
    }
    // The two sprites of a pillar darken to half while it is behind.
    for (int i = 0; i < pillarSprites.Count(); ++i) {
        // The same angle as the pillar's own, so the shade agrees with its depth: sprites 0 and 1
        // follow pillar 0, 2 and 3 pillar 1.
        const float phi = ((i / 2) * 180 + offset * kDegreesPerPixel) * kDegToRad;
        const float grey = Min(0.5f * std::sin(phi) + 1, 1.0f);
        pillarSprites[i]->color = {grey, grey, grey, 1};
    }
}

}  // namespace headlong
