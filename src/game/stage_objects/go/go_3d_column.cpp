/*
 * Turns a ring of bars about an axis and lets one hero at a time hang from a bar. Tick first
 * advances the angle and places the bars, then runs the state, so a hanging hero is set on this
 * tick's bar. State_Default waits out a cool-down and hands the first fitting hero to Grab;
 * State_Hanging then holds it through Hang while CheckRider looks for a reason to let go. Each way
 * off ends in Dismount, which restores the hero's looks and starts the cool-down. BarAngle ties
 * the parts together: bar position, hanging pose, push and bot hint all derive from it.
 */
#include "game/stage_objects/go/go_3d_column.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kNearestBar = 1000;            ///< Pixels: bars farther off are not grabbed.
constexpr float kPoseOffset = 105;             ///< Degrees between a bar's place and its frame of the swing.
constexpr float kPushOffset = 45;              ///< Degrees.
constexpr float kBehindInvincibility = 0.25f;  ///< Ticks per pixel of depth behind the axis.
constexpr int kInFront = 5;                    ///< Sorting order of a hanging hero, before its bar.
constexpr int kUsual = 3;                      ///< A hero's own sorting order.
constexpr float kHurtLift = 3;                 ///< Pixels per tick.
constexpr float kKOLift = 8;

}  // namespace

DESCRIBE_CLASS(GO3DColumn, HXBaseObject) {
    FIELDS(type, bar, cylinder, numberOfBars, barDistance, hbTouch, turnSpeed, launchSpeed);
}

void GO3DColumn::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    // BarAngle divides by this number, and a hanging hero needs a bar at `targetBar`.
    if (numberOfBars < 1) where.ReportAt("numberOfBars", "a drum needs a bar at least");
    if (!bar) where.ReportAt("bar", "it needs the template of its bars");
}

void GO3DColumn::Begin() {
    state = &GO3DColumn::State_Default;
    for (int i = 0; i < numberOfBars; ++i) {
        const Ref<Object> made = Instantiate(bar, {.parent = object});
        made->SetLocalPosition({0, 0, 0});
        // The template's bar lies across, so a standing drum turns each one upright. Tick places
        // them round the axis.
        if (Vertical()) made->SetLocalEulerAngles({0, 0, -90});
        bars.push_back(made);
    }
    StageObject::Begin();
}

void GO3DColumn::Tick() {
    angleOffset += turnSpeed * HXStage::deltaTime;
    if (angleOffset >= 360) angleOffset -= 360;
    if (cylinder) cylinder->SetLocalEulerAngles({angleOffset, 0, -90});
    for (int i = 0; i < bars.Count(); ++i) {
        // Angle 0 is the point nearest the viewer: no shift across and a depth of -16. A quarter
        // turn on, the bar is `barDistance` out, and at 180 it is behind the axis at depth 16.
        // With 8 bars they stand 45 degrees apart.
        const float psi = BarAngle(i);
        const float across = Floor(SinDeg(psi) * barDistance);
        const float depth = Floor(CosDeg(psi) * -kDepth);
        bars[i]->SetLocalPosition(Vertical() ? Vec3(across, 0, depth) : Vec3(0, across, depth));
    }
    if (HXStage::objectsRegistered) state.Run(*this);
}

// The cool-down counts down in this state alone, so it starts running only once a ride has ended.
void GO3DColumn::State_Default() {
    if (touchTimer > 0) {
        touchTimer -= HXStage::deltaTime;
        return;
    }
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.onGround || player.IsKOdOrRecovering() ||
            player.IsIn(&HXPlayer::State_Hurt, &HXPlayer::State_Ball_Inert))
            continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        // One hero a drum: a second in the same tick would leave the first held for ever.
        return Grab(player);
    }
}

void GO3DColumn::Grab(HXPlayer& player) {
    if (player.IsIn(&HXPlayer::State_Zeriv_Blink)) player.Action_StopBlink();
    hold.Take(player, HXPlayer::HoldFor::Catch);
    player.jumpAbilityFlag = false;
    player.Action_StopSound();
    player.Action_StopVoice();
    targetBar = NearestBar(player);
    state = &GO3DColumn::State_Hanging;
    // A ride must go on wherever the drum is. Nothing here sets the mode back afterwards.
    activationMode = ALWAYS_ACTIVE;
}

// Depth is ignored, so a front and a back bar can be equally near; the lower index wins then. If
// no bar is within 1000 pixels the answer is bar 0.
int GO3DColumn::NearestBar(const HXPlayer& player) const {
    int nearest = 0;
    float best = kNearestBar;
    for (int i = 0; i < bars.Count(); ++i) {
        const Vec3 at = bars[i]->Position();
        const float d = Vertical() ? Abs(at.x - player.position.x) : Abs(at.y - player.position.y);
        if (d >= best) continue;
        best = d;
        nearest = i;
    }
    return nearest;
}

void GO3DColumn::State_Hanging() {
    HXPlayer* player = hold.Rider();
    // A hero that was let go must not reach Hang, which would take hold of it again.
    if (player && CheckRider(*player)) player = nullptr;
    if (!player) {
        state = &GO3DColumn::State_Default;
        return;
    }
    Hang(*player);
    // If this second check lets go, the hold is empty and the next tick returns to State_Default.
    // It comes after Hang so that Dismount has the last word on angle, depth and sorting order.
    CheckRider(*player);
}

void GO3DColumn::Hang(HXPlayer& player) {
    // The hold is renewed each tick, except for a hurt or knocked-out hero: CheckRider has to see
    // those states in order to throw it off.
    if (!player.IsKOdOrRecovering() && !player.IsIn(&HXPlayer::State_Hurt))
        player.Hold(HXPlayer::HoldFor::Catch);
    player.jumpReleaseFlag = false;
    player.jumpAbilityFlag = false;
    player.SetPlayerAnimation("Swing");
    // The hanging pose shows where the bar is on the drum.
    if (player.animator) {
        // The clip is frozen at a frame picked by the bar's angle: a bar at 345 gives 450, which
        // wraps to 90, so the pose is a quarter of the way through the clip.
        player.animator->Play("Swing", Remainder(BarAngle(targetBar) + kPoseOffset, 360) / 360);
        player.animator->speed = 0;
    }
    player.angle = Vertical() ? -90 : 0;
    const HXPlayerInput& input = player.input;
    const Vec3 barAt = bars[targetBar]->Position();
    const float slide = kSlideSpeed * HXStage::deltaTime;
    if (Vertical()) {
        if (input.up) player.position.y += slide;
        if (input.down) player.position.y -= slide;
        // The hero slides freely along the bar within the touch box, while its other coordinate is
        // pinned to the bar and so follows the turn.
        player.position.y = Clamp(player.position.y, position.y + hbTouch.bottom, position.y + hbTouch.top);
        player.position.x = barAt.x;
    } else {
        if (input.right) player.position.x += slide;
        if (input.left) player.position.x -= slide;
        player.position.x = Clamp(player.position.x, position.x + hbTouch.left, position.x + hbTouch.right);
        player.position.y = barAt.y;
    }
    if (player.render) player.render->sortingOrder = kInFront;
    if (player.childRender) player.childRender->sortingOrder = kInFront;
    // One unit nearer than the bar. Dismount sets the depth back to 0.
    player.object->SetPosition(Vec3(player.position, barAt.z - 1));
    // Behind the axis the depth is positive: at 16 the hero gets at least 4 ticks, renewed as long
    // as it stays there. In front the product is negative, and `Max` leaves the time as it was.
    player.invincibilityTime = Max(player.invincibilityTime, barAt.z * kBehindInvincibility);
}

// The order of the tests matters: a knock-out comes before a hurt, and both before the jump, so a
// stricken hero cannot leap off.
bool GO3DColumn::CheckRider(HXPlayer& player) {
    if (player.IsKOdOrRecovering()) {
        // The throw rises by at least 8: a fall of -20 becomes 8, a rise of 3 becomes 11.
        player.velocity.y = Max(player.velocity.y + kKOLift, kKOLift);
        player.velocity.x *= 2;
        // Kept over Dismount and written back, so that ending the hold cannot change the throw.
        const Vec2 thrown = player.velocity;
        Dismount(kHurtCooldown);
        player.velocity = thrown;
        return true;
    }
    if (player.IsIn(&HXPlayer::State_Hurt)) {
        player.SetPlayerAnimation("Hit1");
        player.velocity.y += kHurtLift;
        Dismount(kHurtCooldown);
        return true;
    }
    if (!player.input.jumpPress) return false;
    player.Action_Jump();
    // A bar at 45 degrees gives the full push, one at 225 the full push the other way, which on a
    // lying drum is downward. Set after Action_Jump, it is the whole speed the hero leaves with.
    const float push = SinDeg(BarAngle(targetBar) + kPushOffset) * launchSpeed;
    player.velocity = Vertical() ? Vec2(push, 0) : Vec2(0, push);
    player.SetPlayerAnimation("Jumping");
    Dismount(kJumpCooldown);
    return true;
}

// A hurt or knocked-out hero keeps its own state; only a jump hands it back to its ordinary ones.
void GO3DColumn::Dismount(float cooldown) {
    HXPlayer* const player = hold.Rider();
    if (player) {
        player->angle = 0;
        if (player->animator) player->animator->speed = 1;
        if (player->render) player->render->sortingOrder = kUsual;
        if (player->childRender) player->childRender->sortingOrder = kUsual;
        const Vec3 at = player->object->Position();
        player->object->SetPosition(Vec3(at.x, at.y, 0));
    }
    hold = {};
    // Without this pause the hero, still inside the touch box, would be grabbed again at once.
    touchTimer = cooldown;
}

// Along to the bar's far end, then off while the drum pushes up, which carries the hero as high as it goes.
RideHint GO3DColumn::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    constexpr float kPushUp = 0.8f;  ///< Of the drum's push, upward, at which it is left.
    if (Rider() != &hero) return {};
    const bool atTheEnd = hero.position.x >= position.x + hbTouch.right - 1;
    return {.holds = true,
            .leap = atTheEnd && SinDeg(BarAngle(targetBar) + kPushOffset) > kPushUp,
            .leapHeld = true};
}

}  // namespace headlong
