#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class AudioClip;
class GOPowerPlug;
class HXDoor;
class SpriteRenderer;

/// The backstage door puzzle: one main door, and a row of side rooms each with a plug, a screen and wires.
/// Powering a room's plug marks its door done for the run; each done door lights a lamp over the main
/// door, shown to the player from the door's side, and when every lamp is lit the main door opens.
class GOPoweredDoor final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kMostSubDoors = 10;  ///< One for each of the run's door flags.

    HXObjectState state;
    int doorsToOpen = 0;
    Array<Ref<GOPowerPlug>> plugs;  ///< `plugs[i]` powers `subDoors[i]`.
    Ref<HXDoor> mainDoor;
    Array<Ref<Object>> mainDoorLights;     ///< Shown as the main door opens.
    Array<Ref<Object>> mainDoorSubLights;  ///< The lamps of progress, lit from the first up.
    Array<Ref<HXDoor>> subDoors;
    Array<Ref<SpriteRenderer>> TVScreens;
    Array<Ref<Object>> wireGroups;
    Asset<AudioClip> sfxLightOn;
    Array<bool> doorFlag;
    int currentLight = 0;
    float doorTimer = 0;  ///< Ticks into the lamp's sequence.
    Array<bool> lightFlag;
    Array<Ref<GOPowerPlug>> badgePlugs;
    bool allBadgePlugs = false;

    static void Describe(Description<GOPoweredDoor>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// Opens the main door once every lamp is lit. Returns the lamps lit.
    int LightCheck();

    void State_Default();
    void State_LightActivate();

private:
    void MarkDone(int i);
    void ShowDueLamps(int remaining);
    void CheckBadge();
};

}  // namespace headlong
