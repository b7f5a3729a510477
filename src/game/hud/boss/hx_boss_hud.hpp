#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/hud/dialog_zone.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class HXBaseEnemy;
class HXHudDigit;
class HXHudMaster;
class Renderer;
class SpriteRenderer;

/// The health bar of a boss fight: a base with a row of petals along the bottom of the view. It waits off
/// the left edge until the boss calls `MoveIn`, slides in, fills up to the boss's health and then drains with
/// each hit, flashing and shaking while it catches up. When the boss falls it stops the clock, opens a
/// knock-out dialogue, awards the hero's finishing badges and slides out to the right.
class HXBossHud final : public Component {
public:
    static constexpr int kLateOrder = LateOrder::kHud;

    static constexpr int STATE_HIDDEN = -1;
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_MOVE_IN = 1;
    static constexpr int STATE_MOVE_OUT = 2;

    Ref<Object> pfHudBase;                   ///< A template: the bar's base, with the bar's sprite.
    Ref<HXHudDigit> pfHudLifePetal;          ///< A template, its frames from empty to full.
    float maxHealth = 0;                     ///< The boss's health that fills every petal.
    int maxPetals = 1;                       ///< Kept at 1 or more.
    bool stopTimerOnDeath = true;            ///< The stage clock stops when the boss falls.
    Vec2 healthBarOffset;                    ///< Of its resting place from the middle of the bottom edge.
    float barWidth = 384;                    ///< The petals spread over half of it.
    Asset<Sprite> barSprite;                 ///< Empty keeps the base's own.
    Array<Ref<DialogZone>> dialogKO;         ///< One of them opens when the boss falls.
    Array<Ref<HXBaseEnemy>> weakpointCheck;  ///< Parts whose finishing flags count with the boss's.
    Ref<HXBaseEnemy> targetBoss;

    Ref<Object> hudBase;
    Array<Ref<HXHudDigit>> hudLifePetals;
    Ref<SpriteRenderer> hudBaseBarSpriteRenderer;
    Ref<Renderer> hudBaseParentMaterialRenderer;  ///< Flashes with the petals.
    float hudHealth = 0;                          ///< What it shows.
    bool isHudPetalFlashing = false;
    bool bossDeathActionsExecuted = false;
    bool isPaused = false;
    int state = STATE_HIDDEN;
    Vec2 hudPosition;  ///< Of the base, in the HUD's space.

    static void Describe(Description<HXBossHud>& type);

    void Begin() override;
    void LateTick() override;
    /// The base and the petals go with it.
    void WhenDestroyed() override;

    void MoveIn() { state = STATE_MOVE_IN; }
    void MoveOut() { state = STATE_MOVE_OUT; }
    int GetState() const { return state; }
    void SetBarSprite(Asset<Sprite> sprite);

    /// Finds every weak point on and below the boss. Without discarding, those not yet listed are added.
    const Array<Ref<HXBaseEnemy>>& GetCheckedWeakpoints(bool discardPreviousWeakpoints = true);
    void ResetCheckedWeakpoints() { weakpointCheck.clear(); }
    /// For a boss that makes its weak points later.
    void AddToCheckedWeakpoints(const Array<Ref<HXBaseEnemy>>& addedWeakpoints);

    /// Dadaz's badge for a boss beaten by nothing but reflections.
    void PacifistCheck() const;

private:
    float RestingX() const;
    float PetalSpacing() const;
    Vec3 PetalRestingPlace(int index) const;

    Ref<HXHudDigit> MakePetal(Vec3 at);
    void MatchPetalCount();
    void HideForPause();
    /// True when what it shows has moved.
    bool Move(float bossHealth);
    void Reposition(float bossHealth);
    void ShowPetalFrames();
    void SetFlashing(bool flashing);
    void RestPetals(bool shaking);

    void OnBossDeath();
    void AwardFinishingBadges() const;
    void TestFinishingBadge(int badge, bool HXBaseEnemy::*flag) const;
    /// Tells the stage's display that a boss's bar is up, so that it keeps its meters clear of the arena.
    void TellTheStageHud();

    Ref<HXHudMaster> stageHud;
    bool lookedForStageHud = false;
};

}  // namespace headlong
