#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class AudioClip;
class AudioSource;

/// The air raid far behind the palace: a row of bombers drifts across the sky while the palace guns fire up
/// at them one after another; a hit bomber bursts into flames and falls out of the sky. Once the row has
/// drifted well past the view it comes round again from the left, whole. Scenery in a far layer: it touches
/// nothing, and the falls run per frame, as the scenery always has.
class PCBackgroundAttack final : public Component {
public:
    static constexpr int kExplosions = 32;    ///< Alive at once; a new one replaces the oldest.
    static constexpr int kParallaxLayer = 5;  ///< Of the stage camera, whose view the battle is in.
    static constexpr float kHalfView = 320;
    static constexpr float kComeBackBefore = 420;  ///< Left of the view.
    static constexpr float kShotEvery = 30;        ///< Ticks, at most, then 10 to 60 more.

    enum ShipState { WAITING, SHOT_RISING, FALLING, GONE };

    Array<Ref<Object>> ships;
    Ref<Object> pfGroundProjectile;
    Ref<Object> pfExplosion;
    float horizontalSize = 800;  ///< Past the view's right edge, how far the row still draws fire.
    float scrollSize = 3600;     ///< Past the view's right edge, times `scrollFactor`, before it comes round.
    float moveSpeed = 6;
    float scrollFactor = 1;
    Asset<AudioClip> sfxExplode;

    Array<Vec3> shipStart;
    Array<Ref<Object>> groundProjectiles;
    float shootTimer = 0;
    Array<int> shipState;
    Array<float> shipTimer;
    int currentShip = 0;
    Array<Ref<Object>> explosions;
    Array<float> explodeTimer;
    int currentExplosion = 0;
    Ref<AudioSource> audioChannel;

    static void Describe(Description<PCBackgroundAttack>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// A burst at ship `s`.
    void Explosion(int s);
    /// The view's edges in the battle's layer.
    bool ViewEdges(float& left, float& right) const;

private:
    void FireAtTheNextShip();
    void ComeRound(float left);
    void StepShip(int s);
    void AgeExplosions();
};

}  // namespace headlong
