/*
 * Floats a sentry on a looping drift until a hero is near and the sentry is on screen, then locks
 * on to one of four sides, charges, and swings two spikes along the diagonals. `shootTimer` serves
 * every stage with a different meaning: ticks waited, ticks charged, then degrees of the swing, so
 * it is zeroed at each change. `shootAngle`, chosen once at the lock, picks the lit body spikes,
 * the pictures and the thrust, so a hero who moves afterwards is not followed.
 */
#include "game/enemies/sentries/sentinel.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr HXHitBox kSpikeBox{.left = -5, .top = 40, .right = 5, .bottom = -40, .enabled = true};
constexpr float kSwingEnd = 360;
constexpr float kSpikeZ = 1;
// The charge pictures fill places 0 to 7, two for each side, and the thrusts follow at 8 to 11.
constexpr int kFirstThrustFrame = 2 * Sentinel::kDirections;
// Seen out of view, it keeps its count this many ticks short of an attack, so that it locks on soon after it
// comes into view.
constexpr int kShortestWait = 15;
constexpr int kLongestWait = 24;

void ReportAt(const Node& where, std::string_view field, std::string_view message) {
    const Node* at = where.Find(field);
    (at ? *at : where).Report(message);
}

}  // namespace

DESCRIBE_CLASS(Sentinel, EnemyBase) {
    FIELDS(frames, shootFrames, spikes, visSpikes, range, sfxLockOn, sfxShoot);
}

void Sentinel::CheckContent(const Node& where) const {
    RegularEnemy::CheckContent(where);
    if (frames.Count() < kIdleFrames)
        ReportAt(where, "frames", "it needs at least 7 `frames`: its thrusts end on frames 0, 2, 4 and 6");
    if (shootFrames.Count() < kShootFrames)
        ReportAt(where, "shootFrames",
                 "it needs 12 `shootFrames`: two charge frames and a thrust for each way");
    if (spikes.Count() != kSpikes) ReportAt(where, "spikes", "it thrusts two `spikes`");
    if (visSpikes.Count() != kBodySpikes)
        ReportAt(where, "visSpikes", "it shows four `visSpikes` on its body");
}

// Takes degrees from 0 up to 360 and gives the side that the thrust goes to first: 0 right, 1 up,
// 2 left, 3 down. A lower bound belongs to its quarter, so 45 gives 3 and 315 gives 2.
int Sentinel::DirectionOf(float degrees) {
    if (degrees >= 315 || degrees < 45) return 2;
    if (degrees < 135) return 3;
    if (degrees < 225) return 0;
    return 1;
}

void Sentinel::Begin() {
    hbSpike = kSpikeBox;
    start = Vec2(object->Position());
    // The phase comes from where it is placed, so that neighbours drift out of step: one at x 100
    // starts at 300 degrees, one at x 130 at 30.
    moveTimer = Remainder(3 * start.x, 360);
    spriteRenderer = object->Get<SpriteRenderer>();
    RegularEnemy::Begin();
}

void Sentinel::State_Default() {
    Drift();
    if (spriteRenderer) idle.Step(*spriteRenderer, frames);
    const Ref<HXPlayer> hero = HXStage::FindNearestPlayer(*this, kSpotRange);
    if (OnScreen(0, 0, 0, 0)) {
        shootTimer += HXStage::deltaTime;
        // The count runs on past its limit while no hero is in range, so the first one to come
        // near is locked on to at once.
        if (shootTimer > shootTimerMax && hero) LockOn(hero->position);
    } else {
        shootTimer = shootTimerMax - static_cast<float>(Random::Int(kShortestWait, kLongestWait + 1));
    }
    InteractWithObjects();
}

void Sentinel::Drift() {
    moveTimer += kDriftRate * HXStage::deltaTime;
    if (moveTimer >= 360) moveTimer -= 360;
    // The sideways swing runs at twice the rate of the upright one, which draws a figure of eight.
    // It is worked out from `start` each time, so no error builds up, and the phase stands still
    // during an attack.
    position = start + kDriftReach * Vec2(SinDeg(2 * moveTimer), SinDeg(moveTimer));
}

// The two body spikes on the hero's side light up, and fade as it charges; they stay faded.
void Sentinel::LockOn(Vec2 hero) {
    shootTimer = 0;
    float degrees = AimAngle(hero, position);
    // DirectionOf expects no negative angle: -90 becomes 270, which is side 1.
    if (degrees < 0) degrees += 360;
    shootAngle = DirectionOf(degrees);
    // Side 0 lights body spikes 2 and 3, and side 3 wraps round to 1 and 2. State_Charge picks the
    // same pair to fade.
    const Ref<SpriteRenderer>& first = visSpikes[(shootAngle + 2) % kBodySpikes];
    const Ref<SpriteRenderer>& second = visSpikes[(shootAngle + 3) % kBodySpikes];
    if (first) {
        const Color glow = first->color.WithAlpha(kLockedGlow);
        first->color = glow;
        if (second) second->color = glow;
    }
    state = &Sentinel::State_Charge;
    HXAudio::PlayStaticSfx(sfxLockOn);
    activationMode = ALWAYS_ACTIVE;
}

void Sentinel::ShowSprite(const Asset<Sprite>& sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
}

void Sentinel::State_Charge() {
    shootTimer += HXStage::deltaTime;
    const bool flicker = Remainder(shootTimer, 4) < 2;
    // The two pictures swap every 2 ticks. Side 3 flickers between 6 and 7.
    ShowSprite(shootFrames[2 * shootAngle + (flicker ? 1 : 0)]);
    if (shootTimer >= kChargeTicks) {
        shootTimer = 0;
        SetSpikes(true);
        state = &Sentinel::State_Shoot;
        HXAudio::PlayStaticSfx(sfxShoot);
    }
    for (const int side : {2, 3}) {
        if (const Ref<SpriteRenderer>& glow = visSpikes[(shootAngle + side) % kBodySpikes]) {
            glow->color.a -= kGlowFade * HXStage::deltaTime;
        }
    }
    InteractWithObjects();
}

void Sentinel::State_Shoot() {
    shootTimer += kThrustRate * HXStage::deltaTime;
    // One full sine swing: the spikes are furthest out at 90 degrees, back at the body at 180, as
    // far out on the opposite side at 270 and home at 360.
    PlaceSpikes(SinDeg(shootTimer) * range);
    // Relies on PlaceSpikes having just set `idle.frame` to twice the side: side 2 gives frame 4,
    // so picture 10. The idle animation later resumes from that same frame.
    ShowSprite(shootFrames[kFirstThrustFrame + idle.frame / 2]);
    if (shootTimer >= kSwingEnd) {
        if (spriteRenderer) idle.Show(*spriteRenderer, frames, idle.frame);
        SetSpikes(false);
        shootTimer = 0;
        idle.timer = 0;
        state = &Sentinel::State_Default;
        activationMode = XY_RANGE;
    }
    // Tested after the end of the swing has zeroed the timer, so the tick that puts the spikes
    // away does not start a new hit.
    if (shootTimer > kHarmlessStart) {
        if (spikes[0]) CollisionCheck(Vec2(spikes[0]->object->Position()), 45);
        if (spikes[1]) CollisionCheck(Vec2(spikes[1]->object->Position()), -45);
    }
    InteractWithObjects();
}

// Spike 0 runs along the falling diagonal and spike 1 along the rising one, first toward the hero's side.
void Sentinel::PlaceSpikes(float s) {
    struct Thrust {
        Vec2 first, second;
        int frame;
    };
    // One row for each side. With `s` at 100, side 0 puts the spikes at (100, -100) and (100,
    // 100); a negative `s` sends both to the opposite side.
    static constexpr Thrust kThrusts[kDirections] = {
        {{1, -1}, {1, 1}, 0}, {{-1, 1}, {1, 1}, 2}, {{-1, 1}, {-1, -1}, 4}, {{1, -1}, {-1, -1}, 6}};
    const Thrust& thrust = kThrusts[shootAngle];
    if (spikes[0]) spikes[0]->object->SetLocalPosition(Vec3(s * thrust.first, kSpikeZ));
    if (spikes[1]) spikes[1]->object->SetLocalPosition(Vec3(s * thrust.second, kSpikeZ));
    idle.frame = thrust.frame;
}

void Sentinel::CollisionCheck(Vec2 at, float spikeAngle) {
    if (!HXPlayer::IsRegistered()) return;
    BoxPose pose = BoxPose::Of(*this);
    pose.position = at;
    // The box stands upright, so the tilt lays it along its diagonal. Rotation is forced on for
    // that tilt, and the sentry's own angle is added when it uses rotation itself.
    pose.angle = spikeAngle + (useRotation ? angle : 0);
    pose.useRotation = true;
    HazardHit touch = HazardHit::Touch(
        hbSpike, {.damage = kSpikeDamage, .rule = PendingHurt::ADD, .element = HXResources::ELEMENT_EARTH});
    touch.pose = pose;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.invincibilityTime > 0) continue;
        if (HXCollision::CheckOOBB(pose, hbSpike, BoxPose::Of(player), player.hbTouch))
            touch.On(player, *this);
    }
}

void Sentinel::SetSpikes(bool out) {
    for (const Ref<SpriteRenderer>& spike : spikes) {
        if (spike) spike->object->SetActive(out);
    }
}

void Sentinel::OnHit(DamageResult result) {
    if (result != KILLED) return;
    // SetSpikes switches the pair together, so the first one tells whether they are out. The smoke
    // takes their places before they are hidden.
    if (spikes[0] && spikes[0]->object->IsActive()) {
        for (const Ref<SpriteRenderer>& spike : spikes) {
            if (spike) SmokeBlast::Spawn(Vec2(spike->object->Position()));
        }
        SetSpikes(false);
    }
    for (const Ref<SpriteRenderer>& body : visSpikes) {
        if (body) body->object->SetActive(false);
    }
}

}  // namespace headlong
