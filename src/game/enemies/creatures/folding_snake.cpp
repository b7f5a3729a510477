/*
 * Runs a crawler whose animation clips drive it through events, while the code watches the way
 * ahead, applies gravity and keeps the hit box on the moving head. State_Default probes the
 * terrain and starts the turning clip; Action_FlipDirection then reverses it, and the next
 * Action_Move lowers hitWall so that probing resumes. Action_Shoot works through the cannons in
 * turn. When it is destroyed, BreakApart turns its parts into debris.
 */
#include "game/enemies/creatures/folding_snake.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/enemies/creatures/terrain_probe.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kProbeRadius = 8;
constexpr float kGravity = 0.375f;
constexpr float kWaterGravity = 0.1875f;
constexpr Vec2 kHeadBox{24, 16};    ///< Half its size.
constexpr float kMuzzleAbove = 16;  ///< Pixels over each cannon.
constexpr float kShootInset = 32;  ///< Pixels inside the view's sides and bottom, out of which it holds fire.
constexpr float kPlateScatter = 3;  ///< Pixels per tick either way.
constexpr float kPlateSpread = 0.15f;
constexpr float kPlateLift = 0.1f;

}  // namespace

DESCRIBE_CLASS(FoldingSnake, EnemyBase) {
    FIELDS(moveSpeed, shotVelocityY, cannons, head, projectileAnimator, targetWaterSurface, sfxShoot,
           sfxProjectileHit, sfxExplosions);
    EVENTS(Action_Move, Action_FlipDirection, Action_Shoot, Action_PlaySound);
}

void FoldingSnake::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    // Action_Shoot returns early on an empty list, so without this report the snake would just
    // never fire.
    if (cannons.empty()) where.Report("it has no `cannons` to fire from");
    if (sfxExplosions.Count() < 2) where.Report("it needs two `sfxExplosions` to blast apart with");
}

void FoldingSnake::Tick() {
    RegularEnemy::Tick();
    if (state != &FoldingSnake::State_Default &&
        CrossWater(*this, targetWaterSurface.Get(), inWater) == WaterCrossing::Entered)
        velocity.y = 0;
    // Comes after the base tick, so the box and ice are set from the head's latest place.
    FollowTheHead();
}

// Rebuilds the weak box round the head's local position, always 48 by 32: a head at (100, 20)
// gives left 76, right 124, top 36 and bottom 4. With no head set, the box stays as it was.
void FoldingSnake::FollowTheHead() {
    if (!head) return;
    const Vec2 at(head->LocalPosition());
    hbWeakpoint.left = at.x - kHeadBox.x;
    hbWeakpoint.right = at.x + kHeadBox.x;
    hbWeakpoint.top = at.y + kHeadBox.y;
    hbWeakpoint.bottom = at.y - kHeadBox.y;
    for (HXChildSprite* ice : {iceBlock.Get(), iceBlockBack.Get()}) {
        if (!ice) continue;
        ice->xOffset = at.x;
        ice->yOffset = at.y;
    }
}

void FoldingSnake::State_Default() {
    // The clips carry both the steps and the shots, so moveSpeed scales its pace and its rate of
    // fire together.
    animator->speed = moveSpeed;
    groundVel = 0;
    Process360Movement();
    // While hitWall is up there is no probing, or the same wall would start the turn again every
    // tick. It falls only in Action_Move.
    if (hitWall) {
        if (animator->Finished()) animator->Play("Crawl");
    } else if (SeesTheWayBlocked()) {
        hitWall = true;
        animator->Play("Turn");
    }
    const float t = HXStage::deltaTime;
    if (onGround) {
        velocity.y = 0;
    } else {
        position.y += velocity.y * t;
        velocity.y -= (inWater ? kWaterGravity : kGravity) * t;
    }
    InteractWithObjects();
}

// Facing right at (500, 100), it probes (628, 68) for ground and (628, 132) for a wall. Missing
// ground counts as blocked just as a wall does.
bool FoldingSnake::SeesTheWayBlocked() {
    const float ahead = position.x + kProbeAhead * Facing();
    const bool ground = TerrainProbe(*this, {ahead, position.y - kProbeHeight}, kProbeRadius);
    const bool wall = TerrainProbe(*this, {ahead, position.y + kProbeHeight}, kProbeRadius);
    return !ground || wall;
}

// The turning clip must flip the direction before its next step, or that step would go toward
// whatever stopped it.
void FoldingSnake::Action_Move(float pixels) {
    hitWall = false;
    position.x += pixels * Facing();
}

void FoldingSnake::Action_FlipDirection() {
    direction = Opposite(direction);
}

void FoldingSnake::Action_Shoot() {
    if (cannons.empty() || !OnScreen(0, -kShootInset, -kShootInset, kShootInset)) return;
    if (currentCannon >= cannons.Count()) currentCannon = 0;
    const Ref<Object>& cannon = cannons[currentCannon];
    SpawnShot({.at = MuzzlePoint(*cannon) + Vec2(0, kMuzzleAbove),
               .velocity = {0, shotVelocityY},
               .direction = direction,
               .look = projectileAnimator,
               .ending = HXExplodeType::EXPLOSION,
               .sfxExplode = sfxProjectileHit,
               .owner = this,
               .faction = faction});
    HXAudio::PlaySfx(sfxShoot);
    // Moves on only after a shot, so a snake that held its fire out of view resumes with the same
    // cannon. Three cannons go 0, 1, 2, 0.
    currentCannon = (currentCannon + 1) % cannons.Count();
}

void FoldingSnake::Action_PlaySound(Asset<AudioClip> clip) {
    HXAudio::PlayStaticSfx(clip);
}

// Its plates fly apart, each from where it was, and are gone from it.
void FoldingSnake::BreakApart() {
    for (int i = 0; i < parts.Count(); ++i) {
        const Ref<Renderer>& part = parts[i];
        if (!part) continue;
        const Vec2 at(part->object->Position());
        // Plates fly away from the middle, and later ones rise faster. Part 3, lying 40 right and
        // 10 above, gets 6 across, give or take 3, and 1 + 3 = 4 upward.
        const Vec2 flight{Random::Float(-kPlateScatter, kPlateScatter) + kPlateSpread * (at.x - position.x),
                          kPlateLift * (at.y - position.y) + static_cast<float>(i)};
        const Ref<SpriteRenderer> plate = part.As<SpriteRenderer>();
        Debris::Throw(at, flight, plate ? plate->sprite : Asset<Sprite>());
        Destroy(part->object);
    }
    // The objects have just been destroyed, so the list must not go on pointing at them.
    parts.clear();
}

Asset<AudioClip> FoldingSnake::BlastSound() {
    return sfxExplosions.empty() ? Asset<AudioClip>()
                                 : sfxExplosions[Random::Int(0, Min(2, sfxExplosions.Count()))];
}

}  // namespace headlong
