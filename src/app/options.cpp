#include "app/options.hpp"

#include <CLI/CLI.hpp>

#include "engine/base/fault.hpp"
#include "engine/platform/display.hpp"

namespace headlong {

std::optional<Options> Options::Parse(int argc, char** argv) {
    Options options;
    CLI::App app("Headlong, a fast action platformer.", "headlong");
    app.set_version_flag("--version", "Headlong " + std::string(Program::Version()));
    app.add_option("--scene", options.scene, "Start in this scene, in demo mode, so that no slot is written");
    app.add_option("--character", options.character, "Start as this hero, in demo mode")
        ->check(CLI::Range(0, 4));
    app.add_option("--data-dir", options.dataFolder,
                   "Keep saves, settings, bindings and album in this folder");
    app.add_option("--content", options.content, "Use this content folder");
    app.add_flag("--headless", options.headless, "No window, no sound and no waiting");
    app.add_option(
        "--record-audio", options.recordAudio,
        "Write what would be heard to this WAV file in place of playing it, the same on any machine");
    app.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::Range(1, 2'000'000'000));
    app.add_option("--fps", options.fps, "Make every frame exactly 1/N s long")->check(CLI::Range(15, 1000));
    app.add_option("--seed", options.seed, "Seed the random source");
    app.add_option("--input", options.input,
                   "Press keys from this file: lines of 'FRAME down KEY' or 'FRAME up KEY'");
    app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file");
    app.add_option("--trace", options.trace, "Write a line of JSON for each frame to this file");
    app.add_flag("--stats", options.stats, "Print a line of JSON with timings at the end");
    app.add_flag("--strict", options.strict,
                 "End with a failure at the first error in an object or in content");
    app.add_flag("--check-content", options.checkContent, "Load all content and report every mistake");
    app.add_flag("--list-scenes", options.listScenes, "Print the name of each scene");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& request) {
        app.exit(request);
        return std::nullopt;
    } catch (const CLI::ParseError& mistake) {
        Fail(std::string(mistake.what()) + " (see --help)");
    }
    return options;
}

}  // namespace headlong
