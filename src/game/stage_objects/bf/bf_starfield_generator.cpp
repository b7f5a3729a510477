/*
 * Flies a fixed pool of line streaks out from a centre, reusing them in turn. Begin creates the
 * pool hidden and runs it ahead; Tick then calls Step while the stage is not paused, and Step
 * launches a slot when one is due and calls Fly for those in flight. The shared state is
 * `starOffset`, with one entry beside each of `stars`: above 0 a slot flies, at 0 it waits.
 */
#include "game/stage_objects/bf/bf_starfield_generator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(BFStarfieldGenerator, Component) {
    FIELDS(pfStar, maxStars, density, travelSpeed, travelSpeedVariance, travelRange, fadeRange,
           spawnDistance);
}

// The speed of a star grows with its share of the range, so a range of 0 would divide by it.
void BFStarfieldGenerator::CheckContent(const Node& where) const {
    if (!pfStar) where.ReportAt("pfStar", "a starfield needs its star template");
    if (maxStars < 1) where.ReportAt("maxStars", "a starfield needs at least one star");
    if (travelRange <= 0) where.ReportAt("travelRange", "a starfield's `travelRange` must be above 0");
    if (density <= 0) where.ReportAt("density", "a starfield's `density` must be above 0 ticks");
}

void BFStarfieldGenerator::Begin() {
    stars.clear();
    // A negative count gives an empty pool, which Step turns away before it takes a remainder by
    // the pool's size.
    starOffset.assign(std::max(maxStars, 0), 0.0f);
    for (int i = 0; i < maxStars; ++i) {
        const Ref<LineRenderer> star = Instantiate(pfStar, {.parent = object});
        // Drawn in whichever backdrop layer the field is placed in.
        star->object->SetLayer(object->Layer());
        star->useWorldSpace = false;
        star->points.resize(2);
        star->points[1] = Vec3(0, 0, 0);
        star->startColor.a = 0;
        star->endColor.a = 0;
        star->object->SetActive(false);
        stars.push_back(star);
    }
    // With the default `density` of 4, these 100 steps of one tick launch 25 stars before the
    // first Tick.
    for (int i = 0; i < kWarmUpSteps; ++i) Step(1);
}

void BFStarfieldGenerator::Tick() {
    if (!HXStage::IsPaused()) Step(HXStage::deltaTime);
}

void BFStarfieldGenerator::Step(float ticks) {
    if (stars.empty()) return;
    spawnTimer += ticks;
    // One star at most leaves per call; time beyond `density` stays in the timer and counts
    // towards the next.
    if (spawnTimer >= density) {
        spawnTimer -= density;
        // An offset of 1 marks the slot as flying. A star still on its way when its turn comes
        // round keeps its place, as the larger value wins.
        starOffset[currentStar] = std::max(starOffset[currentStar], 1.0f);
        stars[currentStar]->object->SetActive(true);
        currentStar = (currentStar + 1) % stars.Count();
    }
    for (int i = 0; i < stars.Count(); ++i) {
        if (starOffset[i] > 0) Fly(i, ticks);
    }
}

// A star keeps to its spoke and its own speed, and speeds up once past a tenth of its range.
void BFStarfieldGenerator::Fly(int i, float ticks) {
    float& offset = starOffset[i];
    // With the defaults a slot's own speed lies between 3 and 7. It depends on the index alone, so
    // it is the same on each flight.
    const float own =
        travelSpeed + std::sin(kVarianceFrequency * static_cast<float>(i)) * travelSpeedVariance;
    // At the default range of 800, a star with an own speed of 5 makes 0.5 pixels a tick up to
    // offset 80, then 2.5 at 400 and nearly 5 at the end. Without the floor of a tenth a new star
    // would barely move.
    offset += own * (std::max(offset, travelRange / 10) / travelRange) * ticks;
    LineRenderer& star = *stars[i];
    const float spoke = kSpokeDegrees * static_cast<float>(i);
    const float radians = spoke * kDegToRad;
    const Vec3 at = star.object->LocalPosition();
    const float reach = spawnDistance + offset;
    star.object->SetLocalPosition(Vec3(std::cos(radians) * reach, std::sin(radians) * reach, at.z));
    star.object->SetLocalAngle(spoke);
    // The line's local space turns with the spoke, so negative x points back to the centre: at
    // offset 400 the tail lies 100 pixels behind.
    star.points[1] = Vec3(-offset * kTrail, 0, 0);
    star.startColor.a = std::clamp(offset / fadeRange, 0.0f, 1.0f);
    star.endColor.a = 0;
    if (offset >= travelRange) {
        // Back to 0, so Step skips the slot until its turn comes again.
        offset = 0;
        star.object->SetActive(false);
    }
}

}  // namespace headlong
