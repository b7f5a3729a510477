#include "game/enemies/critters/water_hopper.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFullTurn = 360;
constexpr float kTurnSpeed = 3;        ///< Degrees per tick, of the ring at rest: a turn in 120 ticks.
constexpr float kBlowTurnSpeed = 6;    ///< While it blows: a turn in 60.
constexpr float kGrowth = 0.025f;      ///< Of the bubble's scale per tick, times the growth amount.
constexpr float kRingRadius = 32;      ///< Pixels per unit of the bubble's scale...
constexpr float kRingInset = 16;       ///< ...less this: 16 at rest.
constexpr float kSpikeDepth = 1;       ///< Behind the bubble.
constexpr float kSpikeReach = 8;       ///< Pixels round each spike that hurt.
constexpr float kBubbleHeight = 40;    ///< Pixels over its middle, per unit of the bubble's scale.
constexpr float kBlinkEvery = 6;       ///< Ticks, of its flashes as it swells to burst.
constexpr float kBurstAfter = 40;      ///< Ticks.
constexpr float kSpikeShotAbove = 16;  ///< Pixels over the bubble's middle, where the spikes leave.
constexpr float kSpikeShotSpeed = 5;

}  // namespace

DESCRIBE_CLASS(WaterHopper, EnemyBase) {
    FIELDS(bubble, pfSpike, numberOfSpikes, bubbleGrowthAmount, projectileAnimator, sfxProjectileHit);
}

void WaterHopper::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    if (!bubble) where.Report("it has no `bubble` for its spikes to circle");
    if (!pfSpike || numberOfSpikes < 1)
        where.Report("it needs a `pfSpike` and at least one of `numberOfSpikes`");
}

void WaterHopper::Begin() {
    spikes.clear();
    for (int i = 0; i < numberOfSpikes && pfSpike; ++i) {
        spikes.push_back(Instantiate(
            pfSpike, {.position = object->Position(), .parent = object, .keep = Keep::WorldPose}));
    }
    hbSpike.assign(spikes.size(), HXHitBox{.enabled = true});
    RegularEnemy::Begin();
}

float WaterHopper::SpikeAngle(int spike) const {
    return bubbleAngle + kFullTurn / static_cast<float>(numberOfSpikes) * static_cast<float>(spike);
}

// The ring follows the bubble, the boxes follow the spikes, and each spike that touches a hero hurts it.
void WaterHopper::SpikeUpdate() {
    if (!bubble) return;
    const Vec3 middle = bubble->Position();
    const float r = kRingRadius * bubbleScale - kRingInset;
    for (int i = 0; i < static_cast<int>(spikes.size()); ++i) {
        const float a = SpikeAngle(i);
        spikes[i]->SetPosition(middle + Vec3(CosDeg(a) * r, SinDeg(a) * r, kSpikeDepth));
        const Vec3 local = spikes[i]->LocalPosition();
        hbSpike[i] = {local.x - kSpikeReach, local.y + kSpikeReach, local.x + kSpikeReach,
                      local.y - kSpikeReach, true};
    }
    for (const HXHitBox& spike : hbSpike)
        HazardHit::Touch(spike, {.damage = kSpikeDamage, .rule = PendingHurt::ADD}).Strike(*this);
}

void WaterHopper::State_Default() {
    animator->Play("Default");
    bubbleAngle += kTurnSpeed * HXStage::deltaTime;
    if (bubbleAngle >= kFullTurn) {
        grow = !grow;
        bubbleAngle -= kFullTurn;
        state = &WaterHopper::State_Grow;
    }
    SpikeUpdate();
    InteractWithObjects();
}

// It blows the bubble up, or lets it down, as the ring turns once more, faster.
void WaterHopper::State_Grow() {
    animator->Play("Shoot");
    const float g = bubbleGrowthAmount;
    const float step = kGrowth * g * HXStage::deltaTime;
    bubbleScale = grow ? Min(bubbleScale + step, 1 + g) : Max(bubbleScale - step, 1.0f);
    if (bubble) {
        bubble->SetLocalPosition(0, kBubbleHeight * bubbleScale, 0);
        bubble->SetLocalScale({bubbleScale, bubbleScale, 1});
    }
    bubbleAngle += kBlowTurnSpeed * HXStage::deltaTime;
    if (bubbleAngle >= kFullTurn) {
        bubbleAngle -= kFullTurn;
        state = &WaterHopper::State_Default;
    }
    SpikeUpdate();
    InteractWithObjects();
}

// It flashes as it swells, then bursts where it stands, firing its spikes out along the ring.
void WaterHopper::DeathStep() {
    if (animator) animator->speed = 0;
    genericTimer += HXStage::deltaTime;
    if (Remainder(genericTimer, kBlinkEvery) < 1) flash.Hit();
    if (genericTimer <= kBurstAfter) return;
    BreakApart();
    FireSpikes();
    DropReward();
    Explosion::Spawn(position);
    EndDeath();
    HXAudio::PlaySfx(sfxBigExplode);
}

void WaterHopper::FireSpikes() {
    const Vec2 from = bubble ? Vec2(bubble->Position()) + Vec2(0, kSpikeShotAbove) : position;
    for (int i = 0; i < static_cast<int>(spikes.size()); ++i) {
        const float b = SpikeAngle(i) + angle;
        SpawnShot({.at = from,
                   .velocity = Direction(b) * kSpikeShotSpeed,
                   .direction = direction,
                   .look = projectileAnimator,
                   .ending = HXExplodeType::SPLASHBOMB,
                   .sfxExplode = sfxProjectileHit,
                   .owner = this,
                   .faction = faction,
                   .element = HXResources::ELEMENT_METAL});
        spikes[i]->SetActive(false);
    }
}

}  // namespace headlong
