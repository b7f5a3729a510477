#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class BurroSwarmer;
class Object;

/// A swarm of small drills that its owner flies, a volcano's set piece or a drill worm's brood. The owner
/// sends them all out of the ground together; each then leaves five ticks after the one before along an arc
/// round a point, or a straight lane, crawling with its weak point shut where it leaves and re-enters the
/// ground, and the swarm's hum follows how far it is from the view. Every fourth drill flies a lane's
/// spacing outside the path and every fourth inside it (0, +, 0, -).
class BurroSwarm {
public:
    static constexpr float kLaunchArc = 2400;          ///< Degrees times pixels: an arc of about 42 pixels.
    static constexpr float kLandingArc = 4800;         ///< About 84 pixels.
    static constexpr float kCrawl = 0.15f;             ///< Of the wave's speed, through the ground.
    static constexpr float kArcAcceleration = 0.1f;    ///< Degrees per tick per tick.
    static constexpr float kLaneAcceleration = 0.25f;  ///< Pixels per tick per tick.
    static constexpr float kLaneGround = 48;           ///< Pixels from a lane's end that lie in the ground.
    static constexpr float kLaneLanding = 64;          ///< Pixels from a lane's far end where it digs in.
    static constexpr float kReleaseApart = 5;          ///< Ticks between one drill leaving and the next.
    static constexpr float kLaunchShake = 8;
    static constexpr float kGroundShake = 3;
    static constexpr float kLandingVolume = 0.5f;  ///< Of the effects volume, as the swarm digs in.
    static constexpr float kVolumeStep = 0.05f;    ///< Of the effects volume, per tick.
    static constexpr float kSilentBeyond = 200;    ///< Pixels outside the view.
    static constexpr Vec2 kWaiting{-990, 0};       ///< Sent out, before its path first places it.
    static constexpr Vec2 kParked{-999, -999};
    static constexpr Vec2 kDugIn{-999, 0};  ///< Back in the ground at the end of an arc.

    /// One flight of drills `first` up to `end` round a circle.
    struct Arc {
        Vec2 centre;
        float radius = 0;
        float speed = 0;  ///< Degrees per tick; positive turns counter-clockwise.
        float startAngle = 0;
        float stopAngle = 0;
        Vec2 squash{1, 1};        ///< Of the radius, on each axis.
        float released = 0;       ///< Ticks into the wave before the first drill may leave.
        bool headsAlong = true;   ///< It points the way it moved; else it points across the arc's radius.
        bool dugInAtStop = true;  ///< At its stop angle it vanishes into the ground; else it waits there.
    };
    /// One flight of drills along a straight lane.
    struct Lane {
        Vec2 from;
        Vec2 to;
        float speed = 0;     ///< Pixels per tick.
        bool spaced = true;  ///< The drills keep half the lane spacing apart, either side.
        float released = 0;
    };

    Array<Ref<BurroSwarmer>> drills;
    Array<float> drillAngle;   ///< On an arc, degrees travelled; on a lane, the share of it, 0 to 1.
    Array<float> drillSpeed;   ///< Degrees, or pixels, per tick.
    float radialSpacing = 20;  ///< Pixels between its lanes.
    bool burrowSound = false;  ///< This wave's digging-in has been heard.
    float targetVolume = 0;
    Ref<AudioSource> audioChannel;  ///< Its hum; empty for a silent swarm.

    /// `count` copies of `model` in the scene, each drawn half a unit deeper than the one before.
    void Make(const Ref<BurroSwarmer>& model, int count);
    /// The hum's source, a child of `owner`, silent until it plays.
    void MakeHum(std::string_view name, const Ref<Object>& owner, const Asset<AudioClip>& hum, bool playing);

    /// Sends out every drill not shot down, from `at`, with a burrowing sound.
    void Launch(Vec2 at, const Array<Asset<AudioClip>>& sfxBurrow);
    /// Puts every flying drill back to rest off the stage. `fallenToo` moves those shot down there too.
    void Park(bool fallenToo = false);

    void Fly(int first, int end, const Arc& arc, float waveTimer, const Array<Asset<AudioClip>>& sfxBurrow);
    void Fly(int first, int end, const Lane& lane, float waveTimer, const Array<Asset<AudioClip>>& sfxBurrow);

    /// Full volume while any of `samples` is in view, fading to silence `kSilentBeyond` outside it. Starts
    /// the hum if it is not playing.
    void Listen(std::initializer_list<int> samples);
    /// Eases the hum's volume toward its target.
    void EaseVolume();

    /// The lane of drill `j`: 0, 1, 0, -1 over and over.
    static float LaneOf(int j);

private:
    bool Released(int j, int k, float released, float waveTimer) const;
    void Crawl(int j, float speed, bool landing, bool softLanding, const Array<Asset<AudioClip>>& sfxBurrow);
    void Open(int j);
};

}  // namespace headlong
