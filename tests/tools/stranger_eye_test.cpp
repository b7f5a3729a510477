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

// As the hero is struck the view shakes, and the floor's red stripe moves a few pixels up and down over the
// dark under it: its edge swings in red alone, as a sign's blink does, along the whole floor. A person sees
// no sign there; a shallow box blinking along the floor is one.
TEST(StrangerEye, TakesNoShakenStripeForASign) {
    const auto seen = [](const std::function<Rgb(int look, int y)>& colour) {
        SignWatch watch;
        for (int look = 0; look < 4; ++look) {
            Frame f;
            for (int y = 520; y < 580; ++y)
                for (int x = 0; x < kWidth; ++x) f.px[y * kWidth + x] = colour(look, y);
            watch.See(f, look * 100L);
        }
        return watch.signs;
    };
    const Rgb stripe{210, 40, 50}, dark{60, 40, 50};
    for (const int shake : {4, 8}) {
        EXPECT_TRUE(seen([&](int look, int y) { return y < 540 + look % 2 * shake ? stripe : dark; }).empty())
            << shake << " px of shake";
    }
    const std::vector<Rect> box = seen([&](int look, int y) {
        return y >= 540 && y < 556 ? Rgb{uint8_t(look % 2 ? 230 : 130), 40, 50} : dark;
    });
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].w, kWidth);
}

// A sign stands in the world while the view scrolls on with the hero: from look to look it moves across the
// screen, and the backdrop under it slides by more slowly still, so nothing under its red holds still. A
// person still sees it blink; a red figure running over the same backdrop is no sign.
TEST(StrangerEye, SeesASignBlinkWhileTheViewScrollsOverASlidingBackdrop) {
    const auto backdrop = [](int x, int y) {
        return Rgb{int(90 + 40 * std::sin(x / 9.0)), int(90 + 60 * std::sin(x / 23.0 + y / 31.0)),
                   int(130 + 70 * std::cos(x / 17.0 - y / 13.0))};
    };
    struct Case {
        int slide, scroll;  ///< Px a look: the backdrop's and the view's.
        bool blinks;        ///< A sign's blink, or a red figure that does not.
        size_t signs;
    };
    for (const Case c :
         {Case{10, 26, true, 1}, Case{-6, -14, true, 1}, Case{0, 0, true, 1}, Case{10, 26, false, 0}}) {
        SignWatch watch;
        Rect box;
        for (int look = 0; look < 4; ++look) {
            box = c.blinks ? Rect{420 - look * c.scroll, 300, 300, 160}
                           : Rect{600 - look * c.scroll, 360, 48, 96};
            const float red = c.blinks ? 0.5f + 0.5f * std::cos(look * 3.14159f / 2) : 0;
            Frame f;
            for (int y = 100; y < 600; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const Rgb under = backdrop(x + look * c.slide, y);
                    f.px[y * kWidth + x] = !box.Contains(x, y) ? under
                                           : c.blinks
                                               ? Rgb{under.r / 2 + int(127 * red), under.g / 2, under.b / 2}
                                               : Rgb{200, 30, 30};
                }
            watch.See(f, look * 100L);
        }
        ASSERT_EQ(watch.signs.size(), c.signs) << c.slide << " px slide, " << c.scroll << " px scroll";
        if (!c.signs) continue;
        // Where it stands now, about all of it.
        const Rect& seen = watch.signs[0];
        EXPECT_LE(std::abs(seen.x - box.x), 3 * std::abs(c.scroll) + 8) << c.scroll;
        EXPECT_GE(seen.w, box.w - 4 * std::abs(c.scroll) - 16) << c.scroll;
        EXPECT_GE(seen.h, box.h - 16) << c.scroll;
    }
}

// A half-filled leaf of the life gauge, or one that flashes, reads one leaf more or less from look to look: a
// person takes no hurt from that, and sees a leaf lost once the gauge has shown one fewer for a moment.
TEST(StrangerEye, ReadsTheLifeGaugeByWhatItHasShownForAMoment) {
    SteadyLeaves leaves;
    const std::vector<int> flickering{7, 8, 7, 8, 7, 7, 6, 7, 7, 7};
    long ms = 0;
    for (const int count : flickering) {
        EXPECT_EQ(leaves.See(count, ms), 7) << "at " << ms << " ms";
        ms += 33;
    }
    // Struck: the gauge shows five from here on.
    std::vector<int> read;
    for (int look = 0; look < 8; ++look, ms += 33) read.push_back(leaves.See(5, ms));
    EXPECT_EQ(read.front(), 7);
    EXPECT_EQ(read.back(), 5);
}

// A game over covers the lives box, and the stage starts again with the hero's face back in it: a person
// knows her by it again, rather than by whatever ran while it was gone.
TEST(StrangerEye, KnowsTheHeroByHerFaceAgainOnceItIsBackInTheLivesBox) {
    const Rgb skin{200, 120, 60};
    const std::set<int> face{Key15(skin)};
    Frame shown, covered;
    for (int y = kLivesFace.y; y < kLivesFace.y + kLivesFace.h; ++y)
        for (int x = kLivesFace.x; x < kLivesFace.x + kLivesFace.w; ++x) shown.px[y * kWidth + x] = skin;
    FaceWatch watch;
    std::vector<std::pair<long, FaceWatch::Change>> changes;
    for (long ms = 0; ms <= 8000; ms += 50) {
        const bool gameOver = ms >= 2000 && ms < 5000;
        if (const FaceWatch::Change change = watch.See(gameOver ? covered : shown, ms, face);
            change != FaceWatch::Change::Unchanged)
            changes.emplace_back(ms, change);
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].second, FaceWatch::Change::Gone);
    EXPECT_GE(changes[0].first, 3750) << "gone at a glance";
    EXPECT_LT(changes[0].first, 5000) << "never gone while it was covered";
    EXPECT_EQ(changes[1].second, FaceWatch::Change::Back);
    EXPECT_LE(changes[1].first, 5250);
}

// The boss's bar runs out when its last mark goes; but a hero knocked out of her last leaf sees the gauges go
// with her, and the bar read as empty then is no win to wait for a card at.
TEST(StrangerEye, TakesNoBarGoneAtItsOwnKnockOutForTheBossBeaten) {
    struct Look {
        int pips, leaves;
    };
    const auto ranOut = [](std::initializer_list<Look> looks) {
        BarWatch bar;
        long ms = 10000;
        for (const Look look : looks) bar.See(look.pips, look.leaves, ms += 500, 0);
        return bar.RanOut();
    };
    EXPECT_TRUE(ranOut({{3, 5}, {2, 5}, {1, 4}, {0, 4}}));
    EXPECT_FALSE(ranOut({{3, 5}, {2, 1}, {0, 0}, {-1, 0}}));
    EXPECT_FALSE(ranOut({{3, 5}, {2, 5}, {-1, 5}}));
}

/// Keys that the game behind kept screenshots has already answered.
struct PressedAlready {
    template <typename Key>
    void Hold(Key, bool) {}
};

/// Copies `from`'s patch `what` onto `onto` with its corner at `at`.
void Paste(const Frame& from, Rect what, Frame& onto, Point at) {
    for (int y = 0; y < what.h; ++y)
        for (int x = 0; x < what.w; ++x)
            onto.px[(int(at.y) + y) * kWidth + int(at.x) + x] = from.At(what.x + x, what.y + y);
}

/// Where the newcomer finds its hero by sending her running right and back left, given the looks that it
/// takes meanwhile: one before, four as she stands, one after each run.
std::optional<Rect> SentRunning(const std::vector<Frame>& looks) {
    size_t next = 0;
    const auto grab = [&](Frame& f) { f = looks[std::min(next++, looks.size() - 1)]; };
    PressedAlready keys;
    Prober prober;
    const std::optional<Rect> ran = prober.Find(keys, grab, LearnHero(looks[0], kLivesFace, {}));
    EXPECT_EQ(next, looks.size());
    return ran;
}

Point Middle(const Rect& r) {
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

// Sent running right and back left, screenshots a quarter of a second apart show the hero. In the armoury's
// end hall Zeriv stands while the walking gun walks toward her; a foe in her hues that drops in meanwhile out
// of the dark above moves more than she does, but a person sees that it was not there before the keys, nor
// went right and then left with them. In the golmech's room, she has just dropped in through its gap,
// blinking after a fist's blow, and is no less herself.
TEST(StrangerEye, SendingTheHeroRunningFindsHerAndNotAFoeThatDropsInMeanwhile) {
    struct Case {
        const char* looks;
        bool foeDropsIn;
        Point she;  ///< About where she runs.
    };
    const Case cases[] = {{"trigger_joy_probe", false, {260, 510}},
                          {"trigger_joy_probe", true, {260, 510}},
                          {"golmech_probe", false, {390, 480}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}{}", c.looks, c.foeDropsIn ? " as a foe drops in" : ""));
        const std::vector<Frame> shots = Shots(c.looks, 7);
        std::vector<Frame> looks = shots;
        // A figure twice her size in her very hues, seen falling in the two looks after the runs, beside her.
        if (c.foeDropsIn) {
            const Rect her{186, 456, 64, 104};  ///< As she stands in the first look.
            for (const float across : {0.0f, 64.0f})
                for (const float down : {0.0f, 104.0f}) {
                    Paste(shots[0], her, looks[5], {420 + across, 120 + down});
                    Paste(shots[0], her, looks[6], {420 + across, 220 + down});
                }
        }
        const std::optional<Rect> ran = SentRunning(looks);
        ASSERT_TRUE(ran);
        EXPECT_LT(Apart(Middle(*ran), c.she), 90)
            << ran->x << "," << ran->y << " " << ran->w << "x" << ran->h;
    }
}

}  // namespace
}  // namespace headlong::stranger
