#pragma once

#include "engine/math/color.hpp"
#include "game/player/mech/mech_shot.hpp"

namespace headlong {

class Animator;
class Texture;

/// A missile of the mech's volley. It zigzags towards its target at the head of a ribbon of smoke.
class BFFMicroMissile final : public StageObject<BFFMicroMissile, MechShot> {
public:
    static constexpr int kPoolSize = 32;

    struct TargetData {
        SpawnRef<HXBaseEnemy> enemy;
        Vec2 offset;  ///< Of the aim point from the enemy.
    };

    float speed = 0;          ///< Pixels per tick.
    float turnSpeed = 0;      ///< Sixtieths of the remaining turn in each tick.
    float jinkPeriod = 0.2f;  ///< Seconds.
    Color trailColor = kWhite;
    bool animationFinished = false;

    TargetData target;

    static void Describe(Description<BFFMicroMissile>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void AssignTarget(Ref<HXBaseEnemy> enemy, Vec2 aimOffset);
    void DropTarget() { target = {}; }
    /// A random point of where the enemy can be hurt, relative to it.
    static Vec2 GetTargetOffset(const HXBaseEnemy& enemy);
    void Collide();
    void SetTexture(Asset<Texture> texture);

    static DamageResult DamageCheck_BFFMicroMissile(HXBaseEnemy& enemy, BFFMicroMissile& missile);

private:
    void Fly();
    void FadeAway();
    Vec2 AimPoint() const;
    void Home();
    void Zigzag();
    void Jink();

    void GatherTrail();
    void SampleTrail();
    void SpreadTrail();
    void ScrollTrail(float rate);

    Ref<Animator> animator;
    float trackTimer = 0;  ///< Ticks until it homes.
    float jinkTimer = 0;   ///< Seconds.

    Ref<LineRenderer> line;
    Array<Vec2> tPoints;      ///< Newest first.
    float trailTimer = 0.2f;  ///< Seconds until the next sample.
    float lifeTime = 0;       ///< 1 once the trail has its full width.
    float startWidth = 0;
    float endWidth = 0;
    Asset<Texture> initTex;
};

}  // namespace headlong
