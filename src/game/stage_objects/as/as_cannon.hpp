#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Animator;
class AudioClip;
class AudioSource;

/// A deck gun of the airship. It may lie hidden under the deck until a player comes near, then slides up and
/// swings round to its aim. From then on it charges and fires volleys of beams, each announced by a warning
/// ahead of the barrel. The tiny one sits on the hulls of the shooter segments and fires only while in view.
class ASCannon final : public StageObject<ASCannon> {
public:
    static constexpr float kTurnSpeed = 5;       ///< Degrees per tick, once risen.
    static constexpr float kWarningReach = 216;  ///< Pixels from the cannon along its aim.

    Vec2 startOffset;      ///< Where it hides, from where it is placed; (0, 0) never hides.
    Vec2 detectRange;      ///< Half the size of the box round its place in which a player wakes it.
    float startAngle = 0;  ///< Degrees, while hidden.
    Vec2 start;
    float currentPos = 0;  ///< Of the slide out of hiding, from 0 to 1.
    float accel = 0.05f;   ///< Of the slide per tick.
    float targetAngle = 0;
    float delay = 0;  ///< Ticks of rest between volleys.
    int numberOfShots = 1;
    float shootTimer = 0;
    Ref<Object> laserSpawnLocation;  ///< The muzzle.
    Asset<AudioClip> sfxRise;
    Asset<AudioClip> sfxCannon;
    int shotsFired = 0;
    bool waitingForAudioToStop = false;
    float audioStopExtraRangeX = 160;  ///< Pixels beyond its activation range in which it is still heard.
    float audioStopExtraRangeY = 90;
    bool tiny = false;
    HXObjectState state = &ASCannon::State_Default;

    static void Describe(Description<ASCannon>& type);

    void Begin() override;
    void ResetStaticVars() override { classID = -1; }
    void Tick() override;

    void State_Hide();
    void State_Appear();
    void State_Default();
    void State_Charge();
    void State_Fire();

    /// One beam from the muzzle, called by the fire clip.
    void ShootLaser();

private:
    void Warn();
    bool IsHeard() const;
    void PlayShot();

    Ref<Animator> animator;
    Ref<AudioSource> audioChannel;
};

}  // namespace headlong
