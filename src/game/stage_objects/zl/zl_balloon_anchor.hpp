#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

class AudioClip;
class Sprite;
class SpriteRenderer;

/// A balloon on a string. An attack pops it; one that bounces is popped, too, by a hero who drops onto it,
/// and throws them up. It holds a balloon block by its string, or floats free bobbing and may come back
/// once the view has left it.
class ZLBalloonAnchor final : public StageObject<ZLBalloonAnchor, HXBaseEnemy> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kStringTop = -24;    ///< Where the string leaves the balloon.
    static constexpr float kFreeString = -120;  ///< Where a free balloon's string ends.

    bool respawnEnabled = false;        ///< A free one comes back.
    float bounceStrength = 0;           ///< Above 0, a hero who drops onto it is thrown up this fast.
    Ref<Object> parentObject;           ///< The block that it holds, if any.
    Vec3 offset;                        ///< Where the string is tied, from the block.
    Asset<Sprite> balloonStringSprite;  ///< Two pixels long, hanging from its top.
    float hoverTimer = 0;               ///< Phase of the bob, degrees.
    bool readyToReset = false;          ///< The view has been far enough away since it popped.
    float startY = 0;
    Ref<Object> balloonString;
    Ref<SpriteRenderer> balloonStringRenderer;
    Array<Asset<AudioClip>> sfxHit;  ///< One at random, as it pops.

    static void Describe(Description<ZLBalloonAnchor>& type);

    void Begin() override;
    void Tick() override;
    void SetDeath(float x, float y) override;

    void InteractWithObjects();

    void State_Default();
    void State_Death();
    void State_Inactive();

private:
    void Bob();
    void DrawString();
    void BounceHeroes();
    void PlayPop() const;
};

}  // namespace headlong
