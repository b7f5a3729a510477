#include <algorithm>

#include "engine/render/image.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

/// A band of the world, from its top down.
struct Band {
    float top;
    float bottom;
};

class GroundReadsTest : public StageTest {
protected:
    /// The rows of the picture that a band of the world covers in this frame's view.
    static std::pair<int, int> RowsOf(const Image& picture, Band band) {
        const HXCamera& camera = *HXCamera::stageCamera;
        const float scale = static_cast<float>(picture.Height()) / (camera.top - camera.bottom);
        return {static_cast<int>((camera.top - band.top) * scale),
                static_cast<int>((camera.top - band.bottom) * scale)};
    }

    /// The mean colour over a band across the middle of the view, clear of the hero at the start to its left,
    /// the first crystals to its right, and the gauges and the move guide; red, green and blue from 0 to 255.
    static Vec3 MeanColour(const Image& picture, Band band) {
        const auto [top, bottom] = RowsOf(picture, band);
        Vec3 sum{0};
        int count = 0;
        for (int y = top; y < bottom; y += 2) {
            for (int x = picture.Width() * 3 / 8; x < picture.Width() * 5 / 8; x += 2) {
                const Pixel pixel = picture.At(x, y);
                sum += Vec3(pixel.r, pixel.g, pixel.b);
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    }

    static float Brightness(const Image& picture, Band band) {
        const Vec3 colour = MeanColour(picture, band);
        return (colour.r + colour.g + colour.b) / 3;
    }
};

// In both stages the hero starts on a floor at -800 with the backdrop above it.
constexpr Band kAboveTheFloor{-730, -790};
constexpr Band kUnderTheFloor{-840, -920};  // under the floor's top band

// Solid ground reads at a glance: at the start of a stage whose rock and backdrop once shared a colour, the
// ground under the hero is plainly of another colour than the backdrop over it, in lightness or in hue.
TEST_F(GroundReadsTest, TheFloorStandsOutFromTheBackdropAboveIt) {
    for (const std::string_view scene : {"DizizarovIvode", "MagmaSummit"}) {
        SCOPED_TRACE(scene);
        Enter(scene);
        StepSeconds(3);  // past the start's call, which is drawn over the ground
        const Image picture = Screenshot();
        EXPECT_GT(glm::distance(MeanColour(picture, kUnderTheFloor), MeanColour(picture, kAboveTheFloor)),
                  40);
    }
}

// The tower stands in a storm that moves while the hero stands still: rain falls from one frame to the next,
// and within ten seconds the lightning whitens the sky.
TEST_F(GroundReadsTest, DizizarovIvodesRainFallsAndItsLightningFlashes) {
    Enter("DizizarovIvode");
    StepSeconds(1);
    const Image first = Screenshot();
    const float sky = Brightness(first, kAboveTheFloor);
    Step();
    const Image next = Screenshot();
    const auto [top, bottom] = RowsOf(first, kAboveTheFloor);
    int changed = 0;
    for (int y = top; y < bottom; y += 2)
        for (int x = first.Width() / 2; x < first.Width(); x += 2) changed += first.At(x, y) != next.At(x, y);
    EXPECT_GT(changed, 100) << "the rain falls";

    float brightest = 0;
    for (int frame = 0; frame < 10 * 60; frame += 2) {
        Step(2);
        brightest = std::max(brightest, Brightness(Screenshot(), kAboveTheFloor));
    }
    EXPECT_GT(brightest, sky + 12) << "a flash of lightning";
}

}  // namespace
}  // namespace headlong
