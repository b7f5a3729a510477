/*
 * Draws a boss's sprites in up to three versions and switches between them by flags. Create
 * collects the sprites that match `normalMat` and builds a lit and an underlay copy of each in the
 * same order, so one index reaches all three lists. Step runs the state and the light actions
 * first, brings the copies up to the current frame, then turns `distort`, `lit` and `underlay`
 * into materials and visibility, so a flag set by a state or an action shows in the same step.
 * Begin makes the screen sheet that CoverTheView colours.
 */
#include "game/boss_forms/base/dizuz_lighting.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// A missing material reads as a null shader, so callers can compare without testing first. Two
// missing materials therefore count as equal.
const Shader* ShaderOf(const Asset<Material>& material) {
    return material ? material->shader.Get() : nullptr;
}

Blend BlendOf(const Asset<Material>& material) {
    return material ? material->blend : Blend::Alpha;
}

/// Whether `renderer` is drawn as `like` draws: the same shader, and the same blend, so that an added glow
/// on the plain shader is not taken for one of her sprites.
bool DrawsAs(const Renderer& renderer, const Asset<Material>& like) {
    return ShaderOf(renderer.material) == ShaderOf(like) && BlendOf(renderer.material) == BlendOf(like);
}

// A lost renderer gives false. ApplyMaterials uses this to read from the sprite itself whether the
// distortion is on, so no record of the last switch has to be kept.
bool UsesShaderOf(const Ref<SpriteRenderer>& renderer, const Asset<Material>& like) {
    return renderer && ShaderOf(renderer->material) == ShaderOf(like);
}

}  // namespace

DESCRIBE_CLASS(DizuzLighting, Component) {
    FIELDS(normalMat, distortMat, lightingMat, underlayMat, underlayColor, screenFlashSprite);
}

void DizuzLighting::CheckContent(const Node& where) const {
    if (!screenFlashSprite) where.Report("`screenFlashSprite` is missing: the sheet that covers the view");
    // Without `normalMat` Create builds no copies, so the materials below are not required. The
    // sheet is checked before this because Begin makes it either way.
    if (!normalMat) return;
    if (!distortMat) where.Report("`distortMat` is missing: her cloak has nothing to waver with");
    if (!lightingMat) where.Report("`lightingMat` is missing: cloaked, she would not shine through the dark");
    if (!underlayMat) where.Report("`underlayMat` is missing: the silhouette material behind her sprites");
    if (underlayMat && !underlayMat->shader)
        where.Report(
            "`underlayMat` must be a silhouette material, drawing one flat colour in the sprite's shape");
}

void DizuzLighting::Create() {
    if (!normalMat) return;
    // The list is filled before the first copy is made, so the copies are not added to the tree
    // while it is being walked. A renderer that is disabled at this moment is left out and gets no
    // copies later.
    object->VisitInChildren<SpriteRenderer>([&](SpriteRenderer& renderer) {
        if (renderer.IsEnabled() && DrawsAs(renderer, normalMat)) sprites.push_back(&renderer);
    });
    for (const Ref<SpriteRenderer>& own : sprites) {
        const Ref<SpriteRenderer> copy = CopyUnder(*own, "Lit", kLitLayer);
        copy->material = lightingMat;
        // Hidden at first, to agree with `lit`, which starts false.
        copy->SetEnabled(false);
        lightingSprites.push_back(copy);
    }
    for (const Ref<SpriteRenderer>& own : sprites) {
        const Ref<SpriteRenderer> copy = CopyUnder(*own, "Underlay", object->Layer());
        copy->sortingOrder = kUnderlayBehind;
        copy->material = underlayMat;
        copy->color = underlayColor;
        copy->SetEnabled(false);
        underlaySprites.push_back(copy);
    }
}

// Zero offset and angle with unit scale put the copy exactly on its parent, and as a child it
// moves along with it. Only the sprite is taken over here: MatchSprites brings the flip, and the
// caller sets material, colour and sorting order.
Ref<SpriteRenderer> DizuzLighting::CopyUnder(const SpriteRenderer& parent, const char* name, int layer) {
    const Ref<Object> copy = CreateObject(parent.object->name + " - " + name, parent.object);
    copy->SetLocalPosition(0, 0, 0);
    copy->SetLocalScale(1, 1, 1);
    copy->SetLocalAngle(0);
    copy->SetLayer(layer);
    const Ref<SpriteRenderer> renderer = copy->Add<SpriteRenderer>();
    renderer->sprite = parent.sprite;
    return renderer;
}

void DizuzLighting::Begin() {
    lightingState = &DizuzLighting::State_Idle;
    const Ref<Object> sheet = CreateObject("DIZUZ SCREEN FLASH", object);
    sheet->SetLocalScale(kSheetScale, kSheetScale, 1);
    sheet->SetLayer(object->Layer());
    screenDark = sheet->Add<SpriteRenderer>();
    screenDark->sprite = screenFlashSprite;
    screenDark->sortingOrder = 1;
    // Alpha 0 keeps the sheet invisible until it is given a colour.
    screenDark->color = {0, 0, 0, 0};
    if (HXCamera::stageCamera) {
        if (ParallaxLayer* foreground = HXCamera::stageCamera->GetParallaxLayer(StageLayerIDs::FG_PLANE))
            fgCam = foreground->cam;
    }
}

void DizuzLighting::CoverTheView(Color colour) {
    // The sheet does not exist before Begin, so an earlier call does nothing. A later call with
    // alpha 0 clears the view again but leaves the raised sorting order.
    if (!screenDark) return;
    screenDark->sortingOrder = kSheetInFront;
    screenDark->color = colour;
}

void DizuzLighting::Step() {
    lightingState.Run(*this);
    FollowTheForeground();
    RunLightActions();
    MatchSprites();
    ApplyMaterials();
    // The first copy stands for its whole set, so Show runs on a change of the flag and not in
    // each step. An empty set counts as hidden.
    if (lit != (!lightingSprites.empty() && lightingSprites[0]->IsEnabled())) Show(lightingSprites, lit);
    if (underlay != (!underlaySprites.empty() && underlaySprites[0]->IsEnabled()))
        Show(underlaySprites, underlay);
}

void DizuzLighting::FollowTheForeground() {
    if (!screenDark || !fgCam) return;
    const Vec3 at = fgCam->object->Position();
    // The sheet is a child of her object and would move with her, so its world position is taken
    // from the camera again in each step, one unit further along z.
    screenDark->object->SetPosition(Vec3(at.x, at.y, at.z + 1));
}

// An action may queue its own removal while it runs; it goes at the start of the next step, so it runs once
// more in the step in which it asked.
void DizuzLighting::RunLightActions() {
    // Matching is by value: the state that FadeRed builds here must compare equal to the one that
    // Action_FlashRed pushed. A request removes at most one entry, and one without a match is
    // dropped.
    for (const HXObjectState& gone : toRemove) {
        const auto found = std::find(lightActions.begin(), lightActions.end(), gone);
        if (found != lightActions.end()) lightActions.erase(found);
    }
    toRemove.clear();
    // The loop walks a copy, so an action may add to `lightActions` while it runs. What it adds
    // first runs in the next step.
    const Array<HXObjectState> running = lightActions;
    for (const HXObjectState& action : running) action.Run(*this);
}

void DizuzLighting::MatchSprites() {
    for (int i = 0; i < sprites.Count(); ++i) {
        const Ref<SpriteRenderer>& own = sprites[i];
        // A lost sprite keeps its slot in the list, so the indices of the copies stay aligned.
        if (!own) continue;
        if (i < lightingSprites.Count() && lightingSprites[i]) {
            lightingSprites[i]->sprite = own->sprite;
            lightingSprites[i]->flipX = own->flipX;
        }
        if (i < underlaySprites.Count() && underlaySprites[i]) {
            underlaySprites[i]->sprite = own->sprite;
            underlaySprites[i]->flipX = own->flipX;
            underlaySprites[i]->color = underlayColor;
        }
    }
}

void DizuzLighting::ApplyMaterials() {
    if (sprites.empty()) return;
    // `deltaTime` counts ticks, and the division turns it into seconds. The clock also runs while
    // she is not distorted, so the motion does not start over each time.
    waver += HXStage::deltaTime / HXStage::kTicksPerSecond;
    if (distortMat) distortMat->SetFloat("_Time", waver);
    const bool distorted = UsesShaderOf(sprites[0], distortMat);
    if (distort == distorted) return;
    for (const Ref<SpriteRenderer>& own : sprites) {
        if (own) own->material = distort ? distortMat : normalMat;
    }
}

void DizuzLighting::Show(const Array<Ref<SpriteRenderer>>& set, bool on) {
    for (const Ref<SpriteRenderer>& renderer : set) {
        if (renderer) renderer->SetEnabled(on);
    }
}

void DizuzLighting::Action_FlashRed() {
    const Ref<HXLighting> scene = HXLighting::current;
    // Only red, green and blue change; the light's own alpha is carried through the flash and the
    // fade.
    if (scene) scene->SetLightColour({1, 0, 0, scene->GetLightColour().a});
    genericTimer = 0;
    lightActions.push_back(HXObjectState(this, &DizuzLighting::FadeRed));
}

void DizuzLighting::FadeRed() {
    // At a `deltaTime` of 1 each step adds 1/30, so after 15 steps the timer is 0.5 and the light
    // is (1, 0.5, 0.5). The timer advances even without a scene light, so the action still comes
    // to its end.
    genericTimer = Clamp(genericTimer + HXStage::deltaTime / kRedFadeTicks, 0.0f, 1.0f);
    if (const Ref<HXLighting> scene = HXLighting::current) {
        const float a = scene->GetLightColour().a;
        const Color blended = Lerp(Color{1, 0, 0, a}, Color{1, 1, 1, a}, genericTimer);
        scene->SetLightColour(blended);
    }
    if (genericTimer >= 1) toRemove.push_back(HXObjectState(this, &DizuzLighting::FadeRed));
}

void DizuzLighting::SetSpriteColour(Color col) {
    for (const Ref<SpriteRenderer>& own : sprites) {
        if (own) own->color = col;
    }
}

// Whether the silhouettes are visible remains up to `underlay`; only their sorting order changes
// here, from 1 to 2 when her sprites are hidden.
void DizuzLighting::SetSpritesActive(bool b) {
    Show(sprites, b);
    for (const Ref<SpriteRenderer>& silhouette : underlaySprites) {
        if (silhouette) silhouette->sortingOrder = b ? kUnderlayBehind : kUnderlayInFront;
    }
}

void DizuzLighting::SetPlayerOutline(HXPlayer* player) {
    if (!player) return;
    // The outline is opaque even if `underlayColor` is translucent.
    const Color outline = SetColorA(underlayColor, 1);
    for (const Ref<SpriteRenderer>& drawn : {player->render, player->childRender}) {
        if (!drawn) continue;
        drawn->material = underlayMat;
        drawn->color = outline;
    }
}

// Sets `normalMat` and white outright; what the player's renderers had before SetPlayerOutline is
// not remembered.
void DizuzLighting::SetPlayerNormal(HXPlayer* player) {
    if (!player) return;
    for (const Ref<SpriteRenderer>& drawn : {player->render, player->childRender}) {
        if (!drawn) continue;
        drawn->material = normalMat;
        drawn->color = kWhite;
    }
}

}  // namespace headlong
