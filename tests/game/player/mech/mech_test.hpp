/*
 * Sets up a stage with the mech and gives its tests their common steps. LoadMech leaves the hero
 * on foot, while Drive also boards the mech and waits until it can be steered. Both store it in
 * mech, which must be set before IsIn, PlaceEnemy or Hurt is used.
 */
#pragma once

#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"

namespace headlong {

/// The real mech on a long floor, and a hero who stands well to its left.
class MechTest : public PlayerTest {
protected:
    static constexpr float kFloor = -800;
    static constexpr Vec2 kParked{2000, kFloor + 256};

    void LoadMech(std::string_view fields = "", std::string_view others = "") {
        // The fields are added to the mech's own map, while others must be whole list items, each
        // with its dash.
        Play(HXCharacterID::ZERIV, fmt::format("- {{template: Mech, at: [{}, {}], PlayerZEV2000: "
                                               "{{activationMode: ALWAYS_ACTIVE, {}}}}}\n{}",
                                               kParked.x, kParked.y, fields, others));
        mech = PlayerZEV2000::currentBFF;
    }

    /// Boards it, and waits until it is ready to go.
    void Drive(std::string_view fields = "", std::string_view others = "") {
        LoadMech(fields, others);
        mech->MountPlayer(*player);
        StepUntil([&] { return IsIn(&PlayerZEV2000::State_Playable); });
        StepSeconds(0.5f);
        // Drops the sounds of boarding, so that tests count only later ones.
        soundsPlayed.clear();
    }

    bool IsIn(HXObjectState state) const { return mech->state == state; }

    /// Relative to the mech.
    Ref<TestEnemy> PlaceEnemy(Vec2 offset, float health = 1000) {
        // Taken before the two steps below, so a moving mech will have left this offset on return.
        const Vec2 at = mech->position + offset;
        const auto enemy =
            Place<TestEnemy>(fmt::format("{{at: [{}, {}], layer: 8, TestEnemy: {{health: {}, faction: Enemy, "
                                         "hbWeakpoint: [-40, 40, 40, -40], "
                                         "activationMode: ALWAYS_ACTIVE}}}}",
                                         at.x, at.y, health));
        Step();
        HXStage::ValidateStageListPos(enemy);
        Step();
        return enemy;
    }

    /// Steps until the enemy is hit, and returns what it lost.
    float DamageOfFirstHit(TestEnemy& enemy) {
        // A guarded hit also ends the wait, with a loss of 0.
        StepUntil([&] { return enemy.DamageCheck() != NO_DAMAGE; }, 200);
        return enemy.lastReceivedDamage;
    }

    void HoldFor(KeyCode key, int frames) {
        Hold(key);
        Step(frames);
        Release(key);
        Step();
    }

    // Goes straight to the weak point. In the step that follows, the mech passes the loss on to
    // its rider.
    void Hurt(float damage) {
        mech->weakPoint->health -= damage;
        Step();
    }

    // Returns a snapshot, which stays the same while later steps add or end objects.
    template <class T>
    static std::vector<Ref<T>> Live() {
        std::vector<Ref<T>> all;
        for (T& each : T::Active()) all.push_back(&each);
        return all;
    }

    Ref<PlayerZEV2000> mech;
};

}  // namespace headlong
