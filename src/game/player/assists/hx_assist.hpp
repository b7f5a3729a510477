#pragma once

#include <string>

#include "game/player/moves/move_owner.hpp"
#include "game/runtime/boss_character_id.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AssistCaller;
class HXBaseEnemy;
class HXChildSprite;

/// A companion who jumps into the last fight from below the arena, makes one move against the boss and
/// leaves.
class HXAssist : public HXBaseObject, public CharacterBody, public MoveOwner {
public:
    static constexpr int kTickOrder = TickOrder::kPlayer;

    BossCharacterID characterID = BossCharacterID::ZERIV;
    Ref<HXChildSprite> childSprite;  ///< The template of a tail, if she has one.
    Asset<AudioClip> sfxJump;

    HXObjectState state;
    HXObjectState attackStats;  ///< Sets the attack values.
    float genericTimer = 0;
    float energy = 0;
    std::string faction;
    Ref<HXBaseEnemy> targetBoss;  ///< The boss who called her in.
    Ref<HXChildSprite> tail;

    float attackHitstun = 0;  ///< Her `hitStun` after a hit. It never runs out, and switches her gravity off.
    float attackPower = 0;
    float attackEnemyInvTime = 0;
    Vec2 attackKnockback;
    int attackSfx = 0;

    HXAssist();

    static void Describe(Description<HXAssist>& type);
    static DamageResult DamageCheck_Assist(HXBaseEnemy& enemy, HXAssist& assist);

    void Begin() override;
    void Tick() override;

    void Action_FaceX(float x);

    /// What the boss who called her in asks of her.
    AssistCaller& Caller() const;

    bool KeepsBoostFlame() const override;

protected:
    struct AttackValues {
        float hitstun;
        float power;
        float enemyInvTime;
        std::optional<float> leastKnockback;  ///< Without one, there is no knockback at all.
        int sfx;
    };

    /// Takes the player's side, and forgets whatever her last call left behind.
    void Join(AssistCaller& boss, HXObjectState firstState);
    /// Up through the floor.
    void JumpIn(Vec2 leap);
    void Fall();
    /// Falls, and meets terrain from the top of her jump on. Returns whether she has landed.
    bool FallOntoFloor();
    /// Lets go of the terrain, to drop out of the arena.
    void JumpDown(HXObjectState fallingState);
    void LeaveIfBelowArena();

    void ApplyGroundForces();
    void ApplyGroundAnimation();
    void SetAttackValues(const AttackValues& values);

private:
    void MakeTail();

    float exitHeight = 0;
};

}  // namespace headlong
