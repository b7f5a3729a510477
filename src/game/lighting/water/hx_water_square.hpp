#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class LineRenderer;

/// A body of water of its own, a box that may be turned or a circle, in which a player swims wherever the
/// water line is. A dry zone is a pocket of air that takes her out of any water.
class HXWaterSquare final : public StageObject<HXWaterSquare> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    HXHitBox hbTouch;  ///< For a circle, `top` is the radius.
    bool autoJump = true;
    bool dryZone = false;
    bool circular = false;
    Asset<AudioClip> sfxSplash;
    HXHitBox hbWaterTouch;  ///< The probe put round whatever is tested.
    Array<Ref<LineRenderer>> line;

    static void Describe(Description<HXWaterSquare>& type);

    void Begin() override;
    void Tick() override;

    bool ObjectIsInside(const HXBaseObject& obj) const;
    /// Inside any active volume, or any active dry zone.
    static bool IsInsideAnyVolume(const HXBaseObject& obj);
    static bool IsInsideAnyDryZone(const HXBaseObject& obj);

    /// After `hbTouch` has changed.
    void RedrawCircle();
    void Action_DrawCircle(LineRenderer& outline) const;
    void CreateSplash(float xpos, float ypos) const;

private:
    void PlayerCheck();
    void ProjectileCheck();
};

}  // namespace headlong
