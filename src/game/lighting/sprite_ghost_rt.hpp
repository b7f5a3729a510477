#pragma once

#include <string>
#include <vector>
#include "engine/math/color.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Material;
class RenderTexture;

/// An afterimage of something that is drawn into a texture: a snapshot that fades, grows and drifts. It
/// shows nothing until its picture is taken, which is done as the frame is drawn (`TakePicture`), so that
/// the game without a window draws none. A snapshot that has faded goes back to be taken by the next, so that
/// a trail costs as many textures as it has afterimages in sight at once, however long it runs.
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

    void ResetStaticVars() override;

    void SetUp(Color start, Color end, float life, float grow);
    /// Copies what `texture` holds now into its own snapshot and shows it; for the draw step alone.
    void TakePicture();
    bool HasPicture() const { return snapshot != nullptr; }

private:
    Material& Look() const;

    void GiveBackSnapshot();

    /// Snapshots that no afterimage shows, for the next to take.
    static inline std::vector<Asset<RenderTexture>> spareSnapshots;

    Asset<RenderTexture> snapshot;
    float lifeTime = 0;  ///< From 0 to 1.
    float growth = 1;
    Vec2 initSize;
    Vec2 startScale;
};

}  // namespace headlong
