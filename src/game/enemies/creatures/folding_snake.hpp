#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class HXWaterSurface;

/// A long snake of jointed plates that crawls by folding itself up and stretching out, firing straight up
/// from the cannons along its back, and turns back before a drop or a wall. Only its head can be struck.
/// Beaten, it blasts apart into its own plates. Its clips move it, turn it and fire: the code never moves it
/// sideways.
class FoldingSnake final : public RegularEnemy<FoldingSnake> {
public:
    static constexpr EnemyOptions kEnemy{
        .startsSwitchedOff = true,
        .flashMaterial = HXResources::MATERIAL_LOWFLASH,
        .flashesParts = true,
        .resetsSensors = true,
        .death = DeathForm::BlastOut,
        .blast = {.stopsAnimator = true},
    };
    static constexpr float kProbeAhead = 128;  ///< Pixels, in the way it faces.
    static constexpr float kProbeHeight = 32;  ///< Above and below it: a wall, and the ground.

    float moveSpeed = 1;         ///< Of the crawl's clip.
    float shotVelocityY = 8;     ///< Pixels per tick, straight up.
    Array<Ref<Object>> cannons;  ///< Where its shots leave, in turn.
    Ref<Object> head;            ///< Where it can be struck, and where the ice forms.
    Asset<AnimatorController> projectileAnimator;
    Ref<HXWaterSurface> targetWaterSurface;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;
    Array<Asset<AudioClip>> sfxExplosions{2};  ///< At random, as it blasts apart.

    bool hitWall = false;  ///< A turn is under way: no probing before its next step.
    bool inWater = false;
    int currentCannon = 0;

    static void Describe(Description<FoldingSnake>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void State_Default();

    void Action_Move(float pixels);
    void Action_FlipDirection();
    void Action_Shoot();
    void Action_PlaySound(Asset<AudioClip> clip);

protected:
    void BreakApart() override;
    Asset<AudioClip> BlastSound() override;

private:
    bool SeesTheWayBlocked();
    void FollowTheHead();
};

}  // namespace headlong
