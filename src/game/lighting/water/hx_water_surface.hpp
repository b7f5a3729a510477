#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;
class AudioSource;
class HXPlayer;
class Material;
class MeshRenderer;
struct Mesh;

/// A water line across the whole stage: everything below it is water. Players and shots that cross it are
/// told so, with a splash, and its waves run along it. A runner who is fast enough stays on top.
class HXWaterSurface final : public StageObject<HXWaterSurface> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kLateOrder = LateOrder::kCamera + 1;  ///< It follows the view of this frame.

    static constexpr int SURFACE_BUFFER_SIZE = 320;  ///< Columns of the mesh, which follows the view.
    static constexpr int SURFACE_BUFFER_HALF = 160;
    static constexpr float SURFACE_SPAN = 8;  ///< Pixels of a cell and of a column.
    static constexpr int VERTEX_DATA_SIZE = SURFACE_BUFFER_SIZE * 6;
    static constexpr int INDEX_DATA_SIZE = 15336;

    Asset<Material> stencilMat;  ///< Of the band above the line, which masks keep off what they cover.
    int surfaceLayerSortingOrder = -10;
    Color surfaceLineColor;
    Color deepColor;
    Color surfaceColor;             ///< Of the band from the object down to the line.
    float surfaceSize = 12;         ///< Pixels from the object down to the resting line.
    int bufferSize = 4096;          ///< Cells.
    float tensionA = 0;             ///< What the neighbouring cells give.
    float tensionB = 0;             ///< What the cell keeps.
    float tensionC = 0;             ///< What is left of a wave after each step.
    float surfaceScrollOffset = 0;  ///< Of the cells against the world, in pixels.
    Ref<Object> pfWaterRunSurface;  ///< The strip that a fast runner stays on.
    Asset<AudioClip> sfxSplash;
    float targetVolume = 1;  ///< Of the next splashes, which grow quieter when they come close together.
    bool caustics = false;   ///< It goes on the layer that caustics light.

    static void Describe(Description<HXWaterSurface>& type);

    void Begin() override;
    void Tick() override;
    void LateTick() override;

    /// `ypos` is what the cells there are set to: positive pushes the water down.
    void CreateSplash(float xpos, float ypos, bool affectsTension, bool createBubbles, bool playAudio);
    void CreateSplash(float xpos, float ypos, bool playAudio) {
        CreateSplash(xpos, ypos, true, true, playAudio);
    }

    /// Moves the cells under the waves, which keep their places in the world.
    void ShiftSurfaceScrollOffset(float delta);
    void UpdateSurfaceTension();

    static void SetLayerRecursively(Object& target, int layer);

    /// The cell under a point of the world.
    int CellAt(float x) const;
    float WaveHeight(int cell) const;
    int SurfaceOffsetL() const { return surfaceOffsetL; }
    int SurfaceOffsetR() const { return surfaceOffsetR; }
    const Ref<Object>& WaterRun() const { return waterRun; }

private:
    void CreateWaterSurface(Mesh& mesh, Color col);
    void MakeMeshes();
    void PlayerCheck();
    void RunOnWater(HXPlayer& player);
    void ProjectileCheck();
    void SplashAt(HXPlayer& player, float wave, bool underwaterAudio);
    void MoveWindow();
    void ShowWaves();

    Array<float> surfaceTensionA;
    Array<float> surfaceTensionB;
    int surfaceBufferID = 0;  ///< 1 when a splash writes into A.
    int surfaceOffsetL = 1;
    int surfaceOffsetR = 1;
    float waveClock = 0;  ///< Ticks not yet stepped.
    float waterRunTimer = 0;
    float volumeTimer = 0;

    Asset<Mesh> waterMesh;
    Asset<Mesh> overlayMesh;
    Ref<MeshRenderer> waterRenderer;
    Ref<MeshRenderer> overlayRenderer;
    Ref<Object> waterRun;
    Ref<AudioSource> audioChannel;
};

}  // namespace headlong
