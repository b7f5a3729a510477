/*
 * Runs UserFiles on real files in a temporary folder and checks that a write either replaces the
 * whole file or leaves the old one, whatever goes wrong on the way. The tests stage full disks,
 * links, pipes, moved folders and killed writers through system calls. The folder and the write
 * watcher belong to UserFiles as a whole, so a test that changes them affects the calls that
 * follow.
 */
#include "engine/platform/user_files.hpp"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include "support/engine_test.hpp"

namespace headlong {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

using UserFilesTest = EngineTest;

/// While it lasts, no file can grow beyond a few bytes.
class FullDisk {
public:
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Ignoring it
    // first makes the write fail with an error instead.
    FullDisk() : oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        // Only the soft limit drops. An ordinary process could not raise a lowered hard limit
        // again. The limit covers the whole process, so keep the object's scope short.
        const rlimit tiny{4, oldLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        // The limit is lifted before the handler returns, so no write between the two can end the
        // process.
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    void (*oldHandler)(int);
    rlimit oldLimit{};
};

TEST_F(UserFilesTest, FilesAreWrittenListedRenamedAndDeleted) {
    EXPECT_THAT(UserFiles::List("Album"), testing::IsEmpty());
    UserFiles::Write("Album/b", "a longer first version");
    // Shorter than the first version, so leftover bytes would show. The `s` suffix keeps the text
    // beyond its zero byte.
    UserFiles::Write("Album/b", "x\0y"s);
    UserFiles::Write("Album/c", "");
    UserFiles::Write("Album/Folder/d", "");
    EXPECT_EQ(UserFiles::ReadBytes("Album/b"), "x\0y"s);

    UserFiles::Rename("Album/c", "Album/a");
    // The listing is sorted and leaves out the subfolder.
    EXPECT_THAT(UserFiles::List("Album"), ElementsAre("a", "b"));
    UserFiles::Delete("Album/b");
    // Deleting a file that is already gone is no error.
    UserFiles::Delete("Album/b");
    EXPECT_FALSE(UserFiles::Exists("Album/b"));
    EXPECT_THAT([] { UserFiles::ReadBytes("Album/b"); },
                ThrowsMessage<UserFiles::Error>(HasSubstr("Album/b")));
}

TEST_F(UserFilesTest, AFullDiskIsReportedAndLeavesTheOldFileWhole) {
    UserFiles::Write("slot", "old progress");
    const auto writeToFullDisk = [] {
        // The limit ends with the lambda, so the checks afterwards run on a normal disk.
        const FullDisk full;
        UserFiles::Write("slot", "new progress");
    };
    EXPECT_THAT(writeToFullDisk, ThrowsMessage<UserFiles::Error>(HasSubstr("slot")));
    EXPECT_EQ(UserFiles::ReadBytes("slot"), "old progress");
    // The failed write must not leave its draft behind.
    EXPECT_THAT(UserFiles::List("."), ElementsAre("slot"));
}

TEST_F(UserFilesTest, NoNameLeadsOutOfTheFolder) {
    // With the folder one level down, "../out" would land in the data folder, where the last check
    // looks for it.
    UserFiles::SetFolder(dataFolder.Path() / "inner");
    for (const std::string& name : {"../out"s, "a/../../out"s, (dataFolder.Path() / "out").string(), ""s}) {
        EXPECT_THROW(UserFiles::Write(name, "x"), UserFiles::Error) << name;
    }
    EXPECT_EQ(dataFolder.Read("out"), "");
}

TEST_F(UserFilesTest, OnlyARegularFileWithinTheLimitIsReadAndAnythingElseIsRefusedAtOnce) {
    namespace fs = std::filesystem;
    const fs::path folder = dataFolder.Path();
    // Opening a pipe that has no writer normally blocks, and /dev/zero never ends, so a careless
    // read would hang here instead of failing.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder / "zeros");
    fs::create_directory(folder / "folder");
    // One byte over the limit is refused; the file below of exactly the limit must be read.
    std::filesystem::resize_file(dataFolder.Write("huge", ""), kLargestReadFile + 1);
    dataFolder.Write("largest", std::string(kLargestReadFile, 'x'));
    const std::pair<const char*, const char*> refusals[] = {
        {"pipe", "is not a regular file"},
        {"zeros", "is a link"},
        {"folder", "is a folder"},
        {"huge", "is too large"},
    };
    for (const auto& [name, reason] : refusals) {
        EXPECT_THAT(
            [&] { UserFiles::ReadBytes(name); },
            ThrowsMessage<UserFiles::Error>(AllOf(HasSubstr((folder / name).string()), HasSubstr(reason))));
    }
    EXPECT_EQ(UserFiles::ReadBytes("largest").size(), kLargestReadFile);
}

TEST_F(UserFilesTest, WhateverStandsAtTheDraftsNameIsNeitherFollowedNorWaitedOn) {
    namespace fs = std::filesystem;
    const TemporaryFolder outside;
    const fs::path target = outside.Write("elsewhere", "not ours");
    const fs::path draft = UserFiles::PathOf("slot.tmp");
    // The order matters: the last entry's text is what the slot holds at the end of the test. Each
    // write must also clear the draft's name, or making the next leftover would fail.
    const std::pair<const char*, std::function<void()>> leftovers[] = {
        {"a link to a file outside", [&] { fs::create_symlink(target, draft); }},
        {"a link to nothing", [&] { fs::create_symlink(outside.Path() / "new", draft); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(draft.c_str(), 0644), 0); }},
        {"an old draft", [&] { dataFolder.Write("slot.tmp", "half a save"); }},
    };
    for (const auto& [leftover, make] : leftovers) {
        SCOPED_TRACE(leftover);
        make();
        UserFiles::Write("slot", leftover);
        EXPECT_EQ(UserFiles::ReadBytes("slot"), leftover);
        // symlink_status looks at the link itself; a plain exists would miss a dangling link that
        // was still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(draft)));
    }
    EXPECT_EQ(outside.Read("elsewhere"), "not ours");
    EXPECT_FALSE(fs::exists(outside.Path() / "new"));

    // A folder with something in it cannot simply be replaced, so the write has to fail and keep
    // the slot as it was.
    fs::create_directories(draft / "inside");
    EXPECT_THAT([] { UserFiles::Write("slot", "new"); },
                ThrowsMessage<UserFiles::Error>(HasSubstr(draft.string())));
    EXPECT_EQ(UserFiles::ReadBytes("slot"), "an old draft");
}

TEST_F(UserFilesTest, AFolderMovedAwayDuringAWriteStillGetsTheWholeFile) {
    const TemporaryFolder elsewhere;
    // The folder is moved away in the middle of the write. The remaining steps can no longer find
    // it by its old path, yet must finish the file in it.
    UserFiles::WatchWriteSteps([&](std::string_view step) {
        if (step == "synced")
            std::filesystem::rename(dataFolder.Path() / "Saves", elsewhere.Path() / "Saves");
    });
    EXPECT_NO_THROW(UserFiles::Write("Saves/slot", "progress"));
    // The watcher refers to locals of this test, so it must be removed before they go.
    UserFiles::WatchWriteSteps(nullptr);
    EXPECT_EQ(elsewhere.Read("Saves/slot"), "progress");
    EXPECT_FALSE(std::filesystem::exists(dataFolder.Path() / "Saves"));
}

TEST_F(UserFilesTest, NothingIsWrittenReadOrDeletedThroughALinkBelowTheFolder) {
    namespace fs = std::filesystem;
    const TemporaryFolder outside;
    outside.Write("screen_0.png", "not ours");
    // Links stand at three depths: as the first folder, as a folder further down, and as the file
    // itself.
    fs::create_symlink(outside.Path(), dataFolder.Path() / "album");
    fs::create_directory(dataFolder.Path() / "deep");
    fs::create_symlink(outside.Path(), dataFolder.Path() / "deep" / "down");
    fs::create_symlink(outside.Path() / "screen_0.png", dataFolder.Path() / "photo");

    // The last name would also need a new folder made on the far side of the link.
    for (const std::string_view name :
         {"album/screen_1.png", "deep/down/screen_1.png", "album/new/screen_1.png"}) {
        SCOPED_TRACE(name);
        EXPECT_THAT([&] { UserFiles::Write(name, "x"); },
                    ThrowsMessage<UserFiles::Error>(HasSubstr("is a link")));
    }
    for (const std::string_view name : {"album/screen_0.png", "deep/down/screen_0.png", "photo"}) {
        SCOPED_TRACE(name);
        EXPECT_THAT([&] { UserFiles::ReadBytes(name); },
                    ThrowsMessage<UserFiles::Error>(HasSubstr("is a link")));
    }
    for (const std::string_view name : {"album/screen_0.png", "deep/down/screen_0.png"}) {
        SCOPED_TRACE(name);
        // Exists answers false for a name behind a link, whereas Delete throws.
        EXPECT_FALSE(UserFiles::Exists(name));
        EXPECT_THAT([&] { UserFiles::Delete(name); },
                    ThrowsMessage<UserFiles::Error>(HasSubstr("is a link")));
    }
    EXPECT_THAT(UserFiles::List("album"), testing::IsEmpty());
    EXPECT_THAT(UserFiles::List("."), testing::IsEmpty()) << "a link is no file of ours";
    EXPECT_ANY_THROW(UserFiles::Rename("photo", "album/screen_0.png"));
    // A link that is itself the last part of the name may be deleted, which leaves its target
    // alone.
    UserFiles::Delete("photo");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dataFolder.Path() / "photo")))
        << "the link goes, not its file";

    // The outside folder must still hold its one file, with no new picture or folder beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(outside.Read("screen_0.png"), "not ours");
}

TEST_F(UserFilesTest, AFolderThatCannotBeMadeGivesItsOwnReason) {
    namespace fs = std::filesystem;
    // A name taken by a link to nothing stands for any folder that the system refuses to make: a read-only
    // disk, say. The reason is the refusal, not the absence of the folder that follows from it.
    fs::create_symlink(dataFolder.Path() / "nowhere", dataFolder.Path() / "data");
    UserFiles::SetFolder(dataFolder.Path() / "data");
    EXPECT_THAT([] { UserFiles::Write("1.json", "x"); },
                ThrowsMessage<UserFiles::Error>(
                    AllOf(HasSubstr("data: File exists"), testing::Not(HasSubstr("No such file")))));
    dataFolder.Write("file", "");
    UserFiles::SetFolder(dataFolder.Path());
    // Here a regular file stands where a folder is needed, and the message must name that file.
    EXPECT_THAT([] { UserFiles::Write("file/1.json", "x"); },
                ThrowsMessage<UserFiles::Error>(HasSubstr("file: Not a directory")));
}

TEST_F(UserFilesTest, TextIsReadAsUtf8WhateverItsByteOrderMark) {
    // The same text as UTF-8 without and with a mark, then as UTF-16 in both byte orders, where
    // the emoji takes two units. The `s` suffix keeps the zero bytes. The literal after the UTF-8
    // mark is split because a hex escape would otherwise take in the "a".
    for (const std::string& bytes : {"aé😀"s, "\xef\xbb\xbf"s + "aé😀", "\xff\xfe\x61\0\xe9\0\x3d\xd8\0\xde"s,
                                     "\xfe\xff\0\x61\0\xe9\xd8\x3d\xde\0"s}) {
        dataFolder.Write("text", bytes);
        EXPECT_EQ(UserFiles::ReadText("text"), "aé😀");
    }
}

TEST_F(UserFilesTest, KillingAWriterAtRandomMomentsLeavesOneWholeVersion) {
    // Different letters and lengths, so a cut or mixed file equals neither version.
    const std::string versions[] = {std::string(1 << 18, 'a'), std::string(1 << 17, 'b')};
    UserFiles::Write("Saves/slot", versions[0]);
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            // The child writes both versions in turn until it is killed and never returns into the
            // test.
            for (int i = 1;; ++i) UserFiles::Write("Saves/slot", versions[i % 2]);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 4000));
        // SIGKILL cannot be caught, so the child gets no chance to tidy up.
        kill(child, SIGKILL);
        // Waiting makes sure the child is gone before its file is read.
        waitpid(child, nullptr, 0);
        const std::string found = UserFiles::ReadBytes("Saves/slot");
        ASSERT_TRUE(found == versions[0] || found == versions[1])
            << found.size() << " bytes, round " << round;
        // A draft left by the killed writer must not show up in the listing.
        EXPECT_THAT(UserFiles::List("Saves"), ElementsAre("slot"));
    }
}

}  // namespace
}  // namespace headlong
