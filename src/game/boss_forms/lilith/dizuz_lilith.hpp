#pragma once

#include <span>
#include <vector>

#include "game/boss_forms/base/dizuz_form.hpp"

namespace headlong {

class BoostFlame;
class LilithFlower;
class PlayerDialogZone;
struct AnimatorController;

/// The flower form of Dizuz. She lands, drives her roots into the terrace and hides in a shield of
/// flowers that she throws out in growing rings; blows on the shield mostly wear it down, and breaking it
/// throws her back and out of her flower phase. Then she boosts across the arena, and if she stops near its
/// middle raises three waves of ground spikes. Worn down, she whips up a tornado of petals that pulls the
/// hero in, rises out of sight and drops on the hero. Beaten, she does not dive out: she withers under
/// light rays in a storm of petals, and the next fight wakes where she fell.
class DizuzLilith final : public Boss<DizuzLilith, DizuzForm> {
public:
    /// At the climax she only shakes: her armour stays on, and comes apart only as she withers. Her body
    /// hurts only as she boosts.
    static constexpr BossOptions kBoss = [] {
        BossOptions options = FormOptions("DizuzLilith");
        options.breaksAtClimax = false;
        options.hurtsByTouch = false;
        return options;
    }();
    static constexpr int kTornadoPetals = 120;
    static constexpr int kDeathRays = 4;
    static constexpr float kNearMiddle = 200;  ///< Pixels from start.x, exclusive, for the ground waves.
    static constexpr float kBoostSpeed = 18;

    Ref<PlayerDialogZone> endDialog;
    Ref<Object> lightingLayer;
    Ref<Object> lightRays;
    Asset<AnimatorController> projectileAnimator;
    float shieldHealthMax = 20;
    float shieldChipDamageMultiplier = 0.25f;
    float shieldHealth = 0;
    Ref<Object> tornadoSpeedLines;
    Ref<SpriteRenderer> tornadoDebris;  ///< The template of each tornado petal.
    std::vector<Ref<SpriteRenderer>> tornadoParts;
    Ref<Object> rootContainer;
    std::vector<Ref<SpriteRenderer>> roots;
    Array<Ref<SpriteRenderer>> armourParts;  ///< Faded while the roots grow.
    std::vector<Ref<LilithFlower>> flowers;
    Array<Ref<SpriteRenderer>> armourFlowers;  ///< How many flowers are left.
    Array<Ref<Object>> lightRaysDeath;
    float numFlowers = 12;
    float flowerSpeed = 6;
    float flowerRotV = 30;  ///< Degrees a second.
    Array<Asset<Sprite>> petalSprites{4};
    Asset<Sprite> leafSprite;
    Asset<AudioClip> sfxShieldBlock;
    Asset<AudioClip> sfxShieldHit;
    Asset<AudioClip> sfxShieldBreak;
    Asset<AudioClip> sfxLightRay;
    Asset<AudioClip> sfxWindStorm;

    bool spawnedPetal = false;  ///< A flower left a petal for a hero on their last, this round.
    bool tornadoed = false;     ///< The falling column of this drop has been fired.
    HXHitBox hbDefault;         ///< The weak point as placed.
    HXHitBox hbAttack;          ///< Keyed by her clips.
    Vec2 targetPosition;
    Ref<BoostFlame> newBoostFlame;
    bool pulsed = false;

    struct GroundWaveStep;

    static void Describe(Description<DizuzLilith>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
    bool IsKnockedOut() const override;

    void State_Root();
    void State_Root2();
    void State_ShieldFlowers();
    void State_ShieldBreak();
    void State_BoostOnce();
    /// Three waves of thorns, each after a pose, on one side of her and then the other, then on both.
    void State_GroundWave();
    void State_Reset();
    void State_Tornado();
    /// Four quick half rings; nothing in her own cycle leads here.
    void EnterBulletHell();
    void State_BulletHell();
    void State_BulletHell2();
    void State_BulletHell3();
    void State_BulletHell3_2();
    void State_BulletHell4();
    void State_Death2();
    void State_Death2_2();
    void State_Death2_3();
    void State_Death2_4();

    /// A flower at her feet that waits `wait` ticks, then circles out toward `radius`.
    void SpawnFlower(float radius, float wait, float offsetDegrees, float speed);
    void Action_SpawnFlowers();
    void RemoveFlowers();
    void FlowerDamage();
    /// A flower that has gone leaves her list.
    void Forget(const LilithFlower& flower);
    void Action_GhostWhite();
    void PlayerCheck();
    void SpawnChargeParticle(Vec2 pos, float radius);
    void Action_Debris(int sprite);
    /// The weak point takes the block box's rectangle, or its own as placed; its switch stays as it is.
    void ShieldUp();
    void ShieldDown();
    /// The shield's blow, of `damage` in full.
    void TakeShieldHit(float damage);

protected:
    void SetUpForm() override;
    void EnterFight() override;
    void AtTopOfJump() override;
    bool GuardsLanding() const override;
    void ReactToDamage(DamageResult result) override;
    void CleanUpAtKnockOut() override;
    void OnClimax() override;
    void BeginExit() override;

private:
    void CheckTheSkyIsOpen(const Node& where) const;
    /// Its damage step: the shield takes the blow in the flower phase.
    void Intake();
    void SetOverlay(float alpha);
    /// While her white sheet covers the view, the heroes are drawn in front of it.
    void KeepTheHeroesInSight(bool sheetUp);
    void SetFade(std::span<const Ref<SpriteRenderer>> renderers, float fade);
    void TurnRings(float degreesPerSecond);
    void EndFlowerPhase();
    void BoostBoxes();
    void LightFlame();
    void PutOutFlame();
    void SprinkleSparkles();
    void BackToFlowers(bool fullRing);
    void HalfRing(float wait, float shift, float spacing);
    void PetalsToLeaves(Vec2 speed);
    void LeafBurstOf(int count);
    void BreakShield();
    void TornadoShot(Vec2 at, Vec2 speed, float startAt);

    struct Raised {
        Ref<SpriteRenderer> sprite;
        int sortingOrder;  ///< Its own, given back as the sheet clears.
    };
    std::vector<Raised> heroesRaised;
    void PlaceTornado();
    void GroundWave(float dx, int direction);
    void EnterGroundWaves();
    void TakeWavePose(const GroundWaveStep& step);
    void BreakOutThorns(const GroundWaveStep& step);
    int groundWave = 0;  ///< Of her three, the one to come.
    /// A step of the bullet hell: whether its clock reached `at` this tick, and so starts again.
    bool HellBeat(float at);
};

}  // namespace headlong
