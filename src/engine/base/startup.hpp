#pragma once

namespace headlong {

/// Puts a module's statics back to how the program starts, each time an `Engine` is made, so that tests
/// cannot affect one another. It stands beside those statics and must not rely on any other module:
///     const OnStartup resetCheckpoint([] { checkpointEnabled = false; });
class OnStartup {
public:
    explicit OnStartup(void (*reset)());

    static void RunAll();
};

}  // namespace headlong
