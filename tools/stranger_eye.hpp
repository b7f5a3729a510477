// What the window's newcomer sees in a frame: its hero, the weak spot's glow, the gauges, the signs and the
// offers on screen, read from the pixels alone. The newcomer itself, at the keys, is `stranger.cpp`.

#pragma once

#include <X11/keysym.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.hpp"

namespace headlong::stranger {

using Key = unsigned long;  ///< A key's symbol, as the display names it.

struct Point {
    float x = 0;
    float y = 0;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// A danger the player has learnt to read: things of this colour near the hero are to be jumped or left.
struct Avoid {
    Rgb colour;
    int tolerance = 24;
};

struct Options {
    std::string display;
    double seconds = 120;
    double wait = 3;  ///< A newcomer starts once the title card has gone, as the hero is learnt then.
    std::string shots;
    double shotEvery = 5;
    std::string log;
    std::vector<std::string> looks;  ///< Screenshots to look at in turn, as if seen `shotEvery` apart.
    std::optional<Rect>
        heroBox;           ///< Where the hero stands in the first frame, instead of the lives box's face.
    float reach = 70;      ///< How near the target, side to side, a blow lands.
    float standOff = 0;    ///< How far from the target, side to side, it stands to strike (0: near in).
    float jumpAbove = 70;  ///< A target this much higher than the hero is jumped at.
    int jumpHoldMs = 220;
    int strikeDelayMs = 160;  ///< From the jump to the blow.
    int strikeEveryMs = 180;
    int strikeHoldMs = 60;  ///< How long a blow holds its key: longer for one that is charged.
    int retreatMs = 700;    ///< How long to back off once hurt.
    bool jumpWhenHurt = true;
    int searchFlipMs =
        8000;  ///< With nothing to aim at, how long it runs one way (right first) before turning.
    int searchJumpMs = 1600;
    bool searchLeftFirst = false;
    float keepAway = 0;      ///< Stands this far from the target between blows (0: close in).
    int strikeWindowMs = 0;  ///< With `keepAway`, how long each dash in lasts.
    float avoidRadius = 150;
    std::vector<Avoid> avoid;
    bool guardWhenClose = false;     ///< Holds guard while a danger is near instead of jumping.
    bool special = false;            ///< Presses the special key with every blow.
    std::vector<Avoid> targets;      ///< Colours that mark the target when no ring shows.
    bool movers = false;             ///< With no ring and no target colour, goes for what moves.
    bool ship = false;               ///< Flies a ship: fires all the time and steers clear of what comes.
    std::vector<Avoid> heroColours;  ///< Colours that mark the hero (its ship), in place of the face's.
    std::vector<Avoid> notHero;      ///< Colours of the face that the foe wears too: never the hero's.
    int laneMemoryMs = 1500;         ///< How long a lane chosen by a warning is kept once the sign has gone.
    int lookAheadPx = 380;           ///< How far ahead of the ship it looks for what is in its way.
    float ownRing = 0;               ///< A ring this near the hero is taken for part of its own figure.
    float ownFigure = 0;             ///< A danger's colour this near the hero is taken for its own.
    bool forgetCommon = false;       ///< A hero colour that comes to fill the scene is no longer the hero's.
    bool boss = true;  ///< Whether there is a boss's bar to read; a stage's dark floor can look like one.
    bool edgeSigns = false;  ///< Holds off a leap while a sign on the right edge marks what comes along it.
    std::vector<Rect> notRing;  ///< Where a ring is scenery (a moon's craters), not a weak spot.
    std::optional<Rect> play;   ///< Where the play is seen, when a console frames it; the rest is panels.
    int largestRing = 47;  ///< Radius, px, of the widest glow sought: wider ones catch a hero's own arcs.
};

// ---- What is on the screen ----

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// A frame as the window shows it, 1280 by 720.
struct Frame {
    std::vector<Rgb> px = std::vector<Rgb>(kWidth * kHeight);
    const Rgb& At(int x, int y) const { return px[y * kWidth + x]; }
};

// The gauges and panels, which are never the play.
const Rect kHud[] = {
    {0, 0, 400, 125}, {515, 25, 320, 75}, {905, 25, 350, 75}, {0, 570, 290, 150}, {330, 640, 790, 80}};
const Rect kLivesFace{525, 36, 56, 58};

/// Where the play is seen: the whole window, or a console's window onto it.
inline Rect playArea{0, 0, kWidth, kHeight};

/// How a hero stood in a sign leaves it: a sign across the floor no taller than half again her height marks
/// what sweeps along the floor, and she leaps out over it; one that stands higher over her, as far as she can
/// leap or up to what is thrown down on her, she runs out from under, since a leap keeps her in it.
constexpr int kWideSign = 400;
constexpr int kFloorSweepHeight = 150;
inline bool LeapsOutOf(const Rect& sign) {
    return sign.w > kWideSign && sign.h <= kFloorSweepHeight;
}

inline bool InHud(int x, int y) {
    if (!playArea.Contains(x, y)) return true;
    for (const Rect& r : kHud)
        if (r.Contains(x, y)) return true;
    return false;
}

inline int Key15(const Rgb& c) {
    return (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3);
}

inline bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// A hue seen this often away from the hero in the first frame belongs to the scene (a sun, a wall).
constexpr int kRareOutside = 250;

/// Fewer of the face's hues than this on the figure: the figure is not seen well enough to choose among them.
constexpr size_t kFewestWorn = 4;

/// The colours of the hero: those of its face in the lives box (or of a box round it) that are rare
/// elsewhere.
inline std::set<int> LearnHero(const Frame& f, const Rect& box, const std::vector<Avoid>& notHero) {
    std::vector<int> inside(1 << 15), outside(1 << 15);
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) {
            const int k = Key15(f.At(x, y));
            if (box.Contains(x, y))
                ++inside[k];
            else if (!InHud(x, y))
                ++outside[k];
        }
    std::set<int> signature;
    const Rgb panel{27, 21, 48};
    for (int k = 0; k < (1 << 15); ++k) {
        const Rgb c{(k >> 10) << 3, ((k >> 5) & 31) << 3, (k & 31) << 3};
        if (Near(c, panel, 40)) continue;  // the lives box's own ink and panel
        if (std::ranges::any_of(notHero, [&](const Avoid& a) { return Near(c, a.colour, a.tolerance); }))
            continue;
        if (inside[k] >= 3 && outside[k] < kRareOutside) signature.insert(k);
    }
    return signature;
}

/// Of `hues`, those on the figure that stands in `box`: a face's hues that its figure does not wear (an
/// outline's ink, a cheek's shade) would only catch scenery. All of them, where the figure shows too few.
inline std::set<int> OnFigure(const std::set<int>& hues, const Frame& f, const Rect& box) {
    std::map<int, int> seen;
    for (int y = std::max(0, box.y); y < std::min(kHeight, box.y + box.h); y += 2)
        for (int x = std::max(0, box.x); x < std::min(kWidth, box.x + box.w); x += 2)
            if (const int k = Key15(f.At(x, y)); hues.count(k)) ++seen[k];
    std::set<int> worn;
    for (const auto [k, n] : seen)
        if (n >= 2) worn.insert(k);
    return worn.size() >= kFewestWorn ? worn : hues;
}

/// Of the hero's hues, those that crowd the view far from it (a foe's armour, a wall it passes) are no longer
/// looked for, as a person who has seen them elsewhere stops taking them for the hero; the rarest are kept,
/// at least `kFewestWorn`. Gives how many were set aside.
inline int SetAsideCrowds(std::set<int>& hues, const Frame& f, Point hero) {
    constexpr float kNearX = 70, kNearY = 90;
    constexpr int kCrowd = 40, kFarToNear = 8;
    std::map<int, int> nearby, far;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) {
            if (InHud(x, y)) continue;
            const int k = Key15(f.At(x, y));
            if (!hues.count(k)) continue;
            ++(std::abs(x - hero.x) < kNearX && std::abs(y - hero.y) < kNearY ? nearby : far)[k];
        }
    std::vector<std::pair<int, int>> crowds;  // far, hue
    for (const auto [k, n] : far)
        if (n >= kCrowd && n > kFarToNear * nearby[k]) crowds.push_back({n, k});
    std::ranges::sort(crowds, std::greater{});
    int aside = 0;
    for (const auto [n, k] : crowds)
        if (hues.size() > kFewestWorn) hues.erase(k), ++aside;
    return aside;
}

/// Fewer hues than this in the lives box's place: no face is shown there (a console or a cutscene covers it).
constexpr int kFaceHues = 8;

struct Seen {
    std::optional<Point> hero;
    bool shaded = false;  ///< Followed in its darkened hues, the view being dark.
    std::optional<Point> target;
    const char* targetIs = "-";
    float ringRadius = 0;  ///< Of the ring, when the target is one.
    int leaves = -1;
    int pips = -1;  ///< The boss bar's red marks still lit; -1 without a bar.
    std::optional<Point> danger;
    std::vector<Rect> signs;  ///< The red boxes blinking before a blow.
};

/// How many times more of the hero's hues must stand elsewhere than where it follows them for it to look
/// there.
constexpr int kLookAlike = 4;
/// How long the hero may be gone, ms, before it is looked for away from where it was: longer than the
/// flicker of a hero hit, shorter than a knock-back.
constexpr long kBlinkMs = 500;
/// Round the foe's glow, as a share of its radius and px beyond it, what the dark leaves lit is the foe's;
/// and farther, its dim sparks and cloak, which nothing of the hero's shade is taken from.
constexpr float kGlowClear = 1.4f, kGlowSparks = 12, kCloakClear = 2.4f;

/// Where the dark is lit by something of its own (a foe's light and its sparks), in cells of `kSize` px: a
/// hero in the dark is drawn in its shade, and nothing of it is that bright.
class OwnLight {
public:
    static constexpr int kSize = 16;
    explicit OwnLight(const Frame& f) {
        std::vector<int> bright(kCols * kRows);
        for (int y = 0; y < kHeight; y += 4)
            for (int x = 0; x < kWidth; x += 4) {
                const Rgb& c = f.At(x, y);
                if (!InHud(x, y) && std::max({c.r, c.g, c.b}) >= kBright)
                    ++bright[y / kSize * kCols + x / kSize];
            }
        for (int cy = 0; cy < kRows; ++cy)
            for (int cx = 0; cx < kCols; ++cx) {
                if (bright[cy * kCols + cx] < kFewest) continue;
                for (int j = std::max(0, cy - kAround); j <= std::min(kRows - 1, cy + kAround); ++j)
                    for (int i = std::max(0, cx - kAround); i <= std::min(kCols - 1, cx + kAround); ++i)
                        lit[j * kCols + i] = 1;
            }
    }
    bool Lit(int x, int y) const { return lit[y / kSize * kCols + x / kSize]; }

private:
    static constexpr int kCols = kWidth / kSize, kRows = kHeight / kSize;
    static constexpr int kBright = 200;  ///< Of its brightest channel.
    static constexpr int kFewest = 3;    ///< Bright samples in a cell that make it a light.
    static constexpr int kAround = 2;    ///< Cells round a light that its glow and sparks reach.
    std::vector<uint8_t> lit = std::vector<uint8_t>(kCols * kRows);
};

/// What the last looks tell of where the hero is to be looked for.
struct Expect {
    std::optional<Point> hero;  ///< Where it was last seen.
    float within = 1e9f;        ///< How far from there it can have gone since.
    long unseenMs = 0;          ///< How long since it was last seen.
    std::optional<Point> glow;  ///< The foe's glow: what lies inside its round is the foe, in whatever hues.
    float glowRadius = 0;
    /// The view has gone dark (a foe's cloak): the hero keeps to where it was, drawn in its own shade, and
    /// what wears the face's bright hues elsewhere (a glowing foe) is not it.
    bool dark = false;
    /// The hues the hero wore where it was last seen in the dark.
    const std::set<int>* shade = nullptr;
    /// How far from where it was seen the darkened hero is looked for.
    float shadeWithin = 0;
    /// Lost a while in the dark: its shade is looked for in the whole view.
    bool shadeAnywhere = false;
};

/// The cell of the densest patch of marked pixels, and the middle of the marks round it; with `near`, only
/// as far as `within` from it. With `perHue`, a mark's value is its hue's (from 1), and no hue counts for
/// more than `perHue` marks in a patch: a figure wears many hues in small patches, while a machine or a wall
/// painted in one of them fills a patch with that one.
inline std::optional<Point> Densest(const std::vector<uint8_t>& marked, int minimum,
                                    std::optional<Point> near, float within = 1e9f, int* mass = nullptr,
                                    int perHue = 0) {
    constexpr int kCell = 16;
    constexpr int kCols = kWidth / kCell, kRows = kHeight / kCell;
    std::vector<int> cells(kCols * kRows);
    int hues = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
            if (const int m = marked[y * kWidth + x])
                ++cells[(y / kCell) * kCols + x / kCell], hues = std::max(hues, m);
    // Marks of each hue in each cell, where hues count apart.
    std::vector<uint8_t> byHue(perHue > 0 ? kCols * kRows * (hues + 1) : 0);
    if (perHue > 0)
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2)
                if (const int m = marked[y * kWidth + x])
                    ++byHue[((y / kCell) * kCols + x / kCell) * (hues + 1) + m];
    std::vector<int> window(hues + 1);
    int best = 0, bx = 0, by = 0;
    for (int cy = 1; cy < kRows - 1; ++cy)
        for (int cx = 1; cx < kCols - 1; ++cx) {
            int sum = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) sum += cells[(cy + j) * kCols + cx + i];
            bool close = false;
            if (near) {
                // Where it was a moment ago counts for more: the hero does not jump across the screen.
                const float d = std::hypot(cx * kCell - near->x, cy * kCell - near->y);
                if (d > within) continue;
                close = d < 160;
            }
            // Capping each hue's share only lowers a patch: one that cannot beat the best as it is is passed.
            if (perHue > 0 && (close ? sum * 3 / 2 : sum) > best) {
                std::ranges::fill(window, 0);
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i) {
                        const int cell = (cy + j) * kCols + cx + i;
                        if (!cells[cell]) continue;
                        for (int h = 1; h <= hues; ++h) window[h] += byHue[cell * (hues + 1) + h];
                    }
                sum = 0;
                for (const int n : window) sum += std::min(n, perHue);
            }
            if (close) sum = sum * 3 / 2;
            if (sum > best) best = sum, bx = cx, by = cy;
        }
    if (mass) *mass = best;
    if (best < minimum) return std::nullopt;
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = (by - 2) * kCell; y < (by + 3) * kCell; y += 2)
        for (int x = (bx - 2) * kCell; x < (bx + 3) * kCell; x += 2)
            if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && marked[y * kWidth + x])
                sx += x, sy += y, ++n;
    return Point{float(sx / n), float(sy / n)};
}

/// Whether a pixel changed between two looks by more than shading or a star's twinkle.
inline bool Changed(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) >= 60;
}

/// Where the hero stands, found as a person finds it: the one thing that moves when it is sent running a
/// moment each way, against what moves by itself meanwhile. Empty when nothing answers the keys, or when the
/// whole view slides with it.
class Prober {
public:
    /// With `hues` known (the face's), only what moved in them counts, so that a foe on the move is not taken
    /// for the hero; failing that, whatever moved.
    template <typename Keys>
    std::optional<Rect> Find(Keys& keys, std::function<void(Frame&)> grab, const std::set<int>& hues) {
        // What moves with no key held (twinkles, lights, a foe) is not the hero.
        grab(start);
        std::vector<uint8_t> restless(kWidth * kHeight), moved(kWidth * kHeight);
        for (int look = 0; look < 4; ++look) {
            Wait(kRunMs / 4);
            grab(now);
            Mark(start, now, restless);
        }
        keys.Hold(XK_Right, true);
        Wait(kRunMs);
        keys.Hold(XK_Right, false);
        grab(now);
        Mark(start, now, moved);
        keys.Hold(XK_Left, true);
        Wait(kRunMs);
        keys.Hold(XK_Left, false);
        const Frame ran = now;
        grab(now);
        Mark(ran, now, moved);
        std::vector<uint8_t> inHues(moved.size());
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2)
                inHues[y * kWidth + x] = moved[y * kWidth + x] &&
                                         (hues.count(Key15(ran.At(x, y))) || hues.count(Key15(now.At(x, y))));
        int marks = 0, looked = 0;
        // A restless pixel counts as still only where it is part of a wider restless patch.
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                uint8_t& m = moved[y * kWidth + x];
                // A gauge's or the clock's change is no figure's.
                if (InHud(x, y)) {
                    m = 0;
                    continue;
                }
                ++looked;
                if (m && Restless(restless, x, y)) m = 0;
                marks += m;
            }
        if (marks * 4 > looked || marks < 20) return std::nullopt;
        for (size_t i = 0; i < moved.size(); ++i) inHues[i] = inHues[i] && moved[i];
        const bool byHues = std::count(inHues.begin(), inHues.end(), 1) >= 20;
        if (byHues) moved = inHues;
        // What moved most may be a foe that dropped in meanwhile, wearing the hero's hues: the hero is what
        // stood there before the keys and went right and then back left with them. Where nothing did so
        // (the view follows her, and she hardly moves in it), what moved most is taken.
        std::optional<Rect> most;
        for (int candidate = 0; candidate < kCandidates; ++candidate) {
            const std::optional<Point> at = Densest(moved, 20, std::nullopt);
            if (!at) break;
            // The box that holds the moved marks round it, as wide as the figure's run left it.
            const int mx = int(at->x) / 2 * 2, my = int(at->y) / 2 * 2;
            int x0 = mx, x1 = mx, y0 = my, y1 = my;
            for (int y = std::max(0, my - kReach); y < std::min(kHeight, my + kReach); y += 2)
                for (int x = std::max(0, mx - kReach); x < std::min(kWidth, mx + kReach); x += 2)
                    if (moved[y * kWidth + x])
                        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                        y1 = std::max(y1, y);
            const Rect box{x0, y0, x1 - x0 + 2, y1 - y0 + 2};
            // A lamp's blink is no figure.
            if (x1 - x0 < kSmallest || y1 - y0 < kSmallest) break;
            if (!byHues || RanWithTheKeys(box, ran, hues)) return box;
            if (!most) most = box;
            for (int y = y0; y <= y1; y += 2)
                for (int x = x0; x <= x1; x += 2) moved[y * kWidth + x] = 0;
        }
        return most;
    }

    Frame now;  ///< The last look, where the hero is back near where it began.

private:
    static constexpr int kRunMs = 300;
    static constexpr int kReach = 110;
    static constexpr int kSmallest = 16;   ///< Px, either way.
    static constexpr int kCandidates = 3;  ///< Figures that moved, looked at in turn.
    static constexpr float kAnswered = 6;  ///< Px, of a run right and back left, at the least.

    /// Whether what wears `hues` about `moved`, the marks that it left, stood there before the keys and went
    /// right with Right and back left with Left (against a wall it goes only one way). Where it stood before
    /// it stirred as it stood, and left no marks; it may have been falling, or blinking after a blow.
    bool RanWithTheKeys(const Rect& moved, const Frame& ran, const std::set<int>& hues) const {
        const int x0 = std::max(0, moved.x - moved.w), x1 = std::min(kWidth, moved.x + 2 * moved.w);
        const int y0 = std::max(0, moved.y - moved.h), y1 = std::min(kHeight, moved.y + 2 * moved.h);
        const auto middle = [&](const Frame& f, int& count) {
            double sum = 0;
            count = 0;
            for (int y = y0 / 2 * 2; y < y1; y += 2)
                for (int x = x0 / 2 * 2; x < x1; x += 2)
                    if (hues.count(Key15(f.At(x, y)))) sum += x, ++count;
            return count ? float(sum / count) : 0.0f;
        };
        int before = 0, right = 0, back = 0;
        const float first = middle(start, before), second = middle(ran, right), third = middle(now, back);
        const int most = std::max({before, right, back});
        // What came meanwhile was not there before the keys.
        if (most < 8 || before * 4 < most) return false;
        return (second - first) - (third - second) >= kAnswered;
    }

    static void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    static void Mark(const Frame& a, const Frame& b, std::vector<uint8_t>& marks) {
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2)
                if (Changed(a.At(x, y), b.At(x, y))) marks[y * kWidth + x] = 1;
    }
    static bool Restless(const std::vector<uint8_t>& restless, int x, int y) {
        for (int j = -6; j <= 6; j += 2)
            for (int i = -6; i <= 6; i += 2) {
                const int px = x + i, py = y + j;
                if (px >= 0 && py >= 0 && px < kWidth && py < kHeight && restless[py * kWidth + px])
                    return true;
            }
        return false;
    }

    Frame start;
};

/// Whether the middle of a would-be ring is filled, as a white patch is and a ring is not.
inline bool Solid(const std::vector<uint8_t>& ring, int cx, int cy) {
    int filled = 0;
    for (int y = cy - 8; y <= cy + 8; y += 4)
        for (int x = cx - 8; x <= cx + 8; x += 4) filled += ring[y * kWidth + x];
    return filled > 12;
}

/// The weak spot's ring: a hollow round of white and yellow about 44 to 100 px across, or wider where a boss
/// wears it wide.
constexpr int kWidestRing = 80;  ///< Radius, px: as many sizes as a look's bit mask holds.

struct Ring {
    Point at;
    int radius = 0;
};

inline std::optional<Ring> FindRing(const Frame& f, const std::vector<Rect>& scenery, int largest) {
    const Rgb yellow{255, 210, 63}, white{255, 255, 255};
    std::vector<uint8_t> ring(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (InHud(x, y)) continue;
            const Rgb& c = f.At(x, y);
            const bool pale = c.r >= 235 && c.g >= 200 && c.r - c.b >= 20;
            if (pale || Near(c, yellow, 30) || Near(c, white, 14)) ring[y * kWidth + x] = 1;
        }
    // A middle is tried where a stroke's left edge lies a radius to its left: most of a circle of radius
    // 20-28 round it must be ring.
    std::vector<uint32_t> tried((kWidth / 4) * (kHeight / 4));
    std::optional<Ring> best;
    int bestScore = 0;
    for (int y = 30; y < kHeight - 30; y += 2)
        for (int x = 3; x < kWidth - 52; x += 2) {
            if (!ring[y * kWidth + x] || ring[y * kWidth + x - 3]) continue;
            for (int r = 20; r <= std::min(largest, kWidestRing); r += 3) {
                const int cx = (x + r) / 4 * 4, cy = y / 4 * 4;
                if (cx < r + 3 || cx >= kWidth - r - 3 || cy < r + 3 || cy >= kHeight - r - 3) continue;
                if (std::ranges::any_of(scenery, [&](const Rect& r) { return r.Contains(cx, cy); })) continue;
                uint32_t& done = tried[(cy / 4) * (kWidth / 4) + cx / 4];
                if (done & (1 << (r - 20) / 3)) continue;
                done |= 1 << (r - 20) / 3;
                {
                    int on = 0, off = 0;
                    for (int a = 0; a < 24 && off <= 6; ++a) {
                        const double t = a * M_PI / 12;
                        bool hit = false;
                        for (int dr = -2; dr <= 2 && !hit; ++dr) {
                            const int px = cx + int(std::lround((r + dr) * std::cos(t)));
                            const int py = cy + int(std::lround((r + dr) * std::sin(t)));
                            hit = ring[py * kWidth + px];
                        }
                        hit ? ++on : ++off;
                    }
                    if (on >= 18 && on > bestScore && !Solid(ring, cx, cy))
                        bestScore = on, best = Ring{{float(cx), float(cy)}, r};
                }
            }
        }
    return best;
}

/// The pink leaves of the life gauge along the top left, counted across their middle: in the gauge's place,
/// or, with none there, higher, where a console that stands in for the gauge shows them.
inline int CountLeaves(const Frame& f) {
    const Rgb pink{247, 111, 179}, light{255, 196, 225};
    int most = 0;
    for (const int top : {50, 14}) {
        if (most > 0) break;
        int leaves = 0, run = 0;
        for (int x = 85; x < 500; ++x) {
            bool on = false;
            for (int y = top; y <= top + 24 && !on; y += 4)
                on = Near(f.At(x, y), pink, 40) || Near(f.At(x, y), light, 30);
            if (on)
                ++run;
            else {
                if (run >= 12) ++leaves;  // a leaf, not a sliver of a flash
                run = 0;
            }
        }
        most = leaves;
    }
    return most;
}

/// What moved since the last look, away from the hero: a boss in a still view. Nothing while the view
/// scrolls.
inline std::optional<Point> FindMover(const Frame& f, const Frame& before, Point hero) {
    std::vector<uint8_t> marks(kWidth * kHeight);
    int changed = 0, looked = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) {
            if (InHud(x, y)) continue;
            ++looked;
            const Rgb &a = f.At(x, y), &b = before.At(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60) continue;
            ++changed;
            if (std::hypot(x - hero.x, y - hero.y) > 120) marks[y * kWidth + x] = 1;
        }
    if (changed * 4 > looked) return std::nullopt;
    return Densest(marks, 40, std::nullopt);
}

/// The star card that a beaten boss leaves: a blue card as tall as a hero's head, a gold star in its middle.
inline std::optional<Point> FindCard(const Frame& f) {
    const Rgb face{61, 148, 240}, star{255, 210, 63};
    std::vector<uint8_t> marks(kWidth * kHeight);
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
            if (!InHud(x, y) && Near(f.At(x, y), face, 20)) marks[y * kWidth + x] = 1;
    const std::optional<Point> at = Densest(marks, 40, std::nullopt);
    if (!at) return std::nullopt;
    int gold = 0;
    for (int y = int(at->y) - 14; y <= int(at->y) + 14; y += 2)
        for (int x = int(at->x) - 14; x <= int(at->x) + 14; x += 2)
            if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) gold += Near(f.At(x, y), star, 24);
    return gold >= 8 ? at : std::nullopt;
}

/// The lit red marks on a boss's bar, `up` pixels over the bottom one; -1 without a bar there.
inline int CountPipsOnBar(const Frame& f, int up) {
    const Rgb red{232, 67, 79};
    int pips = 0, run = 0;
    for (int x = 400; x < 1060; ++x) {
        const bool on = Near(f.At(x, 664 - up), red, 30) || Near(f.At(x, 670 - up), red, 30);
        if (on)
            ++run;
        else {
            if (run >= 4) ++pips;
            run = 0;
        }
    }
    // Its dark fill, along most of its length, and not a dark speck of the scenery.
    int filled = 0;
    for (int x = 500; x <= 1000; x += 50) {
        const Rgb& fill = f.At(x, 690 - up);
        filled += Near(fill, Rgb{43, 36, 80}, 20) || Near(fill, Rgb{27, 21, 48}, 20);
    }
    const bool bar = filled >= 8;
    // Over the bottom bar is play, whose reds are no marks.
    if (up > 0) return bar ? pips : -1;
    return bar || pips ? pips : -1;
}

/// The lit red marks on the boss's bar at the bottom; each goes dark as the boss loses a share of its health.
/// A second foe's bar stands over the first, and stays there once the bottom one has gone.
inline int CountPips(const Frame& f) {
    constexpr int kNextBarUp = 60;
    const int bottom = CountPipsOnBar(f, 0);
    return bottom >= 0 ? bottom : CountPipsOnBar(f, kNextBarUp);
}

/// A patch of the hero's hues that stood still while the hero was sent running: scenery, for a while.
struct Scenery {
    Point at;
    long until = 0;
};

/// Which of the hero's hues a pixel wears, from 1, or 0: of those learnt, numbered in `learnt`, or of the
/// colours it is told.
inline int HeroHue(const Rgb& c, const std::vector<uint8_t>& learnt, const Options& o) {
    if (o.heroColours.empty()) return learnt[Key15(c)];
    for (size_t i = 0; i < o.heroColours.size(); ++i)
        if (Near(c, o.heroColours[i].colour, o.heroColours[i].tolerance))
            return int(std::min<size_t>(i + 1, 255));
    return 0;
}

/// No more than this many marks of one hue count towards a patch of the hero's: her figure is told by the
/// many hues it wears together, not by the most of one.
constexpr int kFigureMarksPerHue = 10;
/// The fewest marks that make a patch of the hero's: more than two hues can give, since a sign's mark, in a
/// yellow of her face and its ink, is no figure of hers.
constexpr int kFigureMarks = 2 * kFigureMarksPerHue + 1;

/// The rows that the flashing red signs at the front edge of the view cover: the lanes that something is
/// coming down.
inline std::vector<uint8_t> SignedRows(const Frame& f) {
    std::vector<uint8_t> rows(kHeight);
    for (int y = 0; y < kHeight; ++y) {
        int red = 0;
        for (int x = 1244; x < 1276; x += 4) {
            const Rgb& c = f.At(x, y);
            if (c.r >= 80 && c.g < 60 && c.b < 70 && c.r - c.g >= 50) ++red;
        }
        rows[y] = red >= 5;
    }
    // A sign is a tall box: short runs are sparks and eyes.
    for (int y = 0; y < kHeight;) {
        int end = y;
        while (end < kHeight && rows[end]) ++end;
        if (end - y < 24)
            for (int i = y; i < end; ++i) rows[i] = 0;
        y = end + 1;
    }
    return rows;
}

/// The rows that a dialogue box's panel spans, read as words and not as play: a band of its dark fill
/// nearly the width of the screen.
inline std::vector<uint8_t> PanelRows(const Frame& f) {
    const Rgb fill{43, 36, 80};
    std::vector<uint8_t> rows(kHeight);
    for (int y = 0; y < kHeight; ++y) {
        int on = 0;
        for (int x = 300; x < 1200; x += 20) on += Near(f.At(x, y), fill, 10);
        rows[y] = on >= 36;
    }
    // The whole box, its border and the portrait beside the fill with it.
    std::vector<uint8_t> grown(kHeight);
    for (int y = 0; y < kHeight; ++y)
        if (rows[y])
            for (int d = -30; d <= 30; ++d)
                if (y + d >= 0 && y + d < kHeight) grown[y + d] = 1;
    return grown;
}

/// Whether a box framed in gold or cream asks something over the play, as the offer to get up after a
/// knock-out does: its words say that Right takes the offer and Left turns it down.
inline bool AskedToGetUp(const Frame& f) {
    const Rgb gold{255, 210, 63}, cream{255, 244, 214}, fill{43, 36, 80};
    std::vector<int> edges;
    for (int y = 100; y < kHeight; y += 2) {
        int on = 0;
        for (int x = 200; x < 1080; x += 2) on += Near(f.At(x, y), gold, 24) || Near(f.At(x, y), cream, 12);
        if (on >= 150) edges.push_back(y);
    }
    for (const int top : edges)
        for (const int bottom : edges) {
            if (bottom - top < 100 || bottom - top > 220) continue;
            int inside = 0;
            const int y = (top + bottom) / 2;
            for (int x = 200; x < 1080; x += 4) inside += Near(f.At(x, y), fill, 8);
            if (inside >= 50) return true;
        }
    return false;
}

/// What the continue screen after a game over asks, as a person reads it: its gold heading over the middle
/// of a night curtain that fills the view, and a column of buttons down its left, the chosen one orange and
/// the others blue. Its answer is the key that takes the stage again from its start: confirm once the
/// orange button has a blue one below it (past the offer to go on from a checkpoint, which costs crystals,
/// to "Restart Stage"), and up from the last, which leaves for the menu.
inline std::optional<Key> OfferedToGoOn(const Frame& f) {
    const Rgb heading{255, 210, 63}, curtain{43, 36, 80}, chosen{245, 138, 51}, other{42, 79, 168};
    int gold = 0, night = 0, looked = 0;
    for (int y = 40; y < 100; y += 2)
        for (int x = 480; x < 800; x += 2) gold += Near(f.At(x, y), heading, 12);
    for (int y = 0; y < kHeight; y += 8)
        for (int x = 0; x < kWidth; x += 8) night += Near(f.At(x, y), curtain, 8), ++looked;
    if (gold < 300 || night * 2 < looked) return std::nullopt;
    int chosenAt = -1, lowestOther = -1;
    for (int y = 300; y < kHeight; y += 4) {
        int orange = 0, blue = 0;
        for (int x = 180; x < 560; x += 4)
            orange += Near(f.At(x, y), chosen, 12), blue += Near(f.At(x, y), other, 12);
        if (orange > 40 && chosenAt < 0) chosenAt = y;
        if (blue > 40) lowestOther = y;
    }
    if (chosenAt < 0) return std::nullopt;
    return lowestOther > chosenAt ? XK_Return : XK_Up;
}

/// Whether the results have come up: the orange banner over the middle of the top of the view.
inline bool ShowsResults(const Frame& f) {
    const Rgb banner{245, 138, 51};
    int on = 0, looked = 0;
    for (int y = 30; y < 90; y += 2)
        for (int x = 410; x < 880; x += 4) on += Near(f.At(x, y), banner, 12), ++looked;
    return on * 3 > looked;
}

/// The red boxes that warn of a blow. A person sees them blink: the box's red swells and dies about three
/// times a second while the other colours of what lies under it hold still, which neither a hero's own
/// reds nor a red shot does. It keeps a few looks a quarter of a blink apart, and a box is where the red
/// alone swung between them. What lies under a sign may slide as the view scrolls (a sign in the world
/// moves on the screen, and a backdrop behind it slides slower still): where the red swung but the rest did
/// not hold still, it follows what it sees there, by the colours the red leaves alone, from look to look,
/// and asks again.
class SignWatch {
public:
    void See(const Frame& f, long ms) {
        if (ms - keptAt < kApartMs) return;
        keptAt = ms;
        Snapshot& next = kept[count++ % kLooks];
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kCols; ++x) next[y * kCols + x] = f.At(x * kStep, y * kStep);
        if (count >= kLooks) Find();
    }

    std::vector<Rect> signs;

private:
    static constexpr int kStep = 4, kCols = kWidth / kStep, kRows = kHeight / kStep;
    static constexpr int kLooks = 4;
    static constexpr long kApartMs = 75;
    static constexpr int kRedSwing = 48;  ///< Of 255; the box's own swing is about 90 over a blink.
    static constexpr int kOtherStill = 20;
    static constexpr int kSmallest = 40;  ///< Cells; a blinking light or a line's fringe is no sign.
    /// Cells; a red stripe's edge that a shaken view moves up and down swings as a sign's red does, but lies
    /// along the floor one cell deep, lower than any sign is drawn.
    static constexpr int kShallowest = 3;
    static constexpr int kFigureWidth = 64;  ///< Px: the most that a figure drawn over a sign hides of it.
    /// Cells: the square of the view followed as one while it slides, and how far it may go from one look
    /// to the next (a quick scroll, about 1,300 px a second, sideways; a leap's, up or down).
    static constexpr int kTile = 8, kSlideAcross = 24, kSlideUpDown = 6;
    /// Of a tile's cells, the fewest whose red swung, for it to be followed.
    static constexpr int kTileSwung = 8;
    /// Of 255: the most green or blue that shows through a sign, and by how much its red stands over them at
    /// its brightest over anything but a deep blue.
    static constexpr int kUnderSign = 136, kRedOver = 32;
    using Snapshot = std::vector<Rgb>;

    /// Whether the red alone swung over these looks of one cell.
    static bool Blinks(const Rgb* looks) {
        Rgb lo{255, 255, 255}, hi{0, 0, 0};
        for (int k = 0; k < kLooks; ++k) {
            const Rgb& c = looks[k];
            lo = {std::min(lo.r, c.r), std::min(lo.g, c.g), std::min(lo.b, c.b)};
            hi = {std::max(hi.r, c.r), std::max(hi.g, c.g), std::max(hi.b, c.b)};
        }
        return hi.r - lo.r >= kRedSwing && hi.g - lo.g <= kOtherStill && hi.b - lo.b <= kOtherStill;
    }
    /// Whether these looks of one cell might be a sign's over something that slid: the red swung, and a
    /// sign's half-see-through red, which halves the greens and blues under it, could have drawn every
    /// look, reddest at the brightest.
    static bool MightBlink(const Rgb* looks) {
        int lo = 255, hi = 0, reddest = -255;
        for (int k = 0; k < kLooks; ++k) {
            const Rgb& c = looks[k];
            if (c.g > kUnderSign || c.b > kUnderSign) return false;
            lo = std::min(lo, c.r), hi = std::max(hi, c.r),
            reddest = std::max(reddest, c.r - std::max(c.g, c.b));
        }
        return hi - lo >= kRedSwing && reddest >= kRedOver;
    }

    /// The look `age` looks before the newest.
    const Snapshot& Look(int age) const { return kept[(count - 1 - age) % kLooks]; }

    struct Cells {
        int x = 0, y = 0;
    };

    /// How well the tile at (`tx`, `ty`) of `newer`, itself already followed by `from` cells, matches `older`
    /// slid `by` cells further, in greens and blues per cell, with a little for each cell slid, so that a
    /// plain tile stays where it is; or nothing, where the slide leaves the view.
    std::optional<long> Mismatch(const Snapshot& newer, const Snapshot& older, int tx, int ty, Cells from,
                                 Cells by, int every) const {
        long cost = 0;
        int matched = 0;
        for (int y = ty; y < ty + kTile && y < kRows; y += every)
            for (int x = tx; x < tx + kTile && x < kCols; x += every) {
                const int nx = x + from.x, ny = y + from.y, ox = nx + by.x, oy = ny + by.y;
                if (nx < 0 || ny < 0 || nx >= kCols || ny >= kRows || ox < 0 || oy < 0 || ox >= kCols ||
                    oy >= kRows)
                    continue;
                const Rgb& a = newer[ny * kCols + nx];
                const Rgb& b = older[oy * kCols + ox];
                cost += std::abs(a.g - b.g) + std::abs(a.b - b.b);
                ++matched;
            }
        if (matched < kTile * kTile / (2 * every * every)) return std::nullopt;
        return cost * 64 / matched + 2 * (std::abs(by.x) + std::abs(by.y));
    }

    /// Where the tile lies in `older`: the best of every other slide, by every other cell, then of those
    /// round it, by all.
    Cells Slide(const Snapshot& newer, const Snapshot& older, int tx, int ty, Cells from) const {
        long best = std::numeric_limits<long>::max();
        Cells by;
        for (int dy = -kSlideUpDown; dy <= kSlideUpDown; dy += 2)
            for (int dx = -kSlideAcross; dx <= kSlideAcross; dx += 2) {
                const std::optional<long> cost = Mismatch(newer, older, tx, ty, from, {dx, dy}, 2);
                if (cost && *cost < best) best = *cost, by = {dx, dy};
            }
        const Cells coarse = by;
        best = std::numeric_limits<long>::max();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Cells maybe{coarse.x + dx, coarse.y + dy};
                const std::optional<long> cost = Mismatch(newer, older, tx, ty, from, maybe, 1);
                if (cost && *cost < best) best = *cost, by = maybe;
            }
        return {from.x + by.x, from.y + by.y};
    }

    /// The cells of the tile at (`tx`, `ty`) that blink once what lies under them is followed back through
    /// the looks.
    void FollowTile(int tx, int ty, std::vector<uint8_t>& on) const {
        Cells at[kLooks];
        for (int age = 1; age < kLooks; ++age) at[age] = Slide(Look(age - 1), Look(age), tx, ty, at[age - 1]);
        Rgb looks[kLooks];
        for (int y = ty; y < ty + kTile && y < kRows; ++y)
            for (int x = tx; x < tx + kTile && x < kCols; ++x) {
                if (on[y * kCols + x] || InHud(x * kStep, y * kStep)) continue;
                bool inside = true;
                for (int age = 0; age < kLooks && inside; ++age) {
                    const int ox = x + at[age].x, oy = y + at[age].y;
                    inside = ox >= 0 && oy >= 0 && ox < kCols && oy < kRows;
                    if (inside) looks[age] = Look(age)[oy * kCols + ox];
                }
                on[y * kCols + x] = inside && Blinks(looks);
            }
    }

    void Find() {
        std::vector<uint8_t> on(kCols * kRows), swung(kCols * kRows);
        Rgb looks[kLooks];
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kCols; ++x) {
                if (InHud(x * kStep, y * kStep)) continue;
                for (int k = 0; k < kLooks; ++k) looks[k] = kept[k][y * kCols + x];
                on[y * kCols + x] = Blinks(looks);
                swung[y * kCols + x] = !on[y * kCols + x] && MightBlink(looks);
            }
        for (int ty = 0; ty < kRows; ty += kTile)
            for (int tx = 0; tx < kCols; tx += kTile) {
                int many = 0;
                for (int y = ty; y < ty + kTile && y < kRows; ++y)
                    for (int x = tx; x < tx + kTile && x < kCols; ++x) many += swung[y * kCols + x];
                if (many >= kTileSwung) FollowTile(tx, ty, on);
            }
        signs.clear();
        std::vector<int> todo;
        for (int start = 0; start < kCols * kRows; ++start) {
            if (on[start] != 1) continue;
            int x0 = kCols, y0 = kRows, x1 = 0, y1 = 0, cells = 0;
            todo.assign(1, start);
            on[start] = 2;
            while (!todo.empty()) {
                const int at = todo.back();
                todo.pop_back();
                const int x = at % kCols, y = at / kCols;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                ++cells;
                // Neighbours two cells off too, so that the sign's icon does not split its box.
                for (int j = -2; j <= 2; ++j)
                    for (int i = -2; i <= 2; ++i) {
                        const int nx = x + i, ny = y + j;
                        if (nx < 0 || ny < 0 || nx >= kCols || ny >= kRows || on[ny * kCols + nx] != 1)
                            continue;
                        on[ny * kCols + nx] = 2;
                        todo.push_back(ny * kCols + nx);
                    }
            }
            if (cells >= kSmallest && y1 - y0 + 1 >= kShallowest)
                signs.push_back({x0 * kStep, y0 * kStep, (x1 - x0 + 1) * kStep, (y1 - y0 + 1) * kStep});
        }
        JoinAcrossFigures();
    }

    // A hero or a foe drawn over a sign cuts it in two where it stands, but a person sees one sign behind
    // her: pieces side by side, level with each other, with no more than a figure's width between them, are
    // one.
    void JoinAcrossFigures() {
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < signs.size() && !joined; ++i)
                for (size_t j = i + 1; j < signs.size() && !joined; ++j) {
                    Rect& a = signs[i];
                    const Rect& b = signs[j];
                    const int gap = std::max(a.x, b.x) - std::min(a.x + a.w, b.x + b.w);
                    const int level = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                    if (gap > kFigureWidth || level * 2 < std::min(a.h, b.h)) continue;
                    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
                    a = {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
                    signs.erase(signs.begin() + long(j));
                    joined = true;
                }
        }
    }

    std::vector<Snapshot> kept = std::vector<Snapshot>(kLooks, Snapshot(kCols* kRows));
    int count = 0;
    long keptAt = -100000;
};

/// When each pixel last changed, so that a patch of the hero's hues that has held still for long (a lamp, a
/// ruin) is not taken for a hero, whose figure stirs even as it stands.
class Stillness {
public:
    void See(const Frame& f, const Frame& before, long ms) {
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2)
                if (Changed(f.At(x, y), before.At(x, y))) changedAt[y * kWidth + x] = ms;
        now = ms;
    }
    bool Still(int x, int y) const { return now - changedAt[y * kWidth + x] > kStillMs; }

private:
    static constexpr long kStillMs = 4000;
    std::vector<long> changedAt = std::vector<long>(kWidth * kHeight);
    long now = 0;
};

inline Seen Look(const Frame& f, const std::set<int>& hero, const Options& o, const Expect& expect,
                 const Frame* before = nullptr, const std::vector<Scenery>& scenery = {}, long ms = 0,
                 const Stillness* stillness = nullptr) {
    Seen s;
    std::vector<uint8_t> marks(kWidth * kHeight);
    const std::vector<uint8_t> words = PanelRows(f);
    auto isScenery = [&](int x, int y) {
        for (const Scenery& z : scenery)
            if (ms < z.until && std::hypot(x - z.at.x, y - z.at.y) < 60) return true;
        return false;
    };
    std::set<int> own = hero;
    if (o.forgetCommon) {
        // As at the first look: what fills much of the scene is not the hero.
        std::vector<int> count(1 << 15);
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2)
                if (!InHud(x, y)) ++count[Key15(f.At(x, y))];
        std::erase_if(own, [&](int k) { return count[k] >= 900; });
    }
    // A person knows the foe's glowing eye for the foe's, whatever hues it shares with the hero.
    const auto inGlow = [&](int x, int y) {
        return expect.glow && std::hypot(x - expect.glow->x, y - expect.glow->y) < expect.glowRadius + 4;
    };
    std::vector<uint8_t> hueOf(1 << 15);
    int numbered = 0;
    for (const int k : own) hueOf[k] = uint8_t(std::min(++numbered, 255));
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
            if (!InHud(x, y) && !words[y] && !isScenery(x, y) && !(stillness && stillness->Still(x, y)) &&
                !inGlow(x, y))
                marks[y * kWidth + x] = uint8_t(HeroHue(f.At(x, y), hueOf, o));
    // A stage run through has no foe's glow to go for: a round of light there is the hero's own or scenery.
    if (const std::optional<Ring> ring = o.boss ? FindRing(f, o.notRing, o.largestRing) : std::nullopt)
        s.target = ring->at, s.ringRadius = float(ring->radius);
    // In the dark the foe's glow and the sparks round it are the brightest of the face's hues in the view.
    const float glowClear = s.target ? s.ringRadius * kGlowClear + kGlowSparks : 0;
    const auto nearGlow = [&](int x, int y) {
        return s.target && std::hypot(x - s.target->x, y - s.target->y) < glowClear;
    };
    std::optional<OwnLight> ownLight;
    if (expect.dark) {
        ownLight.emplace(f);
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2)
                if (marks[y * kWidth + x] && ownLight->Lit(x, y)) marks[y * kWidth + x] = 0;
    }
    if (expect.dark && s.target)
        for (int y = std::max(0, int(s.target->y - glowClear)) / 2 * 2;
             y < std::min(kHeight, int(s.target->y + glowClear) + 1); y += 2)
            for (int x = std::max(0, int(s.target->x - glowClear)) / 2 * 2;
                 x < std::min(kWidth, int(s.target->x + glowClear) + 1); x += 2)
                if (nearGlow(x, y)) marks[y * kWidth + x] = 0;
    int near = 0, anywhere = 0;
    s.hero = Densest(marks, kFigureMarks, expect.hero, expect.dark ? expect.shadeWithin : expect.within,
                     &near, kFigureMarksPerHue);
    // Unless what it follows has dwindled to a scrap beside a figure of its hues elsewhere, within as far as
    // the hero can have gone: then it was following a look-alike. Where nothing of it is left, it looks
    // round the whole view only once the hero has been gone a while: what shares its hues while she blinks
    // after a hit (a foe's fireball) is not her. Not in the dark, where the hero's own hues have dimmed and
    // only a foe's light still wears them whole.
    if (const std::optional<Point> elsewhere =
            Densest(marks, kFigureMarks, std::nullopt, 1e9f, &anywhere, kFigureMarksPerHue);
        !expect.dark && elsewhere && anywhere > kLookAlike * std::max(near, 1)) {
        const bool inReach = !expect.hero || std::hypot(elsewhere->x - expect.hero->x,
                                                        elsewhere->y - expect.hero->y) < expect.within;
        if (s.hero ? inReach : expect.unseenMs > kBlinkMs) s.hero = elsewhere;
    }
    if (!s.hero && expect.dark && expect.shade && (expect.hero || expect.shadeAnywhere)) {
        std::fill(marks.begin(), marks.end(), 0);
        const float cloak = s.ringRadius * kCloakClear + kGlowSparks;
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2)
                if (!InHud(x, y) && !words[y] && expect.shade->count(Key15(f.At(x, y))) && !inGlow(x, y) &&
                    !(s.target && std::hypot(x - s.target->x, y - s.target->y) < cloak) &&
                    !ownLight->Lit(x, y) && !(stillness && stillness->Still(x, y)))
                    marks[y * kWidth + x] = 1;
        if (!expect.shadeAnywhere) s.hero = Densest(marks, 8, expect.hero, expect.shadeWithin);
        if (!s.hero && expect.shadeAnywhere) s.hero = Densest(marks, 12, std::nullopt);
        s.shaded = s.hero.has_value();
    }
    // A round part of the hero's own figure is not the foe's glow.
    if (s.target && s.hero && o.ownRing > 0 &&
        std::hypot(s.target->x - s.hero->x, s.target->y - s.hero->y) < o.ownRing)
        s.target.reset();
    if (s.target) s.targetIs = "ring";
    if (!s.target && !o.targets.empty()) {
        std::fill(marks.begin(), marks.end(), 0);
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                if (InHud(x, y)) continue;
                for (const Avoid& t : o.targets)
                    if (Near(f.At(x, y), t.colour, t.tolerance)) marks[y * kWidth + x] = 1;
            }
        if ((s.target = Densest(marks, 6, std::nullopt))) s.targetIs = "colour";
    }
    if (!s.target && o.movers && before && s.hero) {
        if ((s.target = FindMover(f, *before, *s.hero))) s.targetIs = "mover";
    }
    s.leaves = CountLeaves(f);
    s.pips = CountPips(f);
    if (!o.avoid.empty() && s.hero) {
        std::fill(marks.begin(), marks.end(), 0);
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                const float away = std::hypot(x - s.hero->x, y - s.hero->y);
                if (InHud(x, y) || words[y] || away > o.avoidRadius || away < o.ownFigure) continue;
                for (const Avoid& d : o.avoid)
                    if (Near(f.At(x, y), d.colour, d.tolerance)) marks[y * kWidth + x] = 1;
            }
        s.danger = Densest(marks, 6, std::nullopt);
    }
    return s;
}

inline Frame ReadPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    const Image image = Image::Decode(bytes);
    Frame f;
    for (int y = 0; y < std::min(kHeight, image.Height()); ++y)
        for (int x = 0; x < std::min(kWidth, image.Width()); ++x) {
            const Pixel p = image.At(x, y);
            f.px[y * kWidth + x] = {p.r, p.g, p.b};
        }
    return f;
}

inline void WritePng(const Frame& f, const std::string& path) {
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb& c = f.At(x, y);
            image.At(x, y) = {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255};
        }
    std::ofstream(path, std::ios::binary) << image.EncodePng();
}

/// What the hero wears in `box` when a light of its own colour dims it: the face's hues, each channel
/// darkened by the same share. The share is the one that the most of the face's hues, darkened so, are worn
/// there by: a patch of scenery matches a few hues at some share, the hero's figure most of them at one.
/// Empty where fewer than `kShadeAlike` match at any.
constexpr int kShadeAlike = 15;
inline std::set<int> LearnShade(const Frame& f, const Rect& box, const std::set<int>& face,
                                std::optional<Point> foe, float foeRadius) {
    constexpr float kLeast = 0.1f, kStep = 1.15f;  ///< Shares in steps of 15%, from a tenth up.
    constexpr int kSteps = 18, kBins = kSteps * kSteps * kSteps;
    constexpr int kDimmest = 32;  ///< A face's channel darker than this tells nothing of its share.
    std::vector<Rgb> colours;
    for (const int k : face) {
        const Rgb c{((k >> 10) << 3) + 4, (((k >> 5) & 31) << 3) + 4, ((k & 31) << 3) + 4};
        if (c.r >= kDimmest && c.g >= kDimmest && c.b >= kDimmest) colours.push_back(c);
    }
    const auto step = [&](int channel, int of) {
        return int(
            std::floor(std::log(std::max(float(channel), 1.0f) / (kLeast * float(of))) / std::log(kStep)));
    };
    const auto binOf = [&](const Rgb& p, const Rgb& c, int* at) {
        const int r = step(p.r, c.r), g = step(p.g, c.g), b = step(p.b, c.b);
        if (std::min({r, g, b}) < 0 || std::max({r, g, b}) >= kSteps) return false;
        at[0] = r, at[1] = g, at[2] = b;
        return true;
    };
    // For each of the face's hues, the shares (give or take a step) at which it is worn in the box.
    std::vector<std::vector<uint8_t>> worn(colours.size(), std::vector<uint8_t>(kBins));
    const int x0 = std::max(0, box.x), x1 = std::min(kWidth, box.x + box.w);
    const int y0 = std::max(0, box.y), y1 = std::min(kHeight, box.y + box.h);
    const OwnLight light(f);
    // What the dark scene is full of (its floor, its sky) is not the hero's, in whatever share it matches.
    std::vector<int> outside(1 << 15);
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
            if (!box.Contains(x, y) && !InHud(x, y)) ++outside[Key15(f.At(x, y))];
    std::vector<int> inside(1 << 15);
    for (int y = std::max(0, box.y) / 2 * 2; y < std::min(kHeight, box.y + box.h); y += 2)
        for (int x = std::max(0, box.x) / 2 * 2; x < std::min(kWidth, box.x + box.w); x += 2)
            if (!InHud(x, y)) ++inside[Key15(f.At(x, y))];
    // Nor is a hue that fills a stretch of the box: a figure wears each of its hues in small patches.
    const auto skip = [&](int x, int y) {
        const int k = Key15(f.At(x, y));
        return InHud(x, y) || light.Lit(x, y) || outside[k] >= kRareOutside || inside[k] >= kRareOutside ||
               (foe && std::hypot(x - foe->x, y - foe->y) < foeRadius);
    };
    for (int y = y0 / 2 * 2; y < y1; y += 2)
        for (int x = x0 / 2 * 2; x < x1; x += 2) {
            if (skip(x, y)) continue;
            for (size_t i = 0; i < colours.size(); ++i) {
                int at[3];
                if (!binOf(f.At(x, y), colours[i], at)) continue;
                for (int r = std::max(0, at[0] - 1); r <= std::min(kSteps - 1, at[0] + 1); ++r)
                    for (int g = std::max(0, at[1] - 1); g <= std::min(kSteps - 1, at[1] + 1); ++g)
                        for (int b = std::max(0, at[2] - 1); b <= std::min(kSteps - 1, at[2] + 1); ++b)
                            worn[i][(r * kSteps + g) * kSteps + b] = 1;
            }
        }
    int best = -1, most = 0;
    for (int bin = 0; bin < kBins; ++bin) {
        int n = 0;
        for (const auto& w : worn) n += w[bin];
        if (n > most) most = n, best = bin;
    }
    std::set<int> hues;
    if (most < kShadeAlike) return hues;
    const int share[3] = {best / (kSteps * kSteps), best / kSteps % kSteps, best % kSteps};
    for (int y = y0 / 2 * 2; y < y1; y += 2)
        for (int x = x0 / 2 * 2; x < x1; x += 2) {
            if (skip(x, y)) continue;
            for (const Rgb& c : colours) {
                int at[3];
                if (binOf(f.At(x, y), c, at) && std::abs(at[0] - share[0]) <= 1 &&
                    std::abs(at[1] - share[1]) <= 1 && std::abs(at[2] - share[2]) <= 1) {
                    hues.insert(Key15(f.At(x, y)));
                    break;
                }
            }
        }
    return hues;
}

/// Fewer of its hues than this where it ran: the hues are not the hero's.
constexpr int kHeroMarks = 6;

/// The count of leaves in the life gauge as a person reads it: a leaf half filled, or one that flashes,
/// reads a leaf more or less from one look to the next, and she goes by what the gauge has shown for a
/// moment.
class SteadyLeaves {
public:
    int See(int count, long ms) {
        if (count != showing) showing = count, since = ms;
        if (steady == kUnread || ms - since >= kHeldMs) steady = showing;
        return steady;
    }

private:
    static constexpr int kUnread = -2;
    static constexpr long kHeldMs = 150;
    int steady = kUnread, showing = kUnread;
    long since = 0;
};

/// Whether the hero's face stands in the lives box. A console may come over it, or a fade or a game over
/// cover it: gone two seconds, the hero is what runs, whatever it wears. Back, she is known by her face
/// again, as a person knows her after a restart.
class FaceWatch {
public:
    enum class Change { Unchanged, Gone, Back };

    Change See(const Frame& f, long ms, const std::set<int>& faceHues) {
        if (ms - lookedAt < kLookEveryMs) return Change::Unchanged;
        lookedAt = ms;
        int face = 0;
        for (int y = kLivesFace.y; y < kLivesFace.y + kLivesFace.h; y += 2)
            for (int x = kLivesFace.x; x < kLivesFace.x + kLivesFace.w; x += 2)
                face += faceHues.count(Key15(f.At(x, y)));
        if (face >= kHeroMarks) {
            seenAt = ms;
            if (shown) return Change::Unchanged;
            shown = true;
            return Change::Back;
        }
        if (!shown || ms - seenAt <= kGoneMs) return Change::Unchanged;
        shown = false;
        return Change::Gone;
    }

private:
    static constexpr long kLookEveryMs = 250;
    static constexpr long kGoneMs = 2000;
    bool shown = true;
    long seenAt = 0, lookedAt = -kLookEveryMs;
};

/// How bright the view is: the mean of its channels over the play, a sample every 8 px.
inline float ViewLight(const Frame& f) {
    long sum = 0;
    int n = 0;
    for (int y = 0; y < kHeight; y += 8)
        for (int x = 0; x < kWidth; x += 8)
            if (!InHud(x, y)) {
                const Rgb& c = f.At(x, y);
                sum += c.r + c.g + c.b, ++n;
            }
    return n ? float(sum) / float(3 * n) : 0;
}

/// The view gone dark, as when a foe cloaks the scene: the hero is drawn in its shade then, in hues that no
/// longer match the face, while a foe's light may still wear the face's. A person keeps the hero where it
/// was a moment ago and sees what it wears now; so does this.
class Shade {
public:
    /// Called each look, before the hero is looked for.
    void See(const Frame& f, long ms) {
        const float light = ViewLight(f);
        if (!dark) {
            lit.push_back({ms, light});
            std::erase_if(lit, [&](const auto& l) { return ms - l.first > kLitMemoryMs; });
            float brightest = 0;
            for (const auto& l : lit) brightest = std::max(brightest, l.second);
            if (light < kDarkShare * brightest && light < kDarkest)
                dark = true, darkSince = ms, litLevel = brightest;
        } else if (light >= kDarkShare * litLevel || light >= kDarkest || ms - darkSince > kLongestDarkMs) {
            // Lit again, or the scene is simply dark: its light is the measure from here on.
            // What the hero wore in it is kept: the next dark shades it alike.
            dark = false, lit.clear();
        }
    }
    /// Once the hero's face hues have dimmed where it stood, what it wears there now is learnt as its shade.
    template <typename Learn>
    /// Lost for longer, it is looked for in the whole view in the shade it last wore, which the next dark
    /// gives it again.
    void Follow(const Seen& seen, std::optional<Point> lastHero, long heroSeenAt, long ms, Learn learn) {
        if (!dark || seen.hero || !lastHero || ms - heroSeenAt > kShadeLearnMs || ms - learntAt < kRelearnMs)
            return;
        std::set<int> worn = learn(Rect{int(lastHero->x) - kHalfWidth, int(lastHero->y) - kHalfHeight,
                                        2 * kHalfWidth, 2 * kHalfHeight});
        if (!worn.empty()) hues = std::move(worn);
        learntAt = ms;
    }
    void Tell(Expect& expect, std::optional<Point> lastHero, long heroSeenAt, long ms) const {
        expect.dark = dark;
        expect.shade = dark && !hues.empty() ? &hues : nullptr;
        expect.shadeWithin = std::min(kFarthest, kNearest + kGrowth * float(ms - heroSeenAt));
        expect.shadeAnywhere = !lastHero || ms - heroSeenAt > kShadeLearnMs;
    }
    bool Dark() const { return dark; }

private:
    static constexpr float kDarkShare = 0.5f;  ///< Of the light of the last moments: darker is the dark.
    /// Of the view's mean channel: a scene brighter than this is lit, however bright a moment before was (a
    /// white flash, a sheet over the view).
    static constexpr float kDarkest = 30;
    static constexpr long kLitMemoryMs = 1500;
    static constexpr long kLongestDarkMs = 12000;
    static constexpr long kShadeLearnMs = 1000;  ///< Seen longer ago, where it stood says little.
    static constexpr long kRelearnMs = 100;
    static constexpr int kHalfWidth = 32, kHalfHeight = 48;  ///< Of the hero's figure, px.
    /// How far from where it was seen the darkened hero is looked for, px, growing for every ms unseen.
    static constexpr float kNearest = 80, kGrowth = 0.3f, kFarthest = 220;

    std::vector<std::pair<long, float>> lit;
    float litLevel = 0;
    bool dark = false;
    long darkSince = 0, learntAt = -100000;
    std::set<int> hues;
};

/// How long the hero may go unseen before it is sent running to show itself, and how seldom.
constexpr long kLostMs = 2000, kProbeAgainMs = 5000;
/// How long after its blow, and how near, a ring is taken for the blow's own arc.
constexpr long kOwnArcMs = 500;
constexpr float kOwnArcReach = 70;
/// How far from where it was last seen the hero is looked for, px: a look apart, and more for every ms
/// unseen. What shares its hues farther off (a foe's eye, a fist) is not taken for it.
constexpr float kNearestStep = 130, kStepGrowth = 0.6f, kFarthestStep = 520;
/// How long the boss's bar must have been gone, at its last mark or none, for the fight to be won.
constexpr long kBarGoneMs = 1500;
/// How long it must have been gone at a higher mark: a short bar whose last marks go in one flurry of blows,
/// as the armour's at the end of a chain, is gone before its last mark is seen to go. Nothing is lost if the
/// fight goes on instead: only a card seen is gone for.
constexpr long kBarGoneLongMs = 4000;
/// How long after the offer to get up has gone the boss's bar is read again.
constexpr long kAfterTheOfferMs = 2000;
/// What the boss's bar has shown: the most marks and the last, and when it was last read. A bar read while
/// the offer to get up covers it, or while the hero has no leaves left (the knock-out's, whose gauges go),
/// tells nothing of the boss.
class BarWatch {
public:
    void See(int pips, int leaves, long ms, long askedAt) {
        if (pips < 0 || leaves == 0 || ms - askedAt <= kAfterTheOfferMs) return;
        last = pips, seenAt = ms, most = std::max(most, pips);
    }
    /// The stage starts again, its foe's bar full.
    void Forget() { last = most = -1; }
    /// The bar was seen to run out.
    bool RanOut() const { return most >= 1 && last == 0; }
    /// It ran out, or has been gone long enough at its last marks.
    bool Gone(long ms) const {
        return RanOut() || (most >= 1 && ms - seenAt > (last <= 1 ? kBarGoneMs : kBarGoneLongMs));
    }

private:
    int last = -1, most = -1;
    long seenAt = -1;
};

/// How long a hero waits for the card of a beaten boss to show before it looks for it.
constexpr long kCardWaitMs = 12000;
/// How often the hero's hues are held against the rest of the view.
constexpr long kCrowdLookMs = 500;
/// How long the results must stand before it lets go of the keys.
constexpr long kResultsMs = 1500;
/// How long a new ring must hold its place to count as a glow.
constexpr long kSteadyRingMs = 200;
/// How long a glow is remembered once it dims.
constexpr long kGlowMemoryMs = 400;

/// Frames looked at in turn as the newcomer looks at play: it knows its hero by the hues it is given (the
/// face's, or what it learnt of the figure that ran), and follows it from one look to the next, never farther
/// from where it last saw it than it can have run since, setting aside the hues that it sees crowd the view
/// away from it.
class Looker {
public:
    Looker(const Options& o, std::set<int> hues) : options(o), hues(std::move(hues)) {}

    Seen See(const Frame& f, long ms) {
        expect.within = std::min(kFarthestStep, kNearestStep + kStepGrowth * float(ms - heroSeenAt));
        expect.unseenMs = ms - heroSeenAt;
        shade.See(f, ms);
        shade.Tell(expect, expect.hero, heroSeenAt, ms);
        Seen s = Look(f, hues, options, expect);
        s.leaves = leaves.See(s.leaves, ms);
        shade.Follow(s, expect.hero, heroSeenAt, ms, [&](const Rect& box) {
            return LearnShade(f, box, hues, s.target, s.ringRadius * kCloakClear + kGlowSparks);
        });
        if (s.hero) {
            expect.hero = s.hero, heroSeenAt = ms;
            if (!shade.Dark() && ms >= nextCrowdLook)
                SetAsideCrowds(hues, f, *s.hero), nextCrowdLook = ms + kCrowdLookMs;
        }
        expect.glow = s.target, expect.glowRadius = s.ringRadius;
        return s;
    }
    const std::set<int>& Hues() const { return hues; }
    bool Dark() const { return shade.Dark(); }

private:
    const Options& options;
    std::set<int> hues;
    Expect expect;
    Shade shade;
    SteadyLeaves leaves;
    long heroSeenAt = 0, nextCrowdLook = 0;
};

}  // namespace headlong::stranger
