/*
 * Flies a head back and forth around its start with body segments waving behind it, and handles
 * its shots and its death. Begin builds the segments and notes the start; from then on
 * State_Default runs the patrol, the shot cycle and the body, in that order. What ties them
 * together is the direction: a turn in the patrol mirrors targetXOffset and sets shootTimer back,
 * and the two later steps act on that in the same tick. A killing hit lets the segments go, and
 * DeathStep then moves the bare head.
 */
#include "game/enemies/beasts/drake_fly.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/dust.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSegmentDepth = 0.01f;
constexpr float kViewMargin = 60;  ///< Above the view's top and bottom.
constexpr float kBurstEnd = 40;    ///< Ticks into the cycle: the burst, then the puffs.
constexpr float kCycleEnd = 80;
constexpr float kPuffSpacing = 8;
constexpr float kTurnPause = -20;
constexpr Vec2 kMouth{20, -20};
constexpr float kPuffSpeed = 0.3f;  ///< Of the shots' velocity.
constexpr float kBobRate = 4;       ///< Degrees per tick.
constexpr float kSegmentLag = 30;   ///< Degrees of bob between segments.
constexpr float kScatter = 2;       ///< Pixels per tick, as the body falls apart.
constexpr float kDeathKick = 3;
constexpr float kRiseRate = 0.2f;
constexpr float kAboveTheStage = 100;
constexpr float kCrystalSpeed = 5;

}  // namespace

DESCRIBE_CLASS(DrakeFly, EnemyBase) {
    FIELDS(flySpeed, flyHeight, flyRange, body, bodySpacing, tailSprite, projectileAnimator, shotVelocityX,
           shotVelocityY, shootSpeed, shotDamageElementType, shootTimer);
}

void DrakeFly::Begin() {
    BuildBody();
    start = Vec2(object->Position());
    RegularEnemy::Begin();
}

void DrakeFly::BuildBody() {
    targetXOffset = Array<float>(body.Count());
    const float behind = direction == FACING_RIGHT ? -1 : 1;
    // Must come before the loop: it swaps the templates for this drake's own copies, and the
    // offsets below belong on the copies.
    ChildSpritesOf(body, *this);
    for (int i = 0; i < body.Count(); ++i) {
        HXChildSprite& segment = *body[i];
        // Facing right with a bodySpacing of 16, the segments start at -16, -32, -48 and so on.
        segment.xOffset = targetXOffset[i] = static_cast<float>(i + 1) * bodySpacing * behind;
        segment.zOffset = kSegmentDepth * static_cast<float>(i) + kSegmentDepth;
    }
    if (body.empty()) return;
    if (const Ref<SpriteRenderer> tail = body.back()->object->Get<SpriteRenderer>())
        tail->sprite = tailSprite;
}

void DrakeFly::Tick() {
    RegularEnemy::Tick();
    // Set after the state has run, so that a turn made this tick shows at once.
    object->SetLocalScale({Facing(), 1, 1});
}

void DrakeFly::State_Default() {
    Patrol();
    RunShotCycle();
    Action_UpdateSegments();
    InteractWithObjects();
}

void DrakeFly::Patrol() {
    position.x += flySpeed * Facing() * HXStage::deltaTime;
    // A turn needs both the edge and the outward direction; by the edge alone it would flip again
    // on the next tick, while still outside the range.
    if (direction == FACING_RIGHT && position.x > start.x + flyRange) {
        direction = FACING_LEFT;
        Action_FlipDirection();
    } else if (direction == FACING_LEFT && position.x < start.x - flyRange) {
        direction = FACING_RIGHT;
        Action_FlipDirection();
    }
}

void DrakeFly::Action_FlipDirection() {
    shootTimer = kTurnPause;
    for (float& offset : targetXOffset) offset = -offset;
}

// A burst of shots, then puffs while it draws breath, then again from the start.
void DrakeFly::RunShotCycle() {
    // Out of view the timer is held where the puffs start, so a drake coming into view puffs for
    // 40 ticks before its first burst. This also overrides the pause of a turn made out of view.
    if (!OnScreen(kViewMargin, kViewMargin, 0, 0)) {
        shootTimer = kBurstEnd;
    } else if (shootTimer < kBurstEnd) {
        shootTimer += HXStage::deltaTime;
        // At one tick a step and a shootSpeed of 4, shots leave at 4, 8 and so on up to 40, ten in
        // a burst. The test for above 0 keeps the pause after a turn silent.
        if (shootTimer > 0 && Remainder(shootTimer, shootSpeed) < 1) FireShot();
    } else if (shootTimer < kCycleEnd) {
        shootTimer += HXStage::deltaTime;
        if (Remainder(shootTimer, kPuffSpacing) < 1) PuffDust();
    } else {
        shootTimer = 0;
    }
}

void DrakeFly::FireShot() {
    SpawnShot({.at = position + Vec2(kMouth.x * Facing(), kMouth.y),
               .velocity = {shotVelocityX * Facing(), shotVelocityY},
               .direction = direction,
               .look = projectileAnimator,
               .owner = this,
               .faction = faction,
               .element = shotDamageElementType});
}

void DrakeFly::PuffDust() {
    Dust::Blow({.at = position + Vec2(kMouth.x * Facing(), kMouth.y),
                .velocity = Vec2(shotVelocityX * Facing(), shotVelocityY) * kPuffSpeed});
}

void DrakeFly::Action_UpdateSegments() {
    hoverStep += kBobRate * HXStage::deltaTime;
    if (hoverStep >= 360) hoverStep -= 360;
    position.y = start.y + SinDeg(-hoverStep) * flyHeight;
    for (int k = 1; k <= body.Count(); ++k) {
        HXChildSprite& segment = *body[k - 1];
        // The first term takes out the head's own bob, since offsets count from the head. What
        // remains is the head's wave, delayed: 30 degrees a segment at 4 degrees a tick is 7.5
        // ticks.
        segment.yOffset =
            (start.y - position.y) + SinDeg(kSegmentLag * static_cast<float>(k) - hoverStep) * flyHeight;
        // After a turn the offset moves back as fast as the head flies on, so a segment stays put
        // in the stage until the head has pulled its full distance ahead.
        segment.xOffset = MoveTowards(segment.xOffset, targetXOffset[k - 1], flySpeed * HXStage::deltaTime);
        const bool oldSide = direction == FACING_RIGHT ? segment.xOffset >= 0 : segment.xOffset < 0;
        const Vec3 look = segment.object->LocalScale();
        segment.object->SetLocalScale({oldSide ? -1.0f : 1.0f, look.y, look.z});
    }
}

void DrakeFly::OnHit(DamageResult result) {
    if (result != KILLED) return;
    ReleaseBody();
    // Starting from no vertical speed, the 3 downward are used up in 15 ticks at kRiseRate; the
    // head dips 21 pixels before it climbs.
    velocity.y -= kDeathKick;
}

void DrakeFly::ReleaseBody() {
    LetGo(body, *this, {.scatter = kScatter});
}

// The head rises, spinning, until it meets the terrain or leaves the top of the stage.
void DrakeFly::DeathStep() {
    velocity.y += kRiseRate * HXStage::deltaTime;
    position += velocity * HXStage::deltaTime;
    angle -= deathSpinSpeed * HXStage::deltaTime;
    if (HXCollision::CheckTerrainCircleThroughPlatforms(*this, kDeathProbe)) {
        BreakApart();
        if (const Ref<ItemCore> core = ItemCore::Spawn(position)) {
            core->state = &ItemCore::State_Released;
            core->velocity = {velocity.x * 0.2f, 0};
        }
        Explosion::Spawn(position);
        EndDeath();
        HXAudio::PlaySfx(sfxExplode);
    } else if (position.y > kAboveTheStage) {
        // Nothing was met on the way up, so it ends with no blast, sound or core.
        EndDeath();
    }
}

void DrakeFly::Action_ReleaseCrystals() {
    ReleaseFan<ItemCrystal>({.count = 3, .first = 55, .last = 125},
                            {.at = position, .speed = Vec2(kCrystalSpeed)});
}

}  // namespace headlong
