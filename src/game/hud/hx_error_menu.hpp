#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// The way out of the scene that a failed scene change ends in: once the player confirms, it wipes to the
/// main menu.
class HXErrorMenu final : public Component {
public:
    void Tick() override;

private:
    bool leaving = false;
};

}  // namespace headlong
