#pragma once

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

class Camera;
class HXPlayer;
class Material;
class Renderer;
class Sprite;
class SpriteRenderer;

/// How a Dizuz form looks in the dark. Each of the form's plainly drawn sprites gets a lit copy among the
/// lights, which makes her shine through the dark while she is cloaked, and a flat silhouette behind it; the
/// form asks for a wavering distortion, the lit copies or the silhouettes by its flags, and this applies them
/// in its step. It also owns the black sheet of the dive, outlines the hero as a silhouette during it, and
/// flashes the scene's light red.
class DizuzLighting final : public Component {
public:
    /// Ticks of the red flash's fade back to white.
    static constexpr float kRedFadeTicks = 30;
    /// The sheet covers the whole view at this scale.
    static constexpr float kSheetScale = 50;
    /// The silhouettes stand behind her sprites, and in front of them while those are hidden.
    static constexpr int kUnderlayBehind = 1;
    static constexpr int kUnderlayInFront = 2;
    static constexpr int kLitLayer = 29;
    /// The sheet's sorting order while a form flashes the whole view in front of her.
    static constexpr int kSheetInFront = 5;

    /// Her own sprites are those drawn as this draws; other effects (glows, masks) are left alone. A form
    /// that only flashes the view names none, and gets neither lit copies nor silhouettes.
    Asset<Material> normalMat;
    Asset<Material> distortMat;   ///< Her sprites while cloaked.
    Asset<Material> lightingMat;  ///< The lit copies, drawn among the lights.
    Asset<Material> underlayMat;  ///< A flat colour in the sprite's shape.
    Color underlayColor{0, 0, 0, 1};
    Asset<Sprite> screenFlashSprite;

    Array<Ref<SpriteRenderer>> sprites;
    Array<Ref<SpriteRenderer>> lightingSprites;  ///< Index for index with `sprites`.
    Array<Ref<SpriteRenderer>> underlaySprites;
    Ref<SpriteRenderer> screenDark;  ///< Black over the whole view through the dive; clear otherwise.

    bool distort = false;
    bool lit = false;
    bool underlay = false;

    HXObjectState lightingState;
    float genericTimer = 0;  ///< Of the red flash's fade, 0 to 1.
    Array<HXObjectState> lightActions;
    Array<HXObjectState> toRemove;  ///< Dropped from `lightActions` at the start of the next step.
    Ref<Camera> fgCam;

    static void Describe(Description<DizuzLighting>& type);
    void CheckContent(const Node& where) const override;

    void Create() override;
    void Begin() override;
    void Tick() override { Step(); }
    void ForceUpdate() { Step(); }

    void State_Idle() {}
    void State_ChangeLighting() {}

    /// The scene's light turns red and fades back to white over `kRedFadeTicks`.
    void Action_FlashRed();
    void FadeRed();

    /// The sheet in front of her and her effects, in `colour`: the flashes that cover the whole view.
    void CoverTheView(Color colour);

    void SetSpriteColour(Color col);
    void SetSpritesActive(bool b);
    void SetPlayerOutline(HXPlayer* player);
    void SetPlayerNormal(HXPlayer* player);
    static Color SetColorA(Color col, float a) { return {col.r, col.g, col.b, a}; }

private:
    void Step();
    void FollowTheForeground();
    void RunLightActions();
    void MatchSprites();
    void ApplyMaterials();
    static void Show(const Array<Ref<SpriteRenderer>>& set, bool on);
    /// A renderer under `parent`, at its place, showing the same sprite.
    Ref<SpriteRenderer> CopyUnder(const SpriteRenderer& parent, const char* name, int layer);

    float waver = 0;  ///< Seconds, for the distortion's motion.
};

}  // namespace headlong
