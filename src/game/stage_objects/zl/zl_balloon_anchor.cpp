/*
 * Runs a balloon through three states: whole, popping and gone. While whole it bobs if free,
 * checks for attacks, stretches its string and may bounce heroes; an attack or a bounce only plays
 * the sound and selects State_Death, which does the rest on the next run of the state. State_Death
 * tells the block that the balloon held, then hands over to State_Inactive, where a balloon that
 * may respawn waits for the view to leave and come back.
 */
#include "game/stage_objects/zl/zl_balloon_anchor.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/spark.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/zl/zl_balloon_block.hpp"

namespace headlong {
namespace {

constexpr float kBob = 8;            ///< Pixels either way.
constexpr float kBobRate = 1.5f;     ///< Degrees of its phase per tick: a bob every 240 ticks.
constexpr float kResetMargin = 100;  ///< Beyond its activation range, that the view must go to bring it back.
constexpr float kStringUnit = 2;     ///< Pixels of string at scale 1.

}  // namespace

DESCRIBE_CLASS(ZLBalloonAnchor, HXBaseEnemy) {
    FIELDS(respawnEnabled, bounceStrength, parentObject, offset, balloonStringSprite, sfxHit);
}

void ZLBalloonAnchor::Begin() {
    startY = object->Position().y;
    state = &ZLBalloonAnchor::State_Default;
    isHarmless = noLifesteal = true;
    balloonString = CreateObject("BalloonString", object);
    balloonString->SetLayer(object->Layer());
    balloonString->SetLocalPosition(Vec3(0, kStringTop, 0));
    balloonStringRenderer = balloonString->Add<SpriteRenderer>();
    balloonStringRenderer->sprite = balloonStringSprite;
    // One below the balloon's own order, so that the string is drawn behind it.
    if (const Ref<SpriteRenderer> look = object->Get<SpriteRenderer>())
        balloonStringRenderer->sortingOrder = look->sortingOrder - 1;
    // The starting phase comes from where the balloon stands, so neighbours bob out of step: x 0
    // starts at 0 degrees and x 90 at 180, half a cycle apart.
    hoverTimer = Remainder(2 * position.x, 360);
    StageObject::Begin();
}

void ZLBalloonAnchor::Tick() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
    if (HXStage::objectsRegistered && state) state.Run(*this);
    scale.x = direction == FACING_RIGHT ? 1 : -1;
}

void ZLBalloonAnchor::SetDeath(float x, float y) {
    // A pop is no fall: it stays where it was, and only a free one is kept on to come back.
    const HXActivationMode mode = activationMode;
    HXBaseEnemy::SetDeath(x, y);
    activationMode = mode;
    velocity = {};
}

void ZLBalloonAnchor::InteractWithObjects() {
    if (DamageCheck() != KILLED) return;
    PlayPop();
    state = &ZLBalloonAnchor::State_Death;
}

void ZLBalloonAnchor::PlayPop() const {
    // With no clips the pop is silent, and no index is drawn from an empty list.
    if (sfxHit.empty()) return;
    HXAudio::PlayStaticSfx(sfxHit[Random::Int(0, sfxHit.Count())]);
}

void ZLBalloonAnchor::State_Default() {
    if (!parentObject) Bob();
    InteractWithObjects();
    DrawString();
    // An attack in this same tick has already changed the state; without the second test the
    // balloon could pop twice and throw a hero as well.
    if (bounceStrength > 0 && state == &ZLBalloonAnchor::State_Default) BounceHeroes();
}

void ZLBalloonAnchor::Bob() {
    const Vec3 local = object->LocalPosition();
    object->SetLocalPosition(Vec3(local.x, startY + SinDeg(hoverTimer) * kBob, local.z));
    hoverTimer += kBobRate * HXStage::deltaTime;
    if (hoverTimer > 360) hoverTimer -= 360;
}

void ZLBalloonAnchor::DrawString() {
    const Vec2 from{0, kStringTop};
    const Vec2 to =
        parentObject ? Vec2(parentObject->Position()) - position + Vec2(offset) : Vec2(0, kFreeString);
    const Vec2 span = to - from;
    // A free string spans from -24 to -120, which is 96 pixels, so its scale is 48. Straight down
    // is -90 degrees, and the added 90 makes that an angle of 0, the way the sprite hangs
    // unturned.
    balloonString->SetLocalScale(1, Length(span) / kStringUnit, 1);
    balloonString->SetLocalAngle(Atan2Deg(span.y, span.x) + 90);
}

void ZLBalloonAnchor::BounceHeroes() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        // Only a hero who is falling and above the balloon's middle pops it; one who rises through
        // it or touches it from below does not.
        if (player.velocity.y < 0 && player.position.y > position.y &&
            HXCollision::CheckOOBB(*this, hbWeakpoint, player, player.hbTouch)) {
            player.SetPlayerAnimation("Spring");
            player.ReturnToGeneralState(false);
            player.jumpReleaseFlag = player.jumpAbilityFlag = false;
            player.boostCount = 0;
            if (player.onGround) {
                player.angle = 0;
                player.onGround = false;
                // Off the ground `velocity` takes over from `groundVel`, so the speed along the
                // ground is carried into the air.
                player.velocity.x = player.groundVel;
            }
            PlayPop();
            state = &ZLBalloonAnchor::State_Death;
            player.velocity.y = bounceStrength;
        }
        // This throw leaves the state alone, so it does not itself pop the balloon.
        if (player.IsIn(&HXPlayer::State_Zeriv_Cyclone) &&
            HXCollision::CheckOOBB(*this, hbWeakpoint, player, player.hbAttack))
            player.velocity.y = bounceStrength;
        // A popped balloon throws one hero; those later in the list are not tested against it.
        if (state == &ZLBalloonAnchor::State_Death) return;
    }
}

void ZLBalloonAnchor::State_Death() {
    Spark::Burst(position);
    WhiteBurst::Spawn(position);
    object->SetLocalScale(Vec3(0));
    // It must go on ticking while far from the view, or State_Inactive could not notice that the
    // view has left.
    if (respawnEnabled && !parentObject) activationMode = ALWAYS_ACTIVE;
    if (parentObject) {
        if (const Ref<ZLBalloonBlock> block = parentObject->Get<ZLBalloonBlock>()) block->BalloonPopped();
    }
    state = &ZLBalloonAnchor::State_Inactive;
}

void ZLBalloonAnchor::State_Inactive() {
    if (!respawnEnabled || !HXCamera::stageCamera) return;
    const HXCamera& view = *HXCamera::stageCamera;
    const Vec2 reach = activationRange + Vec2(kResetMargin);
    // With an `activationRange.x` of 64 the reach is 164, so for a view whose left edge is at 1000
    // a balloon counts as left behind below x 836.
    if (position.x < view.left - reach.x || position.x > view.right + reach.x ||
        position.y > view.top + reach.y || position.y < view.bottom - reach.y) {
        readyToReset = true;
    } else if (readyToReset) {
        // Reached only once the view has been away and is back in reach, so a balloon does not
        // reappear right where it was popped while the view stays.
        readyToReset = false;
        activationMode = XY_RANGE;
        object->SetLocalScale(Vec3(1));
        health = 1;
        state = &ZLBalloonAnchor::State_Default;
    }
}

}  // namespace headlong
