/*
 * Checks how text is laid out in a running stage: wrapping to a width, cutting words too long for
 * a line, keeping written breaks, and two helpers that set a sorting order and stop text
 * animation. Wrapping places a mesh and runs one step, in which the layout is done. HalfWidth then
 * measures lines on that same mesh, so fit is judged with the font that drew them. MaxWidth is
 * compared with half a line's width, not the whole.
 */
#include "engine/base/utf8.hpp"
#include "engine/text/rich_text.hpp"
#include "game/hud/text/set_text_layer.hpp"
#include "game/hud/text/smart_text_mesh.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

// An empty text gives one empty line and a closing break gives an empty last one, so "a\n" becomes
// "a" and "".
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

class TextHelpersTest : public StageTest {
protected:
    TextHelpersTest() { LoadStage(); }

    Ref<SmartTextMesh> Wrapping(std::string_view text, float maxWidth) {
        const auto smart = Place<SmartTextMesh>(fmt::format(
            R"({{layer: 5, TextMesh: {{size: 12}}, SmartTextMesh: {{UnwrappedText: "{}", MaxWidth: {}}}}})",
            text, maxWidth));
        Step();
        return smart;
    }
    /// Half the width of the widest line.
    static float HalfWidth(SmartTextMesh& smart, std::string_view text) {
        // The mesh serves as the ruler, so its own text is put back afterwards; tests compare that
        // text later.
        const std::string shown = smart.TheMesh->Text();
        smart.TheMesh->SetText(text);
        const float halfWidth = smart.TheMesh->Bounds().Size().x / 2;
        smart.TheMesh->SetText(shown);
        return halfWidth;
    }
};

TEST_F(TextHelpersTest, WordsWrapIntoLinesThatFit) {
    const auto smart = Wrapping("The quick brown fox jumps over the lazy dog", 40);
    const std::string shown = smart->TheMesh->Text();
    const auto lines = Lines(shown);
    EXPECT_GT(lines.size(), 2u);
    std::string words;
    for (const std::string& line : lines) {
        EXPECT_LE(HalfWidth(*smart, line), 40) << line;
        // A line may or may not keep its space at the break, so one is added where it is missing
        // and both forms compare equal.
        words += line + (line.ends_with(' ') ? "" : " ");
    }
    EXPECT_EQ(words, "The quick brown fox jumps over the lazy dog ");

    // It lays out once, until asked again.
    smart->UnwrappedText = "Gone";
    Step();
    EXPECT_EQ(smart->TheMesh->Text(), shown);
    smart->NeedsLayout = true;
    Step();
    EXPECT_EQ(smart->TheMesh->Text(), "Gone ");
}

TEST_F(TextHelpersTest, AWordTooLongForALineIsCutBetweenCharacters) {
    const auto smart = Wrapping("Überraschungsfrühstückseier", 20);
    const std::string word = "Überraschungsfrühstückseier";
    const std::string broken = smart->BreakPartIfNeeded(word);
    const auto lines = Lines(broken);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(HalfWidth(*smart, lines[i]), 20) << lines[i];
        // Each line is as long as fits: one more character would not.
        if (i + 1 < lines.size()) {
            std::string_view next = lines[i + 1];
            std::string longer = lines[i];
            // A whole code point is moved over, since "ü" takes two bytes and half of it would not
            // measure as a character.
            AppendUtf8(longer, TakeCodePoint(next));
            EXPECT_GT(HalfWidth(*smart, longer), 20) << longer;
        }
        joined += lines[i];
    }
    EXPECT_EQ(joined, word);
    EXPECT_EQ(smart->BreakPartIfNeeded("Ok"), "Ok");
}

TEST_F(TextHelpersTest, ANegativeWidthEndsWithOneCharacterALine) {
    const auto smart = Wrapping("ab ü", -5);
    // Half a width is never below 0, so nothing fits into -5. The cut must still take one
    // character a line to get to the end.
    EXPECT_EQ(smart->BreakPartIfNeeded("aüb"), "a\nü\nb");
    EXPECT_EQ(smart->TheMesh->Text(), "a\nb\nü ");
}

TEST_F(TextHelpersTest, WithoutAWidthTheTextStandsAsWrittenWithItsBreaks) {
    // Inside single quotes the description keeps \n as two characters, and ConvertNewLines is what
    // turns them into a real break.
    const auto smart = Place<SmartTextMesh>(
        R"({TextMesh: {}, SmartTextMesh: {UnwrappedText: 'One line\nand another', ConvertNewLines: true}})");
    Step();
    EXPECT_EQ(smart->TheMesh->Text(), "One line\nand another");
    EXPECT_EQ(smart->TheMesh->LineCount(), 2);
}

TEST_F(TextHelpersTest, ATextTakesItsSortingOrderOnceAndTheAnimationSettingAlways) {
    const auto layer = Place<SetTextLayer>("{TextMesh: {sortingOrder: 2}, SetTextLayer: {}}");
    Step(2);
    const auto text = layer->object->Get<TextMesh>();
    EXPECT_EQ(text->sortingOrder, 16);
    // The component switches itself off after setting the order, which is why the 3 given below
    // stays.
    EXPECT_FALSE(layer->IsEnabled());
    text->sortingOrder = 3;
    Step();
    EXPECT_EQ(text->sortingOrder, 3);

    const auto shaking = Place<RichText>("{RichText: {text: '<j>Boo</j>'}, JitterTextAccessibilityHack: }");
    HXSaveManager::textAnimation = 0;
    Step();
    EXPECT_TRUE(shaking->disableAnimation);
    HXSaveManager::textAnimation = 1;
    Step();
    EXPECT_FALSE(shaking->disableAnimation);
}

}  // namespace
}  // namespace headlong
