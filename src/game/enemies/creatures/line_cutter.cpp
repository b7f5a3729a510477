#include "game/enemies/creatures/line_cutter.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/hazards/plant_block.hpp"
#include "game/gimmicks/material_flash.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/shade.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSight = 10000;
constexpr float kOutTurn = 5;    ///< Degrees a tick, coming out.
constexpr float kBackTurn = 10;  ///< Backing down.
constexpr float kSegmentDepth = 0.01f;
constexpr float kDirtFor = 40;     ///< Pixels of path over which it throws up dirt.
constexpr float kDirtEvery = 5;    ///< Pixels of path.
constexpr float kDirtSpread = 30;  ///< Degrees either way.
constexpr float kDirtOut = 16;     ///< Pixels from its middle.
constexpr float kDirtSlow = 4;     ///< Pixels per tick, at random up to
constexpr float kDirtFast = 8;
constexpr float kSpinFor = 60;        ///< Ticks.
constexpr float kCutsAfter = 5;       ///< Ticks into the spin.
constexpr float kSpinTurn = 45;       ///< Degrees a tick, clockwise.
constexpr float kDelay = 20;          ///< Ticks still before it backs down.
constexpr float kRest = 50;           ///< Ticks in its hole before it can come out again.
constexpr float kGrind = 0.2f;        ///< Petals, at the first touch;
constexpr float kRegrind = 0.1f;      ///< then every tick of a player reeling in it.
constexpr float kRegrindWindow = 54;  ///< Ticks of invincibility left.
constexpr float kGrindPull = 5;       ///< Of the push that draws a player to the blade.
constexpr float kGrindLift = 3;

enum BladeLook { kStill = 0, kSpinning = 1 };

// Plant blocks that its cutting box meets break.
const bool kCutsPlants =
    (PlantCutter::Add(
         {.classID = &LineCutter::classID,
          .blade = [](HXBaseObject& cutter) { return static_cast<LineCutter&>(cutter).hbAttack; }}),
     true);

}  // namespace

DESCRIBE_CLASS(LineCutter, EnemyBase) {
    FIELDS(hbAttack, detectionRange, detectionOffset, bladeSprites, targetAngle, timeBeforeAngleChange,
           duration, faceSprite, tailSprites, sfxAppear, sfxSpin, digSprite);
}

void LineCutter::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    if (targetAngle.Count() < 2)
        where.Report("its path needs at least two `targetAngle`s: it sets out on the second");
    if (bladeSprites.Count() < 2) where.Report("it needs two `bladeSprites`: still and spinning");
}

void LineCutter::Begin() {
    hbAttack = hbBlock;
    startRotation = angle;
    tailSpritePos.assign(tailSprites.size(), Vec2(0));
    tailSpriteAngle.assign(tailSprites.size(), 0);
    faceSprite = ChildSpriteOf(faceSprite, *this);
    ChildSpritesOf(tailSprites, *this);
    for (int i = 0; i < tailSprites.Count(); ++i) {
        if (tailSprites[i]) tailSprites[i]->zOffset = static_cast<float>(i) * kSegmentDepth;
    }
    RegularEnemy::Begin();
    object->SetAngle(angle);
}

// It turns its own transform, and as it falls dead it turns with its spin.
void LineCutter::Tick() {
    RegularEnemy::Tick();
    if (state == &EnemyBase::State_Death) object->SetAngle(angle);
}

void LineCutter::SetSprite(int look) {
    const Ref<SpriteRenderer> blade = render.As<SpriteRenderer>();
    if (blade && look < bladeSprites.Count()) blade->sprite = bladeSprites[look];
}

void LineCutter::TurnTo(float degrees) {
    object->SetAngle(degrees);
}

void LineCutter::State_Default() {
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
        return;
    }
    const Ref<HXPlayer> player = HXStage::FindNearestPlayer(*this, kSight);
    const Vec2 c = position + detectionOffset;
    if (!player || Abs(player->position.x - c.x) >= detectionRange.x ||
        Abs(player->position.y - c.y) >= detectionRange.y)
        return;
    genericTimer = 0;
    origin = position;
    currentTailSprite = 0;
    currentTargetAngle = 1;
    activationMode = ALWAYS_ACTIVE;
    state = &LineCutter::State_Appear;
    HXAudio::PlaySfx(sfxAppear);
}

void LineCutter::State_Appear() {
    const float t = HXStage::deltaTime;
    angle = MoveTowards(angle, targetAngle[currentTargetAngle], kOutTurn * t);
    angleChangeTimer += kOutSpeed * t;
    if (angleChangeTimer >= timeBeforeAngleChange && currentTargetAngle < targetAngle.Count() - 1) {
        angleChangeTimer -= timeBeforeAngleChange;
        ++currentTargetAngle;
    }
    // Its drawn place is a tick behind its path.
    position = origin + offset;
    offset += Direction(angle) * (kOutSpeed * t);
    tailSpriteTimer += kOutSpeed * t;
    if (tailSpriteTimer >= kSegmentEvery && currentTailSprite < tailSprites.Count() - 1) LaySegment();
    LayOutTrail();
    ThrowDirt();
    genericTimer += kOutSpeed * t;
    if (duration <= genericTimer) {
        genericTimer = 0;
        state = &LineCutter::State_Spin;
        HXAudio::PlaySfx(sfxSpin);
    }
    TurnTo(angle);
    InteractWithObjects();
}

// The last segment is never laid: it stays on the blade.
void LineCutter::LaySegment() {
    tailSpriteTimer -= kSegmentEvery;
    tailSpritePos[currentTailSprite] = position;
    tailSpriteAngle[currentTailSprite] = angle;
    ++currentTailSprite;
}

// Each segment laid stays where it was laid as the blade moves; the others ride on it.
void LineCutter::LayOutTrail() {
    for (int i = 0; i < tailSprites.Count(); ++i) {
        HXChildSprite* segment = tailSprites[i].Get();
        if (!segment || tailSpritePos[i].x <= 0) continue;
        segment->xOffset = tailSpritePos[i].x - position.x;
        segment->yOffset = tailSpritePos[i].y - position.y;
        segment->angle = tailSpriteAngle[i];
    }
}

void LineCutter::ThrowDirt() {
    digTimer += kOutSpeed * HXStage::deltaTime;
    if (genericTimer >= kDirtFor || digTimer <= kDirtEvery) return;
    const float a = targetAngle[0] + Random::Float(-kDirtSpread, kDirtSpread);
    const Vec2 way = Direction(a);
    const float across = Random::Float(kDirtSlow, kDirtFast);
    const float up = Random::Float(kDirtSlow, kDirtFast);
    Glass::Throw(position + way * kDirtOut, {way.x * across, way.y * up}, digSprite);
    digTimer = 0;
}

void LineCutter::State_Spin() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kSpinFor) {
        SetSprite(kStill);
        TurnTo(angle);
        hbBlock.enabled = false;
        hbAttack.enabled = false;
        state = &LineCutter::State_Delay;
        genericTimer = 0;
        --currentTargetAngle;
    } else if (genericTimer > kCutsAfter) {
        SetSprite(kSpinning);
        hbAttack.enabled = true;
        TurnTo(angle - kSpinTurn * genericTimer);
    }
    Grind();
    InteractWithObjects();
}

// It draws whoever it touches in towards it.
void LineCutter::Grind() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbAttack, player, player.hbTouch)) continue;
        // Of the angle from the +x axis to the player, taken without its sign.
        const Vec2 away = player.position - position;
        const float length = Length(away);
        const float cosine = length > 0 ? away.x / length : 1;
        const float sine = length > 0 ? Abs(away.y) / length : 0;
        const HazardHit grind{.box = hbAttack,
                              .hurt = {.damage = kGrind,
                                       .rule = PendingHurt::ADD,
                                       .knockbackX = -kGrindPull * cosine,
                                       .knockbackY = kGrindLift - kGrindPull * sine},
                              .rehitDamage = kRegrind,
                              .rehitWindow = kRegrindWindow,
                              .rehitsOnlyWhileHurt = true,
                              .velocityShare = std::nullopt,
                              .breaksSuperArmor = false};
        grind.On(player, *this);
    }
}

void LineCutter::State_Delay() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer > kDelay) {
        genericTimer = 0;
        state = &LineCutter::State_Retreat;
    }
    InteractWithObjects();
}

void LineCutter::State_Retreat() {
    const float t = HXStage::deltaTime;
    if (tailSpriteTimer <= 0 && currentTailSprite > 0) GatherSegment();
    tailSpriteTimer -= kBackSpeed * t;
    offset -= Direction(angle) * (kBackSpeed * t);
    position = origin + offset;
    if (angleChangeTimer <= 0 && currentTargetAngle > 0) {
        --currentTargetAngle;
        angleChangeTimer += timeBeforeAngleChange;
    }
    angleChangeTimer -= kBackSpeed * t;
    angle = MoveTowards(angle, targetAngle[currentTargetAngle], kBackTurn * t);
    LayOutTrail();
    TurnTo(angle);
    genericTimer += kBackSpeed * t;
    if (duration <= genericTimer) {
        angle = startRotation;
        TurnTo(angle);
        tailSpriteTimer = 0;
        angleChangeTimer = 0;
        genericTimer = kRest;
        position = origin;
        offset = {0, 0};
        activationMode = XY_RANGE;
        state = &LineCutter::State_Default;
    }
    InteractWithObjects();
}

// The blade jumps back to the segment, which rides on it again. The first segment laid is never gathered: it
// stays out near where it was laid while the blade rests.
void LineCutter::GatherSegment() {
    HXChildSprite* segment =
        currentTailSprite < tailSprites.Count() ? tailSprites[currentTailSprite].Get() : nullptr;
    if (segment) offset = Vec2(segment->object->Position()) - origin;
    tailSpriteTimer += kSegmentEvery;
    tailSpritePos[currentTailSprite] = {0, 0};
    tailSpriteAngle[currentTailSprite] = 0;
    if (segment) {
        segment->angle = 0;
        segment->xOffset = 0;
        segment->yOffset = 0;
    }
    --currentTailSprite;
}

void LineCutter::OnHit(DamageResult result) {
    if (result == KILLED) {
        SetSprite(kStill);
        LetGo(tailSprites, *this);
    } else if (result == FROZEN) {
        hbBlock.enabled = false;
        hbAttack.enabled = false;
    }
}

void LineCutter::ShaderUpdate() {
    const Asset<Material>& flash = HXResources::material[HXResources::MATERIAL_FLASH];
    const Ref<Renderer> blade[] = {render,
                                   faceSprite ? faceSprite->object->GetInParents<Renderer>() : nullptr};
    MaterialFlash::Step(blade, flashTime, flashing, flash);
}

void LineCutter::DropReward() {
    if (faceSprite) Destroy(faceSprite->object);
    EnemyBase::DropReward();
}

}  // namespace headlong
