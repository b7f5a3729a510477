#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class SmokeTrail;

/// The Titan Armor's missile: it flies on at a steady speed, turns toward its target and swerves at random
/// while it is still far from it, trailing smoke. Terrain, a hero of another side who is not guarding, the
/// mech's cannon shots and enemies of another side blow it up, as does its age.
class TitanHomingMissile final : public StageObject<TitanHomingMissile> {
public:
    static constexpr int kPoolSize = 32;

    struct TargetData {
        Ref<HXBaseObject> obj;  ///< What it homes on, if anything.
        Vec2 offset;            ///< From the target to the point it aims at.
    };

    TargetData target;  ///< Set by whoever launches it; a copy keeps its last one.
    HXHitBox hbTouch;
    float attackPower = 0;  ///< A hero takes a tenth of it, an enemy all.
    std::string faction;    ///< It hurts only those of another.
    float speed = 0;        ///< Pixels per tick, along its heading.
    float turnSpeed = 0;    ///< Sixty times the share of the remaining turn that it makes in a tick.
    float soundRange = 0;
    bool playSounds = false;  ///< Its blasts on terrain, heroes and shots are also heard over the others.
    Asset<AudioClip> sfxExplode;
    SpawnRef<SmokeTrail> trail;
    bool addSmokeTrail = false;
    bool tunnelDriver = false;   ///< Aimed at the tunnel boss, whose weak point it makes recoil.
    bool ignoreTerrain = false;  ///< It flies through terrain, and lives half as long.

    static void Describe(Description<TitanHomingMissile>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    /// Where to aim round a target: up to 128 pixels to either side.
    static Vec2 GetTargetOffset();
    void AddSmokeTrail();
    /// Plays its blast and leaves an explosion where it is. The caller sends it back to its pool.
    void CreateExplosion();
    void CutSmokeTrail();
    /// Makes the last active tunnel boss its target.
    void TargetTunnelDriver();

    /// Its direction of flight, in degrees: the rotation of its object.
    float Heading() const;
    void SetHeading(float degrees);
    /// The faction of its template.
    const std::string& TemplateFaction() const { return templateFaction; }

private:
    void Home();
    void Swerve();
    /// Each returns whether it has ended.
    bool Age();
    bool MeetTerrain();
    bool ProjectileCollisionCheck();
    bool PlayerCollisionCheck();
    void TunnelDriverCollisionCheck();
    void EndWithBlast();

    float trackTimer = 0;  ///< Ticks until it homes.
    float jinkTimer = 0;   ///< Seconds until it may swerve.
    float decayTimer = 0;  ///< Its age in ticks.
    /// Only once handed out: the pool's copies tick once before the view first switches them off, and must
    /// neither swerve nor draw on the random source.
    bool inFlight = false;
    std::string templateFaction;
};

/// How a homing missile is launched. Its speed, power and look are its template's.
struct HomingMissileLaunch {
    Vec2 at;
    float heading = 180;  ///< Degrees, counter-clockwise from +x.
    Ref<HXBaseObject> target;
    Vec2 targetOffset;                        ///< Usually `TitanHomingMissile::GetTargetOffset()`.
    std::optional<std::string_view> faction;  ///< Its template's when empty.
    bool ignoreTerrain = false;
    bool tunnelDriver = false;
    /// A lock-on mark at half size follows this object, at up to 128 pixels from it each way. None without.
    Ref<HXBaseObject> reticleOn;
};

/// Launches a missile with a smoke trail, and its mark. Empty in a scene without the pool.
///     LaunchHomingMissile({.at = launcher, .target = hero, .targetOffset =
///     TitanHomingMissile::GetTargetOffset(),
///                          .reticleOn = hero});
SpawnRef<TitanHomingMissile> LaunchHomingMissile(const HomingMissileLaunch& launch);

}  // namespace headlong
