/*
 * Slides spikes in and out by a phase taken from the shared platform clock, so rows with the same
 * settings keep in step. Tick picks closed, peeking or open from that phase; Retract, Peek or Open
 * then moves spikeOffset, and the position is rebuilt from it last. Open therefore tests for
 * players with the spikes still where the previous tick left them.
 */
#include "game/gimmicks/hazards/retractible_spikes.hpp"

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSlideSpeed = 8;  ///< Pixels per tick.
constexpr float kPeekShown = 24;  ///< Pixels of the tips that show while it peeks.
constexpr float kSpikeDamage = 0.5f;
constexpr float kSparkleReach = 64;

}  // namespace

DESCRIBE_CLASS(RetractibleSpikes, HXBaseObject) {
    FIELDS(height, retractSpeed, retractOffset, openDuration, sfxOpen, sfxClose);
}

void RetractibleSpikes::Begin() {
    start = position;
    boxCollider = object->Get<BoxCollider>();
    if (boxCollider) {
        const Vec2 size = boxCollider->Size();
        const Vec2 off = boxCollider->Offset();
        // The box is a band 16 pixels deep across the collider's top edge, drawn in by 2 at each
        // side. A centred collider of 64 by 64 gives -30, 40, 30, 24, the same as the fallback.
        hbSolid = {-size.x / 2 + 2 + off.x, size.y / 2 + 8 + off.y, size.x / 2 - 2 + off.x,
                   size.y / 2 - 8 + off.y, true};
    } else {
        hbSolid = {-30, 40, 30, 24, true};
    }
    StageObject::Begin();
    object->SetActive(false);
}

void RetractibleSpikes::Tick() {
    spikeTimer = Remainder(HXStage::platformTimer * retractSpeed + retractOffset, 360);
    // With the default values the spikes are closed below 120 degrees, peek from 120 and open from
    // 180; at 3 degrees per tick a cycle takes 120 ticks.
    const float openStart = 360 - openDuration;
    if (spikeTimer < openStart - peekDuration) {
        if (openState == OPEN) HXAudio::PlayStaticSfx(sfxClose);
        openState = CLOSED;
        Retract();
    } else if (spikeTimer < openStart) {
        openState = PEEKING;
        Peek();
    } else {
        if (openState == PEEKING) {
            HXAudio::PlayStaticSfx(sfxOpen);
            openState = OPEN;
        }
        // Spikes that missed their peek stay down for this cycle.
        if (openState == OPEN) {
            Open();
        } else {
            Retract();
        }
    }
    // Building on start each time keeps errors from adding up. At angle 0 the spikes point up, and
    // an offset of -64 sinks them 64 pixels.
    position = start + Direction(angle + 90) * spikeOffset;
}

void RetractibleSpikes::Retract() {
    spikeOffset = Max(spikeOffset - kSlideSpeed * HXStage::deltaTime, -height);
}

void RetractibleSpikes::Peek() {
    // For a height of 64 the target is -40, which spikes starting from -64 reach in three ticks at
    // a deltaTime of 1. Spikes already further out stay where they are.
    const float target = kPeekShown - height;
    if (spikeOffset >= target) return;
    spikeOffset = Min(spikeOffset + kSlideSpeed * HXStage::deltaTime, target);
    // Min returns the target itself on arrival, and the early return above ends later ticks, so
    // the sparkles show once per peek.
    if (spikeOffset == target) Sparkles(true);
}

void RetractibleSpikes::Open() {
    if (spikeOffset < 0) {
        spikeOffset = Min(spikeOffset + kSlideSpeed * HXStage::deltaTime, 0);
        if (spikeOffset == 0) Sparkles(false);
    }
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbSolid, player, player.hbTouch))
            continue;
        if (!TouchesSpikedFace(player)) continue;
        PendingHurt{.damage = kSpikeDamage, .element = HXResources::ELEMENT_METAL}.On(
            player, HurtSource::Box(*this, hbSolid));
        player.Action_HitSpark(*this);
    }
}

// Overlap alone does not hurt: the player must also be touching this collider with the side that
// meets the points. Only the four exact right angles are known, and spikes at any other angle hurt
// nobody.
bool RetractibleSpikes::TouchesSpikedFace(const HXPlayer& player) const {
    const Ref<Collider> own = boxCollider;
    if (angle == 0) return player.colliderGround == own;
    if (angle == 90 || angle == 270) return player.colliderWall == own;
    if (angle == 180) return player.colliderRoof == own;
    return false;
}

void RetractibleSpikes::Sparkles(bool small) const {
    const Vec2 along = Direction(angle);
    // This is the direction of the points, a quarter turn from the row. The four sparkles stand 16
    // pixels apart, centred on the row and 64 pixels out from the current position.
    const Vec2 base = position + Vec2(-along.y, along.x) * kSparkleReach;
    for (const float step : {-24.0f, -8.0f, 8.0f, 24.0f}) {
        const Vec2 at = base + along * step;
        if (small) {
            Sparkle::SpawnSmall(at);
        } else {
            Sparkle::Spawn(at);
        }
    }
}

}  // namespace headlong
