#pragma once

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class HXBaseObject;
class HXEventSequence;
class TextMesh;

/// Counts the Sky Bridge's beacons as the hero wrecks them, shows "cleared / all" on the HUD, and once the
/// last is down starts the hero's own scene of talk, a moment later.
class SBBeaconCutscene final : public Component {
public:
    Array<Ref<HXBaseObject>> beacons;
    Ref<Object> beaconHud;  ///< The count on the HUD, hidden while the stage is paused.
    Ref<TextMesh> beaconHudText;
    /// One for each hero: Zeriv, Vadod (on foot or on her bike), Dadaz, Rerir.
    Array<Ref<HXEventSequence>> cutsceneToStart;
    float cutsceneStartDelay = 30;  ///< Ticks from the last beacon to the scene.
    int beaconsCleared = 0;
    float delayTimer = 0;

    static void Describe(Description<SBBeaconCutscene>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    /// Wrecked beacons are gone or switched off for good.
    int CountCleared() const;

private:
    void StartTheScene();
};

}  // namespace headlong
