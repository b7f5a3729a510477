#include "engine/platform/display.hpp"
#include "engine/platform/user_files.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/ini_file.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;
using SettingsTest = StageTest;

TEST_F(SettingsTest, WildValuesAreClampedOrDefaulted) {
    UserFiles::Write("settings.ini",
                     "Volume SFX = NaN\nVolume Music = 0.25\nInternal Scale = 8\nTarget FPS = 260\n"
                     "Custom Screen Size Width = 99999\nCustom Screen Size Height = -3\nScreen Size = 7\n");
    Save::LoadPrefs();
    Save::SetTargetFPS();
    EXPECT_EQ(Save::volumeSfx, 0.5f);
    EXPECT_EQ(Save::volumeMusic, 0.25f);
    EXPECT_EQ(Save::screenInternalScale, 4);
    EXPECT_EQ(Save::customResWidth, Display::CurrentResolution().width);
    EXPECT_EQ(Save::customResHeight, 1);
    EXPECT_EQ(Save::screenSize, 7);
    EXPECT_EQ(Display::targetFrameRate, 120);
}

TEST_F(SettingsTest, SavingKeepsUnknownKeysAndTheirPlace) {
    UserFiles::Write("settings.ini", "VSync = 1\nMine = yes\n");
    Save::vSync = 0;
    Save::SavePrefs();
    EXPECT_THAT(UserFiles::ReadText("settings.ini"),
                testing::StartsWith("VSync = 0\nMine = yes\nVolume SFX = 0.5\n"));
    EXPECT_EQ(IniFile("settings").count(), 19);
}

TEST_F(SettingsTest, OnlyAnOddWindowSizeBecomesTheCustomOne) {
    Save::SetResolution(1000, 700);
    Save::SetResolution(1920, 1080);
    EXPECT_EQ(Save::screenSize, 3);
    Save::SetResolution(4);
    EXPECT_TRUE(Display::IsFullScreen());
    Save::SetResolution(0);
    EXPECT_EQ(Save::screenSize, 0);
    EXPECT_EQ(Display::Width(), 1000);
    EXPECT_TRUE(HXStage::skipScreenSizeCheck);

    const auto tooWide = Save::CheckAvailableResolution(99999, 360);
    EXPECT_FALSE(tooWide.fits);
    EXPECT_EQ(tooWide.width, Display::CurrentResolution().width);
    EXPECT_TRUE(Save::CheckAvailableResolution(1).fits);
}

TEST_F(SettingsTest, TheFirstManagerStaysAndLaterOnesOnlyRereadTheSettings) {
    UserFiles::Write("global.json", R"({"badges":[0,2]})");
    LoadStage();
    const Ref<Save> first = Save::currentSave;
    ASSERT_TRUE(first);
    EXPECT_EQ(Save::badges[1], 2);
    Save::badges[5] = 1;
    UserFiles::Write("settings.ini", "Show Guide = 0");
    LoadStage();
    EXPECT_EQ(FindAll<Save>().Count(), 1);
    EXPECT_TRUE(first && first == Save::currentSave);
    EXPECT_EQ(Save::showGuide, 0);
    EXPECT_EQ(Save::badges[5], 1);
}

}  // namespace

}  // namespace headlong
