/*
 * Builds the text of one log entry in memory and writes it in one go. The constructor opens the
 * entry, Line adds to it through Show and Add, and Finish closes and writes it, so without a call
 * to Finish nothing is written. An inactive log gathers no text.
 */
#include "game/runtime/terrain/collision_log.hpp"

#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr int kPathDepthLimit = 5;

const Object& RootOf(const Object& object) {
    return object.Parent() ? RootOf(*object.Parent()) : object;
}

std::string PathOf(const Object& object, int depthLimit = kPathDepthLimit) {
    if (!object.Parent()) return fmt::format("\"{}\"", object.name);
    // With a limit of 1, E under A > B > C > D gives "A" > ... > "D" > "E".
    if (depthLimit < 1) return fmt::format("\"{}\" > ... > \"{}\"", RootOf(object).name, object.name);
    return fmt::format("{} > \"{}\"", PathOf(*object.Parent(), depthLimit - 1), object.name);
}

std::string Moment() {
    if (!HXStage::timeEnabled) return fmt::format("deltaTime = {:.6f}", HXStage::deltaTime);
    // Needs a current stage whenever timeEnabled is set.
    const HXStage& stage = *HXStage::currentStage;
    return fmt::format("{:02}'{:02}\"{:02}", stage.minutes, stage.seconds, stage.milliSeconds);
}

}  // namespace

// Whether to log is settled once, here; flags that change during the step have no effect on it.
CollisionLog::CollisionLog(const HXBaseObject& body)
    : isActive(HXStage::logCollisionData && body.enablePhysics && body.terrainCollision &&
               body.logCollisionData) {
    if (!isActive) return;
    text = fmt::format("{}: Process360Movement() begins for {}", Moment(), PathOf(*body.object));
    Line("Starting position = {}, velocity = {}, groundVel = {}", body.position, body.velocity,
         body.groundVel);
}

void CollisionLog::Finish(const HXBaseObject& body) {
    if (!isActive) return;
    Line("Ending position = {}, velocity = {}, groundVel = {}, groundAngle = {}, onGround = {}",
         body.position, body.velocity, body.groundVel, body.groundAngle, body.onGround);
    log::Write(log::Level::Info, text);
}

void CollisionLog::Add(std::string_view line) {
    // The line break goes in front, so the entry has none at its end.
    text.append("\n").append(indentSize, ' ').append(line);
}

std::string CollisionLog::Show(float number) {
    return fmt::format("{:.3f}", number);
}

std::string CollisionLog::Show(Precise number) {
    return fmt::format("{:.6f}", number.value);
}

std::string CollisionLog::Show(Vec2 vector) {
    return fmt::format("({:.3f}, {:.3f})", vector.x, vector.y);
}

// Needs a real hit, since the collider is dereferenced: test the result before logging it.
std::string CollisionLog::Show(const CastHit& hit) {
    return fmt::format("distance = {}; point = {}; normal = {}; collided with {}", Show(hit.distance),
                       Show(hit.point), Show(hit.normal), PathOf(*hit.collider->object));
}

std::string CollisionLog::Show(const Ref<Collider>& collider) {
    return fmt::format("\"{}\"", collider->object->tag.Name());
}

}  // namespace headlong
