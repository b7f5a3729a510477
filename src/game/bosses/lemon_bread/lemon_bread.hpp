#pragma once

#include <array>

#include "engine/base/asset.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/gimmicks/riders.hpp"

namespace headlong {

class AnimatorController;
class SpriteRenderer;
class Warning;

/// A round, floating glutton over the drop. It hides until a hero comes near, gathers twenty spirits into
/// itself as it swells, then stalks the hero snapping its jaw: a hero it catches is swallowed and chewed,
/// then spat out. Between bites it backs off and spits fire. It grows quicker with every flinch. Its whole
/// body is the place to strike; its teeth glow red whenever its jaw is working, so that a hero knows when
/// to keep clear of its mouth.
class LemonBread final : public Boss<LemonBread> {
public:
    static constexpr BossOptions kBoss{
        .name = "LemonBread",
        .activationRange = 400,
        .musicAtActivation = false,
        .facing = BossFacing::None,
        .flinchStep = 50,
    };
    static constexpr int kShades = 20;
    static constexpr float kShadeStart = 500;  ///< Pixels out where each spirit first shows,
    static constexpr float kShadeSpread = 40;  ///< and farther for each later one.
    static constexpr float kShadeSpeed = 5;    ///< Pixels per tick.
    static constexpr float kShadesApart = 8;   ///< Ticks between one spirit showing and the next.
    static constexpr float kIntroTicks = kShadesApart * kShades + 100;
    static constexpr float kGrowFrom = 80;    ///< Ticks into the intro before it swells,
    static constexpr float kGrowth = 0.005f;  ///< by this much a tick.
    static constexpr float kCoverTicks = 30;
    static constexpr float kChaseAfter = 90;  ///< Ticks into a stalk before it chases.
    static constexpr float kStalkTicks = 150;
    static constexpr float kBiteAt = 360;        ///< Degrees of the jaw's phase at a snap.
    static constexpr float kChewHoldTicks = 81;  ///< A hero is spat out on this tick of the chew.
    static constexpr float kChewDamage = 0.2f;   ///< Petals a bite, without a shield.
    static constexpr float kSpitSpeed = 10;      ///< Pixels per tick, out of the side it came from.
    static constexpr float kSpitGuard = 60;      ///< Ticks of invincibility after it.
    static constexpr float kShotSpeed = 8;

    Asset<AnimatorController> projectileAnimator;
    Ref<Object> shade;  ///< The spirit of the intro, a template.
    Ref<Object> body;   ///< Turned in 3D to look at the hero.
    Ref<Object> bodyCover;
    Ref<Object> jaw;
    Ref<SpriteRenderer> playerBody;         ///< Shows the swallowed hero; where it is held.
    Array<Asset<Sprite>> playerBodySprite;  ///< By hero: entry 2 x its number.
    Ref<Object> safetyFloor;                ///< Switched on at the knock-out.
    Asset<AudioClip> sfxBite;
    Asset<AudioClip> sfxFlameSpit;
    Array<Ref<Object>> pupils;

    float mouthAnim = 0;  ///< Degrees of the jaw: 0 shut, 180 wide; it snaps at 360.
    std::array<Ref<Object>, kShades> shades;
    /// The spirits' trail cadence in the intro; the wobble's phase in degrees while stalking; the bite
    /// cadence while chewing.
    float particleTimer = 0;
    Vec3 savedAngle;        ///< The body's rotation parts, saved at a catch or before a volley.
    int moveDirection = 1;  ///< The side the swallowed hero came from.
    int attackPhase = 0;    ///< Stalks, 0 to 2; shots, 0 to 3.
    float lookAngle = 0;    ///< Radians, to the target.

    static void Describe(Description<LemonBread>& type);
    void CheckContent(const Node& where) const override;

    void OnActivation() override;
    void ResetStaticVars() override;
    void Tick() override;

    void State_Intro();
    void State_Intro2();
    void State_Look();
    void State_Chew();
    void State_Shoot();

    /// Turns the body toward the target, by up to 60 degrees, from `offset` degrees.
    void LookAtPlayer(Vec3 offset);
    /// Snaps the jaw on whoever is in its bite box.
    void PlayerCollision();
    void Action_Fire();

    HXPlayer* Chewed() { return capturedPlayer.Rider(); }
    /// The damage level that speeds it up: 50 at first, 50 more after each flinch.
    float DamageLevel() const { return startHealth - flinch.next; }

protected:
    void SetUp() override;
    void EnterFight() override;
    void OnKnockOut() override;
    void WhileDying() override;

private:
    void InteractAndShade();
    void SnapJaw(float degrees);
    void GatherShade(int i, float t, bool trail);
    void Spit(HXPlayer& player);
    void TurnJaw();
    /// Whether its jaw is working as it stalks, so that a snap may come: its teeth glow red then.
    bool JawWorking() const;
    void ShowTheJaw();
    /// The sign over its mouth, as wide as its bite, while its jaw works.
    void SignTheBite();
    /// The sign over its spit's way to the hero from its lunge until the spit leaves, and then where it
    /// flies.
    void FollowWithTheSign();
    void HoldTheSign();
    Vec3 BodyTurn() const;
    Vec2 Muzzle() const;  ///< Where its spit leaves its mouth.
    float ResumeTimer() const;

    RideHold capturedPlayer;
    float lastExplodeTimer = 0;
    Ref<Warning> spitSign;  ///< Following the hero until the spit leaves.
    Ref<Warning> biteSign;  ///< Over its mouth while its jaw works.
};

}  // namespace headlong
