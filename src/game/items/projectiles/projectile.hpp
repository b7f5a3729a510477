#pragma once

#include <string>

#include "game/items/effects/hx_explode_type.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/damage/hit.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class HXPlayer;
class ShotShield;
class SmokeTrail;
struct AnimatorController;
struct Reflector;

/// What plain shots and rockets have in common: a side, a look, a life span and an ending.
class Projectile : public HXBaseObject {
public:
    static constexpr float kDefaultPower = 5;
    static constexpr int kDefaultHitSfx = 5;

    std::string faction;                ///< It hurts those of any other.
    Ref<HXBaseObject> parentObject;     ///< Its owner, whom it never hurts.
    float attackPower = kDefaultPower;  ///< A player takes a tenth.
    int damageElementType = -1;
    HXHitBox hbTouch;
    bool collision = false;  ///< Raised by what it has hit.
    bool ignoreTerrain = false;
    float timeBeforeCollisions = 0;  ///< Ticks for which it touches nothing.

    HXExplodeType explodeType = HXExplodeType::NONE;
    float explodeTimer = -1;  ///< Its life span in ticks, or -1 for no limit.
    float timeToExplode = 0;  ///< Its age.

    Asset<AnimatorController> animatorController;
    Ref<Animator> animator;
    SpawnRef<SmokeTrail> trail;

    float soundRange = 0;  ///< How far beyond the view it is still heard.
    bool playSounds = false;
    Asset<AudioClip> sfxExplode;
    int sfxEnemyHit = kDefaultHitSfx;  ///< An `SFX_` id.

    static void Describe(Description<Projectile>& type);

    void Create() override;
    void Begin() override;
    void ObjectCreated() override;

    /// Vanishes and leaves its ending behind. The caller despawns it.
    virtual void CreateExplosion() = 0;

    void SetLook(Asset<AnimatorController> controller);
    virtual void AddSmokeTrail();
    void CutSmokeTrail();

    /// Counter-clockwise when facing right, clockwise when facing left.
    void DoRotation(float degrees) { angle += degrees * Facing(); }
    /// Points it along its velocity. `offset` is the way its picture points.
    void UpdateAngle(float offset = 0);

    // For the damage checks.

    /// Where it meets the enemy, if it may hurt that one. Contact raises `collision`.
    Contact Strike(const HXBaseEnemy& enemy);
    Hit HitOnEnemy() const;

protected:
    static constexpr float kTerrainRadius = 12;
    static constexpr float kPlayerDamageShare = 0.1f;

    /// How a shot differs in its ending.
    struct EndingOptions {
        bool longIceWall = false;
        float splashScale = 1;   ///< Of the burst in the middle of a splash.
        float splashSpread = 1;  ///< In touch boxes.
    };

    void Vanish();
    /// Spawns whatever `explodeType` stands for.
    void SpawnEnding(const EndingOptions& options);

    enum class EndSound { None, Overlapping, Static };
    void Explode(EndSound sound);

    /// Counts down the grace period, and says whether it was already over.
    bool CanCollide();
    void Age();
    bool Touches(const HXPlayer& player) const;
    void Hurt(HXPlayer& player, float knockbackX) const;
    void BounceOff(const ShotShield& shield, const Reflector& reflector);

private:
    void SpawnBurst() const;
    void SpawnEggBombs();
    void SpawnSplash(const EndingOptions& options) const;
    void ShakeIfNear(float ticks) const;
};

}  // namespace headlong
