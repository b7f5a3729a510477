#pragma once

#include "engine/math/color.hpp"
#include "game/boss_forms/base/dizuz_form.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class SupermoonCannon;
class SupermoonKnife;
class SupermoonSword;

/// The golden form of Dizuz, who floats over the terrace and fights with weapons made of her own armour. Each
/// round she lifts, rings herself with knives and throws them one by one at the player as she drifts after
/// them, then glides to a point of the arena, summons a giant sword over herself and rides it as its blade
/// shoots at where the player stood and draws back. Worn down, she rings herself with six knives, and at
/// once, then every third round, folds her whole armour into a beam cannon while the screen flashes gold. Her
/// weapons are what hurt; she blocks blows while her armour folds and unfolds.
class DizuzSupermoon final : public Boss<DizuzSupermoon, DizuzForm> {
public:
    static constexpr BossOptions kBoss = [] {
        BossOptions options = FormOptions("DizuzSupermoon");
        options.hurtsByTouch = false;
        return options;
    }();

    static constexpr int kKnifePart = 3;  ///< `parts` from here hold the knives, one each.
    static constexpr int kMinParts = 9;
    static constexpr int kKnives = 4;
    static constexpr int kDesperateKnives = 6;
    static constexpr float kEntranceSpeed = 23;
    static constexpr float kFirstThrow = 0.85f;  ///< Seconds after the ring turns.
    static constexpr float kThrowEvery = 0.3f;
    static constexpr float kMaxDrift = 10;  ///< Pixels a tick, after the player.
    static constexpr float kDriftGain = 12;
    static constexpr Color kFlashColour{0.9f, 0.8f, 0.4f, 1};
    /// The three points of the arena where her swords fall in turn, as fractions of its width.
    static constexpr float kSwordPositions[3] = {0.5f, 0.7f, 0.3f};

    Asset<AudioClip> vaBigAttack;
    Color moonOverlayColour{1, 0.6f, 0, 66.0f / 255};
    Ref<SpriteRenderer> moonOverlay;
    Ref<Object> fakeArmour;  ///< Shown folding into the cannon.
    Ref<Animator> armourAnim;
    Asset<AudioClip> sfxBlock;
    Asset<AudioClip> sfxSummonSword;
    Asset<AudioClip> sfxSummonCannon;
    Ref<SupermoonKnife> knifeTemplate;
    Ref<SupermoonSword> swordTemplate;
    Ref<SupermoonCannon> cannonTemplate;

    Array<Ref<SupermoonKnife>> knives;  ///< Of the ring, not yet thrown.
    /// Out, oldest first. One that has gone back to its pool tests as empty.
    Array<SpawnRef<SupermoonSword>> swords;
    SpawnRef<SupermoonCannon> cannon;
    Vec2 savedPosition;
    bool ghostedThisFrame = false;
    float lastNight = 0;  ///< Of the night's darkness, as the overlay last followed it.
    float currentSwordPosition = 0.5f;
    int swordStep = 0;  ///< Into `kSwordPositions`.
    bool mandatoryCannonShot = false;
    float animOffset = 0.45f;

    static void Describe(Description<DizuzSupermoon>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void State_ChooseAttack();
    void State_Knives();
    void State_Float();
    void State_MoveToMid();
    void State_Swords1();
    void State_Swords2();
    void State_Reset();
    void State_CopeCannon_1();
    void State_CopeCannon_2();
    void State_CopeCannon_3();
    void State_CopeCannon_4();
    void State_CopeCannon_5();
    void State_CopeCannon_6();
    void State_CopeCannon_End();

    void Action_SpawnKnives();
    void Action_SpawnSwords();
    void SetArmourActive(bool set);
    void Action_GhostWhite();
    void Action_AimInDirection(float targetAngle);
    void Cannon_Activated();
    void Cannon_Finished();
    static void SpawnChargeParticle(Vec2 at, float radius);

    bool Desperate() const { return health <= desperationAttackHealth; }
    /// Of the terrace, under her feet where she leapt in.
    float FloorY() const { return start.y - halfHeight; }

protected:
    void SetUpForm() override;
    void WhileWaiting() override { FormPhysics(); }
    void OnEntrance() override;
    void AtTopOfJump() override;
    bool GuardsLanding() const override;
    void ReactToDamage(DamageResult result) override;
    void CleanUpAtKnockOut() override;

private:
    /// The fight step every attack state runs first; whether the state goes on this tick.
    bool Fight();
    void EnterChooseAttack();
    void StepSwordPosition();
    void SetBlocking(bool blocking);
    void SetFlash(float alpha);
    /// Toward `goal` at `speed` pixels a second; whether it has arrived.
    bool GlideTo(Vec2 goal, float speed);
    float ArenaMiddle() const { return Lerp(minX, maxX, 0.5f); }
    SpawnRef<SupermoonSword> NewestSword() const;
};

}  // namespace headlong
