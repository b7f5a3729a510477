/*
 * Links two mirrors that write into each other: each draws the heroes before it into its partner's
 * projections, and each can send a hero to the other. The sender goes from `State_Default` to
 * `State_Teleport` and carries the hero with `hold`, while the partner sits in `State_Wait` until
 * the sender has left that state. Before it leaves, the sender sets `hasWarped` on the partner, so
 * that the hero who has just arrived is not drawn straight back in.
 */
#include "game/stage_objects/go/go_mirror.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kHeldForEver = 999;  ///< Ticks of the held ball, which so never ends by itself.
constexpr float kFullEnergy = 100;
constexpr int kSparkles = 3;

}  // namespace

DESCRIBE_CLASS(GOMirror, HXBaseObject) {
    FIELDS(hbTouch, hbWarp, targetMirror, followXPosition, followYPosition, projection, childProjection,
           sfxWarp, moveSpeed);
}

void GOMirror::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (moveSpeed <= 0) where.ReportAt("moveSpeed", "a `moveSpeed` of 0 or less never arrives");
    // `State_Wait` watches the waiting mirror's own target to learn when the trip is over, so that
    // target has to be the sender.
    if (targetMirror && targetMirror->targetMirror.Get() != this)
        where.ReportAt("targetMirror", "mirrors come in pairs: its target must name it back");
}

void GOMirror::Begin() {
    state = &GOMirror::State_Default;
    StageObject::Begin();
}

void GOMirror::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
    if (targetMirror) Reflect();
}

// Both images are cleared before the heroes are tested, so a hero who steps away leaves no
// reflection behind. There is one set of images: with several heroes in the box, the last one
// drawn is seen.
void GOMirror::Reflect() {
    GOMirror& other = *targetMirror;
    if (other.childProjection) other.childProjection->color = Color{1, 1, 1, 0};
    if (other.projection) other.projection->color = Color{1, 1, 1, 0};
    if (!HXPlayer::IsRegistered()) return;
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) ReflectIn(other, player);
    }
}

void GOMirror::ReflectIn(GOMirror& other, const HXPlayer& player) {
    const Color seen{1, 1, 1, ReflectionAlpha(player)};
    if (other.projection && player.render) {
        other.projection->sprite = player.render->sprite;
        Object& image = *other.projection->object;
        image.SetLocalScale(player.object->LocalScale());
        // The hero's offset is kept: one who stands 10 pixels right of this mirror shows 10 pixels
        // right of the other. The added z of 0 leaves the image at the other mirror's depth.
        image.SetPosition(other.object->Position() + Vec3(player.position - position, 0));
        image.SetLocalEulerAngles({0, 0, player.angle - other.angle});
        other.projection->color = seen;
    }
    if (!other.childProjection) return;
    other.childProjection->color = seen;
    // A hero without a child sprite clears the image, or the sprite of an earlier hero would show
    // instead.
    if (!player.childRender) {
        other.childProjection->sprite = {};
        return;
    }
    const Object& child = *player.childRender->object;
    Object& image = *other.childProjection->object;
    other.childProjection->sprite = player.childRender->sprite;
    image.SetLocalScale(child.LocalScale());
    image.SetLocalPosition(child.LocalPosition());
    image.SetLocalRotation(child.LocalRotation());
}

// Distance counts only along the followed axes: 16 pixels away gives 0.75, and 64 or more gives 0.
// A mirror that follows neither axis shows no reflection.
float GOMirror::ReflectionAlpha(const HXPlayer& player) const {
    float distance = 0;
    if (followXPosition && followYPosition) {
        distance = Length(player.position - position);
    } else if (followXPosition) {
        distance = Abs(player.position.x - position.x);
    } else if (followYPosition) {
        distance = Abs(player.position.y - position.y);
    } else {
        return 0;
    }
    return Max(0.0f, 1 - distance / kFadeDistance);
}

void GOMirror::State_Default() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsIn(&HXPlayer::State_Ball_Inert)) {
            hasWarped = false;
        } else if (HXCollision::CheckOOBB(*this, hbWarp, player, player.hbTouch)) {
            // `hasWarped` blocks the glass until a hero is found outside it or in
            // `State_Ball_Inert`; the latter is never drawn in.
            if (hasWarped || !targetMirror) continue;
            // Leaves the loop at once, since `hold` carries a single hero and the state has just
            // changed.
            return DrawIn(player);
        } else {
            hasWarped = false;
        }
    }
}

void GOMirror::DrawIn(HXPlayer& player) {
    hold.Take(player, HXPlayer::HoldFor::Throw);
    player.genericTimer = kHeldForEver;
    player.hbTouch.enabled = false;
    savedVelocity = player.velocity;
    savedGroundVel = player.groundVel;
    player.jumpReleaseFlag = false;
    player.jumpAbilityFlag = false;
    player.boostCount = 0;
    if (player.Is(HXCharacterID::DADAZ)) player.energy = kFullEnergy;
    GuardFlash::Spawn(player.position);
    // Both ends stay active for the whole trip, however far the hero is from either;
    // `State_Teleport` puts both back to range activation.
    activationMode = ALWAYS_ACTIVE;
    targetMirror->activationMode = ALWAYS_ACTIVE;
    start = player.position;
    // With only `followXPosition` set, a hero at (110, 60) sent to a mirror at (500, 200) ends at
    // (500, 60).
    end = {followXPosition ? targetMirror->position.x : player.position.x,
           followYPosition ? targetMirror->position.y : player.position.y};
    HXAudio::PlaySfx(sfxWarp);
    state = &GOMirror::State_Teleport;
    targetMirror->state = &GOMirror::State_Wait;
}

void GOMirror::State_Teleport() {
    HXPlayer* const player = hold.Rider();
    // The usual end of a trip: `Arrive` lets the hero go, and the next tick finds no rider and
    // resets both mirrors. A hero lost on the way ends here too. `movementTimer` must return to 0,
    // or the next trip would start part-way.
    if (!player) {
        movementTimer = 0;
        activationMode = XY_RANGE;
        if (targetMirror) {
            targetMirror->activationMode = XY_RANGE;
            targetMirror->hasWarped = true;
        }
        state = &GOMirror::State_Default;
        return;
    }
    player->SetPlayerAnimation("Hide");
    player->regenSparkleCount = kSparkles;
    if (hold.CarryAlong(start, end, moveSpeed, movementTimer)) Arrive(*player);
}

void GOMirror::Arrive(HXPlayer& player) {
    // The speeds saved in `DrawIn` are handed back before they are cleared; the touch box and
    // timer that it changed are restored below.
    hold.ReleaseWithSpeed(savedVelocity, savedGroundVel);
    savedVelocity = {};
    savedGroundVel = 0;
    player.hbTouch.enabled = true;
    player.genericTimer = 0;
    if (!player.IsKOdOrRecovering()) player.Action_Guard(0, true);
    HXAudio::PlaySfx(sfxWarp);
}

void GOMirror::State_Wait() {
    if (targetMirror && targetMirror->state != &GOMirror::State_Teleport) state = &GOMirror::State_Default;
}

}  // namespace headlong
