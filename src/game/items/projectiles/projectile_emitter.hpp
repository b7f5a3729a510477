#pragma once

#include <string>

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/items/effects/hx_explode_type.hpp"

namespace headlong {

class AudioClip;
struct AnimatorController;

/// A placed muzzle that fires bursts of shots while a player is near, until it is stopped.
class ProjectileEmitter final : public Component {
public:
    bool active = true;
    float distanceToFire = 640;  ///< To either side, at any height.
    float delay = 60;            ///< Ticks between bursts.
    int shotsPerFire = 1;
    float shotSpacing = 0;  ///< Ticks before each shot of a burst.

    Vec2 offset;
    Vec2 startSpeed;
    Vec2 speedRange;  ///< The most that chance adds or takes away.
    Asset<AnimatorController> projectileAnimator;
    HXExplodeType explodeType = HXExplodeType::NONE;
    Asset<AudioClip> sfxExplode;
    std::string faction;
    int damageElementType = -1;

    static void Describe(Description<ProjectileEmitter>& type);

    void Tick() override;
    void Stop() { active = false; }

private:
    void Fire() const;

    int shotsLeft = 0;
    float genericTimer = 0;
};

}  // namespace headlong
