#pragma once

#include <optional>
#include <string>

#include "game/runtime/damage/custom_damage_instance.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXChildSprite;

/// The ice that a freeze builds round an enemy: the shared block's back part behind it, its front part over
/// it. An order or depth left empty keeps the block's own.
struct IceLook {
    Vec2 offset{0, 6};
    std::optional<Vec2> scale;
    std::optional<int> frontOrder = 3;
    std::optional<int> backOrder;
    std::optional<float> backZ = 0;
};

/// Anything that can be damaged: enemies, bosses and their parts, rivals and a few machines. Its own code
/// calls `DamageCheck` once a frame, reacts to the result and counts `invincibility` down. See
/// docs/damage.md.
class HXBaseEnemy : public HXBaseObject {
public:
    /// Both the most seconds that count towards the first-hit bonus, and the health that it always leaves.
    static constexpr float FIRST_HIT_MAX_BONUS = 5;
    static constexpr float SINGLE_HealthDrainLimit = 15;

    HXObjectState state;
    float health = 5;
    std::string faction;  ///< Attackers of the same one pass through it.
    HXHitBox hbWeakpoint;
    HXHitBox hbBlock;  ///< Attacks that touch only this are turned away.
    float receivedDamageMultiplier = 1;
    bool cannotBeFrozen = false;
    bool cannotBeKilled = false;  ///< Its health stops at 1.
    bool noLifesteal = false;
    bool noSpring = false;
    bool isHarmless = false;            ///< Hitting it earns no badge and starts no drain.
    bool enableFirstHitDamage = false;  ///< The first hit after a quiet spell hurts more.

    float invincibility = 0;  ///< Ticks.
    bool frozen = false;
    float freezeTimer = 0;
    Ref<HXChildSprite> iceBlock;
    Ref<HXChildSprite> iceBlockBack;
    float deathSpinSpeed = 0;  ///< Degrees per tick.
    float healthDrain = 0;     ///< Still to be drained.
    int healthDrainType = 0;   ///< An element of `HXResources`.
    float healthDrainTimer = 0;
    float firstHitAdvantage = 0;  ///< Ticks spent vulnerable and unhit.

    // Of the last damage check.
    Ref<HXBaseObject> damageSource;
    float lastReceivedDamage = 0;
    float lastReceivedDamageUnmodified = 0;
    bool badgeZeriv = false;  ///< The hit was this hero's finishing move.
    bool badgeVadod = false;
    bool badgeDadaz = false;
    bool badgeRerir = false;

    bool badgePacifist = true;  ///< No player has ever struck it.

    /// A pool copy's health and invincibility as its template gave them, taken again each time the copy is
    /// handed out, so that a reused copy never keeps the health it spent or the invincibility it was left
    /// with.
    float templateHealth = -1;  ///< Below 0 for no pool copy.
    float templateInvincibility = 0;

    static void Describe(Description<HXBaseEnemy>& type);

    /// Asks each kind of attacker in turn, then the drain, then the queued instances.
    DamageResult DamageCheck();

    /// As the pool makes this copy of its template.
    void RememberTheTemplate();
    /// As the pool hands this copy out again, before its own `ObjectCreated`.
    void TakeTheTemplateBack();

    /// Whether homing attacks may pick it.
    virtual bool CanBeTargeted() const { return true; }
    /// Whether a fight that waits for it may count it as beaten. A foe with a second part, or a fall after
    /// its last blow, says so itself.
    virtual bool IsBeaten() const { return health <= 0; }
    /// Starts the fall out of the stage.
    virtual void SetDeath(float x, float y);
    virtual DamageResult ApplyDamageDirectly(const DirectDamage& direct);
    /// Encases it in the shared ice block, which follows it until `DestroyIceBlock`.
    void EncaseInIce(const IceLook& look);
    /// Shatters the ice, after which it cannot be frozen again.
    void DestroyIceBlock();

    // For the attackers' checks.

    /// The weak point comes first.
    Contact ContactWith(const HXBaseObject& attacker, const HXHitBox& box,
                        ContactOptions options = {}) const {
        return ContactWith(BoxPose::Of(attacker), box, options);
    }
    Contact ContactWith(const BoxPose& pose, const HXHitBox& box, ContactOptions options = {}) const;
    DamageResult TakeHit(Contact contact, const Hit& hit);

    void ProcessFirstHitAdvantage();

    /// The drain takes health in small steps, but never the last point.
    void HealthDrain(float incomingDamage, HXCharacterID character);
    void HealthDrain(float incomingDamage, int targetElement);
    void RemoveHealthDrain() { healthDrain = healthDrainTimer = 0; }

    /// For the next damage check only. Returns whether it was accepted.
    bool RegisterCustomDamageInstance(const CustomDamageInstance& instance);
    virtual bool CheckCustomDamageInstanceRegisteringConditions(
        const CustomDamageInstance& /*instance*/) const {
        return false;
    }
    void ClearCustomDamageInstances() { customDamage.clear(); }

protected:
    /// Lets a class answer one kind of attacker in its own way. Empty leaves it to the attacker's check.
    virtual std::optional<DamageResult> ReplaceDamageCheck(DamageSlot /*slot*/, HXBaseObject& /*attacker*/) {
        return std::nullopt;
    }

private:
    DamageResult RunChecks();
    DamageResult CheckAttackers();
    DamageResult DamageCheck_HealthDrain();
    DamageResult CheckCustomDamageInstances();
    DamageResult TakeCustomDamage(Contact contact, const CustomDamageInstance& instance);

    void LoseHealth(const Hit& hit);
    void Receive(float damage);
    /// Takes no more than leaves `floor`.
    void ReceiveDownTo(float floor, float damage);
    /// The kill rule, once the health has been lowered.
    DamageResult Resolve(const Hit& hit);
    void ClearFinishBadges() { badgeZeriv = badgeVadod = badgeDadaz = badgeRerir = false; }
    Vec2 CentreOf(const HXHitBox& box) const;

    std::vector<CustomDamageInstance> customDamage;
};

}  // namespace headlong
