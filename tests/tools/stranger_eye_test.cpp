#include "../../tools/stranger_eye.hpp"

#include <gtest/gtest.h>

namespace headlong::stranger {
namespace {

/// Screenshots of a fight in a window, `name_1.png` on, as the newcomer's `--shots` kept them.
std::vector<Frame> Shots(std::string_view name, int count) {
    std::vector<Frame> shots;
    for (int i = 1; i <= count; ++i)
        shots.push_back(ReadPng(fmt::format("{}/{}_{}.png", STRANGER_LOOKS, name, i)));
    return shots;
}

/// Where the newcomer sees its hero in each shot, looked at in turn `msApart`, knowing her by the face in the
/// lives box of the first.
std::vector<std::optional<Point>> Follow(const std::vector<Frame>& shots, long msApart) {
    const Options options;
    Looker looker(options, LearnHero(shots.front(), kLivesFace, {}));
    std::vector<std::optional<Point>> seen;
    for (size_t i = 0; i < shots.size(); ++i) seen.push_back(looker.See(shots[i], long(i) * msApart).hero);
    return seen;
}

float Apart(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A hero stood in a sign across the floor leaps out over it, but from under a wide sign that stands higher
// over her, as a wheel's ring of fire or the reach of water thrown up is signed, she runs out on foot.
TEST(StrangerEye, LeapsOutOfAWideSignOnlyWhereItLiesLowOverTheFloor) {
    struct Case {
        Rect sign;
        bool leaps;
    };
    for (const Case c :
         {Case{{0, 464, 932, 96}, true}, Case{{0, 470, 1200, 150}, true}, Case{{296, 400, 380, 160}, false},
          Case{{176, 400, 668, 173}, false}, Case{{92, 200, 756, 373}, false}}) {
        EXPECT_EQ(LeapsOutOf(c.sign), c.leaps) << c.sign.w << "x" << c.sign.h;
    }
}

// Three seconds apart, Zeriv walks into the armoury's end hall, the walking gun drops in on its left, and she
// leaps at its right. Its hull wears a few of her face's hues over all its breadth, in full light, while the
// hall's light draws her darker than her face: a patch of two or three of her hues is no figure of hers.
TEST(StrangerEye, TakesNoMachinePaintedInAFewOfTheHerosHuesForHer) {
    const std::vector<std::optional<Point>> seen = Follow(Shots("trigger_joy_zeriv", 4), 3000);
    const Rect machine{20, 130, 420, 410};  ///< Where the gun walks in the last two shots.
    for (const size_t shot : {2, 3}) {
        if (seen[shot]) {
            EXPECT_FALSE(machine.Contains(int(seen[shot]->x), int(seen[shot]->y)))
                << "shot " << shot + 1 << ": " << seen[shot]->x << "," << seen[shot]->y;
        }
    }
    ASSERT_TRUE(seen[3]);
    EXPECT_LT(Apart(*seen[3], {1210, 390}), 90) << seen[3]->x << "," << seen[3]->y;
}

// A tenth of a second apart, Zeriv runs left at the wall machine into the red sign of its beam, which hides
// her for three looks, and comes out beside its wheel. Nothing of her shows under the sign, but the sign's
// mark, in a yellow of her face, stands on ahead, and the floor's yellow stripes run below: a person takes
// neither for her, and finds her coming out.
TEST(StrangerEye, TakesNothingElseForTheHeroWhileASignHidesHer) {
    const std::vector<std::optional<Point>> seen = Follow(Shots("zev2000_zeriv", 5), 100);
    ASSERT_TRUE(seen[0]);
    EXPECT_LT(Apart(*seen[0], {535, 505}), 60);
    const Rect ran{180, 440, 400, 130};  ///< The floor she ran along under the sign, up to her middle.
    for (const size_t shot : {1, 2, 3}) {
        if (seen[shot]) {
            EXPECT_TRUE(ran.Contains(int(seen[shot]->x), int(seen[shot]->y)))
                << "shot " << shot + 1 << ": " << seen[shot]->x << "," << seen[shot]->y;
        }
    }
    ASSERT_TRUE(seen[4]);
    EXPECT_LT(Apart(*seen[4], {240, 510}), 60) << seen[4]->x << "," << seen[4]->y;
}

/// Four looks a blink apart at a floor sign from x 500 to 800, with a figure standing over it `figure` px
/// wide at x 640: what the newcomer takes for signs.
std::vector<Rect> SignsSeenAround(int figure) {
    SignWatch watch;
    for (int look = 0; look < 4; ++look) {
        Frame f;
        for (int y = 400; y < 480; ++y)
            for (int x = 500; x < 800; ++x)
                f.px[y * kWidth + x] =
                    x >= 640 && x < 640 + figure ? Rgb{40, 60, 200} : Rgb{look % 2 ? 230 : 130, 30, 30};
        watch.See(f, look * 100L);
    }
    return watch.signs;
}

// A figure drawn over a sign cuts it where she stands; a person still sees one sign, and her in it, unless
// what parts the red is wider than anyone.
TEST(StrangerEye, SeesOneSignBehindAFigureDrawnOverIt) {
    for (const int figure : {20, 56}) {
        const std::vector<Rect> signs = SignsSeenAround(figure);
        ASSERT_EQ(signs.size(), 1u) << figure << " px wide";
        EXPECT_LE(signs[0].x, 504);
        EXPECT_GE(signs[0].x + signs[0].w, 796);
    }
    EXPECT_EQ(SignsSeenAround(120).size(), 2u);
}

}  // namespace
}  // namespace headlong::stranger
