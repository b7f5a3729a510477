/*
 * Drives a boss through a cycle of states: she rings herself with knives and throws them, rides a
 * summoned sword, and once desperate also fires a cannon. Nearly every state first calls Fight and
 * stops if it returns false. They share `timers.move` as their clock, and a state leaves in it the
 * value the next one counts from, at times below 0 or above 1. `savedPosition` is likewise set by
 * the state before a glide. The weapons are objects of their own, and two of the cannon steps end
 * only through Cannon_Activated and Cannon_Finished.
 */
#include "game/boss_forms/supermoon/dizuz_supermoon.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/boss_forms/base/dizuz_lighting.hpp"
#include "game/boss_forms/supermoon/supermoon_weapons.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

float Seconds() {
    return HXStage::deltaTime / HXStage::kTicksPerSecond;
}

constexpr float kKnifeRise = 130;  ///< Over the floor, where she rings herself with knives.
constexpr float kSwordHeight = 50;
constexpr float kSwordBelow = 64;  ///< Under her, where a sword is summoned.
constexpr float kOnTheSword = 56;
constexpr float kCannonRise = 240;
constexpr float kCannonHold = 300;
constexpr float kCannonReturn = 200;
constexpr float kCannonMuzzle = 64;
constexpr float kChargeRadius = 150;
/// Seconds summed a tick at a time fall a hair short of a whole number of ticks.
constexpr float kTimerSlack = 1e-4f;

}  // namespace

DESCRIBE_CLASS(DizuzSupermoon, DizuzForm) {
    FIELDS(vaBigAttack, moonOverlayColour, moonOverlay, fakeArmour, sfxBlock, sfxSummonSword, sfxSummonCannon,
           knifeTemplate, swordTemplate, cannonTemplate, animOffset);
}

void DizuzSupermoon::CheckContent(const Node& where) const {
    DizuzForm::CheckContent(where);
    if (parts.Count() < kMinParts)
        where.Report("`parts` needs nine or more: her body, two sword plates and six knife plates");
    if (!fakeArmour) {
        where.Report("`fakeArmour` is missing: the armour that folds into her cannon");
    } else {
        const Ref<Animator> folds = fakeArmour->Get<Animator>();
        if (!folds || !folds->HasState("MergeDown"))
            where.Report("`fakeArmour` needs an animator with \"MergeDown\"");
    }
    if (!knifeTemplate || !swordTemplate || !cannonTemplate)
        where.Report(
            "her `knifeTemplate`, `swordTemplate` and `cannonTemplate` fill the pools of her weapons");
    if (!object->IsTemplate() && !object->Get<DizuzLighting>())
        where.Report("it needs a `DizuzLighting`: its sheet flashes gold round her cannon");
}

void DizuzSupermoon::SetUpForm() {
    if (fakeArmour) {
        armourAnim = fakeArmour->Get<Animator>();
        // It must start hidden: State_CopeCannon_2 takes an inactive `fakeArmour` to mean that the
        // folding has not begun.
        fakeArmour->SetActive(false);
    }
    if (lighting && lighting->screenDark) lighting->screenDark->color = kClear;
}

void DizuzSupermoon::OnEntrance() {
    velocity.y = kEntranceSpeed;
}

void DizuzSupermoon::AtTopOfJump() {
    velocity = {};
    EnterChooseAttack();
}

void DizuzSupermoon::EnterChooseAttack() {
    timers.move = 0;
    state = &DizuzSupermoon::State_ChooseAttack;
}

bool DizuzSupermoon::GuardsLanding() const {
    return state != &DizuzForm::State_Jumping && velocity.y < 0;
}

void DizuzSupermoon::Tick() {
    // Cleared before the base step, so Action_GhostWhite leaves one set of ghosts a tick however
    // often it is called.
    ghostedThisFrame = false;
    DizuzForm::Tick();
    const float night = Darkness();
    if (night == lastNight) return;
    lastNight = night;
    if (moonOverlay) moonOverlay->color = Lerp(kClear, moonOverlayColour, night);
}

void DizuzSupermoon::ReactToDamage(DamageResult result) {
    DizuzForm::ReactToDamage(result);
    if (result == BLOCKED) PlaySound(sfxBlock);
}

// Her weapons end with her: the knives at once, the swords drawn back, the cannon gone.
void DizuzSupermoon::CleanUpAtKnockOut() {
    object->SetLocalAngle(0);
    angle = 0;
    // The knives, the swords and the cannon each hide plates of her armour, and she may be knocked
    // out in the middle of any of them.
    SetArmourActive(true);
    // Goes through the live knives and not her own list, because State_Float takes a knife off
    // that list as it throws it; the parent test spares knives that are not hers.
    for (SupermoonKnife& knife : SupermoonKnife::Active()) {
        if (knife.parent.Get() == this) StageRegistry::DestroyStageObject(&knife);
    }
    knives.clear();
    for (const SpawnRef<SupermoonSword>& sword : swords) {
        if (sword) sword->Finish();
    }
    swords.clear();
    if (cannon) cannon->KillCannon();
    cannon = nullptr;
    // The flash would otherwise stay over her exit.
    SetFlash(0);
}

// Takes this tick's blows before it asks whether she is stopped. A timed state that gets false
// returns at once, so its clock and glide stand still and resume where they were.
bool DizuzSupermoon::Fight() {
    InteractWithObjects();
    ShaderUpdate();
    return !Stopped();
}

void DizuzSupermoon::SetArmourActive(bool set) {
    for (int i = 1; i < parts.Count(); ++i) {
        if (parts[i]) parts[i]->SetEnabled(set);
    }
}

void DizuzSupermoon::SetBlocking(bool blocking) {
    hbWeakpoint.enabled = !blocking;
    hbBlock.enabled = blocking;
}

// The clamp lets callers pass a raw clock: 1.5 running down to 0 gives full cover until it passes
// 1 and then a fade, and anything below 0 is clear.
void DizuzSupermoon::SetFlash(float alpha) {
    if (lighting) lighting->CoverTheView(SetColorA(kFlashColour, Clamp(alpha, 0.0f, 1.0f)));
}

// Moves at a steady `speed` pixels per 60 ticks and returns true on the tick it arrives. At speed
// 300 a tick covers 5 pixels: 100 away, f is 0.05; from 5 or nearer it is 1 and she lands exactly.
// A distance of 0 skips the division and counts as arrived.
bool DizuzSupermoon::GlideTo(Vec2 goal, float speed) {
    const float distance = Length(goal - position);
    const float f = distance > 0 ? Clamp(HXStage::deltaTime * speed / 60 / distance, 0.0f, 1.0f) : 1.0f;
    position = Lerp(position, goal, f);
    return f >= 1;
}

SpawnRef<SupermoonSword> DizuzSupermoon::NewestSword() const {
    return swords.Count() > 0 ? swords[swords.Count() - 1] : SpawnRef<SupermoonSword>();
}

void DizuzSupermoon::StepSwordPosition() {
    swordStep = (swordStep + 1) % 3;
    currentSwordPosition = kSwordPositions[swordStep];
}

// The knives.

void DizuzSupermoon::State_ChooseAttack() {
    if (!Fight()) return;
    UpdatePhysics();
    if (!targetPlayer || targetPlayer->IsKOdRecoverablyOrRecovering()) return;
    if (animator) animator->Play("AimUp90", animOffset);
    Action_SpawnKnives();
    velocity = {};
    state = &DizuzSupermoon::State_Knives;
    timers.move = 0;
    terrainCollision = true;
    // State_Knives glides from this point, so it has to be taken now, before she rises.
    savedPosition = position;
}

void DizuzSupermoon::Action_SpawnKnives() {
    knives.clear();
    const int n = Desperate() ? kDesperateKnives : kKnives;
    for (int i = 0; i < n; ++i) {
        const Ref<SupermoonKnife> knife = SupermoonKnife::Spawn(position);
        if (!knife) continue;
        knife->parent = this;
        knife->orbitId = i;
        knife->faction = "Earth";
        knife->knivesCountInTheLink = n;
        knife->floorY = FloorY();
        knives.push_back(knife);
        if (parts.HasIndex(i + kKnifePart) && parts[i + kKnifePart]) parts[i + kKnifePart]->SetEnabled(false);
        knife->Activate();
        knife->activationMode = ALWAYS_ACTIVE;
    }
}

void DizuzSupermoon::State_Knives() {
    if (!Fight()) return;
    float& move = timers.move;
    move += 2 * Seconds();
    position = Lerp(savedPosition, Vec2(savedPosition.x, start.y + kKnifeRise), Min(move, 1.0f));
    const bool held = HeldByAHit();
    if (animator) animator->speed = held ? 0 : 1;
    if (held || knives.Count() == 0) return;
    for (const Ref<SupermoonKnife>& knife : knives) {
        if (!knife || !knife->inPosition) return;
    }
    if (animator) animator->Play("AimUp90_End");
    state = &DizuzSupermoon::State_Float;
    move = 0;
    timers.shoot = 0;
    for (const Ref<SupermoonKnife>& knife : knives) knife->state = &SupermoonKnife::State_Orbit;
}

void DizuzSupermoon::State_Float() {
    if (!Fight()) return;
    float& move = timers.move;
    float& shoot = timers.shoot;
    move += Seconds();
    shoot += Seconds();
    velocity.y = 1.5f * std::sin(2 * move);
    Process360Movement();
    if (targetPlayer) {
        const float toward = targetPlayer->position.x > position.x ? 1.0f : -1.0f;
        velocity.x = Clamp(velocity.x + toward * kDriftGain * Seconds(), -kMaxDrift, kMaxDrift);
    }
    // Orbiting knives get their time from her here, behind Fight, so this advance pauses with her
    // when she is stopped.
    for (const Ref<SupermoonKnife>& knife : knives) {
        if (knife && knife->state == &SupermoonKnife::State_Orbit)
            knife->timer += knife->orbitSpeed * Seconds();
    }
    if (shoot + kTimerSlack < kFirstThrow) return;
    // Set back by one interval and not to 0: the first throw has its own wait, and the later ones
    // come `kThrowEvery` apart.
    shoot = kFirstThrow - kThrowEvery;
    if (knives.Count() > 0) {
        const Ref<SupermoonKnife> thrown = knives[knives.Count() - 1];
        knives.pop_back();
        if (thrown) {
            thrown->target = targetPlayer;
            thrown->StartAiming();
        }
        // The rest close up the ring for the new count. After the last throw nothing is left to
        // arrange, and she moves on one interval later.
        for (const Ref<SupermoonKnife>& knife : knives) {
            knife->knivesCountInTheLink = knives.Count();
            knife->SetAngle();
        }
        return;
    }
    if (animator) animator->Play("Float");
    // Half a second of waiting, counted up to 0 by State_MoveToMid before it glides.
    move = -0.5f;
    savedPosition = position;
    velocity = {};
    state = &DizuzSupermoon::State_MoveToMid;
    // Drops the older sword before the next is summoned, so she never holds more than two.
    if (swords.Count() > 1) {
        if (swords[0]) swords[0]->Finish();
        swords.erase(swords.begin());
    }
}

// The sword.

void DizuzSupermoon::State_MoveToMid() {
    if (!Fight()) return;
    float& move = timers.move;
    if (move < 0) {
        move = Min(move + Seconds(), 0.0f);
        return;
    }
    move += HXStage::deltaTime / 30;
    // The sword's place is a fraction of the way from `minX` to `maxX`: 0.5 between 0 and 600 puts
    // her at 300.
    const Vec2 goal{Lerp(minX, maxX, currentSwordPosition), start.y + kSwordHeight};
    position = Lerp(savedPosition, goal, Min(move, 1.0f));
    if (move < 1) return;
    if (animator) animator->Play("AimUp90", animOffset);
    SetArmourActive(true);
    Action_SpawnSwords();
    velocity = {};
    state = &DizuzSupermoon::State_Swords1;
    move = 0;
    // Done after the summoning: from here `currentSwordPosition` is the place of the next sword,
    // and that is what State_Reset looks at.
    StepSwordPosition();
}

void DizuzSupermoon::Action_SpawnSwords() {
    PlaySound(sfxSummonSword);
    const Vec2 at = position + Vec2(0, kSwordBelow);
    const Ref<SupermoonSword> sword = SupermoonSword::Spawn(at);
    if (!sword) return;
    sword->targetPosition = at;
    sword->target = targetPlayer;
    sword->floorY = FloorY();
    swords.push_back(sword);
    sword->Ghost();
    sword->activationMode = ALWAYS_ACTIVE;
}

void DizuzSupermoon::State_Swords1() {
    if (!Fight()) return;
    float& move = timers.move;
    move += Seconds();
    const SpawnRef<SupermoonSword> newest = NewestSword();
    if (move >= 0.5f && newest && !newest->moved) {
        Action_GhostWhite();
        if (animator) animator->Play("AimUp90_End");
        for (const SpawnRef<SupermoonSword>& sword : swords) {
            if (sword) sword->Move();
        }
        for (const int plate : {1, 2}) {
            if (parts.HasIndex(plate) && parts[plate]) parts[plate]->SetEnabled(false);
        }
    }
    if (move < 0.7f) return;
    move = 0;
    if (animator) animator->Play("AimDown90", animOffset);
    state = &DizuzSupermoon::State_Swords2;
    if (newest && !newest->aimed) newest->Aim();
}

void DizuzSupermoon::State_Swords2() {
    if (!Fight()) return;
    float& move = timers.move;
    move += Seconds();
    // Blends from where she is now, not from a saved point, with a growing share: a gentle start,
    // then from one second on she sits exactly 56 above the sword and follows it until 1.5.
    if (const SpawnRef<SupermoonSword> newest = NewestSword())
        position = Lerp(position, newest->position + Vec2(0, kOnTheSword), Min(move, 1.0f));
    if (move <= 1.5f) return;
    move = 0;
    state = &DizuzSupermoon::State_Reset;
    if (animator) animator->Play("AimDown90_End");
}

void DizuzSupermoon::State_Reset() {
    SetArmourActive(true);
    // The first time she gets here desperate, the cannon comes at once. After that it comes only
    // when the next sword's place is the middle, 0.5; otherwise she goes back to the knives.
    if (!Desperate() || (mandatoryCannonShot && currentSwordPosition != 0.5f)) {
        EnterChooseAttack();
        return;
    }
    if (animator) animator->Play("Float");
    state = &DizuzSupermoon::State_CopeCannon_1;
    mandatoryCannonShot = true;
    swordStep = 0;
    currentSwordPosition = kSwordPositions[0];
    for (const SpawnRef<SupermoonSword>& sword : swords) {
        if (sword) sword->Finish();
    }
    swords.clear();
    PlayVoice(vaBigAttack);
}

// The cannon.

void DizuzSupermoon::State_CopeCannon_1() {
    if (!Fight()) return;
    if (!GlideTo({ArenaMiddle(), start.y + kCannonRise}, 300)) return;
    if (animator) animator->Play("AimDown90", animOffset);
    SetBlocking(true);
    state = &DizuzSupermoon::State_CopeCannon_2;
    PlaySound(sfxSummonCannon);
    Action_GhostWhite();
}

void DizuzSupermoon::State_CopeCannon_2() {
    if (!Fight()) return;
    if (animator && animator->NormalizedTime() < 0.9f) return;
    if (parts.HasIndex(1) && parts[1] && parts[1]->IsEnabled()) SetArmourActive(false);
    float& sparkle = timers.sparkle;
    float& move = timers.move;
    // The folding armour's own visibility marks the first pass: it is shown, the clocks start at
    // 0, and the charging begins on the next tick.
    if (fakeArmour && !fakeArmour->IsActive()) {
        fakeArmour->SetActive(true);
        if (armourAnim) armourAnim->Play("MergeDown");
        sparkle = 0;
        move = 0;
        return;
    }
    sparkle += Seconds();
    move += Seconds();
    if (sparkle >= 0.05f) {
        sparkle = 0;
        SpawnChargeParticle(position - Vec2(0, kCannonMuzzle), kChargeRadius);
        HXCamera::Shake(5);
    }
    if (move < 2) return;
    // The flash rises from 2 to 2.5 seconds: at 2.25 it is 0.5. The cannon replaces the folding
    // armour only at full cover, so the flash hides the swap.
    const float a = Clamp(2 * move - 4, 0.0f, 1.0f);
    SetFlash(a);
    if (a < 1) return;
    sparkle = 0;
    // State_CopeCannon_3 runs this down by 1 every 30 ticks: 15 ticks of full flash, then 30 of
    // fading.
    move = 1.5f;
    const Ref<SupermoonCannon> gun = SupermoonCannon::Spawn(position - Vec2(0, kCannonMuzzle));
    if (gun) {
        gun->PrepareForUse();
        gun->object->SetLocalAngle(90);
        gun->angle = 90;
        gun->activated = false;
        gun->parent = this;
        if (gun->anim) gun->anim->Play("Idle");
        gun->activationMode = ALWAYS_ACTIVE;
    }
    cannon = gun;
    position.y += 16;
    if (animator) animator->Play("Float_Alt");
    state = &DizuzSupermoon::State_CopeCannon_3;
    SetBlocking(false);
    if (fakeArmour) fakeArmour->SetActive(false);
}

void DizuzSupermoon::State_CopeCannon_3() {
    if (!Fight()) return;
    float& move = timers.move;
    move -= HXStage::deltaTime / 30;
    SetFlash(move);
    if (move <= 0 && cannon && !cannon->activated) cannon->Activate();
}

void DizuzSupermoon::Cannon_Activated() {
    state = &DizuzSupermoon::State_CopeCannon_4;
}

void DizuzSupermoon::State_CopeCannon_4() {
    if (!Fight()) return;
    const Vec2 goal{ArenaMiddle(), start.y + kCannonHold};
    // Closes one part in k of the gap each tick, 5 per cent at a frame scale of 1, so she slows as
    // she nears the goal.
    const float k = 20 * HXStage::frameScale;
    position = (position * (k - 1) + goal) / k;
    if (cannon) {
        cannon->position = position - Vec2(0, kCannonMuzzle);
        cannon->UpdateTransform();
    }
    float& move = timers.move;
    // State_CopeCannon_3 lets the clock fall on below 0 while it waits for Cannon_Activated; Max
    // makes this half second start from 0 however long that wait was.
    move = Max(0.0f, move + Seconds());
    if (move < 0.5f) return;
    move = 0;
    state = &DizuzSupermoon::State_CopeCannon_5;
    if (cannon) cannon->StartCharging();
}

// Takes blows while the cannon works; there is no clock here, and Cannon_Finished ends it.
void DizuzSupermoon::State_CopeCannon_5() {
    Fight();
}

void DizuzSupermoon::Cannon_Finished() {
    timers.move = 0;
    SetBlocking(true);
    state = &DizuzSupermoon::State_CopeCannon_6;
}

// There is no Fight here, so being stopped does not hold the clock and this step handles no blows.
// The flash reaches full cover in a second, and only then is the cannon removed and the armour put
// back.
void DizuzSupermoon::State_CopeCannon_6() {
    float& move = timers.move;
    move += Seconds();
    SetFlash(move);
    if (move < 1) return;
    if (cannon) cannon->KillCannon();
    cannon = nullptr;
    SetArmourActive(true);
    if (animator) animator->Play("Float");
    move = 1.5f;
    state = &DizuzSupermoon::State_CopeCannon_End;
}

void DizuzSupermoon::State_CopeCannon_End() {
    if (!Fight()) return;
    const bool arrived = GlideTo({ArenaMiddle(), start.y + kCannonReturn}, 400);
    float& move = timers.move;
    move -= Seconds();
    SetFlash(move);
    // She must have arrived and the flash must have gone before her weak point opens and the
    // knives come round again.
    if (!arrived || move > 0) return;
    SetBlocking(false);
    EnterChooseAttack();
}

// For her weapons.

void DizuzSupermoon::Action_GhostWhite() {
    if (ghostedThisFrame) return;
    ghostedThisFrame = true;
    for (const Ref<Renderer>& part : parts) {
        const Ref<SpriteRenderer> piece = part.As<SpriteRenderer>();
        if (!piece || !piece->IsEnabled()) continue;
        const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(*piece, piece->object->Position());
        if (ghost) ghost->SetUp(piece->sprite, kSupermoonYellow, SetColorA(kSupermoonYellow, 0), 0.5f, 3);
    }
}

// Going by the clips, degrees run from straight up through her left: 90 is left, 180 down, 270
// right. The first limit above the angle wins: 100 is under 112.5, so she plays AimStraight facing
// left; 350 is under none and keeps the first entry, AimUp90. Straight up and straight down leave
// her facing as it was.
void DizuzSupermoon::Action_AimInDirection(float targetAngle) {
    if (targetAngle < 0) targetAngle += 360;
    if (targetAngle > 360) targetAngle -= 360;
    struct Aim {
        float below;
        const char* clip;
        std::optional<HXDirection> facing;
    };
    static constexpr Aim kAims[] = {
        {22.5f, "AimUp90", std::nullopt},      {67.5f, "AimUp45", FACING_LEFT},
        {112.5f, "AimStraight", FACING_LEFT},  {157.5f, "AimDown45", FACING_LEFT},
        {202.5f, "AimDown90", std::nullopt},   {247.5f, "AimDown45", FACING_RIGHT},
        {292.5f, "AimStraight", FACING_RIGHT}, {337.5f, "AimUp45", FACING_RIGHT},
    };
    if (targetAngle == 337.5f) return;
    const Aim* chosen = &kAims[0];
    for (const Aim& aim : kAims) {
        if (targetAngle < aim.below) {
            chosen = &aim;
            break;
        }
    }
    if (animator) animator->Play(chosen->clip, animOffset + 0.15f);
    if (chosen->facing) direction = *chosen->facing;
}

void DizuzSupermoon::SpawnChargeParticle(Vec2 at, float radius) {
    SupermoonCannon::SpawnChargeParticle(at, radius);
}

}  // namespace headlong
