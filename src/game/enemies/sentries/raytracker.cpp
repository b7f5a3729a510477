/*
 * Drives an ambusher through a loop of waiting unseen, rising, pausing, dashing and returning to
 * its starting place. `movement` carries its speed through both moves, braked to zero in the rise
 * and built up again in the dash, while `direction` is fixed when the ambush springs. The ambush
 * also makes it always active, and each way back to waiting restores the ranged activation. Death
 * either ends it for good or leads to a hidden state that watches for the moment to restore the
 * saved place, angle and health.
 */
#include "game/enemies/sentries/raytracker.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(Raytracker, EnemyBase) {
    FIELDS(sprites, hbActivate, riseSpeed, accel, respawnEnabled, sfxRise);
}

void Raytracker::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (sprites.Count() != 2) {
        const Node* at = where.Find("sprites");
        (at ? *at : where).Report("it needs two `sprites`: rising and dashing");
    }
}

void Raytracker::Begin() {
    // Place, angle and health are saved before anything moves or hurts it, as each return to
    // waiting relies on them.
    start = Vec2(object->Position());
    startAngle = angle;
    startHealth = health;
    trailEffect = object->Get<SpriteTrail>();
    spriteRenderer = object->Get<SpriteRenderer>();
    Hide();
    RegularEnemy::Begin();
}

void Raytracker::Show(int sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprites[sprite];
}

void Raytracker::Hide() {
    if (spriteRenderer) spriteRenderer->sprite = {};
}

void Raytracker::SetTrail(bool on) {
    if (!trailEffect) return;
    trailEffect->SetEnabled(on);
    trailEffect->isEmitting = on;
}

// Hidden, it takes no hits. Each hero in its box turns it, so with several the last one counts.
void Raytracker::State_Default() {
    direction = FACING_RIGHT;
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbActivate, player, player.hbTouch)) continue;
        movement = riseSpeed;
        direction = position.x <= player.position.x ? FACING_RIGHT : FACING_LEFT;
        // The dash may carry it far from where it was woken, and it has to keep ticking there to
        // find its way back.
        activationMode = ALWAYS_ACTIVE;
        Show(kRisingSprite);
        health = startHealth;
        // Starts full, so that the first puff comes on the first tick of the rise.
        dustTimer = kDustTicks;
        HXAudio::PlayStaticSfx(sfxRise);
        state = &Raytracker::State_Rise;
    }
}

void Raytracker::State_Rise() {
    // At angle 0 this is straight up. With a riseSpeed of 4 and a deltaTime of 1 it stops after
    // about 40 ticks, some 82 pixels out.
    velocity = movement * Vec2(SinDeg(angle), CosDeg(angle));
    position += velocity * HXStage::deltaTime;
    movement -= kRiseBraking * HXStage::deltaTime;
    if (movement <= 0) {
        // Held at zero through the pause, which is also where the dash starts gaining speed.
        movement = 0;
        dashDelay += HXStage::deltaTime;
        if (dashDelay >= kDashDelay) {
            dashDelay = 0;
            SetTrail(true);
            Show(kDashingSprite);
            state = &Raytracker::State_Dash;
        }
    }
    dustTimer += HXStage::deltaTime;
    // With a riseSpeed of 4 the smoke ends once the speed is down to 2, about 20 ticks into the
    // rise. The puffs stay round the starting place rather than following it.
    if (dustTimer >= kDustTicks && movement > riseSpeed - kDustingRise) {
        dustTimer -= kDustTicks;
        const float along = Random::Float(-kDustSpread, kDustSpread);
        SmokeBlast::Spawn(start + along * Vec2(CosDeg(angle), SinDeg(angle)));
    }
    InteractWithObjects();
}

void Raytracker::State_Dash() {
    movement = std::min(movement + accel * HXStage::deltaTime, kTopSpeed);
    velocity = (direction == FACING_RIGHT ? 1.0f : -1.0f) * movement * Vec2(CosDeg(angle), SinDeg(angle));
    position += velocity * HXStage::deltaTime;
    // Both are needed: at an accel of 0.2 full speed takes about 100 ticks, and until then it goes
    // on dashing even out of view.
    if (movement >= kTopSpeed && BeyondTheView()) {
        Hide();
        position = start;
        SetTrail(false);
        state = &Raytracker::State_Default;
        activationMode = XY_RANGE;
        return;
    }
    HazardHit::Touch(hbBlock, {.damage = kTouchDamage,
                               .rule = PendingHurt::ADD,
                               .element = HXResources::ELEMENT_METAL,
                               .knockbackX = velocity.x * kKnockbackShare,
                               .knockbackY = velocity.y * kKnockbackShare})
        .Strike(*this);
    InteractWithObjects();
}

// Being past one edge is enough. The margin comes on top of the activation range, so with a range
// of 128 it must be 228 pixels outside.
bool Raytracker::BeyondTheView() const {
    const HXCamera& view = *HXCamera::stageCamera;
    const Vec2 reach = Vec2(activationRange) + Vec2(kViewMargin);
    return position.x < view.left - reach.x || position.x > view.right + reach.x ||
           position.y > view.top + reach.y || position.y < view.bottom - reach.y;
}

void Raytracker::OnHit(DamageResult result) {
    // The trail would otherwise go on emitting through its death.
    if (result == KILLED) SetTrail(false);
}

void Raytracker::EndDeath() {
    if (!respawnEnabled) {
        RegularEnemy::EndDeath();
        return;
    }
    Hide();
    state = &Raytracker::State_Hide;
}

void Raytracker::State_Hide() {
    // Must come before the check, which switches the weak point on again in the tick that it
    // returns.
    hbWeakpoint.enabled = false;
    RespawnCheck();
}

void Raytracker::RespawnCheck() {
    if (!respawnEnabled) {
        RegularEnemy::EndDeath();
        return;
    }
    // Measured from where it hid, not from where it was beaten, so that it does not reappear in
    // sight.
    if (!FarOutOfView(start, kRespawnMargin)) return;
    position = start;
    velocity = Vec2(0);
    groundVel = 0;
    activationMode = XY_RANGE;
    angle = startAngle;
    health = startHealth;
    hbWeakpoint.enabled = true;
    state = &Raytracker::State_Default;
}

}  // namespace headlong
