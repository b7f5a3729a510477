/*
 * Simulates a row of wave cells, draws those in view with two meshes, and marks players and shots
 * that cross the line. `Tick` tests the crossings, and a splash writes its wave into the older of
 * two height buffers. `LateTick` then moves the mesh to the camera, steps the waves and copies the
 * heights to the vertices, in that order, because the last two work on the window that
 * `MoveWindow` sets. `surfaceBufferID` tells which buffer is newer, 0 for A and 1 for B. `Begin`
 * has to run first, as it makes the meshes, buffers and audio source.
 */
#include "game/lighting/water/hx_water_surface.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/world.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/water/hx_water_square.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr int kRowsPerColumn = 6;
constexpr float kMeshLeft = -960;
constexpr float kDeepBottom = -16384;
constexpr float kWaveScale = 1.25f;
constexpr int kCausticsLayer = 4;

constexpr float kRunOnWaterSpeed = 11;
constexpr float kRunnerSplashTicks = 5;
constexpr float kRerirGlideSpeed = 14;
constexpr float kRunnerWave = 10;
constexpr float kPlungeWave = 24;
constexpr float kSplashSpeed = 2;
constexpr Vec2 kParked{-999, 0};

constexpr int kSplashBubbles = 16;
constexpr float kQuietTicks = 10;
constexpr float kQuieterBy = 0.02f;
constexpr float kQuietest = 0.35f;
constexpr int kMostStepsInAFrame = 4;

/// Division that rounds down, as cell numbers do on both sides of zero.
int FloorDiv(int value, int divisor) {
    // C++ division cuts towards zero: -5 / 8 gives 0, and since 0 > -5 the result becomes -1. This
    // holds for a positive divisor.
    const int quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

bool IsUnderwaterStage() {
    return HXStage::currentStage && HXStage::currentStage->weather == HXWeather::UNDERWATER;
}

// A positive `by` moves values to higher cells and leaves still water behind: {1, 2, 3, 4} by 1
// gives {0, 1, 2, 3}, by -2 {3, 4, 0, 0}. Clearing on a shift of the whole length or more also
// keeps the iterators below in range.
void ShiftCells(Array<float>& cells, int by) {
    const int length = cells.Count();
    if (Abs(by) >= length) {
        std::ranges::fill(cells, 0.0f);
    } else if (by < 0) {
        std::move(cells.begin() - by, cells.end(), cells.begin());
        std::fill(cells.end() + by, cells.end(), 0.0f);
    } else if (by > 0) {
        std::move_backward(cells.begin(), cells.end() - by, cells.end());
        std::fill(cells.begin(), cells.begin() + by, 0.0f);
    }
}

}  // namespace

DESCRIBE_CLASS(HXWaterSurface, HXBaseObject) {
    FIELDS(stencilMat, surfaceLayerSortingOrder, surfaceLineColor, deepColor, surfaceColor, surfaceSize,
           bufferSize, tensionA, tensionB, tensionC, surfaceScrollOffset, pfWaterRunSurface, sfxSplash,
           targetVolume, caustics);
}

void HXWaterSurface::Begin() {
    MakeMeshes();
    if (pfWaterRunSurface) {
        waterRun = Instantiate(pfWaterRunSurface, {.at = position});
        waterRun->name = object->name + " - WaterRunSurface";
    }
    audioChannel = CreateObject("WaterSurfaceAudioSource", object)->Add<AudioSource>();
    audioChannel->clip = sfxSplash;
    // Done once the overlay and the audio object exist, so that they change layer too; the run
    // strip is made without a parent and keeps its own.
    if (caustics) SetLayerRecursively(*object, kCausticsLayer);
    StageObject::Begin();
}

void HXWaterSurface::MakeMeshes() {
    waterRenderer = object->Get<MeshRenderer>();
    if (!waterRenderer) waterRenderer = object->Add<MeshRenderer>();
    const Ref<Object> overlay = CreateObject("", object);
    overlay->SetLayer(object->Layer());
    overlayRenderer = overlay->Add<MeshRenderer>();
    overlayRenderer->moreMaterials = waterRenderer->moreMaterials;
    overlayRenderer->material = stencilMat;
    overlayRenderer->sortingOrder = surfaceLayerSortingOrder;

    waterMesh = MakeAsset<Mesh>();
    overlayMesh = MakeAsset<Mesh>();
    CreateWaterSurface(*waterMesh, kClear);
    CreateWaterSurface(*overlayMesh, surfaceColor);
    waterRenderer->mesh = waterMesh;
    overlayRenderer->mesh = overlayMesh;
}

// `ShowWaves` rewrites the heights of rows 1 to 4, so of `rowY` just the first and last entries
// stay in force.
void HXWaterSurface::CreateWaterSurface(Mesh& mesh, Color col) {
    // The texture's v is the depth below the line, for shaders that darken the deep.
    const float rowY[kRowsPerColumn] = {0, -8.9f, -9, -12, -10.1f, kDeepBottom};
    const float rowDepth[kRowsPerColumn] = {0, 0, 0, 0, 0, -kDeepBottom};
    // A clear `col` marks the main mesh, which gets the deep colour; the overlay, given a visible
    // `surfaceColor`, leaves the deep clear.
    const Color deep = col.a == 0 ? deepColor : kClear;
    const Color rowColor[kRowsPerColumn] = {col, col, surfaceLineColor, surfaceLineColor, deep, deep};
    mesh.vertices.assign(VERTEX_DATA_SIZE, {});
    for (int c = 0; c < SURFACE_BUFFER_SIZE; ++c) {
        const float x = kMeshLeft + SURFACE_SPAN * c;
        for (int row = 0; row < kRowsPerColumn; ++row)
            mesh.vertices[kRowsPerColumn * c + row] = {{x, rowY[row], 0}, {x, rowDepth[row]}, rowColor[row]};
    }
    // The loops fill 319 gaps * 5 strips * 6 corners = 9570 entries. The rest stay 0 and make
    // triangles without area, all on vertex 0.
    Array<int> triangles(INDEX_DATA_SIZE, 0);
    int at = 0;
    for (int c = 0; c + 1 < SURFACE_BUFFER_SIZE; ++c) {
        const int k = kRowsPerColumn * c;
        for (int row = 0; row + 1 < kRowsPerColumn; ++row) {
            for (const int corner :
                 {k + row, k + row + 1, k + row + 6, k + row + 1, k + row + 6, k + row + 7})
                triangles[at++] = corner;
        }
    }
    mesh.parts = {std::move(triangles)};
    surfaceTensionA.assign(Max(bufferSize, 0), 0.0f);
    surfaceTensionB.assign(Max(bufferSize, 0), 0.0f);
}

void HXWaterSurface::Tick() {
    PlayerCheck();
    ProjectileCheck();
}

void HXWaterSurface::PlayerCheck() {
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (waterRun) RunOnWater(player);
        const float surfaceY = position.y;
        if (player.targetWaterSurface == this) {
            // Already in this water: only a way out counts, so that a swimmer is not entered again.
            if (player.position.y <= surfaceY) continue;
            player.Action_SetWaterFlag(nullptr, true);
            if (player.velocity.y > kSplashSpeed) SplashAt(player, -kPlungeWave, false);
            continue;
        }
        if (HXWaterSquare::IsRegistered() && HXWaterSquare::IsInsideAnyVolume(player)) continue;
        // Entering needs a height below the line and leaving one above it, so a player exactly on
        // the line keeps the state she has.
        if (player.position.y >= surfaceY) continue;
        player.Action_SetWaterFlag(this, true);
        if (player.velocity.y < -kSplashSpeed)
            SplashAt(player, kPlungeWave, player.prevPosition.y < surfaceY);
    }
}

void HXWaterSurface::RunOnWater(HXPlayer& player) {
    float speed = Abs(player.velocity.x);
    if (player.onGround) speed = Max(speed, Abs(player.groundVel));
    waterRun->SetPosition(Vec3(speed > kRunOnWaterSpeed ? player.position.x : kParked.x, position.y, 0));
    if (!player.colliderGround || player.colliderGround->object != waterRun.Get()) return;
    waterRunTimer += HXStage::deltaTime;
    if (waterRunTimer < 1) return;
    // Taking off 5 spaces the splashes: from 1 the timer falls to -4 and needs 5 more ticks on the
    // strip. A glide uses up its turn without a splash.
    waterRunTimer -= kRunnerSplashTicks;
    const bool glides =
        player.characterID == HXCharacterID::RERIR && Abs(player.groundVel) > kRerirGlideSpeed;
    if (!glides) CreateSplash(player.position.x, kRunnerWave, true, true, true);
}

/// Under water weather the splash is where she is, with no waves or bubbles, and only sometimes a sound.
void HXWaterSurface::SplashAt(HXPlayer& player, float wave, bool underwaterAudio) {
    player.Action_StopSound();
    if (IsUnderwaterStage()) {
        // No wave is written here, so `ypos` is free to carry her height, where `CreateSplash`
        // puts the splash in this weather.
        CreateSplash(player.position.x, player.position.y, false, false, underwaterAudio);
    } else {
        CreateSplash(player.position.x, wave, true, true, true);
    }
}

void HXWaterSurface::ProjectileCheck() {
    if (!ProjectileBasic::IsRegistered()) return;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.targetWaterSurface == this) {
            if (shot.position.y > position.y) shot.targetWaterSurface = nullptr;
            continue;
        }
        if (HXWaterSquare::IsRegistered() && HXWaterSquare::IsInsideAnyVolume(shot)) continue;
        if (shot.position.y < position.y) shot.targetWaterSurface = this;
    }
}

int HXWaterSurface::CellAt(float x) const {
    // Agrees with the mesh: column 0 lies 960 pixels, or 120 cells, left of the object but shows
    // the cell 160 before the view's middle one, and the 40 cells between are the 320 pixels taken
    // off. At offset 0, x = 4000 gives 3680 / 8 = 460. The result may lie outside the buffer, so
    // users of it check the range.
    return FloorDiv(ToInt(x + surfaceScrollOffset) - 2 * SURFACE_BUFFER_HALF, ToInt(SURFACE_SPAN));
}

float HXWaterSurface::WaveHeight(int cell) const {
    const Array<float>& latest = surfaceBufferID == 0 ? surfaceTensionA : surfaceTensionB;
    return latest.HasIndex(cell) ? latest[cell] : 0;
}

void HXWaterSurface::CreateSplash(float xpos, float ypos, bool affectsTension, bool createBubbles,
                                  bool playAudio) {
    const float surfaceY = position.y;
    if (affectsTension) {
        // The older buffer is the one that the next step subtracts, so 24 enters as -24 *
        // `tensionC` and a positive wave starts as a dip. Cells a - 2 to a + 1 are set, not added
        // to, so splashes do not pile up.
        Array<float>& next = surfaceBufferID == 1 ? surfaceTensionA : surfaceTensionB;
        const int a = CellAt(xpos);
        for (int cell = Max(a - 2, 0); cell < Min(a + 2, bufferSize); ++cell) next[cell] = ypos;
    }
    if (Splash::IsRegistered()) Splash::Spawn(xpos, IsUnderwaterStage() ? ypos : surfaceY);
    if (createBubbles && Bubble::IsRegistered()) {
        for (int i = 0; i < kSplashBubbles; ++i) {
            const Ref<Bubble> bubble = Bubble::Spawn(xpos, surfaceY - 8);
            bubble->splashBubble = true;
            bubble->xSpeed = Random::Float(2, 4) * (i % 2 == 1 ? -1 : 1);
            bubble->ySpeed = Random::Float(-6, -1);
            bubble->width = 40 + 4.0f * i;
            bubble->waterSurfaceY = surfaceY;
        }
    }
    if (!playAudio) return;
    audioChannel->PlayOneShot(sfxSplash);
    audioChannel->pitch = Random::Float(0.9f, 1.1f);
    // A sound that comes before the timer runs out is quieter than the last, 1, 0.98, 0.96 and so
    // on down to 0.35; after a pause it is 1 again.
    targetVolume = volumeTimer > 0 ? Max(targetVolume - kQuieterBy, kQuietest) : 1;
    volumeTimer = kQuietTicks;
}

void HXWaterSurface::LateTick() {
    audioChannel->volume = targetVolume * Settings::volumeSfx;
    if (volumeTimer > 0) volumeTimer -= HXStage::deltaTime;
    MoveWindow();
    // The waves step once a tick, as everything else in the stage does, whatever the frame rate.
    waveClock = Min(waveClock + HXStage::deltaTime, static_cast<float>(kMostStepsInAFrame));
    // A clock of 2.5 steps the waves twice and keeps 0.5 for the next frame; the cap of 4 drops
    // what a long frame has beyond that.
    for (; waveClock >= 1; waveClock -= 1) UpdateSurfaceTension();
    ShowWaves();
    waterRenderer->OwnMaterial().SetFloat("_Time", static_cast<float>(Time::time));
    waterRenderer->OwnMaterial().SetFloat("_OriginX", position.x);
    StageObject::LateTick();
}

void HXWaterSurface::MoveWindow() {
    const HXCamera& camera = *HXCamera::stageCamera;
    const int b = ToInt((camera.left + camera.right + 2 * surfaceScrollOffset) / 2);
    const int first = FloorDiv(b, ToInt(SURFACE_SPAN)) - SURFACE_BUFFER_HALF;
    // It starts at cell 1 or later, because a step reads the cell before. With the view's middle
    // at 4005, `first` is 500 - 160 = 340 and the window ends at 660.
    surfaceOffsetL = first > 0 ? first : 1;
    surfaceOffsetR = Min(surfaceOffsetL + SURFACE_BUFFER_SIZE, bufferSize - 2);
    // Rounding down to a multiple of 8, here 4000, moves the mesh by whole cells and keeps its
    // columns on cell borders. The 7 has to change along with `SURFACE_SPAN`.
    position.x = static_cast<float>(b & ~7) - surfaceScrollOffset;
}

void HXWaterSurface::UpdateSurfaceTension() {
    const int old = surfaceBufferID;
    surfaceBufferID = old ^ 1;
    Array<float>& written = old == 1 ? surfaceTensionA : surfaceTensionB;
    const Array<float>& read = old == 1 ? surfaceTensionB : surfaceTensionA;
    const float t = static_cast<float>(Time::time);
    // `written` still holds the heights of two steps ago, which are subtracted as the new ones
    // replace them. Cells outside the window stand still until the view reaches them.
    for (int i = surfaceOffsetL; i < surfaceOffsetR && i + 1 < read.Count(); ++i) {
        // `i / 10` divides whole numbers, so ten cells, or 80 pixels, share one phase.
        const float swell = 0.5f * std::sin(2 * t + static_cast<float>(i / 10));
        written[i] =
            ((read[i - 1] + read[i + 1]) * tensionA + read[i] * tensionB - written[i]) * tensionC + swell;
    }
}

void HXWaterSurface::ShowWaves() {
    const Array<float>& latest = surfaceBufferID == 0 ? surfaceTensionA : surfaceTensionB;
    for (Mesh* mesh : {waterMesh.Get(), overlayMesh.Get()}) {
        for (int j = 0; j < SURFACE_BUFFER_SIZE && surfaceOffsetL + j < latest.Count(); ++j) {
            // A cell at 4 gives 1.25 * 4 - 12 = -7 with the default `surfaceSize`, and rows 1 to 4
            // lie at -7, -8, -9 and -10. Both meshes take the same heights, or the band would part
            // from the line.
            const float top = kWaveScale * latest[surfaceOffsetL + j] - surfaceSize;
            for (int row = 1; row <= 4; ++row)
                mesh->vertices[kRowsPerColumn * j + row].position.y = top - static_cast<float>(row - 1);
        }
    }
}

void HXWaterSurface::ShiftSurfaceScrollOffset(float delta) {
    if (!std::isfinite(delta)) return;
    const float old = surfaceScrollOffset;
    surfaceScrollOffset = old + delta;
    const int span = ToInt(SURFACE_SPAN);
    // The totals are compared, not the delta alone, so that small moves add up: from 6 to 7 shifts
    // nothing, from 7 to 8 shifts by 1. Both buffers move, since a step combines them.
    const int d = FloorDiv(ToInt(old + delta), span) - FloorDiv(ToInt(old), span);
    if (d == 0) return;
    ShiftCells(surfaceTensionA, d);
    ShiftCells(surfaceTensionB, d);
}

void HXWaterSurface::SetLayerRecursively(Object& target, int layer) {
    target.SetLayer(layer);
    for (int i = 0; i < target.ChildCount(); ++i) SetLayerRecursively(*target.Child(i), layer);
}

}  // namespace headlong
