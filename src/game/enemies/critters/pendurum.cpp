#include "game/enemies/critters/pendurum.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/base/mech_blow.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFullTurn = 360;
// The sine's phase is a quarter turn in radians added to one in degrees turned to radians: ninety radians,
// not a quarter turn. It only sets where in its swing the ball starts.
constexpr float kSwingPhase = 90;
constexpr float kBackDepth = 2;  ///< Of the chain's lines behind it, the back one furthest.
constexpr float kFrontDepth = 1;
constexpr float kBackWidth = 12;  ///< Pixels, of the back line, which swells by a quarter either way.
constexpr float kBackSwell = 3;
constexpr float kFrontWidth = 5;
constexpr float kFrontSwell = 2;
constexpr float kStartSwellRate = 35;  ///< Times the swing's phase, of each end's swelling.
constexpr float kEndSwellRate = 85;
constexpr float kBob = 0.5f;  ///< Of the ball's drop below its lowest, which lifts the shell.
constexpr Vec2 kMechKnockback{5, 6};
constexpr float kCrystalSpeed = 5;
constexpr Fan kCrystalFan{.count = 3, .first = 55, .last = 125};
constexpr float kNobodyNear = 10000;  ///< Pixels, farther than any hero the eye watches.

Ref<LineRenderer> LineOf(const Ref<LineRenderer>& model, const Ref<Object>& owner) {
    if (!model) return nullptr;
    const Ref<LineRenderer> copy = Instantiate(model, {.parent = owner});
    copy->points = Array<Vec3>(2);
    return copy;
}

void SetLine(LineRenderer& line, Vec3 from, Vec3 to, float width, float swell, float phase) {
    line.points[0] = from;
    line.points[1] = to;
    line.startWidth = width + swell * SinDeg(kStartSwellRate * phase);
    line.endWidth = width + swell * SinDeg(kEndSwellRate * phase);
}

}  // namespace

DESCRIBE_CLASS(Pendurum, EnemyBase) {
    FIELDS(patrolWidth, patrolHeight, patrolSpeedX, patrolSpeedY, patrolOffsetX, patrolOffsetY, childBall,
           childEye, lineBack, lineFront, ballDistance, ballAmplitude, ballSpeed, damageDelayMax);
}

void Pendurum::Begin() {
    start = Vec2(object->Position());
    lineBack = LineOf(lineBack, object);
    lineFront = LineOf(lineFront, object);
    childEye = ChildSpriteOf(childEye, *this);
    childBall = ChildSpriteOf(childBall, *this);
    RegularEnemy::Begin();
}

void Pendurum::State_Default() {
    genericTimer += ballSpeed * HXStage::deltaTime;
    Levitate();
    if (childBall) {
        Swing();
        WatchAndStrike();
    } else {
        hbAttack.enabled = false;
    }
    if (genericTimer >= kFullTurn) genericTimer -= kFullTurn;
    InteractWithObjects();
}

void Pendurum::Levitate() {
    const float t = HXStage::deltaTime;
    patrolOffsetX += patrolSpeedX * t;
    if (patrolOffsetX >= kFullTurn) patrolOffsetX -= kFullTurn;
    patrolOffsetY += patrolSpeedY * t;
    if (patrolOffsetY >= kFullTurn) patrolOffsetY -= kFullTurn;
    position.x = start.x + SinDeg(patrolOffsetX) * patrolWidth;
    position.y = start.y + SinDeg(patrolOffsetY) * patrolHeight;
}

// The ball, its chain and the shell's bob, and the box round the ball.
void Pendurum::Swing() {
    const float g = genericTimer;
    const float swing = std::sin(g * kPi / 180 + kSwingPhase) * ballAmplitude;
    HXChildSprite& ball = *childBall;
    ball.xOffset = ballDistance * SinDeg(swing);
    ball.yOffset = -ballDistance * CosDeg(swing) - kPivotBelow;
    const Vec3 at = object->Position();
    const Vec3 pivot = at + Vec3(0, -kPivotBelow, 0);
    const Vec3 end = at + Vec3(ball.xOffset, ball.yOffset, 0);
    if (lineBack)
        SetLine(*lineBack, pivot + Vec3(0, 0, kBackDepth), end + Vec3(0, 0, kBackDepth), kBackWidth,
                kBackSwell, g);
    if (lineFront)
        SetLine(*lineFront, pivot + Vec3(0, 0, kFrontDepth), end + Vec3(0, 0, kFrontDepth), kFrontWidth,
                kFrontSwell, g);
    position.y += kBob * (ball.yOffset + ballDistance);
    hbAttack = {ball.xOffset - kBallReach, ball.yOffset + kBallReach, ball.xOffset + kBallReach,
                ball.yOffset - kBallReach, true};
}

// The eye follows the hero nearest along x; the ball hurts heroes who stay in it, and the mech.
void Pendurum::WatchAndStrike() {
    if (HXPlayer::IsRegistered() && childEye) {
        float best = kNobodyNear;
        for (const HXPlayer& player : HXPlayer::Active()) {
            const float across = Abs(player.position.x - position.x);
            if (across >= best) continue;
            const float a = std::atan2(position.y - player.position.y, player.position.x - position.x);
            childEye->xOffset = kEyeReach * std::cos(a);
            childEye->yOffset = -kEyeReach * std::sin(a);
            best = across;
        }
    }
    contact.Strike(*this, HazardHit::Touch(hbAttack, {.damage = kBallDamage, .rule = PendingHurt::ADD}),
                   damageDelayMax);
    MechBlow{.box = hbAttack, .knockback = kMechKnockback}.Strike(*this);
}

// Beaten, it drops the chain, and the ball flies off alone.
void Pendurum::OnHit(DamageResult result) {
    if (result != KILLED) return;
    for (Ref<LineRenderer>* line : {&lineBack, &lineFront}) {
        if (*line) Destroy((*line)->object);
        *line = nullptr;
    }
    LetGo(childBall, *this, {.velocityShare = 0.5f, .scatter = 0});
    hbAttack.enabled = false;
}

void Pendurum::DropReward() {
    ReleaseFan<ItemCrystal>(kCrystalFan, {.at = position, .speed = Vec2(kCrystalSpeed)});
    ItemCore::Drop(position, velocity);
}

void Pendurum::EndDeath() {
    if (childEye) Destroy(childEye->object);
    childEye = nullptr;
    RegularEnemy::EndDeath();
}

}  // namespace headlong
