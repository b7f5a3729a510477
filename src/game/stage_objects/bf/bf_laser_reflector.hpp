#pragma once

#include <cstdint>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class BossWeakpoint;

/// An emitter on the warship's walls that fires bolts of light along its own angle at a steady beat. Each
/// bolt grows out of the emitter, slides along the path and shrinks into its far end, burning any hero it
/// meets; a warning box flashes on the emitter before each shot. Emitters that face one another weave a
/// lattice that a hero crosses between bolts.
class BFLaserReflector final : public StageObject<BFLaserReflector> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kWarningLead = 30;  ///< Ticks before a shot that its warning shows.
    static constexpr float kWarningTicks = 40;
    static constexpr float kWarningBox = 64;     ///< Pixels.
    static constexpr float kSparkScatter = 20;   ///< Pixels, either way on each axis.
    static constexpr float kGuardedSparks = 15;  ///< Ticks of guard above which a burnt hero throws no spark.

    enum BoltState : std::uint8_t { IDLE, GROWING, SLIDING, SHRINKING };

    float fireSpeed = 50;       ///< Ticks between shots.
    float fireOffset = 50;      ///< Where the beat starts: the first shot comes `fireSpeed` less this in.
    float laserSpeed = 8;       ///< Pixels per tick of a sliding bolt; growing and shrinking take half.
    float laserLength = 128;    ///< Pixels.
    float laserDistance = 320;  ///< Pixels of path.
    bool camCheck = false;      ///< The beat counts only while the emitter is in view.
    float camCheckOffsetX = 0;  ///< Pixels beyond the view that count as in it.
    float camCheckOffsetY = 0;
    int maxLasers = 10;          ///< Bolts in flight at once, at most.
    Ref<BossWeakpoint> pfLaser;  ///< Two pixels long at scale 1, pivot at its base; its block box burns.
    Ref<Object> pfLaserTop;      ///< The cap drawn at either end of a bolt.
    Asset<AudioClip> sfxBeam;
    float range = 400;  ///< Pixels beyond the view over which the beam's sound fades out.

    Vec2 start;
    Array<Ref<BossWeakpoint>> lasers;
    Array<Ref<Object>> laserBottom;
    Array<Ref<Object>> laserTop;
    Array<float> d;  ///< Pixels that each bolt has slid.
    Array<BoltState> laserState;
    Ref<AudioSource> audioChannel;
    float targetVolume = 0;
    float laserTimer = 0;  ///< Ticks of the beat.
    int currentLaser = 0;  ///< The slot that fires next.
    bool warned = false;

    static void Describe(Description<BFLaserReflector>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// Burns each hero that bolt `i` touches.
    void CollisionCheck(int i);
    /// Pixels of bolt `i` that show now.
    float BoltLength(int i) const;

private:
    void FadeSound();
    bool BeatCounts() const;
    void Fire();
    void MoveBolt(int i);
    void Park(int i);
    void PlaceBolt(int i, Vec2 foot, Vec2 tip);
    Vec2 Along(float distance) const;
};

}  // namespace headlong
