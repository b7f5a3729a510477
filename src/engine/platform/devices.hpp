#pragma once

#include <memory>

namespace headlong {

/// Feeds `Input` from the real keyboard, mouse, touch screen and controllers, which may come and go.
class Devices {
public:
    Devices();
    ~Devices();

    /// Once before each frame.
    void Poll();

private:
    class Pads;
    std::unique_ptr<Pads> pads;
};

}  // namespace headlong
