#pragma once

#include <vector>

#include "game/enemies/base/regular_enemy.hpp"
#include "game/kit/enemy_kit.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class Cocoon;
class SpriteRenderer;

/// A link of a cocoon's chain. Struck, it breaks but hangs on; let go, it falls and bursts.
class CocoonSegment final : public RegularEnemy<CocoonSegment> {
public:
    static constexpr EnemyOptions kEnemy{.facing = Facing::None};
    static constexpr EnemyTraits kTraits{.part = true};
    static constexpr float kLinkLength = 28;  ///< Pixels between links.
    static constexpr float kLag = 15;         ///< Degrees of swing by which each link trails the one above.

    Asset<AudioClip> sfxHit;
    Asset<Sprite> destroyedSprite;

    Ref<Cocoon> parentObject;  ///< Empty once let go.
    int segmentID = 0;         ///< 0 at the anchor.
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<CocoonSegment>& type);

    void Begin() override;

    void State_Default();
    /// Broken, and still hanging.
    void State_Deactivated();
    void State_Death();

    void CheckParent();
    void InteractWithObjects();
    void Action_Debris(int sprite);
};

/// A cocoon hung on a chain of links that swings like a pendulum. While in view it drops a stinger bomb on
/// whoever is below, now and then, and its body stings on contact. Break every link and it falls; on the
/// ground it bursts into crystals and a core.
class Cocoon final : public RegularEnemy<Cocoon> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::WholeTick,
        .facing = Facing::None,
        .killAnimation = "Destroyed",
        .ice = {.offset = {0, -12}, .scale = Vec2(1, 1.25f), .frontOrder = std::nullopt},
        .debrisShakes = true,
    };
    static constexpr float kDropEvery = 60;   ///< Ticks in view before a drop.
    static constexpr float kDropLength = 45;  ///< Ticks with a player near before it can drop again.
    static constexpr float kDropReach = 280;  ///< Pixels to either side in which a player keeps it dropping.
    static constexpr float kViewInset = 20;   ///< Of the view's sides, within which it counts as in view.
    static constexpr float kBombSpeed = 12;   ///< Pixels a tick, down.
    static constexpr float kTouchDamage = 0.5f;

    int segments = 0;          ///< Links.
    float swingOffset = 0;     ///< The phase of the swing, in degrees.
    float swingIntensity = 0;  ///< Degrees each way.
    float swingSpeed = 0;      ///< Degrees of phase a tick.
    HXHitBox hbAttack;
    Ref<CocoonSegment> pfSegment;
    Asset<AudioClip> sfxShoot;

    float startX = 0;  ///< The anchor.
    float startY = 0;
    float offsetX = 0;  ///< Of the body from the anchor.
    float offsetY = 0;
    float shootTimer = 50;
    bool shootFlag = false;  ///< Raised by its drop clip at the moment of the drop.
    bool hasShot = false;
    bool createdChildObjects = false;
    bool releaseChildObjects = false;  ///< It is falling, and its links let go.
    std::vector<Ref<CocoonSegment>> segmentRef;

    static void Describe(Description<Cocoon>& type);

    void Begin() override;
    void Tick() override;
    void OnActivation() override;
    void OnDeactivation() override;

    void State_Default();
    void State_Shooting();

    void Action_ReleaseCrystals();

    /// Where a link, or the body (`link` = `segments`), hangs at this moment of the swing.
    Vec2 HangingPoint(int link) const;

private:
    void CreateSegments();
    void SwingUpdate();
    /// Whether a link still holds.
    bool SegmentCheck() const;
    void StingTouchingPlayers() const;
    bool InView() const;
    bool HasPlayerNear() const;
    void DropBomb();

    void OnHit(DamageResult result) override;
    void DropReward() override;
    void ShapeDebris(Debris& piece, int sprite) override;

    OwnedObjects links;
};

}  // namespace headlong
