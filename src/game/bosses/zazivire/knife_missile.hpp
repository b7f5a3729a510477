#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Material;
class SpriteRenderer;

/// A flying blade of Zazivire's: it hovers beside the boss until it is sent, then three times locks on to
/// where the hero stands, shows the line of its stab, and in one frame stabs a little past that point,
/// hurting along the whole line for the first fifth of the stab. Then it flies back and says it is done.
class KnifeMissile final : public StageObject<KnifeMissile> {
public:
    static constexpr int kPoolSize = 8;
    static constexpr float kFlySpeed = 320;       ///< Pixels per second, to its hover point.
    static constexpr float kReturnSpeed = 640;    ///< Pixels per second, back to the boss.
    static constexpr float kGhostEvery = 0.05f;   ///< Seconds, while it flies.
    static constexpr float kHurtsFor = 0.2f;      ///< Of the stab's after-phase.
    static constexpr float kWarningLength = 100;  ///< Pixels of the strip's picture at scale 1.
    static constexpr float kStabSignHeight = 48;  ///< Pixels, of the sign where a stab passes the hero.
    /// Pixels over the floor that a hero's body reaches in a leap: what a stab passes lower than this can
    /// reach one who jumps under it.
    static constexpr float kLeapReach = 280;
    static constexpr float kFloorSearch =
        600;  ///< Pixels under a hero in the air, for the floor she lands on.
    static constexpr float kTrailWidth = 20;

    Ref<HXBaseObject> parent;  ///< The boss, to which it returns.
    Ref<HXBaseObject> target;
    std::uint32_t terrainMask = ~0u;  ///< Of the floor under the hero, which its boss gives it.
    Vec2 targetPosition;              ///< The hover point, then the aim; zero while no aim is taken.
    int stabCount = 0;
    int maxStabs = 3;
    HXHitBox hbAttack;  ///< Its bottom reaches back along the stab.
    Asset<AudioClip> sfxFire;
    Ref<Object> vaporLeft;
    Ref<Object> vaporRight;
    Ref<SpriteRenderer> trail;
    Ref<SpriteRenderer> warning;  ///< The strip along the coming stab.
    Color matCol;                 ///< Of the blade's tint and the trail.
    float timer = 0;
    float stabInterval = 0.2f;  ///< Seconds after a stab.
    float windUpTime = 0.4f;    ///< Seconds.
    float overShoot = 64;       ///< Pixels past the aim where a stab ends.
    bool inPosition = false;
    bool attacking = false;
    bool finished = false;

    HXObjectState state = &KnifeMissile::State_Idle;

    static void Describe(Description<KnifeMissile>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void Activate();
    void Fire();
    void Die();

    void State_Idle() {}
    void State_MoveToPosition();
    void State_Charging();
    void State_Attack();
    void State_Return();
    void State_Die();

private:
    void SignTheStab();
    float FloorUnderTarget() const;
    void Stab(Vec2 from, Vec2 aim, Vec2 end);
    void PointAt(Vec2 at);
    bool FlyTo(Vec2 at, float speed);
    void Ghost(Vec2 at);
    Material& Blade() const;

    Ref<SpriteRenderer> sprite;
    float stabWindUp = 0;  ///< Seconds, of the stab under way: no shorter than `windUpTime`.
};

}  // namespace headlong
