#pragma once

#include "game/rivals/base/player_boss.hpp"

namespace headlong {

/// Rerir's double: a ground swipe and spear, jumps with an air swipe and either a rain of icicles or the
/// spear, and a ring of frost whenever its meter is full. Its clips make the shots; it chooses the moves.
class PlayerBossRerir final : public Rival<PlayerBossRerir> {
public:
    static constexpr RivalOptions kRival{.energyRate = 0.4f, .tintsTail = false, .sparesLastStartLine = true};

    bool useDownSpecial = false;  ///< Every second special is the slam, at the start of a jump.
    Array<Ref<HXBaseObject>> jumpPoints;
    Asset<AudioClip> sfxSlam;
    int nextSpecial = 0;  ///< 0 the ring of frost on the ground, 1 the slam in the air.

    static void Describe(Description<PlayerBossRerir>& type);

    void State_Running();
    void State_Idle();
    void State_Jumping();
    void State_NeutralAttack();
    void State_Attack();
    void State_Icicles();

    /// Among the other doubles, every second special is its slam.
    void JoinAFreeForAll() override { useDownSpecial = true; }

protected:
    HXObjectState FightState() const override { return &PlayerBossRerir::State_Running; }
    void OnActivation(bool byTheHero) override;
    bool Pursues() const override { return state == &PlayerBossRerir::State_Running; }
    void WhileGuarding() override { CheckBoundaries(); }

private:
    void Jump();
    /// The forces of whichever it is on, the ground or the air.
    void MoveAlong();
};

}  // namespace headlong
