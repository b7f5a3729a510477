#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {

/// A real enemy template met by a real hero on the long floor, and a striker that lands blows on it.
class EnemyTest : public PlayerTest {
protected:
    /// A killing blow, with a little knock-back.
    static Hit KillingBlow() { return {.damage = 100, .knockback = {2, 4}}; }

    /// Loads the floor with the template `name` placed `offset` from the hero, `fields` added to its line (",
    /// Mantis:
    /// {...}") and `more` lines of scene. It is found as the stage found it, switched off or not.
    template <class Enemy>
    Ref<Enemy> Meet(std::string_view name, Vec2 offset, std::string_view fields = "",
                    std::string_view more = "") {
        Play(HXCharacterID::ZERIV, fmt::format("- {{template: {}, name: Subject, at: [{}, {}]{}}}\n"
                                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n{}",
                                               name, kStart.x + offset.x, kStart.y + offset.y, fields, more));
        striker = FindObject<TestStriker>("Striker");
        return FindObject<Enemy>("Subject", Inactive::Include);
    }

    /// Places one more at an offset from the hero, who stands ready, with `fields` for its own component, as
    /// a placed one would join the stage. It has run its first tick.
    template <class Enemy>
    Ref<Enemy> MeetPlaced(std::string_view name, Vec2 offset, std::string_view fields = "") {
        if (!striker) {
            Play(HXCharacterID::ZERIV, "- {name: Striker, TestStriker: {}, at: [0, -200]}");
            striker = FindObject<TestStriker>("Striker");
        }
        const auto enemy = Place<Enemy>(fmt::format("{{template: {}, at: [{}, {}], {}: {{{}}}}}", name,
                                                    kStart.x + offset.x, kStart.y + offset.y, name, fields));
        Step();
        HXStage::ValidateStageListPos(enemy);
        return enemy;
    }

    /// Lands `hit` on `enemy` in its next damage check, from a box `reach` wide either way, past its
    /// invincibility and past any block.
    void Strike(EnemyBase& enemy, const Hit& hit = KillingBlow(), float reach = 64) {
        enemy.invincibility = 0;
        striker->box = HXHitBox::Around(reach, reach);
        striker->options.canBeBlocked = false;
        striker->Strike(enemy.position, hit);
    }
    void Kill(EnemyBase& enemy, float reach = 64) { Strike(enemy, KillingBlow(), reach); }
    void Freeze(EnemyBase& enemy) { Strike(enemy, Hit{.freezeTime = 300}); }

    Ref<TestStriker> striker;
};

}  // namespace headlong
