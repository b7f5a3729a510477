#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/input/key_code.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/save/hx_character_id.hpp"
#include "support/stage_test.hpp"
#include "support/test_enemy.hpp"
#include "support/test_striker.hpp"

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
    /// the scene. Without a checkpoint, either begins the run afresh, as the map does.
    void Play(HXCharacterID hero, std::string_view objects = "");
    void PlayIn(std::string_view scene, HXCharacterID hero);
    /// Makes the next play a reload from a checkpoint at `kStart`, as after a knock-out: what the run has
    /// opened stays open.
    static void ReloadFromACheckpoint();

    /// How many states `foe` goes through over `frames` while the hero, kept alive, does nothing.
    int StatesLeftAlone(const HXBaseEnemy& foe, int frames);
    /// An enemy that is hard to kill, at an offset from the hero. `StepWith` has it take its hits.
    Ref<TestEnemy> PlaceTarget(Vec2 offset);
    /// Drops the hero onto `collider` from `above` over `at`, and steps until it stands there.
    void StandOn(Vec2 at, const Ref<Collider>& collider, float above = 40);
    void StepWith(TestEnemy& target, int frames);
    void ReleaseAll();
    /// Holds `key` or lets it go, feeding only a change, so that a key held on is not pressed afresh.
    void SetHeld(KeyCode key, bool down);
    /// One frame of a simple player: it runs under `aim`, and near it jumps and whips in the air.
    void ChaseAndWhip(Vec2 aim);
    /// A plain runner: holds right, jumping every `jumpEvery` seconds and striking every second, until the
    /// hero is past `x`, for at most `frames`. Returns whether she was knocked out on the way.
    bool RunOnStrikingUntilPast(float x, float jumpEvery, int frames);
    /// Walks the hero, kept alive, towards `foe` until its fight has begun, and on to within `reach` of it.
    /// Returns whether the fight has begun.
    bool WalkUntilItWakes(const HXBaseEnemy& foe, float reach);
    /// Reads the hub's conversation on, a line at a time, until its box is idle again.
    void ReadToTheEnd();

    // For watching a foe fight: the hero takes its blows and lives on, and a striker of the test's lands
    // whatever blows the test asks for.
    void KeepTheHeroAlive();
    /// A striker that is never turned away, with a box of 64 round where it strikes.
    Ref<TestStriker> PlaceStriker();
    /// Steps with the hero kept alive while `going`, for at most `frames`; returns the frames taken.
    int StepWhile(const std::function<bool()>& going, int frames = 600);
    /// Steps with the hero kept alive until `foe`'s fight has begun, for at most `frames`; returns whether it
    /// has.
    bool AwaitItsFight(const HXBaseEnemy& foe, int frames);
    /// The clips that `fighter` (a hero or a rival) shows, in order, until `last` or for `frames`.
    template <class Fighter>
    std::vector<std::string> ShownUntil(const Fighter& fighter, std::string_view last, int frames = 600) {
        std::vector<std::string> shown;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                if (shown.empty() || shown.back() != fighter.currentAnimation)
                    shown.push_back(fighter.currentAnimation);
                return shown.back() == last;
            },
            frames);
        return shown;
    }
    /// Each state that `foe` enters, in order, until `last` or for `frames`.
    std::vector<HXObjectState> StatesUntil(const HXBaseEnemy& foe, HXObjectState last, int frames);
    /// Wakes every grub of the stage from beside its hole, sets the hero down at `ahead` and steps `frames`
    /// with her kept alive: no grub ever comes past `line`, and at the end each lies buried at its hole.
    /// Returns how many grubs were woken.
    size_t ExpectNoWokenGrubFollowsPast(Vec2 ahead, float line, int frames = 2400);
    /// Strikes `foe` for `damage` as often as a blow can land, until `done`.
    void StrikeUntil(TestStriker& striker, HXBaseEnemy& foe, float damage, const std::function<bool()>& done,
                     int frames = 3000);

    /// Sets the hero at `at`, whole and open to a blow, before each of `frames` frames, and counts the frames
    /// in which something hurt her there.
    int FramesHurtAt(Vec2 at, int frames);
    /// A place beside a foe, `ahead` pixels in front of its middle, and whether touching it there hurts.
    struct TouchSpot {
        const char* where;
        float ahead;
        bool hurts;
    };
    /// Sets the hero at each spot in turn (`at` gives the place for a spot's `ahead`) for `frames` frames,
    /// and expects her hurt there exactly where the spot says.
    void ExpectHurtOnlyAt(std::initializer_list<TouchSpot> spots, const std::function<Vec2(float ahead)>& at,
                          int frames);
    /// Keeps the hero standing inside `foe`, open to a blow, until `done` or for `frames`; returns the ticks
    /// taken.
    int StepInside(const HXBaseObject& foe, const std::function<bool()>& done, int frames = 600);
    /// A source that reaches the hero wherever she is: her own body.
    HurtSource Reaching() const { return HurtSource::Box(*player, player->hbTouch); }

    Ref<HXPlayer> player;

private:
    void BeginRun(HXCharacterID hero);
    void AwaitControl();

    int chaseTick = 0;
    std::vector<KeyCode> heldKeys;  ///< Held through `SetHeld`.
};

}  // namespace headlong
