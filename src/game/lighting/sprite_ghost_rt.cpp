/*
 * Fades, grows and moves a quad that shows a frozen copy of a render texture. TakePicture fills
 * the copy and shows the mesh, while SetUp starts the clock and hides the mesh if there is no copy
 * yet, so the two may come in either order. When the life ends, Tick hands the copy to a list
 * shared by these ghosts, from which a later TakePicture can draw instead of duplicating the
 * texture.
 */
#include "game/lighting/sprite_ghost_rt.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(SpriteGhostRT, HXBaseObject) {
    FIELDS(texture, texField, colField);
}

void SpriteGhostRT::Begin() {
    // ObjectCreated restores this scale, so it is recorded before the base class takes over.
    initSize = Vec2(object->LocalScale());
    StageObject::Begin();
}

void SpriteGhostRT::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    lifeTime = speed = 0;
    growth = 1;
    moveDir = {};
    object->SetLocalScale(Vec3(initSize, 0));
}

void SpriteGhostRT::SetUp(Color start, Color end, float life, float grow) {
    Look().SetColor(colField, start);
    startColor = start;
    endColor = end;
    maxLifeTime = life;
    growSpeed = grow;
    if (!snapshot) object->Get<MeshRenderer>()->SetEnabled(false);
}

void SpriteGhostRT::TakePicture() {
    if (!snapshot) {
        // Only an exact match in size will do: a 320 by 180 spare is passed over for a 640 by 360
        // texture.
        const auto fits = [&](const Asset<RenderTexture>& spare) {
            return spare->Width() == texture->Width() && spare->Height() == texture->Height();
        };
        if (const auto spare = std::ranges::find_if(spareSnapshots, fits); spare != spareSnapshots.end()) {
            snapshot = *spare;
            spareSnapshots.erase(spare);
        } else {
            snapshot = texture->Duplicate();
        }
    }
    // A spare still holds an earlier ghost's picture, so it must be overwritten before it is
    // shown.
    texture->CopyInto(*snapshot);
    Look().SetTexture(texField, snapshot);
    object->Get<MeshRenderer>()->SetEnabled(true);
}

void SpriteGhostRT::Tick() {
    if (maxLifeTime == 0) return;
    lifeTime += HXStage::frameTime / maxLifeTime;
    Look().SetColor(colField, Lerp(startColor, endColor, lifeTime));
    if (growth == 1) startScale = Vec2(object->LocalScale());
    growth += HXStage::frameTime * growSpeed;
    object->SetLocalScale(Vec3(startScale * growth, 0));
    object->Translate(moveDir * speed * HXStage::frameTime);
    if (lifeTime < 1) return;
    maxLifeTime = 0;
    // The material lets go of the snapshot first, since another ghost may soon draw its own
    // picture into it.
    Look().SetTexture(texField, nullptr);
    GiveBackSnapshot();
    Despawn();
}

void SpriteGhostRT::GiveBackSnapshot() {
    // Empty snapshots stay out of the list because the size check in TakePicture dereferences each
    // entry it looks at.
    if (snapshot) spareSnapshots.push_back(std::move(snapshot));
    snapshot = nullptr;
}

void SpriteGhostRT::ResetStaticVars() {
    classID = -1;
    spareSnapshots.clear();
}

Material& SpriteGhostRT::Look() const {
    return object->Get<MeshRenderer>()->OwnMaterial();
}

}  // namespace headlong
