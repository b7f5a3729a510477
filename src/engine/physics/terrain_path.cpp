/*
 * Reads a terrain path from text, a list of steps parted by commas, and sorts its edges into
 * segments by the way they face. `Parse` feeds the steps in order to a `Pen`, whose position,
 * heading and chosen facing carry over from one step to the next. Curves are broken up into
 * straight edges through `LineTo`, so each edge is added in the same way. `Finish` moves the path
 * out and must come last.
 */
#include "engine/physics/terrain_path.hpp"

#include <fmt/format.h>

#include <sstream>

namespace headlong {
namespace {

constexpr float kCurveStep = 12;  ///< Pixels of a curve to one edge, at most.
constexpr float kArcStepAngle = 7.5f;

/// Follows the steps of a path, as a pen would.
class Pen {
public:
    explicit Pen(const Node& source) : where(source) {}

    void Follow(const std::string& step) {
        std::istringstream words(step);
        std::string verb;
        // A blank step, such as one after a trailing comma, is skipped, even once the path is
        // closed.
        if (!(words >> verb)) return;
        if (path.isClosed) where.Fail("nothing can follow the step that closes a path");
        // A word left over after the step's own numbers is an error too.
        if (!Perform(verb, words) || words >> verb)
            where.Fail(fmt::format("cannot follow the step '{}'", step));
    }

    TerrainPath Finish() {
        if (path.vertices.Count() < (path.isClosed ? 3 : 2)) where.Fail("the path is too short");
        return std::move(path);
    }

private:
    /// Returns whether the step made sense.
    bool Perform(std::string_view verb, std::istream& words) {
        if (verb == "face") return Face(words);
        if (verb == "close") return Close();
        float a = 0;
        float b = 0;
        if (!(words >> a)) return false;
        // Goes straight to the height `a`, across to below or above the start, and closes. After a
        // line from (0, 0) to (100, 0), 'fill -50' adds (100, -50) and (0, -50).
        if (verb == "fill") return LineTo({Here().x, a}) && LineTo({path.vertices[0].x, a}) && Close();
        if (verb == "heading") return TurnTo(a);
        if (!(words >> b)) return false;
        if (verb == "from") return StartAt({a, b});
        if (verb == "to") return LineTo({a, b});
        if (verb == "by") return LineTo(Here() + Vec2(a, b));
        if (verb == "hill") return Hill({a, b});
        return verb == "arc" && Arc(a, b);
    }

    bool Face(std::istream& words) {
        std::string name;
        words >> name;
        if (name == "auto") {
            // Edges go back to taking the facing of their own normal. A named facing holds until
            // the next 'face'.
            authoredFacing.reset();
        } else {
            authoredFacing = ReadAs<TerrainFacing>(Node::Parse(name, where.Where()));
        }
        return true;
    }

    bool StartAt(Vec2 point) {
        path.vertices[0] = point;
        // The path already has its first vertex, at the origin, and 'from' moves it. Once there
        // are more, the step is refused.
        return path.vertices.Count() == 1;
    }

    bool TurnTo(float degrees) {
        heading = degrees;
        return true;
    }

    Vec2 Here() const { return path.vertices.back(); }

    bool LineTo(Vec2 point) {
        // An edge without length would have neither heading nor normal.
        if (point == Here()) return true;
        heading = AngleOf(point - Here());
        AddEdge(path.vertices.Count(), point);
        path.vertices.push_back(point);
        return true;
    }

    bool Close() {
        if (Here() != path.vertices[0]) {
            AddEdge(0, path.vertices[0]);
        } else if (!path.segments.empty()) {
            // The pen is already back at the start, so the last vertex is a copy. With vertices 0
            // to 4, the fifth goes and the segment that ended in 4 ends in 0.
            path.vertices.pop_back();
            path.segments.back().back() = 0;
        }
        path.isClosed = true;
        return true;
    }

    // Has to run before the end's vertex is added, because the edge starts at the last vertex
    // there is.
    void AddEdge(int endIndex, Vec2 end) {
        const Vec2 along = end - Here();
        const TerrainFacing facing = authoredFacing.value_or(FacingOf({-along.y, along.x}));
        if (path.segments.empty() || path.segmentFacings.back() != facing) {
            // A new segment opens with the vertex that ended the one before, so the two share it.
            // An edge to the right faces up; if the next goes down, it faces right and starts a
            // segment.
            path.segments.push_back({path.vertices.Count() - 1});
            path.segmentFacings.push_back(facing);
        }
        path.segments.back().push_back(endIndex);
    }

    /// A rise or fall that is level at both ends.
    bool Hill(Vec2 offset) {
        const Vec2 start = Here();
        const int steps = Max(CeilToInt(Length(offset) / kCurveStep), 2);
        for (int step = 1; step < steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            // The height follows half a cosine wave. An offset of (40, 20) takes four steps, the
            // first to about (10, 2.9) and the second to (20, 10).
            LineTo(start + offset * Vec2(t, (1 - CosDeg(t * 180)) / 2));
        }
        LineTo(start + offset);
        // `LineTo` left the slope of the last short edge, but what follows should carry on level.
        heading = offset.x < 0 ? 180 : 0;
        return true;
    }

    /// Carries on from the current heading; a positive turn is to the left, as up a ramp.
    bool Arc(float radius, float turn) {
        // Kept aside because each `LineTo` below overwrites `heading`.
        const float startHeading = heading;
        const float side = 90 * Sign(turn);
        // At heading 0, a radius of 64 and a turn of 90, the centre is 64 above the pen. Twelve
        // steps lead to 64 right and 64 up, with a final heading of 90.
        const Vec2 centre = Here() + Direction(startHeading + side) * radius;
        const int steps = Max(CeilToInt(Abs(turn) / kArcStepAngle), 1);
        for (int step = 1; step <= steps; ++step) {
            const float turned = turn * static_cast<float>(step) / static_cast<float>(steps);
            const Vec2 point = centre + Direction(startHeading - side + turned) * radius;
            // Rounding to 1/64 takes out the small errors of the trigonometry, which would upset
            // the exact comparisons in `LineTo` and `Close`.
            LineTo(glm::round(point * 64.0f) / 64.0f);
        }
        heading = startHeading + turn;
        return radius > 0;
    }

    const Node& where;
    TerrainPath path{.vertices = {Vec2()}};
    std::optional<TerrainFacing> authoredFacing;
    float heading = 0;
};

}  // namespace

TerrainFacing FacingOf(Vec2 normal) {
    // A slope of exactly 45 degrees counts as top or bottom, not as a wall.
    if (Abs(normal.x) > Abs(normal.y)) return normal.x >= 0 ? TerrainFacing::Right : TerrainFacing::Left;
    return normal.y >= 0 ? TerrainFacing::Top : TerrainFacing::Bottom;
}

TerrainPath TerrainPath::Parse(const Node& node) {
    Pen pen(node);
    std::istringstream steps{std::string(node.AsText())};
    for (std::string step; std::getline(steps, step, ',');) pen.Follow(step);
    return pen.Finish();
}

}  // namespace headlong
