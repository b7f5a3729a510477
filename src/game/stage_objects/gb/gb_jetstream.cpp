/*
 * Moves a hero between two linked mouths with a state machine that runs on the mouth it entered.
 * An idle mouth looks for a hero, Catch takes hold of it, State_Start draws it in, State_Travel
 * counts it from ring to ring and Exit lets it go at the partner, which sits in State_Wait
 * meanwhile. Tick advances `moveTimer` and `currentWaypoint`; LateTick then rebuilds `waypoints`
 * from the camera and both mouths and draws the rider's image there. Travel speed comes from the z
 * values LateTick stored, so the tunnel must be shaped before a trip can advance.
 */
#include "game/stage_objects/gb/gb_jetstream.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kHeldForEver = 999;  ///< Ticks of the held ball, which so never ends by itself.
constexpr float kHeroRadius = 8;
constexpr float kSuckInEase = 20;  ///< A twentieth of the way a tick.
constexpr float kRingTurn = 10;    ///< Degrees from one ring to the next.
constexpr int kImageSortingOrder = -3;

/// How near the tunnel is at `t` of its way: 1 at the mouths, 0.4 at the far middle.
float DepthScale(float t) {
    // The cosine runs from 1 to -1 and back: `t` = 0 gives 1.0, 0.25 gives 0.7 and 0.5 gives 0.4.
    // The result stays above 0, which State_Travel needs because it multiplies its speed by it.
    return CosDeg(t * 360) * 0.3f + 0.7f;
}

}  // namespace

DESCRIBE_CLASS(GBJetstream, HXBaseObject) {
    FIELDS(pfWaypoint, endPoint, travelSpeed, exitSpeed, tunnelLayer, exitLayer, fixedExitDirection,
           drawTunnel, sfxEnter, sfxExit);
}

// The names must match both ways because the far mouth, in State_Wait, learns from its own
// `endPoint` that the trip is over.
void GBJetstream::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    // A template names no mouth; a placed mouth without one never catches anybody.
    if (endPoint && endPoint->endPoint.Get() != this) {
        where.ReportAt("endPoint", "the two mouths of a jet stream must name each other");
    }
    if (!pfWaypoint) where.ReportAt("pfWaypoint", "a jet stream needs a ring template for its tunnel");
    // `moveTimer` grows by this speed, so without a positive one the first ring would never be
    // left and the hero would stay held and hidden.
    if (travelSpeed <= 0) where.ReportAt("travelSpeed", "a `travelSpeed` of 0 or less never arrives");
}

// The template may lack a renderer, so one is added then, and only an added one gets the sorting
// order from here. The sprite is emptied so that nothing shows until State_Travel copies the
// rider's picture into it.
Ref<SpriteRenderer> GBJetstream::MakeImage(std::string_view suffix) {
    const Ref<Object> image = Instantiate(pfWaypoint, {.parent = object});
    image->name = object->name + std::string(suffix);
    Ref<SpriteRenderer> renderer = image->Get<SpriteRenderer>();
    if (!renderer) {
        renderer = image->Add<SpriteRenderer>();
        renderer->sortingOrder = kImageSortingOrder;
    }
    renderer->sprite = {};
    return renderer;
}

void GBJetstream::Begin() {
    waypointSprites.clear();
    if (drawTunnel && pfWaypoint) {
        for (int i = 0; i < kWaypoints; ++i)
            waypointSprites.push_back(Instantiate(pfWaypoint, {.parent = object})->Get<SpriteRenderer>());
    }
    if (pfWaypoint) {
        playerSprite = MakeImage("_playerSpriteRenderer");
        playerChildSprite = MakeImage("_playerChildSpriteRenderer");
    }
    state = &GBJetstream::State_Default;
    StageObject::Begin();
    object->SetActive(false);
}

void GBJetstream::Tick() {
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
}

// Here `moveTimer` is a cool-down in ticks, and no hero is looked for until it has run out.
void GBJetstream::State_Default() {
    if (moveTimer > 0) {
        moveTimer -= HXStage::deltaTime;
        return;
    }
    if (hold || !endPoint || !HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsIn(&HXPlayer::State_Ball_Inert) || player.IsKOd()) continue;
        if (!HXCollision::CheckCircle(player, kHeroRadius, *this, kCatchRadius)) continue;
        // The first hero in reach is taken; a second waits for the next trip rather than being stranded.
        return Catch(player);
    }
}

// Everything changed on the hero here, apart from the animation, has its counterpart in Exit: the
// ball timer, the touch box and the collision layer. Add to both together.
void GBJetstream::Catch(HXPlayer& player) {
    hold.Take(player, HXPlayer::HoldFor::Throw);
    moveTimer = 0;
    currentWaypoint = 0;
    player.genericTimer = kHeldForEver;
    player.hbTouch.enabled = false;
    player.SetPlayerAnimation("Rolling");
    player.collisionLayer = MaskOf(tunnelLayer);
    player.oxygenLevel = 1;
    p = player.render;
    p2 = player.childRender;
    state = &GBJetstream::State_Start;
    HXAudio::PlaySfx(sfxEnter);
}

void GBJetstream::State_Start() {
    HXPlayer* const player = hold.Rider();
    if (!player) {
        state = &GBJetstream::State_Default;
        return;
    }
    // Each tick covers a twentieth of what is left, so after some 20 ticks about a third of the
    // distance remains. The hero is hidden before the tunnel image starts at the mouth, which
    // covers that last jump.
    player->position = EaseToward(player->position, position, HXStage::frameScale * kSuckInEase);
    moveTimer += HXStage::deltaTime;
    if (moveTimer <= kSuckInTicks) return;
    if (p) p->color = Color{0, 0, 0, 0};
    if (p2) p2->color = Color{0, 0, 0, 0};
    moveTimer = 0;
    state = &GBJetstream::State_Travel;
    // The hero may travel far from this mouth, so its activity must not depend on range until
    // EndTrip puts XY_RANGE back.
    activationMode = ALWAYS_ACTIVE;
    if (endPoint) endPoint->state = &GBJetstream::State_Wait;
}

// Speed follows depth: with `travelSpeed` 1 the hero passes 1 ring a tick at the mouths but only
// 0.4 at the far middle, so the distant part looks slower.
void GBJetstream::State_Travel() {
    HXPlayer* const player = hold.Rider();
    if (!player) {
        EndTrip();
        return;
    }
    moveTimer += travelSpeed * -waypoints[currentWaypoint].z * HXStage::deltaTime;
    // A fast trip may pass several rings in one tick, and the rest is kept as the share of the way
    // to the next: 2.3 moves two rings on and leaves 0.3.
    while (moveTimer >= 1 && currentWaypoint < kWaypoints - 1) {
        moveTimer -= 1;
        ++currentWaypoint;
    }
    if (playerSprite) playerSprite->sprite = p ? p->sprite : Asset<Sprite>{};
    if (playerChildSprite) playerChildSprite->sprite = p2 ? p2->sprite : Asset<Sprite>{};
    if (currentWaypoint >= kWaypoints - 1) Exit(*player);
}

void GBJetstream::Exit(HXPlayer& player) {
    const Vec2 out = endPoint ? endPoint->position : position;
    float speed = exitSpeed;
    // With `exitSpeed` 5, an entry at x 900 and an exit at x 300 give -5, so the hero leaves to
    // the left; the other way round it stays 5.
    if (!fixedExitDirection && endPoint && position.x > endPoint->position.x) speed = -speed;
    player.oxygenLevel = 1;
    hold.Release({.velocity = Vec2(speed, 0)});
    player.position = out;
    player.direction = (fixedExitDirection ? exitSpeed >= 0 : speed >= 0) ? FACING_RIGHT : FACING_LEFT;
    player.genericTimer = 0;
    player.hbTouch.enabled = true;
    player.collisionLayer = MaskOf(exitLayer);
    // The colours must come back before EndTrip, which forgets `p` and `p2`.
    if (p) p->color = Color{1, 1, 1, 1};
    if (p2) p2->color = Color{1, 1, 1, 1};
    EndTrip();
    HXAudio::PlaySfx(sfxExit);
}

// Also ends a trip whose rider was lost on the way. Setting the state to State_Default is what the
// far mouth waits for.
void GBJetstream::EndTrip() {
    if (playerSprite) playerSprite->sprite = {};
    if (playerChildSprite) playerChildSprite->sprite = {};
    p = nullptr;
    p2 = nullptr;
    state = &GBJetstream::State_Default;
    activationMode = XY_RANGE;
}

void GBJetstream::State_Wait() {
    if (endPoint && endPoint->state == &GBJetstream::State_Default) {
        // The hero has just come out here, well within catching range, so without these 60 ticks
        // it would be sucked straight back in.
        moveTimer = kArrivalGuard;
        state = &GBJetstream::State_Default;
    }
}

void GBJetstream::LateTick() {
    if (HXStage::IsPaused()) return;
    spinOffset += kSpinSpeed * HXStage::deltaTime;
    if (spinOffset >= 360) spinOffset -= 360;
    object->SetLocalEulerAngles({0, 0, spinOffset});
    // The path bends with the camera and so is rebuilt each unpaused tick, before the rider's
    // image is placed on it.
    ShapeTunnel();
    if (state == &GBJetstream::State_Travel) {
        if (HXPlayer* const player = hold.Rider()) ShowImages(*player);
    }
}

void GBJetstream::ShapeTunnel() {
    const HXCamera& camera = *HXCamera::stageCamera;
    const Vec2 centre{camera.left + camera.xCenter, camera.bottom + camera.yCenter};
    const Vec3 from = object->Position();
    const Vec3 to = endPoint ? endPoint->object->Position() : from;
    const Vec2 middle = Vec2(from + to) * 0.5f;
    for (int i = 0; i < kWaypoints; ++i) {
        // The last ring lies at 0.99 of the way, just short of the far mouth; Exit then sets the
        // hero exactly on it.
        const float t = static_cast<float>(i) / kWaypoints;
        const float g = DepthScale(t);
        // The shift is 0 at the mouths, where `g` is 1, and 0.6 of the gap at the middle: a
        // midpoint at x 100 with the view's centre at 200 lands on 160.
        Vec3 w = Lerp(from, to, t);
        // The far middle of the tunnel bends toward the middle of the view.
        w.x += (1 - g) * (centre.x - middle.x);
        w.y += (1 - g) * (centre.y - middle.y);
        // The depth scale is stored negated; State_Travel and ShowImages turn the sign back.
        w.z = -g;
        waypoints[i] = w;
        if (i >= waypointSprites.Count() || !waypointSprites[i]) continue;
        SpriteRenderer& ring = *waypointSprites[i];
        ring.object->SetPosition(w);
        ring.object->SetLocalScale({g, g, 1});
        ring.object->SetLocalEulerAngles(
            {0, 0, std::fmod(kRingTurn * static_cast<float>(i) + spinOffset, 360.0f)});
        // Opacity falls from 0.75 at the mouths to 0.25 at the far middle.
        ring.color = Color{1, 1, 1, CosDeg(t * 360) * 0.25f + 0.5f};
    }
}

// State_Travel either leaves `moveTimer` below 1 or ends the trip, so it serves directly as the
// share between this ring and the next.
void GBJetstream::ShowImages(HXPlayer& player) {
    const int next = Min(currentWaypoint + 1, kWaypoints - 1);
    const Vec3 at = Lerp(waypoints[currentWaypoint], waypoints[next], moveTimer);
    const float g = Lerp(-waypoints[currentWaypoint].z, -waypoints[next].z, moveTimer);
    // The hidden hero itself moves along with its image.
    player.position = Vec2(at);
    if (playerSprite) {
        playerSprite->object->SetPosition(at);
        playerSprite->object->SetLocalScale({g, g, 1});
    }
    if (playerChildSprite) {
        playerChildSprite->object->SetPosition(at + Vec3(0, 0, 1));
        playerChildSprite->object->SetLocalScale({g, g, 1});
    }
}

}  // namespace headlong
