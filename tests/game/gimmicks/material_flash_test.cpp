/*
 * Steps a flash over two sprite renderers and checks that their material changes while the timer
 * runs and returns to the default afterwards. The caller owns both the timer and the flashing
 * flag, and passes them in again on each call.
 */
#include "game/gimmicks/material_flash.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class MaterialFlashTest : public StageTest {};

TEST_F(MaterialFlashTest, PartsFlashWhileTheTimerRunsAndTakeThePlainMaterialBackAfter) {
    LoadStage();
    const Array<Ref<Renderer>> parts = {Place<SpriteRenderer>("{SpriteRenderer: {}}"),
                                        Place<SpriteRenderer>("{SpriteRenderer: {}}")};
    const Asset<Material>& flash = HXResources::material[HXResources::MATERIAL_LOWFLASH];
    // A timer of 2 lasts for two flashing calls; the third finds it run out, restores the material
    // and clears the flag.
    float timer = 2;
    bool flashing = false;
    MaterialFlash::Step(parts, timer, flashing, flash);
    EXPECT_TRUE(flashing);
    for (const Ref<Renderer>& part : parts) EXPECT_EQ(part->material, flash);
    MaterialFlash::Step(parts, timer, flashing, flash);
    EXPECT_TRUE(flashing);
    MaterialFlash::Step(parts, timer, flashing, flash);
    EXPECT_FALSE(flashing);
    for (const Ref<Renderer>& part : parts)
        EXPECT_EQ(part->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);

    // Without parts it never flashes, but a timer that others keep writing is still left as it is.
    timer = 2;
    MaterialFlash::Step(std::span<const Ref<Renderer>>(), timer, flashing, flash);
    EXPECT_FALSE(flashing);
    EXPECT_EQ(timer, 2);
}

}  // namespace
}  // namespace headlong
