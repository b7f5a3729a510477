/*
 * Feeds the content check four templates, each with one unusable value, and expects one fault for
 * each.
 */
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;
using testing::UnorderedElementsAre;

using WaterAndWalkerContent = EngineTest;

TEST_F(WaterAndWalkerContent, ValuesThatWouldBreakAnEnemyAreReportedWithTheirFileAndLine) {
    Define(R"(templates:
  Finless Koi: {template: KoiCannon, KoiCannon: {parts: [Body]}}
  Still Plate: {template: HotPlate, HotPlate: {moveSpd: 0}}
  Partless Plate: {template: HotPlate, HotPlate: {parts: []}}
  One-Footed Flamingo: {template: Flamingo, Flamingo: {backLegSpriteDFrames: [Flamingo Foot 0]}}
)");
    // No class is placed by this small text, so the check for that is turned off.
    engine.CheckContent({.everyClassPlaced = false});
    // Exactly these four faults, in any order. `test:2` is the koi, since `templates:` itself
    // comes first.
    EXPECT_THAT(TakeFaults(), UnorderedElementsAre(HasSubstr("test:2: a koi cannon needs at least 3 `parts`"),
                                                   HasSubstr("test:3: a hot plate needs a `moveSpd` above 0"),
                                                   HasSubstr("test:4: a hot plate needs `parts`"),
                                                   HasSubstr("test:5: each foot needs 3 poses")));
}

}  // namespace
}  // namespace headlong
