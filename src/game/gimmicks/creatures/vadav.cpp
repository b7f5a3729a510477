/*
 * Carries a player who hangs below its head, flies home once it is alone, and can also fight and
 * be frozen. Begin builds the arms and notes the start point; Tick runs the current state, then
 * advances the wave phases and places head and arms. State_Default catches a falling player and
 * passes to State_Ride, which passes back when the rider is gone. State_Boss and State_Frozen take
 * turns, led by the result of DamageCheck and by defrostTimer.
 */
#include "game/gimmicks/creatures/vadav.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kHeadRest = 32;  ///< Pixels above the body, about which the head bobs.
constexpr float kHeadBob = 12;
constexpr float kShoulderX = 14;
constexpr float kShoulderY = 20;
constexpr float kSegmentLength = 10;
constexpr float kWaveLag = 15;  ///< Degrees of phase from one segment to the next.
constexpr float kTwistLag = 20;
constexpr float kTwistPerSegment = 4;
constexpr float kRiderHang = 40;  ///< From the head down to the rider's hold.
constexpr float kFlameTilt = 45;
constexpr float kTimerSpeed = 2;  ///< Degrees of phase per tick.
constexpr float kIceDepth = 32;

}  // namespace

DESCRIBE_CLASS(Vadav, HXBaseEnemy) {
    FIELDS(disabled, leftArm, rightArm, leftArmSprite, rightArmSprite, headObject, flameObject, returnToStart,
           parts, leftArmOffset, rightArmOffset, leftArmIntensity, rightArmIntensity);
}

// MakeArm takes one sprite by index for each segment, so a shorter sprite list would be read past
// its end.
void Vadav::CheckContent(const Node& where) const {
    if (leftArm.size() != rightArm.size() || leftArmSprite.size() < leftArm.size() ||
        rightArmSprite.size() < rightArm.size())
        where.Report("both arms need as many segments, and a sprite for each");
}

void Vadav::Begin() {
    // The third phase starts half a turn from the others, so its sine has the opposite sign and
    // the arms don't swing in step.
    stepTimer = {{0, 0, 180}};
    const Ref<SpriteRenderer> headSprite = headObject ? headObject->Get<SpriteRenderer>() : nullptr;
    // The arms share the head's sorting order, or 0 without a head, and are layered among
    // themselves by zOffset.
    const int sortingOrder = headSprite ? headSprite->sortingOrder : 0;
    MakeArm(leftArm, leftArmSprite, sortingOrder);
    MakeArm(rightArm, rightArmSprite, sortingOrder);
    UpdateAppendagesOffsets();
    if (flameObject) flameAnimator = flameObject->Get<Animator>();
    dialog = object->GetInterface<Talker>();
    start = position;
    state = &Vadav::State_Default;
    StageObject::Begin();
    object->SetActive(false);
}

// Each entry goes in as the model to copy and comes out as the live segment, so this must run just
// once per arm. With five segments the zOffsets run from 5 at the shoulder down to 1 at the tip.
void Vadav::MakeArm(Array<Ref<HXChildSprite>>& arm, const Array<Asset<Sprite>>& sprites, int sortingOrder) {
    const int count = arm.Count();
    for (int i = 0; i < count; ++i) {
        const Ref<HXChildSprite> segment =
            Instantiate(arm[i], {.position = object->Position(), .parent = object});
        segment->parentObject = this;
        segment->zOffset = static_cast<float>(count - i);
        segment->object->SetLocalScale(Vec3(-1, 1, 1));
        if (const Ref<SpriteRenderer> look = segment->object->Get<SpriteRenderer>()) {
            look->sprite = sprites[i];
            look->sortingOrder = sortingOrder;
        }
        arm[i] = segment;
    }
}

void Vadav::Tick() {
    const float t = HXStage::deltaTime;
    if (invincibility > 0) invincibility -= t;
    if (HXStage::objectsRegistered && !disabled) state.Run(*this);
    // Tested after the state has run, so the wave stops in the very tick it freezes. At 2 degrees
    // per tick a full wave takes 180 ticks.
    if (!disabled && state != &Vadav::State_Frozen) {
        for (float& timer : stepTimer) timer = WrapAngle(timer + kTimerSpeed * t);
    }
    // Comes last, and also while disabled or frozen, so that head and arms fit the angle which the
    // state has just left.
    UpdateAppendagesOffsets();
}

void Vadav::UpdateAppendagesOffsets() {
    // The head moves between 20 and 44 from the body, along the body's own up direction: at angle
    // 0 straight up, at 90 along positive x.
    const float bob = kHeadBob * SinDeg(stepTimer[HEAD]) + kHeadRest;
    const Vec2 head(bob * SinDeg(angle), bob * CosDeg(angle));
    if (headObject) headObject->SetLocalPosition(Vec3(head, 0));
    UpdateArm(leftArm, head, stepTimer[LEFT_ARM], -kShoulderX, leftArmOffset, leftArmIntensity);
    UpdateArm(rightArm, head, stepTimer[RIGHT_ARM], kShoulderX, rightArmOffset, rightArmIntensity);
}

// Segment 0 sits on the shoulder, and segment n lies 10n away at its own sway angle, each lagging
// the one before, so a wave runs down the arm. With intensity 20, offset 10 and phase 90, segment
// 3 sways sin(45) * 20 + 10, about 24 degrees, which puts it about 27 across and 12 below the
// shoulder.
void Vadav::UpdateArm(Array<Ref<HXChildSprite>>& arm, Vec2 head, float phase, float shoulder, float offset,
                      float intensity) {
    for (int i = 0; i < arm.Count(); ++i) {
        HXChildSprite& segment = *arm[i];
        const float n = static_cast<float>(i);
        const float sway = SinDeg(phase - kWaveLag * n) * intensity + offset;
        segment.xOffset = head.x + shoulder + CosDeg(sway) * kSegmentLength * n;
        segment.yOffset = head.y - kShoulderY - SinDeg(sway) * kSegmentLength * n;
        segment.angle =
            SinDeg(phase - kTwistLag * (n + 1)) * (-intensity - kTwistPerSegment * n) - offset + 90;
    }
}

// Speeds up towards a held direction and coasts to zero with none. At the limit a held direction
// keeps the speed as it is; since the limit is tested before the step, the speed can end up to one
// step over it.
float Vadav::Steer(float speed, bool plus, bool minus) {
    const float step = kAcceleration * HXStage::deltaTime;
    if (plus && speed < kTopSpeed) return speed + step;
    if (minus && speed > -kTopSpeed) return speed - step;
    if (plus || minus) return speed;
    return MoveTowards(speed, 0, step);
}

// Only the head is mirrored. The body's scale stays at 1, so the arms keep their sides when it
// turns.
void Vadav::Face() {
    const bool right = direction == FACING_RIGHT;
    scale.x = 1;
    if (headObject) headObject->SetLocalScale(Vec3(right ? 1 : -1, 1, 1));
}

void Vadav::PlayFlame(bool burning) {
    if (flameAnimator) flameAnimator->Play(burning ? "VadavFlame" : "VadavFlameStop");
}

void Vadav::State_Default() {
    // A catch only sets the state for the next tick; the rest of this one still runs as if nobody
    // had been caught.
    Catch();
    const Vec2 away = position - start;
    // With returnToStart off, any place counts as home, so it brakes and stays wherever the rider
    // left it.
    const bool home = (Abs(away.x) < kHomeSquare && Abs(away.y) < kHomeSquare) || !returnToStart;
    if (home) {
        PlayFlame(false);
        if (dialog) dialog->SetCanTalk(true);
        // MoveTowards ends exactly on zero, so this comparison does come out equal, and only then
        // does it turn to the one it talks with.
        if (velocity != Vec2()) {
            const float step = kAcceleration * HXStage::deltaTime;
            velocity = {MoveTowards(velocity.x, 0, step), MoveTowards(velocity.y, 0, step)};
            Process360Movement();
        } else if (dialog && dialog->IsTalking()) {
            direction = dialog->TalkerDirection();
        }
    } else {
        FlyHome();
    }
    Face();
}

void Vadav::Catch() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        // The player must be falling, with its middle below the lower side of hbBlock while the
        // boxes still touch. One that lands on the body from above is therefore not caught.
        if (player.IsKOdOrRecovering(false) || player.velocity.y >= 0 ||
            player.position.y >= position.y + hbBlock.bottom || player.IsIn(&HXPlayer::State_Victory) ||
            !HXCollision::CheckOOBB(*this, hbBlock, player, player.hbTouch))
            continue;
        player.onGround = false;
        player.jumpAbilityFlag = false;
        player.boostCount = 0;
        player.Action_StopSound();
        player.Hold(HXPlayer::HoldFor::Bar);
        player.targetGimmick = this;
        // Marks both ends as reached, where HXBarTrigger marks only the end that the player has
        // come to.
        player.hangingLeftEdge = player.hangingRightEdge = true;
        player.angle = player.groundAngle = 0;
        if (player.childAnimator && player.childSprite) player.childSprite->angle = 0;
        targetPlayer = &player;
        state = &Vadav::State_Ride;
        // The rider may steer it far from its start, so it stays active throughout; State_Ride
        // puts XY_RANGE back at the end.
        activationMode = ALWAYS_ACTIVE;
    }
}

void Vadav::FlyHome() {
    const float step = kAcceleration * HXStage::deltaTime;
    PlayFlame(true);
    if (dialog) dialog->SetCanTalk(false);
    onGround = false;
    if (flameObject) {
        const float tilt = position.y < start.y ? kFlameTilt : position.y > start.y ? -kFlameTilt : 0;
        flameObject->SetLocalAngle(tilt);
    }
    // At top speed neither of the first two branches applies and the last takes a step off, so the
    // sideways speed hovers around the limit. Upward and downward, Steer holds it instead.
    if (position.x < start.x && velocity.x < kTopSpeed) {
        direction = FACING_RIGHT;
        velocity.x += step;
    } else if (position.x > start.x && velocity.x > -kTopSpeed) {
        direction = FACING_LEFT;
        velocity.x -= step;
    } else {
        velocity.x = MoveTowards(velocity.x, 0, step);
    }
    velocity.y = Steer(velocity.y, position.y<start.y, position.y> start.y);
    Process360Movement();
}

void Vadav::State_Ride() {
    if (dialog) dialog->SetCanTalk(false);
    HXPlayer* rider = targetPlayer.Get();
    // Without a rider the input is empty, so it coasts for this tick before the check at the end
    // gives up the ride.
    const HXPlayerInput held = rider ? rider->input : HXPlayerInput{};
    PlayFlame(held.up || held.down || held.left || held.right);
    if (flameObject)
        flameObject->SetLocalAngle(held.up == held.down ? 0 : held.up ? kFlameTilt : -kFlameTilt);

    // On the ground the sideways speed lives in groundVel and in the air in velocity.x; the
    // reference lets one Steer call serve both.
    float& along = onGround ? groundVel : velocity.x;
    along = Steer(along, held.right, held.left);
    velocity.y = Steer(velocity.y, held.up, held.down);
    // Must come before the movement, so that pressing up lifts it off in the same tick.
    if (held.up) onGround = false;
    Process360Movement();

    if (rider) {
        const float headY = headObject ? headObject->LocalPosition().y : 0;
        // Set after the movement so that it uses the new angle. At angle 0 with the head at 32,
        // the rider hangs at 32 - 40 = -8. The head's place is still that of the last tick, since
        // Tick moves it after the state.
        rider->gimmickOffset = {-kRiderHang * SinDeg(angle), headY - kRiderHang * CosDeg(angle)};
        rider->angle = angle;
        direction = rider->direction;
    }
    Face();
    // The ride ends when the player is gone, no longer hangs or has been taken by another gimmick.
    if (!rider || !rider->IsIn(&HXPlayer::State_Hanging) || rider->targetGimmick.Get() != this) {
        targetPlayer = nullptr;
        state = &Vadav::State_Default;
        activationMode = XY_RANGE;
    }
}

void Vadav::State_Boss() {
    PlayFlame(false);
    Face();
    // Set on each tick of the fight, so a freezing blow can take hold here.
    cannotBeFrozen = false;
    InteractWithObjects();
    ShaderUpdate();
}

void Vadav::State_Frozen() {
    // The ice is made only while frozen is unset and freezeTimer still runs, so a block that is
    // already there isn't built again.
    if (!frozen && freezeTimer > 0) {
        EncaseInIce({.offset = {0, kIceDepth}, .frontOrder = 5, .backOrder = 0, .backZ = std::nullopt});
    }
    if (defrostTimer < kThawTicks) {
        defrostTimer += HXStage::deltaTime;
    } else {
        defrostTimer = 0;
        DestroyIceBlock();
        frozen = false;
        state = &Vadav::State_Boss;
    }
    // Runs after the thaw, so a new freezing blow in that same tick overrides State_Boss and sends
    // it back to State_Frozen.
    InteractWithObjects();
}

void Vadav::InteractWithObjects() {
    switch (DamageCheck()) {
        case FROZEN: state = &Vadav::State_Frozen; break;
        case KILLED: activationMode = ALWAYS_ACTIVE; break;
        case DAMAGED: flash.Hit(); break;
        default: break;
    }
    // Blinks by invincibility, which Tick counts down before the state runs.
    flash.Blink(invincibility);
}

// State_Frozen doesn't call this, so the flash is not stepped while the ice lasts.
void Vadav::ShaderUpdate() {
    flash.Step(parts, HXResources::material[HXResources::MATERIAL_LOWFLASH]);
}

}  // namespace headlong
