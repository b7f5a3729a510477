#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class HXPlayer;
class Material;
class Sprite;

/// Loose ground (sand, snow, gravel) that brakes whoever runs on it, kicks up grains behind them and scrapes.
/// With `checkThroughLayers` it is also a body to sink into: inside, speed is held down, a jump becomes a
/// rolling stroke, and jump can be pressed again and again.
class ParticleTerrain final : public StageObject<ParticleTerrain> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kSlowest = 2;  ///< Braking stops at this speed, either way.
    static constexpr float kStrokeSpeed = 7;
    static constexpr float kClampRelax = 0.2f;  ///< Per tick, of the upward cap inside.

    Array<Asset<Sprite>> particleSprites;
    Array<Asset<AudioClip>> sfxParticle;  ///< Played in turn, never the same twice running.
    float frequency = 0;                  ///< Pixels of summed speed per grain.
    float audioFrequency = 0;             ///< Pixels of summed speed per scrape.
    float surfaceFriction = 0;            ///< Pixels per tick per tick.
    float frictionTarget = 2;             ///< The least that the upward cap inside relaxes to.
    float frictionClamp = 0;              ///< The upward cap inside, for now.
    bool checkThroughLayers = false;      ///< Players inside it count, not only those touching it.
    bool textureScroll = false;           ///< The surface moves with the players.
    Vec2 textureScrollSpeed;
    Asset<AudioClip> sfxJump;

    float particleTimer = 0;
    float audioTimer = 0;
    float velOffset = 0;
    Vec2 spawnPos;
    int nextSound = 0;
    bool soundPlayed = false;

    static void Describe(Description<ParticleTerrain>& type);

    void Begin() override;
    void Tick() override;

private:
    bool Counts(const HXPlayer& player) const;
    void BrakeOnGround(HXPlayer& player);
    void SwimInside(HXPlayer& player);
    void ScrollTexture(Vec2 move);
    void RaiseGrain();

    Ref<Collider> collider;
    Material* textureMaterial = nullptr;
};

/// A floor tile of bones that rattles when a player lands on it.
class BoneFloor final : public StageObject<BoneFloor> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_BOUNCE = 1;
    static constexpr float kRattleTicks = 20;
    static constexpr float kShakeDivisor = 8;  ///< The shake is the ticks left over this, in pixels.

    Asset<AudioClip> sfxBone;
    Vec2 startPos;
    bool collisionCheck = false;  ///< A landing has been answered.
    HXHitBox hbCollision;
    int state = STATE_IDLE;
    float bounceTimer = 0;

    static void Describe(Description<BoneFloor>& type);

    void Begin() override;
    void Tick() override;
};

}  // namespace headlong
