/*
 * Tests the built program from outside, through its command line, exit status, printed output and
 * the files it writes. A fixture gives each test its own temporary folder with a tiny game in it,
 * runs the program there through the shell and reads back what it left. Most tests set up files,
 * run once or more and compare; the last one instead plays a scene inside the test process.
 */
#include <fmt/format.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/display.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::HasSubstr;
using testing::Not;

// SDL draws to memory and OpenAL Soft plays to nowhere, so runs with a window need neither a
// display nor a sound card.
constexpr std::string_view kUnseenWindow = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null";

/// Runs the real program, in a folder of its own that holds a small game under `tiny`.
class ProgramTest : public testing::Test {
protected:
    struct Outcome {
        int status;
        std::string out;
        std::string errors;
    };

    // The bar is 20 wide and moves 300 to the right between keys 0 and 60, so its place in a
    // picture tells how far the animation has run.
    ProgramTest() {
        folder.Write("tiny/parts.yaml", R"(
sprites:
  Bar: {size: [20, 400], outline: 0, svg: '<path d="M-10-200H10V200H-10z" fill="#f00"/>'}
animators:
  Slide: {states: {Slide: {blend: {object.at: {0: [0, 0], 60: [300, 0]}}}}}
)");
        folder.Write("tiny/Scenes/MainMenu.yaml", "[Camera: {}]");
        folder.Write("tiny/Scenes/Slide.yaml",
                     "[Camera: {}, {SpriteRenderer: {sprite: Bar}, Animator: {controller: Slide}}]");
    }

    // The program is looked for beside the test's own executable. Display variables are removed
    // first and `environment` is added after them, so a test can set SDL_VIDEODRIVER again.
    // XDG_DATA_HOME points into the folder, which keeps the run away from the real user's files,
    // and the time limit kills a run that hangs. The shell splits `arguments`, so they may carry
    // quotes of their own, as in `--scene ''`. Each run overwrites `out` and `errors`.
    Outcome Run(std::string_view arguments, std::string_view environment = "") const {
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "headlong";
        const std::string command = fmt::format(
            "cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "
            "XDG_DATA_HOME=\"$PWD/home\" {} timeout -s KILL 120 '{}' {} >out 2>errors",
            folder.Path().string(), environment, program.string(), arguments);
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), folder.Read("out"), folder.Read("errors")};
    }

    /// Returns what it printed.
    std::string Succeed(std::string_view arguments, std::string_view environment = "") const {
        const Outcome outcome = Run(arguments, environment);
        // A failure is recorded but does not end the test, and the output is returned all the
        // same.
        EXPECT_EQ(outcome.status, 0) << arguments << ": " << outcome.errors;
        return outcome.out;
    }

    void ExpectRefusal(std::string_view arguments, std::string_view message,
                       std::string_view environment = "") {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Run(arguments, environment);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.errors, HasSubstr(message));
        // Exactly one line break means that the refusal is a single line, with no further messages
        // around it.
        EXPECT_EQ(std::ranges::count(outcome.errors, '\n'), 1) << outcome.errors;
    }

    // Reads the file of the latest run that was given `--trace trace`. It holds one JSON object to
    // a line, so an index into the result is a frame number counted from 0.
    std::vector<json> Trace() const {
        std::vector<json> lines;
        std::istringstream file(folder.Read("trace"));
        for (std::string line; std::getline(file, line);) lines.push_back(json::parse(line));
        return lines;
    }

    TemporaryFolder folder;
};

TEST_F(ProgramTest, TellsItsOptionsVersionAndScenes) {
    EXPECT_THAT(Succeed("--help"), HasSubstr("--screenshot"));
    EXPECT_EQ(Succeed("--version"), fmt::format("Headlong {}\n", Program::Version()));
    // The whole output is compared, so anything else printed beside the scene names would fail
    // here.
    EXPECT_EQ(Succeed("--content tiny --list-scenes"), "MainMenu\nSlide\n");
}

TEST_F(ProgramTest, OpensOnTheMainMenuAndTracesAndTimesEachFrame) {
    // No scene is named, which is what makes the program open on the main menu.
    const json stats = json::parse(Succeed("--content tiny --headless --frames 3 --trace trace --stats"));
    ASSERT_EQ(Trace().size(), 3u);
    EXPECT_EQ(
        Trace()[2],
        json::parse(
            R"({"frame": 2, "scene": "MainMenu", "paused": false, "player": null, "boss": null, "view": null,
                "warnings": []})"));
    EXPECT_EQ(stats.at("frames"), 3);
    // A headless run draws nothing, so its mean drawing time is exactly 0. The other times depend
    // on the machine and need only be above 0.
    EXPECT_EQ(stats.at("draw_ms_mean"), 0);
    for (const char* time : {"logic_ms_mean", "logic_ms_p99", "load_ms_max"})
        EXPECT_GT(stats.at(time), 0) << time;
}

TEST_F(ProgramTest, TracesTheBossAndWhetherItsWeakPointIsOpen) {
    // Without `--content tiny` the program plays its own game, where the boss scenes are.
    Succeed("--scene Boss_Shellvitate --headless --frames 2 --trace trace");
    const json boss = Trace()[1].at("boss");
    EXPECT_EQ(boss.at("health"), 50);
    ASSERT_EQ(boss.at("weakpoints").size(), 1u);
    EXPECT_EQ(boss.at("weakpoints")[0].at("open"), false) << "shut until its first bite";
    EXPECT_GT(boss.at("weakpoints")[0].at("x"), boss.at("x")) << "the pearl lies towards its face";
}

TEST_F(ProgramTest, TracesARivalsFightAsTheBossWithNoWeakPointsApartFromItself) {
    Succeed("--scene Boss_PlayerBossRerir --headless --frames 2 --trace trace");
    const json rival = Trace()[1].at("boss");
    // Checked with an assertion because a frame without a boss traces null, and looking up a
    // member of null would throw.
    ASSERT_TRUE(rival.is_object());
    EXPECT_GT(rival.at("health"), 0);
    EXPECT_FALSE(rival.at("animation").get<std::string>().empty());
    EXPECT_TRUE(rival.at("weakpoints").empty());
}

TEST_F(ProgramTest, TheScreenshotShowsTheLastFrameAtTheGivenRateWithOrWithoutAWindow) {
    Succeed("--content tiny --scene Slide --fps 30 --frames 10 --screenshot headless.png --headless");
    const Image picture = Image::Decode(folder.Read("headless.png"));
    EXPECT_EQ(picture.Width(), 1280);
    // The bar slides to the right, so red at 840 and black at 815 put its left edge between the
    // two. That pins down how far ten frames at 30 a second have carried it from the middle of the
    // picture, at 640.
    EXPECT_EQ(picture.At(840, 360), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(picture.At(815, 360), (Pixel{0, 0, 0, 255}));

    Succeed("--content tiny --scene Slide --fps 30 --frames 10 --screenshot window.png", kUnseenWindow);
    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two pictures.
    EXPECT_TRUE(folder.Read("window.png") == folder.Read("headless.png"));
}

TEST_F(ProgramTest, AnInputFilePressesKeysOnItsFrames) {
    // The file mixes a comment, an empty line, a Windows line ending and a release listed before
    // its press, all of which must be accepted.
    folder.Write("keys", "# Pause.\n\n101 up Return\r\n100 down Return\n");
    Succeed(
        "--scene PhysicsCourse --character 2 --seed 7 --headless --strict --frames 110 --input keys --trace "
        "trace");
    const std::vector<json> trace = Trace();
    ASSERT_EQ(trace.size(), 110u);
    // The press falls on frame 100, so the frame before it must still run and the one after it
    // must be paused.
    EXPECT_EQ(trace[99].at("paused"), false);
    EXPECT_EQ(trace[101].at("paused"), true);
}

TEST_F(ProgramTest, TakesItsFilesFromTheChosenDataFolderOrElseTheUsers) {
    folder.Write("mine/controls.ini", "Controls.Pause.primary = M\n");
    // Run sets XDG_DATA_HOME to `home`, so this is the user's own data folder when no other is
    // chosen.
    folder.Write("home/headlong/controls.ini", "Controls.Pause.primary = H\n");
    // Tells whether pressing `key` on frame 100 has paused the game by frame 101, which shows
    // whose controls were read.
    const auto pauses = [&](char key, std::string_view options) {
        folder.Write("keys", fmt::format("100 down {}\n", key));
        Succeed(fmt::format("--scene PhysicsCourse --headless --frames 102 --input keys --trace trace {}",
                            options));
        return Trace().at(101).at("paused") == true;
    };
    EXPECT_TRUE(pauses('M', "--data-dir mine"));
    // The chosen folder takes the place of the user's: the binding to H must not work beside the
    // one to M.
    EXPECT_FALSE(pauses('H', "--data-dir mine"));
    EXPECT_TRUE(pauses('H', ""));
}

TEST_F(ProgramTest, AMistakeInContentEndsOnlyAStrictRunOrACheck) {
    // This check must come before the faulty scene is written, as it counts just the two scenes of
    // the fixture.
    EXPECT_THAT(Succeed("--content tiny --check-content"), HasSubstr("2 scenes checked, 0 mistakes"));
    folder.Write("tiny/Scenes/Typo.yaml",
                 "- Camera: {}\n- Camera: {zoom: 2}\n- SpriteRenderer: {sprite: Baz}\n");
    // A plain run plays all its frames in spite of both mistakes.
    EXPECT_EQ(json::parse(Succeed("--content tiny --scene Typo --headless --frames 5 --stats")).at("frames"),
              5);
    for (const char* options : {"--check-content", "--scene Typo --headless --strict"}) {
        const Outcome outcome = Run(fmt::format("--content tiny {}", options));
        EXPECT_EQ(outcome.status, 1) << options;
        // Both mistakes must be reported, each with its own line of the file, so the program may
        // not stop at the first.
        EXPECT_THAT(outcome.errors, testing::ContainsRegex("Typo.yaml:2.*zoom"));
        EXPECT_THAT(outcome.errors, testing::ContainsRegex("Typo.yaml:3.*Baz"));
    }
}

TEST_F(ProgramTest, BadOptionsAndFilesAreRefusedInOneLine) {
    // Opening a pipe normally waits for the other end. Nothing is at the other end of this one, so
    // the cases that name it also show that the program refuses instead of waiting.
    ASSERT_EQ(mkfifo((folder.Path() / "pipe").c_str(), 0644), 0);
    // Each pair holds the options and a text that the refusal must contain. 18446744073709551615
    // is the largest unsigned 64-bit number, and the seed one above it must be refused rather than
    // wrap to 0. /dev/zero would never end if read as an input file, and /dev/full opens but fails
    // on writing. For a folder that does not exist yet, the message names the parent that stands
    // in the way.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"--fast", "--fast"},
        {"--character 5", "--character"},
        {"--fps 0", "--fps"},
        {"--seed many", "--seed"},
        {"--seed -1", "--seed: expected a whole number from 0 to 18446744073709551615, not '-1'"},
        {"--seed 18446744073709551616", "not '18446744073709551616'"},
        {"--scene ''", "--scene: cannot be empty"},
        {"--data-dir /dev/null", "--data-dir: /dev/null is not a folder"},
        {"--data-dir /dev/null/saves", "--data-dir: /dev/null is not a folder"},
        {"--data-dir /proc", "--data-dir: /proc cannot hold files"},
        {"--data-dir /sys/kernel/saves", "--data-dir: /sys/kernel cannot hold files"},
        {"--scene", "--scene"},
        {"--scene Nowhere", "unknown scene 'Nowhere'"},
        {"--scene ../Scenes/Slide", "unknown scene"},
        {"--input absent", "absent"},
        {"--input tiny", "tiny"},
        {"--input /dev/zero", "/dev/zero: is not a regular file"},
        {"--input pipe", "pipe: is not a regular file"},
        {"--trace absent/trace", "absent/trace"},
        {"--trace /dev/full", "/dev/full"},
        {"--trace pipe", "--trace pipe: nothing reads from this pipe"},
        {"--screenshot pipe", "--screenshot pipe: nothing reads from this pipe"},
        {"--screenshot absent/last.png", "absent/last.png"},
        {"--record-audio absent/heard.wav", "absent/heard.wav"},
    };
    for (const auto& [options, message] : cases)
        ExpectRefusal(fmt::format("--content tiny --headless --frames 1 {}", options), message);
    // These stand apart from the table because its common options already give `--content` and
    // `--frames`.
    ExpectRefusal("--content tiny --headless --frames -1", "--frames");
    ExpectRefusal("--headless --content absent", "absent");
    ExpectRefusal("--headless --content ''", "--content: cannot be empty");
    // A folder that exists but holds no game is refused like one that is absent.
    fs::create_directory(folder.Path() / "empty");
    ExpectRefusal("--headless --content empty", "empty");
    ExpectRefusal("--check-content --content empty", "empty");
}

// A pipe is written as a stream to whatever reads it, be it named or the program's own output.
TEST_F(ProgramTest, ThePipeThatAProgramReadsTakesTheTraceAndTheScreenshot) {
    ASSERT_EQ(mkfifo((folder.Path() / "pipe").c_str(), 0644), 0);
    // Run sends the program's output to a file, so a command of its own is needed to put a pipe
    // there.
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "headlong";
    // The reader of the named pipe is waited for, so that all it read is in its file.
    const std::string command = fmt::format(
        "cd '{}' && {{ cat pipe >traced & reader=$!; (timeout -s KILL 60 '{}' --content tiny --scene Slide "
        "--headless --frames 3 --trace pipe --screenshot /dev/stdout; echo $? >status) | cat >shot.png; "
        "wait $reader; }}",
        folder.Path().string(), program.string());
    // This is the status of the last command, the wait for the named pipe's reader. The program's
    // own status would be lost in the pipeline, so the command saves it in a file.
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_EQ(folder.Read("status"), "0\n");
    std::istringstream traced(folder.Read("traced"));
    int lines = 0;
    // The count of lines read so far doubles as the frame number expected on the next one.
    for (std::string line; std::getline(traced, line); ++lines)
        EXPECT_EQ(json::parse(line).at("frame"), lines);
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(Image::Decode(folder.Read("shot.png")).Width(), 1280);
}

TEST_F(ProgramTest, RecordsWhatWouldBeHeardForEachFramesTimeTheSameEachTime) {
    constexpr int kFrames = 100;
    constexpr int kRate = 144;
    folder.Write("tiny/sounds.yaml", "sounds: {Hum: {pitch: [500], length: 1, decay: 0, release: 0}}");
    folder.Write("tiny/Scenes/Hum.yaml", "[{AudioSource: {clip: Hum, loop: true, playOnEnable: true}}]");
    for (const char* file : {"first.wav", "second.wav"}) {
        Succeed(fmt::format("--content tiny --scene Hum --headless --fps {} --frames {} --record-audio {}",
                            kRate, kFrames, file));
    }
    // Two runs with the same options must write the same bytes, so the recording may not depend on
    // how fast the machine is.
    EXPECT_EQ(folder.Read("first.wav"), folder.Read("second.wav"));

    SF_INFO info{};
    SNDFILE* recording = sf_open((folder.Path() / "first.wav").c_str(), SFM_READ, &info);
    ASSERT_TRUE(recording);
    EXPECT_EQ(info.channels, 2);
    // 100 frames at 144 a second last 100 * 44100 / 144 = 30625 samples. One frame is 306.25
    // samples, so the fraction has to be carried on: 306 for each frame would give only 30600.
    EXPECT_EQ(info.frames, std::lround(kFrames * 44100.0 / kRate));
    std::vector<float> heard(info.frames * 2);
    // The count is in single values, not in frames, so it covers both channels: 61250 in all.
    sf_read_float(recording, heard.data(), std::ssize(heard));
    sf_close(recording);
    // Rules out a recording of the right length that holds only silence.
    EXPECT_GT(*std::ranges::max_element(heard), 0.1f);
}

TEST_F(ProgramTest, AMalformedInputFileIsRefusedWithItsLine) {
    for (const char* line :
         {"3 down", "3 press Z", "-1 down Z", "1.5 down Z", "soon down Z", "3 down Zed", "3 up Z Z"}) {
        SCOPED_TRACE(line);
        // The first line is valid and the faulty one comes second, so `keys:2:` shows that the
        // line is really counted.
        folder.Write("keys", fmt::format("0 down Right\n{}\n", line));
        ExpectRefusal("--content tiny --headless --frames 1 --input keys", "keys:2: ");
    }
}

TEST_F(ProgramTest, NeedsAGraphicsDriverOnlyToDraw) {
    // Names a vendor file that does not exist, which leaves EGL with no driver to load.
    constexpr std::string_view kNoDriver = "__EGL_VENDOR_LIBRARY_FILENAMES=absent";
    constexpr std::string_view kMessage = "no usable graphics driver";
    Succeed("--content tiny --scene Slide --frames 2 --headless --strict", kNoDriver);
    // A screenshot needs drawing even in a headless run, so the missing driver now matters, and no
    // picture may be left behind.
    ExpectRefusal("--content tiny --scene Slide --frames 2 --headless --screenshot last.png", kMessage,
                  kNoDriver);
    EXPECT_FALSE(fs::exists(folder.Path() / "last.png"));
    ExpectRefusal("--content tiny --frames 2", kMessage, "SDL_VIDEODRIVER=dummy");
    // With no driver named and the display variables removed by Run, no window can open. Only the
    // status and the message are checked here, not that the errors are a single line.
    const Outcome noDisplay = Run("--content tiny --frames 2");
    EXPECT_EQ(noDisplay.status, 1);
    EXPECT_THAT(noDisplay.errors, HasSubstr(kMessage));
}

// Opened at the front, the game builds what scenes to come can draw in over the front's frames, not its
// first; a scene opened by name builds only its own, as it loads, and a run without a window nothing.
TEST_F(ProgramTest, OnlyTheFrontBuildsTheDrawsOfTheScenesToComeAndAfterItsFirstFrame) {
    constexpr std::string_view kBuiltAhead = "kinds of draw were built for the scenes to come";
    // The notice goes to the error output, so Run is used here, as Succeed returns only what was
    // printed.
    EXPECT_THAT(Run("--content tiny --frames 30", kUnseenWindow).errors, HasSubstr(kBuiltAhead));
    for (const char* arguments : {"--frames 1", "--scene Slide --frames 30", "--frames 30 --headless"}) {
        EXPECT_THAT(Run(fmt::format("--content tiny {}", arguments), kUnseenWindow).errors,
                    Not(HasSubstr(kBuiltAhead)))
            << arguments;
    }
}

TEST_F(ProgramTest, PlaysTheEngineCourseSilentlyWithoutASoundDevice) {
    // OpenAL Soft knows no driver called `absent`, so no device opens, and even a strict run must
    // accept that. The offscreen driver still draws, hence a drawing time above 0.
    const json stats = json::parse(Succeed("--scene EngineCourse --frames 3 --strict --stats",
                                           "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=absent"));
    EXPECT_EQ(stats.at("frames"), 3);
    EXPECT_GT(stats.at("draw_ms_mean"), 0);
}

using EngineCourse = EngineTest;

TEST_F(EngineCourse, PlaysItsMusicAndASoundAtEachTurnOfTheRunner) {
    Load("EngineCourse");
    StepSeconds(4.5f);
    // The order is left open but the number is not: one Dash more or fewer within the 4.5 seconds
    // fails.
    EXPECT_THAT(soundsPlayed, testing::UnorderedElementsAre("Meadow Theme", "Dash", "Dash", "Dash"));
}

}  // namespace
}  // namespace headlong
