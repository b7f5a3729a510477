/*
 * Walks by swinging one end of an arm at a time: State_Default turns the arm about the standing
 * body, State_Lift turns the body about the planted bar. Each swing ends in Slam, which zeroes the
 * speed and starts a rest, and then hands over to the other state. Rotation changes the angle and
 * lays out the sprites, so BarOffset holds the old place until it has run, and during a lift
 * PlaceBody must follow it. TurnCheck runs as a rest ends and may reverse the facing.
 */
#include "game/enemies/machines/girder.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFrontRow = 26;  ///< Pixels beside its middle of each row's shoulder.
constexpr float kBackRow = -28;
constexpr float kShoulderHeight = 16;
constexpr float kBarShift = -1;
constexpr float kRowDepth = 0.005f;  ///< Of z a pixel across.
constexpr float kBarDepth = 0.02f;
constexpr float kViewSlack = 20;     ///< Pixels beside the view in which it still counts its rest down.
constexpr float kBarGain = 0.15f;    ///< Degrees a tick gained a tick, as the arm swings.
constexpr float kBodyGain = 0.1f;    ///< and as the body swings.
constexpr float kBarProbe = 16;      ///< Radius.
constexpr float kBarProbeSide = 32;  ///< Pixels to either side of the bar.
constexpr float kBodyProbe = 40;
constexpr int kBarStepsBack = 10;
constexpr int kBodyStepsBack = 20;
constexpr float kBarSlamDepth = -20;
constexpr float kBodySlamDepth = -41;
constexpr float kWaveSide = 32;
constexpr float kSlamShake = 20;

}  // namespace

DESCRIBE_CLASS(Girder, EnemyBase) {
    FIELDS(segments, pfSegment, pfBar, segmentSpacing, armRotation, liftSpeed, movementDelay, walkRange,
           sfxSlam, sfxSlam2);
}

void Girder::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (liftSpeed <= 0) where.ReportAt("liftSpeed", "`liftSpeed` must be above 0, or it never swings");
}

void Girder::Begin() {
    segmentFront.clear();
    segmentBack.clear();
    for (int i = 0; i < segments; ++i) {
        segmentFront.push_back(ChildSpriteOf(pfSegment, *this));
        segmentBack.push_back(ChildSpriteOf(pfSegment, *this));
    }
    bar = ChildSpriteOf(pfBar, *this);
    startX = position.x;
    RegularEnemy::Begin();
    Rotation(0);
}

void Girder::Rotation(float amount) {
    // A falling angle carries the bar over the top to the right, a growing one to the left. A
    // negative amount, as used at the slams, goes back the way it came.
    if (direction == FACING_RIGHT) {
        armRotation -= HXStage::deltaTime * amount;
        if (armRotation < 0) armRotation += 360;
    } else {
        armRotation += HXStage::deltaTime * amount;
        if (armRotation >= 360) armRotation -= 360;
    }
    const float c = CosDeg(armRotation);
    const float s = SinDeg(armRotation);
    const float n = static_cast<float>(segments);
    const float depthSign = direction == FACING_RIGHT ? -1.0f : 1.0f;
    for (int i = 0; i < segments && i < segmentFront.Count() && i < segmentBack.Count(); ++i) {
        const float reach = static_cast<float>(i);
        HXChildSprite* front = segmentFront[i].Get();
        HXChildSprite* back = segmentBack[i].Get();
        const float backBefore = back ? back->xOffset : 0;
        if (front) {
            front->xOffset = segmentSpacing.x * reach * c + kFrontRow;
            front->yOffset = segmentSpacing.y * reach * s + kShoulderHeight;
            // The arm's full reach is taken off here and added for the back row, which holds the
            // rows apart in z: 0.005 * 16 * 4 = 0.32 each way with 4 segments.
            front->zOffset = depthSign * (kRowDepth * backBefore - kRowDepth * segmentSpacing.x * n);
        }
        if (back) {
            back->xOffset = segmentSpacing.x * reach * c + kBackRow;
            back->yOffset = segmentSpacing.y * reach * s + kShoulderHeight;
            back->zOffset = depthSign * (kRowDepth * back->xOffset + kRowDepth * segmentSpacing.x * n);
        }
    }
    if (bar) {
        bar->xOffset = segmentSpacing.x * n * c + kBarShift;
        bar->yOffset = segmentSpacing.y * n * s + kShoulderHeight;
        bar->zOffset = depthSign * kBarDepth * bar->xOffset;
    }
}

Vec2 Girder::BarOffset() const {
    return bar ? Vec2(bar->xOffset, bar->yOffset) : Vec2();
}

// At an end of its stretch it swaps the end it stands on, and swings back over the one it last set down.
void Girder::TurnCheck() {
    if (position.x < startX + walkRange.left) {
        direction = FACING_RIGHT;
    } else if (position.x > startX + walkRange.right) {
        direction = FACING_LEFT;
    } else {
        return;
    }
    // With startX at 1000 and a right end of 200, a body that slams down at 1230 turns left and
    // goes to State_Lift, swinging back over the bar behind it. The pivot is noted first, as
    // PlaceBody measures from it.
    if (state == &Girder::State_Default) {
        barCollision = position + BarOffset();
        state = &Girder::State_Lift;
    } else {
        state = &Girder::State_Default;
    }
}

bool Girder::InDownSweep() const {
    // Facing right the angle runs from 45 down through 0 to 270, facing left from 135 up to 270.
    // Ground is ignored outside this, or the bar would slam on the floor it is just leaving.
    if (direction == FACING_RIGHT) return armRotation < 45 || armRotation > 270;
    return armRotation > 135 && armRotation < 270;
}

bool Girder::BarTouchesGround() const {
    const Vec2 at = position + BarOffset();
    return HXCollision::CheckTerrainCircle(at - Vec2(kBarProbeSide, 0), collisionLayer, kBarProbe) ||
           HXCollision::CheckTerrainCircle(at + Vec2(kBarProbeSide, 0), collisionLayer, kBarProbe);
}

bool Girder::BodyTouchesGround() const {
    return HXCollision::CheckTerrainCircle(*this, kBodyProbe);
}

void Girder::State_Default() {
    if (delay > 0) {
        const bool inView = OnScreen(0, 0, kViewSlack, -kViewSlack);
        // Out of view the rest is set back to full, so it never runs out there; a swing already
        // begun goes on.
        delay = inView ? delay - HXStage::deltaTime : movementDelay;
        if (delay <= 0) TurnCheck();
    } else {
        Rotation(currentSpeed);
        currentSpeed = Min(currentSpeed + kBarGain * HXStage::deltaTime, liftSpeed);
        if (InDownSweep() && BarTouchesGround()) {
            // Eases the bar back out of the ground, with a limit so that a probe that stays
            // blocked can't hang the loop. The pivot is taken afterwards, to match where the bar
            // ends up.
            for (int step = 0; step < kBarStepsBack && BarTouchesGround(); ++step) Rotation(-1);
            Slam(position + BarOffset(), kBarSlamDepth, sfxSlam);
            barCollision = position + BarOffset();
            state = &Girder::State_Lift;
        }
    }
    InteractWithObjects();
}

void Girder::State_Lift() {
    if (delay > 0) {
        delay -= HXStage::deltaTime;
        if (delay <= 0) TurnCheck();
    } else {
        Rotation(currentSpeed);
        currentSpeed = Min(currentSpeed + kBodyGain * HXStage::deltaTime, liftSpeed);
        PlaceBody();
        const float barX = BarOffset().x;
        // Ground counts only once the body is past the bar; before that it may still touch the
        // floor it is rising from.
        const bool swungOver =
            (direction == FACING_LEFT && barX > 0) || (direction == FACING_RIGHT && barX < 0);
        if (swungOver && BodyTouchesGround()) {
            for (int step = 0; step < kBodyStepsBack && BodyTouchesGround(); ++step) {
                // Each step back needs both calls: the probe reads the body's place, which
                // Rotation alone doesn't move.
                Rotation(-1);
                PlaceBody();
            }
            Slam(position, kBodySlamDepth, sfxSlam2);
            state = &Girder::State_Default;
        }
    }
    InteractWithObjects();
}

// The body hangs from the planted bar, the arm's length away on the other side of it.
void Girder::PlaceBody() {
    const float n = static_cast<float>(segments);
    const float u = armRotation + 180;
    // Undoes BarOffset exactly: +1 and -16 cancel kBarShift and kShoulderHeight, so position +
    // BarOffset() stays at barCollision. With 4 segments at angle 0 the bar is offset by (63, 16)
    // and the body is put at (-63, -16) from it. If one side changes alone, the planted bar
    // slides.
    position =
        barCollision + Vec2(segmentSpacing.x * n * CosDeg(u) + 1, segmentSpacing.y * n * SinDeg(u) - 16);
    object->SetPosition(position);
}

void Girder::Slam(Vec2 at, float depth, const Asset<AudioClip>& sound) {
    for (const float side : {1.0f, -1.0f}) {
        const Ref<SmallShockwave> wave = SmallShockwave::Spawn(at + Vec2(side * kWaveSide, depth));
        if (!wave) continue;
        wave->SetScale({side, 1, 1});
        wave->angle = angle;
        wave->faction = faction;
    }
    // The next swing starts from a standstill: with a liftSpeed of 3 the arm needs 20 ticks to
    // reach it, the body 30.
    currentSpeed = 0;
    delay = movementDelay;
    HXCamera::Shake(kSlamShake);
    HXAudio::PlaySfx(sound);
}

void Girder::OnHit(DamageResult result) {
    if (result != KILLED) return;
    LetGo(segmentFront, *this);
    LetGo(segmentBack, *this);
    LetGo(bar, *this);
}

}  // namespace headlong
