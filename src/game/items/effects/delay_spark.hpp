#pragma once

#include <string>
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
struct AnimatorController;

/// A spark that grows in place, fires a ring of shots one after another, and bursts.
class DelaySpark final : public StageObject<DelaySpark> {
public:
    static constexpr int kPoolSize = 32;

    std::string faction;  ///< Of its shots.
    Ref<HXBaseObject> parentObject;
    float launchDelay = 0;  ///< Ticks of growing.
    float launchSpeed = 0;
    float subprojectileFiringPeriod = 6;
    int subprojectileTotalCount = 12;
    int launchCount = 0;           ///< Shots fired so far.
    bool targetThePlayer = false;  ///< Its last shot goes at the player instead of straight down.
    HXHitBox hbTouch;
    Asset<AnimatorController> childAnimator;
    float soundRange = 0;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxExplode;

    static void Describe(Description<DelaySpark>& type);

    void ObjectCreated() override;
    void Tick() override;

    void CreateExplosion();

private:
    void Grow();
    void Aim();
    void FireNext();
    void HurtPlayers();

    float launchAngle = -90;
    float launchTimer = 0;
    bool isLaunched = false;
};

}  // namespace headlong
