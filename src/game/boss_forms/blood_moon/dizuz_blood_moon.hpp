#pragma once

#include "game/boss_forms/base/dizuz_form.hpp"

namespace headlong {

class MSRisingLava;
struct AnimatorController;

/// The red form of Dizuz, who fights from the air with guns folded out of her wings. She hangs at a point of
/// the arena, turns to one of eight directions, folds two of her six wing plates into a gun and fires for a
/// second and a half, folds it back and flies on to the next point. Her guns come round in turn: three bouts
/// of a sweeping flamethrower, two of a five-shot spread, one of a four-way flame wheel. Worn down, every
/// sixth bout she rises over the arena and wakes the lava geysers of its floor.
class DizuzBloodMoon final : public Boss<DizuzBloodMoon, DizuzForm> {
public:
    /// Her body hurts no one: she hangs within a standing blow, and what hurts is her fire, from guns that
    /// fold out of her wings before they shoot.
    static constexpr BossOptions kBoss = [] {
        BossOptions options = FormOptions("DizuzBloodMoon");
        options.hurtsByTouch = false;
        return options;
    }();

    static constexpr int WSPRITE_GUN = 0;
    static constexpr int WSPRITE_WINGL = 1;
    static constexpr int WSPRITE_WINGR = 2;
    static constexpr int WSPRITE_PLUMEL = 3;
    static constexpr int WSPRITE_PLUMER = 4;
    static constexpr int kWeaponSprites = 5;
    static constexpr int PART_WINGL0 = 0;  ///< The six wing plates lead `parts`, in this order.
    static constexpr int kPlates = 6;
    static constexpr int GUN_FLAMETHROWER = 0;
    static constexpr int GUN_SPREAD = 1;
    static constexpr int GUN_WHEEL = 2;
    static constexpr int GUN_LAVA = 3;
    static constexpr float kBout = 1.5f;    ///< Seconds of firing.
    static constexpr float kFlight = 0.6f;  ///< Seconds at the next point before it aims.
    static constexpr float kLavaRise = 4;   ///< Seconds of the lava attack.
    static constexpr int kBoutsBetweenLava = 5;

    Array<Asset<AudioClip>> vaAttack;              ///< One as the lava attack starts.
    Asset<AnimatorController> projectileAnimator;  ///< The spread gun's shots.
    Asset<AnimatorController> fireAnimator;        ///< The flames.
    Array<Ref<MSRisingLava>> lavaGeysers;
    Ref<Object> weaponContainer;  ///< Turned with the aim.
    Ref<Object> weaponL;          ///< The wing pieces that swing into the gun.
    Ref<Object> weaponR;
    Ref<Object> attackRadius;                  ///< Shown while a gun is out,
    Ref<Object> attackRadiusBig;               ///< and this for the flame wheel.
    Array<Ref<SpriteRenderer>> weaponSprites;  ///< By `WSPRITE_`.
    Array<Asset<Sprite>> spriteGun;            ///< By gun.
    Array<Asset<Sprite>> spriteWing;           ///< By gun, and the lava mode's as its gun folds back.
    Array<Asset<Sprite>> spritePlume;
    Asset<AudioClip> sfxFlamethrower;
    Asset<AudioClip> sfxShoot;
    float animOffset = 0.45f;  ///< Of each aiming clip, where it starts.

    float gunAssembly = 0;  ///< 0 wings, 1 the gun.
    int currentGun = GUN_FLAMETHROWER;
    int gunType = 0;             ///< Aiming bouts fired with the current gun.
    bool currentSpread = false;  ///< The side of the next spread shot.
    int stepsToLava = 0;         ///< Bouts to go before the next lava attack may come.
    Vec2 targetPosition;
    float targetAngle = 270;  ///< Degrees: 0 right, 90 up.

    static void Describe(Description<DizuzBloodMoon>& type);
    void CheckContent(const Node& where) const override;

    void State_Aim();
    void State_Fly();
    void State_Lava();

    /// Turns its aim toward `target` by at most `s` degrees a tick, the shorter way.
    void RotateTowards(float target, float s);

protected:
    void SetUpForm() override;
    void WhileWaiting() override { FormPhysics(); }
    void AtTopOfJump() override;
    bool GuardsLanding() const override;
    void CleanUpAtKnockOut() override;

private:
    /// A blow that is not a flinch holds it and its clip still.
    bool HitStop();
    void Assemble();
    void PoseWings();
    void ShowGun();
    void SetFiringMotion();
    void Fire();
    void ShootAt(float degrees, float outward, float speed, bool flame);
    void EndBout();
    void NextGunAndAngle();
    Vec2 FlightTarget() const;
    void FoldBack();
    void StartLava();
    void PlayAim(bool ending);
    /// The next aiming bout, from where she hangs.
    void EnterAim();
    void ShowPlates(int hiddenGun);
    void ClearWeaponSprites();
    bool LowOnHealth() const { return health <= desperationAttackHealth; }
    bool LavaDue() const { return LowOnHealth() && stepsToLava == 0 && targetAngle == 90; }
};

}  // namespace headlong
