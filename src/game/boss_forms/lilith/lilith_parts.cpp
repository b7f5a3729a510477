/*
 * Runs the two hazards of the flower form, each an object stepped by its own Tick. A flower reads
 * its ring angle from its form whenever it moves, so flowers of one form turn together; Die takes
 * it off the form's list and drops the link. A spike grows, places its neighbour at full height,
 * then sinks and is destroyed. Both start inert: the flower until it has a parent, the spike until
 * StartWave gives it a direction.
 */
#include "game/boss_forms/lilith/lilith_parts.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/boss_forms/lilith/dizuz_lilith.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/confetti.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSlowing = 0.03f;  ///< Of a flower's speed, a tick.
// Pixels either side of the target radius. A step shorter than 8 pixels cannot jump over the band,
// so the ring settles and does not swing about its target.
constexpr float kSnap = 4;
constexpr float kKilledInvincibility = 20;
constexpr int kDeathPetals = 5;
constexpr float kPetalFling = 4;  ///< Pixels a tick, of the health petal a flower leaves.
constexpr float kGrowRate = 1.0f / 5;
// A tick: from 2 down to 0 takes about 60 ticks, the first 30 at full height because the height is
// clamped to 1.
constexpr float kShrinkRate = 1.0f / 30;
constexpr float kHurtsFrom = 0.3f;  ///< Of a spike's height.
constexpr float kStretch = 1.5f;
constexpr int kMetal = 4;
constexpr int kWood = 0;
constexpr float kKnockX = 4;
constexpr float kKnockY = 3;

float Dt() {
    return HXStage::deltaTime;
}

}  // namespace

DESCRIBE_CLASS(LilithFlower, HXBaseEnemy) {
    FIELDS(speed, minSpeed, invincibilityMin, sfxKO, hbAttack, petalSprites);
}

void LilithFlower::CheckContent(const Node& where) const {
    HXBaseEnemy::CheckContent(where);
    if (petalSprites.Count() == 0)
        where.Report("`petalSprites` needs a sprite for the petals it bursts into");
}

void LilithFlower::Begin() {
    render = object->GetInParents<SpriteRenderer>();
    state = &LilithFlower::State_Idle;
    StageObject::Begin();
}

void LilithFlower::ObjectCreated() {
    radius = 0;
    flashTime = 0;
    parent = nullptr;
}

void LilithFlower::Tick() {
    if (invincibility > 0) invincibility -= Dt();
    if (!HXStage::objectsRegistered) return;
    // The start delay is kept in `invincibility`: above `invincibilityMin` the state, and with it
    // moving, hurting and being hit, is held back unless a flash longer than 4 is running.
    if (invincibility <= invincibilityMin || flashTime > 4) state.Run(*this);
}

void LilithFlower::State_Idle() {
    speed = Max(speed - kSlowing * Dt(), minSpeed);
    if (!parent) return;
    ShaderUpdate();
    if (radius >= kHittableFrom) {
        InteractWithObjects();
        // Die clears `parent`, so a flower cut down just now must stop here; the lines below read
        // the ring angle through it.
        if (activationMode == NEVER_ACTIVE || !parent) return;
    }
    if (std::abs(radius - targetRadius) < kSnap) {
        radius = targetRadius;
    } else {
        radius += (radius < targetRadius ? speed : -speed) * Dt();
    }
    if (radius > kGoneAt) {
        Die();
        return;
    }
    timer = parent->timers.flowers;
    position = start + GetPositionAtAngle(timer + offset);
    const float side = direction == FACING_RIGHT ? kKnockX : -kKnockX;
    HazardHit::Touch(hbAttack, {.damage = 0.5f,
                                .rule = PendingHurt::RAISE,
                                .element = kWood,
                                .knockbackX = side,
                                .knockbackY = kKnockY})
        .Strike(*this);
}

void LilithFlower::InteractWithObjects() {
    const DamageResult result = DamageCheck();
    if (result == KILLED) {
        flashTime = 2;
        HXAudio::PlayStaticSfx(sfxKO);
        activationMode = ALWAYS_ACTIVE;
        invincibility = kKilledInvincibility;
        Die();
    } else if (result == DAMAGED) {
        flashTime = 2;
    }
}

void LilithFlower::ShaderUpdate() {
    if (!render) return;
    if (flashTime > 0) {
        flashTime -= Dt();
        if (!flashing) {
            render->material = HXResources::material[HXResources::MATERIAL_FLASH];
            flashing = true;
        }
    } else if (flashing) {
        render->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
        flashing = false;
    }
}

void LilithFlower::Die() {
    Ghost();
    const Ref<DizuzLilith> form = parent;
    if (form) {
        form->Forget(*this);
        const Ref<HXPlayer>& hero = form->targetPlayer;
        // The form's flag is shared by its flowers and set only when a petal was really released,
        // so a failed spawn leaves the chance to the next flower.
        if (hero && hero->health <= 1 && !form->spawnedPetal) {
            const Ref<ItemPetal> petal = ReleasePickup<ItemPetal>({.at = position,
                                                                   .angle = object->Angle() + angle,
                                                                   .speed = Vec2(kPetalFling),
                                                                   .layer = object->Layer()});
            if (petal) form->spawnedPetal = true;
        }
    }
    LeafBurst{.at = position, .count = kDeathPetals, .first = 22.5f, .step = 72, .sprites = petalSprites}
        .Release();
    // ObjectCreated resets neither `flashing` nor the material, so both are put back here before
    // the object goes; a reused flower could otherwise begin in the flash material.
    if (flashing && render) render->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
    flashing = false;
    parent = nullptr;
    HXStage::DestroyStageObject(this);
}

void LilithFlower::Ghost() {
    if (!render || !render->sprite) return;
    const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(*render, position);
    if (ghost) ghost->SetUp(render->sprite, kWhite, {1, 1, 1, 0}, 0.5f, 2);
}

Vec2 LilithFlower::GetPositionAtAngle(float aangle) const {
    return {radius * CosDeg(aangle), radius * SinDeg(aangle)};
}

DESCRIBE_CLASS(LilithSpike, HXBaseObject) {
    FIELDS(hbAttack, sfxAppear);
}

void LilithSpike::Begin() {
    // Read before Stand first overwrites `hbAttack.top`; taken after Stand(0) it would be zero and
    // the spike's box would stay flat.
    hbTop = hbAttack.top;
    StageObject::Begin();
}

void LilithSpike::ObjectCreated() {
    timer = 0;
    id = 0;
    spawnDirection = 0;
    growing = true;
    Stand(0);
}

Ref<LilithSpike> LilithSpike::StartWave(Vec2 at, int direction, int id) {
    const Ref<LilithSpike> spike = Spawn(at);
    if (!spike) return nullptr;
    spike->id = id;
    spike->spawnDirection = direction;
    spike->activationMode = ALWAYS_ACTIVE;
    return spike;
}

void LilithSpike::Tick() {
    if (HXStage::objectsRegistered) {
        if (growing) {
            State_Grow();
        } else {
            State_Shrink();
        }
    }
    // Set after the step, so the box follows this tick's height. Growing by 0.2 a tick, it first
    // hurts at 0.4, on the second tick.
    hbAttack.enabled = timer >= kHurtsFrom;
    if (!hbAttack.enabled) return;
    const float side = direction == FACING_RIGHT ? kKnockX : -kKnockX;
    HazardHit::Touch(hbAttack, {.damage = 0.5f,
                                .rule = PendingHurt::ADD,
                                .element = kMetal,
                                .knockbackX = side,
                                .knockbackY = kKnockY})
        .Strike(*this);
}

void LilithSpike::State_Grow() {
    if (spawnDirection == 0) return;
    timer = Clamp(timer + kGrowRate * Dt(), 0.0f, 1.0f);
    Stand(timer);
    if (timer < 1) return;
    timer = 2;
    growing = false;
    SpawnNext();
}

void LilithSpike::SpawnNext() {
    // Ids run from 0 to 20, so the last spike stands 640 pixels from the first. A failed spawn
    // ends the wave early, since each spike places only the next.
    if (id >= kLastId) return;
    StartWave({position.x + kStep * static_cast<float>(spawnDirection), position.y}, spawnDirection, id + 1);
}

void LilithSpike::State_Shrink() {
    timer -= kShrinkRate * Dt();
    Stand(Clamp(timer, 0.0f, 1.0f));
    if (timer > 0) return;
    timer = 0;
    HXStage::DestroyStageObject(this);
}

// Keeps picture and hit box in step, working from the placed top and not the current one, so calls
// do not build on each other. A placed top of 40 at height 0.5 gives a top of 30 and a scale of
// 0.75.
void LilithSpike::Stand(float height) {
    hbAttack.top = height * hbTop * kStretch;
    object->SetLocalScale(1, kStretch * height);
}

}  // namespace headlong
