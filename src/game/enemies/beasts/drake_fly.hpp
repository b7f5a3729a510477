#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class HXChildSprite;

/// A little flying drake: its head patrols a stretch of sky, bobbing, and its body trails behind in a wave of
/// its own, sliding round to the other side when it turns. In view it breathes bursts of fire ahead and puffs
/// smoke while it draws breath. Beaten, its body falls apart and its head rises until it meets the terrain.
class DrakeFly final : public RegularEnemy<DrakeFly> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .facing = Facing::None,
                                         .killInvincibility = std::nullopt,
                                         .ice = {.frontOrder = std::nullopt},
                                         .death = DeathForm::Own};
    /// Beaten, its head rises until it meets the terrain, and with none above it is simply gone.
    static constexpr EnemyTraits kTraits{.vanishing = true};

    float flySpeed = 0;              ///< Pixels per tick, of the patrol and of segments sliding round.
    float flyHeight = 0;             ///< Pixels of bobbing either way.
    float flyRange = 0;              ///< Half the patrol's width.
    Array<Ref<HXChildSprite>> body;  ///< Front to back; templates, replaced by copies as it begins.
    float bodySpacing = 0;           ///< Pixels between the head and each segment in turn.
    Asset<Sprite> tailSprite;
    Asset<AnimatorController> projectileAnimator;
    float shotVelocityX = 0;  ///< Of a shot to the right; mirrored to the left.
    float shotVelocityY = 0;
    float shootSpeed = 4;  ///< Ticks between the shots of a burst.
    int shotDamageElementType = HXResources::ELEMENT_FIRE;
    float shootTimer = 70;  ///< Ticks into the shot cycle.

    Vec2 start;
    float hoverStep = 0;  ///< Degrees of the bob.
    Array<float> targetXOffset;

    static void Describe(Description<DrakeFly>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();

    /// On turning: the body slides round, and the next burst waits.
    void Action_FlipDirection();
    void Action_UpdateSegments();
    void Action_ReleaseCrystals();

protected:
    void OnHit(DamageResult result) override;
    void DeathStep() override;

private:
    void BuildBody();
    void Patrol();
    void RunShotCycle();
    void FireShot();
    void PuffDust();
    void ReleaseBody();
};

}  // namespace headlong
