/*
 * Checks the settings file format from text to keys and back: what parsing drops or repairs, how
 * typed values are written and read, how groups scope key names, and what happens when the file
 * cannot be opened. Problems are reported in the log, and reading falls back on the caller's
 * default.
 */
#include "game/save/ini_file.hpp"

#include "engine/platform/user_files.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using IniFileTest = EngineTest;

TEST_F(IniFileTest, RewritesUntidyTextInItsOwnFormAndOrder) {
    IniFile file;
    // The second a replaces the value but keeps the first one's place. Lines without a key or an
    // equals sign vanish, a comment survives when a key follows it, and d is split at its first
    // equals sign. The unclosed heading is skipped, so c stays in G, and [] leads back out of the
    // group.
    file.Parse(
        "a=0\r\n=x\nnoise\r;lost\n# kept \n[G]\n b = \" padded\" \n[broken\nc=\n[]\nd = x=y\na = 1\n;last");
    EXPECT_EQ(file.ToString(), "a = 1\n\n[G]\n\n; kept\nb = \" padded\"\nc = \n\n[]\n\nd = x=y\n");
    EXPECT_EQ(logged.Count("Trailing ']' character not found in line: [broken"), 1);
    ASSERT_TRUE(file.Save("copy"));
    EXPECT_EQ(IniFile("copy"), file);

    dataFolder.Write("broken.ini", "a=0\r\n; fine\r\n[broken\nb=1\n");
    IniFile("broken");
    EXPECT_EQ(logged.Count(fmt::format("[broken ({}:3)", UserFiles::PathOf("broken.ini").string())), 1)
        << "a damaged file is named, with the line";
}

TEST_F(IniFileTest, TypedValuesHaveFixedFormsAndFallBackWhenUnreadable) {
    IniFile file;
    const std::vector<std::uint8_t> bytes = {0x0a, 0xff};
    file.SetFloat("f", 1.0f / 3);
    file.SetBool("b", true);
    file.SetByteArray("x", bytes);
    EXPECT_EQ(file.ToString(), "f = 0.3333333\nb = True\nx = 0AFF\n");
    EXPECT_EQ(file.GetByteArray("x", {}), bytes);
    file.Set("n", " +12 ");
    file.Set("b", " fALSE ");
    EXPECT_EQ(file.GetInt("n", 0), 12);
    EXPECT_FALSE(file.GetBool("b", true));

    // The whole text must be a finite number to count: 1x is not read as 1, and 1e999 is too large
    // for a float. An empty text is unreadable too, not zero.
    for (const char* text : {"", "1x", "NaN", "-inf", "1e999", "+-1", "yes"}) {
        SCOPED_TRACE(text);
        file.Set("bad", text);
        EXPECT_EQ(file.GetInt("bad", 7), 7);
        EXPECT_EQ(file.GetFloat("bad", 7), 7);
        EXPECT_FALSE(file.GetBool("bad", false));
        EXPECT_THAT(file.GetByteArray("bad", {7}), ElementsAre(7));
    }
}

TEST_F(IniFileTest, KeysAreRenamedAndRemovedWithinTheirGroup) {
    IniFile file;
    file.Parse("top=0\n[G]\na=1\nb=2\nc=3\n[G/H]\nd=4");
    file.BeginGroup("G");
    // The renamed key replaces the existing a but keeps its own place after b, with its value 3.
    EXPECT_TRUE(file.RenameKey("c", "a"));
    // Inside G the name means G/top, which does not exist.
    EXPECT_FALSE(file.RenameKey("top", "z"));
    EXPECT_THAT(file.keys(), ElementsAre("b", "a", "H/d"));
    file.Remove("b");
    EXPECT_EQ(file.Get("a"), "3");
    EXPECT_EQ(file.Get("H/d"), "4");
    file.Set("x=y", "1");
    EXPECT_EQ(logged.Count("Invalid key name: x=y"), 1);
    file.EndGroup();
    file.EndGroup();
    EXPECT_EQ(logged.Count("Failed to close group."), 1);
    // Outside the group the count covers the whole file: top, G/a and G/H/d.
    EXPECT_EQ(file.count(), 3);
}

TEST_F(IniFileTest, ReadsAFileOfVeryManyKeys) {
    std::string text;
    // With this many lines, searching through the earlier keys for each new one would take about
    // five billion comparisons.
    for (int i = 0; i < 100'000; ++i) text += fmt::format("key{0}={0}\n", i);
    IniFile file;
    file.Parse(text);
    EXPECT_EQ(file.GetInt("key99999", 0), 99'999);
}

TEST_F(IniFileTest, AFolderInTheFilesPlaceIsLoggedAndNotRaised) {
    // A folder under the file's name makes both opening for reading and opening for writing fail.
    std::filesystem::create_directories(UserFiles::PathOf("blocked.ini"));
    EXPECT_FALSE(IniFile("blocked").Save("blocked"));
    EXPECT_EQ(logged.Count("Cannot open file: blocked.ini"), 1);
    EXPECT_EQ(logged.Count("Impossible to save file: blocked.ini"), 1);
}

}  // namespace

}  // namespace headlong
