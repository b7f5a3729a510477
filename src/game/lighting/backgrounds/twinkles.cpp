/*
 * Runs four kinds of twinkling decoration, each on its own timers. The spiral creates its sparkles
 * transparent in `Begin` and lets `Tick` bring them in one by one, while ice near the view spawns
 * short effects. Stars and falling glints reuse a single object, moving it to a new place at the
 * end of each cycle. Random rolls vary those cycles.
 */
#include "game/lighting/backgrounds/twinkles.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSparkleEvery = 1.5f;
constexpr float kSpiralTurn = -37;
constexpr float kSpiralSpread = 0.5f;
constexpr float kSpiralFlattening = 0.3f;
constexpr float kSparkleFadeIn = 0.01f;
constexpr float kSparkleAlpha = 0.75f;
constexpr float kSparkleFrameTicks = 4;

constexpr float kIceSparkleTicks = 15;
constexpr float kIceSparkleSpread = 32;

constexpr float kStarHop = 4;
constexpr float kStarTwinkle = 4;  ///< Degrees per tick.

constexpr float kSparkleBottom = -450;

}  // namespace

DESCRIBE_CLASS(KingdomSpiral, Component) {
    FIELDS(numberOfSparkles, pfSparkle, sparkleSprites);
}

// `sparkles`, `sparkleAlpha` and `sparkleAnimTimer` must stay the same length, since `Tick` reads
// all three with one index. Without a `pfSparkle` they are empty and nothing is revealed.
void KingdomSpiral::Begin() {
    for (int i = 0; i < numberOfSparkles && pfSparkle; ++i) {
        const Ref<Object> copy = Instantiate(pfSparkle, {.position = object->Position()});
        copy->SetLayer(object->Layer());
        const Ref<SpriteRenderer> renderer = copy->Get<SpriteRenderer>();
        renderer->color = {1, 1, 1, 0};
        sparkles.push_back(renderer);
    }
    sparkleAlpha.assign(sparkles.size(), 0.0f);
    sparkleAnimTimer.assign(sparkles.size(), 0.0f);
}

void KingdomSpiral::Tick() {
    const float dt = HXStage::deltaTime;
    spawnTimer += dt;
    if (spawnTimer >= kSparkleEvery) {
        // Subtracting keeps the remainder, so at a `deltaTime` of 1 two sparkles appear in every
        // three ticks.
        spawnTimer -= kSparkleEvery;
        if (sparklesSpawned < sparkles.Count()) ++sparklesSpawned;
    }
    const Vec3 centre = object->Position();
    for (int i = 0; i < sparklesSpawned; ++i) {
        // Each sparkle sits 37 degrees and half a unit of radius on from the one before, and the
        // shared platform timer turns them all together.
        const float angle = kSpiralTurn * static_cast<float>(i) + HXStage::platformTimer;
        const float r = kSpiralSpread * static_cast<float>(i);
        Object& sparkle = *sparkles[i]->object;
        sparkle.SetPosition(centre + Vec3(r * CosDeg(angle), kSpiralFlattening * r * SinDeg(angle), 0));
        // The height above the centre also sets the size. Sparkle 100 has radius 50, so it moves
        // 15 up and down and scales between 0.75 and 1.25.
        const float s = 1 + kSpiralFlattening * r * SinDeg(angle) / 60;
        sparkle.SetLocalScale(s, s, 1);
        // At a `deltaTime` of 1 the fade takes 75 ticks to reach 0.75.
        sparkleAlpha[i] = Min(sparkleAlpha[i] + kSparkleFadeIn * dt, kSparkleAlpha);
        sparkles[i]->color = {1, 1, 1, sparkleAlpha[i]};
        sparkleAnimTimer[i] += dt;
        if (!sparkleSprites.empty()) {
            const int frame = ToInt(sparkleAnimTimer[i] / kSparkleFrameTicks) % sparkleSprites.Count();
            sparkles[i]->sprite = sparkleSprites[frame];
        }
    }
}

void KingdomSpiral::CheckContent(const Node& where) const {
    if (numberOfSparkles < 0 || numberOfSparkles > kMostSparkles) {
        where.ReportAt("numberOfSparkles",
                       fmt::format("a spiral holds from 0 to {} sparkles, each an object", kMostSparkles));
    }
}

DESCRIBE_CLASS(IceBlock, Component) {
    FIELDS(activationRange);
}

void IceBlock::Tick() {
    const HXCamera& camera = *HXCamera::stageCamera;
    const Vec3 at = object->Position();
    const bool isNear = camera.left - activationRange.x <= at.x && at.x <= camera.right + activationRange.x &&
                        camera.bottom - activationRange.y <= at.y && at.y <= camera.top + activationRange.y;
    if (!isNear) return;
    // Time adds up only near the view and outside a pause, and is kept while the block is out of
    // range.
    if (!HXStage::IsPaused()) sparkleTimer += HXStage::deltaTime;
    if (sparkleTimer <= kIceSparkleTicks) return;
    sparkleTimer = 0;
    if (!Sparkle::IsRegistered()) return;
    const Ref<Sparkle> sparkle = Sparkle::Spawn(Vec2(at) + Scatter(kIceSparkleSpread));
    sparkle->spriteRenderer->sprite = nullptr;
    if (smallSparkle) sparkle->animator->Play("SparkleSmall");
    // Spawned sparkles alternate, and the first one does not play the small animation.
    smallSparkle = !smallSparkle;
}

REGISTER_CLASS(BGStar, Component);

void BGStar::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    const Vec3 at = object->Position();
    // The phase comes from the position, so stars in different places need not twinkle together.
    step = Remainder(at.x + std::cos(at.y) * 360, 360);
    start = object->LocalPosition();
    object->SetLocalPosition(start + Vec3(kStarHop * std::cos(step), kStarHop * std::sin(step), 0));
    baseAlpha = Random::Float(0.5f, 1);
}

void BGStar::Tick() {
    if (HXStage::IsPaused()) return;
    step += kStarTwinkle * HXStage::deltaTime;
    if (step >= 180) {
        // The cosine is -1 at both 180 and -180, so the brightness does not jump. The alpha is
        // below 0 at that moment, which hides the hop.
        step -= 360;
        const float a = Random::Float(0, 360);
        // Hops are measured from `start`, not from the last spot, so the star cannot wander off.
        object->SetLocalPosition(start + Vec3(kStarHop * std::cos(a), kStarHop * std::sin(a), 0));
        baseAlpha = Random::Float(0.5f, 1);
    }
    const float c = CosDeg(step);
    // At a cosine of 1 the colour is white. The alpha reaches 0 at -0.5, which is 120 degrees
    // either side of the peak.
    spriteRenderer->color = {c, 0.35f * c + 0.65f, 0.25f * c + 0.75f, (c + 0.5f) * baseAlpha};
}

DESCRIBE_CLASS(BackgroundSparkle, Component) {
    FIELDS(speed, amplitude, direction, startPos);
    EVENTS(Action_AnimationFinished);
}

void BackgroundSparkle::Roll() {
    direction = Random::Int(0, 2) == 0 ? -1 : 1;
    // Smaller glints fall more slowly: a roll of 100 at scale 0.5 gives 50.
    speed = static_cast<float>(Random::Int(64, 150)) * object->LocalScale().x;
    amplitude = static_cast<float>(Random::Int(32, 128));
}

void BackgroundSparkle::Begin() {
    // The first fall starts at a random height, so the glints are spread out from the beginning.
    // Later falls start at 0.
    startPos = {static_cast<float>(Random::Int(0, 640)), static_cast<float>(Random::Int(-400, 0))};
    Roll();
    object->SetLocalPosition(Vec3(startPos, object->LocalPosition().z));
    if (const Ref<Animator> animator = object->Get<Animator>()) animator->speed = Random::Float(0.5f, 1);
}

void BackgroundSparkle::Tick() {
    const float y = object->LocalPosition().y - speed * HXStage::deltaTime / HXStage::kTicksPerSecond;
    // The sideways offset depends on the height alone. It is 0 at height 0, so a restarted glint
    // sets off from `startPos.x` without a jump.
    const float x = startPos.x + std::sin(y * static_cast<float>(direction) / 128) * amplitude;
    object->SetLocalPosition(x, y, 0);
    if (y > kSparkleBottom) return;
    startPos = {static_cast<float>(Random::Int(0, 640)), 0};
    Roll();
    object->SetLocalPosition(startPos.x, startPos.y, 0);
}

}  // namespace headlong
