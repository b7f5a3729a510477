#include "engine/text/rich_text.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/time.hpp"

namespace headlong {
namespace {

constexpr float kWaveHeight = 0.12f;  ///< As a share of the size, like `kShakeReach`.
constexpr double kWaveSpeed = 8;      ///< Radians a second.
constexpr double kWavePerLetter = 0.7;
constexpr float kShakeReach = 0.06f;
constexpr double kShakesPerSecond = 20;

/// An angle that looks random. The game's random source is not for drawing, which a run may leave out.
float ScatteredAngle(std::uint32_t letter, std::uint32_t moment) {
    std::uint32_t bits = letter * 0x9e3779b1u + moment * 0x85ebca6bu;
    bits = (bits ^ bits >> 15) * 0xc2b2ae35u;
    return static_cast<float>((bits >> 16) % 360);
}

}  // namespace

DESCRIBE_CLASS(RichText, TextMesh) {
    FIELDS(typesOut, lettersPerSecond, useUnscaledTime, disableAnimation);
}

void RichText::LateTick() {
    if (Types()) {
        TypeUpTo(typed + lettersPerSecond * (useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime));
    } else {
        // What has been shown whole stays so if typing is switched on later.
        typed = kInfinity;
    }
}

void RichText::CheckContent(const Node& where) const {
    const TextLayout checked(Text(), Style());
    if (!checked.unknownColor.empty()) where.Report("unknown colour '" + checked.unknownColor + "'");
}

void RichText::SetText(std::string_view newText) {
    TextMesh::SetText(newText);
    typed = 0;
}

void RichText::SkipToEnd() {
    TypeUpTo(static_cast<float>(TextMesh::ShownLetters()));
}

int RichText::ShownLetters() const {
    return Types() ? Clamp(ToInt(typed), 0, TextMesh::ShownLetters()) : TextMesh::ShownLetters();
}

Vec2 RichText::Sway(const TextLayout::Letter& letter, int index) const {
    Vec2 sway;
    if (disableAnimation) return sway;
    if (letter.waves) {
        sway.y = kWaveHeight *
                 static_cast<float>(std::sin(Time::unscaledTime * kWaveSpeed - index * kWavePerLetter));
    }
    if (letter.shakes) {
        const auto moment = static_cast<std::uint32_t>(Time::unscaledTime * kShakesPerSecond);
        sway += kShakeReach * Direction(ScatteredAngle(index, moment));
    }
    return sway * size;
}

void RichText::TypeUpTo(float letters) {
    if (!IsTyping()) return;
    const int before = ShownLetters();
    typed = letters;
    const bool hasFinished = !IsTyping();

    // Gathered first, since a listener may set another text.
    std::vector<std::string> events;
    for (int i = before; i < ShownLetters(); ++i) {
        if (!Layout().letters[i].event.empty()) events.push_back(Layout().letters[i].event);
    }
    for (const std::string& event : events) reachedEvent.Fire(event);
    if (hasFinished) finishedTyping.Fire();
}

}  // namespace headlong
