#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/enemies/crawlers/burro_swarm.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class BurroSwarmer;

/// A nest of drills under the volcano's flank. While the ground trembles a box marks where they will burst
/// out; then they fly out one after another along an arc round the nest, a sign at the screen's edge
/// following the leader, and dig back in at the arc's end, to come again while the nest is near. They can be
/// shot down while they are out of the ground.
class MSDrillSwarm final : public StageObject<MSDrillSwarm> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kWarnAfter = 2;     ///< Ticks into each phase.
    static constexpr float kWarningLead = 15;  ///< Degrees past the start angle, where the ground box stands.
    static constexpr Vec2 kGroundWarning{112, 112};
    static constexpr Vec2 kFlightWarning{64, 64};
    static constexpr float kRumble = 3;
    static constexpr float kBurst = 8;
    static constexpr float kGroundReach = 64;  ///< Pixels from the ground, within which an arc's end digs in.

    HXObjectState state;
    Ref<BurroSwarmer> drill;  ///< The drill that the swarm is made of.
    int drillCount = 0;
    float radius = 0;         ///< Pixels, of its arc.
    float startAngle = 0;     ///< Degrees, where the drills come out.
    float stopAngle = 0;      ///< Where they dig in.
    float radialSpacing = 0;  ///< Pixels that every other drill flies off the arc.
    float moveSpeed = 0;      ///< Degrees per tick; positive turns counter-clockwise.
    float moveDelay = 0;      ///< Ticks of a flight.
    float warningDelay = 0;   ///< Ticks that the flight's sign shows.
    Array<Asset<AudioClip>> sfxBurrow;
    Asset<AudioClip> sfxSwarm;  ///< Its hum; none for a silent swarm.
    float startDelay = 45;      ///< Ticks of trembling before a flight.
    float genericTimer = 0;
    bool warned = false;
    bool warned2 = false;

    BurroSwarm swarm;

    static void Describe(Description<MSDrillSwarm>& type);
    void CheckContent(const Node& where) const override;

    void Create() override;
    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;
    void OnActivation() override;

    void State_Default();
    void State_Fly();

private:
    void StartFlight();
    void EndFlight();
    BurroSwarm::Arc Path() const;
};

}  // namespace headlong
