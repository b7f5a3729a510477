/*
 * Winches a hero up a slanted chain and lets the chain run out again when nobody holds the bar.
 * Everything hangs on currentOffset: at 0 the chain is fully out, at maxOffset fully drawn in.
 * Tick lays out the chain from it, then either reels in with a rider or lets out and looks for
 * one. A ride ends through Release or LetGoOnPress, and both clear the hold and start
 * barGrabTimer.
 */
#include "game/stage_objects/tf/tf_grapple.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSlant = 0.5f;       ///< Across for each pixel down the chain.
constexpr float kHangTilt = -24.5f;  ///< Degrees of the hanging hero, leaning into the slant.
constexpr float kGrabMargin = 16;    ///< Of the chain still to run out, within which the bar is out of reach.
constexpr float kLift = 5;           ///< Upwards, to a hero who is let go of by the winch.
constexpr float kDrop = -2;          ///< To a hero who drops off.
constexpr float kFullEnergy = 100;
constexpr float kHalfWay = 0.5f;

}  // namespace

DESCRIBE_CLASS(TFGrapple, HXBaseObject) {
    FIELDS(hbBar, chain, bar, acceleration, playerSpriteOffset, ejectPlayerAtEnd, sfxMove, sfxStop,
           barOffset);
}

void TFGrapple::Begin() {
    chainOffset.clear();
    for (const Ref<HXChildSprite>& link : chain) {
        const Vec3 placed = link->object->LocalPosition();
        chainOffset.push_back(placed.y);
        link->parentObject = this;
        link->xOffset = placed.y * kSlant;
        link->yOffset = placed.y;
        link->zOffset = placed.z;
    }
    if (bar) bar->parentObject = this;
    // The last link has to be the lowest one, as its depth sets the whole travel: a last link at y
    // -160 gives 160. An empty chain gives 0, and TryGrab then refuses everyone.
    maxOffset = chain.empty() ? 0 : -chain[chain.Count() - 1]->yOffset;
    // Turned round once here, because LayOutChain adds barOffset.x without Mirror().
    if (object->LocalScale().x < 0) barOffset.x = -barOffset.x;
    StageObject::Begin();
}

void TFGrapple::Tick() {
    if (HXStage::IsPaused()) return;
    // Comes before Reel, which places the rider by the bar's offsets: the hero then hangs from the
    // bar as laid out this tick, not from the offset Reel has just advanced.
    LayOutChain();
    if (barGrabTimer > 0) barGrabTimer -= HXStage::deltaTime;

    // The rider has left the held state by some other way than this winch, so the hold is dropped
    // here. The bar's box is still off from Grab, so TryGrab cannot catch the hero again at once.
    if (HXPlayer* const player = hold.Rider(); player && !hold.InHeldState()) {
        if (player->IsKOdOrRecovering()) player->ReturnToGeneralState();
        Release(*player, velocity + Vec2(0, kLift));
    }
    if (!hold) {
        LetOut();
        TryGrab();
        return;
    }
    Reel();
}

void TFGrapple::LayOutChain() {
    for (int i = 0; i < chain.Count(); ++i) {
        // Links stop at 0 as they reach the top: at currentOffset 40 a link placed at -96 hangs at
        // y -56 and x -28, while one placed at -32 stays at 0.
        chain[i]->xOffset = std::min((currentOffset + chainOffset[i]) * kSlant, 0.0f) * Mirror();
        chain[i]->yOffset = std::min(currentOffset + chainOffset[i], 0.0f);
    }
    if (!bar || chain.empty()) return;
    const HXChildSprite& lowest = *chain[chain.Count() - 1];
    bar->xOffset = lowest.xOffset + barOffset.x;
    bar->yOffset = lowest.yOffset + barOffset.y;
}

void TFGrapple::LetOut() {
    if (currentOffset <= 0) {
        // The box does not travel with the bar, so after a ride it comes back on only when the
        // chain is fully out and the lockout is over.
        if (barGrabTimer <= 0) hbBar.enabled = true;
        velocity = {};
    } else if (currentOffset <= maxOffset) {
        velocity.y -= acceleration * HXStage::deltaTime;
        currentOffset = std::max(currentOffset + velocity.y * HXStage::deltaTime, 0.0f);
    } else {
        velocity = {0, std::min(velocity.y, kTopSpeed)};
        currentOffset = maxOffset;
    }
}

void TFGrapple::TryGrab() {
    if (!hbBar.enabled || currentOffset >= maxOffset - kGrabMargin) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || player.IsKOdOrRecovering()) continue;
        if (!HXCollision::CheckAABB(*this, hbBar, player, player.hbTouch)) continue;
        Grab(player);
        return;
    }
}

void TFGrapple::Grab(HXPlayer& player) {
    hold.Take(player);
    player.targetGimmick = this;
    player.SetPlayerAnimation("Hanging");
    player.Action_StopSound();
    velocity = {};
    if (player.Is(HXCharacterID::DADAZ)) player.energy = kFullEnergy;
    hbBar.enabled = false;
    HXAudio::PlaySfx(sfxMove);
    UpdatePlayerPosition();
}

void TFGrapple::Reel() {
    if (currentOffset < maxOffset) {
        velocity.y += acceleration * HXStage::deltaTime;
        velocity.x = velocity.y * kSlant * Mirror();
        // Speed builds up tick by tick: an acceleration of 0.5 moves the chain to 0.5, 1.5 and
        // then 3 at a deltaTime of 1.
        currentOffset = std::min(currentOffset + velocity.y * HXStage::deltaTime, maxOffset);
    } else if (ejectPlayerAtEnd) {
        UpdatePlayerPosition();
        if (HXPlayer* const player = hold.Rider()) {
            // Must come before velocity is reset below, so the hero leaves with the full speed of
            // the reel, slant included, plus kLift.
            Release(*player, velocity + Vec2(0, kLift));
            player->ReturnToGeneralState(false);
            player->SetPlayerAnimation("Jumping", {.aniPos = 0, .aniChildPos = 0});
        }
        // The upward speed left here has to be used up by LetOut before the chain sinks, so the
        // bar lingers at the top for a while.
        velocity = {0, std::min(velocity.y, kTopSpeed)};
        if (bar) WhiteBurst::Spawn(Vec2(bar->object->Position()));
        HXAudio::PlaySfx(sfxStop);
        return;
    } else {
        velocity = {0, std::min(velocity.y, kTopSpeed)};
    }
    UpdatePlayerPosition();
    if (HXPlayer* const player = hold.Rider()) LetGoOnPress(*player);
}

void TFGrapple::UpdatePlayerPosition() {
    HXPlayer* const player = hold.Rider();
    if (!player || !bar) return;
    const Vec2 at =
        position + Vec2(bar->xOffset + playerSpriteOffset.x * Mirror(), bar->yOffset + playerSpriteOffset.y);
    hold.Place(at, kHangTilt * Mirror());
    player->onGround = false;
}

void TFGrapple::Release(HXPlayer& player, Vec2 push) {
    player.targetGimmick = nullptr;
    player.gimmickOffset = {};
    player.velocity += push;
    hold = {};
    barGrabTimer = kGrabLockout;
}

void TFGrapple::LetGoOnPress(HXPlayer& player) {
    if (player.input.left) {
        player.direction = FACING_LEFT;
    } else if (player.input.right) {
        player.direction = FACING_RIGHT;
    }
    const HXPlayerInput& input = player.input;
    if (!input.jumpPress && !input.guardPress && !input.attackPress) return;
    // Guard, or down held with jump or attack, drops the hero with the winch's sideways speed
    // alone; otherwise the hero jumps and gains its whole velocity.
    const bool drops = input.down || input.guardPress;
    hold = {};
    player.targetGimmick = nullptr;
    player.gimmickOffset = {};
    player.onGround = false;
    barGrabTimer = kGrabLockout;
    if (drops) {
        player.SetPlayerAnimation("Jumping", {.aniPos = kHalfWay, .aniChildPos = kHalfWay});
        player.ReturnToGeneralState(false);
        player.velocity += Vec2(velocity.x, kDrop);
    } else {
        player.ReturnToGeneralState(false);
        player.Action_Jump();
        player.velocity += velocity;
    }
}

}  // namespace headlong
