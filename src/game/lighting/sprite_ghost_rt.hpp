#pragma once

#include <string>
#include "engine/math/color.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Material;
class RenderTexture;

/// An afterimage of something that is drawn into a texture: a snapshot that fades, grows and drifts. Each
/// copy keeps its snapshot's storage for its next life, so that a trail of them costs no new textures.
class SpriteGhostRT final : public StageObject<SpriteGhostRT> {
public:
    static constexpr int kPoolSize = 128;

    Asset<RenderTexture> texture;
    std::string texField = "_MainTex";
    std::string colField = "_Color";
    Color startColor;
    Color endColor;
    float maxLifeTime = 0;  ///< Seconds; it is idle at 0.
    float growSpeed = 0;    ///< Of its scale, per second.
    Vec2 moveDir;
    float speed = 0;  ///< Pixels per second.

    static void Describe(Description<SpriteGhostRT>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    void SetUp(Color start, Color end, float life, float grow);

private:
    Material& Look() const;

    Asset<RenderTexture> snapshot;
    float lifeTime = 0;  ///< From 0 to 1.
    float growth = 1;
    Vec2 initSize;
    Vec2 startScale;
};

}  // namespace headlong
