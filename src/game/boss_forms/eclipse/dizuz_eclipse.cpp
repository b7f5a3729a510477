#include "game/boss_forms/eclipse/dizuz_eclipse.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/boss_forms/base/dizuz_lighting.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/lighting/lit_sprite.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/hx_checkpoint.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_checkpoint.hpp"
#include "game/runtime/stage/stage_registry.hpp"

namespace headlong {
namespace {

constexpr float kSecond = HXStage::kTicksPerSecond;
constexpr float kSlotsIn = 500;   ///< Of the outer shadow slots, from the arena's ends.
constexpr float kSlotHigh = 100;  ///< Of the raised shadow slots, over the floor.
constexpr float kHighSplit = 50;  ///< Shadows above this over the floor slash from the air.
constexpr float kDiveOver = 220;  ///< Over the hero, where she winds up her dive.
constexpr float kPlungeSpeed = 15;
// Seconds of her dive's wind-up. She follows the hero at first, then holds her aim a fifth of a second before
// she strikes, long enough for a hero who runs from her column to be clear of it, where three ticks were not.
constexpr float kDiveWindUp = 0.5f;
constexpr float kDiveAimFor = 0.3f;
constexpr float kGhostEvery = 1.8f;  ///< Ticks between the afterimages of her blades.
const Color kGhostColour{1, 0, 1, 1};
// Her signs. A held sign outlasts the last tick it was held by this much; one left of the parked x has gone
// back to its pool.
constexpr float kBeyondArena = 300;  ///< A ground blade's sign runs this far past the arena's end.
constexpr float kLaneHeight = 64;
// A ground blade's lane stands at the height it cuts: from the floor to over the head of a hero standing
// under the blade, so that it reads as one sign round her, to be jumped, begun clear of the glow on her
// crescent.
constexpr float kLaneOver = 48;      ///< Over the blade's line: a standing hero's head and a stride.
constexpr float kLaneUnder = 32;     ///< Under her middle as she stands: her feet, on the floor.
constexpr float kLaneClear = 40;     ///< Of the middle of who slashes, where a lane begins.
constexpr float kFlatSign = 12;      ///< High, a sign lying on the floor,
constexpr float kUnderFeet = 26;     ///< this far under the middle of one standing there.
constexpr float kBodyClear = 24;     ///< Of her middle, where her signs begin.
constexpr float kBladeOut = 16;      ///< Her blades leave this far before her.
constexpr float kBladeHalf = 7;      ///< Of the box with which a blade cuts.
constexpr float kHeroHalf = 12;      ///< Of a hero's box, across.
constexpr float kBladeGrace = 0.5f;  ///< Ticks before a shot touches anything, as every shot's.
constexpr float kHeroReach = 48;     ///< Beyond where a blade from the air comes down to the floor.
constexpr float kLeapHigh = 165;     ///< Over where she stands, a leaping hero's middle rises.
constexpr float kDiveColumn = 48;    ///< Wide, the column of her dive's strike.
constexpr float kApexSpeed = 4;      ///< Rising slower than this, she is at the top of her leap.
constexpr std::string_view kSignLight = "Sign Light";
/// Of a lane's ground: a deep wine, opaque, under the lane's half-seen red.
const Color kLaneGround{0.16f, 0.02f, 0.07f, 1};
constexpr int kUnderTheLane = 0;  ///< Sorting order: under the lane's box, drawn under the heroes at 1.
/// The light that a sign's copy lays over its box: its red shows whole, and a hero in it is lit as the glow
/// she carries through the dark lights her out of it, rather than flared to her full colours.
const Color kSignLightShade{0.6f, 0.6f, 0.6f, 1};
/// Over the lights round a hero, which would add to its own.
constexpr int kOverTheLights = 10;

// Her cloak darkens the terrace, and a sign drawn in the dark would be dimmed with it, showing only in pieces
// where a light falls: each of hers carries a copy of its box among the lights, so that it shows whole, in
// its own red, however dark the scene.
void ShineThroughTheDark(const Ref<Warning>& sign) {
    if (!sign || !sign->backSprite || !HXLighting::current) return;
    const Ref<Object> box = sign->backSprite->object;
    if (box->FindChild(kSignLight)) return;
    const Ref<Object> light = CreateObject(kSignLight, box);
    light->SetLocalPosition(0, 0, 0);
    light->SetLocalScale(1, 1, 1);
    light->SetLayer(LitSprite::kLitLayer);
    const Ref<SpriteRenderer> drawn = light->Add<SpriteRenderer>();
    drawn->sprite = sign->backSprite->sprite;
    drawn->color = kSignLightShade;
    drawn->sortingOrder = kOverTheLights;
}

}  // namespace

DESCRIBE_CLASS(DizuzEclipse, DizuzForm) {
    FIELDS(vaBoostCharge, cutsceneMode, setCheckpoint, checkpoint, dbWarn, dbWarn2, leafSprite,
           slashProjectileAnimator, underlayColour, sfxSwordProjectile, sfxCloak, sfxDecloak, sfxBoostHit,
           sfxBoostHit2, sfxBoostMiss, sfxBoostMiss2, jumpSpeed);
    EVENTS(Action_Wait, Action_FinishAttack, Action_FinishAttackAir2, Action_SpawnBeam1, Action_SpawnBeamAir2,
           ExecuteQueuedAction, Action_GroundAttack1, Action_ShuffleCloneOffsets);
}

DESCRIBE_CLASS(DizuzShadowClone, HXBaseEnemy) {
    FIELDS(sfxBreak);
}

void DizuzEclipse::CheckContent(const Node& where) const {
    DizuzForm::CheckContent(where);
    const Ref<Animator> clips = object->Get<Animator>();
    const AnimatorController* controller = clips ? clips->Controller().Get() : nullptr;
    if (!controller) {
        where.Report("it needs its clips");
    } else {
        for (const char* clip : {"AttackGround1", "AttackAir2", "Rolling", "DragonBoost", "Jumping"}) {
            if (controller->FindState(clip) < 0) where.Report(std::string("its clips need \"") + clip + "\"");
        }
        CheckSlashHandsBack(*controller, where);
    }
    if (!slashProjectileAnimator) where.Report("it needs `slashProjectileAnimator`, the look of its blades");
    if (object->IsTemplate()) return;
    const Ref<DizuzLighting> looks = object->Get<DizuzLighting>();
    if (!looks) where.Report("it needs a `DizuzLighting`: her looks in the dark");
    if (looks && !looks->normalMat)
        where.Report("its `DizuzLighting` needs `normalMat`: she shines through the dark by her own sprites");
    if (checkpoint && checkpoint->object->IsActive())
        where.Report("its `checkpoint` must be placed off: it is switched on as she leaps in");
}

// The end of her slash along the floor hands her back to her attacks. It comes within the pause after a
// cloaked strike's first slash: later, it would land in what follows and cut it short, her slash from the
// floor as she throws off her cloak, or her hops as she closes in again, leaving her high in the air.
void DizuzEclipse::CheckSlashHandsBack(const AnimatorController& controller, const Node& where) {
    const int slash = controller.FindState("AttackGround1");
    if (slash < 0) return;
    for (const ClipEvent& event : controller.states[slash].events) {
        if (event.method != "Action_FinishAttack" || event.time < kSlashPause * kSecond) continue;
        where.Report(
            fmt::format("\"AttackGround1\" hands back at {} ticks: it must hand back within the {} ticks "
                        "of the pause after her first slash",
                        event.time, kSlashPause * kSecond));
    }
}

void DizuzEclipse::SetUpForm() {
    if (!spriteRenderer) spriteRenderer = object->Get<SpriteRenderer>();
    for (Ref<SpriteRenderer>& ground : laneGrounds) {
        if (ground) continue;
        // Not hers to carry: it keeps still and upright however she turns.
        const Ref<Object> laid = CreateObject("Lane Ground");
        laid->SetActive(false);
        ground = laid->Add<SpriteRenderer>();
        ground->color = kLaneGround;
        ground->sortingOrder = kUnderTheLane;
    }
    if (dbWarn2) dbWarn2->object->SetParent(nullptr);
    if (dbWarn) dbWarn->object->SetActive(false);
    if (dbWarn2) dbWarn2->object->SetActive(false);
    for (int i = 0; i < 4; ++i) cloneOffsets[i] = {};
}

void DizuzEclipse::OnEntrance() {
    state = &DizuzEclipse::State_EclipseJump;
    queuedAction = &DizuzEclipse::Action_Wait;
    timers.wait = 0;
}

void DizuzEclipse::Tick() {
    DizuzForm::Tick();
    if (!HXStage::objectsRegistered) return;
    StepCloak();
    // The floor catches her, but not through her dives or a leap still rising from beneath it.
    const bool diving = state == &DizuzEclipse::State_Boost1 || state == &DizuzEclipse::State_Boost1_2 ||
                        state == &DizuzEclipse::State_Boost1_3;
    const bool rising = state == &DizuzEclipse::State_EclipseJump && velocity.y >= 0;
    if (bossActivated && health > 0 && position.y < start.y - kLandingSlack && !diving && !rising)
        position.y = start.y;
    float& scream = timers.scream;
    if (scream > 0) {
        scream -= HXStage::deltaTime;
        ScreenShake(15 * scream);
    }
    SignDueBlows();
    DrawLanesInBehindTheirBlades();
    LayLaneGrounds();
    ghostTimer += HXStage::deltaTime;
    if (ghostTimer >= kGhostEvery) {
        ghostTimer = 0;
        GhostSlashes();
    }
}

void DizuzEclipse::CleanUpAtKnockOut() {
    DeactivateCloak();
    SetCloakInstant(false);
    // A knock-out in the strike's frame undoes its black-out too, and the lighting then stops.
    LiftTheBlackOut();
    if (lighting) lighting->SetEnabled(false);
    KillClones();
    if (dbWarn) dbWarn->object->SetActive(false);
    if (dbWarn2) dbWarn2->object->SetActive(false);
    if (gscrSlowdownOnBoostAttack) GameSpeed::ResetRequestGameSpeedChange(gscrSlowdownOnBoostAttack);
    gscrSlowdownOnBoostAttack = nullptr;
    if (didHitPlayer && targetPlayer) targetPlayer->ReleaseIntoAir();
    didHitPlayer = false;
    slashDue = false;
    for (Ref<Warning>& sign : slashSigns) DropSign(sign);
    DropSign(diveSign);
}

// ---- Her signs ----

// Every blow is signed from its wind-up: the lane of a ground blade from where she lands or stands, the way a
// blade from the air comes down from the top of her leap, the blades of the shadows that slash with her, and
// the column of her dive.
int DizuzEclipse::DueSlashes(std::array<DueSlash, 4>& due) const {
    const float heroX = targetPlayer ? targetPlayer->position.x : position.x;
    const bool facing = direction == FACING_RIGHT;
    if (state == &DizuzEclipse::State_EclipseJump && flags.midAirBeam && velocity.y >= kApexSpeed) {
        // Still rising to the top of a slash jump, where she hangs as her blades leave: tick by tick as her
        // leap goes, so that the sign lies from the first where the blade will come.
        // A leap that never tops out (a gravity of 0 or less, which its checks report) is followed no
        // further than a few seconds of it.
        Vec2 apex = position;
        Vec2 rising = velocity;
        int ticks = 0;
        do {
            apex += rising;
            rising.y -= gravity;
        } while (rising.y >= kApexSpeed && ++ticks < kLongestLeapTicks);
        due[0] = {apex, heroX > apex.x, true};
        return 1;
    }
    if (state == &DizuzEclipse::State_EclipseJump && subAttackId == SubAttack::Slash && velocity.y != 0) {
        // Leaping over the hero to slash from where she lands.
        const float left =
            Max(0.0f, (velocity.y +
                       std::sqrt(Max(0.0f, velocity.y * velocity.y + 2 * gravity * (position.y - start.y)))) /
                          gravity);
        const Vec2 landing{Clamp(position.x + velocity.x * left, minX, maxX), start.y};
        due[0] = {landing, heroX > landing.x, false};
        return 1;
    }
    const bool waitingToSlash = state == &DizuzEclipse::State_EclipseWaitTimed ||
                                state == &DizuzEclipse::State_EclipseChooseAttack ||
                                state == &DizuzEclipse::State_TPFinal;
    if (waitingToSlash && subAttackId == SubAttack::Slash && !slashDue) {
        due[0] = {position, heroX > position.x, false};
        return 1;
    }
    if (state == &DizuzEclipse::State_GroundAttack1) {
        const bool turning = cloaking && cloakState == Cloak_Off_1;
        due[0] = {position, turning ? heroX > position.x : facing, false};
        return 1;
    }
    const bool shadowsStrike = state == &DizuzEclipse::State_ShadowClone3 ||
                               (state == &DizuzEclipse::State_ShadowClones4 && slashDue);
    if (shadowsStrike) {
        const bool air = position.y >= start.y + 20;
        int n = 0;
        due[n++] = {position, facing, air};
        for (const Ref<DizuzShadowClone>& clone : clones) {
            if (!clone || n == static_cast<int>(due.size())) continue;
            const bool above = clone->position.y > start.y + kHighSplit;
            const bool below = clone->position.y < start.y + kHighSplit;
            if (air ? !above : !below) continue;
            due[n++] = {clone->position, clone->direction == FACING_RIGHT, air};
        }
        return n;
    }
    if (slashDue) {
        const bool air =
            state == &DizuzEclipse::State_EclipseJump || state == &DizuzEclipse::State_SlashFromTheTop;
        due[0] = {position, facing, air};
        return 1;
    }
    return 0;
}

// The flat sign on the floor under the way of a blade that leaves from `spawn`, to be jumped as the blade is:
// along the floor to beyond the arena's end, or, from the air, wherever it comes down at 45 degrees through
// the height of a hero standing or leaping there, a hero's reach either side: a hero who leaps at her from
// under her blade's way is cut as surely as one who stands where it meets the floor.
DizuzEclipse::Box DizuzEclipse::BladeWay(Vec2 spawn, bool right, bool air) const {
    const float s = right ? 1.0f : -1.0f;
    // Her blades leave a little to her right, whichever way they fly; the sign starts clear of her body, so
    // that her glow shows plain.
    const float body = spawn.x - kBladeOut;
    if (!air) {
        const float near = body + s * kLaneClear;
        const float end = right ? maxX + kBeyondArena : minX - kBeyondArena;
        const float length = Max(s * (end - near), kLaneHeight);
        const float top = spawn.y + kLaneOver;
        const float bottom = start.y - kLaneUnder;
        return {{near + s * length / 2, (top + bottom) / 2}, {length, top - bottom}};
    }
    const float near = body + s * kBodyClear;
    // From the air at 45 degrees, it comes down to a hero's height as far out as it leaves high, and to a
    // leaping hero's as far out as it leaves higher than her leap.
    const float high = Max(spawn.y - start.y, 0.0f);
    const float nearest = high - kLeapHigh - kHeroReach;
    const float from = s * (spawn.x + s * nearest - near) > 0 ? spawn.x + s * nearest : near;
    const float to = spawn.x + s * (high + kHeroReach);
    return {{(from + to) / 2, start.y - kUnderFeet}, {Abs(to - from), kFlatSign}};
}

void DizuzEclipse::SignDueBlows() {
    std::array<DueSlash, 4> due{};
    const int n = bossActivated && health > 0 ? DueSlashes(due) : 0;
    for (int i = 0; i < static_cast<int>(slashSigns.size()); ++i) {
        if (i >= n) {
            DropSign(slashSigns[i]);
            continue;
        }
        const Box way = BladeWay(due[i].from + Vec2{kBladeOut, 0}, due[i].right, due[i].air);
        HoldSign(slashSigns[i], way.centre, way.size, true);
    }
    const bool diving = state == &DizuzEclipse::State_Boost1 || state == &DizuzEclipse::State_Boost1_2;
    if (diving && bossActivated && health > 0) {
        const float bottom = start.y - kLaneHeight / 2;
        // Up to just under her, so that she shows above it.
        const float top = Max(position.y - kBodyClear * 2, start.y + kLaneHeight / 2);
        HoldSign(diveSign, {position.x, (top + bottom) / 2}, {kDiveColumn, top - bottom}, false);
    } else {
        DropSign(diveSign);
    }
}

// Once a blade flies, a sign lies along its way until it has gone by.
void DizuzEclipse::SignBladeFlight(Vec2 from, float projectileAngle, const Ref<ProjectileBasic>& blade) {
    const Vec2 way = Direction(projectileAngle);
    const Box box = BladeWay(from, way.x >= 0, way.y < -0.1f);
    const float far = box.centre.x + (way.x >= 0 ? 1.0f : -1.0f) * box.size.x / 2;
    const float ticks = Abs(far - from.x) / (kBladeSpeed * Max(Abs(way.x), 0.1f));
    const Ref<Warning> sign = AttackWarning{.parent = object,
                                            .size = box.size,
                                            .ticks = ticks,
                                            .snap = false,
                                            .at = box.centre,
                                            .underHeroes = true}
                                  .Show();
    ShineThroughTheDark(sign);
    if (sign) {
        flyingLanes[nextFlyingLane] = {sign, blade};
        nextFlyingLane = (nextFlyingLane + 1) % kLaneGrounds;
    }
}

// Its near end keeps a hero's reach behind the blade's edge, however far it has come, and once the blade has
// struck or gone, nothing more comes along it.
void DizuzEclipse::DrawLanesInBehindTheirBlades() {
    for (FlyingLane& lane : flyingLanes) {
        const Ref<Warning> sign = lane.sign.Current();
        const Ref<ProjectileBasic>& blade = lane.blade;
        if (!sign || sign->parentObject.Get() != object) continue;
        if (!blade || !blade->object->IsActive()) {
            sign->Despawn();
            lane = {};
            continue;
        }
        const float s = blade->velocity.x >= 0 ? 1.0f : -1.0f;
        const float half = sign->warningBoxSize.x / 2;
        const float near = sign->position.x - s * half;
        const float far = sign->position.x + s * half;
        const float behind = blade->position.x - s * (kBladeHalf + kHeroHalf);
        if (s * (behind - near) <= 0 || s * (far - behind) <= 0) continue;
        sign->Resize({Abs(far - behind), sign->warningBoxSize.y});
        sign->position.x = sign->start.x = (behind + far) / 2;
    }
}

void DizuzEclipse::LayLaneGrounds() {
    int laid = 0;
    const auto lay = [&](const Ref<Warning>& sign) {
        if (!sign || !sign->underHeroes || !sign->backSprite || laid == kLaneGrounds) return;
        if (sign->parentObject.Get() != object || !sign->object->IsActive()) return;
        const Ref<SpriteRenderer>& ground = laneGrounds[laid++];
        if (!ground) return;
        const Object& box = *sign->backSprite->object;
        ground->sprite = sign->backSprite->sprite;
        ground->object->SetLayer(box.Layer());
        ground->object->SetPosition(box.Position());
        ground->object->SetLocalScale(box.LocalScale());
        ground->object->SetActive(true);
    };
    for (const Ref<Warning>& sign : slashSigns) lay(sign);
    for (const FlyingLane& lane : flyingLanes) lay(lane.sign.Current());
    for (int i = laid; i < kLaneGrounds; ++i) {
        if (laneGrounds[i]) laneGrounds[i]->object->SetActive(false);
    }
}

// A sign on the floor stands round a hero in it, so that it is drawn under the heroes: its red over her would
// hide what she looks like.
void DizuzEclipse::HoldSign(Ref<Warning>& sign, Vec2 at, Vec2 size, bool onTheFloor) {
    headlong::HoldSign(sign,
                       {.parent = object, .size = size, .snap = false, .at = at, .underHeroes = onTheFloor});
    ShineThroughTheDark(sign);
}

void DizuzEclipse::DropSign(Ref<Warning>& sign) {
    headlong::DropSign(sign, *object);
}

// ---- The attack cycle ----

void DizuzEclipse::Jump(float x, float speed) {
    slashDue = false;
    JumpToX(x, speed);
    state = &DizuzEclipse::State_EclipseJump;
}

void DizuzEclipse::MidAirSlashJump() {
    Jump(Middle(), 13);
    flags.midAirBeam = true;
    queuedAction = &DizuzEclipse::Action_Wait;
}

void DizuzEclipse::Approach() {
    if (Healthy()) {
        if (!targetPlayer) return;
        JumpToPlayer(Random::Float(7, 14));
        state = &DizuzEclipse::State_EclipseJump;
    } else {
        TPToPlayer();
    }
}

void DizuzEclipse::StartCloakUnlessFading() {
    if (!cloaking) ActivateCloak();
}

void DizuzEclipse::State_EclipseChooseAttack() {
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped()) return;
    FormPhysics();
    if (health < startHealth * 0.5f) reactionTimeMultiplier = kWornReaction;
    if (targetPlayer && (targetPlayer->IsKOd() || targetPlayer->IsKOdRecoverablyOrRecovering())) return;
    RunAttackStep();
}

void DizuzEclipse::RunAttackStep() {
    switch (attackId) {
        case Attack::CloakedStrike:
        case Attack::SecondStrike: CloakedStrike(); break;
        case Attack::MidAirSlash:
        case Attack::Shadows: CloneRoutine(); break;
        case Attack::Dive: BoostRoutine(); break;
    }
}

void DizuzEclipse::EnterStep(Attack routine, SubAttack step, std::optional<float> wait, HXObjectState pause) {
    attackId = routine;
    subAttackId = step;
    if (wait) timers.wait = *wait;
    if (pause) state = pause;
}

DizuzEclipse::SubAttack DizuzEclipse::FirstStep(Attack routine) {
    switch (routine) {
        case Attack::CloakedStrike:
        case Attack::SecondStrike: return SubAttack::Approach;
        case Attack::MidAirSlash:
        case Attack::Shadows: return SubAttack::SlashJump;
        case Attack::Dive: return SubAttack::Climb;
    }
    return SubAttack::Approach;
}

void DizuzEclipse::BeginRoutine(Attack routine) {
    EnterStep(routine, FirstStep(routine));
}

namespace {

DizuzEclipse::Attack After(DizuzEclipse::Attack routine) {
    using enum DizuzEclipse::Attack;
    switch (routine) {
        case CloakedStrike: return MidAirSlash;
        case MidAirSlash: return SecondStrike;
        case SecondStrike: return Shadows;
        case Shadows: return Dive;
        case Dive: return CloakedStrike;
    }
    return CloakedStrike;
}

}  // namespace

void DizuzEclipse::CloakedStrike() {
    switch (subAttackId) {
        case SubAttack::Approach:
            if (!cloaked) {
                StartCloakUnlessFading();
                return;
            }
            Approach();
            queuedAction = &DizuzEclipse::Action_Wait;
            EnterStep(attackId, SubAttack::Slash, 0.2f);
            break;
        case SubAttack::Slash:
            if (targetPlayer) FaceX(targetPlayer->position.x);
            if (animator) animator->Play("AttackGround1");
            slashDue = true;
            HXAudio::PlaySfx(sfxSwordProjectile);
            // As often as not she closes in once more before the slash from the floor.
            EnterStep(attackId,
                      Random::Int(1, 3) == 1 ? SubAttack::ApproachAgain : SubAttack::SlashFromTheFloor,
                      kSlashPause, &DizuzEclipse::State_EclipseWaitTimed);
            break;
        case SubAttack::ApproachAgain:
            Approach();
            queuedAction = &DizuzEclipse::State_EclipseChooseAttack;
            if (lighting) lighting->underlayColor = SetColorA(underlayColour, kApproachUnderlay);
            EnterStep(attackId, SubAttack::SlashFromTheFloor);
            break;
        case SubAttack::SlashFromTheFloor:
            DeactivateCloak();
            KillClones();
            // The slash from the floor leads into the next routine's first step; should the clip of her last
            // slash hand back before it, the next routine takes up at its closing slash.
            EnterStep(After(attackId), SubAttack::ClosingSlash, 0.35f, &DizuzEclipse::State_GroundAttack1);
            break;
        default: break;
    }
}

void DizuzEclipse::CloneRoutine() {
    const float m = reactionTimeMultiplier;
    switch (subAttackId) {
        case SubAttack::SlashJump:
            MidAirSlashJump();
            if (attackId == Attack::MidAirSlash) {
                EnterStep(Attack::SecondStrike, SubAttack::Approach, 0.1f * m);
            } else {
                EnterStep(attackId, SubAttack::ShadowLeap, 0.3f * m);
            }
            break;
        case SubAttack::ShadowLeap:
            Jump(Middle(), 13);
            flags.startShadowClone = true;
            EnterStep(attackId, SubAttack::ShadowPause);
            break;
        case SubAttack::ShadowPause:
            EnterStep(attackId, SubAttack::ClosingSlash, 0.5f, &DizuzEclipse::State_EclipseWaitTimed);
            break;
        case SubAttack::ClosingSlash:
            MidAirSlashJump();
            // Healthy, she goes back to her first cloaked strike; worn to half, on to the routine after.
            {
                const Attack next = health > startHealth * 0.5f ? Attack::CloakedStrike : After(attackId);
                EnterStep(next, FirstStep(next), 0.5f * m);
            }
            break;
        default: break;
    }
}

void DizuzEclipse::BoostRoutine() {
    const float high = minX + 0.9f * (maxX - minX);
    switch (subAttackId) {
        case SubAttack::Climb:
            if (!cloaked) {
                StartCloakUnlessFading();
                return;
            }
            Jump(high, 15);
            queuedAction = &DizuzEclipse::Action_Wait;
            EnterStep(Attack::Dive, SubAttack::DiveLeap, 0.2f);
            if (!sheScream) {
                PlayVoice(vaBoostCharge);
                sheScream = true;
                timers.scream = 1;
            }
            break;
        case SubAttack::DiveLeap:
            Jump(high, 20);
            EnterStep(Attack::Dive, SubAttack::RiseOut);
            flags.boost = true;
            break;
        case SubAttack::RiseOut:
            MidAirSlashJump();
            EnterStep(Attack::CloakedStrike, SubAttack::Approach, 0.1f);
            break;
        default: break;
    }
}

void DizuzEclipse::State_EclipseWaitTimed() {
    velocity.x = 0;
    groundVel = 0;
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped()) return;
    FormPhysics();
    float& wait = timers.wait;
    wait -= HXStage::deltaTime / kSecond;
    if (wait <= 0) state = &DizuzEclipse::State_EclipseChooseAttack;
}

void DizuzEclipse::State_EclipseWait() {
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped()) return;
    velocity.x = 0;
    groundVel = 0;
    FormPhysics();
}

void DizuzEclipse::Action_Wait() {
    state = &DizuzEclipse::State_EclipseWaitTimed;
}

void DizuzEclipse::ExecuteQueuedAction() {
    const HXObjectState action = queuedAction;
    queuedAction = nullptr;
    action.Run(*this);
}

void DizuzEclipse::Action_FinishAttack() {
    if (Stopped()) return;
    if (animator) animator->Play("Default");
    velocity.x = 0;
    groundVel = 0;
    state = &DizuzEclipse::State_EclipseChooseAttack;
    KillClones();
}

void DizuzEclipse::Action_FinishAttackAir2() {
    KillClones();
    if (Stopped()) return;
    if (animator) animator->Play("Jumping");
    if (state == &DizuzEclipse::State_ShadowClones4) state = &DizuzEclipse::State_EclipseChooseAttack;
}

// ---- The leap ----

void DizuzEclipse::State_EclipseJump() {
    ShaderUpdate();
    FormPhysics();
    if (!flags.checkpoint && velocity.y < 8) {
        if (setCheckpoint && checkpoint) {
            // What the checkpoint carries stands up on a restart there too, though the restart set it
            // already.
            checkpoint->object->SetActive(true);
            if (StageCheckpoint::checkpointPos.x != checkpoint->object->Position().x) {
                checkpoint->startOfStageCheck = -1;
                checkpoint->Set_Checkpoint();
            }
        }
        flags.checkpoint = true;
    }
    if (!flags.jump && velocity.y < 4) {
        if (animator) animator->Play("Jumping");
        flags.jump = true;
        if (flags.midAirBeam) {
            InteractWithObjects();
            if (Stopped()) return;
            if (targetPlayer) FaceX(targetPlayer->position.x);
            flags.midAirBeam = false;
            if (animator) animator->Play("AttackAir2");
            slashDue = true;
            HXAudio::PlaySfx(sfxSwordProjectile);
            leapVelocity = velocity;
            velocity = {};
            state = &DizuzEclipse::State_SlashFromTheTop;
        }
        if (flags.startShadowClone) {
            InteractWithObjects();
            if (Stopped()) return;
            if (animator) animator->Play("Jumping");
            state = &DizuzEclipse::State_ShadowClone1;
            ActivateCloak();
            flags.startShadowClone = false;
        }
        if (flags.boost) StartDive();
        if (flags.resetCollision) {
            terrainCollision = true;
            flags.resetCollision = false;
        }
    }
    if (state == &DizuzEclipse::State_EclipseJump && onGround && velocity.y <= 0) {
        velocity.x = 0;
        groundVel = 0;
        if (animator) animator->Play("Default");
        queuedAction.Run(*this);
    }
}

// Her blade leaves from where its sign was laid, and a hero who leaps at her as she hangs there can strike
// her.
void DizuzEclipse::State_SlashFromTheTop() {
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped()) return;
    const bool winding =
        animator && (animator->StateName() == "AttackAir2" || animator->RequestedStateName() == "AttackAir2");
    if (slashDue && winding) return;
    velocity = leapVelocity;
    state = &DizuzEclipse::State_EclipseJump;
}

// ---- The ground slash and the volleys ----

void DizuzEclipse::State_GroundAttack1() {
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped()) return;
    if (cloaking && cloakState == Cloak_Off_1) {
        if (targetPlayer) FaceX(targetPlayer->position.x);
        return;
    }
    float& wait = timers.wait;
    wait -= HXStage::deltaTime / kSecond;
    if (wait > 0) return;
    if (animator) animator->Play("AttackGround1");
    slashDue = true;
    HXAudio::PlaySfx(sfxSwordProjectile);
    EnterStep(attackId, FirstStep(attackId), {}, &DizuzEclipse::State_EclipseWait);
}

void DizuzEclipse::Action_SpawnBeam1() {
    Volley(0, 180, false);
}

void DizuzEclipse::Action_SpawnBeamAir2() {
    Volley(315, 225, true);
}

void DizuzEclipse::Volley(float rightAngle, float leftAngle, bool fromAbove) {
    slashDue = false;
    for (Ref<Warning>& sign : slashSigns) DropSign(sign);
    SlashProjectile(position, 16, 0, direction == FACING_RIGHT ? rightAngle : leftAngle);
    for (const Ref<DizuzShadowClone>& clone : clones) {
        if (!clone) continue;
        const bool above = clone->position.y > start.y + kHighSplit;
        const bool below = clone->position.y < start.y + kHighSplit;
        if (fromAbove ? !above : !below) continue;
        SlashProjectile(clone->position, 16, 0, clone->direction == FACING_RIGHT ? rightAngle : leftAngle);
    }
    KillClones();
}

void DizuzEclipse::SlashProjectile(Vec2 basePos, float xOffset, float yOffset, float projectileAngle) {
    const float c = CosDeg(angle);
    const float s = SinDeg(angle);
    const Vec2 at{basePos.x + c * xOffset + s * yOffset, basePos.y + c * yOffset + s * xOffset};
    const Vec2 velocity = Direction(projectileAngle) * kBladeSpeed;
    const Ref<ProjectileBasic> blade = SpawnShot({.at = at,
                                                  .velocity = velocity,
                                                  .angle = projectileAngle,
                                                  .look = slashProjectileAnimator,
                                                  .owner = this,
                                                  .faction = faction,
                                                  .ignoreTerrain = true,
                                                  .graceTicks = TicksToClear(basePos, at, velocity)});
    if (blade) blade->activationRange = {640, 640};
    SignBladeFlight(at, projectileAngle, blade);
}

// A blade leaves a little to the right of who slashes, whichever way it flies, and so flies back through her,
// and through a hero against her, when it flies left: it touches no one until it is past where its sign
// begins, which is clear of her body, so that a hero who stands against her to strike is not cut by a blade
// unsigned.
float DizuzEclipse::TicksToClear(Vec2 from, Vec2 spawn, Vec2 velocity) {
    const float across = Abs(velocity.x);
    if (across < 1) return kBladeGrace;
    const float s = velocity.x >= 0 ? 1.0f : -1.0f;
    const float clear = Abs(velocity.y) < 0.1f ? kLaneClear : kBodyClear;
    const float way = clear + kBladeHalf + kHeroHalf - s * (spawn.x - from.x);
    // A shot first touches on the tick after its grace runs out.
    return Max(std::ceil(way / across) - 1, kBladeGrace);
}

void DizuzEclipse::GhostSlashes() {
    if (!slashProjectileAnimator) return;
    const int bladeClass = StageRegistry::FindObjectType(typeid(ProjectileBasic));
    if (bladeClass < 0) return;
    for (ProjectileBasic& blade : StageRegistry::ForEach<ProjectileBasic>(bladeClass)) {
        const Ref<Animator> look = blade.object->Get<Animator>();
        const Ref<SpriteRenderer> drawn = blade.object->Get<SpriteRenderer>();
        if (!look || !drawn || look->Controller() != slashProjectileAnimator) continue;
        const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(*drawn, Vec2(drawn->object->Position()));
        if (ghost) ghost->SetUp(drawn->sprite, kGhostColour, Color{0, 0, 0, 0}, 0.2f, 1);
    }
}

// ---- The cloak ----

// The cloak darkens the scene and turns her into a wavering figure that shines through the dark. Fading in,
// her sprites vanish into her silhouette, which then thins to show her distorted and lit; fading out, the
// silhouette thickens over her, and her plain sprites come back out of it.
void DizuzEclipse::ActivateCloak() {
    if (cloaked) return;
    SetCloakInstant(false);
    if (HXLighting::current) HXLighting::current->FadeLightingIn(kCloakFadeSeconds);
    if (lighting) {
        lighting->underlay = true;
        lighting->underlayColor = SetColorA(underlayColour, 1);
    }
    cloaking = true;
    cloakAmount = 0;
    cloakState = Cloak_On_1;
    // A crouch as she cloaks, where her clips have one; asked of clips without, it would drop a pending clip.
    if (onGround && animator && animator->HasState("CrouchFlat")) animator->Play("CrouchFlat");
    HXAudio::PlaySfx(sfxCloak);
}

void DizuzEclipse::DeactivateCloak() {
    if (!cloaked) return;
    SetCloakInstant(true);
    if (HXLighting::current) HXLighting::current->FadeLightingOut(kCloakFadeSeconds);
    cloaking = true;
    cloakAmount = 0;
    cloakState = Cloak_Off_1;
    HXAudio::PlaySfx(sfxDecloak);
}

void DizuzEclipse::SetCloakInstant(bool on) {
    cloakAmount = 0;
    cloakState = Cloak_Idle;
    if (HXLighting::current) {
        if (on) {
            HXLighting::current->FadeLightingIn(kInstantFadeSeconds);
        } else {
            HXLighting::current->FadeLightingOut(kInstantFadeSeconds);
        }
    }
    if (!lighting) return;
    lighting->underlay = on;
    lighting->underlayColor = SetColorA(underlayColour, on ? 0 : 1);
    lighting->SetSpriteColour(kWhite);
    lighting->lit = on;
    lighting->distort = on;
    lighting->ForceUpdate();
}

void DizuzEclipse::StepCloak() {
    if (cloakState == Cloak_Idle) return;
    // The second phase of the fade in counts down, as the silhouette thins away over her lit figure.
    const float step = HXStage::deltaTime / kCloakTicks;
    cloakAmount = Clamp(cloakAmount + (cloakState == Cloak_On_2 ? -step : step), 0.0f, 1.0f);
    const float t = cloakAmount;
    switch (cloakState) {
        case Cloak_On_1:
            lighting->SetSpriteColour(Lerp(kWhite, kClear, t));
            if (t < 1) break;
            cloakState = Cloak_On_2;
            lighting->distort = true;
            lighting->lit = true;
            break;
        case Cloak_On_2:
            lighting->underlayColor = SetColorA(underlayColour, t);
            lighting->SetSpriteColour(kWhite);
            if (t > 0) break;
            cloakState = Cloak_Idle;
            cloaked = true;
            cloaking = false;
            break;
        case Cloak_Off_1:
            lighting->underlayColor = SetColorA(underlayColour, t);
            lighting->SetSpriteColour(kWhite);
            if (t < 1) break;
            lighting->lit = false;
            lighting->distort = false;
            lighting->SetSpriteColour(kClear);
            cloakAmount = 0;
            cloakState = Cloak_Off_2;
            break;
        case Cloak_Off_2:
            lighting->SetSpriteColour(Lerp(kClear, kWhite, t));
            if (t < 1) break;
            cloakState = Cloak_Idle;
            lighting->underlay = false;
            cloaked = false;
            cloaking = false;
            break;
        case Cloak_Idle: break;
    }
}

void DizuzEclipse::ShaderUpdate() {
    if (cloaked) return;
    BossBase::ShaderUpdate();
}

// ---- The teleport chain ----

void DizuzEclipse::TPToPlayer() {
    slashDue = false;
    timers.tp = 0;
    const float heroX = targetPlayer ? targetPlayer->position.x : position.x;
    if (tpCount == kHops - 1) {
        position.x =
            heroX + static_cast<float>(heroX >= position.x ? Random::Int(50, 150) : Random::Int(-150, -50));
        position.y = start.y;
        state = &DizuzEclipse::State_TPFinal;
    } else {
        const float k = static_cast<float>(Random::Int(100, 250));
        position.x += heroX > position.x ? k : -k;
        position.y = Random::Float(start.y, start.y + 200);
        state = &DizuzEclipse::State_TP;
    }
    position.x = Clamp(position.x, minX, maxX);
    velocity = {};
    tpCount += 1;
    HXAudio::PlaySfx(sfxDecloak);
    UpdateTransform();
    const Ref<DizuzShadowClone> decoy = DizuzShadowClone::Spawn(position);
    if (!decoy) return;
    decoy->dizuz = this;
    decoy->Activate(position, position);
    decoy->direction = direction;
    decoy->Play("Rolling");
    clones.push_back(decoy);
}

void DizuzEclipse::State_TP() {
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped()) return;
    float& tp = timers.tp;
    tp += HXStage::deltaTime / kSecond;
    if (tp > kHopEvery) TPToPlayer();
}

void DizuzEclipse::State_TPFinal() {
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped()) return;
    float& tp = timers.tp;
    tp += HXStage::deltaTime / kSecond;
    if (tp <= kHopEvery) return;
    tpCount = 0;
    KillClones();
    queuedAction.Run(*this);
}

// ---- The shadows ----

Vec2 DizuzEclipse::CloneSlot(int i) const {
    // Upper left, upper right, lower right, lower left: the form never starts on the last.
    const float x = i == 0 || i == 3 ? minX + kSlotsIn : maxX - kSlotsIn;
    const float y = i < 2 ? start.y + kSlotHigh : start.y;
    return Vec2{x, y} + cloneOffsets[i];
}

void DizuzEclipse::Action_ShuffleCloneOffsets() {
    for (Vec2& offset : cloneOffsets)
        offset = {static_cast<float>(Random::Int(-40, 40)), static_cast<float>(Random::Int(0, 40))};
}

void DizuzEclipse::KillClones() {
    for (const Ref<DizuzShadowClone>& clone : clones) {
        if (clone) clone->killThis = true;
    }
    if (dbClone) dbClone->killThis = true;
}

void DizuzEclipse::State_ShadowClone1() {
    velocity = {};
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped() || !cloaked) return;
    Action_StartShadowClones();
    HXAudio::PlaySfx(sfxCloak);
    state = &DizuzEclipse::State_ShadowClone2;
}

void DizuzEclipse::Action_StartShadowClones() {
    cloneMoveTime = kSpreadSpeed / reactionTimeMultiplier;
    cloneSwapCount = 0;
    const int mine = Random::Int(0, 3);
    timers.move = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == mine) {
            fromPos = position;
            toPos = CloneSlot(i);
            clonePosId = mine;
            continue;
        }
        const Ref<DizuzShadowClone> clone = DizuzShadowClone::Spawn(position);
        if (!clone) continue;
        clone->dizuz = this;
        clone->Activate(position, CloneSlot(i));
        clone->Play("Jumping_Loop");
        clone->clonePosId = i;
        clones.push_back(clone);
    }
}

void DizuzEclipse::State_ShadowClone2() {
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped()) return;
    if (targetPlayer) FaceX(targetPlayer->position.x);
    float& move = timers.move;
    const float length = Distance(fromPos, toPos);
    move = length > 0 ? Min(move + HXStage::deltaTime / kSecond * (cloneMoveTime / length), 1.0f) : 1.0f;
    position = fromPos + (toPos - fromPos) * move;
    if (move < 1) return;
    if (cloneSwapCount < 3) {
        Action_SwapClones();
        return;
    }
    cloneSwapCount = 0;
    state = &DizuzEclipse::State_ShadowClone3;
    timers.wait = reactionTimeMultiplier;
    for (const Ref<DizuzShadowClone>& clone : clones) {
        if (!clone) continue;
        clone->SetWeakpointEnabled(true);
        clone->SetTransparency(0.4f);
    }
}

void DizuzEclipse::Action_SwapClones() {
    HXAudio::PlaySfx(sfxDecloak);
    timers.move = 0;
    cloneSwapCount += 1;
    cloneMoveTime = kSwapSpeed / reactionTimeMultiplier;
    std::array<int, 4> p{0, 1, 2, 3};
    for (int i = 3; i > 0; --i) std::swap(p[i], p[Random::Int(0, i + 1)]);
    for (int i = 0; i < 4; ++i) {
        if (clonePosId == i) {
            fromPos = position;
            toPos = CloneSlot(p[i]);
            clonePosId = p[i];
            continue;
        }
        Ref<DizuzShadowClone> found;
        for (const Ref<DizuzShadowClone>& clone : clones) {
            if (clone && clone->clonePosId == i) found = clone;
        }
        if (!found) continue;
        found->Activate(found->position, CloneSlot(p[i]));
        found->clonePosId = p[i];
    }
}

void DizuzEclipse::State_ShadowClone3() {
    InteractWithObjects();
    ShaderUpdate();
    if (Stopped()) return;
    float& wait = timers.wait;
    wait -= HXStage::deltaTime / kSecond;
    if (wait > 0) return;
    HXAudio::PlaySfx(sfxSwordProjectile);
    const auto slash = [&](float y) { return y >= start.y + 20 ? "AttackAir2" : "AttackGround1"; };
    if (animator) animator->Play(slash(position.y));
    slashDue = true;
    for (const Ref<DizuzShadowClone>& clone : clones) {
        if (clone) clone->Play(slash(clone->position.y));
    }
    DeactivateCloak();
    state = &DizuzEclipse::State_ShadowClones4;
}

void DizuzEclipse::State_ShadowClones4() {
    InteractWithObjects();
    ShaderUpdate();
}

void DizuzEclipse::Action_DBGhost() {
    if (Stopped()) return;
    const Ref<DizuzShadowClone> preview = DizuzShadowClone::Spawn(position);
    if (!preview) return;
    preview->dizuz = this;
    preview->Activate(position, position - Vec2{0, 600});
    preview->Play("Rolling");
    preview->trackPlayer = true;
    if (dbClone) dbClone->killThis = true;
    dbClone = preview;
}

// ---- The dragon dive ----

void DizuzEclipse::StartDive() {
    flags.boost = false;
    state = &DizuzEclipse::State_Boost1;
    if (animator) animator->Play("Rolling");
    DeactivateCloak();
    timers.sparkle = 0;
    timers.wait = 0;
    HXAudio::PlaySfx(sfxBoostStart);
    if (lighting) lighting->Action_FlashRed();
    if (!cutsceneMode && targetPlayer) position = targetPlayer->position + Vec2{0, kDiveOver};
    velocity = {};
    UpdateTransform();
    Action_DBGhost();
    if (dbWarn) {
        dbWarn->color.a = 0;
        dbWarn->object->SetPosition({position.x, position.y - 40, 0});
        dbWarn->object->SetActive(true);
    }
}

void DizuzEclipse::State_Boost1() {
    ShaderUpdate();
    float& sparkle = timers.sparkle;
    float& wait = timers.wait;
    sparkle += HXStage::deltaTime;
    wait += HXStage::deltaTime / kSecond;
    if (Remainder(sparkle, 4) < 1)
        Sparkle::Spawn(position + Vec2{Random::Float(-24, 24), Random::Float(-24, 24)});
    if (dbWarn) {
        const float t = Clamp(2 * wait, 0.0f, 1.0f);
        const Vec3 scale = dbWarn->object->LocalScale();
        dbWarn->object->SetLocalScale({scale.x, 10 + (0.5f - 10) * t, scale.z});
        dbWarn->color.a = 2 * wait;
    }
    if (wait < kDiveAimFor && targetPlayer) position.x = targetPlayer->position.x;
    if (wait > kDiveWindUp) Strike();
}

void DizuzEclipse::Strike() {
    state = &DizuzEclipse::State_Boost1_2;
    if (dbWarn) dbWarn->object->SetActive(false);
    if (dbWarn2) {
        if (dbWarn) dbWarn2->object->SetPosition(dbWarn->object->Position());
        dbWarn2->object->SetActive(true);
    }
    didHitPlayer = false;
    velocity = {0, -18};
    direction = FACING_RIGHT;
    angle = 270;
    if (targetPlayer && targetPlayer->position.x > position.x - kStrikeReach &&
        targetPlayer->position.x < position.x + kStrikeReach && targetPlayer->guardTime <= 15 &&
        targetPlayer->invincibilityTime <= 0) {
        didHitPlayer = true;
        targetPlayer->Hold(HXPlayer::HoldFor::Catch);
        targetPlayer->position.x = position.x;
    }
    terrainCollision = false;
    BlackOut();
    timers.wait = 0;
    // Each strike sprays its own leaves.
    timers.fwoosh = 0;
    timers.fwooshPetals = 0;
    if (animator) animator->Play("DragonBoost");
    gscrSlowdownOnBoostAttack = GameSpeed::SetRequestGameSpeedChange(
        this, kStrikeSlowdown, didHitPlayer ? kStrikeHeldTicks : kStrikeMissedTicks,
        GameSpeedChangeRequest::GameSpeedChangePriority_Medium);
    HXAudio::PlaySfx(didHitPlayer ? sfxBoostHit : sfxBoostMiss);
    HXAudio::PlaySfx(didHitPlayer ? sfxBoostHit2 : sfxBoostMiss2);
    HXAudio::PlaySfx(sfxBoostLaunch);
}

void DizuzEclipse::State_Boost1_2() {
    FormPhysics();
    float& wait = timers.wait;
    wait += HXStage::deltaTime / kSecond;
    KillClones();
    float length = kStrikeMissedTicks / kSecond;
    if (didHitPlayer && targetPlayer) {
        targetPlayer->position.x = position.x;
        float& fwoosh = timers.fwoosh;
        float& bursts = timers.fwooshPetals;
        fwoosh += HXStage::deltaTime / kSecond;
        if (fwoosh > 0 && bursts < kMaxLeafBursts) {
            bursts += 1;
            LeafBurst();
        }
        length = kStrikeHeldTicks / kSecond;
    }
    if (wait >= length) EndStrike();
}

void DizuzEclipse::EndStrike() {
    if (gscrSlowdownOnBoostAttack) GameSpeed::ResetRequestGameSpeedChange(gscrSlowdownOnBoostAttack);
    gscrSlowdownOnBoostAttack = nullptr;
    LiftTheBlackOut();
    if (dbWarn2) dbWarn2->object->SetActive(false);
    state = &DizuzEclipse::State_Boost1_3;
    ScreenShake(10);
    if (didHitPlayer && targetPlayer) {
        didHitPlayer = false;
        targetPlayer->ReleaseIntoAir();
        PendingHurt{.damage = kStrikeDamage, .rule = PendingHurt::ADD}.On(*targetPlayer,
                                                                          HurtSource::Holding(*this));
    }
    if (cutsceneMode) activationMode = NEVER_ACTIVE;
}

// The screen goes black and the scene's light off: only her silhouette, the hero's and the markers remain.
void DizuzEclipse::BlackOut() {
    if (HXLighting::current) HXLighting::current->FadeLightingOut(0);
    if (!lighting) return;
    if (lighting->screenDark) lighting->screenDark->color = {0, 0, 0, 1};
    lighting->underlay = true;
    lighting->underlayColor = SetColorA(underlayColour, 1);
    lighting->SetSpriteColour(kClear);
    lighting->SetSpritesActive(false);
    lighting->SetPlayerOutline(targetPlayer.Get());
}

void DizuzEclipse::LiftTheBlackOut() {
    if (!lighting) return;
    lighting->SetPlayerNormal(targetPlayer.Get());
    lighting->SetSpriteColour(kWhite);
    lighting->underlay = false;
    lighting->SetSpritesActive(true);
    if (lighting->screenDark) lighting->screenDark->color = {0, 0, 0, 0};
}

void DizuzEclipse::LeafBurst() {
    if (!targetPlayer) return;
    for (int k = 0; k < 3; ++k) {
        const float b = static_cast<float>(Random::Int(80, 90)) / 20;
        const float a = 90 + static_cast<float>(Random::Int(-60, 60));
        const Vec2 way = Direction(a);
        const Ref<FallingLeaf> leaf = FallingLeaf::Spawn(targetPlayer->position + way * 12.0f);
        if (!leaf) continue;
        leaf->floatingSpeed = way * (b + 0.25f * static_cast<float>(k)) + Vec2{0, 2};
        leaf->leafSprite = leafSprite;
        leaf->hardSlow = true;
        leaf->leafColor = SetColorA(underlayColour, 1);
        if (const Ref<SpriteRenderer> drawn = leaf->object->Get<SpriteRenderer>(); drawn && lighting) {
            drawn->sortingOrder = 2;
            drawn->material = lighting->underlayMat;
        }
        leaf->duration = Random::Float(40, 50);
    }
}

void DizuzEclipse::State_Boost1_3() {
    FormPhysics();
    ShaderUpdate();
    velocity.y = -kPlungeSpeed;
    if (position.y > start.y + activationYOffset) return;
    angle = 0;
    Jump(Middle(), 25);
    flags.midAirBeam = true;
    queuedAction = &DizuzEclipse::Action_Wait;
    timers.wait = 0.5f;
    flags.resetCollision = true;
}

// ---- A shadow ----

void DizuzShadowClone::Begin() {
    StageObject::Begin();
    sprite = object->Get<SpriteRenderer>();
}

void DizuzShadowClone::ObjectCreated() {
    StageObject::ObjectCreated();
    trackPlayer = false;
    killThis = false;
    progress = 0;
    timer = 0;
    dizuz = nullptr;
    activationMode = ALWAYS_ACTIVE;
    SetTransparency(0.25f);
}

void DizuzShadowClone::Activate(Vec2 from, Vec2 to) {
    startPos = from;
    endPos = to;
    progress = 0;
    position = from;
    SetWeakpointEnabled(false);
    state = &DizuzShadowClone::State_Moving;
}

void DizuzShadowClone::Die() {
    Leave();
    timer = 0.5f;
    state = &DizuzShadowClone::State_Death;
}

void DizuzShadowClone::Play(const char* clip) {
    if (const Ref<Animator> clips = object->Get<Animator>()) clips->Play(clip);
}

void DizuzShadowClone::SetTransparency(float a) {
    if (sprite) sprite->color.a = a;
}

void DizuzShadowClone::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    state.Run(*this);
    if (state != &DizuzShadowClone::State_Death && DamageCheck() == KILLED) {
        HXAudio::PlaySfx(sfxBreak);
        Leave();
        timer = 0.25f;
        activationMode = ALWAYS_ACTIVE;
        invincibility = 20000;
        state = &DizuzShadowClone::State_Death;
    }
    if (trackPlayer && dizuz && dizuz->targetPlayer) position.x = dizuz->targetPlayer->position.x;
    object->SetLocalScale({direction == FACING_RIGHT ? 1.0f : -1.0f, 1, 1});
    if (dizuz && dizuz->health <= 0) killThis = true;
    if (killThis && state != &DizuzShadowClone::State_Death) {
        Leave();
        timer = Min(timer > 0 ? timer : 0.25f, 0.25f);
        state = &DizuzShadowClone::State_Death;
    }
    killThis = false;
    UpdateTransform();
}

void DizuzShadowClone::Leave() {
    if (dizuz) std::erase(dizuz->clones, Ref<DizuzShadowClone>(this));
}

void DizuzShadowClone::State_Moving() {
    const float length = Distance(startPos, endPos);
    const float speed = dizuz ? dizuz->cloneMoveTime : DizuzEclipse::kSpreadSpeed;
    progress =
        length > 0 ? Clamp(progress + HXStage::deltaTime / kSecond * (speed / length), 0.0f, 1.0f) : 1.0f;
    position = startPos + (endPos - startPos) * progress;
    if (progress >= 1) state = &DizuzShadowClone::State_Idle;
}

void DizuzShadowClone::State_Idle() {
    if (dizuz && dizuz->targetPlayer)
        direction = dizuz->targetPlayer->position.x < position.x ? FACING_LEFT : FACING_RIGHT;
}

void DizuzShadowClone::State_Death() {
    timer -= HXStage::deltaTime / kSecond;
    SetTransparency(Max(timer, 0.0f) * 0.5f);
    if (timer > 0) return;
    Play("Default");
    activationMode = NEVER_ACTIVE;
}

}  // namespace headlong
