/*
 * Prints a running trace of the fight instead of checking anything: the boss's state, position,
 * velocity and next attack beside the player's position. The hero is held to the right until the
 * boss wakes, then left standing for 3000 ticks while every 20th is printed. GoogleTest skips a
 * test whose name starts with DISABLED_ unless disabled tests are asked for.
 */
#include <cstdio>
#include "game/bosses/shell_growth/shell_growth.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {
class ShellTrace : public PlayerTest {};
const char* Name(const HXObjectState& s) {
    if (s == &ShellGrowth::State_Intro) return "Intro";
    if (s == &ShellGrowth::State_SelectAttack) return "Select";
    if (s == &ShellGrowth::State_OpenShell) return "Open";
    if (s == &ShellGrowth::State_TopShell) return "Top";
    if (s == &ShellGrowth::State_BottomShell) return "Bottom";
    if (s == &ShellGrowth::State_RapidShell) return "Rapid";
    if (s == &ShellGrowth::State_CloseShell) return "Close";
    if (s == &BossBase::State_Default) return "Default";
    return "?";
}
TEST_F(ShellTrace, DISABLED_Trace) {
    PlayIn("Boss_ShellGrowth", HXCharacterID::ZERIV);
    Ref<ShellGrowth> boss = FindObject<ShellGrowth>("ShellGrowth", Inactive::Include);
    Hold(kRight);
    StepUntil([&] { return boss->bossActivated; }, 1800);
    Release(kRight);
    for (int i = 0; i < 3000; ++i) {
        // Health is refilled before each tick, so that damage does not build up and end the trace
        // early.
        player->health = player->healthMax;
        Step();
        if (i % 20 == 0)
            std::printf("%d %s boss %.0f %.0f v %.1f %.1f next %d player %.0f %.0f top %.0f %.0f\n", i, Name(boss->state),
                        boss->position.x, boss->position.y, boss->velocity.x, boss->velocity.y, boss->nextAttack,
                        player->position.x, player->position.y, boss->topOffset.x, boss->topOffset.y);
    }
}
}  // namespace
}  // namespace headlong
