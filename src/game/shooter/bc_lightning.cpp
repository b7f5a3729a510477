/*
 * Plays a flash each time the view passes one of a list of x thresholds. Begin lays a hidden lit
 * copy over each cloud and sky piece, and the states then run from idle to full light to fade and
 * back. allSprites and colors run in parallel, and Show drives both the flash and the fade through
 * them. The two lit states share timer, so each hand-over sets it back to zero.
 */
#include "game/shooter/bc_lightning.hpp"

#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/shooter/hx_schmup_manager.hpp"

namespace headlong {
namespace {

constexpr float kLitDepth = -1;  ///< In front of the piece that it lights.

}  // namespace

DESCRIBE_CLASS(BCLightning, Component) {
    FIELDS(strikes, cloudTops, cloudBottoms, sky, clouds, topLit, bottomLit, skyLit, cloudSprite,
           lightningSprites, sortingOrders, thunder);
}

void BCLightning::CheckContent(const Node& where) const {
    // A strike picks one of each at random.
    if (lightningSprites.Count() == 0) where.ReportAt("lightningSprites", "lightning needs a bolt to show");
    if (sortingOrders.Count() == 0)
        where.ReportAt("sortingOrders", "lightning needs an order to draw its bolt in");
    if (object && !object->Get<SpriteRenderer>())
        where.Report("the bolt is the lightning's own sprite renderer");
}

void BCLightning::Begin() {
    const Ref<SpriteRenderer> bolt = object->Get<SpriteRenderer>();
    // The bolt goes in before the copies, because Strike changes the sprite and the order of entry
    // 0.
    allSprites = {bolt};
    colors = {kWhite};
    bolt->color = kClear;
    struck.assign(strikes.size(), false);
    AddLitCopies(cloudTops, topLit);
    AddLitCopies(cloudBottoms, bottomLit);
    AddLitCopies(sky, skyLit);
    AddLitCopies(clouds, cloudSprite);
    state = &BCLightning::State_Idle;
}

void BCLightning::AddLitCopies(const Array<Ref<SpriteRenderer>>& pieces, const Asset<Sprite>& lit) {
    for (const Ref<SpriteRenderer>& piece : pieces) {
        const Ref<Object> copy = CreateObject("Lit", piece->object);
        copy->SetLayer(object->Layer());
        copy->SetLocalPosition(Vec3(0, 0, kLitDepth));
        const Ref<SpriteRenderer> shown = copy->Add<SpriteRenderer>();
        shown->sprite = lit;
        shown->sortingOrder = piece->sortingOrder;
        shown->size = piece->size;
        shown->flipX = piece->flipX;
        shown->drawMode = DrawMode::Tiled;
        // The piece's tint becomes the copy's full colour, pushed in step with allSprites so that
        // both share an index.
        colors.push_back(piece->color);
        shown->color = kClear;
        allSprites.push_back(shown);
    }
}

void BCLightning::Tick() {
    if (HXStage::IsPaused()) return;
    state.Run(*this);
}

void BCLightning::State_Idle() {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    const float x = segment->ProxyPosition().x;
    for (int i = 0; i < strikes.Count(); ++i) {
        // Only idling marks a point as struck, so one passed during a flash strikes once the fade
        // is over. Two points passed in one frame share a single flash.
        if (struck[i] || x <= strikes[i]) continue;
        struck[i] = true;
        Strike();
    }
}

void BCLightning::Strike() {
    timer = 0;
    state = &BCLightning::State_Light1;
    allSprites[0]->sprite = Random::Pick(lightningSprites);
    allSprites[0]->sortingOrder = Random::Pick(sortingOrders);
    Show(1);
}

void BCLightning::Show(float shown) {
    for (int i = 0; i < allSprites.Count(); ++i) {
        Color color = colors[i];
        // Scales the stored alpha, not the one on show, so the fade does not compound: 0.8 shows
        // as 0.6 when shown is 0.75.
        color.a *= shown;
        allSprites[i]->color = color;
    }
}

void BCLightning::State_Light1() {
    timer += HXStage::frameTime;
    if (timer <= kFullLight) return;
    state = &BCLightning::State_Light2;
    timer = 0;
    HXAudio::PlaySfx(thunder);
    HXCamera::Shake(kShake);
}

void BCLightning::State_Light2() {
    // Capped at 1 so that the last Show gets exactly 0 and leaves the sprites clear.
    timer = Min(timer + HXStage::frameTime, 1);
    Show(1 - timer);
    if (timer < 1) return;
    state = &BCLightning::State_Idle;
    timer = 0;
}

}  // namespace headlong
