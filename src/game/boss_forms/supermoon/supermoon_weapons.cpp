#include "game/boss_forms/supermoon/supermoon_weapons.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/boss_forms/supermoon/dizuz_supermoon.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/charge_particle.hpp"
#include "game/items/projectiles/shot_shield.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Vec2 kAimSign{96, 12};    ///< A sign lying under the place a sword aims at,
constexpr Vec2 kKnifeSign{64, 12};  ///< or a knife,
constexpr float kUnderFeet = 26;    ///< this far under the middle of a hero standing there.
constexpr float kHeroHead = 58;     ///< Over the floor, of a hero standing on it,
constexpr float kLeapHead = 200;    ///< or leaping there, up to which her beam's sign stands.
constexpr float kHeroHalfWidth = 12;
constexpr float kFarAway = 4000;  ///< Along a knife's flight, past any arena.

float Seconds() {
    return HXStage::deltaTime / HXStage::kTicksPerSecond;
}

/// Degrees from `from` toward `to` the shorter way, by at most `step`.
float TurnToward(float from, float to, float step) {
    float diff = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    if (std::fabs(diff) <= step) return to;
    return from + (diff > 0 ? step : -step);
}

/// Degrees between two directions, 0 to 180.
float UnsignedAngle(Vec2 a, Vec2 b) {
    const float lengths = Length(a) * Length(b);
    if (lengths <= 0) return 0;
    return std::acos(Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) / kDegToRad;
}

/// The stretch of floor, its left and right ends, over which a blow along `along` from `from`, `halfWidth` to
/// either side of that line, meets a hero there between `nearest` and `farthest` along its way: from where it
/// has sunk to her head, `headHeight` over the floor, to where it goes into the floor, widened by half of
/// her. None when it never comes down so low.
std::optional<Vec2> StretchOfFloor(Vec2 from, Vec2 along, float nearest, float farthest, float halfWidth,
                                   float floorY, float headHeight = kHeroHead) {
    const float head = floorY + headHeight + halfWidth;
    const float feet = floorY - halfWidth;
    if (std::fabs(along.y) < 1e-4f) {
        if (from.y > head || from.y < feet) return std::nullopt;
    } else {
        const float toHead = (head - from.y) / along.y;
        const float toFeet = (feet - from.y) / along.y;
        nearest = Max(nearest, Min(toHead, toFeet));
        farthest = Min(farthest, Max(toHead, toFeet));
    }
    if (nearest > farthest) return std::nullopt;
    const float a = from.x + along.x * nearest;
    const float b = from.x + along.x * farthest;
    const float reach = kHeroHalfWidth + halfWidth;
    return Vec2(Min(a, b) - reach, Max(a, b) + reach);
}

/// A sign standing on the floor over `stretch`, under the feet of a hero who stands in it, no narrower than
/// `least` and as high.
AttackWarning FloorSign(Ref<Object> parent, Vec2 stretch, float floorY, Vec2 least) {
    return {.parent = parent,
            .size = {Max(stretch.y - stretch.x, least.x), least.y},
            .snap = false,
            .at = Vec2((stretch.x + stretch.y) / 2, floorY + least.y / 2)};
}

void GhostOf(const SpriteRenderer& sprite, Color end, float grow) {
    const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(sprite, sprite.object->Position());
    if (!ghost) return;
    if (sprite.drawMode != DrawMode::Simple) {
        ghost->sprite->drawMode = sprite.drawMode;
        ghost->sprite->size = sprite.size;
    }
    ghost->SetUp(sprite.sprite, kSupermoonYellow, end, 0.5f, grow);
}

}  // namespace

// The cannon.

DESCRIBE_CLASS(SupermoonCannon, HXBaseObject) {
    FIELDS(rotationSpeed, hbAttack, sfxOpen, sfxCharge, sfxFire);
    EVENTS(CannonActivated, OpenClip);
}

void SupermoonCannon::CheckContent(const Node& where) const {
    HXBaseObject::CheckContent(where);
    const Ref<Animator> own = object->Get<Animator>();
    if (!own)
        return where.Report(
            "the cannon needs an animator with \"Idle\", \"FadeIn\", \"Charge\" and \"Fire\"");
    for (const char* clip : {"Idle", "FadeIn", "Charge", "Fire"}) {
        if (!own->HasState(clip)) where.Report(std::string("the cannon's animator lacks \"") + clip + "\"");
    }
    const auto& clips = own->Controller();
    const int fadeIn = clips ? clips->FindState("FadeIn") : -1;
    const bool calls =
        fadeIn >= 0 && std::ranges::any_of(clips->states[fadeIn].events,
                                           [](const ClipEvent& e) { return e.method == "CannonActivated"; });
    if (!calls)
        where.Report("its \"FadeIn\" must call `CannonActivated`, or the Supermoon waits for it for ever");
}

void SupermoonCannon::Begin() {
    StageObject::Begin();
    anim = object->Get<Animator>();
}

void SupermoonCannon::PrepareForUse() {
    velocity = {};
    damage = false;
    timer = 0;
    sparkTimer = 0;
    state = &SupermoonCannon::State_Idle;
}

void SupermoonCannon::Tick() {
    state.Run(*this);
    if (state != &SupermoonCannon::State_Idle) SignTheBeam();
    if (damage) BeamHit();
}

// From its charge until it goes, the stretch of floor over which its beam comes down through a leaping hero's
// height is signed up to her head, following the barrel as it turns to the hero and held once it holds still
// to fire: straight under her it stands as a column, which a hero who leaps at her glow would leap into.
void SupermoonCannon::SignTheBeam() {
    if (!parent) return;
    const float a = object->Angle() * kDegToRad;
    const Vec2 along = -Vec2(std::cos(a), std::sin(a));
    const float floorY = parent->FloorY();
    const std::optional<Vec2> stretch =
        StretchOfFloor(position, along, -hbAttack.right, -hbAttack.left, hbAttack.top, floorY, kLeapHead);
    if (!stretch) return DropSign(beamSign, *object);
    HoldSign(beamSign, FloorSign(object, *stretch, floorY, {kAimSign.x, kLeapHead}));
}

void SupermoonCannon::Activate() {
    if (activated) return;
    if (anim) anim->Play("FadeIn");
    activated = true;
}

void SupermoonCannon::CannonActivated() {
    if (parent) parent->Cannon_Activated();
}

void SupermoonCannon::OpenClip() {
    HXAudio::PlaySfx(sfxOpen);
}

void SupermoonCannon::StartCharging() {
    state = &SupermoonCannon::State_Charging;
    if (anim) anim->Play("Charge");
    HXAudio::PlaySfx(sfxCharge);
}

void SupermoonCannon::KillCannon() {
    damage = false;
    DropSign(beamSign, *object);
    if (anim) anim->Play("Idle");
    StageRegistry::DestroyStageObject(this);
}

void SupermoonCannon::SpawnChargeParticle(Vec2 at, float radius) {
    const float a = static_cast<float>(Random::Int(0, 359)) * kDegToRad;
    const Vec2 from = at + Vec2(std::cos(a), std::sin(a)) * radius;
    const Ref<ChargeParticle> mote = ChargeParticle::Spawn(from);
    if (!mote) return;
    mote->fromPos = from;
    mote->toPos = at;
    mote->speed = 320;
}

void SupermoonCannon::TurnToTarget(float maxStep) {
    if (!parent || !parent->targetPlayer) return;
    const Quat turn = HXCommon::RotateTowards_Quaternion(object->Position(), parent->targetPlayer->position,
                                                         object->LocalAngle(), maxStep, -180);
    object->SetLocalRotation(turn);
    angle = object->LocalAngle();
}

void SupermoonCannon::MuzzleSpark() {
    const float a = object->Angle() * kDegToRad;
    SpawnChargeParticle(position + Vec2(std::cos(a), std::sin(a)) * -kMuzzle, kSparkRadius);
}

void SupermoonCannon::State_Charging() {
    sparkTimer += Seconds();
    if (sparkTimer >= 0.05f) {
        MuzzleSpark();
        sparkTimer = 0;
    }
    TurnToTarget(HXStage::deltaTime);
    timer += Seconds();
    if (timer < kChargeFor) return;
    state = &SupermoonCannon::State_FirePaused;
    timer = 0;
    if (parent) parent->Action_GhostWhite();
}

void SupermoonCannon::State_FirePaused() {
    timer += Seconds();
    if (timer < 0.5f) sparkTimer = 0;
    if (timer >= 0.5f && sparkTimer == 0) {
        if (anim) anim->Play("Fire");
        damage = true;
        HXAudio::PlaySfx(sfxFire);
        sparkTimer = 0.05f;
    }
    if (timer >= 1) {
        timer = 0;
        state = &SupermoonCannon::State_Firing;
    }
    if (timer < 0.5f) return;
    sparkTimer += Seconds();
    if (sparkTimer < 0.1f) return;
    MuzzleSpark();
    sparkTimer = 0.05f;
    HXCamera::Shake(5);
}

// It holds the aim that its sign has shown since it stopped turning: a beam that went on turning after the
// hero would come down on her where no sign had stood.
void SupermoonCannon::State_Firing() {
    const float a = angle * kDegToRad;
    velocity = Vec2(std::cos(a), std::sin(a)) * -kBeamPush;
    timer += Seconds();
    sparkTimer += Seconds();
    const bool done = timer >= kFireFor;
    if (done) {
        timer = 0;
        state = &SupermoonCannon::State_End;
    }
    if (sparkTimer >= 0.05f) {
        MuzzleSpark();
        sparkTimer = 0;
        HXCamera::Shake(5);
    }
    if (done && parent) parent->Cannon_Finished();
}

// A hero caught in the beam is struck and thrown along it, then spared for her grace to leave it: blows
// again every few ticks would hold her still in it, stunned, for the whole of its three seconds.
void SupermoonCannon::BeamHit() {
    HazardHit{.box = hbAttack, .hurt = {.damage = 1}, .rehitWindow = std::nullopt}.Strike(*this);
}

// The knife.

DESCRIBE_CLASS(SupermoonKnife, HXBaseObject) {
    FIELDS(orbitSpeed, radius, timeToLive, hbTouch, sfxPlace, sfxAim, sfxThrow);
}

void SupermoonKnife::CheckContent(const Node& where) const {
    HXBaseObject::CheckContent(where);
    if (!useRotation) where.Report("a knife turns as it circles: it needs `useRotation`");
    if (object->ChildCount() == 0 || !object->Child(0)->Get<SpriteRenderer>())
        where.Report("a knife's first child must be its aim line, a sprite renderer");
}

void SupermoonKnife::Begin() {
    StageObject::Begin();
    sprite = object->Get<SpriteRenderer>();
    if (object->ChildCount() > 0) warning = object->Child(0)->Get<SpriteRenderer>();
}

void SupermoonKnife::ObjectCreated() {
    state = &SupermoonKnife::State_Idle;
    timer = 0;
    inPosition = false;
    placedOnce = false;
    warned = false;
    fixed = false;
    floorY.reset();
    faction = "Earth";
    timeRemainingToLive = timeToLive;
    if (warning) warning->color = kClear;
}

void SupermoonKnife::Tick() {
    state.Run(*this);
}

void SupermoonKnife::Activate() {
    orbitAngle = 90;
    SetAngle();
    timer = 0;
    state = &SupermoonKnife::State_Intro;
}

void SupermoonKnife::SetAngle() {
    targetAngle =
        90 + 360.0f * static_cast<float>(orbitId) / static_cast<float>(Max(knivesCountInTheLink, 1));
}

Vec2 SupermoonKnife::GetPositionAtAngle(float degrees) const {
    const float a = degrees * kDegToRad;
    return Vec2(std::cos(a), std::sin(a)) * radius;
}

void SupermoonKnife::Face(float degrees) {
    angle = degrees;
    object->SetLocalAngle(angle);
}

void SupermoonKnife::Ghost() {
    if (sprite) GhostOf(*sprite, kSupermoonFade, 2);
}

void SupermoonKnife::StartAiming() {
    state = &SupermoonKnife::State_Aim;
    timer = 0;
    warned = false;
    fixed = false;
    HXAudio::PlaySfx(sfxAim);
}

void SupermoonKnife::UpdateAngle() {
    Face(orbitAngle + timer - 90);
    if (std::fabs(orbitAngle - targetAngle) < 5) {
        orbitAngle = targetAngle;
    } else {
        const float step = 2 * orbitSpeed * Seconds();
        orbitAngle += orbitAngle < targetAngle ? Min(step, targetAngle - orbitAngle)
                                               : -Min(step, orbitAngle - targetAngle);
    }
}

void SupermoonKnife::State_Intro() {
    if (!parent) return;
    timer = Clamp(timer + HXStage::deltaTime / 20, 0.0f, 1.0f);
    position = Lerp(parent->position, parent->position + Vec2(0, radius), timer);
    Face(orbitAngle - 90);
    if (timer < 1) return;
    state = &SupermoonKnife::State_Intro2;
    timer = 0;
    UpdateTransform();
    Ghost();
    if (const auto form = parent.As<DizuzSupermoon>()) form->Action_GhostWhite();
}

void SupermoonKnife::State_Intro2() {
    if (!parent) return;
    UpdateAngle();
    position = parent->position + GetPositionAtAngle(orbitAngle + 90);
    if (orbitAngle != targetAngle) return;
    if (!placedOnce) {
        placedOnce = true;
        UpdateTransform();
        Ghost();
        HXAudio::PlaySfx(sfxPlace);
    }
    inPosition = true;
}

void SupermoonKnife::State_Orbit() {
    if (!parent) return;
    UpdateAngle();
    position = parent->position + GetPositionAtAngle(orbitAngle + 90 + timer);
}

void SupermoonKnife::State_Aim() {
    if (!parent || !target) return;
    const Vec2 toTarget = (fixed ? aimedAt : target->position) - parent->position;
    const float aim = UnsignedAngle({-1, 0}, toTarget) + 180;
    const float step = timer <= 0 ? 20 : Clamp(1.5f / timer, 2.0f, 20.0f);
    orbitAngle = TurnToward(orbitAngle, aim, step);
    position = parent->position + GetPositionAtAngle(orbitAngle);
    Face(orbitAngle - 180);
    timer = Clamp(timer + Seconds(), 0.0f, 1.0f);
    if (warning) {
        warning->color = {1, 1, 1, timer};
        warning->object->SetLocalScale({10, 1.5f - 1.4f * timer, 1});
    }
    if (timer >= 1) {
        state = &SupermoonKnife::State_Yeet;
        if (warning) warning->color = kClear;
        timer = 0;
        HXAudio::PlaySfx(sfxThrow);
        warned = false;
        timeRemainingToLive = timeToLive;
        if (const auto form = parent.As<DizuzSupermoon>()) form->Action_AimInDirection(angle + 90);
    } else if (timer >= 0.5f && !warned) {
        if (const Ref<WhiteBurst> burst = WhiteBurst::Spawn(position)) burst->SetParentObject(this);
        warned = true;
        fixed = true;
        aimedAt = target->position;
    }
    if (fixed) SignTheAim();
}

// From its flash on, where its flight will come down through a standing hero's height is signed flat under
// her feet, until it has gone into the floor; one that flies level or up, round the place aimed at, until it
// has flown past.
void SupermoonKnife::SignTheAim() {
    const float a = object->Angle() * kDegToRad;
    const Vec2 flight = -Vec2(std::cos(a), std::sin(a));
    if (floorY) {
        if (const std::optional<Vec2> stretch =
                StretchOfFloor(position, flight, -hbTouch.right, kFarAway, hbTouch.top, *floorY)) {
            return HoldSign(aimSign, FloorSign(object, *stretch, *floorY, kKnifeSign));
        }
        if (state == &SupermoonKnife::State_Yeet && flight.y < 0) {
            fixed = false;
            return DropSign(aimSign, *object);
        }
    }
    if (state == &SupermoonKnife::State_Yeet && Dot(aimedAt - position, flight) < 0) {
        fixed = false;
        return DropSign(aimSign, *object);
    }
    HoldSign(aimSign,
             {.parent = object, .size = kKnifeSign, .snap = false, .at = aimedAt - Vec2(0, kUnderFeet)});
}

void SupermoonKnife::State_Yeet() {
    const float a = object->Angle() * kDegToRad;
    position +=
        Vec2(std::cos(a), std::sin(a)) * (-kFlightSpeed / HXStage::kTicksPerSecond * HXStage::deltaTime);
    timer += Seconds();
    if (timer > 0.05f) {
        timer = 0;
        Ghost();
    }
    if (timeRemainingToLive < 0.001f) {
        StageRegistry::DestroyStageObject(this);
        return;
    }
    timeRemainingToLive -= HXStage::deltaTime;
    if (fixed) SignTheAim();
    HitPlayers();
    MeetShields();
}

void SupermoonKnife::HitPlayers() {
    HazardHit::Touch(hbTouch, {.damage = 0.5f, .knockbackX = 0.0f}).Strike(*this);
}

// A player's shield sends the knife back the way it came, as the player's.
void SupermoonKnife::MeetShields() {
    Ref<HXBaseObject> owner = parent;
    if (!ShotShield::TurnBack({.body = *this, .box = hbTouch, .owner = owner, .faction = faction})) return;
    timeRemainingToLive = timeToLive;
    Face(angle + 180);
}

// The sword.

DESCRIBE_CLASS(SupermoonSword, HXBaseObject) {
    FIELDS(hbAttack, maxTime, sfxSword);
}

void SupermoonSword::CheckContent(const Node& where) const {
    HXBaseObject::CheckContent(where);
    const Ref<SpriteRenderer> blade =
        object->ChildCount() > 0 ? object->Child(0)->Get<SpriteRenderer>() : Ref<SpriteRenderer>();
    if (!blade || blade->drawMode != DrawMode::Sliced)
        where.Report("a sword's first child must be its blade, a sliced sprite renderer");
    if (object->ChildCount() < 2 || !object->Child(1)->Get<SpriteRenderer>())
        where.Report("a sword's second child must be its aim line, a sprite renderer");
}

void SupermoonSword::Begin() {
    StageObject::Begin();
    if (object->ChildCount() > 0) sprite = object->Child(0)->Get<SpriteRenderer>();
    if (object->ChildCount() > 1) warning = object->Child(1)->Get<SpriteRenderer>();
    initTop = hbAttack.top;
}

void SupermoonSword::ObjectCreated() {
    state = &SupermoonSword::State_Idle;
    moved = aimed = fired = false;
    timer = 0;
    ghostTimer = 0;
    heldFor = 0;
    angle = 0;
    floorY.reset();
    faction = "Earth";
    SetSwordLength(0);
    if (warning) warning->color = kClear;
}

void SupermoonSword::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
    object->SetLocalAngle(angle);
    if (state == &SupermoonSword::State_Aiming || fired) {
        SignTheAim();
    } else if (aimSign) {
        DropSign(aimSign, *object);
    }
    if (fired) HitPlayers();
}

void SupermoonSword::SetSwordLength(float length) {
    if (sprite) sprite->size = {length + kBladeWidth, kBladeHeight};
    hbAttack.top = initTop + length;
}

void SupermoonSword::Move() {
    state = &SupermoonSword::State_Moving;
    Ghost();
    timer = 0;
    moved = true;
    activationMode = ALWAYS_ACTIVE;
}

void SupermoonSword::Aim() {
    state = &SupermoonSword::State_StartAiming;
    timer = 0;
    aimed = true;
    activationMode = ALWAYS_ACTIVE;
}

void SupermoonSword::Finish() {
    fired = false;
    state = &SupermoonSword::State_Unswording;
}

void SupermoonSword::MakeGhost(float grow) {
    if (sprite) GhostOf(*sprite, kSupermoonFade, grow);
}
void SupermoonSword::Ghost() {
    MakeGhost(5);
}
void SupermoonSword::Ghost2() {
    MakeGhost(1);
}

void SupermoonSword::State_Moving() {
    const float distance = Length(targetPosition - position);
    const float f = distance > 0 ? Clamp(HXStage::deltaTime * 300 / 60 / distance, 0.0f, 1.0f) : 1.0f;
    position = Lerp(position, targetPosition, f);
    if (f < 1) return;
    position = targetPosition;
    state = &SupermoonSword::State_Idle;
}

void SupermoonSword::State_StartAiming() {
    if (!target) return;
    float goal = UnsignedAngle({0, -1}, position - target->position);
    if (target->position.x > position.x) goal = 360 - goal;
    timer = Clamp(timer + HXStage::deltaTime / 30, 0.0f, 1.0f);
    angle = Lerp(angle, goal, timer);
    if (timer < 1) return;
    targetPosition = target->object->Position();
    state = &SupermoonSword::State_Aiming;
    timer = 0;
}

// Where the blade will come down through a standing hero's height is signed flat under her feet from the
// moment its aim is fixed on the hero's place until it draws back. One aimed level or up, which never comes
// down so low, is signed round the place aimed at until the growing blade has passed it.
void SupermoonSword::SignTheAim() {
    const Vec2 along{-SinDeg(angle), CosDeg(angle)};
    const std::optional<Vec2> stretch =
        floorY ? StretchOfFloor(position, along, hbAttack.bottom, initTop + maxTime, hbAttack.right, *floorY)
               : std::nullopt;
    if (stretch) return HoldSign(aimSign, FloorSign(object, *stretch, *floorY, kAimSign));
    if (fired && timer > Length(targetPosition - Vec2(object->Position()))) return DropSign(aimSign, *object);
    HoldSign(aimSign,
             {.parent = object, .size = kAimSign, .snap = false, .at = targetPosition - Vec2(0, kUnderFeet)});
}

void SupermoonSword::State_Aiming() {
    const Quat turn = HXCommon::RotateTowards_Quaternion(object->Position(), targetPosition,
                                                         object->LocalAngle(), 2 * HXStage::deltaTime, -90);
    object->SetLocalRotation(turn);
    angle = object->LocalAngle();
    timer = Clamp(timer + HXStage::deltaTime / 30, 0.0f, 1.0f);
    if (warning) {
        warning->color = Lerp(Color{1, 1, 1, 0}, kWhite, timer);
        warning->object->SetLocalScale({10, 2 - timer, 1});
    }
    if (timer < 1) return;
    state = &SupermoonSword::State_Swording;
    if (warning) warning->color = kClear;
    timer = 0;
    fired = true;
    Ghost();
    HXAudio::PlaySfx(sfxSword);
}

void SupermoonSword::State_Swording() {
    timer += kGrowth * HXStage::deltaTime;
    SetSwordLength(timer);
    ghostTimer += Seconds();
    if (ghostTimer >= 0.05f) {
        Ghost2();
        ghostTimer = 0;
    }
    if (timer <= maxTime) return;
    state = &SupermoonSword::State_HeldOut;
    timer = maxTime;
    heldFor = 0;
}

void SupermoonSword::State_HeldOut() {
    heldFor += HXStage::deltaTime;
    if (heldFor >= kHeldOut) Finish();
}

void SupermoonSword::State_Unswording() {
    timer -= kGrowth * HXStage::deltaTime;
    SetSwordLength(Max(timer, 0.0f));
    if (timer > 0) return;
    Ghost();
    StageRegistry::DestroyStageObject(this);
}

// A metal blow, which a metal shield takes whole. Struck unguarded by the full blade, it draws back.
void SupermoonSword::HitPlayers() {
    const HazardHit hit = HazardHit::Touch(hbAttack, {.damage = 1, .element = 4, .knockbackX = 0.0f});
    bool unguarded = false;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.faction == faction || !HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch))
            continue;
        if (hit.On(player, *this) && player.guardTime <= kGuardHeld) unguarded = true;
    }
    if (unguarded && timer >= maxTime && fired) Finish();
}

}  // namespace headlong
