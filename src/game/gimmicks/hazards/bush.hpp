#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class Sprite;

/// A bush that shakes and sheds leaves when a player dashes through it, the harder the faster.
class Bush final : public StageObject<Bush> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;
    Asset<Sprite> leafSprite;
    Asset<AudioClip> sfxBush;
    float angleStart = 0;      ///< Degrees: how it stands at rest.
    float angleStep = 0;       ///< Degrees: the phase of its shake.
    float angleIntensity = 0;  ///< Degrees: how far it shakes.

    static void Describe(Description<Bush>& type);

    void Begin() override;
    void Tick() override;
    void ResetStaticVars() override { classID = -1; }

private:
    void Shake(float speed);
};

}  // namespace headlong
