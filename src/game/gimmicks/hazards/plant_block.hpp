#pragma once

#include <span>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

class AudioClip;
class BoxCollider;
class FallingLog;
class Sprite;
class SpriteRenderer;
class PlantBlockFallTrigger;

/// What cuts plant blocks besides the attacks that defeat them: an enemy with a blade fills a row from its
/// own file, naming its class and the box it cuts with.
struct PlantCutter {
    const int* classID;
    HXHitBox (*blade)(HXBaseObject& cutter);

    static void Add(PlantCutter cutter);
    static std::span<const PlantCutter> All();
};

/// A solid block of tangled plant that an attack bursts into shards and leaves. It may hang in place until a
/// fall trigger or a falling log lets it drop, bursting on whoever it lands on, and may grow back once the
/// camera has left it.
class PlantBlock final : public StageObject<PlantBlock, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    bool respawnEnabled = false;
    Ref<PlantBlockFallTrigger> fallTrigger;
    Ref<FallingLog> logTrigger;  ///< Its fall against its tree lets the block drop.
    float fallDistance = 0;      ///< Negative: how far below its start it falls; otherwise it never moves.
    Asset<AudioClip> sfxHit;
    Array<Asset<Sprite>> debrisSprites{Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>(), Asset<Sprite>()};
    Asset<Sprite> leafSprite;

    bool readyToReset = false;
    bool isFalling = false;
    float startY = 0;
    float accel = 0;  ///< Pixels per frame, downward negative.

    static void Describe(Description<PlantBlock>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

    void State_Default();
    void State_Death();
    void State_Inactive();
    void Action_Debris(int sprite);

    bool IsDead() const;

private:
    void CheckFall();
    bool IsToldToFall() const;
    void Land();
    void Burst();
    void CheckCutters();
    void ShedLeaves();

    Ref<BoxCollider> boxCollider;
    Ref<SpriteRenderer> spriteRenderer;
};

/// A box that lets its plant blocks fall once a player, or a rolling ball, enters it, and shakes the screen
/// for a second.
class PlantBlockFallTrigger final : public StageObject<PlantBlockFallTrigger> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kShakeTicks = 60;

    Vec2 range;  ///< Half the size of its box.
    Asset<AudioClip> sfxTrigger;
    bool active = false;
    float shakeTimer = 0;
    float edgeLeft = 0;
    float edgeRight = 0;
    float edgeTop = 0;
    float edgeBottom = 0;

    static void Describe(Description<PlantBlockFallTrigger>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

private:
    bool Inside(Vec2 point) const;
    void SetOff();
};

}  // namespace headlong
