/*
 * Runs the boss through its entrance, its damage and heals, its second phase and its death, and
 * holds the movement, teleports and afterimages that these steps share. Each step is a state
 * function that advances `genericTimer`, and often `genericCount`, until it hands over to the next
 * state. `SetUp` gathers the sprite lists that the later code walks by index, so it has to run
 * before anything is drawn or copied. Afterimages are only queued as they spawn and get their
 * picture later, when the camera is about to draw. A few values outlive the object, in `HXStage`
 * and in `sceneOfTheFight`, so that a restarted scene can skip the entrance.
 */
#include "game/bosses/zazivire/zazivire.hpp"

#include <algorithm>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/bosses/zazivire/bk_eye_laser.hpp"
#include "game/bosses/zazivire/clip_checks.hpp"
#include "game/bosses/zazivire/knife_missile.hpp"
#include "game/bosses/zazivire/zoredi_hologram.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/projectiles/charge_particle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/backgrounds/rotating_cylinder.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/lighting/sprite_ghost_rt.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"
#include "game/story/hx_event_sequence.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kFarAway = 99999;  ///< Its activation range once it fights.
constexpr int kGhostLayer = 4;     ///< What `ghostCamera` draws.
constexpr int kSpareLayer = 29;    ///< Of parts that are never its body.
constexpr float kShadowDepth = -0.1f;
constexpr float kEntranceShake = 20;
constexpr float kShadowFadeFrom = 1.5f;
constexpr float kShadowFadeRate = 0.5f;
constexpr float kWingsAt = 5;
constexpr Vec2 kLaunch{0, 23};  ///< Its velocity while it fights, which its dashes throw heroes with.

/// The steps of a heal: it draws light in, glows, and throws the hero back as it is whole again.
constexpr int kHealCharging = -1;
constexpr int kHealing = 0;
constexpr int kHealed = 1;
constexpr float kHealChargeEvery = 0.005f;
constexpr float kHealChargeRadius = 320;
constexpr float kHealIntro = 1.5f;
constexpr float kHealGhostEvery = 0.05f;
constexpr Color kHealGhostFrom{0, 1, 1, 1};
constexpr Color kHealGhostTo{0, 1, 0.2f, 0};

constexpr float kKilledRise = 4.5f;
// This and the next two are marks on the death's timer, which counts ticks: 70, 130 and 300 are
// about 1.2, 2.2 and 5 seconds at 60 ticks a second.
constexpr float kSlowUntil = 70;
constexpr float kLightsOutAt = 130;
constexpr float kEndingAt = 300;
constexpr float kSinkSpeed = 100;  ///< Pixels per tick, of its rise back to where it stood.
constexpr float kDeathFall = 0.5f;
constexpr float kLightsFade = 0.5f;  ///< Seconds.
// The ordinary death starts its timer here, not at 0, so its blasts last 220 - 50 = 170 ticks and
// the object goes 50 ticks after the climax.
constexpr float kNormalDeathFrom = 50;
constexpr float kNormalClimax = 220;
constexpr float kNormalGone = 270;
constexpr Vec2 kBlastLow{-100, -160};
constexpr Vec2 kBlastHigh{100, 40};

constexpr Color kOldPlaceGhost{0, 1, 1, 0.8f};
constexpr float kOldPlaceAlphaPhase2 = 0.5f;
constexpr Color kNewPlaceGhost{1, 1, 1, 0.4f};
constexpr float kTeleportGhostLife = 0.2f;

/// Where its fight was last begun: a scene started again while that fight goes on is the same fight.
std::string sceneOfTheFight;

}  // namespace

DESCRIBE_CLASS(Zazivire, BossBase) {
    FIELDS(minY, eyeLaserPos, isRematch, headNormal, headBroken, shadowCol, shadowMat, vaIntro, focusPoint,
           middleEvent, endingEvent, lighting, activateOnDeath, startX, minX, maxX, maxY, ghostCamera,
           cylinder, normalBossExplosion, sfxTeleport, sfxCharge, sfxBlock, sfxSpark, sfxHeal, sfxHeal2,
           sfxRepulse, wingLightningContainer, eyeFront, eyeLightning, bodyFront, darkenBG, circleWarning,
           players, dBWarn, dbWarn2, redFlash, darken);
    FIELDS(teleportCount, teleportDelay, eyeLaserRange, tpXRange, tpYRange, distanceAbovePlayer,
           projectileAnimator, bulletCount, chargeTime, sfxBulletRing, sfxSpawnKnives, spawnDelay,
           kmWindupTime, kmInterval);
    FIELDS(numCharges, dashWindupTime, dashInterval, dashSpeed, hbAttack, sfxDashStart, sfxDash,
           sfxInstakillWarn, sfxBoostStart, sfxInstakillSuccess, sfxInstakillSuccess2, sfxInstakillMiss,
           sfxInstakillMiss2, sfxSpawnHologram, buildUpTime, dodgeTime, lethalDistance, outlineColor,
           terrainMask, maxHolograms, wlFrameSpeed, healTime, repulseRange, repulseStrength);
    EVENTS(Action_Projectile, Action_SpawnKnifeMissile, Action_SpawnKnifeMissile2);
}

// Each problem is reported and the checks go on, so one pass lists everything that is wrong. A
// pointer is tested for null in the same condition that reads through it, or in an earlier branch
// of its chain.
void Zazivire::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    if (!allowFloatPositions)
        where.Report("it needs `allowFloatPositions`: its teleports and glides move its pose");
    if (!darkenBG || !darkenBG->object->Parent())
        where.Report("it needs `darkenBG`, under the arena that it joins as it begins");
    if (!childWeakpoint) {
        where.Report("it takes blows through `childWeakpoint`");
    } else if (childWeakpoint->parentObject != this) {
        where.Report("its weak point's `parentObject` must be the boss, or blows there hurt nothing");
    } else if (childWeakpoint->health != health) {
        where.Report("its weak point's health must equal its own, or it heals into a fight it cannot lose");
    }
    if (!ghostCamera || !ghostCamera->targetTexture)
        where.Report("it needs `ghostCamera`, drawing layer 4 into the texture of its afterimages");
    else if (ghostCamera->cullingMask != (1u << kGhostLayer))
        where.Report("`ghostCamera` must draw layer 4 alone, where its afterimages are taken");
    if (headNormal.empty() || headBroken.empty()) where.Report("it needs `headNormal` and `headBroken`");
    if (!wingLightningContainer || wingLightningContainer->Children().empty())
        where.Report("it needs `wingLightningContainer` with a frame of lightning");
    if (!players || players->Children().size() != 4)
        where.Report("`players` needs four children, a caught hero of each kind in hero order");
    if (!eyeLaserPos || !eyeFront || !eyeLightning || !bodyFront || !circleWarning || !dBWarn || !dbWarn2 ||
        !redFlash || !darken || !focusPoint)
        where.Report(
            "it needs its set pieces: `eyeLaserPos`, `eyeFront`, `eyeLightning`, `bodyFront`, "
            "`circleWarning`, `dBWarn`, `dbWarn2`, `redFlash`, `darken` and `focusPoint`");
    if (minX >= maxX || minY >= maxY) where.Report("its arena needs `minX` < `maxX` and `minY` < `maxY`");
    if (bulletCount < 1)
        where.ReportAt("bulletCount", "`bulletCount` must be at least 1: a ring divides by it");
    if (chargeTime <= 0 || buildUpTime <= 0 || dodgeTime <= 0)
        where.Report(
            "`chargeTime`, `buildUpTime` and `dodgeTime` must be above 0: its charges divide by them");
    if (vaIntro.empty())
        where.ReportAt("vaIntro", "`vaIntro` needs the line that it says as the fight begins");
    // These clips are played by name, so a renamed clip is caught here and not in the middle of
    // the fight.
    for (const char* clip : {"Still", "JumpUp", "Default", "KO", "Heal_Intro", "Heal", "Front", "Dash",
                             "Dash_Verticle", "EyeLaser"}) {
        if (!HasClip(*object, clip)) where.Report(std::string("it needs its clip \"") + clip + "\"");
    }
}

void Zazivire::SetUp() {
    state = &Zazivire::State_Idle;
    flinch.From(health);
    // `sprites` takes only what is drawn at the start and gets shadows; `allSprites` also takes
    // the hidden parts, which may be shown later and then belong in an afterimage. Both are filled
    // before the shadow copies are made, so no copy enters either list.
    object->VisitInChildren<SpriteRenderer>(
        [&](SpriteRenderer& render) {
            if (render.object->Layer() == kSpareLayer) return;
            if (render.IsEnabled() && render.object->IsActiveInScene()) sprites.push_back(&render);
            allSprites.push_back(&render);
        },
        Inactive::Include);
    for (const Ref<SpriteRenderer>& part : allSprites) parts.push_back(part);
    // One shadow is made for each entry of `sprites`, in the same order. `Tick` and `LateTick`
    // pair `shadow[i]` with `sprites[i]`, so neither list may be reordered or shortened alone.
    for (const Ref<SpriteRenderer>& part : sprites) {
        const Ref<Object> copy = CreateObject("Shadow", part->object);
        copy->SetLocalPosition(0, 0, kShadowDepth);
        copy->SetLayer(object->Layer());
        const Ref<SpriteRenderer> look = copy->Add<SpriteRenderer>();
        look->sortingOrder = part->sortingOrder;
        look->sprite = part->sprite;
        look->material = shadowMat;
        look->color = shadowCol;
        shadow.push_back(look);
    }
    SetLocal(kHidden);
    // Kept now because the entrance moves the focus point itself: it is put on the hero first and
    // then glides to this remembered place.
    focusPos = focusPoint->position;
    for (const Ref<Object>& piece : {circleWarning, players, dbWarn2, dBWarn, darken})
        piece->SetActive(false);
    redFlash->color = kClear;
    darkenBG->color = kClear;
    bodyFront->VisitInChildren<SpriteRenderer>([&](SpriteRenderer& render) {
        frontSprites.push_back(&render);
        // Saved in step with `frontSprites`, so that `ResetBodySortingOrder` can put each one back
        // by index.
        frontSpriteSortingOrders.push_back(render.sortingOrder);
    });
    childWeakpoint->damageActions.push_back({this, &Zazivire::CheckDamage});
    // Until the second heal is done the weak point cannot be killed. `State_Heal` lifts this when
    // `healCount` reaches 2.
    childWeakpoint->cannotBeKilled = healCount < 2;
    headBroken[0]->object->SetActive(true);
    Camera::willDraw.Subscribe(this, &Zazivire::PictureTheAfterimages);
}

// `deltaTime` counts ticks, 60 to the second, so a tick of 1 gives about 0.0167 seconds. Timers
// fed from here are in seconds, while the death's timers add `deltaTime` itself and are in ticks.
float Zazivire::Seconds() const {
    return HXStage::deltaTime / 60;
}

Vec2 Zazivire::Local() const {
    return Vec2(object->LocalPosition());
}

void Zazivire::SetLocal(Vec2 at) {
    // The place is given in the parent's space, but `position` is kept in the world's, so it is
    // read back from the object and not copied from `at`.
    object->SetLocalPosition(at);
    position = Vec2(object->Position());
}

Vec2 Zazivire::Eye() const {
    return Vec2(eyeLaserPos->Position());
}

void Zazivire::Tick() {
    // This comes before the registration check, so the boss is already under the arena when its
    // states first run. `Local` and `SetLocal` measure from this parent.
    if (!object->Parent() || object->Parent() != darkenBG->object->Parent())
        object->SetParent(darkenBG->object->Parent());
    if (!HXStage::objectsRegistered) return;
    BossBase::Tick();
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    for (int i = 0; i < shadow.Count(); ++i) {
        shadow[i]->sprite = sprites[i]->sprite;
        shadow[i]->SetEnabled(sprites[i]->IsEnabled());
    }
    // Facing right is a scale of -1: unflipped, it faces left. `TeleportTo` uses the same rule and
    // must change with this one.
    const float facing = direction == FACING_RIGHT ? -1 : 1;
    scale.x = facing;
    object->SetLocalScale(facing, 1, 1);
    StepWingLightning();
    // This only ever falls. A heal restores `health` but leaves this alone, which is what keeps
    // the cylinder at its speed.
    minHealth = Min(minHealth, health);
    BreakTheHead();
    // Skipped in both death states; `State_DeathNormal` makes its own call at the end of its tick.
    if (!IsKnockedOut()) ShaderUpdate();
    SpinTheCylinder();
    DashContact();
    SignTheRings();
    DimTheHeartWhileKnivesStab();
}

void Zazivire::LateTick() {
    // Copied a second time for pictures and switches that changed after `Tick`, so the shadow does
    // not trail its part.
    for (int i = 0; i < shadow.Count(); ++i) {
        shadow[i]->sprite = sprites[i]->sprite;
        shadow[i]->SetEnabled(sprites[i]->IsEnabled());
    }
    BossBase::LateTick();
}

bool Zazivire::IsKnockedOut() const {
    return state == &BossBase::State_Death || state == &Zazivire::State_DeathNormal;
}

void Zazivire::StepWingLightning() {
    if (!wlActive) return;
    wlTimer += Seconds();
    // At most one frame is stepped a tick, and time beyond `wlFrameSpeed` is dropped, so a long
    // tick slows the lightning but never skips a frame.
    if (wlTimer <= wlFrameSpeed) return;
    const std::span<Object* const> frames = wingLightningContainer->Children();
    wlTimer = 0;
    frames[wlIndex]->SetActive(false);
    // The old frame is switched off before the index moves on. With 4 frames, the step from index
    // 3 makes 4, which wraps to 0 and ends the run with no frame left showing.
    if (++wlIndex == static_cast<int>(frames.size())) {
        wlIndex = 0;
        wlActive = false;
        animator->Play("Default");
    } else {
        frames[wlIndex]->SetActive(true);
    }
}

// In its second phase its head shows the crack of the first.
void Zazivire::BreakTheHead() {
    // The active flag of the first normal head doubles as the mark that the swap is done. The last
    // line of this method clears it, so the heads are changed once and later ticks return here.
    if (!phase2 || !headNormal[0]->object->IsActive()) return;
    for (const Ref<SpriteRenderer>& head : headNormal) {
        head->color = kClear;
        head->SetEnabled(false);
    }
    for (const Ref<SpriteRenderer>& head : headBroken) {
        head->object->SetActive(true);
        head->color = kWhite;
        head->SetEnabled(true);
    }
    headNormal[0]->object->SetActive(false);
}

// The cylinder spins faster as its lowest health falls, and a heal does not slow it again.
void Zazivire::SpinTheCylinder() {
    if (!cylinder) return;
    const float low = minHealth / startHealth;
    switch (Settings::bgEffects) {
        case 0: cylinder->speed = 0; break;
        case 1: cylinder->speed = Lerp(-1.0f, -0.1f, low); break;
        // At full health the speed is -0.5, at half -2.75, and at none -5. The milder setting
        // above gives -0.1, -0.55 and -1 for the same healths.
        default: cylinder->speed = Lerp(-5.0f, -0.5f, low); break;
    }
}

// Its dashes alone hurt by touch, once for each catch: the hero that it throws up flies along with a dive,
// and struck again every few ticks she would be carried off with it.
void Zazivire::DashContact() {
    // The first dash state includes a wind-up, during which touching the boss does nothing; the
    // second hurts from its first tick.
    const bool dashing = state == &Zazivire::State_Dash2 ||
                         (state == &Zazivire::State_Dash1 && genericTimer >= dashWindupTime);
    if (!dashing || !hbAttack.enabled) return;
    HazardHit{.box = hbAttack, .hurt = {.damage = 1}, .rehitWindow = std::nullopt}.Strike(*this);
}

// The entrance: the hero stops, the view pans over, and it rises into its arena.

void Zazivire::LockTheHero(bool locked) {
    targetPlayer->LockInput(locked);
    // Unlocking only gives the input back. Locking also clears both speeds, or a hero caught
    // running would slide on while she cannot steer.
    if (!locked) return;
    targetPlayer->SetPlayerAnimation("Idle");
    targetPlayer->velocity = {};
    targetPlayer->groundVel = 0;
}

void Zazivire::State_Idle() {
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    if (!targetPlayer) return;
    // Tested before the line at `startX`, since a hero who retries may stand short of it and would
    // otherwise have to walk there again.
    if (ResumesItsFight()) return QuickStart();
    if (targetPlayer->position.x < startX) return;
    // The flag and the scene's name are set together, because `ResumesItsFight` needs both to know
    // a retry from a first visit.
    HXStage::onFinalBoss = true;
    sceneOfTheFight = Scenes::CurrentName();
    HXAudio::PlaySfx(vaIntro[0]);
    HXCamera::SetCameraTarget(focusPoint->object);
    HXCamera::stageCamera->targetPlayer = targetPlayer;
    LockTheHero(true);
    // The camera's new target starts on the hero, so the change of target does not jump the view.
    // `State_Intro1` then glides it away.
    focusPoint->object->SetPosition(targetPlayer->position);
    focusPoint->position = targetPlayer->position;
    state = &Zazivire::State_Intro1;
    animator->Play("Still");
}

void Zazivire::State_Intro1() {
    genericTimer += Seconds();
    // The pan takes one second and is clamped there, so the view waits at the arena for as long as
    // the rise still needs. The state ends on the boss's arrival, not on the timer.
    const Vec2 view = Lerp(targetPlayer->position, focusPos, Clamp01(genericTimer));
    focusPoint->object->SetPosition(view);
    focusPoint->position = view;
    if (!MoveTowards(kHome, kEntranceSpeed)) {
        HXCamera::Shake(kEntranceShake);
        return;
    }
    state = &Zazivire::State_Intro2;
    genericTimer = 0;
}

void Zazivire::State_Intro2() {
    // This timer runs at double speed: 5 is reached after 2.5 seconds. The shadow starts to clear
    // at 1.5, after 0.75 seconds, and its clearness is 1 at 3.5, after 1.75 seconds.
    // `State_QuickStart` joins the entrance here.
    genericTimer += 2 * Seconds();
    if (genericTimer >= kShadowFadeFrom) SetShadowColor((genericTimer - kShadowFadeFrom) * kShadowFadeRate);
    if (genericTimer < kWingsAt) return;
    genericTimer = 0;
    state = &Zazivire::State_Intro3;
    WingLightning();
}

void Zazivire::State_Intro3() {
    genericTimer += Seconds();
    // The target is the hero's present position, read anew each tick, so the view ends exactly on
    // her and the camera can be handed back without a jump.
    const Vec2 view = Lerp(focusPos, targetPlayer->position, Clamp01(genericTimer));
    focusPoint->object->SetPosition(view);
    focusPoint->position = view;
    if (genericTimer < 1) return;
    targetPlayer->LockInput(false);
    HXCamera::SetCameraTarget(targetPlayer->object);
    introDone = true;
    state = &BossBase::State_Default;
}

void Zazivire::EnterFight() {
    // Music that is already playing is left alone, so entering the fight again does not start the
    // track over.
    if (bgmBoss && HXAudio::GetCurrentMusic() != bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
    activationRange = {kFarAway, kFarAway};
    position = Vec2(object->Position());
    terrainCollision = false;
    velocity = kLaunch;
    animator->Play("JumpUp");
    onGround = false;
    state = &Zazivire::State_ChooseAttack;
    NextAttack(Attack::TeleportsAndLaser);
    BuildRoster();
}

// A hero who starts again after a knock-out meets it in its arena, its bar coming in, wherever she stands;
// the last stage's lead-in makes that retry itself.
bool Zazivire::ResumesItsFight() const {
    const bool leadIn = HXStage::currentStage && HXStage::currentStage->finalBossStage;
    // `SetupDeath` clears the flag, so a beaten boss is not resumed. The name keeps a flag left by
    // a fight in another scene from skipping this one's entrance.
    return HXStage::onFinalBoss && !leadIn && Scenes::CurrentName() == sceneOfTheFight;
}

// It must wake wherever the hero is, or the hero waits locked for an entrance that never runs.
void Zazivire::QuickStart() {
    state = &Zazivire::State_QuickStart;
    activationMode = ALWAYS_ACTIVE;
}

void Zazivire::State_QuickStart() {
    if (!targetPlayer) targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    if (!targetPlayer) return;
    SetLocal(kHome);
    HXCamera::SetCameraTarget(focusPoint->object);
    HXCamera::stageCamera->targetPlayer = targetPlayer;
    LockTheHero(true);
    focusPoint->object->SetPosition(focusPos);
    focusPoint->position = focusPos;
    animator->Play("Still");
    state = &Zazivire::State_Intro2;
    activationMode = ALWAYS_ACTIVE;
    activationRange = {kFarAway, kFarAway};
    // A retry in the second phase starts at 1, so its next heal makes the count 2, which lifts the
    // weak point's protection and runs `StartPhase2` again.
    if (HXStage::finalBossPhase2) healCount = 1;
}

// Damage. Its weak point takes the blows; its body only clinks.

bool Zazivire::Fights() {
    InteractWithObjects();
    return health > 0;
}

void Zazivire::ReactToDamage(DamageResult result) {
    switch (result) {
        case DAMAGED:
            flash.Hit();
            // With `reactToDamage` set, a blow makes it teleport at once. Blows on the weak point
            // reach the same answer through `CheckDamage`, which `SetUp` registers there.
            if (reactToDamage) TeleportRandom();
            break;
        case KILLED:
            activationMode = ALWAYS_ACTIVE;
            velocity.y = kKilledRise;
            break;
        case BLOCKED: HXAudio::PlaySfx(sfxBlock); break;
        case FROZEN: flash.Hit(); break;
        default: break;
    }
}

void Zazivire::CheckDamage() {
    if (reactToDamage) TeleportRandom();
}

// At half health, and only as it chooses its next attack.
void Zazivire::ChooseHealing() {
    // The middle of the arena across and a quarter of the way up: with `minY` 0 and `maxY` 400 it
    // heals at a height of 100.
    TeleportTo({Lerp(minX, maxX, 0.5f), Lerp(minY, maxY, 0.25f)});
    EnterStep(&Zazivire::State_Heal, kHealCharging);
    particleTimer = 0;
    animator->Play("Heal_Intro");
    HXAudio::PlaySfx(sfxHeal);
}

void Zazivire::State_Heal() {
    genericTimer += Seconds();
    particleTimer += Seconds();
    if (genericCount == kHealCharging) {
        // The interval is shorter than a tick of about 0.0167 seconds, and the timer goes back to
        // 0, so at normal speed this gives one call each tick and not several.
        if (particleTimer >= kHealChargeEvery) {
            particleTimer = 0;
            ChargeParticle::DrawInto(position, kHealChargeRadius);
        }
        if (genericTimer >= kHealIntro) {
            animator->Play("Heal");
            HXAudio::PlaySfx(sfxHeal2);
            // The timer is not reset here, so `healTime` includes the intro: a `healTime` of 4
            // seconds leaves 2.5 of glow. One of 1.5 or less heals in this same tick, as the test
            // below is not part of this chain.
            genericCount = kHealing;
        }
    } else if (particleTimer >= kHealGhostEvery) {
        particleTimer = 0;
        Ghost(kHealGhostFrom, kHealGhostTo, 0.5f, 3);
    }
    if (genericCount == kHealing && genericTimer >= healTime) {
        // The boss and its weak point have to leave the heal with equal health, the same rule that
        // `CheckContent` holds them to at the start. The weak point's `KO` mark is cleared with
        // it, so that it takes blows as a living part again.
        health = childWeakpoint->health = childWeakpoint->initialHealth = startHealth;
        childWeakpoint->KO = false;
        flinch.From(startHealth);
        SpawnLinePulse(position);
        const Vec2 away = targetPlayer->position - position;
        // The hero's velocity is replaced, not added to, so she is thrown equally hard whether she
        // was running in or away. Out of range she is left alone.
        if (Length(away) < repulseRange) targetPlayer->velocity = Normalized(away) * repulseStrength;
        HXAudio::PlaySfx(sfxRepulse);
        // The same state goes on with the count at `kHealed`, which keeps the restoring and the
        // throw above from running a second time.
        EnterStep(&Zazivire::State_Heal, kHealed);
    } else if (genericCount == kHealed && genericTimer >= 1) {
        EnterStep(&Zazivire::State_ChooseAttack);
        assistActive = true;
        // The first heal only goes back to attacking. The second makes the boss beatable and
        // starts the second phase, so both depend on this one count.
        if (++healCount == 2) {
            childWeakpoint->cannotBeKilled = false;
            StartPhase2();
        }
        animator->Play("Default");
    }
}

void Zazivire::StartPhase2() {
    phase2 = true;
    // Remembered outside the object so that `State_QuickStart` can bring a retry back near this
    // point. A rematch does not set it.
    if (HXStage::currentStage && HXStage::currentStage->finalBossStage && !isRematch)
        HXStage::finalBossPhase2 = true;
    // The assists are sent away only when there is an event to play; without one the fight simply
    // goes on.
    if (!middleEvent) return;
    middleEvent->Activate(false);
    SendAssistsAway();
}

// Beaten: its knives and holograms go, and it sinks back to where it stood for its ending.

void Zazivire::OnKnockOut() {
    if (animator) animator->speed = 1;
    angle = 0;
    terrainCollision = true;
    useRotation = true;
    SetupDeath();
}

void Zazivire::SetupDeath() {
    for (const Ref<KnifeMissile>& knife : knives) {
        // A knife stops hurting at once, but `Die` only sets its state: it despawns in its own
        // next tick, so the list can be walked here and cleared after.
        if (knife) knife->Die();
    }
    knives.clear();
    currentMissile = 0;
    if (ZorediHologram::IsRegistered()) {
        for (ZorediHologram& hologram : ZorediHologram::Active()) {
            // Only its own holograms are ended; those of another boss stay.
            if (hologram.parentBoss.Get() == this) hologram.Die();
        }
    }
    ClearShots();
    ringsInFlight.clear();
    eyeLightning->SetActive(false);
    circleWarning->SetActive(false);
    // With the flag down, a scene started after the victory runs the entrance from its beginning
    // and does not resume the fight.
    HXStage::onFinalBoss = false;
}

// Nothing that it has fired outlives its knock-out: a bullet of its last ring or a beam still charging
// would otherwise strike the hero through the death and the ending, and a hero knocked out then loses the
// won fight. Each bullet ends in a puff where it was.
void Zazivire::ClearShots() {
    if (ProjectileBasic::IsRegistered()) {
        // Here and in the two blocks below, the matches are gathered first and destroyed
        // afterwards, so that nothing leaves the active set while it is being walked.
        std::vector<Ref<ProjectileBasic>> ours;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject.Get() == this) ours.emplace_back(&shot);
        }
        for (const Ref<ProjectileBasic>& shot : ours) {
            SmokeBlast::Spawn(shot->position);
            HXStage::DestroyStageObject(shot);
        }
    }
    // Only its eye fires these.
    if (BKEyeLaser::IsRegistered()) {
        std::vector<Ref<BKEyeLaser>> beams;
        for (BKEyeLaser& beam : BKEyeLaser::Active()) beams.emplace_back(&beam);
        for (const Ref<BKEyeLaser>& beam : beams) {
            beam->hbAttack.enabled = false;
            HXStage::DestroyStageObject(beam);
        }
    }
    // And the sign where the beam would have burnt.
    if (Warning::IsRegistered()) {
        std::vector<Ref<Warning>> signs;
        for (Warning& sign : Warning::Active()) {
            // A sign is matched by the boss's scene object, whereas its bullets are matched by the
            // boss itself.
            if (sign.parentObject.Get() == object) signs.emplace_back(&sign);
        }
        for (const Ref<Warning>& sign : signs) HXStage::DestroyStageObject(sign);
    }
}

void Zazivire::WhileDying() {
    animator->Play("KO");
    // The time before and after this tick are compared so that each mark is acted on once, even
    // when a tick steps over it: from 69.5 to 70.5, slow motion ends in this tick, and the next
    // one starts beyond 70.
    const float before = genericTimer;
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    if (before < kSlowUntil) {
        SmallBlasts(t);
        if (t >= kSlowUntil) slowMotion.End();
    } else if (before < kLightsOutAt) {
        if (t >= kLightsOutAt) {
            if (activateOnDeath) activateOnDeath->activationMode = ALWAYS_ACTIVE;
            if (lighting) lighting->FadeLightingOut(kLightsFade);
        }
    } else if (normalBossExplosion) {
        // Taken on the first tick that starts past the lights going out, so a boss with this flag
        // never reaches its ending event. The timer is set anew because the next state reads it
        // against marks of its own.
        genericTimer = kNormalDeathFrom;
        state = &Zazivire::State_DeathNormal;
    } else if (before < kEndingAt && t >= kEndingAt && endingEvent) {
        endingEvent->Activate(false);
    }
    Vec2 at = Vec2(object->Position());
    if (at.y < start.y) {
        // From below it climbs up to 100 pixels a tick and is stopped exactly at its height: 250
        // pixels take steps of 100, 100 and 50. From above it falls faster each tick, by 0.5, 1
        // and 1.5 pixels from rest. Its place across is untouched.
        at.y = Min(at.y + kSinkSpeed * HXStage::deltaTime, start.y);
    } else if (at.y > start.y) {
        velocity.y = Min(0.0f, velocity.y - kDeathFall * HXStage::deltaTime);
        at.y = Max(at.y + velocity.y, start.y);
    }
    object->SetPosition(at);
    position = at;
}

// The ordinary death, in blasts, for a copy that does not hand over to an ending.
void Zazivire::State_DeathNormal() {
    const float before = genericTimer;
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kNormalClimax) {
        genericFlag = true;
        explodeTimer += HXStage::deltaTime;
        if (explodeTimer > 8) {
            // The timer restarts between -2 and 1 and has to pass 8, so the blasts come at uneven
            // gaps of a little over 7 to a little over 10 ticks.
            explodeTimer = Random::Float(-2, 1);
            flash.time = 4;
            const Vec2 at = Vec2(object->Position());
            Explosion::Spawn(at + Vec2(Random::Float(kBlastLow.x, kBlastHigh.x),
                                       Random::Float(kBlastLow.y, kBlastHigh.y)));
            HXAudio::PlayStaticSfx(sfxBigExplode);
            ScreenShake(10);
        }
    } else if (before < kNormalClimax) {
        ScreenShake(40);
        if (deathExplosion) deathExplosion = Instantiate(deathExplosion, {.at = position});
        if (animator) animator->SetEnabled(false);
        HXStage::DismantleBoss(*object);
        HXAudio::PlaySfx(sfxBossExplode);
        // A long tick may have overshot, say to 222. Setting the timer back to exactly 220 fails
        // the `before` test from the next tick on, so the climax happens once and the last 50
        // ticks run in full.
        genericTimer = kNormalClimax;
        velocity = {};
    } else if (genericTimer >= kNormalGone) {
        HXStage::DestroyStageObject(this);
        // Leaves at once, so the fall and the shader update below do not touch a boss that has
        // just been destroyed.
        return;
    }
    velocity.y -= kDeathFall * HXStage::deltaTime;
    ShaderUpdate();
}

void Zazivire::HologramDespawn() {
    // A figure faded by the knock-out reports late, when the death's timer is no longer its count.
    if (IsKnockedOut()) return;
    genericFlag = false;
    genericTimer = 0;
    ++genericCount;
    reactToDamage = false;
    // The count has already gone up, so with `maxHolograms` at 3 the sound plays after the first
    // and second figures and not after the last.
    if (genericCount < maxHolograms) HXAudio::PlaySfx(sfxSpawnHologram);
}

// What its attacks share.

void Zazivire::FaceX(float x) {
    // A target exactly level with the boss counts as being on its left.
    direction = object->Position().x < x ? FACING_RIGHT : FACING_LEFT;
}

bool Zazivire::MoveTowards(Vec2 to, float speed) {
    // The qualifier is needed because this method hides the free function of the same name. Speed
    // is in pixels per second: 300 moves 5 pixels in a tick. `to` is in the parent's space, while
    // `TeleportTo` takes a place in the world.
    const Vec2 at = headlong::MoveTowards(Local(), to, HXStage::deltaTime * speed / 60);
    SetLocal(at);
    return Distance(at, to) <= 1;
}

void Zazivire::TeleportTo(Vec2 to) {
    HXAudio::PlaySfx(sfxTeleport);
    const Vec2 from = Vec2(object->Position());
    Color old = kOldPlaceGhost;
    if (phase2) old.a = kOldPlaceAlphaPhase2;
    // Left before the move, so that it keeps the old place and the old facing.
    const Ref<SpriteGhostRT> left = Ghost(old, kTeleportGhostLife, 0);
    object->SetPosition(to);
    position = to;
    if (targetPlayer) FaceX(targetPlayer->position.x);
    const float facing = direction == FACING_RIGHT ? -1 : 1;
    scale.x = facing;
    // The flip is applied here and not left to the next `Tick`, so the boss is drawn facing the
    // hero from its first frame in the new place, and the afterimage below records that facing.
    object->SetLocalScale(facing, 1, 1);
    Ghost(kNewPlaceGhost, kTeleportGhostLife, 1);
    // The old afterimage glides to the new place and covers the gap in its lifetime: 400 pixels in
    // 0.2 make a speed of 2000. A teleport on the spot has no direction, so it is left still.
    if (left && Distance(from, to) > 0) {
        left->moveDir = Normalized(to - from);
        left->speed = Distance(from, to) / kTeleportGhostLife;
    }
    if (targetPlayer) FaceX(targetPlayer->position.x);
}

void Zazivire::TeleportRandom() {
    // Keeps to the middle four fifths of the arena's width and low in its height: in an arena 1000
    // wide it lands between 100 and 900 from `minX`.
    TeleportTo({Lerp(minX, maxX, Random::Float(0.1f, 0.9f)), Lerp(minY, maxY, Random::Float(0.1f, 0.3f))});
}

Ref<SpriteGhostRT> Zazivire::Ghost(Color color, float life, float growth) {
    return Ghost(color, color.WithAlpha(0), life, growth);
}

Ref<SpriteGhostRT> Zazivire::Ghost(Color from, Color to, float life, float growth) {
    if (!SpriteGhostRT::IsRegistered() || !ghostCamera) return nullptr;
    if (animator) animator->Update(0);
    const Ref<SpriteGhostRT> ghost = SpriteGhostRT::Spawn(Vec2(object->Position()));
    if (!ghost) return nullptr;
    ghost->SetUp(from, to, 0.5f, 3);
    // The caller's life and growth are written after `SetUp`, so they hold over whatever it put
    // there.
    ghost->maxLifeTime = life;
    ghost->growSpeed = growth;
    ghost->activationMode = ALWAYS_ACTIVE;
    // Without a window nothing is drawn, and those that have faded unseen are let go here.
    std::erase_if(awaitingPicture, [](const AwaitingPicture& one) { return !one.ghost; });
    // The facing is stored with the afterimage because the boss may turn again, as a teleport can
    // make it, before the picture is taken.
    awaitingPicture.push_back({.ghost = ghost, .facingRight = direction == FACING_RIGHT});
    return ghost;
}

// The afterimages left this frame show it as it is drawn: one picture for all of them, mirrored for those
// left as it faced the other way before a turn.
void Zazivire::PictureTheAfterimages() {
    if (awaitingPicture.empty()) return;
    for (const bool facingRight : {false, true}) {
        const auto left = [&](const AwaitingPicture& one) {
            return one.ghost && one.facingRight == facingRight;
        };
        if (std::ranges::none_of(awaitingPicture, left)) continue;
        // Mirrored only when the boss now faces the other way. After a teleport that turned it
        // from left to right, the old place's afterimage gets the mirrored picture and the new
        // place's the plain one.
        RenderCamera((direction == FACING_RIGHT) != facingRight);
        for (const AwaitingPicture& one : awaitingPicture) {
            // Taken straight after its own render, since the other facing is drawn into the same
            // texture.
            if (left(one)) one.ghost->TakePicture();
        }
    }
    awaitingPicture.clear();
}

// Its picture alone, drawn for its afterimages.
void Zazivire::RenderCamera(bool mirrored) {
    std::vector<int> layers;
    layers.reserve(allSprites.size());
    for (const Ref<SpriteRenderer>& part : allSprites) {
        // The layers are saved in the order of `allSprites` and put back by index at the end. A
        // return in between would leave the body on the afterimage layer.
        layers.push_back(part->object->Layer());
        part->object->SetLayer(kGhostLayer);
    }
    Object& camera = *ghostCamera->object;
    // Freed from its parent once, so that the boss's flip and scale cannot reach the camera; from
    // then on it is placed by hand before each render.
    if (camera.Parent()) camera.SetParent(nullptr);
    const Vec3 at = object->Position();
    camera.SetPosition(at.x, at.y, at.z - 10);
    camera.SetLocalScale(1, 1, 1);
    ghostCamera->mirrored = mirrored;
    ghostCamera->Render();
    for (int i = 0; i < allSprites.Count(); ++i) allSprites[i]->object->SetLayer(layers[i]);
}

void Zazivire::SetShadowColor(float clearness) {
    // 0 leaves the shadow's own colour and 1 makes it clear.
    SetShadowColor(Lerp(shadowCol, kClear, clearness));
}

void Zazivire::SetShadowColor(Color color) {
    for (const Ref<SpriteRenderer>& copy : shadow) copy->color = color;
}

void Zazivire::WingLightning() {
    wlActive = true;
    wlTimer = 0;
    wlIndex = 0;
    wingLightningContainer->Children()[0]->SetActive(true);
    HXAudio::PlaySfx(sfxSpark);
}

void Zazivire::SpawnLinePulse(Vec2 at) {
    if (!LinePulse::IsRegistered()) return;
    const Ref<LinePulse> pulse = LinePulse::Spawn(at);
    pulse->spawnCrystals = false;
    pulse->maxRadius = 400;
    if (pulse->line) pulse->line->SetWidth(5);
}

void Zazivire::ResetBodySortingOrder(bool set) {
    // With `set`, all front parts share order 0 and the group moves to a depth of 2; without it,
    // each part gets back the order saved in `SetUp` and the group returns to -2.
    for (int i = 0; i < frontSprites.Count(); ++i)
        frontSprites[i]->sortingOrder = set ? 0 : frontSpriteSortingOrders[i];
    const Vec3 local = bodyFront->LocalPosition();
    bodyFront->SetLocalPosition(local.x, local.y, set ? 2.0f : -2.0f);
}

Vec2 Zazivire::NearestPointOnLine(Vec2 point, Vec2 direction, Vec2 p) {
    // The direction is brought to length 1 first, so the dot product is a distance along the line.
    // For a line through (0, 0) along (2, 0) and `p` at (3, 4), that is 3, giving (3, 0). The line
    // has no ends, so the result may lie behind `point`.
    const Vec2 u = Normalized(direction);
    return point + u * Dot(p - point, u);
}

}  // namespace headlong
