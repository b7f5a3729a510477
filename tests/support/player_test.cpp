/*
 * Puts a real hero into a stage, drives her by keys, and watches what foes do to her or go through
 * themselves. `Play` and `PlayIn` both prepare the run, load a scene and end in `AwaitControl`,
 * which sets `player`; helpers that use the hero need one of them called first. Many helpers give
 * `StepUntil` a lambda that acts on the hero or foe and also says whether to stop, with a frame
 * limit to bound the wait.
 */
#include "support/player_test.hpp"

#include <algorithm>
#include <cmath>

#include "game/player/mech/player_zev2000.hpp"

#include <fmt/format.h>
#include "engine/content/value_type.hpp"
#include "engine/physics/collider.hpp"
#include "game/enemies/creatures/keon.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/slot_data.hpp"

namespace headlong {

// A play begun without a checkpoint comes to the stage afresh, as a new game or the map does: its doors and
// dialogue zones as laid out, whatever an earlier play of the test opened.
void PlayerTest::BeginRun(HXCharacterID hero) {
    ReleaseAll();
    SlotData::character = hero;
    if (!HXStage::checkpointEnabled) HXSaveManager::ResetStageFlags();
}

// `BeginRun` reads this flag to decide whether to reset the stage flags, so it must be set before
// `Play` or `PlayIn` is called.
void PlayerTest::ReloadFromACheckpoint() {
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = kStart;
}

void PlayerTest::Play(HXCharacterID hero, std::string_view objects) {
    BeginRun(hero);
    // Doubled braces come out of `fmt::format` as single ones; `objects` goes in last, so it must
    // be whole list items at the same indent.
    LoadStage(fmt::format(
        "- {{template: Spawn Point, at: [{}, {}]}}\n"
        "- {{template: Earth Terrain, at: [0, -800], PathTerrain: {{path: 'by 8000 0, fill -400'}}}}\n{}",
        kStart.x, kStart.y, objects));
    AwaitControl();
}

bool PlayerTest::RunOnStrikingUntilPast(float x, float jumpEvery, int frames) {
    Hold(kRight);
    bool knockedOut = false;
    int frame = 0;
    StepUntil(
        [&] {
            // At 60 frames a second with `jumpEvery` 2, jump is held on frames 0 to 9 and again
            // from 120, and attack on frames 0 to 2 of the first second. A `jumpEvery` of 0 makes
            // `fmod` give NaN, which compares false, so she never jumps.
            const float seconds = static_cast<float>(frame++) / 60;
            std::fmod(seconds, jumpEvery) < 1.0f / 6 ? Hold(kJump) : Release(kJump);
            std::fmod(seconds, 1.0f) < 0.05f ? Hold(kAttack) : Release(kAttack);
            // Latched, so a knock-out still counts if she is revived before the run ends.
            knockedOut = knockedOut || player->IsKOd();
            return player->position.x > x;
        },
        frames);
    return knockedOut;
}

void PlayerTest::PlayIn(std::string_view scene, HXCharacterID hero) {
    BeginRun(hero);
    Enter(scene);
    AwaitControl();
}

namespace {
constexpr int kLongestDelivery =
    6 * 60;  ///< Frames, past the first second, that a drop from the air may take.
}  // namespace

void PlayerTest::AwaitControl() {
    player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    StepSeconds(1);
    // A scene may start the hero aboard the mech, whose rider is held inside, or carry her in by air and
    // drop her.
    const auto ready = [&] {
        const Ref<PlayerZEV2000> mech = PlayerZEV2000::currentBFF;
        return (mech && mech->targetPlayer == player) || player->IsIn(&HXPlayer::State_Ground);
    };
    // A fatal assertion leaves only this function: after a timeout `Play` still returns to the
    // test as usual.
    ASSERT_GE(StepUntil(ready, kLongestDelivery), 0);
}

Ref<TestEnemy> PlayerTest::PlaceTarget(Vec2 offset) {
    const Vec2 at = player->position + offset;
    return Place<TestEnemy>(
        fmt::format("{{at: [{}, {}], layer: 8, TestEnemy: {{health: 1000, faction: Enemy, "
                    "activationMode: ALWAYS_ACTIVE, hbWeakpoint: [-20, 30, 20, -30]}}}}",
                    at.x, at.y));
}

// Speed and ground contact are cleared so that she falls from rest and has to land anew, whatever
// she was doing before.
void PlayerTest::StandOn(Vec2 at, const Ref<Collider>& collider, float above) {
    player->position = at + Vec2(0, above);
    player->velocity = {};
    player->onGround = false;
    StepUntil([&] { return player->colliderGround == collider; }, 120);
    ASSERT_EQ(player->colliderGround, collider);
}

// The target's invincibility is run down and its hits are checked by hand here, after each step,
// so a plain `Step` does not stand in for this.
void PlayerTest::StepWith(TestEnemy& target, int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
        target.invincibility -= HXStage::deltaTime;
        target.DamageCheck();
    }
}

void PlayerTest::ReleaseAll() {
    for (const KeyCode key : kAllKeys) Release(key);
    // Without this, `SetHeld` would take a released key for one still held and skip the next
    // press.
    heldKeys.clear();
}

void PlayerTest::SetHeld(KeyCode key, bool down) {
    const auto at = std::ranges::find(heldKeys, key);
    // Returns when the key is already as asked. Past this point a release has found its key, so
    // `erase` gets a valid iterator.
    if (down == (at != heldKeys.end())) return;
    if (down) {
        Hold(key);
        heldKeys.push_back(key);
    } else {
        Release(key);
        heldKeys.erase(at);
    }
}

// The side is chosen anew each frame, so she turns round if the foe passes her. The result speaks
// only of the fight: she may still be out of `reach` when the 240 frames run out.
bool PlayerTest::WalkUntilItWakes(const HXBaseEnemy& foe, float reach) {
    const auto walk = [&] {
        KeepTheHeroAlive();
        const bool right = foe.position.x > player->position.x;
        Hold(right ? kRight : kLeft);
        Release(right ? kLeft : kRight);
    };
    StepUntil(
        [&] {
            walk();
            return foe.object->IsActive() && Foe::Of(foe)->IsActivated();
        },
        1800);
    for (int i = 0; i < 240 && Abs(foe.position.x - player->position.x) > reach; ++i) {
        walk();
        Step();
    }
    Release(kRight);
    Release(kLeft);
    return Foe::Of(foe)->IsActivated();
}

// Call it once a frame and step in between, as `chaseTick` counts calls. Near the aim and
// grounded, she presses jump at tick 20 and lets go at 30; in the air she presses attack at 24 and
// lets go at 27.
void PlayerTest::ChaseAndWhip(Vec2 aim) {
    constexpr float kUnder = 24;  ///< Pixels to either side that count as under it.
    const float dx = aim.x - player->position.x;
    Release(dx > 0 ? kLeft : kRight);
    if (Abs(dx) > kUnder) {
        Hold(dx > 0 ? kRight : kLeft);
    } else {
        Release(dx > 0 ? kRight : kLeft);
    }
    ++chaseTick;
    // There is no lower bound on height, so an aim far below her counts as near too.
    const bool near = Abs(dx) < 80 && aim.y - player->position.y < 150;
    if (near && player->onGround && chaseTick % 20 == 0) Hold(kJump);
    if (chaseTick % 20 == 10) Release(kJump);
    if (!player->onGround && chaseTick % 6 == 0) Hold(kAttack);
    if (chaseTick % 6 == 3) Release(kAttack);
}

void PlayerTest::ReadToTheEnd() {
    NPCController& box = *NPCController::stage;
    for (int line = 0; line < 10 && !box.IsIdle(); ++line) {
        box.SkipToEnd();
        Press(kJump);
        // Waits for the next line or the end of the talk, so that the next press is not spent
        // between lines.
        StepUntil([&] { return box.IsIdle() || box.state == &NPCController::State_Dialog; }, 60);
    }
    ASSERT_TRUE(box.IsIdle());
}

void PlayerTest::KeepTheHeroAlive() {
    player->health = player->healthMax;
    // `Max` keeps a longer invincibility that she already has.
    player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
}

int PlayerTest::FramesHurtAt(Vec2 at, int frames) {
    int hurt = 0;
    for (int frame = 0; frame < frames; ++frame) {
        player->health = player->healthMax;
        player->healthDamage = 0;
        player->invincibilityTime = 0;
        player->position = at;
        Step();
        // Adds one at most per frame, even if both signs of a blow show.
        hurt += player->healthDamage > 0 || player->health < player->healthMax;
    }
    return hurt;
}

// A single hurt frame is enough to count as hurting. The checks are not fatal, so a wrong spot
// does not keep the later ones from being tried.
void PlayerTest::ExpectHurtOnlyAt(std::initializer_list<TouchSpot> spots,
                                  const std::function<Vec2(float ahead)>& at, int frames) {
    for (const TouchSpot& spot : spots) {
        SCOPED_TRACE(spot.where);
        const int hurt = FramesHurtAt(at(spot.ahead), frames);
        EXPECT_EQ(hurt > 0, spot.hurts) << hurt << " frames hurt";
    }
}

// Unlike `KeepTheHeroAlive`, this strips her invincibility and does not restore health, so blows
// add up.
int PlayerTest::StepInside(const HXBaseObject& foe, const std::function<bool()>& done, int frames) {
    return StepUntil(
        [&] {
            player->position = foe.position;
            player->velocity = {};
            player->invincibilityTime = 0;
            return done();
        },
        frames);
}

// With no grubs in the stage every check passes, so a caller should look at the returned count.
size_t PlayerTest::ExpectNoWokenGrubFollowsPast(Vec2 ahead, float line, int frames) {
    const Array<Ref<Keon>> grubs = FindAll<Keon>(Inactive::Include);
    for (const Ref<Keon>& grub : grubs) {
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                player->position = grub->start + Vec2(-150, 80);
                player->velocity = {0, 0};
                return grub->state == &Keon::State_Walk;
            },
            400);
        EXPECT_EQ(grub->state, &Keon::State_Walk)
            << "the hero by its hole at " << grub->start.x << " wakes it";
    }
    player->position = ahead;
    int past = 0;
    for (int frame = 0; frame < frames; ++frame) {
        KeepTheHeroAlive();
        Step();
        // Counts grubs times frames: two grubs past the line for three frames make 6.
        for (const Ref<Keon>& grub : grubs)
            if (grub->position.x > line) ++past;
    }
    EXPECT_EQ(past, 0) << "frames of a grub past " << line;
    for (const Ref<Keon>& grub : grubs) {
        EXPECT_EQ(grub->state, &Keon::State_Default) << grub->start.x;
        EXPECT_EQ(grub->position, grub->start);
    }
    return grubs.size();
}

Ref<TestStriker> PlayerTest::PlaceStriker() {
    const Ref<TestStriker> striker = Place<TestStriker>("{TestStriker: {}, at: [0, -200]}");
    Step();
    EXPECT_TRUE(HXStage::ValidateStageListPos(striker));
    striker->box = HXHitBox::Around(64, 64);
    striker->options.canBeBlocked = false;
    return striker;
}

// `going` is asked before each step, so one that is false at the outset gives 0.
int PlayerTest::StepWhile(const std::function<bool()>& going, int frames) {
    int taken = 0;
    while (taken < frames && going()) {
        KeepTheHeroAlive();
        Step();
        ++taken;
    }
    return taken;
}

bool PlayerTest::AwaitItsFight(const HXBaseEnemy& foe, int frames) {
    const auto begun = [&] { return Foe::Of(foe)->IsActivated(); };
    StepWhile([&] { return !begun(); }, frames);
    // Asked once more, so that a fight begun on the last frame counts.
    return begun();
}

std::vector<HXObjectState> PlayerTest::StatesUntil(const HXBaseEnemy& foe, HXObjectState last, int frames) {
    std::vector<HXObjectState> seen{foe.state};
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            // Only changes are added, so a state returned to is listed again: A, A, B, A gives A,
            // B, A.
            if (seen.back() != foe.state) seen.push_back(foe.state);
            return foe.state == last;
        },
        frames);
    return seen;
}

void PlayerTest::StrikeUntil(TestStriker& striker, HXBaseEnemy& foe, float damage,
                             const std::function<bool()>& done, int frames) {
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            // Cleared before each strike, so that the last blow's invincibility does not turn away
            // the next.
            foe.invincibility = 0;
            striker.Strike(foe.position, Hit{.damage = damage});
            return done();
        },
        frames);
}

int PlayerTest::StatesLeftAlone(const HXBaseEnemy& foe, int frames) {
    std::vector<HXObjectState> seen;
    for (int i = 0; i < frames; ++i) {
        KeepTheHeroAlive();
        Step();
        // Counts distinct states, unlike `StatesUntil`: A, B, A gives 2.
        if (std::ranges::find(seen, foe.state) == seen.end()) seen.push_back(foe.state);
    }
    return static_cast<int>(seen.size());
}

}  // namespace headlong
