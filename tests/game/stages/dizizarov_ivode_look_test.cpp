#include <algorithm>

#include "engine/render/image.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class DizizarovIvodeLookTest : public StageTest {
protected:
    /// The mean of red, green and blue over a band of the world across the view's right half, clear of the
    /// hero at the start, the gauges along the top and the move guide at the lower left.
    static float Brightness(const Image& picture, float worldTop, float worldBottom) {
        const HXCamera& camera = *HXCamera::stageCamera;
        const float scale = static_cast<float>(picture.Height()) / (camera.top - camera.bottom);
        const int top = static_cast<int>((camera.top - worldTop) * scale);
        const int bottom = static_cast<int>((camera.top - worldBottom) * scale);
        double sum = 0;
        int count = 0;
        for (int y = top; y < bottom; y += 2) {
            for (int x = picture.Width() / 2; x < picture.Width() - 8; x += 2) {
                const Pixel pixel = picture.At(x, y);
                sum += pixel.r + pixel.g + pixel.b;
                ++count;
            }
        }
        return static_cast<float>(sum / (3.0 * count));
    }

    static constexpr float kSkyTop = -660;
    static constexpr float kSkyBottom = -730;
    static constexpr float kGroundTop = -840;  // under the deck's top band, at -800
    static constexpr float kGroundBottom = -920;
};

// The outer deck is plainly lighter than the storm behind it, so that solid ground reads at a glance; and the
// storm moves while the hero stands still: rain falls from one frame to the next, and within ten seconds the
// lightning whitens the sky.
TEST_F(DizizarovIvodeLookTest, TheDeckStandsOutFromTheStormWhoseRainFallsAndWhoseLightningFlashes) {
    Enter("DizizarovIvode");
    StepSeconds(1);
    const Image first = Screenshot();
    const float sky = Brightness(first, kSkyTop, kSkyBottom);
    EXPECT_GT(Brightness(first, kGroundTop, kGroundBottom), sky + 20) << "the deck's hull against the sky";

    Step();
    const Image next = Screenshot();
    const HXCamera& camera = *HXCamera::stageCamera;
    const float scale = static_cast<float>(first.Height()) / (camera.top - camera.bottom);
    int changed = 0;
    for (int y = static_cast<int>((camera.top - kSkyTop) * scale); y < (camera.top - kSkyBottom) * scale;
         y += 2)
        for (int x = first.Width() / 2; x < first.Width(); x += 2) changed += first.At(x, y) != next.At(x, y);
    EXPECT_GT(changed, 100) << "the rain falls";

    float brightest = 0;
    for (int frame = 0; frame < 10 * 60; frame += 2) {
        Step(2);
        brightest = std::max(brightest, Brightness(Screenshot(), kSkyTop, kSkyBottom));
    }
    EXPECT_GT(brightest, sky + 12) << "a flash of lightning";
}

}  // namespace
}  // namespace headlong
