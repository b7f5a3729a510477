/*
 * Checks the timer behind a hit flash: how Hit and Step swap the material on a set of renderers,
 * when Blink starts a flash from the invincibility left, and which look Cycle gives on each tick.
 * All of them work on the flash's time field, which other code may also write directly.
 */
#include "game/runtime/damage/hit_flash.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class HitFlashTest : public StageTest {};

TEST_F(HitFlashTest, PartsFlashWhileTheTimeRunsAndTakeThePlainMaterialBackAfter) {
    LoadStage();
    const Array<Ref<Renderer>> parts = {Place<SpriteRenderer>("{SpriteRenderer: {}}"),
                                        Place<SpriteRenderer>("{SpriteRenderer: {}}")};
    const Asset<Material>& material = HXResources::material[HXResources::MATERIAL_LOWFLASH];
    HitFlash flash;
    // One hit shows for two steps, and the third puts the default material back on every part.
    flash.Hit();
    flash.Step(parts, material);
    EXPECT_TRUE(flash.on);
    for (const Ref<Renderer>& part : parts) EXPECT_EQ(part->material, material);
    flash.Step(parts, material);
    EXPECT_TRUE(flash.on);
    flash.Step(parts, material);
    EXPECT_FALSE(flash.on);
    for (const Ref<Renderer>& part : parts)
        EXPECT_EQ(part->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);

    // Without parts it never flashes, but a time that others keep writing is still left as it is.
    flash.Hit();
    flash.Step(std::span<const Ref<Renderer>>(), material);
    EXPECT_FALSE(flash.on);
    EXPECT_EQ(flash.time, HitFlash::kTicks);

    // A flash that may not be shown now goes off at once and keeps its time.
    flash.Step(parts, material);
    ASSERT_TRUE(flash.on);
    // Written directly, as an owner with its own timing would do, so the flash is still running
    // when showing it is forbidden.
    flash.time = 60;
    flash.Step(parts, material, false);
    EXPECT_FALSE(flash.on);
    EXPECT_EQ(flash.time, 60);
    for (const Ref<Renderer>& part : parts)
        EXPECT_EQ(part->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);
}

TEST_F(HitFlashTest, ItBlinksOneTickInFourOnlyWhileWellInvincible) {
    struct Case {
        float invincibility;
        bool blinks;
    };
    // The fraction is dropped and multiples of four blink: 60.5 counts as 60 and does, 61 and 63
    // do not. Near the end nothing blinks, so 4.5 stays plain although it counts as 4.
    for (const Case c : {Case{60, true}, Case{60.5f, true}, Case{61, false}, Case{63, false}, Case{8, true},
                         Case{5, false}, Case{4.5f, false}}) {
        HitFlash flash;
        flash.Blink(c.invincibility);
        EXPECT_EQ(flash.time > 0, c.blinks) << c.invincibility;
    }
}

TEST_F(HitFlashTest, AHurtFightersFlashGoesRoundBothFlashesAndThePlainLookStartingOnTheFlash) {
    using enum HitFlash::Wear;
    HitFlash flash{.time = 16};
    std::vector<HitFlash::Wear> worn;
    while (flash.time > 0) worn.push_back(flash.Cycle());
    // A round lasts seven ticks: two of each flash, then three plain. Starting at 16 enters it on
    // the second Flash tick, and the final tick stays on Flash instead of moving on to
    // SecondFlash.
    EXPECT_EQ(worn, (std::vector<HitFlash::Wear>{Flash, SecondFlash, SecondFlash, Plain, Plain, Plain, Flash,
                                                 Flash, SecondFlash, SecondFlash, Plain, Plain, Plain, Flash,
                                                 Flash, Flash}));
    EXPECT_EQ(flash.Cycle(), Plain) << "once out, it takes the plain look back";
    EXPECT_EQ(flash.Cycle(), Unchanged);
}

}  // namespace
}  // namespace headlong
