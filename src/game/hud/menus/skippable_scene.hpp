#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// Something scripted that the cutscene pause menu can skip: an event sequence, a cutscene's controller, a
/// menu that plays by itself. Each derives from this and names itself in the scene's menu.
class SkippableScene : public Component {
public:
    /// It plays now, so that skipping would end it.
    virtual bool IsSkippable() const = 0;
    /// Ends it at once, as it would have ended. Whether anything was playing that ended.
    virtual bool SkipScene() = 0;
};

}  // namespace headlong
