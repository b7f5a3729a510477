#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// What the HUD's screens need of a zone that starts a dialogue when the player is inside it. The dialogue
/// zones of the story derive from it.
class DialogZone : public Component {
public:
    /// Half the zone's size. (9999, 9999) puts the player inside at once, and the zone may speak again.
    virtual void SetRange(float rangeX, float rangeY) = 0;
};

}  // namespace headlong
