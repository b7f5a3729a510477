/*
 * Takes a boss machine through its start delay, intro and death, and keeps its jets, camera zoom
 * and liftable floor in step with the fight. `SetUp` records the resting places that later code
 * returns to; `Tick` then runs the base class before the zoom and jets. The states share
 * `genericTimer` and `genericFlag`: the delay hands its running timer to the intro, the intro
 * zeroes it for the first dash, and the death uses it as a timeline that it sometimes sets by
 * hand. `Zoom` reads that same timer, so changing a state's timing can also move the camera.
 */
#include "game/bosses/zev2000/zev2000.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_homing.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/zev2000_dash.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

// The delay and the intro count on one clock, since entering the intro does not reset the timer.
// The intro thus begins just past 30, crouches past 80, lifts past 160 and hands over past 300,
// about 270 ticks in all.
constexpr float kIntroFrom = 30;  ///< Ticks of its start timer.
constexpr float kHudFrom = -170;
constexpr float kCrouchFrom = 80;
constexpr float kLiftFrom = 160;
constexpr float kIntroEnd = 300;
constexpr float kWaitTicks = 30;
constexpr float kZoomUntil = 500;  ///< Of the timer, as the death moves it on.

constexpr float kJetVolumeMin = 0.3f;
constexpr float kJetFullSpeed = 32;

constexpr float kFloorDrop = 24;  ///< Pixels per tick.
constexpr float kLandShake = 20;
constexpr int kSmokePairs = 20;
constexpr float kSmokeSpacing = 30;
constexpr float kSmokeScatter = 50;

// Points on the death's timeline. The stretch from just past 360 to 500 is jumped over, so these
// values are not all real waiting times: about 150 ticks, not 290, pass between the body vanishing
// and the card.
constexpr float kSmallBlastsEnd = 70;
constexpr float kBigBlastsEnd = 320;
constexpr float kGoneAt = 360;
constexpr float kCardAt = 650;
constexpr float kSmallScatter = 24;
constexpr Vec2 kBigScatter{160, 200};
constexpr float kBigBlastSpacing = 8;
constexpr float kDarkenFrom = 100;
// Strength gained per tick after 320: the flare is full about 33 ticks later, near 353, which is
// just before the body vanishes past 360.
constexpr float kFlareRate = 0.03f;
constexpr float kFadeFrom = 540;
constexpr float kDeathGlide = 40;
constexpr Vec2 kCardFrom{0, 800};
constexpr Vec2 kCardTo{0, -200};

}  // namespace

DESCRIBE_CLASS(ZEV2000, BossBase) {
    FIELDS(leftBoundary, rightBoundary, dashShadow, rivalShadow, laser, hbLaser, pfBeastFireball,
           hbFireballTemplate, colliderFloor, bulletSpawn, homingProjectiles, projectileAnimator,
           sparkAnimator, debrisSprite, deathBrightness, activateOnDeath, jets, shoulderJets,
           lowerJetCondition, upperJetCondition, hitStun, sfxDash, sfxFly, sfxLand, sfxHitFloor,
           sfxGroundSpark, sfxFlameWall, sfxHologram, sfxChargeBeam, sfxWarning, sfxFloorTear, sfxFloorLift,
           sfxMove, sfxStop);
    EVENTS(PlayMusic, Action_GroundSpark, Action_ProjectileSpray);
}

// Its music starts only from its intro clip, and its jets burn only where its clips say.
void ZEV2000::CheckClips(const Node& where) const {
    // Without a controller there are no clips to search, so this stops after the one report
    // instead of reading through a null reference.
    const Ref<Animator> clips = object->Get<Animator>();
    if (!clips || !clips->Controller()) {
        where.Report("it needs an `Animator` with its clips");
        return;
    }
    const AnimatorController& controller = *clips->Controller();
    // A negative index means there is no such clip. `startsMusic` then stays false, so a missing
    // clip and a clip without the event give the same report.
    const int lift = controller.FindState("Lift");
    bool startsMusic = false;
    if (lift >= 0) {
        for (const ClipEvent& event : controller.states[lift].events)
            startsMusic |= event.method == "PlayMusic";
    }
    if (!startsMusic)
        where.Report("its intro clip \"Lift\" must call `PlayMusic`, the only start of its music");
    bool keysLower = false;
    bool keysUpper = false;
    // The two keys may come from different clips; it is enough that some clip keys each of them.
    for (const AnimatorState& clip : controller.states) {
        for (const Track& track : clip.tracks) {
            const std::string_view name = controller.properties[track.property];
            keysLower |= name == "lowerJetCondition";
            keysUpper |= name == "upperJetCondition";
        }
    }
    if (!keysLower || !keysUpper)
        where.Report(
            "its clips must key `lowerJetCondition` and `upperJetCondition`, or its jets never burn");
}

void ZEV2000::CheckContent(const Node& where) const {
    BossBase::CheckContent(where);
    CheckClips(where);
    if (leftBoundary >= 0 || rightBoundary <= 0)
        where.Report(
            "`leftBoundary` must be negative and `rightBoundary` positive: they are its arena's walls");
    // The order of this chain matters: the later tests read through `childWeakpoint`, so they run
    // only once it is known to exist. The fireball template below is tested in the same way.
    if (!childWeakpoint)
        where.Report("it takes blows only through `childWeakpoint`");
    else if (childWeakpoint->parentObject != this)
        where.Report("its weak point's `parentObject` must be the machine, or blows there hurt nothing");
    else if (childWeakpoint->hbWeakpoint.enabled)
        where.Report("`hbWeakpoint` of its weak point must be authored off: it opens when the intro ends");
    if (!dashShadow) where.Report("it needs `dashShadow`, the afterimage of its dash");
    if (rivalShadow.Count() != 3) where.Report("it needs three `rivalShadow`s, the holograms of its lift");
    if (bulletSpawn.Count() < 2) where.Report("it needs two `bulletSpawn` muzzles for its barrage");
    if (homingProjectiles.empty()) where.Report("it needs `homingProjectiles` to drop in its barrage");
    if (deathBrightness.Count() != 2) where.Report("it needs two `deathBrightness` glows");
    if (!colliderFloor) where.Report("it needs `colliderFloor`, the floor section that it lifts");
    if (!laser) where.Report("it needs `laser`, the beam that it sweeps");
    if (!pfBeastFireball)
        where.Report("it needs `pfBeastFireball`, the template of its fireballs");
    else if (pfBeastFireball->IsActive())
        where.Report("`pfBeastFireball` must be authored hidden: a shown copy is a fireball in play");
    if (hitStun != 0) where.Report("`hitStun` must start at 0, or its beam sweeps stand still");
}

void ZEV2000::SetUp() {
    state = &ZEV2000::State_Default;
    // The floor and the bombs keep their places while it moves.
    for (const Ref<ProjectileHoming>& bomb : homingProjectiles) bomb->object->SetParent(nullptr);
    if (colliderFloor) colliderFloor->object->SetParent(nullptr);
    // The boundaries are offsets from the start position, so their mean gives the arena's middle:
    // with -300 and 500 the middle lies 100 to the right of the start. The death glides there and
    // drops its card there.
    centerX = start.x + (leftBoundary + rightBoundary) / 2;
    // The floor's resting height. The death compares against it to tell whether the floor is still
    // raised; without a floor the start height stands in, and `FloorY` returns it.
    floorStartY = colliderFloor ? colliderFloor->object->Position().y : start.y;
    fireballs.Make(pfBeastFireball, *object);
    jetChannel = AudioCheck::CreateSource("BFFJetLoopSource", object);
    jetChannel->clip = sfxMove;
    jetChannel->loop = true;
    // The loop begins silent and unplayed; `JetNoises` starts it and sets its volume once the jets
    // burn.
    jetChannel->volume = 0;
    // These calls put the jet objects and the remembered flags in agreement. `Jets` acts only on a
    // difference between flag and condition, so a mismatch here could leave a jet burning
    // unnoticed.
    JetsOn(false);
    ShoulderJetsOn(false);
}

void ZEV2000::Tick() {
    if (!HXStage::objectsRegistered) return;
    BossBase::Tick();
    // Taken only while the hero is grounded, so during a jump it keeps the height of her last
    // footing.
    if (targetPlayer && targetPlayer->onGround) heroFooting = targetPlayer->position.y;
    FireballUpdate();
    Zoom();
    Jets();
}

// The view draws back for the whole fight from early in the intro, and comes in again once the death has
// moved its timer past the blaze.
void ZEV2000::Zoom() {
    if (state == &ZEV2000::State_Default || !HXCamera::stageCamera) return;
    const bool intro = state == &ZEV2000::State_Intro;
    // The intro needs its own test because its timer never nears 500: at 50 it asks for the closer
    // view, at 81 for the wider one. Outside the intro the wider view holds until the death sets
    // the timer to 500.
    if ((!intro && genericTimer < kZoomUntil) || (intro && genericTimer > kCrouchFrom)) {
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_High);
    } else {
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomDecrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
    }
}

void ZEV2000::PlayMusic() {
    if (bgmBoss) HXAudio::PlayMusic(bgmBoss, 0);
}

void ZEV2000::JetsOn(bool set) {
    for (const Ref<Object>& jet : jets) jet->SetActive(set);
    jetsOn = set;
}

void ZEV2000::ShoulderJetsOn(bool set) {
    for (const Ref<Object>& jet : shoulderJets) jet->SetActive(set);
    shoulderJetsOn = set;
}

void ZEV2000::Jets() {
    // The conditions are what the clips key, the flags what was last applied. Comparing them
    // switches the objects only on a change.
    if (lowerJetCondition != jetsOn) JetsOn(lowerJetCondition);
    if (upperJetCondition != shoulderJetsOn) ShoulderJetsOn(upperJetCondition);
    JetNoises();
}

// Louder the faster it flies: a third at rest and up to 9.6 pixels a tick, full at 32.
void ZEV2000::JetNoises() {
    if (jetsOn) {
        if (!jetChannel->IsPlaying()) jetChannel->Play();
        // Worked out again on each tick, so that both the speed and a changed volume setting are
        // heard while the loop runs.
        jetChannel->volume = Max(kJetVolumeMin, Abs(velocity.x) / kJetFullSpeed) * Settings::volumeSfx;
    } else if (jetChannel->IsPlaying()) {
        // Stopping the loop makes `IsPlaying` false, so this sound is heard once per shutdown and
        // not on each tick without jets.
        HXAudio::PlaySfx(sfxStop);
        jetChannel->Stop();
    }
}

// A start timer written below 0 holds back first its bar, then its intro.
void ZEV2000::State_Default() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kIntroFrom) {
        genericFlag = false;
        state = &ZEV2000::State_Intro;
    } else if (genericTimer > kHudFrom && !genericFlag) {
        // `genericFlag` makes the bar move in once. From a timer of -200 it comes after about 30
        // ticks and the intro some 200 later; from 0 it comes on the first tick.
        if (const Ref<HXBossHud> hud = object->Get<HXBossHud>()) hud->MoveIn();
        genericFlag = true;
    }
}

void ZEV2000::State_Intro() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kIntroEnd) {
        // The later threshold is tested first, because a timer past 160 is also past 80 and would
        // otherwise stay with the crouch.
        if (animator && genericTimer > kLiftFrom)
            animator->Play("Lift");
        else if (animator && genericTimer > kCrouchFrom)
            animator->Play("CrouchRise");
        InteractWithObjects();
        ShaderUpdate();
        return;
    }
    // The fight opens here in one step: the timer is zeroed for the first dash, the stage clock
    // runs, and the weak point, authored off, can now be hit.
    genericTimer = 0;
    bossActivated = true;
    activationMode = ALWAYS_ACTIVE;
    HXStage::timeEnabled = true;
    state = &ZEV2000::State_DashPt1;
    if (childWeakpoint) childWeakpoint->hbWeakpoint.enabled = true;
}

void ZEV2000::State_Wait() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kWaitTicks) return;
    genericTimer = 0;
    state = &ZEV2000::State_DashPt1;
}

void ZEV2000::OnKnockOut() {
    // Clears what could still hurt or mislead the hero once the machine is beaten: the beam, the
    // warning signs, the fireballs and the falling bombs.
    if (laser) laser->SetActive(false);
    DropSign(beamSign, *object);
    DropSign(sparkSign, *object);
    DropSign(dashSign, *object);
    for (Ref<Warning>& sign : lanceSigns) DropSign(sign, *object);
    fireballs.TurnAll(FIZZLE);
    for (const Ref<ProjectileHoming>& bomb : homingProjectiles) {
        // Only bombs in the air are put out; the others are left as they are. The burst is
        // optional, but a falling bomb is switched off either way.
        if (bomb->state != &ProjectileHoming::State_Fall) continue;
        if (WhiteBurst::IsRegistered()) WhiteBurst::Spawn(bomb->position);
        bomb->activationMode = NEVER_ACTIVE;
    }
    // It does not break apart: its own blaze follows.
    state = &ZEV2000::State_Death;
}

float ZEV2000::FloorY() const {
    return colliderFloor ? colliderFloor->object->Position().y : floorStartY;
}

void ZEV2000::MoveFloor(float dy) {
    SetFloorY(FloorY() + dy);
}

void ZEV2000::SetFloorY(float y) {
    if (!colliderFloor) return;
    // Only the height changes; x and z are read back and kept, since the floor is detached from
    // the machine and holds its own place.
    const Vec3 at = colliderFloor->object->Position();
    colliderFloor->object->SetPosition(Vec3(at.x, y, at.z));
}

// Whoever stands on the floor moves with the machine that carries it.
void ZEV2000::CarryPlayers(Vec2 before) {
    if (!HXPlayer::IsRegistered() || !colliderFloor) return;
    // The caller notes the position, moves the machine, then calls this; called before the move,
    // the difference would be zero and riders would be left behind.
    const Vec2 moved = position - before;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround == colliderFloor) Riders::CarryRider(player, moved);
    }
}

void ZEV2000::LiftPlayersOntoTheFloor() {
    if (!HXPlayer::IsRegistered() || !colliderFloor) return;
    const float top = colliderFloor->Bounds().max.y;
    for (HXPlayer& player : HXPlayer::Active()) {
        // Compares the hero's feet with the floor's top and raises her just enough to stand on it.
        // With the top at 100 and a half height of 20, a hero at 110 has her feet at 90 and is set
        // to 120. Only heights are compared.
        if (player.position.y - player.halfHeight < top) player.position.y = top + player.halfHeight;
    }
}

void ZEV2000::LandingSmoke() {
    if (!SmokeBlast::IsRegistered() || !colliderFloor) return;
    const Vec3 floor = colliderFloor->object->Position();
    // Pairs spread outward from the floor's middle at 0, 30, 60 and so on up to 570 pixels on both
    // sides, each puff shifted at random by up to 50.
    for (int k = 0; k < kSmokePairs; ++k) {
        for (const float side : {1.0f, -1.0f}) {
            SmokeBlast::Spawn(floor.x + side * kSmokeSpacing * static_cast<float>(k) +
                                  Random::Float(-kSmokeScatter, kSmokeScatter),
                              floor.y);
        }
    }
}

void ZEV2000::SetSortingOrder(int order) {
    for (const Ref<Renderer>& part : parts) part->sortingOrder = order;
}

void ZEV2000::State_Death() {
    // Knocked out with the floor up, it presses the floor down first, and its blaze starts over.
    if (colliderFloor && FloorY() > floorStartY) {
        const Vec2 before = position;
        // The step is capped by what is left, so the floor cannot sink below its rest. From 50
        // pixels up, at one tick per frame, it drops 24, 24 and then 2. The body takes the same
        // step, and riders follow through `CarryPlayers`.
        const float step = Min(kFloorDrop * HXStage::deltaTime, FloorY() - floorStartY);
        MoveFloor(-step);
        position.y -= step;
        CarryPlayers(before);
        if (FloorY() <= floorStartY) {
            // Sets the exact height, so that rounding cannot leave the floor a hair too high and
            // run the landing again.
            SetFloorY(floorStartY);
            genericTimer = 0;
            position.y = start.y;
            LandingSmoke();
            ScreenShake(kLandShake);
            HXAudio::PlaySfx(sfxLand);
        }
    }
    if (animator) animator->Play("KO");
    genericTimer += HXStage::deltaTime;
    // The branches below choose by this copy, while some of them write `genericTimer` itself.
    // `DeathFades` reads the field afresh, so it sees a jump on the tick that makes it.
    const float t = genericTimer;
    if (t < kSmallBlastsEnd) {
        genericFlag = false;
        groundVel = 0;
        // The small margin lets fractional ticks count too. At whole ticks a blast comes on every
        // second one and a sound on every fourth.
        if (Remainder(t, 2) < 0.25f) {
            Explosion::Spawn(position + Scatter(kSmallScatter));
            ScreenShake(5);
        }
        if (Remainder(genericTimer, 4) < 0.25f)
            HXAudio::PlaySfx(HXAudio::SFX_EXPLODESMALL[Random::Int(0, 1)]);
        flash.time = 0;
        if (dashShadow) dashShadow->activationMode = NEVER_ACTIVE;
        for (const Ref<ZEV2000Dash>& hologram : rivalShadow) hologram->activationMode = NEVER_ACTIVE;
    } else if (t < kBigBlastsEnd) {
        // Runs once on entering this phase, as the small blasts left the flag false. The flag set
        // here is also what lets the final blast fire later.
        if (!genericFlag) {
            slowMotion.End();
            genericFlag = true;
            HXCamera::SetCameraTarget(object);
        }
        explodeTimer += HXStage::deltaTime;
        if (explodeTimer > kBigBlastSpacing) {
            // The random restart varies the rhythm: the next blast comes after a little over 7 to
            // 10 ticks.
            explodeTimer = Random::Float(-2, 1);
            flash.time = 4;
            Explosion::Spawn(Vec2(object->Position()) + Scatter(kBigScatter));
            HXAudio::PlayStaticSfx(sfxBigExplode);
            ScreenShake(10);
        }
    } else if (genericFlag) {
        ScreenShake(40);
        genericFlag = false;
        HXAudio::PlaySfx(sfxBossExplode);
        // Reached once, on the first tick at or past 320, because the flag is cleared here.
        // Setting the timer back to exactly 320 makes the flare start from nothing even if a long
        // tick overshot.
        genericTimer = kBigBlastsEnd;
        velocity = {};
    } else if (t > kGoneAt && t < kZoomUntil) {
        for (const Ref<Renderer>& part : parts) part->color = {0, 0, 0, 0};
        if (targetPlayer) HXCamera::SetCameraTarget(targetPlayer->object);
        if (activateOnDeath) activateOnDeath->SetActive(true);
        // The jump takes the timer out of this branch's range, so the branch runs once. It also
        // makes `Zoom` bring the view in and keeps `DeathFades` from painting the cleared parts
        // again.
        genericTimer = kZoomUntil;
    } else if (t >= kCardAt) {
        // The card is dropped only if its class is confirmed on the stage and a spawn succeeds;
        // the machine is removed in either case.
        if (HXStage::ConfirmClassWithPoolTypeID(typeid(ItemStarCard), ItemStarCard::classID)) {
            if (const Ref<ItemStarCard> card = ItemStarCard::Spawn(Vec2(centerX, start.y) + kCardFrom))
                card->targetPosition = Vec2(centerX, start.y) + kCardTo;
        }
        if (deathBrightness.HasIndex(1) && deathBrightness[1])
            deathBrightness[1]->activationMode = NEVER_ACTIVE;
        HXStage::DestroyStageObject(this);
        // Leaves at once, so that no fade, glide or shader update runs on the machine after its
        // removal.
        return;
    }
    DeathFades();
    // Each tick closes one part in `c` of the distance left to the arena's middle and the start
    // height: at a frame scale of 1, a machine 80 pixels off moves 2, and less as it nears.
    const float c = kDeathGlide * HXStage::frameScale;
    position.x = (centerX + position.x * (c - 1)) / c;
    position.y = ((c - 1) * position.y + start.y) / c;
    ShaderUpdate();
}

// The body darkens to black from 100 as a glow swells over it; a flare at the final blast fades after 540.
// A glow is shown and hidden through its activation, as the stage's objects are.
void ZEV2000::Show(const Ref<HXBaseObject>& glow, bool shown) {
    glow->activationMode = shown ? ALWAYS_ACTIVE : NEVER_ACTIVE;
    glow->object->SetActive(shown);
}

void ZEV2000::DeathFades() {
    const float t = genericTimer;
    // Either glow may be missing; the lookups then give null and the fades pass over it.
    const Ref<HXBaseObject> glow = deathBrightness.HasIndex(0) ? deathBrightness[0] : nullptr;
    const Ref<HXBaseObject> flare = deathBrightness.HasIndex(1) ? deathBrightness[1] : nullptr;
    auto tint = [](const Ref<HXBaseObject>& part, float alpha) {
        if (const Ref<SpriteRenderer> sprite = part->object->Get<SpriteRenderer>())
            sprite->color = {1, 1, 1, alpha};
    };
    if (t > kDarkenFrom && t < kGoneAt) {
        // Runs from 0 at 100 to 1 at 200 and stays there until 360. At 150 the parts are at half
        // brightness and the glow at half alpha.
        const float f = Clamp01((t - kDarkenFrom) * 0.01f);
        for (const Ref<Renderer>& part : parts) part->color = {1 - f, 1 - f, 1 - f, 1};
        if (glow) {
            Show(glow, true);
            tint(glow, f);
        }
        if (flare) {
            Show(flare, true);
            // The flare is shown from 100 on but stays fully clear until 320, because the clamp
            // turns the earlier negative values into 0.
            tint(flare, Clamp01((t - kBigBlastsEnd) * kFlareRate));
        }
    } else {
        if (glow && glow->object->IsActive()) Show(glow, false);
        // Full until 540 and gone at 640, ten ticks before the card drops and the machine is
        // removed.
        if (flare) tint(flare, 1 - Clamp01((t - kFadeFrom) * 0.01f));
    }
}

}  // namespace headlong
