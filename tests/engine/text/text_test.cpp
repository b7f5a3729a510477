/*
 * Tests how plain and rich text is measured, wrapped, typed out and drawn. Expected widths come
 * from WidthOf, which measures a string with a plain mesh at default settings, so they hold only
 * for labels that keep those settings. Drawn results are read back from screenshots: InkOf finds
 * the world rectangle that one exact colour fills, on a black background at a fixed resolution.
 * Labels are often changed and read again without a step between, so measurements must follow a
 * change at once.
 */
#include "engine/platform/display.hpp"
#include "engine/text/font.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text_mesh.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Pixel kWhitePixel{255, 255, 255, 255};

class TextTest : public EngineTest {
protected:
    TextTest() {
        Display::SetResolution(640, 360, false);
        Place("{Camera: {backgroundColor: '#000000'}}");
    }

    // The ruler is placed inactive so that it adds no ink to later screenshots; its bounds can be
    // read all the same.
    float WidthOf(std::string_view text) {
        const Ref<TextMesh> ruler = Place<TextMesh>("{active: false, TextMesh: {}}");
        ruler->SetText(text);
        return ruler->LocalBounds().Size().x;
    }

    /// Where the screen shows exactly that colour, in the world.
    Rect InkOf(Pixel color) {
        const Image screen = Screenshot();
        // The rectangle starts inside out, so the first matching pixel sets both corners. If no
        // pixel matches, min.x stays at infinity, which a test below uses to show that a colour is
        // absent.
        Rect ink{Vec2(kInfinity), Vec2(-kInfinity)};
        for (int y = 0; y < screen.Height(); ++y) {
            for (int x = 0; x < screen.Width(); ++x) {
                // One pixel is one world unit with the origin mid-screen, and image rows run
                // downwards: pixel (0, 0) is the point (-320, 180). This holds only for the 640 by
                // 360 set in the constructor.
                const Vec2 point(x - 320, 180 - y);
                // Edge pixels blended with the background do not match, so ink can measure
                // slightly smaller than the letter; the tests allow a pixel or two for it.
                if (screen.At(x, y) == color) ink = {glm::min(ink.min, point), glm::max(ink.max, point)};
            }
        }
        return ink;
    }
};

TEST_F(TextTest, BoundsFollowTextAlignmentAndPoseAtOnce) {
    const Ref<TextMesh> label = Place<TextMesh>("{at: [100, 50], scale: 2, TextMesh: {}}");
    EXPECT_EQ(label->Bounds().Size(), Vec2());

    label->SetText("Go\nfaster");
    const Vec2 size(WidthOf("faster"), 28);
    EXPECT_EQ(label->LocalBounds(), (Rect{{0, -size.y}, {size.x, 0}}));

    label->align = TextAlign::Right;
    label->anchor = TextAnchor::Bottom;
    // With no step in between, the box's lower right corner now lies at the label's position. At
    // scale 2 it reaches up from y 50 to 50 + 2 * 28 = 106.
    EXPECT_NEAR(Distance(label->Bounds().min, {100 - 2 * size.x, 50}), 0, 2);
    EXPECT_NEAR(Distance(label->Bounds().max, {100, 50 + 2 * size.y}), 0, 2);
}

TEST_F(TextTest, WrapsAtBlanksAndBreaksOnlyWordsThatAreTooLong) {
    // Blanks at a wrap do not count towards a line's width, so three of them still fit the exact
    // width of "one two". Seven m's at three a line make 3 + 3 + 1, a width below one letter still
    // places one a line, and a wrapWidth of 0 breaks only at the written line ends.
    const struct {
        const char* text;
        float wrapWidth;
        int lines;
        const char* widest;
    } cases[] = {
        {"one two one", WidthOf("one two") + 8, 2, "one two"},
        {"one two   one", WidthOf("one two"), 2, "one two"},
        {"mmmmmmm", WidthOf("mmm") + 1, 3, "mmm"},
        {"mmm", 1, 3, "m"},
        {"one\n\ntwo two\n ", 0, 4, "two two"},
    };
    const Ref<TextMesh> label = Place<TextMesh>("{TextMesh: {}}");
    for (const auto& [text, wrapWidth, lines, widest] : cases) {
        label->SetText(text);
        label->wrapWidth = wrapWidth;
        EXPECT_EQ(label->LineCount(), lines) << text;
        EXPECT_FLOAT_EQ(label->LocalBounds().Size().x, WidthOf(widest)) << text;
    }
}

TEST_F(TextTest, TagsTakeNoRoomAndWhatOnlyLooksLikeOneIsShown) {
    // A closing tag with nothing open vanishes, while a lone "<", an unknown tag and an unfinished
    // one stay as text. The byte ff is not valid UTF-8 and shows as the replacement character
    // U+FFFD.
    const std::pair<const char*, const char*> cases[] = {
        {"<c=energy>Dash</c> <w>on<j>!</j></w>", "Dash on!"},
        {"a<br>wider", "a\nwider"},
        {"</c>1 < 2 <null> <c=red", "1 < 2 <null> <c=red"},
        {"caf\xc3\xa9 \xff", "caf\xc3\xa9 \xef\xbf\xbd"},
    };
    const Ref<RichText> label = Place<RichText>("{RichText: {}}");
    for (const auto& [written, shown] : cases) {
        label->SetText(written);
        EXPECT_EQ(label->LocalBounds().Size().x, WidthOf(shown)) << written;
    }
    // The plain mesh behind WidthOf draws tags as letters, so the widths above really compare tags
    // read with tags left out.
    EXPECT_GT(WidthOf("<w>a</w>"), WidthOf("a"));
}

TEST_F(TextTest, ReportsUnknownColoursAndMissingFontFiles) {
    Place("{active: false, RichText: {text: '<c=plaid>Hi</c>'}}");
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("plaid")));

    Define("fonts: {Lost: [Lost.ttf]}");
    Place("{TextMesh: {font: Lost}}");
    EXPECT_THAT(TakeFaults(), testing::Contains(HasSubstr("installed")));
}

TEST_F(TextTest, TypingTakesTheSameTimeAtAnyFrameRate) {
    const Ref<RichText> line = Place<RichText>("{RichText: {typesOut: true, lettersPerSecond: 20}}");
    for (const float rate : {30, 60, 144}) {
        framesPerSecond = rate;
        line->SetText("<w>0123456789</w>");
        // Ten letters at 20 a second take half a second, which is 15, 30 and 72 frames at the
        // three rates. The tags must not count as letters.
        EXPECT_NEAR(StepUntil([&] { return !line->IsTyping(); }), rate / 2, 1);
    }
}

TEST_F(TextTest, TypingAnnouncesEachEventOnceAlsoWhenSkipped) {
    const Ref<RichText> line = Place<RichText>("{RichText: {typesOut: true, lettersPerSecond: 10}}");
    std::string heard;
    line->reachedEvent.Subscribe(line.Get(), [&](const std::string& name) { heard += name + " "; });
    line->finishedTyping.Subscribe(line.Get(), [&] { heard += "done"; });
    // Half a second at 10 letters a second types about five letters: past "early" after the first,
    // short of "break" after the eighth.
    line->SetText("a<e=early>bcdefgh<e=break><br>i<e=last>");
    StepSeconds(0.5f);
    EXPECT_EQ(heard, "early ");

    line->SkipToEnd();
    // The second skip must announce nothing again, and "last", which follows the final letter,
    // must still come before the finish.
    line->SkipToEnd();
    Step();
    EXPECT_FALSE(line->IsTyping());
    EXPECT_EQ(heard, "early break last done");
}

TEST_F(TextTest, WithoutAnimationALineShowsWholeAndStaysSo) {
    const Ref<RichText> line = Place<RichText>("{RichText: {typesOut: true, disableAnimation: true}}");
    line->SetText("A long line");
    EXPECT_FALSE(line->IsTyping());
    Step();
    // Turning animation back on must not start typing a line that is already whole.
    line->disableAnimation = false;
    EXPECT_FALSE(line->IsTyping());
}

TEST_F(TextTest, OutlinesAndBaselinesFitLettersThatReachOutOfTheirBox) {
    const Ref<TextMesh> label =
        Place<TextMesh>("{TextMesh: {font: Title, size: 80, outline: 3, outlineColor: '#00ff00', text: A}}");
    // The A stands on the baseline. The last letter of the loop is also an A, with marks stacked
    // above it, so its lowest ink must come out at the same height.
    const float baseline = InkOf(kWhitePixel).min.y;
    for (const char* letter : {"H", "j", "f", "\u1ea8"}) {
        label->SetText(letter);
        const Rect fill = InkOf(kWhitePixel).Grown(Vec2(3));
        const Rect outline = InkOf({0, 255, 0, 255});
        EXPECT_LT(Distance(outline.min, fill.min), 2) << letter;
        EXPECT_LT(Distance(outline.max, fill.max), 2) << letter;
    }
    EXPECT_EQ(InkOf(kWhitePixel).min.y, baseline);
}

TEST_F(TextTest, APointFilteredFontEnlargesIntoSquares) {
    // The filter is set on the font and not on the label, so the test defines a font for itself.
    Define("fonts: {Blocky: [Lato-Bold.ttf]}");
    const Ref<TextMesh> label =
        Place<TextMesh>("{scale: 16, TextMesh: {font: Blocky, anchor: Middle, text: O}}");
    const auto changesAcrossScreen = [&] {
        const Image screen = Screenshot();
        int changes = 0;
        // Row 180 crosses the middle of the O. Smooth edges change colour over many neighbouring
        // pixels, while enlarged squares change only at their borders.
        for (int x = 1; x < screen.Width(); ++x) changes += screen.At(x, 180) != screen.At(x - 1, 180);
        return changes;
    };
    const int smooth = changesAcrossScreen();
    label->font->SetFilter(Filter::Point);
    EXPECT_THAT(changesAcrossScreen(), testing::AllOf(testing::Gt(0), testing::Lt(smooth / 2)));
}

TEST_F(TextTest, DrawsTypedLettersInTheirColoursInsideItsBounds) {
    Define("colors: {pureRed: '#ff0000', pureBlue: '#0000ff'}");
    const Ref<RichText> line = Place<RichText>(
        "{RichText: {size: 40, align: Center, anchor: Middle, outline: 2, outlineColor: '#00ff00',"
        " typesOut: true, lettersPerSecond: 1, text: '<c=pureRed><c=pureBlue>H</c>H</c>H'}}");
    // At one letter a second, two of the three are shown. The red H is already centred on the
    // origin, so the layout counts the letter still to come.
    StepSeconds(2.5f);
    const Rect blue = InkOf({0, 0, 255, 255});
    const Rect red = InkOf({255, 0, 0, 255});
    EXPECT_LT(blue.max.x, red.min.x);
    EXPECT_NEAR(Length(red.Centre()), 0, 1.5f);
    EXPECT_EQ(InkOf(kWhitePixel).min.x, kInfinity);

    line->SkipToEnd();
    const Rect outline = InkOf({0, 255, 0, 255});
    EXPECT_NEAR(outline.max.x, InkOf(kWhitePixel).max.x + 2, 1);
    EXPECT_TRUE(line->Bounds().Contains(outline.min) && line->Bounds().Contains(outline.max));
}

TEST_F(TextTest, LettersMoveOnlyWhileAnimationIsOn) {
    const Ref<RichText> label = Place<RichText>("{RichText: {size: 40}}");
    for (const char* text : {"<w>H</w>", "<j>H</j>"}) {
        for (const bool disabled : {false, true}) {
            label->SetText(text);
            label->disableAnimation = disabled;
            const Rect before = InkOf(kWhitePixel);
            Step(10);
            // The ink's rectangle must shift within ten frames when animation is on and match
            // exactly when it is off.
            EXPECT_EQ(InkOf(kWhitePixel) == before, disabled) << text;
        }
    }
}

}  // namespace
}  // namespace headlong
