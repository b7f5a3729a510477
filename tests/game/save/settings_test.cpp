/*
 * Checks how settings pass between settings.ini, the static save fields and the display. Tests
 * write the file, call LoadPrefs or load a stage whose manager reads it, and compare the fields.
 * Values from the file are brought into range on reading, because a player can edit the file by
 * hand. Applying them to the display is a separate step, as with SetTargetFPS or SetResolution.
 */
#include <cmath>

#include "engine/platform/display.hpp"
#include "engine/platform/user_files.hpp"
#include "game/runtime/camera/hx_camera.hpp"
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
    EXPECT_EQ(Save::customResHeight, Save::INT32_NativeResolution_Height);
    EXPECT_EQ(Save::screenSize, Save::kFullScreen);
    // Keeping the low eight bits of 260 would give a target of 4 frames per second.
    EXPECT_EQ(Display::targetFrameRate, Display::CurrentResolution().refreshRate) << "not 260's low bits";
}

TEST_F(SettingsTest, EverySettingIsBroughtWithinItsRangeWhenRead) {
    const char* keys[] = {"Volume SFX",
                          "Volume Music",
                          "Volume Voices",
                          "Screen Size",
                          "Custom Screen Size Width",
                          "Custom Screen Size Height",
                          "Internal Scale",
                          "Letterboxing Mode",
                          "Screen Filtering",
                          "Auto Zoom",
                          "Text Animation",
                          "Screenshake Modifier",
                          "BG Effects",
                          "VSync",
                          "Target FPS",
                          "Show Guide",
                          "Hold To Attack",
                          "Button Type"};
    // The two kinds of setting need different texts: 3e38 is still a finite float, and the other
    // value is the largest int. Both are legal to parse, so it is the range that gets tested and
    // not the fallback for unreadable text.
    const auto readAll = [&](std::string_view floatValue, std::string_view intValue) {
        std::string file;
        for (const char* key : keys) {
            const bool isFloat = std::string_view(key).starts_with("Volume") ||
                                 std::string_view(key) == "Internal Scale" ||
                                 std::string_view(key).starts_with("Screenshake");
            file += fmt::format("{} = {}\n", key, isFloat ? floatValue : intValue);
        }
        UserFiles::Write("settings.ini", file);
        Save::LoadPrefs();
    };
    const Resolution monitor = Display::CurrentResolution();

    readAll("3e38", "2147483647");
    // Sums check several settings at once: three volumes at their upper limit of 1 make 3, and
    // five switches at 1 make 5.
    EXPECT_EQ(Save::volumeSfx + Save::volumeMusic + Save::volumeVoices, 3);
    EXPECT_EQ(Save::screenSize, Save::kFullScreen);
    EXPECT_EQ(Save::customResWidth, monitor.width);
    EXPECT_EQ(Save::customResHeight, monitor.height);
    EXPECT_EQ(Save::screenInternalScale, 4);
    EXPECT_EQ(Save::screenLetterboxing, 2);
    EXPECT_EQ(
        Save::screenFiltering + Save::textAnimation + Save::vSync + Save::showGuide + Save::holdToAttack, 5);
    EXPECT_EQ(Save::autoZoom, 3);
    EXPECT_EQ(HXCamera::screenShakeModifier, 1);
    EXPECT_EQ(Save::bgEffects, 2);
    EXPECT_EQ(Save::targetFPS, 255);
    EXPECT_EQ(Save::buttonType, 3);

    // The opposite ends: the smallest int and a huge negative float. Most settings stop at 0, the
    // scale at 1, and the window size returns to the native one.
    readAll("-3e38", "-2147483648");
    EXPECT_EQ(Save::volumeSfx + Save::volumeMusic + Save::volumeVoices, 0);
    EXPECT_EQ(Save::screenSize, 0);
    EXPECT_EQ(Save::customResWidth, Save::INT32_NativeResolution_Width) << "a window of 1 by 1 is no use";
    EXPECT_EQ(Save::customResHeight, Save::INT32_NativeResolution_Height);
    EXPECT_EQ(Save::screenInternalScale, 1);
    EXPECT_EQ(Save::screenLetterboxing + Save::screenFiltering + Save::autoZoom + Save::textAnimation +
                  Save::bgEffects + Save::vSync + Save::targetFPS + Save::showGuide + Save::holdToAttack +
                  Save::buttonType,
              0);
    EXPECT_EQ(HXCamera::screenShakeModifier, 0);
}

TEST_F(SettingsTest, AHugeScreenShakeInTheFileStillShakesTheCameraByAFewPixels) {
    // The file must exist before the stage loads, because the manager reads it then.
    UserFiles::Write("settings.ini", "Screenshake Modifier = 3e38\n");
    LoadStage(kHeroOnFloor);
    const Ref<HXCamera> camera = HXCamera::stageCamera;
    ASSERT_TRUE(camera);
    camera->screenShake = 20;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        const Vec3 at = camera->object->Position();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << frame;
        // The modifier is limited to 1, so a shake of 20 moves the camera by at most 20 in both
        // directions together. Unlimited, 20 times 3e38 would overflow to infinity.
        EXPECT_LE(std::abs(camera->shakeX) + std::abs(camera->shakeY), 20) << frame;
    }
}

TEST_F(SettingsTest, SavingKeepsUnknownKeysAndTheirPlace) {
    // VSync is rewritten where it stands, the unknown key keeps its line, and missing settings
    // follow after it.
    UserFiles::Write("settings.ini", "VSync = 1\nMine = yes\n");
    Save::vSync = 0;
    Save::SavePrefs();
    EXPECT_THAT(UserFiles::ReadText("settings.ini"),
                testing::StartsWith("VSync = 0\nMine = yes\nVolume SFX = 0.5\n"));
    // The 18 known settings and the one unknown key.
    EXPECT_EQ(IniFile("settings").count(), 19);
}

TEST_F(SettingsTest, OnlyAnOddWindowSizeBecomesTheCustomOne) {
    // 1000 by 700 matches no preset and is remembered as the custom size. 1920 by 1080 is preset 3
    // and leaves that memory alone, so going back to index 0 later brings the width of 1000 again.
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
    // A size that does not fit is answered with one that does: the width is cut to the monitor's.
    EXPECT_FALSE(tooWide.fits);
    EXPECT_EQ(tooWide.width, Display::CurrentResolution().width);
    EXPECT_TRUE(Save::CheckAvailableResolution(1).fits);
}

TEST_F(SettingsTest, TheFirstManagerStaysAndLaterOnesOnlyRereadTheSettings) {
    // The first load creates the manager and reads the badges from this file.
    UserFiles::Write("global.json", R"({"badges":[0,2]})");
    LoadStage();
    const Ref<Save> first = Save::currentSave;
    ASSERT_TRUE(first);
    EXPECT_EQ(Save::badges[1], 2);
    // This change exists in memory alone. If the second load read the global file again, the badge
    // would be gone.
    Save::badges[5] = 1;
    UserFiles::Write("settings.ini", "Show Guide = 0");
    LoadStage();
    EXPECT_EQ(FindAll<Save>().Count(), 1);
    // The first operand checks that the old reference still points to a living object, so the
    // manager has survived the stage change.
    EXPECT_TRUE(first && first == Save::currentSave);
    EXPECT_EQ(Save::showGuide, 0);
    EXPECT_EQ(Save::badges[5], 1);
}

}  // namespace

}  // namespace headlong
