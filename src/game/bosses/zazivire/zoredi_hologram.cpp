#include "game/bosses/zazivire/zoredi_hologram.hpp"

#include <numbers>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/zazivire/clip_checks.hpp"
#include "game/bosses/zazivire/zazivire.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/lighting/sprite_ghost.hpp"
#include "game/player/assists/assist_dizuz.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Color kGhostFrom{0, 1, 1, 1};
constexpr Color kGhostTo{1, 0, 1, 0};
constexpr float kGhostLife = 0.4f;
constexpr float kStopOutside = 0.1f;   ///< Of the arena's width from either end, where it halts.
constexpr float kLungeOutside = 0.2f;  ///< Of the arena's width from either end, beyond which no lunge goes.
constexpr float kConeAlpha = 0.5f;
constexpr float kSignHeight = 48;  ///< Pixels, on the floor under it.

}  // namespace

DESCRIBE_CLASS(ZorediHologram, HXBaseObject) {
    FIELDS(projectorCone, blend, hbAttack, sfxAttack1, sfxAttack2, projOffset, dashSpeed, maxDistance);
    EVENTS(StartAttack, Die);
}

void ZorediHologram::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!projectorCone) where.Report("it needs `projectorCone`, the light from the boss's eye");
    if (!ClipCalls(*object, "ZorediAppear", "StartAttack"))
        where.Report("its clip \"ZorediAppear\" must call `StartAttack`, or the figure never lunges");
    if (!ClipCalls(*object, "ZorediAttack", "Die"))
        where.Report("its clip \"ZorediAttack\" must call `Die`, or the boss waits for it for ever");
    if (!ClipKeys(*object, "ZorediAppear", "blend"))
        where.Report("its clip \"ZorediAppear\" must key `blend`");
    if (!ClipKeys(*object, "ZorediAttack", "hbAttack.enabled"))
        where.Report("its clip \"ZorediAttack\" must key `hbAttack.enabled`, or its strike hurts nobody");
}

void ZorediHologram::Begin() {
    state = &ZorediHologram::State_Idle;
    animator = object->Get<Animator>();
    sprite = object->Get<SpriteRenderer>();
    StageObject::Begin();
}

// A copy keeps the activation that its spawner gives it.
void ZorediHologram::ObjectCreated() {
    animator->Play("ZorediAppear", 0);
    direction = FACING_RIGHT;
    scale.x = 1;
    object->SetLocalScale(1, 1, 1);
    blend2 = 0;
    sprite->color = kWhite;
    timer = 0;
    groundVel = 0;
    velocity = {};
    state = &ZorediHologram::State_Idle;
    animator->SetEnabled(true);
    animateBlend = true;
    clampBlend = false;
}

void ZorediHologram::Tick() {
    state.Run(*this);
    scale.x = direction == FACING_RIGHT ? 1 : -1;
    object->SetLocalScale(scale.x, 1, 1);
    Look();
    if (!parentBoss) return;
    const float x = object->Position().x;
    if (x < Lerp(parentBoss->minX, parentBoss->maxX, kStopOutside) ||
        x > Lerp(parentBoss->minX, parentBoss->maxX, 1 - kStopOutside))
        groundVel = 0;
}

void ZorediHologram::Look() {
    float b = animateBlend ? blend : blend2;
    if (clampBlend && b < kLeastBlend) b = kLeastBlend;
    sprite->OwnMaterial().SetFloat("_Blend", b);
    projectorCone->color = {0, 1, 1, b * kConeAlpha};
    if (parentBoss) {
        HangCone();
    } else {
        projectorCone->color = kClear;
    }
}

// From the boss's eye down to a point below the figure.
void ZorediHologram::HangCone() {
    Object& cone = *projectorCone->object;
    cone.SetPosition(Vec2(parentBoss->eyeFront->Position()));
    const Vec2 from = Vec2(cone.Position());
    const Vec2 to = Vec2(object->Position()) - Vec2(0, projOffset);
    cone.SetAngle(Atan2Deg(to.y - from.y, to.x - from.x) + 90);
    const float length = Distance(from, Vec2(object->Position())) / kConeLength;
    cone.SetLocalScale(1, length);
}

// It turns to the hero as its wind-up begins, and takes where she stands as the end of its lunge. It moves
// along the floor line under it, a figure of light that no ledge stops.
void ZorediHologram::StartAttack() {
    state = &ZorediHologram::State_Dash;
    animateBlend = false;
    timer = 0;
    startPos = Vec2(object->Position());
    if (targetPlayer) FaceX(targetPlayer->position.x);
    lungeTo = LungeEnd();
    onGround = true;
    groundAngle = 0;
    groundVel = 0;
}

void ZorediHologram::Die() {
    state = &ZorediHologram::State_Fading1;
}

void ZorediHologram::FaceX(float x) {
    direction = object->Position().x < x ? FACING_RIGHT : FACING_LEFT;
}

// It rises from nothing towards full strength as `timer` goes from 0 to pi.
void ZorediHologram::Strengthen() {
    timer += HXStage::deltaTime / 10;
    blend2 = (std::sin(timer - std::numbers::pi_v<float> / 2) + 1) / 2;
}

void ZorediHologram::LeaveGhosts() {
    ghostTimer += HXStage::deltaTime / 60;
    if (ghostTimer < kGhostEvery) return;
    ghostTimer = 0;
    if (!SpriteGhost::IsRegistered()) return;
    if (const Ref<SpriteGhost> ghost = SpriteGhost::SpawnLike(*sprite, Vec2(object->Position()))) {
        ghost->SetUp(sprite->sprite, kGhostFrom, kGhostTo, kGhostLife, 0);
        ghost->activationMode = ALWAYS_ACTIVE;
    }
}

void ZorediHologram::State_Dash() {
    Strengthen();
    SignTheLunge();
    if (timer < kWindUp) return;
    animator->Play("ZorediLunge");
    state = &ZorediHologram::State_Dashing;
    HXAudio::PlaySfx(sfxAttack1);
}

void ZorediHologram::State_Dashing() {
    groundVel = LungeIsOver() ? 0 : dashSpeed * Facing();
    Process360Movement();
    Strengthen();
    SignTheLunge();
    if (LungeIsOver() || BlockedByDizuz()) {
        groundVel = 0;
        animator->Play("ZorediAttack");
        state = &ZorediHologram::State_Attacking;
        HXAudio::PlaySfx(sfxAttack2);
    }
    LeaveGhosts();
}

std::pair<float, float> ZorediHologram::Reach(float x) const {
    if (direction == FACING_RIGHT) return {x + hbAttack.left, x + hbAttack.right};
    return {x - hbAttack.right, x - hbAttack.left};
}

// Where its blade's far edge comes to where the hero stood, but no farther than `maxDistance` from where it
// began nor past the stretch of its arena that it keeps to; where she is already within its reach, it
// strikes where it stands.
float ZorediHologram::LungeEnd() const {
    const float x = object->Position().x;
    if (!targetPlayer) return x;
    const float aim = targetPlayer->position.x;
    const auto [from, to] = Reach(x);
    if (aim > from && aim < to) return x;
    const bool right = direction == FACING_RIGHT;
    float end = right ? aim - hbAttack.right : aim + hbAttack.right;
    end = right ? Min(end, startPos.x + maxDistance) : Max(end, startPos.x - maxDistance);
    if (parentBoss) {
        end = Clamp(end, Lerp(parentBoss->minX, parentBoss->maxX, kLungeOutside),
                    Lerp(parentBoss->minX, parentBoss->maxX, 1 - kLungeOutside));
    }
    return right ? Max(end, x) : Min(end, x);
}

// At the end it took as it turned, or sooner where the hero comes within its reach.
bool ZorediHologram::LungeIsOver() const {
    const float x = object->Position().x;
    const bool right = direction == FACING_RIGHT;
    if (right ? x >= lungeTo : x <= lungeTo) return true;
    const auto [from, to] = Reach(x);
    return targetPlayer && targetPlayer->position.x > from && targetPlayer->position.x < to;
}

bool ZorediHologram::BlockedByDizuz() {
    if (!AssistDizuz::IsRegistered()) return false;
    const auto [from, to] = Reach(object->Position().x);
    for (AssistDizuz& dizuz : AssistDizuz::Active()) {
        if (dizuz.position.x <= from || dizuz.position.x >= to) continue;
        HXAudio::PlaySfx(HXAudio::SFX_BLOCK);
        if (HitBlock::IsRegistered())
            HitBlock::Spawn(position + Vec2(Random::Int(-8, 8), Random::Int(-8, 8)));
        groundVel = 0;
        return true;
    }
    return false;
}

void ZorediHologram::State_Attacking() {
    Process360Movement();
    LeaveGhosts();
    Strengthen();
    if (hbAttack.enabled) HazardHit{.box = hbAttack, .hurt = {.damage = 1}}.Strike(*this);
    SignTheLunge();
}

// The floor under its blade's reach, from where it stands to where its lunge ends, widened by the hero's
// width on either side so that a step out of the sign is a step out of the strike.
void ZorediHologram::SignTheLunge() {
    const float x = object->Position().x;
    const float end = state == &ZorediHologram::State_Attacking ? x : lungeTo;
    const auto [nearFrom, nearTo] = Reach(x);
    const auto [farFrom, farTo] = Reach(end);
    const float heroWidth = targetPlayer ? targetPlayer->halfWidth : 0;
    const float from = Min(nearFrom, farFrom) - heroWidth;
    const float to = Max(nearTo, farTo) + heroWidth;
    const float floor = object->Position().y - projOffset;
    HoldSign(lungeSign, {.parent = object,
                         .size = {to - from, kSignHeight},
                         .snap = false,
                         .at = Vec2((from + to) / 2, floor + kSignHeight / 2)});
}

void ZorediHologram::State_Fading1() {
    blend2 += HXStage::deltaTime / 10;
    if (blend2 < 1) return;
    blend2 = 1;
    state = &ZorediHologram::State_Fading2;
    timer = 1;
    animator->SetEnabled(false);
}

void ZorediHologram::State_Fading2() {
    timer -= HXStage::deltaTime / 30;
    blend -= HXStage::deltaTime / 30;
    sprite->color = {1, 1, 1, timer};
    if (timer > 0) return;
    if (parentBoss) parentBoss->HologramDespawn();
    Despawn();
}

}  // namespace headlong
