#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Collider;
class Sprite;
class SpriteRenderer;

/// A plate that lights up under a player's feet and, once the player steps off, turns over by half a turn,
/// which nothing can stand on while it turns.
class FlipPlatform final : public StageObject<FlipPlatform> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Asset<Sprite> inactiveSprite, activeSprite;
    float targetAngle = 0;     ///< Degrees.
    float rotationSpeed = -5;  ///< Degrees per tick; its sign turns at each flip.
    Asset<AudioClip> sfxPress, sfxRotate, sfxRotateStop;

    Ref<Collider> colliderFlipPlatform;
    bool weightAdded = false;
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<FlipPlatform>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

private:
    void StartFlip();
    void SetSolid(bool solid);
};

}  // namespace headlong
