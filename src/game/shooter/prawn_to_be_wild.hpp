#pragma once

#include "game/shooter/hx_schmup_enemy.hpp"

namespace headlong {

class Animator;

/// A prawn gunner that swims in against the flight, unfolds, bobs up and down while it sprays fans of five
/// shots back along the view, then folds up and darts away behind. Shot down, it leaves a petal.
class PrawnToBeWild final : public SchmupEnemy<PrawnToBeWild> {
public:
    Ref<Animator> animator;
    Ref<Object> shootPoint;
    float introSpeed = 200;  ///< Pixels per second.
    float speed = 0;
    Asset<AudioClip> sfxShoot;
    float initPosY = 0;
    float shootTimer = 0;  ///< Ticks.

    static void Describe(Description<PrawnToBeWild>& type);

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void ActivationEffects() override;

    void State_Intro();
    void State_Shooting();
    void State_Exit();
    void State_Death();

protected:
    HXObjectState DeathState() const override { return &PrawnToBeWild::State_Death; }

private:
    void Shoot();
    void ReleasePetal() const;
};

}  // namespace headlong
