#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

class PlayerDialogZone;

/// Starts a conversation the first time a zombie trooper is seen near the hero, well inside the view, rather
/// than when the hero walks into the conversation's zone; a sighting must last `delayBeforeTriggering` ticks.
class ZombieEncounterDialogController final : public Component {
public:
    Ref<PlayerDialogZone> targetDialogZone;
    float triggerWidth = 320;  ///< Pixels, at most, between hero and zombie across.
    float triggerHeight = 180;
    float visualHorizontalOffset =
        32;                           ///< How far inside the view's left and right edges the zombie must be.
    float visualVerticalOffset = 64;  ///< And inside its top and bottom.
    float delayBeforeTriggering = 0;  ///< Ticks of sighting before the conversation.
    bool isTriggered = false;
    bool isDialogActivated = false;
    float delayTimer = 0;

    static void Describe(Description<ZombieEncounterDialogController>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void LateTick() override;

private:
    bool ZombieInSight() const;
};

}  // namespace headlong
