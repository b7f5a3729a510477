#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class LTSpinTower;
class SpriteRenderer;

/// A bomb that circles the spin tower on a mount point. In front of the tower it glows and bursts at a touch;
/// behind it, it is dim and out of reach. It keeps circling after the tower has stopped.
class LTRailMine final : public StageObject<LTRailMine> {
public:
    static constexpr int kPoolSize = 128;
    static constexpr float kBehindTower = 250;  ///< Depth beyond which it passes behind the cylinder.

    float currentAngle = 0;  ///< Degrees round the tower.
    Color frontColour = kWhite;
    Color backColour = kWhite;
    Ref<LTSpinTower> tower;
    Ref<Object> root;  ///< The mount point it follows.
    int mp = -1;       ///< Which of the tower's mount points it holds.
    Asset<AudioClip> sfxExplode;
    HXHitBox hbDetect;

    static void Describe(Description<LTRailMine>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    void Explode();

private:
    Ref<SpriteRenderer> sprite;
};

}  // namespace headlong
