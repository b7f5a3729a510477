/*
 * Turns a paddle wheel, draws its rim and the water that pours over it, and carries one hero at a
 * time round on it. Begin moves the post and the water to a holder beside the wheel, then
 * BuildCircle lays out paddles, rim and water; setting reGen makes Tick lay them out again. A ride
 * goes from State_Idle through Catch to State_Active, then by Dismount or DumpPlayer to LetGo,
 * State_Waiting and back to State_Idle. While it lasts, playerAngle places the rider and hold
 * keeps the claim on the hero.
 */
#include "game/stage_objects/tg/tg_water_wheel.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPostCast = 1000;
constexpr float kPostWidth = 64;
constexpr float kPostBelowGround = 64;
constexpr float kPaddleWidth = 16;
constexpr float kPaddleBeyondRim = 48;
constexpr int kBackOrder = -2;
constexpr float kWaterInset = 12;        ///< Pixels inside the rim where the water's arc starts.
constexpr float kWaterArcStep = 5.625f;  ///< Degrees between the water's points.
constexpr float kWaterFallCast = 10000;
constexpr float kWaterFallDefault = 500;
constexpr float kWaterScrollPerTurn = -2;

/// In [-180, 180).
float WrapHalfTurn(float a) {
    return WrapAngle(a + 180) - 180;
}

}  // namespace

DESCRIBE_CLASS(TGWaterWheel, HXBaseObject) {
    FIELDS(radius, width, paddleCount, reGen, rotSpeed, terrainMask, waterLine, sfxSplash, isProp, noSplash);
}

void TGWaterWheel::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (object->ChildCount() < 2)
        where.Report("a water wheel needs its paddle as child 0 and its post as child 1");
    if (!object->Get<LineRenderer>())
        where.Report("a water wheel needs a LineRenderer for its rim, or nothing turns into place");
    if (radius <= 0) where.ReportAt("radius", "a water wheel needs a radius above 0");
    if (paddleCount < 1) where.ReportAt("paddleCount", "a water wheel needs a paddle at least");
    if (!waterLine && !isProp) where.ReportAt("waterLine", "a water wheel that is no prop pours water");
}

void TGWaterWheel::Begin() {
    // Whatever must not turn with the wheel hangs from this holder: the post and the water. The
    // wheel goes under it too, so that they share one origin.
    const Ref<Object> holder = CreateObject("TG_WATERWHEEL", object->Parent());
    holder->SetPosition(object->Position());
    object->SetParent(holder);
    const Ref<Object> post = object->ChildCount() > 1 ? object->Child(1) : Ref<Object>();
    if (const CastHit ground = Physics::RayCast(position, {0, -1}, kPostCast, terrainMask); ground && post) {
        if (const Ref<SpriteRenderer> drawn = post->Get<SpriteRenderer>())
            drawn->size = {kPostWidth, ground.distance + kPostBelowGround};
    }
    // Child 0, the paddle, keeps its index once the post has moved out, and BuildCircle relies on
    // that.
    if (post) post->SetParent(holder);
    line = object->Get<LineRenderer>();
    if (line) line->sortingOrder = kBackOrder;
    if (waterLine) waterLine->sortingOrder = kBackOrder;
    if (const Ref<CircleCollider> circle = object->Get<CircleCollider>()) circle->SetRadius(radius);
    if (waterLine) {
        waterLine->object->SetParent(holder, Keep::LocalPose);
        waterLine->object->SetLocalPosition(0, 0, 2);
    }
    const Vec3 at = object->LocalPosition();
    object->SetLocalPosition(at.x, at.y, at.z + 1);
    BuildCircle();
    state = &TGWaterWheel::State_Idle;
    if (isProp) {
        state = &TGWaterWheel::State_Prop;
        if (waterLine) waterLine->object->SetActive(false);
    }
    StageObject::Begin();
}

void TGWaterWheel::BuildCircle() {
    if (!paddles.empty()) {
        // Paddle 0 is the wheel's own child and the template of the others, so only the copies,
        // from 1 on, are destroyed.
        for (int i = 1; i < paddles.Count(); ++i) Destroy(paddles[i]);
        paddles.clear();
    }
    if (object->ChildCount() < 1) return;
    newPaddle = object->Child(0);
    paddles.push_back(newPaddle);
    for (int i = 1; i < paddleCount; ++i)
        paddles.push_back(Instantiate(newPaddle, {.parent = object, .keep = Keep::LocalPose}));
    if (!line) return;
    if (radius <= 0) {
        line->SetEnabled(false);
        return;
    }
    line->SetEnabled(true);
    line->useWorldSpace = false;
    line->loop = true;
    line->SetWidth(width);
    line->points.clear();
    const float rim = radius - width / 2;
    for (int i = 0; i < paddles.Count(); ++i) {
        // The rim gets one corner for each paddle: 16 of them stand 22.5 degrees apart. The points
        // go round clockwise and the paddles counter-clockwise, but the even spacing brings both
        // to the same set of angles.
        const float theta = static_cast<float>(i) * 360 / static_cast<float>(paddleCount);
        line->points.push_back({rim * SinDeg(theta), rim * CosDeg(theta), -1});
        paddles[i]->SetLocalAngle(theta);
        if (const Ref<SpriteRenderer> drawn = paddles[i]->Get<SpriteRenderer>()) {
            drawn->size = {kPaddleWidth, radius + kPaddleBeyondRim};
            drawn->flipX = rotSpeed > 0;
        }
    }
    if (!waterLine) return;
    waterLine->useWorldSpace = false;
    waterLine->points.clear();
    // The arc starts level with the axle on the rising side, 12 pixels inside the rim, passes the
    // top at k = 16 and ends at k = 31, where phi is -84.375 and the water is 19 pixels outside
    // the rim. The last of the kWaterPoints is left for the foot of the fall.
    for (int k = 0; k < kWaterPoints - 1; ++k) {
        const float phi = 90 - kWaterArcStep * static_cast<float>(k);
        const float r = radius - kWaterInset + static_cast<float>(k);
        Vec3 p{r * SinDeg(phi), r * CosDeg(phi), -1};
        if (rotSpeed < 0) p.x = -p.x;
        waterLine->points.push_back(p);
    }
    // A rotSpeed of 90 gives 90 * -2 / 60 = -3, which Tick spreads over 60 ticks. The sign of the
    // turn is dropped because the arc is already mirrored for a negative one.
    waterScrollSpeed = Abs(rotSpeed) * kWaterScrollPerTurn / 60;
    const Vec3 lip = waterLine->points.back();
    float fall = kWaterFallDefault;
    // The lip is measured from the wheel's centre, so position is added to cast from it in the
    // world.
    if (const CastHit ground = Physics::RayCast(Vec2(lip) + position, {0, -1}, kWaterFallCast, terrainMask)) {
        fall = ground.distance + kPostBelowGround;
    }
    waterLine->points.push_back(lip - Vec3(0, fall, 0));
    line->startColor = line->endColor = kWhite;
}

void TGWaterWheel::Tick() {
    if (reGen) {
        BuildCircle();
        reGen = false;
    }
    const float dt = HXStage::deltaTime;
    angle = WrapHalfTurn(angle + rotSpeed * dt / 60);
    waterOffset.x += waterScrollSpeed * dt / 60;
    if (waterLine) waterLine->OwnMaterial().textureOffset = waterOffset;
    state.Run(*this);
}

// An angle of 0 is above the wheel and 90 is to its left. The hero's centre stays half a height
// outside the rim.
Vec2 TGWaterWheel::PlaceFor(const HXPlayer& player, float at) const {
    const float reach = radius + player.halfHeight;
    return {position.x - SinDeg(at) * reach, position.y + CosDeg(at) * reach};
}

// Only the first hero to come within the rim rides; a second in the same tick is left its own.
void TGWaterWheel::State_Idle() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        if (!HXCollision::CheckCircle(*this, radius, player, player.halfHeight)) continue;
        Catch(player);
        return;
    }
}

void TGWaterWheel::Catch(HXPlayer& player) {
    hold.Take(player, &HXPlayer::State_Ball);
    player.SetPlayerAnimation("Rolling");
    state = &TGWaterWheel::State_Active;
    const Vec2 toward = Normalized(player.position - position);
    hold.Place(position + toward * (radius + player.halfHeight));
    // The middle of the gap between the two paddles nearest.
    const float turn = object->Angle();
    const float gap = 360 / static_cast<float>(paddleCount);
    // AngleOf counts from the right and playerAngle from the top, hence the 90. The wheel's own
    // turn is taken off as well, so that the paddles lie at whole multiples of gap, and is added
    // back to the result.
    const float p = AngleOf(toward) - 90 - turn;
    playerAngle = WrapHalfTurn(gap * Round(p / gap) + gap / 2 + turn);
    hold.Place(PlaceFor(player, playerAngle));
    HXAudio::PlaySfx(sfxSplash);
    if (playerAngle > -90 && playerAngle < 90) CreateSplash(playerAngle);
}

void TGWaterWheel::CreateSplash(float a) {
    if (noSplash || !Splash::IsRegistered()) return;
    HXPlayer* const rider = hold.Rider();
    if (const Ref<Splash> splash = Splash::Spawn(rider ? rider->position : position)) splash->angle = a;
}

void TGWaterWheel::State_Active() {
    HXPlayer* const rider = hold.Rider();
    if (!rider || !hold.InHeldState()) return Dismount();
    // This must match the rate at which Tick turns the wheel, or the rider drifts across the
    // paddles: kTicksPerSecond here stands against the 60 written there.
    playerAngle = WrapHalfTurn(playerAngle + rotSpeed * HXStage::deltaTime / HXStage::kTicksPerSecond);
    hold.Place(PlaceFor(*rider, playerAngle));
    // Tested before the low side, so a jump pressed on the very tick of a dump still counts as a
    // jump.
    if (rider->input.jumpPress && !rider->IsKOdOrRecovering()) return Dismount();
    // Turning counter-clockwise, the way down runs from 90 on the left to 180 at the bottom; the
    // other turn mirrors it. At 1.5 degrees a tick, a hero caught at -45 rides 90 ticks before the
    // dump. A wheel that stands still counts as counter-clockwise.
    const bool lowSide =
        rotSpeed >= 0 ? playerAngle >= 90 && playerAngle <= 180 : playerAngle >= -180 && playerAngle <= -90;
    if (lowSide) DumpPlayer();
}

void TGWaterWheel::Dismount() {
    if (HXPlayer* const rider = hold.Rider()) {
        rider->angle = 0;
        rider->SetPlayerAnimation("Rolling");
        const Vec2 out = Direction(playerAngle + 180);
        const float reach = Distance(Vec2(rider->object->Position()), Vec2(object->Position()));
        const float k = rotSpeed / 60 / 30;
        Vec2 push{-out.y * reach * k, out.x * reach * k};
        // Only a push that already rises is raised: 3 becomes 7, 9 stays, and a level or falling
        // push is left alone.
        if (push.y > 0 && push.y < kLeastLift) push.y = kLeastLift;
        if (hold.InHeldState() || rider->IsKOdOrRecovering()) {
            hold.Release({.velocity = push, .onGround = false});
        } else {
            hold.LetGoIfTaken();
        }
        // Written after both branches, because LetGoIfTaken is given no velocity to pass on.
        rider->onGround = false;
        rider->velocity = push;
    }
    LetGo();
}

void TGWaterWheel::DumpPlayer() {
    HXPlayer* const rider = hold.Rider();
    if (!rider) return;
    rider->angle = 0;
    rider->SetPlayerAnimation("Rolling");
    hold.Release({.velocity = Vec2(0, -kDumpSpeed), .onGround = false});
    LetGo();
}

void TGWaterWheel::LetGo() {
    hold.LetGoIfTaken();
    state = &TGWaterWheel::State_Waiting;
    waitTime = kRecatchTicks;
    HXAudio::PlaySfx(sfxSplash);
}

void TGWaterWheel::State_Waiting() {
    waitTime -= HXStage::deltaTime;
    // The test is for less than 0: at a deltaTime of 1, a wait of 10 takes 11 ticks, and
    // State_Idle can catch again on the 12th.
    if (waitTime < 0) state = &TGWaterWheel::State_Idle;
}

// Leap off as the turn carries the hero up and ahead, before the low side dumps it.
RideHint TGWaterWheel::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    if (TargetPlayer() != &hero) return {};
    // Counter-clockwise, the rider rises on the right, round -90. The span stops 20 degrees short
    // of the top.
    const bool rising =
        rotSpeed >= 0 ? playerAngle > -150 && playerAngle < -20 : playerAngle > 20 && playerAngle < 150;
    return {.holds = true, .leap = rising};
}

}  // namespace headlong
