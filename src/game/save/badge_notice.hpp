#pragma once

#include "engine/base/event.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// What the save manager needs of the pop-up for an earned badge. The HUD's pop-up derives from it.
class BadgeNotice : public Component {
public:
    int id = 0;
    float timer = 0;  ///< Ticks. While it is negative, the notice waits its turn.

    /// To be fired just before it destroys itself.
    Event<BadgeNotice&> BadgeTimerExpired;
};

}  // namespace headlong
