// A newcomer at the keyboard: plays the game in its window by reading only the pixels it shows and pressing
// keys, 30 or more times a second. It knows what a person who has just sat down knows: the keys, that its
// hero looks like the face in the lives box, that the pulsing yellow ring marks where to strike, that its
// leaves at the top left are its health. What it learns on a first try goes into options (or a tactic file of
// them) for the second. `stranger --help` lists them; `stranger --look FILE.png` prints what it sees in a
// screenshot.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fmt/format.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/render/image.hpp"

namespace headlong {
namespace {

using Clock = std::chrono::steady_clock;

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

[[noreturn]] void Usage(const char* why) {
    if (why) fmt::print(stderr, "stranger: {}\n", why);
    fmt::print(stderr, R"(usage: stranger [OPTIONS]
  --display :N          the X display (else $DISPLAY)
  --seconds S           how long to play at most (120); it stops once the results have come up
  --wait S              seconds to watch before touching a key (3)
  --shots PREFIX        a PNG every --shot-every seconds (5), as PREFIX_0001.png ...
  --log FILE            a line every half second: time, hero, target, leaves, what it does
  --look FILE.png       print what it sees in a screenshot and stop; given again, it looks at each in
                        turn, following its hero from one to the next as if --shot-every apart
  --hero-box X,Y,W,H    where the hero stands at the start, if its face in the lives box misleads
  --reach PX            side to side, how near the target a blow lands (70)
  --stand-off PX        stand this far from the target, side to side, to strike it, stepping back when
                        nearer, for a foe whose body hurts to the touch (0: close in)
  --jump-above PX       a target this much higher is jumped at (70)
  --jump-hold MS        how long jump is held (220)   --strike-delay MS  jump to blow (160)
  --strike-every MS     between blows (180)           --retreat MS       backing off once hurt (700)
  --strike-hold MS      how long a blow holds its key (60), longer for a charged one
  --no-jump-when-hurt   back off on foot
  --search-turn MS      with nothing to aim at, run one way this long before turning (8000)
  --search-left         look left first
  --keep-away PX        wait this far from the target, dashing in for --strike-window MS at a time
  --avoid R,G,B[,TOL]   a colour that hurts: near the hero it is jumped or left (repeatable)
  --avoid-radius PX     how near a danger must be (150)
  --guard               guard against a near danger instead of jumping
  --special             use the special key with each blow
  --target R,G,B[,TOL]  a colour that marks the target where no ring shows (repeatable)
  --movers              with no ring and no target colour, go for whatever moves in a still view
  --no-movers           do not (the default)
  --ship                flies a ship: holds fire, keeps to the back of the view, leaves the lanes that
                        red warning signs at the front edge mark, and dodges dangers up or down
  --hero-colour R,G,B[,TOL]  a colour of the hero's own (its ship), instead of the face's (repeatable)
  --not-hero R,G,B[,TOL]  a colour of the face that the foe wears too (its glow): not the hero's (repeatable)
  --lane-memory MS      how long a lane taken for a sign is held once the sign has gone (1500)
  --look-ahead PX       how far ahead of the ship a danger counts as in its way (380)
  --own-ring PX         a ring this near the hero is part of its own figure, not the foe's glow (0: none)
  --own-figure PX       a danger's colour this near the hero is its own figure's (0: none)
  --not-ring X,Y,W,H    a ring whose middle lies here is scenery, such as a moon's craters (repeatable)
  --play X,Y,W,H        the play is seen only here (a console's window); the rest is panels
  --largest-ring PX     the widest glow sought, by radius (47), for a boss that wears it wide
  --forget-common       a colour of the hero's that the scene comes to fill (a sky or a moon that changes
                        colour) is no longer taken for the hero
  --no-boss             a stage to run through: no boss's bar to read, no glow to go for, nor a card to
                        wait for
  --edge-signs          a sign on the view's right edge marks a line along which something comes: no leap
                        into it until that has gone by
  --tactic FILE         more options, one per line ('#' starts a comment)
)");
    std::exit(why ? 2 : 0);
}

Rgb ParseRgb(const std::string& text, int* tolerance) {
    Rgb c;
    int t = -1;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &c.r, &c.g, &c.b, &t) < 3) Usage("a colour is R,G,B[,TOL]");
    if (tolerance && t >= 0) *tolerance = t;
    return c;
}

void Parse(std::vector<std::string> args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= args.size()) Usage(fmt::format("{} wants a value", a).c_str());
            return args[++i];
        };
        auto number = [&] { return std::stod(next()); };
        auto colour = [&] {
            Avoid c;
            c.colour = ParseRgb(next(), &c.tolerance);
            return c;
        };
        auto rect = [&] {
            Rect r;
            if (std::sscanf(next().c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) != 4)
                Usage(fmt::format("{} wants X,Y,W,H", a).c_str());
            return r;
        };
        using Number = std::variant<double*, float*, int*>;
        const std::map<std::string_view, Number> numbers{{"--seconds", &o.seconds},
                                                         {"--wait", &o.wait},
                                                         {"--shot-every", &o.shotEvery},
                                                         {"--reach", &o.reach},
                                                         {"--stand-off", &o.standOff},
                                                         {"--jump-above", &o.jumpAbove},
                                                         {"--jump-hold", &o.jumpHoldMs},
                                                         {"--strike-delay", &o.strikeDelayMs},
                                                         {"--strike-every", &o.strikeEveryMs},
                                                         {"--strike-hold", &o.strikeHoldMs},
                                                         {"--retreat", &o.retreatMs},
                                                         {"--keep-away", &o.keepAway},
                                                         {"--strike-window", &o.strikeWindowMs},
                                                         {"--avoid-radius", &o.avoidRadius},
                                                         {"--search-turn", &o.searchFlipMs},
                                                         {"--lane-memory", &o.laneMemoryMs},
                                                         {"--look-ahead", &o.lookAheadPx},
                                                         {"--own-ring", &o.ownRing},
                                                         {"--own-figure", &o.ownFigure},
                                                         {"--largest-ring", &o.largestRing}};
        // Each sets its field to the value beside it.
        const std::map<std::string_view, std::pair<bool*, bool>> switches{
            {"--no-jump-when-hurt", {&o.jumpWhenHurt, false}},
            {"--movers", {&o.movers, true}},
            {"--no-movers", {&o.movers, false}},
            {"--search-left", {&o.searchLeftFirst, true}},
            {"--ship", {&o.ship, true}},
            {"--guard", {&o.guardWhenClose, true}},
            {"--special", {&o.special, true}},
            {"--forget-common", {&o.forgetCommon, true}},
            {"--no-boss", {&o.boss, false}},
            {"--edge-signs", {&o.edgeSigns, true}}};
        const std::map<std::string_view, std::string*> words{
            {"--display", &o.display}, {"--shots", &o.shots}, {"--log", &o.log}};
        const std::map<std::string_view, std::vector<Avoid>*> colours{{"--avoid", &o.avoid},
                                                                      {"--target", &o.targets},
                                                                      {"--hero-colour", &o.heroColours},
                                                                      {"--not-hero", &o.notHero}};
        if (a == "--help" || a == "-h")
            Usage(nullptr);
        else if (const auto n = numbers.find(a); n != numbers.end())
            std::visit(
                [&](auto* field) { *field = static_cast<std::remove_pointer_t<decltype(field)>>(number()); },
                n->second);
        else if (const auto f = switches.find(a); f != switches.end())
            *f->second.first = f->second.second;
        else if (const auto w = words.find(a); w != words.end())
            *w->second = next();
        else if (const auto c = colours.find(a); c != colours.end())
            c->second->push_back(colour());
        else if (a == "--look")
            o.looks.push_back(next());
        else if (a == "--hero-box")
            o.heroBox = rect();
        else if (a == "--not-ring")
            o.notRing.push_back(rect());
        else if (a == "--play")
            o.play = rect();
        else if (a == "--tactic") {
            std::ifstream file(next());
            if (!file) Usage("cannot read the tactic file");
            std::vector<std::string> more;
            for (std::string line; std::getline(file, line);) {
                if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
                std::istringstream words(line);
                for (std::string w; words >> w;) more.push_back(w);
            }
            Parse(more, o);
        } else
            Usage(fmt::format("unknown option {}", a).c_str());
    }
}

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
Rect playArea{0, 0, kWidth, kHeight};

bool InHud(int x, int y) {
    if (!playArea.Contains(x, y)) return true;
    for (const Rect& r : kHud)
        if (r.Contains(x, y)) return true;
    return false;
}

int Key15(const Rgb& c) {
    return (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3);
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// A hue seen this often away from the hero in the first frame belongs to the scene (a sun, a wall).
constexpr int kRareOutside = 250;

/// Fewer of the face's hues than this on the figure: the figure is not seen well enough to choose among them.
constexpr size_t kFewestWorn = 4;

/// The colours of the hero: those of its face in the lives box (or of a box round it) that are rare
/// elsewhere.
std::set<int> LearnHero(const Frame& f, const Rect& box, const std::vector<Avoid>& notHero) {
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
std::set<int> OnFigure(const std::set<int>& hues, const Frame& f, const Rect& box) {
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
int SetAsideCrowds(std::set<int>& hues, const Frame& f, Point hero) {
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
/// as far as `within` from it.
std::optional<Point> Densest(const std::vector<uint8_t>& marked, int minimum, std::optional<Point> near,
                             float within = 1e9f, int* mass = nullptr) {
    constexpr int kCell = 16;
    constexpr int kCols = kWidth / kCell, kRows = kHeight / kCell;
    std::vector<int> cells(kCols * kRows);
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
            if (marked[y * kWidth + x]) ++cells[(y / kCell) * kCols + x / kCell];
    int best = 0, bx = 0, by = 0;
    for (int cy = 1; cy < kRows - 1; ++cy)
        for (int cx = 1; cx < kCols - 1; ++cx) {
            int sum = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) sum += cells[(cy + j) * kCols + cx + i];
            if (near) {
                // Where it was a moment ago counts for more: the hero does not jump across the screen.
                const float d = std::hypot(cx * kCell - near->x, cy * kCell - near->y);
                if (d > within) continue;
                if (d < 160) sum = sum * 3 / 2;
            }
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
bool Changed(const Rgb& a, const Rgb& b) {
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
        if (std::count(inHues.begin(), inHues.end(), 1) >= 20) moved = inHues;
        const std::optional<Point> at = Densest(moved, 20, std::nullopt);
        if (!at) return std::nullopt;
        // The box that holds the moved marks round it, as wide as the figure's run left it.
        const int mx = int(at->x) / 2 * 2, my = int(at->y) / 2 * 2;
        int x0 = mx, x1 = mx, y0 = my, y1 = my;
        for (int y = std::max(0, my - kReach); y < std::min(kHeight, my + kReach); y += 2)
            for (int x = std::max(0, mx - kReach); x < std::min(kWidth, mx + kReach); x += 2)
                if (moved[y * kWidth + x])
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        // A lamp's blink is no figure.
        if (x1 - x0 < kSmallest || y1 - y0 < kSmallest) return std::nullopt;
        return Rect{x0, y0, x1 - x0 + 2, y1 - y0 + 2};
    }

    Frame now;  ///< The last look, where the hero is back near where it began.

private:
    static constexpr int kRunMs = 300;
    static constexpr int kReach = 110;
    static constexpr int kSmallest = 16;  ///< Px, either way.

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
bool Solid(const std::vector<uint8_t>& ring, int cx, int cy) {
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

std::optional<Ring> FindRing(const Frame& f, const std::vector<Rect>& scenery, int largest) {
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
int CountLeaves(const Frame& f) {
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
std::optional<Point> FindMover(const Frame& f, const Frame& before, Point hero) {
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
std::optional<Point> FindCard(const Frame& f) {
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
int CountPipsOnBar(const Frame& f, int up) {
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
int CountPips(const Frame& f) {
    constexpr int kNextBarUp = 60;
    const int bottom = CountPipsOnBar(f, 0);
    return bottom >= 0 ? bottom : CountPipsOnBar(f, kNextBarUp);
}

/// A patch of the hero's hues that stood still while the hero was sent running: scenery, for a while.
struct Scenery {
    Point at;
    long until = 0;
};

bool IsHero(const Rgb& c, const std::set<int>& learnt, const Options& o) {
    if (o.heroColours.empty()) return learnt.count(Key15(c)) > 0;
    for (const Avoid& h : o.heroColours)
        if (Near(c, h.colour, h.tolerance)) return true;
    return false;
}

/// The rows that the flashing red signs at the front edge of the view cover: the lanes that something is
/// coming down.
std::vector<uint8_t> SignedRows(const Frame& f) {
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
std::vector<uint8_t> PanelRows(const Frame& f) {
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
bool AskedToGetUp(const Frame& f) {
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
std::optional<KeySym> OfferedToGoOn(const Frame& f) {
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
bool ShowsResults(const Frame& f) {
    const Rgb banner{245, 138, 51};
    int on = 0, looked = 0;
    for (int y = 30; y < 90; y += 2)
        for (int x = 410; x < 880; x += 4) on += Near(f.At(x, y), banner, 12), ++looked;
    return on * 3 > looked;
}

/// The red boxes that warn of a blow. A person sees them blink: the box's red swells and dies about three
/// times a second while the other colours of what lies under it hold still, which neither a hero's own
/// reds nor a red shot does. It keeps a few looks a quarter of a blink apart, and a box is where the red
/// alone swung between them.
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
    using Snapshot = std::vector<Rgb>;

    void Find() {
        std::vector<uint8_t> on(kCols * kRows);
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kCols; ++x) {
                if (InHud(x * kStep, y * kStep)) continue;
                Rgb lo{255, 255, 255}, hi{0, 0, 0};
                for (const Snapshot& s : kept) {
                    const Rgb& c = s[y * kCols + x];
                    lo = {std::min(lo.r, c.r), std::min(lo.g, c.g), std::min(lo.b, c.b)};
                    hi = {std::max(hi.r, c.r), std::max(hi.g, c.g), std::max(hi.b, c.b)};
                }
                on[y * kCols + x] =
                    hi.r - lo.r >= kRedSwing && hi.g - lo.g <= kOtherStill && hi.b - lo.b <= kOtherStill;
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
            if (cells >= kSmallest)
                signs.push_back({x0 * kStep, y0 * kStep, (x1 - x0 + 1) * kStep, (y1 - y0 + 1) * kStep});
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

Seen Look(const Frame& f, const std::set<int>& hero, const Options& o, const Expect& expect,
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
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
            if (!InHud(x, y) && !words[y] && IsHero(f.At(x, y), own, o) && !isScenery(x, y) &&
                !(stillness && stillness->Still(x, y)) && !inGlow(x, y))
                marks[y * kWidth + x] = 1;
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
    s.hero = Densest(marks, 12, expect.hero, expect.dark ? expect.shadeWithin : expect.within, &near);
    // Unless what it follows has dwindled to a scrap beside a figure of its hues elsewhere: then it was
    // following a look-alike. Not in the dark, where the hero's own hues have dimmed and only a foe's
    // light still wears them whole.
    if (const std::optional<Point> elsewhere = Densest(marks, 12, std::nullopt, 1e9f, &anywhere);
        !expect.dark && elsewhere && anywhere > kLookAlike * std::max(near, 1))
        s.hero = elsewhere;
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

Frame ReadPng(const std::string& path) {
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

void WritePng(const Frame& f, const std::string& path) {
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgb& c = f.At(x, y);
            image.At(x, y) = {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255};
        }
    std::ofstream(path, std::ios::binary) << image.EncodePng();
}

// ---- The screen and the keys ----

class Screen {
public:
    explicit Screen(const std::string& name) {
        display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
        if (!display) Usage("cannot open the display");
        int major, minor, event, error;
        if (!XTestQueryExtension(display, &event, &error, &major, &minor))
            Usage("the display has no test input");
        if (!XShmQueryExtension(display)) Usage("the display has no shared memory images");
        const int screen = DefaultScreen(display);
        root = RootWindow(display, screen);
        image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                ZPixmap, nullptr, &shm, kWidth, kHeight);
        shm.shmid = shmget(IPC_PRIVATE, image->bytes_per_line * image->height, IPC_CREAT | 0600);
        shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        XShmAttach(display, &shm);
        XSync(display, False);
        shmctl(shm.shmid, IPC_RMID, nullptr);
    }
    ~Screen() {
        ReleaseAll();
        XShmDetach(display, &shm);
        shmdt(shm.shmaddr);
        XCloseDisplay(display);
    }

    void Grab(Frame& f) {
        XShmGetImage(display, root, image, 0, 0, AllPlanes);
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t p = row[x];
                f.px[y * kWidth + x] = {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
            }
        }
    }

    void Hold(KeySym key, bool down) {
        if (down == (held.count(key) > 0)) return;
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down, 0);
        XFlush(display);
        if (down)
            held.insert(key);
        else
            held.erase(key);
    }
    void ReleaseAll() {
        for (KeySym k : std::set<KeySym>(held)) Hold(k, false);
    }
    void ReleaseAllBut(KeySym kept) {
        for (KeySym k : std::set<KeySym>(held))
            if (k != kept) Hold(k, false);
    }

private:
    Display* display = nullptr;
    Window root = 0;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    std::set<KeySym> held;
};

// ---- Playing ----

class Player {
public:
    Player(Screen& s, const Options& o) : screen(s), options(o), searchRight(!o.searchLeftFirst) {}

    /// One look and the keys it calls for, at `ms` into the play.
    std::string Step(const Seen& seen, long ms) {
        if (seen.hero) hero = *seen.hero;
        if (seen.target)
            target = seen.target, targetSeenAt = ms;
        else if (target && ms - targetSeenAt > 2000) {
            // Lost, it is looked for first the way it was last seen, as a person goes back for it.
            searchRight = target->x > hero.x;
            flippedAt = ms;
            target.reset();
        }
        if (seen.leaves >= 0 && leaves >= 0 && seen.leaves < leaves) {
            retreatUntil = ms + options.retreatMs;
            const float from = target ? target->x : kWidth / 2.0f;
            retreatRight = hero.x >= from;
            if (options.jumpWhenHurt) jumpAt = ms;
        }
        if (seen.leaves >= 0) leaves = seen.leaves;
        Release(ms);
        // No leap goes up into a sign over its head, whatever it leaps for.
        signOverhead = SignOverALeap(seen.signs, hero, 0);
        // A sign on the edge ahead within a leap's height marks a line along which something comes: no leap
        // into it until that has gone by.
        if (options.edgeSigns && SignOnTheEdgeAbove(seen.signs, hero)) edgeSignAt = ms;
        const bool laneLive = ms - edgeSignAt < kEdgeSignHoldMs;

        if (const Rect* sign = SignOver(seen.signs, hero, 0)) {
            screen.Hold(XK_space, false);
            if (!inSign) {
                leaveRight = sign->x + sign->w - hero.x < hero.x - sign->x;
                // Not into a wall at the edge of the play.
                if (leaveRight && sign->x + sign->w + kSignGap > playArea.x + playArea.w) leaveRight = false;
                if (!leaveRight && sign->x - kSignGap < playArea.x) leaveRight = true;
            }
            // A hero that makes no way out of the sign is against a wall: it goes back over the danger.
            if (!inSign || std::abs(hero.x - leavingFrom) > kWayOut) {
                leavingFrom = hero.x;
                leavingSince = ms;
            } else if (ms - leavingSince > kStuckMs) {
                leaveRight = !leaveRight;
                leavingFrom = hero.x;
                leavingSince = ms;
                Jump(ms);
            }
            inSign = true;
            Move(leaveRight ? 1 : -1);
            // A sign across the floor is left upward.
            if (sign->w > kWideSign) Jump(ms);
            return "leave the sign";
        }
        inSign = false;

        if (seen.danger && ms >= retreatUntil) {
            if (options.guardWhenClose) {
                Move(0);
                screen.Hold(XK_space, true);
                return "guard";
            }
            screen.Hold(XK_space, false);
            Move(seen.danger->x > hero.x ? -1 : 1);
            Jump(ms);
            return "dodge";
        }
        screen.Hold(XK_space, false);
        if (ms < retreatUntil) {
            Move(retreatRight ? 1 : -1);
            if (jumpAt == ms) Jump(ms);
            return "back off";
        }
        if (!target) {
            if (ms - flippedAt > options.searchFlipMs) searchRight = !searchRight, flippedAt = ms;
            Move(searchRight ? 1 : -1);
            if (ms - jumpedAt > options.searchJumpMs && !laneLive) Jump(ms);
            return "search";
        }
        const float dx = target->x - hero.x;
        const float dy = hero.y - target->y;
        const float side = std::abs(dx);
        if (options.keepAway > 0 && ms > dashUntil) {
            if (ms - dashUntil > 1200 && side < options.keepAway * 1.5f)
                dashUntil = ms + options.strikeWindowMs;
            else {
                if (side < options.keepAway)
                    Move(dx > 0 ? -1 : 1);
                else if (side > options.keepAway * 1.4f)
                    Move(dx > 0 ? 1 : -1);
                else
                    Move(0);
                return "wait";
            }
        }
        const float standAt = options.standOff > 0 ? options.standOff : options.reach * 0.6f;
        const float strikeFrom = std::max(options.reach * 1.6f, standAt + 40);
        if (side > standAt && SignOver(seen.signs, hero, dx > 0 ? kSignGap : -kSignGap)) {
            Move(0);
            return "wait out the sign";
        }
        if (options.standOff > 0 && side < standAt * 0.75f) {
            Move(dx > 0 ? -1 : 1);
            return "step back";
        }
        // Near a body that hurts, it edges in by taps, so as not to run on into it.
        const bool edging = options.standOff > 0 && side > standAt && side < standAt + kEdgeIn;
        if (edging)
            Move(ms % kTapEveryMs < kTapMs ? (dx > 0 ? 1 : -1) : 0);
        else if (side > standAt)
            Move(dx > 0 ? 1 : -1);
        else {
            // Face it, then stand.
            Move(dx > 0 ? 1 : -1);
            Move(0);
        }
        // A card is jumped for as soon as it floats over the hero's head.
        const float jumpAbove = seen.targetIs == std::string_view("card") ? kCardAbove : options.jumpAbove;
        if (side < strikeFrom && dy > jumpAbove && !laneLive) {
            // Not up into a sign, as a person sees the red over her head and stays on the floor.
            if (SignOverALeap(seen.signs, hero, dx)) return "wait out the sign overhead";
            Jump(ms);
            return "jump at it";
        }
        if (side < strikeFrom && std::abs(dy) < jumpAbove + 40) {
            Strike(ms);
            return "strike";
        }
        return edging ? "edge in" : "close in";
    }

private:
    static constexpr float kHeroHalfWidth = 30, kHeroHalfHeight = 50;
    static constexpr float kSignGap = 50;  ///< How far ahead a sign stops it walking on.
    static constexpr int kWideSign = 400;
    static constexpr float kWayOut = 12;     ///< Pixels that a hero leaving a sign makes within
    static constexpr long kStuckMs = 300;    ///< this long, or it is stuck.
    static constexpr float kCardAbove = 24;  ///< Px over the hero's middle.
    static constexpr float kEdgeIn = 140;    ///< Px short of its stand-off from which it goes by taps.
    static constexpr long kTapMs = 50, kTapEveryMs = 200;
    static constexpr int kEdgeBand = 40;           ///< Px from the right edge where an edge sign stands.
    static constexpr float kLeapReach = 420;       ///< Px over the hero's middle that a leap reaches,
    static constexpr float kLeapAhead = 230;       ///< and on toward what it leaps at.
    static constexpr long kEdgeSignHoldMs = 1100;  ///< From an edge sign until what it marked has gone by.

    /// A sign against the view's right edge, over the hero's feet and within a leap of its head.
    static bool SignOnTheEdgeAbove(const std::vector<Rect>& signs, Point hero) {
        for (const Rect& r : signs)
            if (r.x + r.w >= kWidth - kEdgeBand && r.x > hero.x && r.y + r.h > hero.y - kLeapReach &&
                r.y < hero.y + kHeroHalfHeight)
                return true;
        return false;
    }

    /// A sign over the hero's head within a leap's reach, or on the way of a leap toward the target, `dx`
    /// away.
    static bool SignOverALeap(const std::vector<Rect>& signs, Point hero, float dx) {
        const float left = hero.x - kHeroHalfWidth - (dx < 0 ? kLeapAhead : 0);
        const float right = hero.x + kHeroHalfWidth + (dx > 0 ? kLeapAhead : 0);
        for (const Rect& r : signs)
            if (right > r.x && left < r.x + r.w && r.y < hero.y - kHeroHalfHeight &&
                r.y + r.h > hero.y - kLeapReach)
                return true;
        return false;
    }

    /// The sign that the hero, moved `ahead` pixels, would stand in.
    static const Rect* SignOver(const std::vector<Rect>& signs, Point hero, float ahead) {
        const float x = hero.x + ahead;
        for (const Rect& r : signs)
            if (x + kHeroHalfWidth > r.x && x - kHeroHalfWidth < r.x + r.w &&
                hero.y + kHeroHalfHeight > r.y && hero.y - kHeroHalfHeight < r.y + r.h)
                return &r;
        return nullptr;
    }

    void Move(int way) {
        screen.Hold(XK_Left, way < 0);
        screen.Hold(XK_Right, way > 0);
        moving = way;
    }

public:
    int moving = 0;  ///< The way it is running, or 0.
    long LastBlow() const { return struckAt; }

private:
    void Jump(long ms) {
        if (ms - jumpedAt < options.jumpHoldMs + 250 || signOverhead) return;
        screen.Hold(XK_z, true);
        jumpedAt = ms;
        strikeAt = ms + options.strikeDelayMs;
    }
    void Strike(long ms) {
        if (ms - struckAt < options.strikeEveryMs) return;
        screen.Hold(XK_x, true);
        if (options.special) screen.Hold(XK_c, true);
        struckAt = ms;
    }
    /// Lets go of the jump once held long enough, and of the blow a moment after; strikes at a jump's top.
    void Release(long ms) {
        if (ms - jumpedAt > options.jumpHoldMs) screen.Hold(XK_z, false);
        if (strikeAt >= 0 && ms >= strikeAt) Strike(ms), strikeAt = -1;
        if (ms - struckAt > options.strikeHoldMs) screen.Hold(XK_x, false), screen.Hold(XK_c, false);
    }

    Screen& screen;
    const Options& options;
    Point hero{kWidth / 2.0f, kHeight / 2.0f};
    std::optional<Point> target;
    long targetSeenAt = -100000;
    int leaves = -1;
    long retreatUntil = -1;
    bool retreatRight = false;
    long jumpAt = -1;
    long jumpedAt = -100000;
    long strikeAt = -1;
    long struckAt = -100000;
    bool searchRight;
    long flippedAt = 0;
    long dashUntil = -100000;
    long edgeSignAt = -100000;  ///< When a sign on the edge ahead was last seen.
    bool signOverhead = false;  ///< A sign stands over the hero's head, within a leap.
    bool inSign = false;
    float leavingFrom = 0;  ///< Where the hero was when it last made way out of a sign,
    long leavingSince = 0;  ///< and when.
    bool leaveRight = false;
};

/// A newcomer at a ship's stick: fire held down, the back of the view, out of a lane that a sign marks, away
/// from a danger close by, and otherwise level with what it aims at.
class Pilot {
public:
    Pilot(Screen& s, const Options& o) : screen(s), options(o) {}

    std::string Step(const Frame& f, const Seen& seen, long ms) {
        screen.Hold(XK_x, true);
        if (!seen.hero) {
            // Lost under a panel or a box, or not yet aboard: from where it was last seen towards the middle.
            Steer(lastShip.x < 300   ? 1
                  : lastShip.x > 520 ? -1
                                     : 0,
                  lastShip.y < kHeight / 2.0f - 40   ? 1
                  : lastShip.y > kHeight / 2.0f + 40 ? -1
                                                     : 0);
            return "look for the ship";
        }
        const Point ship = *seen.hero;
        lastShip = ship;
        std::vector<uint8_t> blocked = SignedRows(f);
        const bool signs = std::count(blocked.begin(), blocked.end(), 1) > 10;
        // What stands round the ring it aims at is the foe's own bulk, not something in the way.
        const int lookTo = seen.target && seen.target->x > ship.x ? int(seen.target->x) - 80 : kWidth;
        const bool ahead = MarkAhead(f, ship, std::min(lookTo, int(ship.x) + options.lookAheadPx), blocked);
        std::string doing;
        if (signs || ahead) {
            lane = FreeRow(blocked, ship.y);
            laneUntil = ms + (signs ? options.laneMemoryMs : 300);
            doing = signs ? "take a lane" : "out of the way";
        }
        float goal = kHeight / 2.0f;
        if (ms < laneUntil) {
            goal = lane;
            if (doing.empty()) doing = "keep the lane";
        } else if (seen.danger) {
            goal = ship.y + (seen.danger->y > ship.y ? -140.0f : 140.0f);
            doing = "dodge";
        } else if (seen.target && seen.target->x > ship.x + 60) {
            goal = seen.target->y;
            doing = "line up";
        } else {
            doing = "hold the middle";
        }
        const int way = goal < ship.y - 14 ? -1 : goal > ship.y + 14 ? 1 : 0;
        const int along = ship.x > 520 ? -1 : ship.x < 300 ? 1 : 0;
        Steer(along, way);
        return doing;
    }

private:
    /// The middle of the open stretch of rows nearest the ship that has room for it, within the play; with
    /// none so wide, the middle of the widest.
    float FreeRow(const std::vector<uint8_t>& rows, float from) const {
        constexpr int kRoom = 60, kTop = 140, kBottom = 640;
        float best = -1, bestApart = 1e9f, widest = from;
        int widestRun = 0;
        for (int y = kTop; y <= kBottom;) {
            if (rows[y]) {
                ++y;
                continue;
            }
            int end = y;
            while (end <= kBottom && !rows[end]) ++end;
            const int run = end - y;
            if (run > widestRun) widestRun = run, widest = (y + end) / 2.0f;
            if (run >= 2 * kRoom) {
                // The row in it nearest the ship, kept a room's width from its ends.
                const float at = std::clamp(from, float(y + kRoom), float(end - kRoom));
                if (std::abs(at - from) < bestApart) bestApart = std::abs(at - from), best = at;
            }
            y = end;
        }
        return best >= 0 ? best : widest;
    }
    /// Marks the rows in which a danger lies in the ship's way ahead; true when one lies in its own rows.
    bool MarkAhead(const Frame& f, Point ship, int lookTo, std::vector<uint8_t>& rows) const {
        constexpr int kGrow = 24, kShipHalf = 26;
        std::vector<uint8_t> seenIn(kHeight);
        for (int y = 0; y < kHeight; y += 2)
            for (int x = int(ship.x) + 40; x < std::min(kWidth, lookTo); x += 3) {
                if (InHud(x, y)) continue;
                for (const Avoid& d : options.avoid)
                    if (Near(f.At(x, y), d.colour, d.tolerance)) seenIn[y] = 1;
            }
        bool inTheWay = false;
        for (int y = 0; y < kHeight; ++y) {
            if (!seenIn[y]) continue;
            for (int d = -kGrow; d <= kGrow; ++d)
                if (y + d >= 0 && y + d < kHeight) rows[y + d] = 1;
            if (std::abs(y - ship.y) < kShipHalf + kGrow) inTheWay = true;
        }
        return inTheWay;
    }
    void Steer(int along, int way) {
        screen.Hold(XK_Left, along < 0);
        screen.Hold(XK_Right, along > 0);
        screen.Hold(XK_Up, way < 0);
        screen.Hold(XK_Down, way > 0);
    }

    Screen& screen;
    const Options& options;
    float lane = kHeight / 2.0f;
    long laneUntil = -1;
    Point lastShip{kWidth / 2.0f, kHeight / 2.0f};
};

std::string Describe(const std::optional<Point>& p) {
    return p ? fmt::format("{:.0f},{:.0f}", p->x, p->y) : std::string("-");
}

std::string Describe(const std::vector<Rect>& signs) {
    std::string text;
    for (const Rect& r : signs)
        text += fmt::format("{}{},{} {}x{}", text.empty() ? "" : "; ", r.x, r.y, r.w, r.h);
    return text.empty() ? "-" : text;
}

/// What the hero wears in `box` when a light of its own colour dims it: the face's hues, each channel
/// darkened by the same share. The share is the one that the most of the face's hues, darkened so, are worn
/// there by: a patch of scenery matches a few hues at some share, the hero's figure most of them at one.
/// Empty where fewer than `kShadeAlike` match at any.
constexpr int kShadeAlike = 15;
std::set<int> LearnShade(const Frame& f, const Rect& box, const std::set<int>& face, std::optional<Point> foe,
                         float foeRadius) {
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

/// How bright the view is: the mean of its channels over the play, a sample every 8 px.
float ViewLight(const Frame& f) {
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
/// Fewer of its hues than this where it ran: the hues are not the hero's.
constexpr int kHeroMarks = 6;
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

int Run(const Options& o) {
    if (o.play) playArea = *o.play;
    if (!o.looks.empty()) {
        std::set<int> signature;
        Expect expect;
        Shade shade;
        long heroSeenAt = 0;
        for (size_t i = 0; i < o.looks.size(); ++i) {
            const long ms = long(double(i) * o.shotEvery * 1000);
            const Frame f = ReadPng(o.looks[i]);
            if (i == 0) signature = LearnHero(f, o.heroBox.value_or(kLivesFace), o.notHero);
            shade.See(f, ms);
            shade.Tell(expect, expect.hero, heroSeenAt, ms);
            const Seen s = Look(f, signature, o, expect);
            shade.Follow(s, expect.hero, heroSeenAt, ms, [&](const Rect& box) {
                return LearnShade(f, box, signature, s.target, s.ringRadius * kCloakClear + kGlowSparks);
            });
            if (s.hero) expect.hero = s.hero, heroSeenAt = ms;
            if (o.looks.size() > 1) fmt::print("{}: ", o.looks[i]);
            const std::optional<Point> card = FindCard(f);
            fmt::print("hero colours {}, hero {}{}, {} {}, leaves {}, boss marks {}, danger {}{}{}{}{}{}\n",
                       signature.size(), Describe(s.hero), s.shaded ? " in its shade" : "", s.targetIs,
                       Describe(s.target), s.leaves, s.pips, Describe(s.danger),
                       AskedToGetUp(f) ? ", asked to get up" : "",
                       OfferedToGoOn(f) ? ", offered to go on" : "",
                       card ? ", star card " + Describe(card) : "", ShowsResults(f) ? ", the results" : "",
                       shade.Dark() ? ", dark" : "");
        }
        return 0;
    }
    Screen screen(o.display.empty() && getenv("DISPLAY") ? getenv("DISPLAY") : o.display);
    std::FILE* log = o.log.empty() ? nullptr : std::fopen(o.log.c_str(), "w");
    Frame frame, before;
    std::this_thread::sleep_for(std::chrono::duration<double>(o.wait));
    screen.Grab(frame);
    std::set<int> signature = LearnHero(frame, o.heroBox.value_or(kLivesFace), o.notHero);
    if (log) fmt::print(log, "hero colours {}\n", signature.size());
    std::optional<Point> lastHero;
    long heroSeenAt = 0;
    // Without a box it is told of, it also finds its hero by sending it running; where no face shows in the
    // lives box, the hues of what ran are the hero's.
    const bool probes = !o.ship && o.heroColours.empty() && !o.heroBox;
    bool byFace = signature.size() >= kFaceHues;
    // The face's hues; of them, those on the figure that answers the keys are looked for.
    const std::set<int> faceHues = signature;
    Prober prober;
    const auto grab = [&](Frame& f) { screen.Grab(f); };
    const auto probe = [&](long ms, bool relearnAnyway) {
        const std::optional<Rect> box = prober.Find(screen, grab, byFace ? faceHues : signature);
        if (!box) {
            if (log) fmt::print(log, "{:7.1f} s  nothing answered the keys\n", ms / 1000.0);
            return;
        }
        lastHero = Point{box->x + box->w / 2.0f, box->y + box->h / 2.0f};
        heroSeenAt = ms;
        int own = 0;
        for (int y = box->y; y < box->y + box->h; y += 2)
            for (int x = box->x; x < box->x + box->w; x += 2)
                own += signature.count(Key15(prober.now.At(x, y)));
        const bool relearn = relearnAnyway || (!byFace && own < kHeroMarks);
        if (relearn)
            signature = LearnHero(prober.now, *box, o.notHero);
        else if (byFace)
            signature = OnFigure(faceHues, prober.now, *box);
        if (log)
            fmt::print(log, "{:7.1f} s  what ran: {},{} {}x{}, {} {} hues\n", ms / 1000.0, box->x, box->y,
                       box->w, box->h, relearn ? "learnt its" : "wears", signature.size());
    };
    if (probes) probe(0, false);
    Player player(screen, o);
    Pilot pilot(screen, o);
    SignWatch signWatch;
    Stillness stillness;
    const auto start = Clock::now();
    long nextLog = 0, nextShot = 0;
    int shot = 0, looks = 0;
    long probedAt = 0, faceSeenAt = 0;
    bool probeNow = false;
    std::vector<Scenery> scenery;
    std::optional<Point> lastRing;
    long ringSince = 0, resultsSince = -1;
    Expect expect;
    long glowSeenAt = -100000, nextCrowdLook = 0, barSeenAt = -1;
    int lastPips = -1, mostPips = -1;
    long wonAt = -1, askedAt = -100000;
    int leavesAtWin = -1;
    bool hurtSinceWin = false;
    Point still{-999, -999};
    long stillSince = 0;
    Shade shade;
    for (;;) {
        const long ms = long(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (ms > o.seconds * 1000) break;
        std::swap(frame, before);
        screen.Grab(frame);
        if (looks > 0) stillness.See(frame, before, ms);
        expect.hero = lastHero;
        expect.within = std::min(kFarthestStep, kNearestStep + kStepGrowth * float(ms - heroSeenAt));
        if (ms - glowSeenAt > kGlowMemoryMs) expect.glow.reset();
        shade.See(frame, ms);
        shade.Tell(expect, lastHero, heroSeenAt, ms);
        Seen seen = Look(frame, signature, o, expect, looks > 0 ? &before : nullptr, scenery, ms, &stillness);
        shade.Follow(seen, lastHero, heroSeenAt, ms, [&](const Rect& box) {
            return LearnShade(frame, box, faceHues, seen.target, seen.ringRadius * kCloakClear + kGlowSparks);
        });
        // A ring counts once it has held its place a moment, or at once where the foe's glow was: a blow's
        // bright arc is round for a flash only.
        const std::optional<Point> ring =
            seen.targetIs == std::string_view("ring") ? seen.target : std::nullopt;
        const auto apart = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
        if (ring && !(lastRing && apart(*ring, *lastRing) < 50)) ringSince = ms;
        if (ring && ms - ringSince < kSteadyRingMs && !(expect.glow && apart(*ring, *expect.glow) < 50))
            seen.target.reset(), seen.targetIs = "-";
        lastRing = ring;
        // A bright arc round the hero just after its own blow is the blow, not a glow to strike at.
        if (seen.targetIs == std::string_view("ring") && seen.hero && ms - player.LastBlow() < kOwnArcMs &&
            std::hypot(seen.target->x - seen.hero->x, seen.target->y - seen.hero->y) < kOwnArcReach)
            seen.target.reset(), seen.targetIs = "-";
        if (seen.targetIs == std::string_view("ring"))
            expect.glow = seen.target, expect.glowRadius = seen.ringRadius, glowSeenAt = ms;
        // Once the boss's bar has run out (or gone at its last mark), the card it leaves is taken, as a
        // person takes it. Where the bar was seen to run out, the hero waits where it is until the card shows
        // rather than run off the edge of the fight, unless something still hurts it. The offer to get up
        // covers the bar, which tells nothing then.
        const bool asked = AskedToGetUp(frame);
        if (asked) askedAt = ms;
        if (seen.pips >= 0 && ms - askedAt > kAfterTheOfferMs)
            lastPips = seen.pips, barSeenAt = ms, mostPips = std::max(mostPips, seen.pips);
        const bool ranOut = o.boss && mostPips >= 1 && lastPips == 0;
        const bool won = ranOut || (o.boss && mostPips >= 1 &&
                                    ms - barSeenAt > (lastPips <= 1 ? kBarGoneMs : kBarGoneLongMs));
        if (!ranOut)
            wonAt = -1, leavesAtWin = -1, hurtSinceWin = false;
        else if (wonAt < 0)
            wonAt = ms, leavesAtWin = seen.leaves;
        if (ranOut && seen.leaves >= 0 && leavesAtWin >= 0 && seen.leaves < leavesAtWin) hurtSinceWin = true;
        std::optional<Point> card;
        // At a stage's end the card stands in the way, and one run past is gone back for.
        if ((won || !o.boss) && (card = FindCard(frame))) seen.target = card, seen.targetIs = "card";
        signWatch.See(frame, ms);
        seen.signs = signWatch.signs;
        if (seen.hero) lastHero = seen.hero, heroSeenAt = ms;
        // In the dark only a foe's light wears the face's hues whole: that says nothing of them.
        if (seen.hero && ms >= nextCrowdLook && !shade.Dark()) {
            if (const int aside = SetAsideCrowds(signature, frame, *seen.hero); aside && log)
                fmt::print(log, "{:7.1f} s  {} hues seen crowding the view set aside, {} left\n", ms / 1000.0,
                           aside, signature.size());
            nextCrowdLook = ms + kCrowdLookMs;
        }
        // Lost after a knock-out, a flash or a change of view: sent running again, it shows itself.
        // Once the face has gone from the lives box (a console has come over it), the hues of what runs are
        // learnt afresh: what shares the face's hues in the new view may be the console's.
        bool faceGone = false;
        if (probes && byFace && ms - faceSeenAt > 1000) {
            int face = 0;
            for (int y = kLivesFace.y; y < kLivesFace.y + kLivesFace.h; y += 2)
                for (int x = kLivesFace.x; x < kLivesFace.x + kLivesFace.w; x += 2)
                    face += faceHues.count(Key15(frame.At(x, y)));
            if (face >= kHeroMarks)
                faceSeenAt = ms;
            else if (ms - faceSeenAt > 2000)
                faceGone = true, byFace = false;
        }
        if (probes &&
            (faceGone || ((probeNow || ms - heroSeenAt > kLostMs) && ms - probedAt > kProbeAgainMs))) {
            screen.ReleaseAll();
            probe(ms, faceGone);
            probedAt = ms;
            probeNow = false;
            continue;
        }
        // What it takes for its hero but does not move while it runs one way is part of the scene.
        if (!seen.hero || !player.moving || std::hypot(seen.hero->x - still.x, seen.hero->y - still.y) > 20)
            still = seen.hero.value_or(Point{-999, -999}), stillSince = ms;
        else if (ms - stillSince > 2500) {
            scenery.push_back({still, ms + 10000});
            lastHero.reset();
            probeNow = true;
            stillSince = ms;
        }
        // The fight is over once the results have stood a moment.
        if (!ShowsResults(frame))
            resultsSince = -1;
        else if (resultsSince < 0)
            resultsSince = ms;
        else if (ms - resultsSince > kResultsMs) {
            if (log) fmt::print(log, "{:7.1f} s  the results are up\n", ms / 1000.0);
            break;
        }
        std::string doing;
        if (const std::optional<KeySym> answer = OfferedToGoOn(frame)) {
            screen.ReleaseAllBut(*answer);
            screen.Hold(*answer, ms / 150 % 2 == 0);
            // The stage starts again, its foe's bar full: what was read of the last one is forgotten.
            lastPips = mostPips = -1;
            doing = "go on";
        } else if (asked) {
            screen.Hold(XK_Left, false);
            screen.Hold(XK_Right, ms / 150 % 2 == 0);
            doing = "get up";
        } else if (!o.ship && ranOut && !card && !hurtSinceWin && ms - wonAt < kCardWaitMs) {
            screen.ReleaseAll();
            doing = "wait for the card";
        } else
            doing = o.ship ? pilot.Step(frame, seen, ms) : player.Step(seen, ms);
        ++looks;
        if (log && ms >= nextLog) {
            fmt::print(
                log,
                "{:7.1f} s  hero {:>9}{} {:>6} {:>9}  leaves {}  boss {}  danger {:>9}  signs {}  {}  ({} a "
                "second)\n",
                ms / 1000.0, Describe(seen.hero), seen.shaded ? "~" : " ", seen.targetIs,
                Describe(seen.target), seen.leaves, seen.pips, Describe(seen.danger), Describe(seen.signs),
                doing + (shade.Dark() ? ", in the dark" : ""), ms > 0 ? looks * 1000 / ms : 0);
            std::fflush(log);
            nextLog += 500;
        }
        if (!o.shots.empty() && ms >= nextShot) {
            WritePng(frame, fmt::format("{}_{:04d}.png", o.shots, ++shot));
            nextShot += long(o.shotEvery * 1000);
        }
    }
    screen.ReleaseAll();
    if (log) std::fclose(log);
    return 0;
}

}  // namespace
}  // namespace headlong

int main(int argc, char** argv) {
    headlong::Options options;
    headlong::Parse(std::vector<std::string>(argv + 1, argv + argc), options);
    return headlong::Run(options);
}
