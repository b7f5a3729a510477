/*
 * Flies a swarm of drills by setting their positions directly, keeping each drill's progress and
 * speed in arrays that run parallel to the drills. Launch puts the drills into their flying state,
 * the two Fly overloads advance those that are flying and due, and Park returns them to rest.
 * Launch does not clear progress, so a wave begins where the arrays stand and Park has to come
 * between two waves. A drill shot down leaves the flying state and is passed over until a later
 * Launch. Listen and a loud landing set a target volume, which EaseVolume approaches.
 */
#include "game/enemies/crawlers/burro_swarm.hpp"

#include <algorithm>
#include <limits>

#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/crawlers/burro_swarmer.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kDepthApart = 0.5f;

bool Flying(const BurroSwarmer& drill) {
    return drill.state == &BurroSwarmer::State_Fly;
}
// True only while the death state runs. EndDeath puts the drill in State_Default, after which
// Launch sends it out again.
bool Fallen(const BurroSwarmer& drill) {
    return drill.state == &BurroSwarmer::State_Death;
}

}  // namespace

// Lane 0 comes up twice in every four, so half the drills fly the path itself: drill 5 gives 5 % 4
// = 1, one lane outside. `j` must not be negative.
float BurroSwarm::LaneOf(int j) {
    constexpr float kLanes[] = {0, 1, 0, -1};
    return kLanes[j % 4];
}

void BurroSwarm::Make(const Ref<BurroSwarmer>& model, int count) {
    // Cleared before the model is tested, so a missing model leaves an empty swarm, over which the
    // loops below do nothing.
    drills.clear();
    if (!model) return;
    const Vec3 at = model->object->Position();
    for (int i = 0; i < count; ++i) {
        const Vec3 deeper = at + Vec3(0, 0, kDepthApart * static_cast<float>(i));
        drills.push_back(Instantiate(model, {.position = deeper}));
    }
    // Both arrays must stay as long as `drills`, because Fly and Park index all three with the
    // same number.
    drillAngle.assign(count, 0);
    drillSpeed.assign(count, 0);
}

void BurroSwarm::MakeHum(std::string_view name, const Ref<Object>& owner, const Asset<AudioClip>& hum,
                         bool playing) {
    // With no clip no source is made. Listen and EaseVolume both test for an empty channel, so a
    // silent swarm may still call them.
    if (!hum) return;
    audioChannel = AudioCheck::CreateSource(name, owner);
    audioChannel->clip = hum;
    audioChannel->loop = true;
    audioChannel->volume = 0;
    if (playing) audioChannel->Play();
}

void BurroSwarm::Launch(Vec2 at, const Array<Asset<AudioClip>>& sfxBurrow) {
    HXCamera::Shake(kLaunchShake);
    for (const Ref<BurroSwarmer>& drill : drills) {
        // A drill still falling is left to finish; sending it out here would cut its death short.
        if (Fallen(*drill)) continue;
        drill->position = kWaiting;
        // Each drill keeps the depth Make gave it, so drills gathered at one point still lie half
        // a unit apart.
        const float z = drill->object->Position().z;
        drill->object->SetPosition(Vec3(at.x, at.y, z));
        drill->activationMode = ALWAYS_ACTIVE;
        drill->state = &BurroSwarmer::State_Fly;
    }
    HXAudio::PlaySfx(Random::Pick(sfxBurrow));
    // Rearmed for each wave, so the first drill to dig in is heard once more.
    burrowSound = false;
}

void BurroSwarm::Park(bool fallenToo) {
    for (int j = 0; j < drills.Count(); ++j) {
        BurroSwarmer& drill = *drills[j];
        // Progress is cleared for every drill, flying or not, so one shot down also starts its
        // next wave from the beginning.
        drillAngle[j] = drillSpeed[j] = 0;
        if (fallenToo) drill.position = kParked;
        // A falling drill keeps its death state and activation, even when `fallenToo` has moved
        // it, so that EndDeath can still make it whole.
        if (!Flying(drill)) continue;
        drill.position = kParked;
        drill.state = &BurroSwarmer::State_Default;
        drill.activationMode = NEVER_ACTIVE;
    }
}

// `k` counts from the first drill of the flight, not of the swarm, so each flight has its own
// leader. With `released` 10, the fourth drill (k = 3) leaves once the timer passes 5 * 3 + 10 =
// 25.
bool BurroSwarm::Released(int j, int k, float released, float waveTimer) const {
    return Flying(*drills[j]) && waveTimer > kReleaseApart * static_cast<float>(k) + released;
}

void BurroSwarm::Crawl(int j, float speed, bool landing, bool softLanding,
                       const Array<Asset<AudioClip>>& sfxBurrow) {
    // Set outright rather than eased, so a drill slows at once on reaching the ground and speeds
    // up from this value on leaving it. A wave speed of 2 crawls at 0.3.
    drillSpeed[j] = kCrawl * speed;
    HXCamera::Shake(kGroundShake);
    drills[j]->hbWeakpoint.enabled = false;
    if (!landing) return;
    // Turning clockwise, the swarm digs in without the louder landing.
    if (!softLanding) targetVolume = kLandingVolume * HXSaveManager::volumeSfx;
    // The volume target is set before this test, so each drill that digs in renews it, while the
    // sound and the big shake come once a wave.
    if (burrowSound) return;
    burrowSound = true;
    HXAudio::PlaySfx(Random::Pick(sfxBurrow));
    if (!softLanding) HXCamera::Shake(kLaunchShake);
}

void BurroSwarm::Open(int j) {
    drills[j]->hbWeakpoint.enabled = true;
}

void BurroSwarm::Fly(int first, int end, const Arc& arc, float waveTimer,
                     const Array<Asset<AudioClip>>& sfxBurrow) {
    const float dt = HXStage::deltaTime;
    end = std::min(end, drills.Count());
    for (int j = first; j < end; ++j) {
        if (!Released(j, j - first, arc.released, waveTimer)) continue;
        BurroSwarmer& drill = *drills[j];
        // The angle reached by the last tick. The step is added further down, after the ground
        // tests, so a drill is placed at the angle those tests judged.
        float a = drillAngle[j] + arc.startAngle;
        // Dividing by the radius keeps the stretch of ground equally long on any circle: at radius
        // 200 the drill crawls for the first 12 degrees and the last 24. The radius must not be
        // zero.
        const float launch = kLaunchArc / arc.radius;
        const float landing = kLandingArc / arc.radius;
        if (arc.speed > 0) {
            const bool digging = a > arc.stopAngle - landing;
            if (a < arc.startAngle + launch || digging) {
                Crawl(j, arc.speed, digging, false, sfxBurrow);
            } else {
                drillSpeed[j] = std::min(drillSpeed[j] + kArcAcceleration * dt, arc.speed);
                Open(j);
            }
            // Only this copy is held at the stop; `drillAngle` runs on past it. The copy then
            // equals `stopAngle` exactly, which the dug-in test below relies on.
            a = std::min(a, arc.stopAngle);
        } else {
            const bool digging = a < arc.stopAngle + landing;
            if (a > arc.startAngle - launch || digging) {
                Crawl(j, arc.speed, digging, true, sfxBurrow);
            } else {
                drillSpeed[j] = std::max(drillSpeed[j] - kArcAcceleration * dt, arc.speed);
                Open(j);
            }
            a = std::max(a, arc.stopAngle);
        }
        drillAngle[j] += drillSpeed[j] * dt;
        const Vec2 was = drill.position;
        const float r = arc.radius + LaneOf(j) * radialSpacing;
        if (arc.dugInAtStop && a == arc.stopAngle) {
            drill.position = kDugIn;
        } else {
            drill.position = arc.centre + Vec2(r * CosDeg(a) * arc.squash.x, r * SinDeg(a) * arc.squash.y);
        }
        if (arc.headsAlong) {
            // The difference points back to where the drill came from, hence the half turn.
            drill.angle = AngleOf(was - drill.position) + 180;
        } else {
            drill.angle = arc.speed < 0 ? a - 90 : a + 90;
        }
    }
}

void BurroSwarm::Fly(int first, int end, const Lane& lane, float waveTimer,
                     const Array<Asset<AudioClip>>& sfxBurrow) {
    const float dt = HXStage::deltaTime;
    const float heading = AngleOf(lane.to - lane.from);
    const Vec2 across{SinDeg(heading), CosDeg(heading)};
    end = std::min(end, drills.Count());
    for (int j = first; j < end; ++j) {
        const Vec2 shift = lane.spaced ? across * (LaneOf(j) * radialSpacing * 0.5f) : Vec2(0, 0);
        const Vec2 from = lane.from + shift;
        const Vec2 to = lane.to + shift;
        if (!Released(j, j - first, lane.released, waveTimer)) continue;
        BurroSwarmer& drill = *drills[j];
        // Measured to the drill's own shifted end, not the lane's, so drills on the outer lanes
        // dig in as far along as those in the middle.
        const bool digging = Distance(drill.position, to) < kLaneLanding;
        if (Distance(drill.position, from) < kLaneGround || Distance(drill.position, to) < kLaneGround) {
            Crawl(j, Abs(lane.speed), digging, false, sfxBurrow);
        } else {
            drillSpeed[j] = std::min(drillSpeed[j] + kLaneAcceleration * dt, lane.speed);
            Open(j);
        }
        drill.angle = heading;
        const float length = Distance(from, to);
        // Progress is a share of the lane, so pixels are divided by its length: 5 pixels a tick on
        // a 500 pixel lane adds 0.01. The two ends must differ. At 1 the drill stays at the far
        // end, still crawling, until its owner parks it.
        drillAngle[j] = Clamp(drillAngle[j] + drillSpeed[j] / length * dt, 0.0f, 1.0f);
        drill.position = from * (1 - drillAngle[j]) + to * drillAngle[j];
    }
}

void BurroSwarm::Listen(std::initializer_list<int> samples) {
    if (!audioChannel) return;
    if (!audioChannel->IsPlaying()) audioChannel->Play();
    const HXCamera& view = *HXCamera::stageCamera;
    float nearest = std::numeric_limits<float>::infinity();
    for (const int j : samples) {
        if (j < 0 || j >= drills.Count()) continue;
        const Vec2 at = drills[j]->position;
        // The larger of the sideways and vertical overshoot, not their diagonal, and 0 inside the
        // view. The nearest sample decides: 50 pixels outside gives 1 - 50 / 200, three quarters
        // of the effects volume.
        const float outside =
            std::max({0.0f, view.left - at.x, at.x - view.right, view.bottom - at.y, at.y - view.top});
        nearest = std::min(nearest, outside);
    }
    // No sample named an existing drill, so the swarm counts as just out of earshot and the target
    // becomes 0.
    if (nearest == std::numeric_limits<float>::infinity()) nearest = kSilentBeyond;
    targetVolume = std::max(1 - nearest / kSilentBeyond, 0.0f) * HXSaveManager::volumeSfx;
}

void BurroSwarm::EaseVolume() {
    if (!audioChannel) return;
    // The step scales with the effects volume, so a full fade takes 20 ticks at any audible
    // setting. The limits below stop it overshooting the target.
    const float step = kVolumeStep * HXSaveManager::volumeSfx * HXStage::deltaTime;
    float& volume = audioChannel->volume;
    volume =
        volume < targetVolume ? std::min(volume + step, targetVolume) : std::max(volume - step, targetVolume);
}

}  // namespace headlong
