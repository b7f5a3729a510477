#pragma once

#include "game/runtime/hx_base_object.hpp"

namespace headlong {

class DadazMasterCube;
class DadazShield;
class HXBaseObject;
class VadodJumpDisc;

/// What the objects of a move (flame, disc, spin, shield, cubes) need of whoever made them. It is a second
/// base of the player, of assists and of rivals.
class MoveOwner {
public:
    enum class Kind { Player, Rival, Shadow, Other };

    struct Aim {
        float bodyAngle;
        HXDirection direction;
        float degrees;  ///< From straight ahead; 90 is up.
    };

    static constexpr int INT32_Dadaz_MaxCubesCount = 6;

    Ref<VadodJumpDisc> vadodJumpDisc;
    Ref<DadazShield> dadazShieldCurrent;
    Array<Ref<DadazMasterCube>> dadazCubes;  ///< The first is the one that is being spent.

    /// Null for an empty reference, and for an object that is no owner.
    static MoveOwner* Of(const Ref<HXBaseObject>& object);
    static Kind KindOf(const Ref<HXBaseObject>& object);

    virtual Kind OwnerKind() const { return Kind::Other; }
    virtual bool KeepsBoostFlame() const { return true; }
    virtual bool KeepsSpin() const { return true; }
    virtual bool IsInHitStun() const { return false; }
    virtual bool IsWarpingToDisc() const { return true; }
    virtual bool IsCurledUp() const { return false; }
    /// In the first ticks of a guard, which call the cubes back.
    virtual bool IsStartingGuard() const { return false; }
    virtual bool KeepsShieldUp(bool /*isSuperShield*/) const { return true; }
    /// Hurt or knocked out, which breaks off a super burst.
    virtual bool IsStaggered() const { return false; }
    virtual Aim ShieldAim() const { return {self.angle, self.direction, 90}; }

    /// Its last shield goes, and this one is its own.
    void SetDadazShieldCurrent(Ref<DadazShield> dadazShield);

    Ref<DadazMasterCube> GetDadazCubeCurrent() const;
    float GetDadazCubeCurrentEnergy() const;
    void ChangeDadazCubeCurrentEnergy(float deltaEnergy);
    // These three return whether they changed the list.
    bool AddDadazCube(Ref<DadazMasterCube> cube);
    bool RemoveDadazCube(Ref<DadazMasterCube> cube);
    bool RemoveDadazCubeAt(int cubeIndex);
    void RemoveDadazCubes();

protected:
    explicit MoveOwner(HXBaseObject& owner) : self(owner) { dadazCubes.reserve(INT32_Dadaz_MaxCubesCount); }
    ~MoveOwner() = default;

private:
    /// Drops the cubes that have gone or changed hands, and numbers the rest.
    void ReindexDadazCubes();

    HXBaseObject& self;
};

}  // namespace headlong
