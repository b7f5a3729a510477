/*
 * Puts the static state of HXSaveManager through real files in the user folder: numbered slot
 * files, the global badge record and the settings. The fixture fills in a game; a test then saves
 * it or writes a file by hand, loads it, and compares the state, the bytes on disk and the logged
 * lines. Since the state is static and a load replaces it, what was set before a load and what is
 * read after it must be kept apart. The later tests damage files, block them or kill the process
 * in the middle of a write, to show that the old data outlives a failure.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/platform/user_files.hpp"
#include "game/input/controls.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/player_data.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class SlotTest : public EngineTest {
protected:
    // NewGame has to come first, since it clears the totals that the following lines fill in.
    SlotTest() {
        Save::NewGame(1);
        Save::character = HXCharacterID::RERIR;
        Save::totalCores = 12;
        Save::playTime = 1234.5;
        Save::musicTracks[90] = true;
        // An accented letter and quotation marks make the round trip cover both UTF-8 and JSON
        // escaping.
        Save::lastEventScene = "Café \"One\"";
        Save::stageCollectables[3].status = {0, 1, 1};
        Save::npcDialogHistory[7].dialog = {true, false};
        Save::itemSets[2].powerups[1] = HXPowerup::PETAL_ARMOR;
        Save::activeItemSet = 2;
    }
};

// Copies the leading entries into a vector that ElementsAre can match. The array must hold at
// least `count` entries, as the end is reached by plain iterator arithmetic.
template <class T>
std::vector<int> First(const Array<T>& array, int count) {
    return {array.begin(), array.begin() + count};
}

// Builds long JSON lists. Each copy keeps its trailing comma, so the caller adds the last entry:
// Repeated("1,", 3) + "1" gives "1,1,1,1", four entries.
std::string Repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST_F(SlotTest, AGameSurvivesARoundTripWithItsKeysInOrder) {
    ASSERT_TRUE(Save::SaveToFile(1));
    const std::string text = UserFiles::ReadBytes("1.json");
    // The ordered parser keeps keys as they stand in the file; the plain nlohmann::json would sort
    // them and hide a change of order.
    const auto file = nlohmann::ordered_json::parse(text);
    std::string keys;
    for (const auto& field : file.items()) keys += field.key() + ' ';
    EXPECT_EQ(keys,
              "versionID gameMode character totalCrystals totalCores totalGoldGems totalTiks totalShades "
              "totalFlowers timeCapsules musicTracks playTime mapTileReveal timeRecord timeRank "
              "challengeRecord challengeRank stageCollectables inventory itemSlotExpansionLevel "
              "potionSlotExpansionLevel lastMap lastMapLocation lastEventScene storyFlag npcFlag "
              "npcDialogHistory arenaUnlock galleryUnlock itemSets activeItemSet assistGuard assistKnockback "
              "assistRevive assistContinue guardTutorialSeen fileDateYear fileDateMonth fileDateDay "
              "fileDateHour fileDateMinute fileDateSecond ");
    // The armor put into place 1 of set 2 is written as its number, 41, and the unused places are
    // written as zeros, so that lists have their full length on disk.
    EXPECT_THAT(text, testing::HasSubstr(R"({"powerups":[0,41,0,0],"activePotions":[0,0,0,0,0,0,0,0,0]})"));
    EXPECT_THAT(text, testing::HasSubstr(R"({"length":1,"status":[0,1,1]})"));
    EXPECT_THAT(text, testing::HasSubstr(R"({"dialog":[true,false]})"));

    // Changed only after slot 1 was written. NewGame keeps this assist setting while it clears the
    // totals, and the load below has to bring back the value in the file.
    Save::assistGuard = 1;
    Save::NewGame(2);
    EXPECT_EQ(Save::totalCores, 0);
    EXPECT_EQ(Save::assistGuard, 1);
    Save::lastBadgeObtained = 9;
    ASSERT_TRUE(Save::LoadFromFile(1));
    // Comparing the whole text covers each field that is written, without a line for each.
    EXPECT_EQ(Save::game.ToJson(), text);
    EXPECT_EQ(Save::totalCores, 12);
    // Loading slot 1 takes over its contents but leaves slot 2, chosen by NewGame, as the current
    // one.
    EXPECT_EQ(Save::fileSlot, 2);
    // This value is not among the keys of the file, so the load has to clear it, or the 9 of the
    // previous game would show in the loaded one.
    EXPECT_EQ(Save::lastBadgeObtained, 0);
    EXPECT_TRUE(Save::DeleteFile(1));
    // The result tells whether there was a file to delete, so a second call returns false.
    EXPECT_FALSE(Save::DeleteFile(1));
}

TEST_F(SlotTest, WhatIsWrittenDependsOnSlotModeAndVersion) {
    using enum HXGameMode;
    // The slot and the global record are decided separately. DEMO mode in a demo build writes
    // neither, in a normal build only the global record; CLASSIC writes both even in a demo build,
    // but with version 0 only the global record.
    const struct {
        int slot;
        HXGameMode mode;
        float version;
        bool demoBuild, writesSlot, writesGlobal;
    } cases[] = {
        {0, ADVENTURE, 1, false, false, false}, {1, CINEMATIC, 1, false, false, false},
        {1, DEMO, 1, true, false, false},       {1, DEMO, 1, false, true, false},
        {1, CLASSIC, 0, false, false, true},    {1, CLASSIC, 1, true, true, true},
    };
    for (const auto& row : cases) {
        // The difference of the two pointers is the index of the row, which names it in a failure.
        SCOPED_TRACE(&row - cases);
        // Both files must be gone before each row, or one left by an earlier row would pass for
        // one written now.
        Save::DeleteFile(row.slot);
        UserFiles::Delete("global.json");
        Save::gameMode = row.mode;
        Save::versionID = row.version;
        Save::demoMode = row.demoBuild;
        // A save counts as successful only if both files were written; a row that writes the
        // global record alone expects false.
        EXPECT_EQ(Save::SaveToFile(row.slot), row.writesSlot && row.writesGlobal);
        EXPECT_EQ(Save::FileExists(row.slot), row.writesSlot);
        EXPECT_EQ(UserFiles::Exists("global.json"), row.writesGlobal);
    }
}

TEST_F(SlotTest, ShortArraysAreWidenedAndLongOnesCut) {
    // The track list has 99 + 1 = 100 entries and is cut to 91, while the single time record is
    // widened to 40.
    UserFiles::Write("1.json",
                     R"({"versionID":1,"gameMode":2,"timeRecord":[5],"inventory":null,"activeItemSet":3,)"
                     R"("itemSets":[{"powerups":[7]}],"stageCollectables":[{"status":[]}],"musicTracks":[)" +
                         Repeated("true,", 99) + "true]}");
    ASSERT_TRUE(Save::LoadFromFile(1));
    EXPECT_EQ(Save::timeRecord[0], 5);
    EXPECT_EQ(Save::timeRecord.Count(), 40);
    // A list given as null ends up at full size, just like one that is too short.
    EXPECT_EQ(Save::inventory.Count(), 50);
    EXPECT_EQ(Save::itemSets[0].powerups.Count(), 4);
    // The file asks for set 3 but lists only set 0, so the set worn here is one that the widening
    // added, and it needs its nine potion places too.
    EXPECT_EQ(Save::WornSet().activePotions.Count(), 9);
    EXPECT_EQ(Save::stageCollectables.Count(), 40);
    EXPECT_EQ(Save::stageCollectables[0].status.Count(), 1);
    EXPECT_EQ(Save::musicTracks.Count(), 91);
}

// A value that fits its type but lies beyond the game's limits does not refuse the file. It is
// lowered to the limit, or the list cut or renewed, and one warning tells of it by field.
TEST_F(SlotTest, ValuesBeyondTheGamesTablesAreSetRightByFieldInOneWarningAndSavedSo) {
    const std::string path = UserFiles::PathOf("3.json").string();
    const struct {
        std::string field;
        const char* said;
        std::function<void()> holds;
    } cases[] = {
        {R"("timeCapsules":[5,255,4])", "'timeCapsules' has 2 values above 4, taken as 4",
         [] { EXPECT_THAT(First(Save::timeCapsules, 3), testing::ElementsAre(4, 4, 4)); }},
        {R"("timeCapsules":[)" + Repeated("1,", 999'999) + "1]",
         "'timeCapsules' has 1000000 entries, of which the first 13 are kept",
         [] { EXPECT_EQ(Save::TotalLogs(), 13); }},
        {R"("musicTracks":[)" + Repeated("true,", 199'999) + "true]",
         "'musicTracks' has 200000 entries, of which the first 91 are kept",
         [] { EXPECT_EQ(Save::musicTracks.Count(), 91); }},
        {R"("storyFlag":[)" + Repeated("9,", 99'999) + "9]", "'storyFlag' has 100000 entries",
         [] { EXPECT_EQ(Save::storyFlag.Count(), 52); }},
        {R"("npcFlag":[0,255,1])", "'npcFlag' has 1 value above 1, taken as 1",
         [] { EXPECT_THAT(First(Save::npcFlag, 3), testing::ElementsAre(0, 1, 1)); }},
        {R"("itemSlotExpansionLevel":9)", "'itemSlotExpansionLevel' is 9, above 2, and is taken as 2",
         [] { EXPECT_EQ(Save::itemSlotExpansionLevel, 2); }},
        {R"("timeRank":[6])", "'timeRank' has 1 value above 5", [] { EXPECT_EQ(Save::timeRank[0], 5); }},
        {R"("timeCapsules":[])", "'timeCapsules' is empty, and is taken as new",
         [] { EXPECT_EQ(Save::timeCapsules.Count(), 13); }},
        {R"("musicTracks":null)", "'musicTracks' is null, and is taken as new",
         [] { EXPECT_EQ(Save::musicTracks.Count(), 91); }},
        {R"("stageCollectables":[{"status":[]}])", "'stageCollectables[0].status' is empty",
         [] { EXPECT_EQ(Save::stageCollectables[0].status.Count(), 1); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.said);
        // A new capture for each row, so that the count below sees only the lines of this load.
        const log::Capture lines;
        // Version and mode make the slot acceptable, which leaves the row's field as the one thing
        // to warn about. Keys that are absent must raise no warning, or the count of one line
        // would fail.
        UserFiles::Write("3.json", R"({"versionID":1,"gameMode":1,)" + row.field + "}");
        ASSERT_TRUE(Save::LoadFromFile(3));
        row.holds();
        ASSERT_EQ(lines.lines.size(), 1u) << "one message for the file";
        EXPECT_THAT(lines.lines[0].message, testing::StartsWith(path + ": "));
        EXPECT_THAT(lines.lines[0].message, testing::HasSubstr(row.said));
        // The warning sums up by field, so even a list of a million entries gives a short line.
        EXPECT_LT(lines.lines[0].message.size(), 400u);

        ASSERT_TRUE(Save::SaveToFile(3));
        // Collects the corrections of a second reading. It stays empty only if the save wrote the
        // corrected values and not those that were loaded.
        SetRight again;
        PlayerData::FromJson(UserFiles::ReadText("3.json"), again);
        EXPECT_TRUE(again.Empty()) << "saved as it was set right: " << again.ToString();
    }
}

TEST_F(SlotTest, BadgesBeyondAnnouncedAreTakenAsAnnouncedAndTheRecordKeepsItsSize) {
    // The list has 4 + 200 + 1 = 205 entries. The 3 at its end is also above the limit of 2 but
    // lies beyond the 99 that are kept, so the warning counts one value, the 255.
    UserFiles::Write("global.json", R"({"badges":[0,1,2,255,)" + Repeated("1,", 200) + "3]}");
    const log::Capture lines;
    ASSERT_TRUE(Save::LoadGlobalData());
    EXPECT_THAT(First(Save::badges, 4), testing::ElementsAre(0, 1, 2, 2))
        << "2 is a badge whose notice was shown";
    EXPECT_EQ(Save::badges.Count(), Save::MAX_BADGES);
    ASSERT_EQ(lines.lines.size(), 1u);
    EXPECT_THAT(lines.lines[0].message,
                testing::HasSubstr("'badges' has 205 entries, of which the first 99 are kept; "
                                   "'badges' has 1 value above 2, taken as 2"));
}

// Unlike a value that is merely above a limit, one of the wrong type or too large for its field
// refuses the whole file. The message gives the path down to the entry, with indices from 0.
TEST_F(SlotTest, AValueThatDoesNotFitIsRefusedByItsField) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("guardTutorialSeen":3)", "'guardTutorialSeen': "},
        {R"("lastMap":"two")", "'lastMap': expected a number"},
        {R"("itemSets":[{},{"powerups":[1,"x"]}])", "'itemSets[1].powerups[1]': expected a number"},
        {R"("npcDialogHistory":[{"dialog":[true,7]}])", "'npcDialogHistory[0].dialog[1]': "},
        {R"("inventory":[256])", "'inventory[0]': a number is out of range"},
    };
    for (const auto& [field, said] : cases) {
        SCOPED_TRACE(field);
        UserFiles::Write("3.json", R"({"versionID":1,"gameMode":1,)" + field + "}");
        EXPECT_FALSE(Save::LoadFromFile(3));
        EXPECT_EQ(logged.Count(fmt::format("Message: {}: {}", UserFiles::PathOf("3.json").string(), said)),
                  1);
    }
}

TEST_F(SlotTest, ABadFileIsReportedAndChangesNothing) {
    const std::string before = Save::game.ToJson();
    // The 5 cores differ from the fixture's 12 and stand before the bad field, so a loader that
    // changed the game while still reading would be caught.
    const auto slotWith = [](const std::string& field) {
        return R"({"versionID":1,"gameMode":1,"totalCores":5,)" + field + "}";
    };
    // Each pair ends in a comma; the table closes the object with one more pair.
    std::string manyKeys = "{";
    for (int i = 0; i < 100'000; ++i) manyKeys += fmt::format(R"("{}":0,)", i);
    // Besides wrong kinds, modes and versions, the table has files that are sound JSON but
    // excessive: brackets nested 100,000 deep, 100,000 objects in a list, as many keys, and a
    // valid game followed by 8 MiB of spaces, where only the size can be the reason to refuse.
    const std::string files[] = {
        "",
        "null",
        "[]",
        "{}",
        R"({"badges":[1]})",
        before.substr(0, before.size() / 2),
        slotWith(R"("character":5)"),
        R"({"versionID":1,"gameMode":-1})",
        R"({"versionID":1,"gameMode":0})",
        R"({"versionID":1,"gameMode":3})",
        R"({"versionID":1,"gameMode":7})",
        slotWith(R"("activeItemSet":4)"),
        slotWith(R"("inventory":[256])"),
        slotWith(R"("lastMap":1.5)"),
        slotWith(R"("lastMap":"two")"),
        slotWith(R"("itemSets":[3])"),
        slotWith(R"("playTime":1e999)"),
        slotWith(R"("x":)" + Repeated("[", 100'000) + Repeated("]", 100'000)),
        before + std::string(8 << 20, ' '),
        "[" + Repeated("{},", 100'000) + "0]",
        manyKeys + R"("x":0})",
        R"({"versionID":0,"gameMode":1})",
        R"({"versionID":-1,"gameMode":1})",
    };
    // The log runs on through the loop, so the expected count rises by one with each file: after
    // the third, both counts must be 3.
    int failures = 0;
    for (const std::string& file : files) {
        // Cut to 70 characters, because some of these files are megabytes long.
        SCOPED_TRACE(file.substr(0, 70));
        UserFiles::Write("3.json", file);
        EXPECT_FALSE(Save::LoadFromFile(3));
        EXPECT_EQ(logged.Count("has been caught when loading savefile 3 data!"), ++failures);
        EXPECT_EQ(logged.Count(fmt::format("Message: {}: ", UserFiles::PathOf("3.json").string())), failures);
        EXPECT_EQ(Save::game.ToJson(), before);
    }
}

TEST_F(SlotTest, PipesInPlaceOfTheFilesAreRefusedAtOnceByName) {
    // Opening a pipe for reading normally waits until someone opens it for writing. Without a
    // check of the file type, these loads would hang instead of failing.
    for (const char* name : {"1.json", "global.json", "settings.ini", "controls.ini"})
        ASSERT_EQ(mkfifo(UserFiles::PathOf(name).c_str(), 0644), 0) << name;
    Save::totalCores = 7;
    EXPECT_FALSE(Save::LoadFromFile(1));
    EXPECT_FALSE(Save::LoadGlobalData());
    Save::LoadPrefs();
    Controls::load();
    EXPECT_EQ(Save::totalCores, 7);
    for (const char* name : {"1.json", "global.json", "settings.ini", "controls.ini"})
        EXPECT_GE(logged.Count(fmt::format("{}: is not a regular file", UserFiles::PathOf(name).string())), 1)
            << name;
}

TEST_F(SlotTest, AFailedSaveLeavesTheOldFileWhole) {
    ASSERT_TRUE(Save::SaveToFile(1));
    const std::string before = UserFiles::ReadBytes("1.json");
    // A folder with the name of the draft makes it impossible to open the draft for writing, so
    // the save fails before it touches the slot itself.
    std::filesystem::create_directories(UserFiles::PathOf("1.json.tmp"));
    Save::totalCores = 99;
    EXPECT_FALSE(Save::SaveToFile(1));
    EXPECT_EQ(logged.Count("when saving data into savefile 1!"), 1);
    EXPECT_EQ(UserFiles::ReadBytes("1.json"), before);
}

TEST_F(SlotTest, EveryUnreadableGlobalRecordIsKeptAside) {
    const std::string damaged[] = {R"({"badges":[1,1)", R"({"badges":"all"})", "\0"};
    for (const std::string& record : damaged) {
        UserFiles::Write("global.json", record);
        EXPECT_FALSE(Save::LoadGlobalData());
        // A change made after the failed load, to show that the save writes a new record in place
        // of the damaged one.
        Save::badges[0] = 2;
        ASSERT_TRUE(Save::SaveToFile(1));
        // The second save finds a sound record and must not set that aside as well; otherwise it
        // would take the name global.json.bad.2, which belongs to the next damaged one.
        ASSERT_TRUE(Save::SaveToFile(1));
    }
    EXPECT_EQ(logged.Count("when loading global data!"), 3);
    EXPECT_EQ(logged.Count(fmt::format("Message: {}: ", UserFiles::PathOf("global.json").string())), 3);
    EXPECT_EQ(UserFiles::ReadBytes("global.json.bad"), damaged[0]);
    EXPECT_EQ(UserFiles::ReadBytes("global.json.bad.2"), damaged[1]);
    EXPECT_EQ(UserFiles::ReadBytes("global.json.bad.3"), damaged[2]);
    // One 2 and 98 zeros make the 99 badges of a full record.
    EXPECT_EQ(UserFiles::ReadBytes("global.json"), R"({"badges":[2)" + Repeated(",0", 98) + "]}");
}

TEST_F(SlotTest, MutatedFilesLeaveAGameThatCanBePlayed) {
    Save::SaveToFile(1);
    Save::SavePrefs();
    // Characters that mean something in JSON, in numbers or in the settings file, and one byte
    // that is never valid in UTF-8.
    constexpr std::string_view kBytes = "0123456789-e.,:[]{}\"=\n\xff";
    // The fixed seed gives the same mutations on each run, so a failure can be repeated.
    std::mt19937 random(1);
    int slotsLoaded = 0;
    for (const char* name : {"1.json", "global.json", "settings.ini"}) {
        const std::string sound = UserFiles::ReadBytes(name);
        for (int round = 0; round < 200; ++round) {
            std::string text = sound;
            const size_t at = random() % text.size();
            // From 0 to 3 characters give way to a single one: 0 inserts, 1 replaces, and 2 or 3
            // shorten the text.
            const size_t cut = random() % 4;
            text.replace(at, cut, 1, kBytes[random() % kBytes.size()]);
            // The unnamed stream is closed at the end of this statement, so the whole text is in
            // the file before it is loaded.
            std::ofstream(UserFiles::PathOf(name), std::ios::binary) << text;

            if (name == std::string_view("1.json")) slotsLoaded += Save::LoadFromFile(1);
            Save::LoadGlobalData();
            Save::LoadPrefs();
            Save::SanitizeItemSets();
            Save::GameClearBadgeCheck();
            // A mutated file may load or be refused; either way the worn set, the badges and the
            // scale must stay within the bounds that the game relies on.
            ASSERT_GE(Save::WornSet().powerups.Count(), 4) << text;
            ASSERT_GE(Save::badges.Count(), Save::MAX_BADGES) << text;
            ASSERT_TRUE(Save::screenInternalScale >= 1 && Save::screenInternalScale <= 4) << text;
        }
    }
    // Without this, the test would also pass if each mutated slot were refused and no changed
    // value ever got into the game.
    EXPECT_GT(slotsLoaded, 0);
}

/// Runs `work` in a child process that stops dead, as if killed, at the `stop`th step of a file write, and
/// returns whether the work finished first.
bool FinishesBeforeStep(int stop, const std::function<void()>& work) {
    // The child works on a copy of the memory, so whatever it changes there is lost to the parent;
    // only its files remain.
    const pid_t child = fork();
    if (child == 0) {
        int steps = 0;
        UserFiles::WatchWriteSteps([&](std::string_view) {
            // Steps count from 0, so a `stop` of 0 dies at the first. _exit runs no destructors
            // and flushes no buffers, which is as near to a kill as the process can come by
            // itself.
            if (steps++ == stop) _exit(1);
        });
        work();
        // The child must end here and not return, or it would run the rest of the tests a second
        // time.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status, and counts as not having finished.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SlotTest, ASaveCutShortAtAnyStepLeavesTheOldSlotOrTheNewAndNoDraftInSight) {
    Save::badges[3] = 1;
    ASSERT_TRUE(Save::SaveToFile(1));
    const std::string oldSlot = UserFiles::ReadBytes("1.json");
    const std::string oldBadges = UserFiles::ReadBytes("global.json");
    // Set in the parent before the fork, so each child starts with the new values while the disk
    // holds the old.
    Save::totalCores = 77;
    Save::badges[4] = 1;
    const auto save = [] { Save::SaveToFile(1); };

    int stop = 0;
    // Cuts the save one step later each time until it runs through. With ten steps, stops 0 to 9
    // kill it and stop 10 lets it finish; the last increment then makes 11.
    for (bool finished = false; !finished; ++stop) {
        SCOPED_TRACE(stop);
        // Both files go back to the old state, since the previous child may have replaced one of
        // them before it died.
        UserFiles::Write("1.json", oldSlot);
        UserFiles::Write("global.json", oldBadges);
        finished = FinishesBeforeStep(stop, save);
        const std::string slot = UserFiles::ReadBytes("1.json");
        const std::string badges = UserFiles::ReadBytes("global.json");
        // Slot and badges are judged separately: a cut between the two writes may leave a new slot
        // beside old badges, but neither file may be a mixture.
        EXPECT_TRUE(slot == oldSlot || PlayerData::FromJson(slot).totalCores == 77);
        EXPECT_TRUE(badges == oldBadges || GlobalData::FromJson(badges).badges[4] == 1);
        EXPECT_THAT(UserFiles::List("."), testing::ElementsAre("1.json", "global.json"));
    }
    EXPECT_EQ(stop, 2 * 5 + 1) << "each of the two files is opened, written, synced, renamed and recorded";
    EXPECT_EQ(PlayerData::FromJson(UserFiles::ReadBytes("1.json")).totalCores, 77);
    Save::totalCores = 78;
    EXPECT_TRUE(Save::SaveToFile(1)) << "a draft left behind is no hindrance";
}

}  // namespace

}  // namespace headlong
