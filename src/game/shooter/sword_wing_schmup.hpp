#pragma once

#include "game/shooter/hx_schmup_enemy.hpp"

namespace headlong {

class Animator;
class Renderer;
struct AnimatorController;

/// A fighter that comes up from behind the ship, overtakes it, rears up trailing vapour and drops back
/// behind it, bobs there firing forward, and leaves at speed with a parting spread.
class SwordWingSchmup final : public SchmupEnemy<SwordWingSchmup> {
public:
    float introSpeed = 500;  ///< Pixels per second.
    float speed = 500;
    float vaporTimer = 0;    ///< Ticks.
    Ref<Object> jet;         ///< Its first child: the flame, out while it rears.
    Ref<Object> vaporSpawn;  ///< Its second child.
    float initPosY = 0;
    Ref<Animator> animator;
    Ref<Renderer> render;
    Asset<AnimatorController> projectileAnimator;
    Asset<AudioClip> sfxShoot;

    static void Describe(Description<SwordWingSchmup>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void ActivationEffects() override;

    void State_Intro();
    void State_Cobra();
    void State_CobraFinish();
    void State_Shooting();
    void State_Exit();
    void State_Death();

protected:
    HXObjectState DeathState() const override { return &SwordWingSchmup::State_Death; }
    void AfterInteraction() override;

private:
    void Pitch(float degrees);
    void SpawnVapor();
    void Volley();
    void PartingSpread();
};

}  // namespace headlong
