/*
 * Lays a chain of bands that can bend by a fixed angle per band, runs a cycle of pictures along
 * it, and steers touching players down the chain. Begin reads the trail's angle and fills
 * `segments` once; Tick then animates those renderers and tests them against the active players.
 * SegmentAngle(i) places, turns and drives band i alike, so the look and the push agree.
 */
#include "game/stage_objects/gb/gb_booster_trail.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSpeedEase = 20;   ///< A twentieth of the way to the boost speed a tick.
constexpr float kCentreEase = 40;  ///< A fortieth of the way onto the band a tick.
constexpr float kReachMargin = 8;  ///< Pixels round a band's box.

}  // namespace

DESCRIBE_CLASS(GBBoosterTrail, HXBaseObject) {
    FIELDS(pfSegment, frames, animSpeed, totalSegments, segmentDistance, segmentLength, tilt, boostPower);
}

void GBBoosterTrail::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!pfSegment) where.ReportAt("pfSegment", "a booster trail needs a segment template");
    if (totalSegments < 1) where.ReportAt("totalSegments", "a booster trail needs one segment at least");
    if (frames.Count() > 1 && animSpeed <= 0)
        where.ReportAt("animSpeed", "an `animSpeed` of 0 or less never steps the pattern");
}

void GBBoosterTrail::BuildSegments() {
    segments.clear();
    Vec2 at = position;
    for (int i = 0; i < totalSegments; ++i) {
        // Steps along the previous band's direction, so band 0 sits on the trail's position. With
        // angle 0, tilt 10 and distance 20, band 1 lies at (20, 0) from there and band 2 at about
        // (39.7, 3.5).
        if (i > 0) at += segmentDistance * Vec2(CosDeg(SegmentAngle(i - 1)), SinDeg(SegmentAngle(i - 1)));
        if (!pfSegment) continue;
        const Ref<Object> band =
            Instantiate(pfSegment, {.position = Vec3(at, 0), .parent = object, .keep = Keep::WorldPose});
        band->SetLocalEulerAngles({0, 0, SegmentAngle(i)});
        band->SetLocalScale({1, segmentLength / kSegmentHeight, 1});
        segments.push_back(band->Get<SpriteRenderer>());
    }
}

void GBBoosterTrail::Begin() {
    // The trail's direction is its placed rotation.
    angle = object->Angle();
    // Needs `angle` set first, since SegmentAngle starts from it.
    BuildSegments();
    hbTouch.enabled = true;
    StageObject::Begin();
    object->SetActive(false);
}

void GBBoosterTrail::Tick() {
    StepPattern();
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) Boost(player);
}

void GBBoosterTrail::StepPattern() {
    const int count = frames.Count();
    if (count <= 1) return;
    animTimer += HXStage::deltaTime;
    if (animTimer >= animSpeed) {
        animTimer -= animSpeed;
        // Counting down moves each picture on by one band: with 4 frames, going from offset 0 to 3
        // gives band 1 frames[0], which band 0 showed before.
        if (--frameOffset < 0) frameOffset = count - 1;
    }
    for (int i = 0; i < segments.Count(); ++i) {
        if (segments[i]) segments[i]->sprite = frames[(i + frameOffset) % count];
    }
}

void GBBoosterTrail::Boost(HXPlayer& player) {
    const float reach = segmentLength * 0.25f;
    // The loop has no early exit, so a player touching two tested boxes is eased by both in turn.
    for (int i = 0; i < segments.Count(); i += kTestedEvery) {
        if (!segments[i]) continue;
        const Object& band = *segments[i]->object;
        const float a = SegmentAngle(i);
        const Vec2 at(band.LocalPosition());
        // With a segmentLength of 160, reach is 40: a band at 0 degrees gets a half-width of 88
        // and a half-height of 48, and at 90 degrees the two swap.
        const float w = reach + Abs(CosDeg(a) * reach) + kReachMargin;
        const float h = reach + Abs(SinDeg(a) * reach) + kReachMargin;
        hbTouch.left = at.x - w;
        hbTouch.right = at.x + w;
        hbTouch.bottom = at.y - h;
        hbTouch.top = at.y + h;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        const Vec2 drive = boostPower * Vec2(CosDeg(a), SinDeg(a));
        player.velocity = EaseToward(player.velocity, drive, kSpeedEase * HXStage::frameScale);
        player.position =
            EaseToward(player.position, Vec2(band.Position()), kCentreEase * HXStage::frameScale);
    }
}

}  // namespace headlong
