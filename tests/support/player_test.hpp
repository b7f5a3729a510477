#pragma once

#include "engine/input/key_code.hpp"
#include "game/player/hx_player.hpp"
#include "game/save/hx_character_id.hpp"
#include "support/stage_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {

class Collider;
class HXPlayer;
class TestEnemy;

/// A real hero on a long level floor, played by real keys.
class PlayerTest : public StageTest {
protected:
    static constexpr KeyCode kLeft = KeyCode::LeftArrow;
    static constexpr KeyCode kRight = KeyCode::RightArrow;
    static constexpr KeyCode kUp = KeyCode::UpArrow;
    static constexpr KeyCode kDown = KeyCode::DownArrow;
    static constexpr KeyCode kJump = KeyCode::Z;
    static constexpr KeyCode kAttack = KeyCode::X;
    static constexpr KeyCode kSpecial = KeyCode::C;
    static constexpr KeyCode kGuard = KeyCode::Space;
    static constexpr KeyCode kAllKeys[] = {kLeft, kRight, kUp, kDown, kJump, kAttack, kSpecial, kGuard};
    static constexpr Vec2 kStart{1000, -768};

    /// Steps until the hero stands at `kStart`, facing right, and takes input. `objects` are further lines of
    /// the scene.
    void Play(HXCharacterID hero, std::string_view objects = "");
    void PlayIn(std::string_view scene, HXCharacterID hero);

    /// An enemy that is hard to kill, at an offset from the hero. `StepWith` has it take its hits.
    Ref<TestEnemy> PlaceTarget(Vec2 offset);
    /// Drops the hero onto `collider` from `above` over `at`, and steps until it stands there.
    void StandOn(Vec2 at, const Ref<Collider>& collider, float above = 40);
    void StepWith(TestEnemy& target, int frames);
    void ReleaseAll();
    /// One frame of a simple player: it runs under `aim`, and near it jumps and whips in the air.
    void ChaseAndWhip(Vec2 aim);

    Ref<HXPlayer> player;

private:
    void AwaitControl();

    int chaseTick = 0;
};

}  // namespace headlong
