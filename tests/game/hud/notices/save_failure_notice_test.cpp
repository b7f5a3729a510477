/*
 * Makes saves fail by putting a folder where the draft file would be written, then checks what the
 * notice says and for how long. The map test lets the scene do the saving as it opens; the others
 * call the save functions themselves. A failure is remembered across a scene change, and a later
 * good save of the slot withdraws it. Each test has to clear the folder before it can expect a
 * save to succeed.
 */
#include "game/hud/notices/save_failure_notice.hpp"

#include <filesystem>
#include <functional>

#include "engine/platform/user_files.hpp"
#include "game/input/controls.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/settings.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class SaveFailureNoticeTest : public StageTest {
protected:
    SaveFailureNoticeTest() {
        Save::NewGame(1);
        Save::guardTutorialSeen = true;
        Save::lastMap = 1;
    }

    /// A folder in the way of the slot's draft stands for a full disk.
    static void FillTheDisk() { std::filesystem::create_directories(UserFiles::PathOf("1.json.tmp") / "in"); }
    // The folder holds a subfolder, so a plain remove would fail on it.
    static void FreeTheDisk() { std::filesystem::remove_all(UserFiles::PathOf("1.json.tmp")); }

    // A scene without a notice counts as not showing one.
    bool NoticeShows() {
        const Ref<SaveFailureNotice> notice = FindFirst<SaveFailureNotice>();
        return notice && notice->Shows();
    }
};

TEST_F(SaveFailureNoticeTest, AMapThatCannotSaveAsItOpensSaysSoForAWhile) {
    const std::pair<const char*, HXGameMode> maps[] = {{"AdventureMenu", HXGameMode::ADVENTURE},
                                                       {"ClassicMenu", HXGameMode::CLASSIC}};
    for (const auto& [scene, mode] : maps) {
        SCOPED_TRACE(scene);
        Save::gameMode = mode;
        FillTheDisk();
        Enter(scene);
        Step();
        TakeFaults();
        EXPECT_TRUE(NoticeShows());
        Shoot(fmt::format("save failure on {}", scene));
        FreeTheDisk();
        // The duration is in ticks, 60 to the second. This stops half a second before the end, and
        // the further second below goes half a second past it.
        StepSeconds(FindFirst<SaveFailureNotice>()->duration / 60 - 0.5f);
        EXPECT_TRUE(NoticeShows());
        StepSeconds(1);
        EXPECT_FALSE(NoticeShows());
        Enter(scene);
        Step();
        EXPECT_FALSE(NoticeShows()) << "once saved, nothing is said";
    }
}

TEST_F(SaveFailureNoticeTest, AFailureIsToldInTheNextSceneUnlessASaveHasPutItRight) {
    LoadStage(kHeroOnFloor);
    FillTheDisk();
    EXPECT_FALSE(Save::SaveToFile(1));
    // No tick runs between the failure and the scene change, so the old scene has no chance to
    // show the message.
    Enter("ContinueScreen");
    Step();
    EXPECT_TRUE(NoticeShows()) << "a save made as the scene changes is told in the next";

    Step(600);
    EXPECT_FALSE(Save::SaveToFile(1));
    // Again no tick passes between the failed save and the good one, so the message must be
    // dropped before it is shown.
    FreeTheDisk();
    EXPECT_TRUE(Save::SaveToFile(1));
    Step();
    EXPECT_FALSE(NoticeShows()) << "nothing is lost any more";
}

TEST_F(SaveFailureNoticeTest, SettingsAndBindingsThatCannotBeSavedAreToldOnTheStrip) {
    // Pairs the draft file to block with the save that writes it.
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"settings.ini.tmp", [] { Settings::SavePrefs(); }},
        {"controls.ini.tmp", [] { Controls::save(); }},
    };
    LoadStage(kHeroOnFloor);
    for (const auto& [draft, save] : saves) {
        SCOPED_TRACE(draft);
        std::filesystem::create_directories(UserFiles::PathOf(draft) / "in");
        save();
        Step();
        EXPECT_TRUE(NoticeShows());
        EXPECT_EQ(FindFirst<SaveFailureNotice>()->text->Text(),
                  "Settings could not be saved: the disk is full or cannot be written.");
        Shoot(fmt::format("{} not saved", draft));
        std::filesystem::remove_all(UserFiles::PathOf(draft));
        // Lets the notice run out, so that the next round cannot pass on a message left over from
        // this one.
        Step(FindFirst<SaveFailureNotice>()->duration + 1);
        EXPECT_FALSE(NoticeShows());
    }
    // Slot 0 refuses a save even though no folder is in the way.
    EXPECT_FALSE(Save::SaveToFile(0));
    FillTheDisk();
    // The same notice has just shown the settings message, so its text must be set anew for each
    // failure.
    Save::SaveToFile(1);
    Step();
    EXPECT_EQ(FindFirst<SaveFailureNotice>()->text->Text(),
              "The game could not be saved: the disk is full or cannot be written.")
        << "the game's own words come back";
}

}  // namespace
}  // namespace headlong
