#pragma once

#include <optional>
#include <vector>

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class DrakeCoccoon;
class HXChildSprite;
class SpriteRenderer;

/// A knot that holds a drake cocoon's web in place. Struck down, it goes limp but stays; once the web comes
/// apart it drops, spinning, and bursts on the ground.
class DCWeakPoint final : public RegularEnemy<DCWeakPoint> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::WholeTick,
                                         .facing = Facing::None,
                                         .flashMaterial = HXResources::MATERIAL_LOWFLASH,
                                         .killInvincibility = std::nullopt,
                                         .death = DeathForm::Own,
                                         .reward = Reward::None,
                                         .debrisShakes = true,
                                         .ignoresFreeze = true};
    static constexpr EnemyTraits kTraits{.part = true};

    Ref<DrakeCoccoon> parentObject;  ///< Empty for a knot of no web.
    Asset<Sprite> destroyedSprite;

    float fallDelayValue = 0;  ///< Ticks to wait, once the web comes apart.
    float fallDelayTimer = 0;
    bool fallInitiated = false;
    bool fallCompleted = false;
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<DCWeakPoint>& type);

    void Begin() override;
    void Tick() override;
    void ObjectCreated() override;

    void State_Default() { InteractWithObjects(); }
    /// Struck down, it hangs on until the web lets go of it.
    void State_Deactivated() {}

    bool IsDestroyed() const;
    void Action_Fall(float fallDelay = 0);

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;
};

/// A strand of a drake cocoon's web. It does nothing but hold on, until the web comes apart.
class DCWeb final : public StageObject<DCWeb> {
public:
    Ref<DrakeCoccoon> parentObject;
    Array<Asset<Sprite>> debrisSprites{4};

    float breakDelayValue = 0;  ///< Ticks to wait, once told to break.
    float breakDelayTimer = 0;
    bool breakInitiated = false;
    bool breakCompleted = false;
    std::optional<int> breakSfxId;  ///< Of the stage's shared sounds.

    static void Describe(Description<DCWeb>& type);

    void Begin() override;
    void Tick() override;
    void ObjectCreated() override;

    void Action_Break(float breakDelay = 0, std::optional<int> sfxIdToPlay = std::nullopt);
    void Action_Debris(int sprite);
};

/// A drake curled up in a silk cocoon, slung in a web. It drifts to and fro inside the web and stops now and
/// then to shed a spark that swells and sprays a ring of shots. Blows wear through its silk in the end, but
/// cut every knot that holds the web and the web comes apart from the middle out; the cocoon drops, crashing
/// through any floor that is made to give way, and bursts on the ground in a shower of crystals.
class DrakeCoccoon final : public RegularEnemy<DrakeCoccoon> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::WholeTick,
                                         .facing = Facing::None,
                                         .flashMaterial = HXResources::MATERIAL_LOWFLASH,
                                         .flashesParts = true,
                                         .killInvincibility = std::nullopt,
                                         .blockSound = true,
                                         .death = DeathForm::Own,
                                         .reward = Reward::None,
                                         .ignoresFreeze = true};
    static constexpr float kStillWhileRecovering = 3;  ///< Ticks of invincibility, above which it stands.
    static constexpr float kWebBreakSpeed = 3;         ///< Pixels a tick at which the web comes apart.

    Vec2 walkRange;       ///< Half the size of the box it drifts in; its fall must pass below it to end.
    float walkSpeed = 5;  ///< Pixels per tick, on each axis.
    float shootDelay = 0;
    HXHitBox hbHitGround;  ///< What meets the floors that give way under it.
    Asset<AudioClip> sfxStep;
    Asset<AudioClip> sfxShoot;

    Vec2 start;
    bool walking = true;
    float walkState = 1;   ///< From standing (0) to full speed (1).
    float breakTimer = 0;  ///< Half the width of the floor that gives way after a crash.
    float lastFloorHitY = 0;
    float floorTimer = 0;  ///< Ticks it has lain on the ground.
    bool webWeakPointsDestroyed = false;
    bool webDismantled = false;
    std::vector<Ref<DCWeakPoint>> listWebWeakPoints;
    std::vector<Ref<DCWeb>> listWebPieces;

    static void Describe(Description<DrakeCoccoon>& type);

    DrakeCoccoon();
    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Shooting();

    /// False for nothing, or for one it holds already.
    bool RegisterWebWeakPoint(const Ref<DCWeakPoint>& webWeakPoint);
    bool RegisterWebPiece(const Ref<DCWeb>& webPiece);
    /// Each strand and knot lets go in turn, the nearest to the middle first.
    void DismantleWeb();

    void Action_Movement();
    void Action_WalkStep();
    void Action_Spark();
    void Action_ReleaseCrystals();
    using EnemyBase::Action_Debris;
    /// A piece of debris where a part of it flies off, the size and depth of that part.
    void Action_Debris(int sprite, const HXChildSprite& parent);

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;

private:
    bool EveryKnotIsCut();
    void FallWithTheWeb();
    void CrashThroughFloors();
    void LieOnTheGround();
};

}  // namespace headlong
