/*
 * Defines small YAML contents, runs the content check or just the parser over them, and compares
 * the reported faults with the expected messages. Define gives its text the file name "test", so
 * messages carry "test:" and a line counted from the start of that one text. TakeFaults empties
 * the list it returns, so each check sees what came since the last call.
 */
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using ContentCheck = EngineTest;

TEST_F(ContentCheck, AFinalClassThatNoTemplateOrSceneHoldsIsAMistakeUnlessOnlyCodeAddsIt) {
    engine.CheckContent({.everyClassPlaced = true});
    const std::vector<std::string> mistakes = TakeFaults();
    EXPECT_THAT(mistakes, Contains(HasSubstr("TestProbe is in no template or scene")));
    for (const char* exempt : {"AudioCheck", "HXBaseEnemy", "Component"})
        EXPECT_THAT(mistakes, Not(Contains(HasSubstr(fmt::format("{} is in no", exempt))))) << exempt;

    // A template that holds the class is enough; no scene has to place it.
    Define("templates: {Probe On A Shelf: {TestProbe: {}}}");
    engine.CheckContent({.everyClassPlaced = true});
    EXPECT_THAT(TakeFaults(), Not(Contains(HasSubstr("TestProbe is in no"))));
    engine.CheckContent({.everyClassPlaced = false});
    EXPECT_THAT(TakeFaults(), testing::IsEmpty()) << "other content need not use every class";
}

TEST_F(ContentCheck, ScenesThatCannotBePlayedAreReportedWithTheirFileAndLine) {
    Define(R"(scenes:
  Crowd:
    - Camera: {}
    - {name: Dot, repeat: {count: 10000000, step: [1, 0]}}
  Backwards:
    - Camera: {}
    - name: Dot
      repeat: {count: -5, step: [1, 0]}
  Nothing: []
  Dark:
    - {name: Dot}
templates:
  Row: {children: [{name: Dot, repeat: {count: 10000, step: [1, 0]}}]}
)");
    // Each count is allowed alone, but 11 rows of 10000 dots make 110000 objects. Lines count
    // afresh here, so the second "test:4" below belongs to this text.
    Define("scenes:\n  Rows:\n    - Camera: {}\n    - {template: Row, repeat: {count: 11, step: [0, 1]}}\n");
    engine.CheckContent({.everyClassPlaced = false});
    EXPECT_THAT(TakeFaults(), testing::UnorderedElementsAre(
                                  "test:4: a count is from 1 to 10000, not 10000000",
                                  "test:8: a count is from 1 to 10000, not -5",
                                  "test:9: the scene 'Nothing' places no objects",
                                  "test:11: the scene 'Dark' has no camera, so nothing in it is drawn",
                                  "test:4: this makes the scene hold more than 100000 objects"));
}

TEST_F(ContentCheck, AliasesThatMultiplyAndBadBytesAreRefusedWhereTheyStand) {
    std::string bomb = "templates:\n  Bomb:\n    a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int level = 1; level < 9; ++level) {
        bomb += fmt::format(
            "    a{0}: &a{0} [*a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}, *a{1}]\n", level,
            level - 1);
    }
    Define(bomb);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("test:7: aliases copy more than 100000 values")));

    std::string lines;
    for (int line = 1; line < 20; ++line) lines += "# a comment\n";
    lines += "templates: {Bad: {name: a";
    // Appended as a character, because a zero inside the literal would end the text there.
    lines += '\0';
    lines += "b}}\n";
    Define(lines);
    EXPECT_THAT(TakeFaults(), ElementsAre("test:20: control characters are not allowed"));
}

}  // namespace
}  // namespace headlong
