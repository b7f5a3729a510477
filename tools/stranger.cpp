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

#include "stranger_eye.hpp"

namespace headlong {
namespace {

using Clock = std::chrono::steady_clock;

using namespace stranger;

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
            if (LeapsOutOf(*sign)) Jump(ms);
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
                // Never a step into a sign beside it, as a person waits a little off the foe.
                const int step = side < options.keepAway          ? (dx > 0 ? -1 : 1)
                                 : side > options.keepAway * 1.4f ? (dx > 0 ? 1 : -1)
                                                                  : 0;
                if (step != 0 && SignOver(seen.signs, hero, float(step) * kSignGap)) {
                    Move(0);
                    return "wait out the sign";
                }
                Move(step);
                return "wait";
            }
        }
        const float standAt = options.standOff > 0 ? options.standOff : options.reach * 0.6f;
        const float strikeFrom = std::max(options.reach * 1.6f, standAt + 40);
        // In a leap it does not steer on to come down in a sign on the floor below, as a person sees where
        // she will land: it steers out over the nearer edge of one under her, and holds off one ahead.
        if (ms - jumpedAt < kLeapMs) {
            if (const Rect* under = SignBelow(seen.signs, hero, 0)) {
                Move(under->x + under->w - hero.x < hero.x - under->x ? 1 : -1);
                return "steer clear of the sign below";
            }
            if (SignBelow(seen.signs, hero, dx > 0 ? kSignGap : -kSignGap)) {
                Move(0);
                return "hold off the sign below";
            }
        }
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
    static constexpr float kSignGap = 50;    ///< How far ahead a sign stops it walking on.
    static constexpr float kWayOut = 12;     ///< Pixels that a hero leaving a sign makes within
    static constexpr long kStuckMs = 300;    ///< this long, or it is stuck.
    static constexpr float kCardAbove = 24;  ///< Px over the hero's middle.
    static constexpr float kEdgeIn = 140;    ///< Px short of its stand-off from which it goes by taps.
    static constexpr long kTapMs = 50, kTapEveryMs = 200;
    static constexpr int kEdgeBand = 40;           ///< Px from the right edge where an edge sign stands.
    static constexpr float kLeapReach = 420;       ///< Px over the hero's middle that a leap reaches,
    static constexpr float kLeapAhead = 230;       ///< and on toward what it leaps at.
    static constexpr long kEdgeSignHoldMs = 1100;  ///< From an edge sign until what it marked has gone by.
    static constexpr long kLeapMs = 1000;          ///< From a jump's press until the hero is down again.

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

    /// A sign under the hero's feet, moved `ahead` pixels, within a leap's fall of them.
    static const Rect* SignBelow(const std::vector<Rect>& signs, Point hero, float ahead) {
        const float x = hero.x + ahead, feet = hero.y + kHeroHalfHeight;
        for (const Rect& r : signs)
            if (x + kHeroHalfWidth > r.x && x - kHeroHalfWidth < r.x + r.w && r.y >= feet &&
                r.y < feet + kLeapReach)
                return &r;
        return nullptr;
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
    /// The stage has started again from its beginning: the fight lies the way the stage leads, whichever way
    /// its foe was last seen from where the hero last stood.
    void StartAgain(long ms) {
        target.reset();
        searchRight = !options.searchLeftFirst;
        flippedAt = ms;
    }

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

int Run(const Options& o) {
    if (o.play) playArea = *o.play;
    if (!o.looks.empty()) {
        std::optional<Looker> looker;
        for (size_t i = 0; i < o.looks.size(); ++i) {
            const long ms = long(double(i) * o.shotEvery * 1000);
            const Frame f = ReadPng(o.looks[i]);
            if (i == 0) looker.emplace(o, LearnHero(f, o.heroBox.value_or(kLivesFace), o.notHero));
            const Seen s = looker->See(f, ms);
            if (o.looks.size() > 1) fmt::print("{}: ", o.looks[i]);
            const std::optional<Point> card = FindCard(f);
            fmt::print("hero colours {}, hero {}{}, {} {}, leaves {}, boss marks {}, danger {}{}{}{}{}{}\n",
                       looker->Hues().size(), Describe(s.hero), s.shaded ? " in its shade" : "", s.targetIs,
                       Describe(s.target), s.leaves, s.pips, Describe(s.danger),
                       AskedToGetUp(f) ? ", asked to get up" : "",
                       OfferedToGoOn(f) ? ", offered to go on" : "",
                       card ? ", star card " + Describe(card) : "", ShowsResults(f) ? ", the results" : "",
                       looker->Dark() ? ", dark" : "");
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
    const bool knowsTheFace = signature.size() >= kFaceHues;
    bool byFace = knowsTheFace;
    FaceWatch faceWatch;
    // The face's hues; of them, those on the figure that answers the keys are looked for.
    const std::set<int> faceHues = signature;
    Prober prober;
    const auto grab = [&](Frame& f) { screen.Grab(f); };
    // Gives whether something answered the keys.
    const auto probe = [&](long ms, bool relearnAnyway) {
        const std::optional<Rect> box = prober.Find(screen, grab, byFace ? faceHues : signature);
        if (!box) {
            if (log) fmt::print(log, "{:7.1f} s  nothing answered the keys\n", ms / 1000.0);
            return false;
        }
        lastHero = Point{box->x + box->w / 2.0f, box->y + box->h / 2.0f};
        heroSeenAt = ms;
        int own = 0;
        for (int y = box->y; y < box->y + box->h; y += 2)
            for (int x = box->x; x < box->x + box->w; x += 2)
                own += signature.count(Key15(prober.now.At(x, y)));
        const bool relearn = relearnAnyway || (!byFace && own < kHeroMarks);
        // In a fade what ran may show none of its hues: what was known of the hero is kept.
        std::set<int> learnt = relearn ? LearnHero(prober.now, *box, o.notHero) : std::set<int>{};
        if (!learnt.empty())
            signature = std::move(learnt);
        else if (byFace && !relearn)
            signature = OnFigure(faceHues, prober.now, *box);
        if (log)
            fmt::print(log, "{:7.1f} s  what ran: {},{} {}x{}, {} {} hues\n", ms / 1000.0, box->x, box->y,
                       box->w, box->h, relearn ? "learnt its" : "wears", signature.size());
        return true;
    };
    // What found nothing (the view slid with the hero, a title still over it) is tried again a while later.
    bool probeNow = probes && !probe(0, false);
    Player player(screen, o);
    Pilot pilot(screen, o);
    SignWatch signWatch;
    SteadyLeaves steadyLeaves;
    Stillness stillness;
    const auto start = Clock::now();
    long nextLog = 0, nextShot = 0;
    int shot = 0, looks = 0;
    long probedAt = 0;
    std::vector<Scenery> scenery;
    std::optional<Point> lastRing;
    long ringSince = 0, resultsSince = -1;
    Expect expect;
    long glowSeenAt = -100000, nextCrowdLook = 0;
    BarWatch bar;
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
        expect.unseenMs = ms - heroSeenAt;
        if (ms - glowSeenAt > kGlowMemoryMs) expect.glow.reset();
        shade.See(frame, ms);
        shade.Tell(expect, lastHero, heroSeenAt, ms);
        Seen seen = Look(frame, signature, o, expect, looks > 0 ? &before : nullptr, scenery, ms, &stillness);
        seen.leaves = steadyLeaves.See(seen.leaves, ms);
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
        bar.See(seen.pips, seen.leaves, ms, askedAt);
        const bool ranOut = o.boss && bar.RanOut();
        const bool won = o.boss && bar.Gone(ms);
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
        // learnt afresh: what shares the face's hues in the new view may be the console's. Once it is back
        // (the console gone, the stage started again), the hero is looked for by the face's hues again.
        bool faceGone = false;
        if (probes && knowsTheFace) {
            const FaceWatch::Change change = faceWatch.See(frame, ms, faceHues);
            if (change == FaceWatch::Change::Gone) faceGone = true, byFace = false;
            if (change == FaceWatch::Change::Back) byFace = true, signature = faceHues, probeNow = true;
        }
        if (probes &&
            (faceGone || ((probeNow || ms - heroSeenAt > kLostMs) && ms - probedAt > kProbeAgainMs))) {
            screen.ReleaseAll();
            probeNow = !probe(ms, faceGone);
            probedAt = ms;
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
            bar.Forget();
            player.StartAgain(ms);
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
