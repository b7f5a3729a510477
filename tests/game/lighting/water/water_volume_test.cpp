/*
 * Checks the bounded waters: boxes, circles, dry zones inside them, and masks that lift sprites
 * out of the lake's tint. The volume tests move the player by key or by setting her position, then
 * compare her water reference and the number of active splashes. The mask test compares
 * screenshots taken before and after the masks are made, and then checks that removing them
 * restores the sprites.
 */
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/lighting/water/hx_water_masking.hpp"
#include "game/lighting/water/hx_water_square.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class WaterVolumeTest : public PlayerTest {
protected:
    int Splashes() { return CountActive<Splash>(); }
};

TEST_F(WaterVolumeTest, ABoxTakesInAPlayerFromTheSideWithOneSplashAndNoBubbles) {
    Play(HXCharacterID::ZERIV,
         "- {template: Water Volume, name: Tank, at: [1300, -740], HXWaterSquare: {autoJump: false}}");
    const Ref<HXWaterSquare> tank = FindObject<HXWaterSquare>("Tank");
    soundsPlayed.clear();
    Hold(kRight);
    StepUntil([&] { return bool(player->targetWaterSurface); });
    EXPECT_EQ(player->targetWaterSurface, tank);
    // The tank reaches 96 to each side of x 1300 and her probe adds 8, so she may not count as
    // inside before x 1196.
    EXPECT_GT(player->position.x, 1300 - 96 - 8);
    EXPECT_EQ(Splashes(), 1);
    EXPECT_EQ(CountActive<Bubble>(), 0);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Splash"), 1);
    Release(kRight);

    // She is placed 100 above the centre while her water reference still names the tank, so the
    // next step sees her leave and makes the second splash.
    player->position = {1300, -740 + 100};  // Out through the top.
    player->velocity = {0, 6};
    Step();
    EXPECT_FALSE(player->targetWaterSurface);
    EXPECT_EQ(Splashes(), 2);
}

TEST_F(WaterVolumeTest, ADryPocketInsideWaterKeepsASwimmerOutWithoutSplashingEveryFrame) {
    // The tank covers y -900 to -500, wholly under the lake's line at -400, and the dry zone
    // shares its centre. At that point all three apply, and the dry zone has to win.
    Play(HXCharacterID::ZERIV,
         "- {template: Water Surface, name: Lake, at: [0, -400]}\n"
         "- {template: Water Volume, name: Tank, at: [1300, -700], HXWaterSquare: {hbTouch: [-200, 200, 200, "
         "-200]}}\n"
         "- {template: Dry Zone, name: Pocket, at: [1300, -700]}");
    Step(5);
    EXPECT_TRUE(player->targetWaterSurface);  // In the lake, outside the tank.
    player->position = {1300, -700};
    Step();
    EXPECT_FALSE(player->targetWaterSurface);
    // The count is taken before the 30 steps. The splash of leaving the water has ended by then,
    // so a later count of 0 shows that no new one followed it.
    const int splashes = Splashes();
    Step(30);
    EXPECT_FALSE(player->targetWaterSurface);
    EXPECT_EQ(Splashes(), 0);
    EXPECT_EQ(splashes, 1);
}

TEST_F(WaterVolumeTest, ACircleHoldsWhatIsNearerThanItsRadiusAndTheProbe) {
    Play(HXCharacterID::ZERIV, "- {template: Water Bubble, name: Ball, at: [3000, -400]}");
    const Ref<HXWaterSquare> ball = FindObject<HXWaterSquare>("Ball");
    player->position = {3100, -400};
    // For a circle, hbTouch.top is the radius. She stands 100 from the centre: 93 + 8 = 101
    // reaches her, while 92 + 8 = 100 only equals the distance and does not count.
    for (const auto& [radius, inside] : {std::pair(93.0f, true), std::pair(92.0f, false)}) {
        ball->hbTouch.top = radius;
        EXPECT_EQ(ball->ObjectIsInside(*player), inside) << radius;
    }

    ball->hbTouch = {-400, 400, 400, -400, true};
    ball->RedrawCircle();
    const Ref<LineRenderer> rim = ball->object->FindChild("Rim")->Get<LineRenderer>();
    ASSERT_EQ(rim->points.Count(), 42);
    EXPECT_EQ(rim->points.front(), rim->points.back());
    // The rim turns 360 / 40 = 9 degrees a step and runs 1.5 inside the radius, so this point lies
    // at -398.5 * cos 9°, about -393.6.
    EXPECT_NEAR(rim->points[1].y, -(400 - 1.5f) * std::cos(360.0f / 40 * kDegToRad), 0.01f);
}

TEST_F(WaterVolumeTest, MasksKeepTheWaterOffTheSpritesTheyCover) {
    // The list names Post, which both Tall Post and High Post contain. High Post stands 200 above
    // the line, and the mask count of 1 below shows that it is left alone.
    Play(HXCharacterID::ZERIV,
         "- {template: Water Surface, name: Lake, at: [0, -600], HXWaterMasking: {objects: [Post]}}\n"
         "- {name: Tall Post, layer: 8, at: [880, -740], scale: 0.3, SpriteRenderer: {sprite: Air Pocket, "
         "sortingOrder: 3}}\n"
         "- {name: Plain Block, layer: 8, at: [1120, -740], scale: 0.3, SpriteRenderer: {sprite: Air "
         "Pocket}}\n"
         "- {name: High Post, layer: 8, at: [700, -400], SpriteRenderer: {sprite: Water Box}}");
    const Ref<HXWaterMasking> masking = FindObject<HXWaterMasking>("Lake");
    const Ref<Object> post = FindObject("Tall Post");
    // Turns a world point into a pixel by its share of the camera's view. World y grows upwards
    // but picture rows count down, so y is measured from the top edge: a point on view.max.y falls
    // in row 0.
    const auto colourAt = [&](const Image& picture, Vec2 point) {
        const Rect view = HXCamera::stageCamera->View();
        return picture.At(
            ToInt((point.x - view.min.x) / view.Size().x * static_cast<float>(picture.Width())),
            ToInt((view.max.y - point.y) / view.Size().y * static_cast<float>(picture.Height())));
    };
    const Pixel before = colourAt(Screenshot(), {880, -740});

    // Setting the flag only asks for the masks; the work is done in the next step. The same holds
    // for destroyMasks, which must give back the order 3 and depth 0 that the post had before.
    masking->createMasks = true;
    Step();
    EXPECT_EQ(masking->MaskCount(), 1);
    EXPECT_EQ(post->Get<SpriteRenderer>()->sortingOrder, -2);
    EXPECT_EQ(post->Position().z, 1);
    const Image picture = Screenshot();
    const Pixel masked = colourAt(picture, {880, -740});
    const Pixel plain = colourAt(picture, {1120, -740});
    EXPECT_LT(before.r, 200);      // Under the blue,
    EXPECT_EQ(masked.r, 255);      // and no longer,
    EXPECT_EQ(plain.r, before.r);  // unlike what is not masked.

    masking->destroyMasks = true;
    Step();
    EXPECT_EQ(masking->MaskCount(), 0);
    EXPECT_EQ(post->Get<SpriteRenderer>()->sortingOrder, 3);
    EXPECT_EQ(post->Position().z, 0);
}

}  // namespace
}  // namespace headlong
