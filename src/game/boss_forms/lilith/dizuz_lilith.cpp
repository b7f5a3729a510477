/*
 * Drives a boss fight as a chain of state methods that share one set of clocks. After the opening,
 * in which roots grow and the screen whites out, the fight circles: flower rings behind a shield,
 * a boost along the arena, thorn waves if she stops near the middle, then a reset that leads back
 * to the flowers or, at low health, into the tornado. Breaking the shield cuts the flower phase
 * short. `timers.move`, `timers.flowersSpawned` and `pulsed` mean something different in each
 * state, so whoever changes the state must also leave them as the next one expects.
 */
#include "game/boss_forms/lilith/dizuz_lilith.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/path_terrain.hpp"
#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/boss_forms/base/dizuz_animation_params.hpp"
#include "game/boss_forms/base/dizuz_lighting.hpp"
#include "game/boss_forms/lilith/lilith_parts.hpp"
#include "game/gimmicks/hazards/plant_leaves.hpp"
#include "game/items/effects/confetti.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/projectiles/charge_particle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/moves/zeriv/boost_flame.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog_zone.hpp"

namespace headlong {
namespace {

constexpr float kSecond = 1.0f / 60;
// With a `shieldHealthMax` of 40 the first shield holds 20; BreakShield refills it to the full 40
// for the later ones.
constexpr float kFirstShield = 0.5f;  ///< Of `shieldHealthMax`, as the fight starts.
constexpr float kSparkleEvery = 0.05f;
constexpr float kChargeRadius = 150;
constexpr float kRootsDone = 0.95f;  ///< Of the crouch, when the roots break out.
constexpr float kPulseAt = 1.7f;
constexpr float kVolleyEvery = 2;
constexpr int kVolleys = 4;
constexpr float kOutward = 1000;  ///< Target radius of a flower that flies until it is gone.
constexpr float kGone = 800;
constexpr float kBoostReach = 0.25f;  ///< Of the arena's width.
constexpr float kBoostInset = 250;
constexpr float kWindUp = 0.5f;
constexpr float kSparkleSpacing = 4;
// From `kSlideSpeed` this takes about 35 ticks to stop her, over some 126 pixels.
constexpr float kSlideBrake = 0.2f;
constexpr float kSlideSpeed = 7;
constexpr float kBreakBack = 8;
constexpr float kNearHero = 200;
constexpr float kBlockHalf = 32;
constexpr float kSpikeOut = 32;
constexpr float kSpikeDown = 48;
constexpr float kLandingSlack = 12;
constexpr float kBoostDamage = 1;
constexpr float kBoostKnockback = 0.6f;
// The tornado, by its clock in seconds.
constexpr float kSpinEnd = 3.5f;
constexpr float kLaunch = 4;
constexpr float kDropAt = 4.85f;
constexpr float kUpAgain = 5.35f;
constexpr float kRise = 24;
constexpr float kPull = 0.02f;
constexpr float kStreamFrom = -35;
constexpr int kColumn = 20;
constexpr float kShotSpeed = 30;
constexpr int kMetal = 4;
constexpr float kPetalScatterMin = 2;  ///< Pixels a tick, of the petals the tornado lets go.
constexpr float kPetalScatterMax = 4;
// The climb must stay under this: from `kLaunch` to `kDropAt` is 0.85 seconds, about 51 ticks at
// `kRise`, or some 1224 pixels.
constexpr float kOpenSky = 1300;   ///< Over her floor, all across the arena: her tornado climbs into it.
constexpr float kFloorLeeway = 4;  ///< Ground this close over the floor is the floor itself.

}  // namespace

DESCRIBE_CLASS(DizuzLilith, DizuzForm) {
    FIELDS(endDialog, lightingLayer, lightRays, projectileAnimator, shieldHealthMax,
           shieldChipDamageMultiplier, tornadoSpeedLines, tornadoDebris, rootContainer, armourParts,
           armourFlowers, lightRaysDeath, numFlowers, flowerSpeed, flowerRotV, petalSprites, leafSprite,
           sfxShieldBlock, sfxShieldHit, sfxShieldBreak, sfxLightRay, sfxWindStorm);
    EVENTS(ShieldUp, ShieldDown);
}

namespace {

// Whether the line from `a` to `b` passes through `box`.
bool Crosses(Vec2 a, Vec2 b, const Rect& box) {
    // The share of the line, from 0 at `a` to 1 at `b`, that lies inside the box on both axes. For
    // a line from (0, 0) to (10, 0) and a box over x 4 to 6 and y -1 to 1, the x axis narrows it
    // to 0.4 to 0.6 and the y axis leaves it alone, so they cross.
    float enter = 0;
    float leave = 1;
    const Vec2 way = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        // A line that does not move along this axis would divide by zero below. It is inside the
        // box's span for its whole length or not at all.
        if (way[axis] == 0) {
            if (a[axis] < box.min[axis] || a[axis] > box.max[axis]) return false;
            continue;
        }
        float near = (box.min[axis] - a[axis]) / way[axis];
        float far = (box.max[axis] - a[axis]) / way[axis];
        if (near > far) std::swap(near, far);
        enter = Max(enter, near);
        leave = Min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

// Her tornado drop falls on the first ground under her: ground over the floor would catch her in the sky.
void DizuzLilith::CheckTheSkyIsOpen(const Node& where) const {
    const float floor = object->Position().y + startYOffset;
    const Rect sky{{minX, floor + kFloorLeeway}, {maxX, floor + kOpenSky}};
    VisitAll<PathTerrain>([&](PathTerrain& terrain) {
        const Array<Vec2>& points = terrain.path.vertices;
        const Affine& placed = terrain.object->World();
        // A closed path has one more edge, from its last point back to its first, which the modulo
        // below supplies.
        const int ends = terrain.path.isClosed ? points.Count() : points.Count() - 1;
        for (int i = 0; i < ends; ++i) {
            const Vec2 a = placed * points[i];
            const Vec2 b = placed * points[(i + 1) % points.Count()];
            if (!Crosses(a, b, sky)) continue;
            where.Report(
                fmt::format("'{}' lies less than {} over her floor, between her `minX` and `maxX`: "
                            "her tornado drop would land on it",
                            terrain.object->name, kOpenSky));
            // Leaves the visit to this one terrain, so a path with several edges in the sky is
            // reported once.
            return;
        }
    });
}

void DizuzLilith::CheckContent(const Node& where) const {
    DizuzForm::CheckContent(where);
    if (!object->IsTemplate()) CheckTheSkyIsOpen(where);
    if (numFlowers < 2) where.Report("`numFlowers` must be 2 or more: her rings are made of halves");
    // A flower phase holds the opening ring and three half rings at once; past the pool they would be reused.
    if (numFlowers * 2.5f >= LilithFlower::kPoolSize)
        where.Report("`numFlowers` leaves too many flowers alive at once: keep 2.5 times it under 128");
    if (lightRaysDeath.Count() != kDeathRays) where.Report("`lightRaysDeath` needs its four light rays");
    if (petalSprites.Count() == 0 || !petalSprites[0]) where.Report("`petalSprites` needs a first sprite");
    if (!tornadoDebris) where.Report("`tornadoDebris` is missing: the tornado has no petals to spin");
    if (!object->IsTemplate() && !object->Get<DizuzLighting>())
        where.Report("it needs a `DizuzLighting`: its sheet whites out the arena");
    if (shieldHealthMax <= 0) where.Report("`shieldHealthMax` must be above 0");
    const Ref<Animator> clips = object->Get<Animator>();
    if (clips && clips->Controller()) {
        const auto& keyed = clips->Controller()->properties;
        for (const std::string_view key : {"hbBlock", "hbAttack"}) {
            const bool found = std::ranges::any_of(keyed, [&](const auto& property) {
                return std::string_view(property).find(key) != std::string_view::npos;
            });
            if (!found)
                where.Report("its clips never key `" + std::string(key) +
                             "`: her shield and blows come from them");
        }
    }
    // Tests each link before following it, so a part without a sprite, material or shader counts
    // as one that cannot fade.
    const auto fades = [](const Ref<SpriteRenderer>& part) {
        return part && part->material && part->material->shader && part->material->shader->Declares("_Fade");
    };
    for (const Ref<SpriteRenderer>& part : armourParts) {
        if (!fades(part))
            where.Report("each of `armourParts` needs a material with `_Fade`, which her roots fade");
    }
    if (rootContainer) {
        for (Object* child : rootContainer->Children()) {
            if (!fades(child->Get<SpriteRenderer>()))
                where.Report("each root under `rootContainer` needs a sprite with a `_Fade` material");
        }
    }
}

void DizuzLilith::SetUpForm() {
    // Her knock-out stops the music, even in a chain: the armour starts its own.
    keepsMusicPlaying = false;
    // Clears all the clocks, `timers.boost` among them: State_Tornado reads its stage from that
    // one and must find it at 0 the first time.
    timers = {};
    tornadoParts.clear();
    if (tornadoDebris) {
        for (int i = 0; i < kTornadoPetals; ++i) {
            // The petals are made once and reused. Those not in the tornado wait at a height of
            // 999, and PetalsToLeaves tells by that height which ones are out, so the two must
            // change together.
            const Ref<SpriteRenderer> petal = Instantiate(tornadoDebris, {.at = Vec2(0, 999)});
            if (!petal) continue;
            petal->object->SetActive(true);
            petal->sprite = petalSprites.HasIndex(i % petalSprites.Count())
                                ? petalSprites[i % petalSprites.Count()]
                                : nullptr;
            tornadoParts.push_back(petal);
        }
    }
    roots.clear();
    if (rootContainer) {
        for (Object* child : rootContainer->Children()) {
            if (const Ref<SpriteRenderer> root = child->Get<SpriteRenderer>()) roots.push_back(root);
        }
        // Hidden until the crouch is nearly over; State_Root takes the hidden container as the
        // sign that the roots have not broken out yet.
        rootContainer->SetActive(false);
    }
    if (lightingLayer) lightingLayer->SetActive(false);
    // ShieldUp overwrites the weak point's box, so the original is kept here for ShieldDown to put
    // back.
    hbDefault = hbWeakpoint;
    if (lighting && lighting->screenDark) lighting->screenDark->color = {1, 1, 1, 0};
}

void DizuzLilith::EnterFight() {
    DizuzForm::EnterFight();
    shieldHealth = kFirstShield * shieldHealthMax;
}

// False only on the way up in a jump; falling, or in another state, she guards.
bool DizuzLilith::GuardsLanding() const {
    return !(state == &DizuzForm::State_Jumping && velocity.y >= 0);
}

void DizuzLilith::Tick() {
    DizuzForm::Tick();
    if (!HXStage::objectsRegistered || !bossActivated) return;
    if (animParams) {
        // The clips' boxes replace hers on each active tick, so what a state writes into `hbBlock`
        // lasts only until the next copy. State_BoostOnce therefore has to renew its boxes every
        // tick.
        hbBlock = animParams->hbBlock;
        hbAttack = animParams->hbAttack;
    }
    // Her states run the flash too, so that a flinch's flash is over in half its ticks.
    ShaderUpdate();
}

// The closing states are her own, unknown to the base class. Left out here, they would not count
// as a knock-out for code that asks.
bool DizuzLilith::IsKnockedOut() const {
    return DizuzForm::IsKnockedOut() || state == &DizuzLilith::State_Death2 ||
           state == &DizuzLilith::State_Death2_2 || state == &DizuzLilith::State_Death2_3 ||
           state == &DizuzLilith::State_Death2_4;
}

// Stretches the weak point over the whole block box, so that blows on the shield land as damage.
// The enabled flag is carried over because the copy would bring `hbBlock`'s own: State_Root2 turns
// `hbBlock` off just before this call and still needs the weak point on.
void DizuzLilith::ShieldUp() {
    const bool on = hbWeakpoint.enabled;
    hbWeakpoint = hbBlock;
    hbWeakpoint.enabled = on;
}

void DizuzLilith::ShieldDown() {
    const bool on = hbWeakpoint.enabled;
    hbWeakpoint = hbDefault;
    hbWeakpoint.enabled = on;
}

// The multiplier must be set before InteractWithObjects, which can deal the blows it scales. A
// state that skips Intake takes no hits through it and keeps the multiplier of the tick before.
void DizuzLilith::Intake() {
    receivedDamageMultiplier =
        health > 0 && state == &DizuzLilith::State_ShieldFlowers ? shieldChipDamageMultiplier : 1;
    InteractWithObjects();
}

void DizuzLilith::ReactToDamage(DamageResult result) {
    DizuzForm::ReactToDamage(result);
    if (result == KILLED) receivedDamageMultiplier = 1;
    if (result == BLOCKED) PlaySound(sfxShieldBlock);
    // The shield is charged with the unmodified damage, while `shieldChipDamageMultiplier` scales
    // what she receives, so a small multiplier protects her health without making the shield last
    // longer.
    if (result == DAMAGED && state == &DizuzLilith::State_ShieldFlowers)
        TakeShieldHit(lastReceivedDamageUnmodified);
}

void DizuzLilith::TakeShieldHit(float damage) {
    PlaySound(sfxShieldHit);
    shieldHealth -= damage;
    LeafBurstOf(6);
    if (shieldHealth <= 0) BreakShield();
}

// Reached from inside Intake, through ReactToDamage and TakeShieldHit, so it changes the state
// while State_ShieldFlowers is still running. That state checks for this as soon as Intake
// returns.
void DizuzLilith::BreakShield() {
    shieldHealth = shieldHealthMax;
    PlaySound(sfxShieldBreak);
    LeafBurstOf(16);
    PetalsToLeaves({});
    // The loop walks a copy because Forget erases from `flowers`, which would upset a loop over
    // the list itself.
    if (tornadoSpeedLines) tornadoSpeedLines->SetActive(false);
    // Only the flowers still waiting to set out fall with the shield.
    const std::vector<Ref<LilithFlower>> copy = flowers;
    for (const Ref<LilithFlower>& flower : copy) {
        if (flower && flower->invincibility > flower->invincibilityMin) flower->Die();
    }
    if (animator) animator->Play("Crouching");
    Action_GhostWhite();
    // With the hero closer than 200 pixels she slides the way the hero faces, as if pushed by the
    // blow; otherwise she slides backwards, away from her own facing.
    const bool heroNear = targetPlayer && Distance(Vec2(targetPlayer->position), position) < kNearHero;
    if (heroNear) {
        direction = FACING_LEFT;
        velocity.x = targetPlayer->direction == FACING_RIGHT ? kBreakBack : -kBreakBack;
    } else {
        velocity.x = direction == FACING_LEFT ? kBreakBack : -kBreakBack;
    }
    state = &DizuzLilith::State_ShieldBreak;
    // State_ShieldBreak times its pulse and its flowers from these, and the flower phase leaves
    // both in use.
    pulsed = false;
    timers.move = 0;
}

void DizuzLilith::LeafBurstOf(int count) {
    const std::span<const Asset<Sprite>> leaf(&leafSprite, 1);
    LeafBurst{.at = position, .count = count, .lift = 2, .sprites = leaf, .randomSprite = false}.Release();
}

void DizuzLilith::PetalsToLeaves(Vec2 speed) {
    for (const Ref<SpriteRenderer>& petal : tornadoParts) {
        if (!petal) continue;
        const Vec2 at = Vec2(petal->object->Position());
        // Parked petals stand at 999, so only those below 998 turn into leaves. All are parked
        // afterwards, which makes a second call harmless.
        if (at.y < 998) DropLeaf(at, petal->sprite, speed);
        petal->object->SetPosition(Vec2(0, 999));
    }
}

// Does nothing more until she is on the ground. Collision is switched on first, since without it
// she could not land.
void DizuzLilith::AtTopOfJump() {
    terrainCollision = true;
    if (!onGround) return;
    velocity = {};
    state = &DizuzLilith::State_Root;
    if (animator) animator->Play("CrouchFlat");
    SetOverlay(0);
    SetFade(roots, 1);
    timers.move = 0;
}

void DizuzLilith::SetOverlay(float alpha) {
    if (lighting) lighting->CoverTheView({1, 1, 1, alpha});
    KeepTheHeroesInSight(alpha > 0);
}

// The sheet whites out the arena for seconds; a hero lost in it could not tell where they stand.
void DizuzLilith::KeepTheHeroesInSight(bool sheetUp) {
    // The list doubles as the record of whether the heroes are raised. A call that changes nothing
    // returns here; without this, the overlay's call on each tick would add `kSheetInFront` again
    // and the saved orders would be lost.
    if (sheetUp == !heroesRaised.empty()) return;
    if (!sheetUp) {
        for (const Raised& raised : heroesRaised) {
            // A sprite may have gone while the sheet was up, so each reference is tested before
            // its old order is put back.
            if (raised.sprite) raised.sprite->sortingOrder = raised.sortingOrder;
        }
        heroesRaised.clear();
        return;
    }
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& hero : HXPlayer::Active()) {
        for (const Ref<SpriteRenderer>& sprite : {hero.render, hero.childRender}) {
            if (!sprite) continue;
            heroesRaised.push_back({sprite, sprite->sortingOrder});
            sprite->sortingOrder += DizuzLighting::kSheetInFront;
        }
    }
}

void DizuzLilith::SetFade(std::span<const Ref<SpriteRenderer>> renderers, float fade) {
    for (const Ref<SpriteRenderer>& part : renderers) {
        if (part) part->OwnMaterial().SetFloat("_Fade", fade);
    }
}

void DizuzLilith::State_Root() {
    Intake();
    ShaderUpdate();
    if (Stopped()) return;
    UpdatePhysics(gravity);
    float& sparkle = timers.sparkle;
    sparkle += kSecond * HXStage::deltaTime;
    if (sparkle >= kSparkleEvery) {
        sparkle = 0;
        SpawnChargeParticle(position, kChargeRadius);
    }
    const float crouch = animator ? animator->NormalizedTime() : 1;
    // Until the roots are out, the armour's fade follows the crouch. Once the container is active
    // this branch is closed for good, even if the clip's time starts over. Without a container it
    // is skipped from the start.
    if (crouch <= kRootsDone && rootContainer && !rootContainer->IsActive()) {
        SetFade(armourParts, crouch);
        return;
    }
    if (rootContainer) rootContainer->SetActive(true);
    float& move = timers.move;
    // Two stretches on one clock: from 0 to 1 in 20 ticks the roots and armour fade, then from 1
    // to 2 in 40 ticks the screen turns white.
    move += (move <= 1 ? 1.0f / 20 : 1.0f / 40) * HXStage::deltaTime;
    SetFade(roots, 1 - Clamp01(move));
    SetFade(armourParts, 1 - Clamp01(move));
    const float white = Clamp01(move - 1);
    SetOverlay(white);
    if (white < 1) return;
    // State_Root2 counts this down by 1/120 a tick. The part over 1 holds the screen fully white
    // for 24 ticks, and the fade then takes 120 more. The lighting below is switched on behind
    // that white.
    move = 1.2f;
    state = &DizuzLilith::State_Root2;
    if (animator) animator->Play("Default");
    if (lightingLayer) lightingLayer->SetActive(true);
    if (lightRays) lightRays->SetActive(true);
}

void DizuzLilith::State_Root2() {
    Intake();
    ShaderUpdate();
    if (Stopped()) return;
    UpdatePhysics(gravity);
    float& move = timers.move;
    move -= HXStage::deltaTime / 120;
    SetOverlay(Clamp01(move));
    if (move > 0) return;
    if (animator) animator->Play("Block");
    // `hbBlock` goes off and the weak point on before ShieldUp, which moves the box but keeps the
    // flag.
    hbBlock.enabled = false;
    hbWeakpoint.enabled = true;
    state = &DizuzLilith::State_ShieldFlowers;
    Action_GhostWhite();
    ShieldUp();
    Action_SpawnFlowers();
    move = 0;
    timers.flowersSpawned = 0;
    pulsed = false;
}

// `timers.flowers` is an angle in degrees, not a time: at 120 degrees a second it grows by 2 each
// tick.
void DizuzLilith::TurnRings(float degreesPerSecond) {
    timers.flowers += degreesPerSecond * kSecond * HXStage::deltaTime;
}

void DizuzLilith::State_ShieldFlowers() {
    Intake();
    ShaderUpdate();
    // Intake may have broken the shield and entered State_ShieldBreak. Going on would raise the
    // shield again and advance a clock that now belongs to the other state.
    if (Stopped() || state != &DizuzLilith::State_ShieldFlowers) return;
    ShieldUp();
    if (targetPlayer) FaceX(targetPlayer->position.x);
    float& move = timers.move;
    float& spawned = timers.flowersSpawned;
    move += kSecond * HXStage::deltaTime;
    TurnRings(flowerRotV);
    // Comes once: `pulsed` is not cleared when the volley clock starts over.
    if (move >= kPulseAt && !pulsed) {
        Action_GhostWhite();
        for (const Ref<LilithFlower>& flower : flowers) flower->Ghost();
        pulsed = true;
    }
    if (move >= kVolleyEvery) {
        move = 0;
        spawned += 1;
        // Half rings leave at 2, 4 and 6 seconds, turned by 5, 10 and 15 degrees; the fourth
        // count, at 8 seconds, ends the phase instead. With 16 flowers each half ring has 8, 45
        // degrees apart.
        if (spawned < kVolleys) HalfRing(35, 5 * spawned, 360 / (numFlowers / 2));
        Action_GhostWhite();
    }
    if (spawned >= kVolleys) EndFlowerPhase();
}

void DizuzLilith::HalfRing(float wait, float shift, float spacing) {
    for (int k = 0; k < numFlowers / 2; ++k) SpawnFlower(kOutward, wait, k * spacing + shift, flowerSpeed);
}

// The flowers fly off, and she sets off along the arena, by a quarter of its width.
void DizuzLilith::EndFlowerPhase() {
    for (const Ref<LilithFlower>& flower : flowers) flower->targetRadius = kOutward;
    timers.move = 0;
    timers.flowersSpawned = 0;
    velocity = {};
    const float heroX = targetPlayer ? targetPlayer->position.x : start.x;
    // Turns to the hero only if the hero is near the middle, otherwise to the middle itself, which
    // keeps her boosts from carrying her into a corner after someone.
    FaceX(std::abs(heroX - start.x) < kNearMiddle ? heroX : start.x);
    const float reach = (maxX - minX) * kBoostReach * Facing();
    // In an arena from 0 to 1600 she goes 400 pixels: from 600 facing right to 1000, but from 1200
    // only to 1350, where the inset stops her.
    targetPosition.x = Clamp(position.x + reach, minX + kBoostInset, maxX - kBoostInset);
    if (animator) animator->Play("Rolling");
    state = &DizuzLilith::State_BoostOnce;
    if (rootContainer) rootContainer->SetActive(false);
    PlaySound(sfxBoostStart);
}

void DizuzLilith::State_ShieldBreak() {
    Intake();
    ShaderUpdate();
    if (Stopped()) return;
    hbWeakpoint.enabled = true;
    velocity.x = MoveTowards(velocity.x, 0, kSlideBrake * HXStage::deltaTime);
    position.x += velocity.x * HXStage::deltaTime;
    float& move = timers.move;
    float& spawned = timers.flowersSpawned;
    move += kSecond * HXStage::deltaTime;
    spawned += kSecond * HXStage::deltaTime;
    TurnRings(flowerRotV);
    // A pause of 0.8 seconds with a pulse at 0.45. The spawn clock is held at 0 meanwhile, so no
    // flowers are owed when it ends. After that one leaves every quarter second, four before the
    // phase ends at 2.
    if (move < 0.8f) {
        if (move >= 0.45f && !pulsed) {
            pulsed = true;
            Action_GhostWhite();
        }
        spawned = 0;
    } else if (spawned >= 0.25f) {
        spawned -= 0.25f;
        // The offset takes twice the ring angle, so each flower sets out in a new direction as the
        // rings turn.
        SpawnFlower(kOutward, 10, 2 * timers.flowers, flowerSpeed);
    }
    if (move >= 2) EndFlowerPhase();
}

// Makes her body a striking box 64 pixels wide: the weak point goes off, and PlayerCheck hits with
// `hbBlock`.
void DizuzLilith::BoostBoxes() {
    hbWeakpoint.enabled = false;
    hbBlock.enabled = true;
    hbBlock.left = -kBlockHalf;
    hbBlock.right = kBlockHalf;
}

// Asks for no second flame while one burns. PutOutFlame must clear the reference, or the next
// boost would go without.
void DizuzLilith::LightFlame() {
    if (!newBoostFlame) newBoostFlame = DragonBoost::Light(*this);
}

void DizuzLilith::PutOutFlame() {
    if (newBoostFlame) HXStage::DestroyStageObject(newBoostFlame);
    newBoostFlame = nullptr;
}

void DizuzLilith::SprinkleSparkles() {
    float& shoot = timers.shoot;
    shoot += HXStage::deltaTime;
    if (shoot < 1) return;
    // Going back by 4 leaves 4 ticks until the next sparkle, though the first needs only one.
    shoot -= kSparkleSpacing;
    Sparkle::Spawn(position + Scatter(24));
}

// Three stages in one state: a wind-up while `move` is below `kWindUp`, the boost until she passes
// `targetPosition`, then a braking slide. The slide runs on in the same direction, so once she has
// passed the target she does not fall back into the boost.
void DizuzLilith::State_BoostOnce() {
    Intake();
    ShaderUpdate();
    if (Stopped()) return;
    ShieldDown();
    TurnRings(flowerRotV);
    BoostBoxes();
    float& move = timers.move;
    if (move < kWindUp) {
        move += kSecond * HXStage::deltaTime;
        if (move >= kWindUp) {
            move = kWindUp;
            timers.shoot = 0;
            PlaySound(sfxBoostLaunch);
            if (animator) animator->Play("DragonBoost");
            LightFlame();
        }
        SprinkleSparkles();
        return;
    }
    const bool passed =
        direction == FACING_RIGHT ? position.x > targetPosition.x : position.x < targetPosition.x;
    if (!passed) {
        // The boost itself moves at `kBoostSpeed`. This slower speed is what the slide starts
        // from, and what PlayerCheck scales into knockback: 7 times 0.6 gives 4.2.
        velocity.x = kSlideSpeed * Facing();
        position.x += kBoostSpeed * Facing() * HXStage::deltaTime;
        PlayerCheck();
        return;
    }
    // Runs on each tick of the slide, so what it does must bear repeating. The boxes have to be
    // set here again because BoostBoxes has just turned them the other way.
    PutOutFlame();
    if (animator) animator->Play("Crouching");
    hbBlock.enabled = false;
    hbWeakpoint.enabled = true;
    position.x += velocity.x * HXStage::deltaTime;
    velocity.x = MoveTowards(velocity.x, 0, kSlideBrake * HXStage::deltaTime);
    if (velocity.x != 0) return;
    if (rootContainer) rootContainer->SetActive(true);
    if (std::abs(position.x - start.x) < kNearMiddle) {
        EnterGroundWaves();
    } else {
        direction = Opposite(direction);
        // Starts the reset at its end, so it chooses on its next tick: above the desperation
        // health it pulses and returns to the flowers, at or below it the tornado begins.
        move = 2;
        if (animator) animator->Play("Block");
        hbWeakpoint.enabled = false;
        hbBlock.enabled = true;
        state = &DizuzLilith::State_Reset;
        pulsed = false;
    }
}

// Her boost hurts whoever it runs into.
void DizuzLilith::PlayerCheck() {
    const bool struck = HazardHit::Touch(hbBlock, {.damage = kBoostDamage,
                                                   .rule = PendingHurt::ADD,
                                                   .knockbackX = velocity.x * kBoostKnockback,
                                                   .knockbackY = velocity.y * kBoostKnockback})
                            .Strike(*this);
    if (struck) HXSaveManager::previousBoss = "DizuzLilith";
}

void DizuzLilith::GroundWave(float dx, int direction) {
    // Starts 48 pixels below her own position; `dx` chooses the side and `direction` the way the
    // thorns run.
    const Ref<LilithSpike> spike =
        LilithSpike::StartWave({position.x + dx, position.y - kSpikeDown}, direction);
    if (spike && spike->sfxAppear) PlaySound(spike->sfxAppear);
}

// Her three waves of thorns: she takes a pose, then the thorns break out beside her; the last two cross.
struct DizuzLilith::GroundWaveStep {
    float poseFrom;    ///< Seconds into the step, when she takes her pose,
    float at;          ///< and when the thorns break out.
    const char* pose;  ///< Asked for every tick from `poseFrom`, or
    bool posesOnce;    ///< started from its beginning, once.
    bool facesRight;   ///< From the pose on.
    float side;        ///< Of her, where the thorns break out and run: -1 or 1, or 0 for both, crossing.
};

namespace {

// Each clock starts over as the thorns before break out. With the first entered at 1 second, the
// three come 0.5, 1.6 and 1.85 seconds after one another, 3.95 in all.
constexpr DizuzLilith::GroundWaveStep kGroundWaves[] = {
    {.poseFrom = 0.7f,
     .at = 1.5f,
     .pose = "AimDown45Alt",
     .posesOnce = false,
     .facesRight = false,
     .side = -1},
    {.poseFrom = 1, .at = 1.6f, .pose = "AimDown45Alt", .posesOnce = true, .facesRight = true, .side = 1},
    {.poseFrom = 1.3f, .at = 1.85f, .pose = "AimDown90Alt", .posesOnce = true, .facesRight = true, .side = 0},
};
constexpr int kWaves = static_cast<int>(std::size(kGroundWaves));
/// Seconds on the first wave's clock as she stops: the first half second of its pose is her slide.
constexpr float kFirstWaveFrom = 1;

}  // namespace

// `pulsed` may still be set from the flower phase. The first step does not read it, and
// BreakOutThorns clears it before the steps that do.
void DizuzLilith::EnterGroundWaves() {
    state = &DizuzLilith::State_GroundWave;
    groundWave = 0;
    Action_GhostWhite();
    timers.move = kFirstWaveFrom;
    timers.flowersSpawned = 0;
    direction = FACING_LEFT;
}

void DizuzLilith::State_GroundWave() {
    Intake();
    ShaderUpdate();
    if (Stopped()) return;
    timers.move += kSecond * HXStage::deltaTime;
    TurnRings(flowerRotV);
    // Refers to the table's entry, so BreakOutThorns still works on the finished wave after it has
    // moved `groundWave` on.
    const GroundWaveStep& step = kGroundWaves[groundWave];
    if (timers.move >= step.poseFrom) TakeWavePose(step);
    if (timers.move >= step.at) BreakOutThorns(step);
}

void DizuzLilith::TakeWavePose(const GroundWaveStep& step) {
    if (step.facesRight) direction = FACING_RIGHT;
    if (!step.posesOnce) {
        if (animator) animator->Play(step.pose);
        return;
    }
    // Starting the clip from 0 on every tick would freeze it on its first frame, so `pulsed` lets
    // it happen once a wave.
    if (!pulsed && animator) animator->Play(step.pose, 0);
    pulsed = true;
}

void DizuzLilith::BreakOutThorns(const GroundWaveStep& step) {
    timers.move = 0;
    pulsed = false;
    if (groundWave + 1 < kWaves) {
        ++groundWave;
    } else {
        // After the last wave the remaining flowers go, and the reset starts with its clock at 0
        // and no pulse, both set above.
        timers.flowers = 0;
        RemoveFlowers();
        state = &DizuzLilith::State_Reset;
        spawnedPetal = false;
    }
    if (step.side != 0) {
        GroundWave(step.side * kSpikeOut, static_cast<int>(step.side));
    } else {
        // The left one runs right and the right one runs left, so they cross under her. The second
        // skips GroundWave and its sound, which is then heard once.
        GroundWave(-kSpikeOut, 1);
        LilithSpike::StartWave({position.x + kSpikeOut, position.y - kSpikeDown}, -1);
    }
    Action_GhostWhite();
}

void DizuzLilith::State_Reset() {
    Intake();
    ShaderUpdate();
    if (Stopped()) return;
    float& move = timers.move;
    // The clock stands still without a target or while the hero is down or recovering, so the next
    // attack waits for someone able to face it.
    if (targetPlayer && !targetPlayer->IsKOdOrRecovering(false)) move += kSecond * HXStage::deltaTime;
    const bool desperate = health <= desperationAttackHealth;
    if (!desperate && move >= kPulseAt && !pulsed) {
        Action_GhostWhite();
        for (const Ref<LilithFlower>& flower : flowers) flower->Ghost();
        pulsed = true;
    }
    if (move < 2) return;
    // The pulse decides, not her health at this moment: if she drops to the desperation health
    // after pulsing at 1.7, she still returns to the flowers this time.
    if (pulsed) {
        BackToFlowers(true);
        return;
    }
    hbWeakpoint.enabled = true;
    state = &DizuzLilith::State_Tornado;
    timers.flowers = 0;
    RemoveFlowers();
    move = 0;
    // Counts ticks up from -35, which holds back the pull on the heroes and the stream of shots
    // while the petals already spin.
    timers.shoot = kStreamFrom;
    if (animator) animator->Play("Charge");
    PlaySound(sfxCharge);
    Action_GhostWhite();
}

// Into the flower phase, behind a fresh ring, or (after the bullet hell) behind what is already out.
void DizuzLilith::BackToFlowers(bool fullRing) {
    // The volley count is not reset here, so `timers.flowersSpawned` must already be 0, or the
    // phase would end early.
    if (animator) animator->Play("Block");
    state = &DizuzLilith::State_ShieldFlowers;
    Action_GhostWhite();
    hbWeakpoint.enabled = true;
    hbBlock.enabled = false;
    if (fullRing) Action_SpawnFlowers();
    timers.move = 0;
}

void DizuzLilith::PlaceTornado() {
    const float boost = timers.boost;
    for (int i = 0; i < static_cast<int>(tornadoParts.size()); ++i) {
        const float fi = static_cast<float>(i);
        // Neighbouring petals are 750 degrees apart, which is 30 past two full turns, and all turn
        // 600 degrees a second. Each hangs 8 pixels above the last, on a radius between 80 and
        // 160, which gives a rising spiral.
        const float theta = 10 * (75 * fi + 60 * boost);
        tornadoParts[i]->object->SetPosition(Vec2(position.x + CosDeg(theta) * (120 + 40 * std::sin(fi)),
                                                  position.y + 8 * fi + 10 * SinDeg(theta)));
    }
}

void DizuzLilith::TornadoShot(Vec2 at, Vec2 speed, float startAt) {
    const Ref<ProjectileBasic> shot = SpawnShot({.at = at,
                                                 .velocity = speed,
                                                 .look = projectileAnimator,
                                                 .owner = this,
                                                 .faction = faction,
                                                 .element = kMetal,
                                                 .ignoreTerrain = true});
    if (!shot) return;
    shot->collision = false;
    if (shot->animator) shot->animator->Play("ProjectileTornado", startAt);
}

// `timers.boost` is the clock: she spins to 3.5 seconds, winds up to 4, climbs to 4.85, falls for
// as long as it takes, and rests until 5.35. Effects that belong to the end of a stage sit inside
// the test for crossing its limit, so they happen once.
void DizuzLilith::State_Tornado() {
    TurnRings(flowerRotV);
    ShaderUpdate();
    ShieldDown();
    float& boost = timers.boost;
    float& shoot = timers.shoot;
    if (boost < kLaunch) {
        shoot += HXStage::deltaTime;
        PlaceTornado();
        if (shoot >= 0) {
            for (HXPlayer& player : HXPlayer::Active()) {
                if (!player.IsKOdOrRecovering(false))
                    player.position.x += (position.x - player.position.x) * kPull * HXStage::deltaTime;
            }
        }
    }
    // A long tick can owe several shots. The remainder keeps them evenly spaced: with `shoot` at
    // 2.5 the first goes 15 pixels above her and the second 15 below, 30 apart, just as far as a
    // shot flies in a tick.
    while (boost < kLaunch && shoot >= 1) {
        shoot -= 1;
        TornadoShot({position.x + 20 * SinDeg(10 * boost), position.y - 30 + 30 * shoot}, {0, kShotSpeed},
                    4 * boost - std::floor(4 * boost));
        HXCamera::Shake(5);
        // Here `flowersSpawned` is a flag that lets the first shot alone release the two rings,
        // the speed lines and the wind.
        if (timers.flowersSpawned == 0) {
            timers.flowersSpawned = 1;
            for (int k = 0; k < numFlowers / 2; ++k)
                SpawnFlower(80, 35, k * 360 / (numFlowers / 2), 2 * flowerSpeed);
            for (int k = 0; k < numFlowers; ++k)
                SpawnFlower(kGone, 52, k * 360 / numFlowers + 45, 0.9f * flowerSpeed);
            if (tornadoSpeedLines) tornadoSpeedLines->SetActive(true);
            PlaySound(sfxWindStorm);
        }
    }
    const float tick = kSecond * HXStage::deltaTime;
    if (boost < kSpinEnd) {
        // Added to the turn at the top of this method, this makes 360 degrees a second while she
        // spins, whatever `flowerRotV` is.
        TurnRings(360 - flowerRotV);
        angle = 0;
        boost += tick;
        if (boost >= kSpinEnd) {
            hbBlock.enabled = true;
            hbBlock.left = -kBlockHalf;
            hbBlock.right = kBlockHalf;
            hbWeakpoint.enabled = false;
            if (animator) animator->Play("Rolling");
            if (rootContainer) rootContainer->SetActive(false);
            PlaySound(sfxBoostStart);
        }
    } else if (boost < kLaunch) {
        float& move = timers.move;
        // In this stage `move` counts ticks, not seconds, and times only the sparkles.
        move += HXStage::deltaTime;
        if (move >= 1) {
            move -= kSparkleSpacing;
            Sparkle::Spawn(position + Scatter(24));
        }
        boost += tick;
        if (boost >= kLaunch) {
            BoostBoxes();
            direction = FACING_RIGHT;
            angle = 90;
            PlaySound(sfxBoostLaunch);
            if (animator) animator->Play("DragonBoost");
            // The petals it lets go scatter outward from the column.
            for (const Ref<SpriteRenderer>& petal : tornadoParts) {
                const Vec2 at = Vec2(petal->object->Position());
                const Vec2 way = at - position;
                const float length = std::sqrt(way.x * way.x + way.y * way.y);
                // A petal exactly on her position has no direction outward, so it goes straight up
                // rather than dividing by zero.
                const Vec2 out = length > 0 ? way / length : Vec2{0, 1};
                DropLeaf(at, petal->sprite, out * Random::Float(kPetalScatterMin, kPetalScatterMax));
                petal->object->SetPosition(Vec2(0, 999));
            }
            for (const Ref<LilithFlower>& flower : flowers) {
                flower->targetRadius = kGone;
                flower->speed = 1.5f * flowerSpeed;
            }
            if (tornadoSpeedLines) tornadoSpeedLines->SetActive(false);
            LightFlame();
        }
    } else if (boost < kDropAt) {
        boost += tick;
        position.y += kRise * HXStage::deltaTime;
        if (boost >= kDropAt) {
            // Being off the ground is what selects the falling stage from the next tick on. She is
            // put over the hero's place at this moment and does not follow them as she drops.
            onGround = false;
            if (targetPlayer) position.x = targetPlayer->position.x;
            AttackWarning{
                .parent = object, .size = {256, 64}, .ticks = 25, .everyEdge = true, .at = std::nullopt}
                .Show();
        }
    } else if (!onGround) {
        // The clock is pinned while she falls, so however long that takes, the rest after landing
        // is a full half second. The speed is set anew as well, which keeps gravity from building
        // it up.
        boost = kDropAt;
        velocity.y = -kRise;
        UpdatePhysics(gravity);
        angle = 270;
        // Once a drop, until landing clears `tornadoed`: 20 shots, 30 pixels apart, the highest
        // 570 above her.
        if (!tornadoed && OnScreen(100, 0, 1000, -1000)) {
            tornadoed = true;
            for (int j = 0; j < kColumn; ++j) {
                const float fj = static_cast<float>(j);
                TornadoShot({position.x, position.y + 30 * fj}, {0, -kShotSpeed},
                            0.25f * fj - std::floor(0.25f * fj));
            }
        }
        if (onGround) {
            PutOutFlame();
            angle = 0;
            if (animator) animator->Play("Crouching");
            hbBlock.enabled = false;
            tornadoed = false;
            hbWeakpoint.enabled = true;
            if (const Ref<StingerBomb> bomb = StingerBomb::Spawn(position.x, position.y - 40)) {
                bomb->explodeTimer = 999;
                bomb->faction = faction;
            }
        }
    } else {
        boost += tick;
        if (boost >= kUpAgain) {
            const std::vector<Ref<LilithFlower>> copy = flowers;
            for (const Ref<LilithFlower>& flower : copy) flower->Die();
            BackToFlowers(true);
            // The flower phase counts its volleys from 0, and the next tornado needs its clock
            // back at the start.
            timers.flowersSpawned = 0;
            timers.shoot = 0;
            boost = 0;
        }
    }
    // Last, so that hits are tested with the boxes this tick has set.
    Intake();
}

// Four quick half rings, each turned against the last; the flowers then spread until they are gone.
bool DizuzLilith::HellBeat(float at) {
    // The shared tick of the bullet hell states. It is true on the one tick when the beat is
    // reached, and starts the clock over for the next state.
    Intake();
    ShaderUpdate();
    if (Stopped()) return false;
    timers.flowers += 3 * HXStage::deltaTime;  // half a turn a second, whatever `flowerRotV` says
    float& move = timers.move;
    move += kSecond * HXStage::deltaTime;
    if (move < at) return false;
    move = 0;
    return true;
}

void DizuzLilith::EnterBulletHell() {
    // HellBeat counts on from whatever it finds here, so a leftover time would shorten the first
    // beat.
    timers.move = 0;
    state = &DizuzLilith::State_BulletHell;
}

void DizuzLilith::State_BulletHell() {
    if (!HellBeat(0.5f)) return;
    HalfRing(30, 0, 720 / numFlowers);
    hbBlock.enabled = false;
    hbWeakpoint.enabled = true;
    Action_GhostWhite();
    state = &DizuzLilith::State_BulletHell2;
}

void DizuzLilith::State_BulletHell2() {
    if (!HellBeat(0.5f)) return;
    // With 20 flowers this is 10 of them, 36 degrees apart, turned by 9, a quarter of the gap.
    HalfRing(30, 180 / numFlowers, 720 / numFlowers);
    Action_GhostWhite();
    state = &DizuzLilith::State_BulletHell3;
}

void DizuzLilith::State_BulletHell3() {
    if (!HellBeat(0.5f)) return;
    HalfRing(30, 180 / numFlowers, 720 / numFlowers);
    if (animator) animator->Play("AimUp90");
    state = &DizuzLilith::State_BulletHell3_2;
}

void DizuzLilith::State_BulletHell3_2() {
    if (!HellBeat(0.5f)) return;
    HalfRing(30, 0, 720 / numFlowers);
    state = &DizuzLilith::State_BulletHell4;
}

void DizuzLilith::State_BulletHell4() {
    if (!HellBeat(2)) return;
    const std::vector<Ref<LilithFlower>> copy = flowers;
    for (const Ref<LilithFlower>& flower : copy) flower->Die();
    BackToFlowers(false);
    timers.flowers = 0;
}

void DizuzLilith::SpawnFlower(float radius, float wait, float offsetDegrees, float speed) {
    const Ref<LilithFlower> flower = LilithFlower::Spawn(position);
    if (!flower) return;
    flower->parent = this;
    flower->targetRadius = radius;
    flower->invincibility = wait;
    flower->offset = offsetDegrees;
    flower->speed = speed;
    flower->start = position;
    flower->activationMode = ALWAYS_ACTIVE;
    // A flower that is handed out again may still be on the list, and a second entry would make
    // FlowerDamage count it twice.
    if (std::ranges::find(flowers, flower) == flowers.end()) flowers.push_back(flower);
}

void DizuzLilith::Action_SpawnFlowers() {
    PlaySound(sfxLightRay);
    for (int k = 0; k < numFlowers; ++k) SpawnFlower(kOutward, 45, k * 360 / numFlowers, flowerSpeed);
    FlowerDamage();
}

void DizuzLilith::RemoveFlowers() {
    const std::vector<Ref<LilithFlower>> copy = flowers;
    for (const Ref<LilithFlower>& flower : copy) {
        if (flower) flower->Die();
    }
    // Empties the list whether or not each flower's end has already taken it off through Forget.
    flowers.clear();
    FlowerDamage();
}

// Changes `flowers` at once, so a loop that ends flowers must walk a copy. The ornaments are sized
// again for the number left.
void DizuzLilith::Forget(const LilithFlower& flower) {
    std::erase_if(flowers, [&](const Ref<LilithFlower>& f) { return f.Get() == &flower; });
    FlowerDamage();
}

void DizuzLilith::FlowerDamage() {
    const float n = static_cast<float>(flowers.size());
    const float ornaments = static_cast<float>(armourFlowers.Count());
    // Turns the flowers left into ornaments shown. With 16 flowers and 4 ornaments, 16 alive give
    // 4, 10 give 2, and 4 or fewer give none; 11 give 2.33, so the third ornament shows at a third
    // of its size.
    const float c = (n - numFlowers / 4) / (3 * numFlowers / 4) * ornaments;
    for (int k = 0; k < armourFlowers.Count(); ++k) {
        if (!armourFlowers[k]) continue;
        const float s = Clamp01(c - static_cast<float>(k));
        armourFlowers[k]->object->SetLocalScale(s, s);
    }
}

void DizuzLilith::Action_GhostWhite() {
    for (const Ref<Renderer>& part : parts) {
        const Ref<SpriteRenderer> sprite = part ? part->object->Get<SpriteRenderer>() : nullptr;
        // Parts that are switched off or show no sprite leave no ghost.
        if (!sprite || !sprite->IsEnabled() || !sprite->sprite) continue;
        const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(*sprite, Vec2(sprite->object->Position()));
        if (ghost) ghost->SetUp(sprite->sprite, {0, 1, 0, 1}, {1, 1, 1, 0}, 0.5f, 3);
    }
}

void DizuzLilith::SpawnChargeParticle(Vec2 pos, float radius) {
    const float a = static_cast<float>(Random::Int(0, 360));
    const Vec2 from = pos + Direction(a) * radius;
    const Ref<ChargeParticle> mote = ChargeParticle::Spawn(from);
    if (!mote) return;
    mote->fromPos = from;
    mote->toPos = pos;
    mote->speed = 320;
}

void DizuzLilith::Action_Debris(int sprite) {
    float r = Random::Float(-40, 40);
    // Moves the piece 30 to 70 pixels to one side, so none starts at her centre. The sideways
    // speed comes from the same number, 3 to 7 outward.
    r += r > 0 ? 30 : -30;
    const Asset<Sprite> picture = petalSprites.HasIndex(sprite) ? petalSprites[sprite] : nullptr;
    DropLeaf({position.x + r, position.y}, picture, {0.1f * r, Random::Float(1, 14)});
}

// A knock-out can come in the middle of a phase, so whatever the phases switch on or spawn and
// would have cleared later is cleared here.
void DizuzLilith::CleanUpAtKnockOut() {
    if (rootContainer) rootContainer->SetActive(false);
    PetalsToLeaves({});
    if (tornadoSpeedLines) tornadoSpeedLines->SetActive(false);
    RemoveFlowers();
    PutOutFlame();
    if (bgmBoss) HXAudio::StopMusic();
}

void DizuzLilith::OnClimax() {
    DizuzForm::OnClimax();
    velocity = {};
}

void DizuzLilith::BeginExit() {
    state = &DizuzLilith::State_Death2;
    // `wait` times the whole death and `move` the small explosions, so both start at 0.
    timers.wait = 0;
    timers.move = 0;
}

void DizuzLilith::State_Death2() {
    float& move = timers.move;
    float& wait = timers.wait;
    move += kSecond * HXStage::deltaTime;
    const float before = wait;
    wait += kSecond * HXStage::deltaTime;
    if (move >= 0.05f) {
        move = 0;
        ScreenShake(10);
        Action_Debris(0);
        HXAudio::PlaySfx(HXAudio::SFX_EXPLODESMALL[Random::Int(0, 2)]);
    }
    constexpr float kRayTimes[kDeathRays] = {0.5f, 1, 2, 2.5f};
    for (int i = 0; i < kDeathRays && i < lightRaysDeath.Count(); ++i) {
        // Comparing the clock before and after this tick lights each ray on the one tick that
        // passes its time: 0.49 to 0.51 passes 0.5.
        if (before <= kRayTimes[i] && wait > kRayTimes[i] && lightRaysDeath[i] &&
            !lightRaysDeath[i]->IsActive()) {
            lightRaysDeath[i]->SetActive(true);
            PlaySound(sfxLightRay);
        }
    }
    // Only partly white when this state ends, about 0.58 at 3.5 seconds; State_Death2_2 finishes
    // it.
    SetOverlay(Clamp01(wait / 6));
    if (wait <= 3.5f) return;
    for (int i = 0; i < 9; ++i) Action_Debris(0);
    for (const Ref<Object>& ray : lightRaysDeath) {
        if (ray) ray->SetActive(false);
    }
    ScreenShake(40);
    if (animator) animator->SetEnabled(false);
    if (armourContainer) HXStage::DismantleBoss(*armourContainer);
    PlaySound(sfxBossExplode);
    state = &DizuzLilith::State_Death2_2;
    move = 0;
}

void DizuzLilith::State_Death2_2() {
    float& move = timers.move;
    // Counts ticks here, so the screen is fully white after about one, before the lights go off
    // behind it.
    move += HXStage::deltaTime;
    SetOverlay(Clamp01(move));
    if (move < 1) return;
    if (lightRays) lightRays->SetActive(false);
    if (lightingLayer) lightingLayer->SetActive(false);
    // Counted down by 1/120 a tick: 60 ticks of full white, then 120 to fade.
    move = 1.5f;
    state = &DizuzLilith::State_Death2_3;
    if (HXSaveManager::gameMode != HXGameMode::CLASSIC && endDialog) endDialog->SetRange(Vec2(9999, 9999));
}

void DizuzLilith::State_Death2_3() {
    float& move = timers.move;
    move -= HXStage::deltaTime / 120;
    SetOverlay(Clamp01(move));
    if (move > 0) return;
    // With no next form the state never changes: she stays, and is told to stand up on each tick.
    // The animator was switched off in State_Death2 and must come back on first.
    if (!activateOnKO) {
        if (animator) {
            animator->SetEnabled(true);
            animator->Play("StandUp");
        }
        return;
    }
    state = &DizuzLilith::State_Death2_4;
}

void DizuzLilith::State_Death2_4() {
    // Entered only when `activateOnKO` is set, so it is used untested. The next form is put in her
    // place before she is deactivated.
    activateOnKO->position.x = position.x;
    activateOnKO->object->SetPosition(object->Position());
    Deactivate();
}

}  // namespace headlong
