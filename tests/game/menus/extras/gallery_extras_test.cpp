/*
 * Plays the gallery stage with a hero, talks to the musician and the log terminal, and checks what
 * their first answer opens. The terminal's result depends on capsule byte 3 in the save: at 0 it
 * leads to the archive cutscene, at 4 to the machine.
 */
#include "engine/scene/scenes.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hub/npc/npc_controller.hpp"
#include "game/menus/extras/menu_jukebox.hpp"
#include "game/menus/extras/menu_vadav.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class GalleryExtrasTest : public StageBot {
protected:
    /// Walks up to the one named, talks, reads through to its question and takes its first answer.
    void AskFirstOption(std::string_view who, int lines) {
        // Include also finds a character whose object is switched off.
        const Ref<HXHubNPC> npc = FindObject<HXHubNPC>(who, Inactive::Include);
        ASSERT_TRUE(npc) << who;
        player->position = npc->position + Vec2(-60, 0);
        StepUntil([&] { return player->onGround && player->buttonPromptAction == "Talk"; }, 120);
        Press(kUp);
        const Ref<NPCController> box = NPCController::stage;
        StepUntil([&] { return box->state == &NPCController::State_Dialog; }, 60);
        for (int line = 0; line < lines; ++line) {
            // The text is completed first, so that the jump moves on instead of hurrying the line.
            // `lines` has to be exact: one too few stops short of the question, and one too many
            // already answers it.
            box->SkipToEnd();
            Press(kJump);
            StepUntil([&] { return box->state != &NPCController::State_Open; }, 60);
        }
        ASSERT_EQ(box->state, &NPCController::State_OptionSelect);
        Press(kJump);
    }
};

TEST_F(GalleryExtrasTest, TheMusicianOpensTheJukebox) {
    PlayIn("Gallery", HXCharacterID::DADAZ);
    AskFirstOption("Musician", 2);
    EXPECT_TRUE(Await<MenuJukebox>());
}

TEST_F(GalleryExtrasTest, TheTerminalFirstPlaysTheArchivesOwnCapsuleThenOpensTheMachine) {
    for (auto& capsule : HXSaveManager::timeCapsules) capsule = 0;
    PlayIn("Gallery", HXCharacterID::ZERIV);
    AskFirstOption("Log Terminal", 1);
    // Kept as a plain position, because the hero's object does not outlast the scene change.
    const Vec2 byTheTerminal = FindObject<StagePlayer>(StagePlayer::kFirstPlayerName)->position;
    StepUntil([] { return Scenes::CurrentName() == "Cutscene_Archive"; }, 300);
    ASSERT_EQ(Scenes::CurrentName(), "Cutscene_Archive");
    // Skipped, it goes back to the hall, and the hero stands in the archive again, not at the hall's door.
    for (int tick = 0; tick < 4000 && Scenes::CurrentName() != "Gallery"; tick += 30) {
        Press(kJump);
        Step(30);
    }
    ASSERT_EQ(Scenes::CurrentName(), "Gallery");
    Step(10);
    const Ref<StagePlayer> back = FindObject<StagePlayer>(StagePlayer::kFirstPlayerName);
    ASSERT_TRUE(back);
    EXPECT_LT(Distance(back->position, byTheTerminal), 40);
    Step(50);
    Shoot("archive_return");

    PlayIn("Gallery", HXCharacterID::ZERIV);
    // The archive's log counts as heard, so the terminal opens the machine for browsing, not for
    // playing a log by itself.
    HXSaveManager::timeCapsules[3] = 4;
    AskFirstOption("Log Terminal", 1);
    const Ref<MenuVadav> machine = Await<MenuVadav>();
    ASSERT_TRUE(machine);
    EXPECT_FALSE(machine->autoPlay);
}

}  // namespace
}  // namespace headlong
