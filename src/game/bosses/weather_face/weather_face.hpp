#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/base/enum.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

struct AnimatorController;
class SpriteRenderer;
class ProjectileBasic;
class ProjectileRocket;
class StingerBomb;
class Warning;

/// The element of one of the storm's four masks, and so of its volley.
enum class WeatherFaceMaskType : std::uint8_t { WOOD, EARTH, WATER, FIRE };
DESCRIBE_ENUM(WeatherFaceMaskType, WOOD, EARTH, WATER, FIRE)

/// A storm spirit over the plunge pool: a turning drum of four masks with an edge panel between each two.
/// Unseen until the hero comes near, it drops in from the clouds and sways in a figure of eight while the
/// drum spins; now and then it stops the drum with the next mask in front, flashes its eyes and throws
/// that mask's weather: bees for wood, an icicle bomb for earth, a ring of homing water for water, and
/// waving fireballs for fire. Beaten, it sends its bees away, bursts and falls apart, leaving no card.
class WeatherFace final : public Boss<WeatherFace> {
public:
    static constexpr int kWaterShots = 7;  ///< In each water volley.

    static constexpr BossOptions kBoss{
        .name = "WeatherFace",
        .flinchFlash = std::nullopt,
        .marks = {.start = 70},
        // Nothing on the drum is drawn to hurt, and its mask is the place to strike: a hero who leaps at the
        // mask, however high, is hurt only by its weather, which she sees coming.
        .hurtsByTouch = false,
        .slowsOnKnockOut = false,
    };
    static constexpr FoeTraits kFoe{.leavesStarCard = false};  ///< Its stage holds its card.
    static constexpr int kPanels = 8;  ///< Four masks, with an edge panel between each two.
    static constexpr int kMasks = 4;
    static constexpr int kViews = 8;         ///< Pictures of a panel, by where it faces on the drum.
    static constexpr float kRise = 640;      ///< Above its post, where it drops in from.
    static constexpr float kDropSpeed = 14;  ///< Its first fall, pixels per tick.
    static constexpr float kDropBraking = 0.15f;
    static constexpr float kVolleyTicks = 60;  ///< After `shotDelay`, until the drum turns again.

    float moveRange = 240;                     ///< Half the width of its sway.
    Array<WeatherFaceMaskType> maskTypes;      ///< The element of each mask, in the order they take turns.
    Array<Asset<Sprite>> maskSprites;          ///< For mask m and view s, entry 8 m + s.
    Array<Asset<Sprite>> edgeSprites;          ///< By view.
    Array<Asset<Sprite>> eyeSprites;           ///< By element.
    bool dropPetals = false;                   ///< It leaves petals behind.
    bool skipIntro = false;                    ///< It begins already in the fight, on its post.
    bool fastFace = false;                     ///< It sways and spins twice as fast.
    Asset<AnimatorController> projectileWood;  ///< Carried, though bees need no look.
    Asset<AnimatorController> projectileWater;
    Asset<AnimatorController> projectileFire;
    float waveVelocity = 5;  ///< Across, of the fireballs.
    float sineWaveLength = 128;
    float sineWaveSpeed = 4;
    int beeAmount = 5;     ///< Of a wood volley.
    float shotDelay = 15;  ///< Ticks of flickering eyes before they stay lit.
    Ref<SpriteRenderer> eyes;
    Ref<Object> shootSource;
    Asset<AudioClip> sfxAwake;
    Asset<AudioClip> sfxStop;
    Asset<AudioClip> sfxWood;
    Asset<AudioClip> sfxEarth;
    Asset<AudioClip> sfxWater;
    Asset<AudioClip> sfxFire;
    Asset<AudioClip> sfxWaterHit;
    Asset<AudioClip> sfxFireHit;

    float angleOffset = 0;         ///< Of the drum, degrees in [0, 360).
    std::uint8_t currentMask = 0;  ///< Whose turn it is, 0 to 3.
    float moveAngle = 0;           ///< Phase of the sway, degrees in [0, 360).
    float moveSpeed = 0;           ///< Of the sway and the spin, up to 1, or 2 when fast.
    float shootTimer = 0;
    std::uint8_t shootCount = 0;  ///< Of this volley.
    bool bossDismantled = false;

    static void Describe(Description<WeatherFace>& type);
    void CheckContent(const Node& where) const override;

    void OnActivation() override;
    void Tick() override;

    void State_Intro();
    void State_Move();
    void State_Shoot();

    /// Throws `amount` petals in a fan upwards; `speed` is carried but unused.
    void Action_ReleasePetals(int amount, float speed);

    /// The mask whose turn it is, as a panel of the drum.
    WeatherFaceMaskType CurrentElement() const { return maskTypes[currentMask]; }

protected:
    void SetUp() override;
    void WhileWaiting() override;
    void EnterFight() override;
    void ReactToDamage(DamageResult result) override;
    void OnKnockOut() override;
    void OnClimax() override;
    void WhileDying() override;
    void LeaveReward() override;

private:
    void LayOutDrum();
    /// Sways along its figure of eight and spins the drum; returns how far the drum turned.
    float Sway(float acceleration, float topSpeed, float spin);
    bool ReachedTheMask(float turned) const;
    void StopTheDrum();
    void ShowEyes(float t);
    void EndVolley();
    void Fire(int n);
    void FireBee(Vec2 from, int n);
    void FireBomb(Vec2 from);
    void FireWater(Vec2 from, int n);
    void FireFireball(Vec2 from, int n);
    void SendBeesAway();
    /// Where its shots leave, as it stops the drum.
    Vec2 ShotOrigin() const;
    /// The floor under where its shots leave, where the icicle bomb comes down.
    Vec2 FloorUnderTheShots() const;
    /// Where a wall stands so near one end of the row that a hero could not stand clear of it there, the
    /// side that the row runs to alone; 0 where both ends leave a way out.
    float OpenSideOfTheRow() const;
    /// From the drum's stop on the earth mask until the last of the bomb's icicles has sunk, a sign lies on
    /// the floor over the stretch that they rise along.
    void SignTheIcicles();
    /// While the icicle row's sign stands its bees keep to their hover, so that no stoop comes down on the
    /// way out of it.
    void HoldTheBees();
    /// From the drum's stop on the fire mask until the last fireball has gone by, a sign lies on the floor
    /// under each dip of their waves, where they come down low enough to strike a hero who stands there.
    void SignTheFireballs();

    /// A shot of water turns after the hero only until it heads down: from then on it keeps to its line, so
    /// that its sign stands still where it comes down and a hero who steps out of it is not followed.
    void SettleTheWater();
    /// Whether a shot of water at `at`, heading `along`, comes down to the floor within a few strides.
    bool WaterOnItsWayDown(Vec2 at, Vec2 along) const;
    /// Under each shot of its water volley that heads down, a sign lies on the floor where the line it flies
    /// along meets a standing hero's height, until it has burst.
    void SignTheWater();
    void SignAShotOfWater(Vec2 at, Vec2 along, Ref<Warning>& sign);
    /// Over the way ahead of a shot of water that flies on above a standing hero's head, within a leap's
    /// reach.
    void SignWaterOverhead(Vec2 at, Vec2 along, Ref<Warning>& sign);

    static constexpr int kFireDips = 3;  ///< To each side, that are signed.

    bool bombComing = false;  ///< The drum has stopped on earth, and the bomb is not yet thrown.
    SpawnRef<StingerBomb> icicleBomb;
    Ref<Warning> icicleSign;
    Vec2 icicleFloor;         ///< Where the bomb comes down.
    float icicleSide = 0;     ///< The one way its row runs, where a wall leaves no way out the other; 0 both.
    float icicleHeight = 0;   ///< Of the sign over its row, up to where the bomb leaves.
    bool fireComing = false;  ///< The drum has stopped on fire, and the volley is not yet over.
    Vec2 fireFrom;            ///< Where the fireballs leave.
    Vec2 fireFloor;           ///< Under it.
    std::vector<SpawnRef<ProjectileBasic>> fireballs;
    Ref<Warning> fireSigns[2][kFireDips];  ///< Left, then right, nearest first.
    bool waterComing = false;              ///< The drum has stopped on water, and the volley is not yet over.
    Vec2 waterFrom;                        ///< Where the water leaves.
    Vec2 waterFloor;                       ///< Under it.
    SpawnRef<ProjectileRocket> waterShots[kWaterShots];
    Ref<Warning> waterSigns[kWaterShots];
    struct StrayWater {
        SpawnRef<ProjectileRocket> shot;
        Ref<Warning> sign;
    };
    std::vector<StrayWater> strayWater;  ///< Shots of earlier volleys that still fly, each with its sign.
};

}  // namespace headlong
