/*
 * Runs the guns as two states: Trigger leaves idle for firing, and State_Firing counts gunDelay
 * down while the sprite blinks, then shoots, swaps barrels and goes idle. The countdown is
 * reloaded after the shot, not at the trigger, so the first charge lasts as long as the authored
 * gunDelay and later ones kRecharge.
 */
#include "game/stage_objects/lt/lt_wall_guns.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFlashTicks = 4;
constexpr Color kChargeTint{1, 0.65f, 0.55f, 1};
constexpr float kShotShake = 5;
constexpr float kDustShare = 0.25f;  ///< Of the bolt's velocity.

}  // namespace

DESCRIBE_CLASS(LTWallGuns, HXBaseObject) {
    FIELDS(gunDelay, bulletAnimator, sfxLaserHit, sfxShoot, faction, attackPower);
}

void LTWallGuns::CheckContent(const Node& where) const {
    if (object->ChildCount() < 2)
        where.Report("wall guns need their two barrels as their first two children");
    if (!bulletAnimator) where.ReportAt("bulletAnimator", "wall guns need the look of their bolt");
}

void LTWallGuns::Begin() {
    sprite = object->Get<SpriteRenderer>();
    state = &LTWallGuns::State_Idle;
    StageObject::Begin();
    object->SetActive(false);
}

void LTWallGuns::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void LTWallGuns::Trigger() {
    if (state == &LTWallGuns::State_Idle) state = &LTWallGuns::State_Firing;
}

void LTWallGuns::State_Firing() {
    const float dt = HXStage::deltaTime;
    gunDelay -= dt;
    flashTime -= dt;
    if (flashTime <= 0) {
        // Adding the period keeps the overshoot: at 1.5 ticks a step, 4 runs down to -0.5 and the
        // next change comes after 3.5.
        flashTime += kFlashTicks;
        if (sprite) sprite->color = sprite->color == kWhite ? kChargeTint : kWhite;
    }
    if (gunDelay > 0) return;
    Fire();
    // The charge can end on a tinted beat, so white is put back before idling, where nothing
    // blinks.
    if (sprite) sprite->color = kWhite;
    gunDelay = kRecharge;
    // Goes 0, 1, 0, which keeps Fire within the two children that CheckContent asks for.
    gunID = gunID + 1 >= 2 ? 0 : gunID + 1;
    state = &LTWallGuns::State_Idle;
}

void LTWallGuns::Fire() {
    const Ref<Object> barrel = object->Child(gunID);
    const float z = barrel->Angle();
    // Facing left adds half a turn: a barrel at 0 degrees shoots along 180, a velocity of (-20,
    // 0). The bolt itself gets the unturned angle together with its direction.
    const float heading = (direction == FACING_RIGHT ? z : z + 180) * kPi / 180;
    const Vec2 velocity = Vec2(std::cos(heading), std::sin(heading)) * kBoltSpeed;
    const Ref<ProjectileBasic> bolt = SpawnShot({.at = Vec2(barrel->Position()),
                                                 .velocity = velocity,
                                                 .direction = direction,
                                                 .angle = z,
                                                 .look = bulletAnimator,
                                                 .ending = HXExplodeType::WHITEBURST,
                                                 .sfxExplode = sfxLaserHit,
                                                 .owner = this,
                                                 .faction = faction,
                                                 .attackPower = attackPower,
                                                 .destroyOnHit = true,
                                                 .ignoreTerrain = false});
    HXCamera::Shake(kShotShake);
    // Without a bolt there is no position for the dust and the spark, but the shake and the sound
    // still come.
    if (bolt) {
        Dust::Blow({.at = bolt->position, .velocity = velocity * kDustShare});
        HitSpark::Spawn(bolt->position);
    }
    HXAudio::PlaySfx(sfxShoot);
}

}  // namespace headlong
