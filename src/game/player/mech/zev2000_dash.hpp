#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Sprite;
class SpriteRenderer;
class SpriteTrail;

/// The afterimage of a mech's dash. Its owner places it, and shows it through `activationMode`.
class ZEV2000Dash final : public StageObject<ZEV2000Dash> {
public:
    Array<HXHitBox> hbTouch;
    HXHitBox hbAttack;              ///< The lance of an enemy mech.
    bool playerControlled = false;  ///< It keeps `normalSprite` while it trails.
    Asset<Sprite> normalSprite;
    Asset<Sprite> dashSprite;

    Ref<SpriteTrail> trailEffect;  ///< Optional.
    Ref<SpriteRenderer> spriteRenderer;

    static void Describe(Description<ZEV2000Dash>& type);

    void Create() override;
    void Tick() override;

    void TrailOn();
    void TrailOff();
};

}  // namespace headlong
