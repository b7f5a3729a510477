/*
 * Runs a thrown bomb through three states: flight, charge and explosion. `State_Default` moves it
 * until `Land` sticks it to terrain, `State_Countdown` charges it until `Detonate`, and
 * `State_Explode` sends out the two rows wave by wave before it despawns. `explodeTimer` serves
 * all three: as the instant flag in flight, as the charge, and, set back to zero, as the age of
 * the explosion.
 */
#include "game/items/projectiles/stinger_bomb.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_helpers.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/items/projectiles/shot_shield.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"

namespace headlong {
namespace {

constexpr float kRadius = 12;
constexpr int kMostBackOffs = 8;
constexpr float kBackOffShare = 0.1f;

constexpr float kChargeTicks = 40;
constexpr float kExplodingTicks = 40;

constexpr int kWavesPerRow = 6;
constexpr float kTicksPerWave = 6;
constexpr float kWaveSpacing = 30;
constexpr float kWaveDrop = 13;  ///< From the middle of the bomb to the ground that it lies on.
constexpr float kFitStep = 4;
constexpr float kBuriedRadius = 0.1f;

}  // namespace

DESCRIBE_CLASS(StingerBomb, HXBaseObject) {
    FIELDS(faction, gravityStrength, hbTouch, chargeSprite, ignoreTerrain);
    FIELDS(soundRange, sfxHitGround, sfxExplode, sfxIce);
}

// Clears what the last use left, including `faction`, `type`, `explodeTimer` and the cancelled
// rows, so a thrower must set its own values after this has run.
void StingerBomb::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    object->SetLocalScale(Vec3(1));
    velocity = {};
    angle = 0;
    state = &StingerBomb::State_Default;
    faction.clear();
    type = StingerBombType::SHOCKWAVE;
    explodeTimer = waveTimer = 0;
    waveCount = 0;
    rightRow = {1};
    leftRow = {-1};
    RemoveGlow();
}

void StingerBomb::Tick() {
    state.Run(*this);
    // Measured after the state has run, so `Land` and `Detonate` go by the answer of the tick
    // before.
    playSounds = IsInEarshot(position, soundRange);
}

void StingerBomb::State_Default() {
    // The timer keeps its 999, so `State_Countdown` finds it past 40 and detonates at once,
    // without `Land` and its glow.
    if (explodeTimer == kInstant) {
        state = &StingerBomb::State_Countdown;
        return;
    }
    velocity.y += gravityStrength * StageTime::deltaTime;
    position += velocity * StageTime::deltaTime;
    MeetShields();
    if (TouchesTerrain()) Land();
}

void StingerBomb::State_Countdown() {
    explodeTimer += StageTime::deltaTime;
    // Comes before the test for the glow, so a bomb without a `chargeSprite` still goes off.
    if (explodeTimer >= kChargeTicks) return Detonate();
    if (!glow) return;
    // At 10 of 40 ticks the charge is 0.25: the glow has a quarter of its opacity and three
    // quarters of its size.
    const float charge = explodeTimer / kChargeTicks;
    glow->childSprite->color.a = charge;
    glow->object->SetLocalScale(1 - charge, 1 - charge, 1);
}

void StingerBomb::State_Explode() {
    explodeTimer += StageTime::deltaTime;
    waveTimer += StageTime::deltaTime;
    // A loop, so a long frame catches up on the waves it skipped. The sixth is due at tick 36,
    // before the bomb despawns after tick 40.
    while (waveTimer >= kTicksPerWave && waveCount < kWavesPerRow) {
        waveTimer -= kTicksPerWave;
        ++waveCount;
        Extend(rightRow);
        Extend(leftRow);
    }
    if (explodeTimer > kExplodingTicks) Despawn();
}

void StingerBomb::SendWavesOnlyTo(float side) {
    // Sets both flags, so the last call counts. A `side` of 0 lets both rows run.
    rightRow.isCancelled = side < 0;
    leftRow.isCancelled = side > 0;
}

void StingerBomb::MeetShields() {
    for (const ShotShield& shield : ShotShield::ActiveShields()) {
        if (!shield.Blocks(*this, hbTouch)) continue;
        HXAudio::PlaySfx(shield.sfxBlock);
        velocity = -velocity;
        angle += 180;
    }
}

bool StingerBomb::TouchesTerrain() const {
    return HXCollision::CheckTerrainCircleThroughPlatforms(*this, kRadius);
}

void StingerBomb::Land() {
    // Backs out along the flight path, so it needs the velocity that the next line clears. At a
    // velocity of (0, -10) each step lifts the bomb by 1, and by 8 at most.
    for (int i = 0; i < kMostBackOffs && TouchesTerrain(); ++i) position -= velocity * kBackOffShare;
    velocity = {};
    if (playSounds) HXAudio::PlaySfx(sfxHitGround);
    state = &StingerBomb::State_Countdown;
    if (!chargeSprite) return;
    glow = Instantiate(chargeSprite, {.parent = object});
    glow->parentObject = this;
    glow->InitializeChildSprite();
    glow->childSprite->color = kWhite.WithAlpha(0);
}

void StingerBomb::Detonate() {
    explodeTimer = waveTimer = 0;
    waveCount = 0;
    RemoveGlow();
    // Hides the bomb while it stays alive as the origin of its waves.
    object->SetLocalScale(0, 0, 1);
    state = &StingerBomb::State_Explode;

    const bool isIce = type == StingerBombType::BOSSICICLE;
    if (isIce) {
        WhiteBurst::Spawn(position);
    } else {
        Explosion::Spawn(position);
    }
    if (playSounds) HXAudio::PlaySfx(isIce ? sfxIce : sfxExplode);
}

void StingerBomb::RemoveGlow() {
    if (glow) glow->Delete();
    glow = nullptr;
}

void StingerBomb::Extend(Row& row) {
    const Vec2 along = Direction(angle);
    // `waveCount` has already gone up, so the first wave lies 30 out and the third on the left at
    // -90.
    const float reach = row.side * kWaveSpacing * static_cast<float>(waveCount);
    Vec2 at = position + along * reach - Vec2(along.y, along.x) * kWaveDrop;
    if (row.isCancelled) return;
    if (type == StingerBombType::BOSSICICLE) return projectileSpawns.bossIcicle({at, angle, faction});

    // The search starts at the height of the wave before, so the limit of `waveMaxCurve` holds for
    // each step and not for the whole row. Steps of 8 up and then 4 down leave `offset` at 4.
    const std::optional<float> rise = ignoreTerrain ? 0 : FindGround(at + Vec2(0, row.offset));
    row.isCancelled = !rise;
    if (!rise) return;
    row.offset += *rise;
    at.y += row.offset;

    const Ref<SmallShockwave> wave = SmallShockwave::Spawn(at);
    if (!wave) return;
    wave->angle = angle;
    wave->SetScale({row.side, 1, 1});
    wave->faction = faction;
}

// A buried point climbs in steps of 4 until it is free; another sinks until terrain lies within 4.
// Over a flat floor 10 below, it stops at -8; buried 10 deep, it stops at 12. A rise of 96 still
// counts, 100 does not.
std::optional<float> StingerBomb::FindGround(Vec2 from) const {
    float rise = 0;
    const auto touches = [&](float radius) {
        return HXCollision::CheckTerrainCircle(from + Vec2(0, rise), collisionLayer, radius);
    };
    const bool isBuried = touches(kBuriedRadius);
    while (isBuried ? touches(kBuriedRadius) : !touches(kFitStep)) {
        rise += isBuried ? kFitStep : -kFitStep;
        if (Abs(rise) > waveMaxCurve) return std::nullopt;
    }
    return rise;
}

}  // namespace headlong
