#pragma once

#include <optional>
#include <string>
#include "game/items/projectiles/shot_shield.hpp"
#include "game/player/moves/move_owner.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class SpriteRenderer;

/// The shield that Dadaz holds out. It hurts what touches it and turns shots back. Let go, it fires a shot,
/// or, charged with a whole cube, a blast that throws its owner back.
class DadazShield final : public StageObject<DadazShield, ShotShield> {
public:
    static constexpr int kPoolSize = 16;
    static constexpr float SINGLE_Shield_AttackEnemyInvTime = 5;
    static constexpr float SINGLE_SuperShield_AttackEnemyInvTime = 12;

    enum class State { Default, Deployed, Bursting };

    float xOffset = 48;  ///< Of its pivot from the owner.
    float yOffset = 0;
    float distanceFromOrigin = 0;
    HXHitBox hbAttack;
    float shotVelocity = 0;
    Asset<AudioClip> sfxCube;
    Asset<AudioClip> sfxBurst;
    bool animationFinished = false;  ///< Keyed by its bursts.

    Ref<HXBaseObject> parentObject;  ///< A `MoveOwner`.
    std::string faction;
    float attackPower = 2;
    float attackEnemyInvTime = SINGLE_Shield_AttackEnemyInvTime;
    Vec2 attackKnockback;
    Ref<Animator> animator;

    static void Describe(Description<DadazShield>& type);

    /// It becomes the owner's current one. With a cube's energy as its charge, it is a super shield.
    static Ref<DadazShield> Raise(HXBaseObject& owner, std::string_view side,
                                  std::optional<float> charge = {});

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    std::optional<Reflector> ReflectorAgainst(std::string_view shotFaction) const override;
    std::optional<Reflector> PlayerOwner() const override;

    State GetCurrentState() const { return state; }
    bool IsSuperShield() const { return superShield; }
    float GetSuperShieldEnergy() const { return superShieldEnergy; }
    /// False, and nothing changes, unless the energy is a number above 0.
    bool SetSuperShield(float energy);
    bool ResetSuperShield();

    /// By default it aims as its owner does.
    void SetAngle(std::optional<MoveOwner::Aim> customAim = {});
    void SetPosition();
    void SetAngleAndPosition(std::optional<MoveOwner::Aim> customAim = {});
    void EnableShadowColors();
    void DisableShadowColors();

    /// Only the first request counts.
    void RequestBurst();
    void RequestDestroy();
    void Action_PlaySound(Asset<AudioClip> clip);

private:
    void FireShot(MoveOwner& owner);
    void ShootCube(float cubeEnergy);
    void Blast(const MoveOwner& owner);
    void Recoil(const MoveOwner::Aim& aim);
    void CheckPlayerCollision();

    State state = State::Default;
    bool superShield = false;
    float superShieldEnergy = 0;
    float originAngleSelf = 0;  ///< The owner's angle when it was last aimed.
    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace headlong
