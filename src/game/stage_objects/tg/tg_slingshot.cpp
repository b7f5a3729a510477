/*
 * Builds a stalk as a chain of nested pieces that share one angle, then runs it as a two-state
 * machine from Tick. State_Default looks for a hero at the bar and takes one into `hold`;
 * State_Slingshot adds `speed` to `barAngle`, poses the pieces, places the rider from the bar and
 * throws at the threshold. With no rider left, the same state carries the stalk back to rest.
 */
#include "game/stage_objects/tg/tg_slingshot.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kBarAbove = 16;  ///< Pixels, over the last piece.

}  // namespace

DESCRIBE_CLASS(TGSlingshot, HXBaseObject) {
    FIELDS(pfSegment, pfHangbar, hbBar, numberOfSegments, segmentHeight, startVelocity, acceleration,
           flingVelocity, sfxGrab, sfxFling);
}

void TGSlingshot::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!pfSegment || !pfHangbar) where.Report("a slingshot stalk needs the templates of its piece and bar");
    // RestAngle divides by `numberOfSegments - 1`, and Begin makes that many pieces.
    if (numberOfSegments < 3)
        where.ReportAt("numberOfSegments", "a stalk needs at least two pieces, so numberOfSegments of 3");
    if (flingVelocity == Vec2()) where.ReportAt("flingVelocity", "a stalk must throw with some velocity");
    if (acceleration >= 0) where.ReportAt("acceleration", "a stalk that does not straighten never throws");
    if (!hbBar.enabled) where.ReportAt("hbBar", "a stalk needs a catch box");
}

void TGSlingshot::Begin() {
    barAngle = RestAngle();
    segments.clear();
    Ref<Object> below = object;
    for (int i = 0; pfSegment && i < numberOfSegments - 1; ++i) {
        const Ref<Object> piece = Instantiate(pfSegment, {.parent = below});
        piece->SetLocalPosition(0, segmentHeight, 1);
        // Each piece is a child of the one below, so the angles add up: the default 7 makes 6
        // pieces of 15 degrees, 90 at the tip. The mirroring for a left-facing stalk comes with
        // UpdateBarAngle.
        piece->SetLocalAngle(barAngle);
        segments.push_back(piece);
        below = piece;
    }
    if (pfHangbar) {
        bar = Instantiate(pfHangbar, {.parent = below});
        bar->SetLocalPosition(0, kBarAbove, 0);
        bar->SetLocalAngle(direction == FACING_RIGHT ? 0 : 180);
    }
    state = &TGSlingshot::State_Default;
    StageObject::Begin();
    object->SetActive(false);
}

void TGSlingshot::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
}

void TGSlingshot::UpdateBarAngle() {
    const float turn = direction == FACING_RIGHT ? barAngle : -barAngle;
    for (const Ref<Object>& piece : segments) piece->SetLocalAngle(turn);
}

// Only the first hero to touch the bar rides it; a second in the same tick is left its own.
void TGSlingshot::State_Default() {
    UpdateBarAngle();
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || player.IsKOdOrRecovering()) continue;
        if (!HXCollision::CheckOOBB(*this, hbBar, player, player.hbTouch)) continue;
        hold.Take(player, HXPlayer::HoldFor::Ride);
        state = &TGSlingshot::State_Slingshot;
        activationMode = ALWAYS_ACTIVE;
        speed = startVelocity;
        HXAudio::PlaySfx(sfxGrab);
        return;
    }
}

void TGSlingshot::State_Slingshot() {
    const float dt = HXStage::deltaTime;
    barAngle += speed * dt;
    HXPlayer* const rider = hold.Rider();
    if (!rider) {
        // Thrown: it swings past straight and springs back to its curl.
        speed -= acceleration * dt;
        UpdateBarAngle();
        // A stalk still curled past rest when its hero is gone snaps to rest here at once; after a
        // throw it has to climb back first.
        if (barAngle >= RestAngle()) {
            barAngle = RestAngle();
            state = &TGSlingshot::State_Default;
            activationMode = XY_RANGE;
        }
        return;
    }
    if (!hold.InHeldState()) {
        hold.Release({.onGround = false});
        return;
    }
    speed += acceleration * dt;
    UpdateBarAngle();
    rider->SetPlayerAnimation("Hanging");
    // At rest the bend is 90 and the hero hangs straight down; at a bend of 144, `a` is 54 and the
    // offset is about 58 across and 42 down.
    float a = Bend() - 90;
    if (direction != FACING_RIGHT) a = -a;
    const Vec2 from = bar ? Vec2(bar->Position()) : position;
    hold.Place(from + Vec2(kHangLength * SinDeg(a), -kHangLength * CosDeg(a)), a);
    // With the default values and a `dt` of 1, the angle of each piece climbs from 15 to 24 in
    // eight ticks, then falls to 1.25 on the 22nd; six pieces then bend 7.5 in all, under the
    // limit of 15.
    if (Bend() <= kThrowBend) {
        rider->angle = 0;
        rider->SetPlayerAnimation("Rolling");
        hold.Release({.velocity = flingVelocity, .onGround = false});
        HXAudio::PlaySfx(sfxFling);
    }
}

// It throws by itself once it is nearly straight.
RideHint TGSlingshot::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    return {.holds = TargetPlayer() == &hero};
}

}  // namespace headlong
