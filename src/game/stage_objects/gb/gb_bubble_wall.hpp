#pragma once

#include "engine/base/asset.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

class AudioClip;
class BoxCollider;
class Collider;
class HXWaterSquare;
class Sprite;

/// A floating head with a curtain of bubbles hanging to the ground, which bars the way. Blows cannot break
/// it: they knock it sliding, and it bounces back off terrain. Heroes ride its head. Knocked into water it
/// bursts: its bubbles float free, it sinks, and on the bottom it blows apart and leaves a core.
class GBBubbleWall final : public StageObject<GBBubbleWall, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kBubbleSpacing = 16;    ///< Pixels between the bubbles of a column.
    static constexpr float kStayingDistance = 96;  ///< A hero this near, facing away, stops it.
    static constexpr float kFriction = 0.1f;       ///< Pixels per tick per tick.
    static constexpr float kNudgeSpeed = 4;        ///< What a light knock turns into, pixels per tick.
    static constexpr float kBounceSpeed = 5;       ///< At least this much back off terrain.
    static constexpr float kBounceGuard = 5;       ///< Ticks after a bounce before the next.

    Ref<Object> pfBubble;      ///< One bubble of the curtain.
    Ref<BoxCollider> wall;     ///< Bars the way; as tall as the curtain reaches.
    float maxWallRange = 400;  ///< Pixels of the longest curtain.
    Asset<AudioClip> sfxHit;
    Asset<AudioClip> sfxExplode;
    Array<Asset<Sprite>> debrisSprites{{}, {}, {}, {}};
    Array<Ref<Object>> bubbles1;
    Array<Ref<Object>> bubbles2;
    float wallCollisionTimer = 0;    ///< Ticks.
    Ref<Collider> colliderPlatform;  ///< The head.
    HXHitBox hbSolid;                ///< Of the head, when it is tagged solid.
    float startY = 0;
    float bubbleOffset = 0;  ///< The curtain's flow, 0 to 2160.

    static void Describe(Description<GBBubbleWall>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override;
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Death();

    /// Takes the blows of the tick: the first hurting one knocks it sideways.
    void InteractWithObjects();
    void MoveBubbles();
    void Action_Debris(int sprite);

    int BubblesPerColumn() const { return static_cast<int>(maxWallRange / kBubbleSpacing); }
    float WallHeight() const;

private:
    void Knock();
    void GrowCurtain();
    void Slide();
    void CarryRiders(Vec2 from);
    void BlockPlayers();
    void BurstIfInWater();
    void Burst();
    bool IsSolid() const;
    template <class Step>
    void PassThroughItself(const Step& step);
};

/// Marks a whirlpool between two pools; the stage's water carries the hero.
class GBWhirlpool final : public Component {
public:
    Ref<HXWaterSquare> initalWaterSquare;
    Ref<HXWaterSquare> targetWaterSquare;
    float exitAngle = 0;  ///< Degrees.

    static void Describe(Description<GBWhirlpool>& type);
};

}  // namespace headlong
