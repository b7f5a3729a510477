#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "game/bosses/base/background_beam.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage/game_speed.hpp"

namespace headlong {

class AudioSource;
class BFVerticalDrop;
class HXCameraHotspot;
class HXHudDigit;
class HXHudMaster;
class HXLighting;
class LineRenderer;
class Sprite;
class SpriteRenderer;
class TextMesh;

/// Lunar Command, the great cannon's fire control. Its pilot sits at a console that fills the screen, whose
/// window looks onto the breech; what the hero fights is the cannon's aim, a shielded core that drifts after
/// her. The console lobs volleys of shells from the corners of its window at her, and the ones that fall back
/// on the core come off its shield as huge beams; then the breech's jaws open and the cannon's own beam comes
/// down from the sky and sweeps toward where she stood. The console shows her clock, crystals, lives, petals
/// and energy while the stage HUD is away. Once the shield is broken, the core takes blows until the next
/// flinch raises it again.
class RuvedEzurave final : public Boss<RuvedEzurave> {
public:
    static constexpr BossOptions kBoss{
        .name = "RuvedEzurave",
        .musicAtActivation = false,  // Its intro brings the music and the bar in as it ends.
        .barAtActivation = false,
        .flinchFlash = std::nullopt,
        .marks = {.start = 35, .bigBlasts = 70, .climax = 220, .reward = 240},
        .leavesShade = false,
        .hurtsByTouch = false,
    };
    static constexpr int MAX_CANNONBALLS = 10;
    static constexpr float kLockRange = 200;  ///< Pixels before it at which the hero is held for the fight.
    static constexpr float kShieldHealth = 50;
    static constexpr float kTargetRange = 400;   ///< Pixels from the aim beyond which late volleys still aim.
    static constexpr float kReflectRange = 100;  ///< Pixels from the aim within which a shell comes back.
    static constexpr float kOrbitRadius = 20;
    static constexpr float kFirstThrow = 120;  ///< Ticks into a barrage.
    static constexpr float kThrowSpacing = 10;
    static constexpr float kVolleyRest = 30;  ///< Where the throw timer starts again after a volley.
    static constexpr int kVolleys = 4;
    static constexpr float kCrosshairMargin = 24;  ///< Pixels inside the console's window.
    static constexpr float kLaserChargeTicks = 360;
    static constexpr float kLaserWarningAt = 260;
    static constexpr float kLaserTicks = 200;
    static constexpr float kBeamRadius = 200;

    // The console and its read-outs, in the HUD layer.
    Ref<SpriteRenderer> shieldSprite;
    /// The shield whole, then ever more cracked as its health runs down, so that blows on it show.
    Array<Asset<Sprite>> shieldWear;
    Ref<Object> gemSprite;
    Ref<BFVerticalDrop> jaws;
    Ref<Object> bossDoor;
    Ref<HXLighting> lighting;
    Ref<SpriteRenderer> darknessFade;
    Ref<SpriteRenderer> console;
    Ref<SpriteRenderer> consoleLights;
    Ref<SpriteRenderer> consoleStatic;
    Ref<SpriteRenderer> dizuz;
    Ref<SpriteRenderer> dizuzChair;
    Ref<TextMesh> textTimer;
    Ref<TextMesh> textCrystals;
    Ref<TextMesh> textLives;
    Ref<HXHudMaster> stageHud;
    Ref<HXCameraHotspot> cameraHotspot;
    Ref<Object> pfHudLifePetal;
    Ref<Object> pfHudShield;
    Ref<SpriteRenderer> energyMeter;
    Ref<Object> energyMeterMask;
    Asset<AudioClip> sfxShieldRaise;
    Asset<AudioClip> sfxBlock;
    Asset<AudioClip> vaLaugh;
    Asset<AudioClip> vaWince;

    // The attacks.
    Ref<Object> pfCannonball;
    HXHitBox hbCannonball;  ///< About where a shell lands; its right and top size the warning.
    Array<Ref<Object>> cannonball;
    Array<float> cannonballTimer;        ///< Of each shell's flight: 0 idle, 1 at impact.
    Array<Vec2> cannonballOffset;        ///< In view pixels from its top left, where each flies from.
    Array<Vec2> cannonballTargetOffset;  ///< Where each lands.
    int currentCannonball = 0;
    float cannonballImpactTime = 35;  ///< Ticks of a flight.
    HXHitBox hbTemp;
    int waypointsNumber = 200;  ///< Sprites of the beam.
    Ref<Object> pfWaypoint;
    Ref<Object> pfWaypointUnlit;
    float waypointsUnlitToLitRatio = 1;
    int maxLitWaypoints = 200;
    Ref<Object> endPoint;  ///< The far end of the beam, in the backdrop.
    Vec2 parallax;         ///< Of the far end's layer.
    float shootTimer = 0;
    BackgroundBeam beam;   ///< The cannon's own beam, from the sky.
    bool warning = false;  ///< The beam's warning has been shown, once a fight.
    Ref<Object> crosshair;
    Ref<SpriteRenderer> crosshairSprite;
    Color crosshairColor;
    Ref<Object> pfCrosshairLine;
    Array<Ref<Object>>
        crosshairCorner;  ///< Of the console's window: top right, top left, bottom left, bottom right.
    Array<Ref<LineRenderer>> crosshairLines;
    bool targetingPlayer = false;
    Ref<SpriteRenderer> crosshairA;  ///< The two markers that spiral in as the beam charges.
    Ref<SpriteRenderer> crosshairB;
    Asset<AudioClip> sfxCannonball;
    Asset<AudioClip> sfxCannonballHit;
    Asset<AudioClip> sfxReflect;
    Asset<AudioClip> sfxLaserCharge;
    Asset<AudioClip> sfxWarning;
    Asset<AudioClip> sfxLaserFire;
    Asset<AudioClip> sfxLockOn;

    float healthToFlinch = 0;
    float shieldWhole = kShieldHealth;  ///< The shield's health when it was last raised.
    Vec3 bossDoorStart;
    float targetChairX = 320;  ///< Local, of the pilot.
    int chairState = 0;
    float chairTimer = 0;
    bool chairDeathReaction = false;
    int maxPetals = 0;
    int maxShields = 0;
    Array<Ref<HXHudDigit>> hudLifePetals;
    Array<Ref<HXHudDigit>> hudShields;
    Array<bool> isHudPetalFlashing;
    float hudHealth = 0;
    int hudShieldID = 0;
    int hudShieldHealth = 0;
    float energyMeterFlash = 0;
    bool energyMeterFull = false;
    float energyMeterMaskStartX = 0;
    SpeedRequest gscrSlowdownDuringIntro;
    SpeedRequest gscrSlowdownDuringOutro;

    static void Describe(Description<RuvedEzurave>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
    void LateTick() override;

    void State_Intro();
    void State_ChooseAttack();
    void State_Crosshair();
    void State_LaserCharge();
    void State_Laser();
    void State_Death2();

    /// Its own flinch, shield and knock-out, in the console's order.
    void InteractWithObjects();
    /// The flash of its parts and the console's display.
    void ShaderUpdate();
    void InitializeHud();
    void CollisionCheck();

    bool IsKnockedOut() const override;
    /// To the others it fights once the console has woken: no blow tells and nothing is thrown before.
    bool IsActivated() const override { return bossActivated && state != &RuvedEzurave::State_Intro; }
    Ref<BossWeakpoint> Shield() const { return childWeakpoint; }

    // For the pilot's clips.
    void Action_DropChair();
    void Action_Turn();

protected:
    void SetUp() override;
    void WhileWaiting() override;
    bool ReadyToFight() const override;
    void EnterFight() override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    /// Shows or hides a part of the console or the core, whole.
    static void Show(const Ref<Object>& part, bool shown);
    template <class Part>
    static void Show(const Ref<Part>& part, bool shown) {
        if (part) part->object->SetActive(shown);
    }
    void CheckPilot(const Node& where) const;
    void SetUpAttackParts();
    void IntroPhase(float from, float to);
    void FinishIntro();
    void ShowShield(bool shown);
    void ShowShieldWear();
    void ShowConsoleReadOuts();
    void ShowReadOuts(bool shown);
    void ShowReadOutTexts();
    void FlinchAndRaiseShield();
    void TakeBodyBlows();
    void ShowPetals();
    void ShowShields();
    void ShowEnergy();
    void AnimateChair();
    void PlayPilot(const char* clip);
    void LeaveTheCard();

    bool Targeting() const;
    Vec2 OrbitPoint() const;
    void PlaceCrosshair(Vec2 onScreen);
    void DrawCrosshairLines();
    void ThrowCannonball();
    void SignTheReflection(Vec2 landing) const;
    void FlyCannonballs();
    void Land(int i);
    void DrawCannonballs();
    void DrawBeam();
    void SetCrosshairShown(bool shown);
};

/// Sits on the pilot's figure, so that the events of its clips reach the boss.
class RuvedEzuraveVoice final : public Component {
public:
    Ref<RuvedEzurave> parent;

    static void Describe(Description<RuvedEzuraveVoice>& type);

    void PlaySound(Asset<AudioClip> clip);
    void Action_PlayVoice(Asset<AudioClip> voiceClip);
    void Action_DropChair();
};

}  // namespace headlong
