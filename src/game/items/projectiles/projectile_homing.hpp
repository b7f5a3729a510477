#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// A boss's bomb. It hovers above where it was placed until the boss sets `State_Fall`, then comes down on
/// that spot. Only its blast hurts.
class ProjectileHoming final : public StageObject<ProjectileHoming> {
public:
    static constexpr int kPoolSize = 32;

    HXObjectState state = &ProjectileHoming::State_Default;
    HXHitBox hbTouch;
    Vec2 offset;             ///< From where it lands to where it hovers.
    float moveSpeed = 4;     ///< Pixels per tick.
    float despawnBelow = 0;  ///< This far below the view, it gives up its fall. 0 for never.
    float trackOffsetY = 0;  ///< It hovers this far above the player. 0 for a fixed height.
    Vec2 offsetMax;
    float soundRange = 0;
    Asset<AudioClip> sfxExplode;

    static void Describe(Description<ProjectileHoming>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Fall();

private:
    bool TouchesVulnerablePlayer() const;
    void Explode();
    void TrackPlayers();

    Vec2 start;
    float movementTimer = 0;  ///< From 0 to 1 over the fall.
    bool playSounds = false;
};

}  // namespace headlong
