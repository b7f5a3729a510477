/*
 * Repeats a cycle of two states: a rumbling wait that marks where the drills will break out, and a
 * flight in which the swarm follows an arc round this object. genericTimer serves both and
 * restarts at each change, so it means time waited in one and time since launch in the other.
 * StartFlight and EndFlight make the changes and also switch activationMode; the drills' own
 * motion is left to the swarm helper, which must be made in Create before the states use it.
 */
#include "game/stage_objects/ms/ms_drill_swarm.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/crawlers/burro_swarmer.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/terrain/placed_terrain.hpp"

namespace headlong {

DESCRIBE_CLASS(MSDrillSwarm, HXBaseObject) {
    FIELDS(drill, drillCount, radius, startAngle, stopAngle, radialSpacing, moveSpeed, moveDelay,
           warningDelay, sfxBurrow, sfxSwarm, startDelay);
}

void MSDrillSwarm::CheckContent(const Node& where) const {
    if (!drill) where.ReportAt("drill", "a drill swarm needs a drill to copy");
    if (drillCount < 1)
        where.ReportAt("drillCount", "a drill swarm needs at least one drill, which leads it");
    if (radius <= 0) where.ReportAt("radius", "a drill swarm's arc needs a radius above 0");
    if (sfxBurrow.Count() == 0) where.ReportAt("sfxBurrow", "a drill swarm needs a sound for burrowing");
    // The last drill leaves 5 ticks after the one before it, and must get round to its stop angle in time.
    const float last = BurroSwarm::kReleaseApart * static_cast<float>(drillCount - 1);
    // The reports above do not return, so radius and speed may still be 0 here. The lower bounds
    // keep these divisions finite; a speed of 0 counts as 0.001 and gives a huge flight time for
    // any real arc.
    const float crawl = (BurroSwarm::kLaunchArc + BurroSwarm::kLandingArc) / std::max(radius, 1.0f);
    const float arc = Abs(stopAngle - startAngle);
    const float fastest = std::max(Abs(moveSpeed), 0.001f);
    const float flight = crawl / (BurroSwarm::kCrawl * fastest) + std::max(arc - crawl, 0.0f) / fastest;
    // Leaving the crawl aside, 9 drills on an arc of 180 at speed 3 need 40 ticks until the last
    // release and 60 to get round, so a moveDelay under 100 would be reported.
    if (moveDelay < last + flight)
        where.ReportAt("moveDelay", "a drill swarm's flight ends before its last drill has dug back in");
    if (object->IsTemplate()) return;
    if (!FindFirst<Warning>(Inactive::Include))
        where.Report(
            "a drill swarm shows where it breaks out: the scene needs a parked `Warning` for its pool");
    if (radius <= 0) return;
    // The drills break out of the ground at one end of the arc and dig in at the other, on each of their
    // lanes.
    for (const float angle : {startAngle, stopAngle}) {
        // With a radius of 100 and a spacing of 20, the lanes tested lie at 80, 100 and 120. The
        // first end too far from ground is reported and the search stops there.
        for (const float lane : {-1.0f, 0.0f, 1.0f}) {
            const Vec2 end = Vec2(object->Position()) + Direction(angle) * (radius + lane * radialSpacing);
            const float off = PlacedTerrain::DistanceTo(end);
            if (off <= kGroundReach) continue;
            return where.ReportAt(
                angle == startAngle ? "startAngle" : "stopAngle",
                fmt::format("a drill swarm's arc ends at {:.0f}, {:.0f}, {:.0f} px from any "
                            "ground: its drills would vanish in mid-air",
                            end.x, end.y, off));
        }
    }
}

void MSDrillSwarm::Create() {
    HXBaseObject::Create();
    swarm.Make(drill, drillCount);
}

void MSDrillSwarm::Begin() {
    // Copied once, so a later change to this object's radialSpacing does not reach the swarm.
    swarm.radialSpacing = radialSpacing;
    swarm.MakeHum("DrillSwarmAudioSource", object, sfxSwarm, true);
    state = &MSDrillSwarm::State_Default;
    StageObject::Begin();
}

void MSDrillSwarm::Tick() {
    if (StageTime::objectsRegistered) state.Run(*this);
}

void MSDrillSwarm::OnActivation() {
    // Waking starts the wait from zero with both warnings due again, whatever was under way
    // before.
    state = &MSDrillSwarm::State_Default;
    warned = warned2 = false;
    genericTimer = 0;
}

void MSDrillSwarm::State_Default() {
    const float dt = HXStage::deltaTime;
    // Moved from the start angle in the direction of travel, as the sign of moveSpeed gives it,
    // and placed on the middle lane.
    const Vec2 mouth = position + Direction(startAngle + kWarningLead * Sign(moveSpeed)) * radius;
    genericTimer += dt;
    HXCamera::Shake(kRumble);
    if (genericTimer > kWarnAfter && !warned) {
        // Its ticks outnumber the whole wait, so the sign is still up when the drills break out.
        AttackWarning{
            .parent = object, .size = kGroundWarning, .ticks = startDelay + 20, .snap = false, .at = mouth}
            .Show();
        warned = true;
    }
    if (genericTimer > startDelay) StartFlight();
    swarm.targetVolume = 0;
    swarm.EaseVolume();
}

void MSDrillSwarm::StartFlight() {
    warned = false;
    HXCamera::Shake(kBurst);
    genericTimer = 0;
    state = &MSDrillSwarm::State_Fly;
    // Holds the object active for the whole flight; EndFlight gives it back to the range check.
    activationMode = ALWAYS_ACTIVE;
    swarm.Launch(Vec2(object->Position()), sfxBurrow);
}

BurroSwarm::Arc MSDrillSwarm::Path() const {
    // Built anew for each tick of flight, so the arc follows the object if it moves.
    return {.centre = Vec2(object->Position()),
            .radius = radius,
            .speed = moveSpeed,
            .startAngle = startAngle,
            .stopAngle = stopAngle,
            .headsAlong = false,
            .dugInAtStop = false};
}

void MSDrillSwarm::State_Fly() {
    swarm.Listen({0});
    genericTimer += HXStage::deltaTime;
    // The warning hangs on the leading drill, hence the count test before drills[0] is read.
    if (genericTimer >= kWarnAfter && !warned2 && swarm.drills.Count() > 0) {
        AttackWarning{.parent = swarm.drills[0]->object,
                      .size = kFlightWarning,
                      .ticks = warningDelay,
                      .everyEdge = true,
                      .at = Vec2(-600, 600)}
            .Show();
        warned2 = true;
    }
    swarm.Fly(0, swarm.drills.Count(), Path(), genericTimer, sfxBurrow);
    // Ends by the clock alone, whether or not the drills have dug in, which is why CheckContent
    // measures moveDelay against the last drill's flight.
    if (genericTimer > moveDelay) EndFlight();
    swarm.EaseVolume();
}

void MSDrillSwarm::EndFlight() {
    genericTimer = 0;
    swarm.Park(true);
    warned2 = false;
    activationMode = XY_RANGE;
    state = &MSDrillSwarm::State_Default;
}

}  // namespace headlong
