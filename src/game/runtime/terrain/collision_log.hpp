#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/physics/cast_hit.hpp"

namespace headlong {

class HXBaseObject;

/// The decisions of one movement step, gathered into one entry of the log. Unless both the stage and the
/// body ask for it, a line costs the test of a flag.
class CollisionLog {
public:
    /// A number to be shown with six decimals instead of three.
    struct Precise {
        float value;
    };

    /// Indents the lines that are added while it exists.
    class Indent {
    public:
        explicit Indent(CollisionLog& owner) : log(owner) { log.indentSize += kIndentStep; }
        ~Indent() { log.indentSize -= kIndentStep; }
        Indent(const Indent&) = delete;
        Indent& operator=(const Indent&) = delete;

    private:
        CollisionLog& log;
    };

    explicit CollisionLog(const HXBaseObject& body);

    template <class... Args>
    void Line(std::string_view format, const Args&... args) {
        if (isActive) [[unlikely]]
            Add(fmt::format(fmt::runtime(format), Show(args)...));
    }

    void Finish(const HXBaseObject& body);

private:
    static constexpr int kIndentStep = 2;

    static int Show(int number) { return number; }
    static bool Show(bool flag) { return flag; }
    static const char* Show(const char* words) { return words; }
    static std::string Show(float number);
    static std::string Show(Precise number);
    static std::string Show(Vec2 vector);
    static std::string Show(const CastHit& hit);
    /// Its tag, in quotes.
    static std::string Show(const Ref<Collider>& collider);

    void Add(std::string_view line);

    bool isActive;
    int indentSize = kIndentStep;
    std::string text;
};

}  // namespace headlong
