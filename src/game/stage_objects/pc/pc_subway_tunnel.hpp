#pragma once

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class ArenaSpawner;
class HXCameraHotspot;
class SpriteScroller;

/// The tunnel under the courtyard where a battle is fought on a passing train: its walls stand still until
/// the battle's spawner starts, then stream past faster and faster, and once the battle is won they slow to
/// a stop, its fighters' things are put away and its camera zone lets the view go. Scenery and camera only:
/// its easing runs per frame, as the scenery always has.
class PCSubwayTunnel final : public Component {
public:
    static constexpr float kEasePerFrame = 0.01f;
    static constexpr float kReducedWhileRunning = 5;  ///< Of the full speed, with reduced background effects.
    static constexpr float kReducedWhileStopping = 6;

    Ref<HXCameraHotspot> cameraHotspot;
    Array<Ref<SpriteScroller>> spriteScrollers;
    Array<float> spriteScrollSpeed;  ///< Of each scroller, across, at full speed.
    Ref<ArenaSpawner> arenaSpawner;
    Array<Ref<Object>> activateOnArenaStart;
    Array<Ref<Object>> disableOnArenaEnd;

    bool arenaActivated = false;
    float speedScale = 0;  ///< Of the full speed.

    static void Describe(Description<PCSubwayTunnel>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

private:
    void SetSpeeds(float reduced) const;
    void CleanUp();
};

}  // namespace headlong
