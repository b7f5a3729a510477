#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

using ContentCheck = EngineTest;

TEST_F(ContentCheck, AFinalClassThatNoTemplateOrSceneHoldsIsAMistakeUnlessOnlyCodeAddsIt) {
    engine.CheckContent({.everyClassPlaced = true});
    const std::vector<std::string> mistakes = TakeFaults();
    EXPECT_THAT(mistakes, Contains(HasSubstr("TestProbe is in no template or scene")));
    for (const char* exempt : {"AudioCheck", "HXBaseEnemy", "Component"})
        EXPECT_THAT(mistakes, Not(Contains(HasSubstr(fmt::format("{} is in no", exempt))))) << exempt;

    Define("templates: {Probe On A Shelf: {TestProbe: {}}}");
    engine.CheckContent({.everyClassPlaced = true});
    EXPECT_THAT(TakeFaults(), Not(Contains(HasSubstr("TestProbe is in no"))));
    engine.CheckContent({.everyClassPlaced = false});
    EXPECT_THAT(TakeFaults(), testing::IsEmpty()) << "other content need not use every class";
}

}  // namespace
}  // namespace headlong
