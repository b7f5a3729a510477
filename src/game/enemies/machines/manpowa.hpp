#pragma once

#include <cstdint>
#include <vector>

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class Collider;
class SpriteRenderer;

/// A hovering engine of war that bobs where it was placed, with arms that take turns: the arm whose turn it
/// is winds its wheel, lowers its claw, lets go a homing rocket, pauses and rises, and the next begins. It
/// never moves from its spot; its rockets do the hurting. Beaten, it sinks, tilting and smoking.
class Manpowa final : public RegularEnemy<Manpowa> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .flashesParts = true,
                                         .blockSound = true,
                                         .death = DeathForm::Own};

    /// What an arm is doing.
    enum class ArmPhase : std::uint8_t { Load, Lower, Shoot, Raise };

    Array<Ref<Object>> wheels;  ///< One for each arm, wound while its arm loads.
    Array<Ref<Object>> arms;
    Asset<AnimatorController> rocketAnimator;
    float armSpeed = 0;                   ///< Pixels per tick, down and up.
    float armTravelDistance = 0;          ///< Pixels.
    Array<Asset<Sprite>> clawSprites{2};  ///< Loaded, then spent.
    Ref<Collider> bumper;                 ///< The body's solid part, gone once it is beaten.
    Asset<AudioClip> sfxRocketLaunch;
    Asset<AudioClip> sfxRocketHit;

    Array<Ref<SpriteRenderer>> claws;
    std::vector<Vec3> armStartOffset;
    std::vector<ArmPhase> armState;
    std::vector<float> armTimer;  ///< Ticks or pixels, by phase.
    int currentArm = 0;
    Vec2 start;
    float floatTimer = 0;  ///< Degrees of its bob.

    static void Describe(Description<Manpowa>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void Action_FireRocket(const Ref<Object>& arm);

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;

private:
    void RunArm(int i);
    void Load(int i);
    void Lower(int i);
    void Pause(int i);
    void Raise(int i);
    void PlaceArm(int i);
    void ShowClaw(int i, int sprite);
    void Bob();
};

}  // namespace headlong
