/*
 * Checks how named actions and axes read their inputs, how bindings are registered, saved and
 * loaded through controls.ini, and how a player's next input is captured for rebinding. Tests feed
 * raw input, run a step so that it takes effect, and then ask the router. Those about the file
 * write it before the buttons are first used or before an explicit load, because the bindings take
 * their contents at that point. Log lines are counted as closely as values, since a bad entry must
 * be reported once and leave the rest working.
 */
#include "game/input/controls.hpp"

#include <fstream>
#include <random>

#include "engine/input/input.hpp"
#include "engine/platform/user_files.hpp"
#include "engine/scene/time.hpp"
#include "game/save/ini_file.hpp"
#include "game/save/settings.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using Bindings = EngineTest;

// The slots come in the order in which the file names them: primary, secondary, third. An unbound
// slot still holds an item, which reads "None".
std::vector<std::string> Texts(const KeyMapping& binding) {
    return {binding.Item(0)->ToString(), binding.Item(1)->ToString(), binding.Item(2)->ToString()};
}

std::string Captured(bool ignoreMouseMovement = true, bool useModifiers = false) {
    // A null input means that nothing was captured, and it becomes an empty text here.
    const SharedInput input = BindingRouter::currentInput(ignoreMouseMovement, useModifiers);
    return input ? input->ToString() : "";
}

TEST_F(Bindings, AKeyGoesDownIsHeldAndComesUp) {
    const auto state = [] {
        const KeyMapping& jump = Controls::buttons.jump;
        return std::vector{BindingRouter::GetButtonDown(jump), BindingRouter::GetButton(jump),
                           BindingRouter::GetButtonUp(jump)};
    };
    Hold(KeyCode::Z);
    Step();
    EXPECT_THAT(state(), ElementsAre(true, true, false));
    Step();
    EXPECT_THAT(state(), ElementsAre(false, true, false));
    Release(KeyCode::Z);
    Step();
    EXPECT_THAT(state(), ElementsAre(false, false, true));
}

TEST_F(Bindings, TheInputThatWinsDecidesTheValueAndThePrompts) {
    Input::Feed::PadAxis(1, 1, 0.6f);
    Hold(KeyCode::D);
    Step();
    EXPECT_EQ(BindingRouter::GetAxis(Controls::axes.horizontal), 0.6f);
    EXPECT_EQ(Controls::buttons.jump->lastInputDevice().ToString(), "Joystick Button 2");

    // An on-screen button presses its action but does not count as a change of device, so the
    // prompts stay with the joystick.
    Controls::SetMobileButton(MobileInputButton::Guard, true);
    EXPECT_TRUE(BindingRouter::GetButton("Guard"));
    EXPECT_EQ(BindingRouter::lastInputDevice, InputDevice::Joystick);

    Hold(KeyCode::LeftArrow);
    Step();
    // The arrow pulls a full 1 to the left against the stick's 0.6 to the right: 0.6 - 1 = -0.4.
    // The prompt for jumping follows the newest device and names a key again.
    EXPECT_FLOAT_EQ(BindingRouter::GetAxis(Controls::axes.horizontal), -0.4f);
    EXPECT_EQ(Controls::buttons.jump->lastInputDevice().ToString(), "Z");
}

TEST_F(Bindings, AnAxisIsSmoothedInRealTime) {
    // Game time almost stands still, so a smoothed value that followed it would hardly move in one
    // step.
    Time::timeScale = 0.0001f;
    Hold(KeyCode::UpArrow);
    Hold(KeyCode::RightArrow);
    Step();
    EXPECT_EQ(BindingRouter::GetAxis("Vertical"), 1);
    BindingRouter::SetSmoothCoefficient(5);
    // One step is 1/60 of a real second, and a coefficient of 5 moves the axis by 5/60 of the way
    // from 0 to 1. The vertical axis above was read before smoothing was set and jumped straight
    // to 1.
    EXPECT_FLOAT_EQ(BindingRouter::GetAxis("Horizontal"), 5.0f / 60);
}

TEST_F(Bindings, RegisteringAgainChangesTheSameBindingInItsPlace) {
    KeyMapping& jump = BindingRouter::setKey("Jump", MouseButton::Right);
    // The old object is changed rather than replaced, so references held in Controls::buttons and
    // the place in the list stay good. Slots that are not given become "None".
    EXPECT_EQ(&jump, &*Controls::buttons.jump);
    EXPECT_EQ(&jump, BindingRouter::getKeysList()[4]);
    EXPECT_THAT(Texts(jump), ElementsAre("Mouse Button 2", "None", "None"));
    // Key codes count mouse buttons from 0 and the written form counts from 1, so Mouse1 is "Mouse
    // Button 2".
    Tap(KeyCode::Mouse1);
    EXPECT_TRUE(BindingRouter::GetButton(jump));
}

TEST_F(Bindings, UnknownNamesAreLoggedAndHarmless) {
    EXPECT_FALSE(BindingRouter::GetButton("Dance"));
    EXPECT_EQ(BindingRouter::setAxis("Spin", "Back", "Forth"), nullptr);
    EXPECT_EQ(logged.Count("Key \"Dance\" not found"), 1);
    EXPECT_EQ(logged.Count("Negative key \"Back\" not found for axis Spin"), 1);
    // The negative key is looked up first and its failure ends the call, so nothing is said of the
    // positive one.
    EXPECT_EQ(logged.Count("Positive key"), 0);
}

TEST_F(Bindings, SavingWritesEverySlotInOrder) {
    Controls::save();
    const std::string text = UserFiles::ReadText("controls.ini");
    EXPECT_THAT(text, testing::StartsWith("Controls.Up.primary = Up\n"
                                          "Controls.Up.secondary = Joystick Axis 2 (-)\n"
                                          "Controls.Up.third = W\n"));
    EXPECT_THAT(text, testing::EndsWith("Controls.Pause.secondary = Joystick Button 10\n"
                                        "Controls.Pause.third = None\n"));
    // Nine actions with three slots each make 27 entries; empty slots are written too, as "None".
    EXPECT_EQ(IniFile("controls").count(), 27);
}

TEST_F(Bindings, TheFileOverridesTheDefaultsAndKeepsWhatElseItHolds) {
    UserFiles::Write("controls.ini",
                     "; mine\nColour = red\nControls.Jump.primary = Space\nControls.Jump.secondary =\n"
                     "Controls.Attack.primary = Banana\n");
    // No load is called: the file is in place before this test first uses the buttons. An empty
    // value keeps the default, here Joystick Button 2, while an unreadable one such as "Banana"
    // unbinds its slot and leaves the action's other slots alone.
    EXPECT_THAT(Texts(Controls::buttons.jump), ElementsAre("Space", "Joystick Button 2", "None"));
    EXPECT_THAT(Texts(Controls::buttons.attack), ElementsAre("None", "Joystick Button 1", "None"));
    EXPECT_EQ(
        logged.Count(fmt::format("{}:5: Attack (primary): \"Banana\" is no key, button or axis, so it is "
                                 "left unbound",
                                 UserFiles::PathOf("controls.ini").string())),
        1);
    Controls::save();
    // Saving changes the values of known keys where they stand, so comments, foreign keys and the
    // order of lines survive.
    EXPECT_THAT(UserFiles::ReadText("controls.ini"),
                testing::StartsWith("; mine\nColour = red\nControls.Jump.primary = Space\n"));
}

TEST_F(Bindings, EveryBadBindingIsNamedOnceByLineAndActionAndNoneIsWrittenBack) {
    const std::string path = UserFiles::PathOf("controls.ini").string();
    std::string longest;
    // 5000 times five bytes and the six of "Banana" make the 25006 bytes in the message, which
    // quotes just the first 40 of them.
    for (int i = 0; i < 5000; ++i) longest += "Ctrl+";
    longest += "Banana";
    // Set up before the file exists, so that its bad lines are first read by the load inside the
    // log capture below.
    Controls::init();
    UserFiles::Write("controls.ini",
                     "Controls.Jump.primary = 2000000000\n"
                     "Controls.Jump.secondary = -1\n"
                     "Controls.Attack.primary = Ctrl+Alt+Del\n"
                     "Controls.Fly.primary = F\n"
                     "Controls.Guard.primary =\n"
                     "Controls.Special.primary = " +
                         longest +
                         "\n"
                         "Controls.Special.secondary = Banana\n");
    const struct {
        const char* said;
    } lines[] = {
        {":1: Jump (primary): \"2000000000\" is no key, button or axis, so it is left unbound"},
        {":2: Jump (secondary): \"-1\" is no key, button or axis"},
        {":3: Attack (primary): \"Ctrl+Alt+Del\" is kept by the system and never reaches the game"},
        {":4: \"Controls.Fly.primary\" names no action"},
        {":5: Guard (primary): no input is given, so it keeps Space"},
        {":6: Special (primary): \"Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+...\" (25006 bytes) is no key"},
        {":7: Special (secondary): \"Banana\" is no key"},
    };
    const log::Capture logs;
    Controls::load();
    // Together with the loop below this proves that each bad line is reported once and that
    // nothing else is logged.
    EXPECT_EQ(logs.lines.size(), std::size(lines)) << "one line for each, and no other";
    for (const auto& line : lines) EXPECT_EQ(logs.Count(path + line.said), 1) << line.said;
    // A message must stay short however long the value in the file is.
    for (const log::Capture::Line& line : logs.lines) EXPECT_LT(line.message.size(), 300u);
    EXPECT_THAT(Texts(Controls::buttons.jump), ElementsAre("None", "None", "None"));
    EXPECT_THAT(Texts(Controls::buttons.guard), ElementsAre("Space", "Joystick Button 4", "None"));

    Controls::save();
    EXPECT_EQ(logs.Count("Failed to convert"), 0);
    const std::string written = UserFiles::ReadText("controls.ini");
    EXPECT_THAT(written,
                testing::HasSubstr("Controls.Jump.primary = None\nControls.Jump.secondary = None\n"));
    // A refused binding is saved as "None", so the next load has nothing to complain about in that
    // slot.
    EXPECT_THAT(written, testing::HasSubstr("Controls.Attack.primary = None\n"));
    EXPECT_THAT(written, testing::HasSubstr("Controls.Fly.primary = F\n")) << "a key of no action is kept";
}

TEST_F(Bindings, AMutatedFileLeavesInputsThatCanBeReadAndSaved) {
    Controls::save();
    const std::string sound = UserFiles::ReadBytes("controls.ini");
    constexpr std::string_view kBytes = "0129-+() =[\n\xff";
    // A fixed seed gives the same 200 files on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round) {
        std::string text = sound;
        for (int change = 0; change < 8; ++change) {
            const size_t at = random() % text.size();
            const size_t cut = random() % 4;
            // Replaces up to three bytes by one, or inserts one where cut is 0. The text can
            // therefore shrink but never becomes empty, which the modulo above relies on.
            text.replace(at, cut, 1, kBytes[random() % kBytes.size()]);
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(UserFiles::PathOf("controls.ini"), std::ios::binary) << text;
        Controls::load();
        for (const KeyMapping* binding : BindingRouter::getKeysList()) {
            // No input is held in this test, so a pressed binding would come from a badly read
            // entry.
            ASSERT_FALSE(binding->isPressed()) << text;
            for (const std::string& written : Texts(*binding)) {
                // Whatever a slot writes must be readable again, "None" included, or a saved file
                // could not be loaded.
                ASSERT_TRUE(Controls::customInputFromString(written)) << written;
            }
        }
    }
}

TEST_F(Bindings, AConsoleFixesTheDirectionsWhateverTheFileSays) {
    UserFiles::Write("controls.ini", "Controls.Up.primary = I\nControls.Jump.primary = J\n");
    // Set after writing the file and before the first use of the buttons. The directions then
    // ignore the file's I, while Jump still takes its J.
    Settings::consoleMode = HXConsoleMode::SONY;
    EXPECT_THAT(Texts(Controls::buttons.up), ElementsAre("Joystick Axis 2 (-)", "Joystick Axis 8 (+)", "Up"));
    EXPECT_EQ(Controls::buttons.jump->primaryInput()->ToString(), "J");
}

TEST_F(Bindings, CaptureTakesAnAxisOnlyAsItMovesAndATriggerOnlyWhenSqueezed) {
    Input::Feed::PadAxis(3, 4, 0.7f);
    Input::Feed::PadAxis(3, 6, -0.7f);
    Step();
    // Both axes moved by 0.7, but axis 4 is treated as a trigger and needs a stronger pull, such
    // as the 0.9 below.
    EXPECT_EQ(Captured(), "Joystick Axis 6 (-)");
    // Axis 6 is still pushed but has not moved since the last capture, so it is not taken twice.
    EXPECT_EQ(Captured(), "");
    Input::Feed::PadAxis(3, 4, 0.9f);
    Step();
    EXPECT_EQ(Captured(), "Joystick Axis 4 (+)");
}

TEST_F(Bindings, CapturePrefersControllersToTheMouseAndTheMouseToKeys) {
    Hold(KeyCode::LeftControl);
    Step();
    EXPECT_EQ(Captured(), "Left Ctrl");
    // With modifiers in use, Ctrl alone is the start of a combination and not yet an input.
    EXPECT_EQ(Captured(true, true), "");

    Hold(KeyCode::S);
    Input::Feed::MouseMove({50, 0});
    Step();
    // The mouse has moved too, but its movement is ignored unless the caller asks for it; when
    // asked for, it comes before the keys.
    EXPECT_EQ(Captured(), "S");
    EXPECT_EQ(Captured(true, true), "Ctrl+S");
    EXPECT_EQ(Captured(false), "Mouse X (+)");

    // Nothing held so far is let go, so each new input has to win over the earlier ones that are
    // still down.
    Hold(KeyCode::Mouse2);
    Step();
    EXPECT_EQ(Captured(), "Mouse Button 3");
    Input::Feed::MouseWheel(-1);
    Step();
    EXPECT_EQ(Captured(), "Mouse Wheel (-)");
    Input::Feed::PadButton(11, 20, true);
    Step();
    EXPECT_EQ(Captured(), "Joystick Button 20");
}

}  // namespace
}  // namespace headlong
